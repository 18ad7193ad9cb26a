#pragma once

// The image layout page (rztbsht_Winlayout) of the settings pane: one tab per
// image with its geometry edits and send button, its output control (status,
// rotation, freeze) and its hot spare; for protocol family 0 the
// device-wide hot spare and graphic overlay groups instead.
//
// stub: the page's controls with their designed captions, items and limits;
// the commits, the window operations and the delayed send are added by the
// image-window work, under the same names.

#include "model/types.h"
#include "ui/shell/settings_page.h"

#include <array>

class QComboBox;
class QGroupBox;
class QTabWidget;
class QTimer;
class SpinEdit;
class TKSM_para;
class TKSM_para_Window;
struct tag_KSMRange;

class LayoutPage : public SettingsPage
{
    Q_OBJECT

public:
    explicit LayoutPage(MainShell &shell, QWidget *parent = nullptr);

    void resetAtShow() override;

    QTabWidget *rzpgcntrl_Winlayout = nullptr;
    std::array<QWidget *, 4> rztbsht_layout_Win{};
    std::array<QComboBox *, 3> statusLists{};   // cbb_layout_Win2_Status .. Win4_status
    std::array<QComboBox *, 4> outputLists{};   // cbb_layout_Win1_Output ..
    std::array<QComboBox *, 4> hotSpareLists{}; // cbb_layout_Win1_HotSpare ..
    std::array<QComboBox *, 4> staticLists{};   // cbb_layout_Win1_Static ..
    QComboBox *cbb_layout_Hotspare = nullptr;
    QComboBox *cbb_layout_Graphic_Switch = nullptr;
    QComboBox *cbb_layout_Graphic_BackColor = nullptr;
    QTimer *tmr_WindowSend = nullptr;

    // Fitting the page to a model (layout_page_config.cpp). Nothing here
    // runs a handler of the page or sends anything.
    // Images 1 .. images (image_config_rules.h): their tabs (the strip only
    // for two images or more) and the model's geometry limits.
    void configureImages(const tag_KSMRange &range, int images);
    // Families 1 to 3: the output-control and input groups of images 1 ..
    // images; the device-wide groups hidden.
    void configureOutputGroups(const tag_KSMRange &range, int images);
    // Family 0: the device-wide hot spare and graphic overlay in place of
    // every image's groups.
    void configureFamily0Groups();
    // stub: puts back (attach) or takes off the change handlers of the
    // geometry edits of the images in mask (bit k - 1: image k); the image
    // window work builds it.
    void Set_WindowOnChange(bool attach, Word mask);

    // --- Showing a parameter set (layout_page_show.cpp) -------------------
    // Families 1 to 3, image n (0 to 3) of window: its status (images 2 to
    // 4) and output lists and its rotation button.
    void showImageType(Word n, const TKSM_para_Window &window);
    // Its hot-spare list; a source its list does not offer becomes none.
    void showImageHotSpare(Word n, TKSM_para_Window &window);
    // The freeze lists of the model's images from Static_Frame.
    void showFreeze(const TKSM_para &para);
    // The lists of family 0 and of the device-wide groups (image 2's status
    // only when its show rule holds). Families 1 to 3 have neither overlay
    // nor group hot spare: both show their first item (the overlay once
    // image 2 was shown).
    void showFamily0Image1(const TKSM_para &para);
    void showFamily0Image2(const TKSM_para_Window &window, bool statusShown);
    void showGraphicSwitch(const TKSM_para &para);
    void showDeviceGroupsOff(bool graphicOverlay);

    // stub: routines of the image window work that the display calls; each
    // does the least its contract asks until that work lands.
    void Init_WindowRange(const TKSM_para &para);
    bool Check_WindowParas(TKSM_para &para, const TKSM_para &previous, bool compare,
                           bool &changed);
    void Show_WindowRotation(Word n, Word windowType);

private:
    void buildImage(int n, QWidget *content);
};
