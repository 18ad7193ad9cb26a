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

private:
    void buildImage(int n, QWidget *content);
};
