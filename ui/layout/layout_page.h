#pragma once

// The image layout page (rztbsht_Winlayout) of the settings pane: one tab per
// image with its geometry edits and send button, its output control (status,
// rotation, freeze) and its hot spare; for protocol family 0 the
// device-wide hot spare and graphic overlay groups instead.
//
// The page owns its controls, the image geometry (limits that follow the
// screen, the clamp of a shown set, the commits of typed values) and shows
// an image's rotation and lists from a set. The operations its lists,
// buttons and timer start are ImageWindows' (image_windows.h).

#include "model/types.h"
#include "ui/common/settings_page.h"

#include "ui/layout/window_commits.h"
#include "ui/layout/window_controls.h"

#include <array>

class QComboBox;
class QGroupBox;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class SpinEdit;
class TKSM_para;
struct tag_KSMRange;

class LayoutPage : public SettingsPage
{
    Q_OBJECT

public:
    explicit LayoutPage(MainShell &shell, QWidget *parent = nullptr);

    void resetAtShow() override;

    // The tab of image n (0 to 3) in view, quietly.
    void showImageTab(Word image);
    int currentImageTab() const;
    // A click on a tab makes it current (when it is one).
    void selectImageTab(int index);
    // The hot-spare lists of images 0 to 3 anew, none selected, quietly.
    void fillHotSpareList(std::size_t image, const QStringList &items);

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

    // --- Image geometry: limits, commits and display (layout_page_geometry.cpp)
    SpinEdit *geometryEdit(int image, GeometryField field) const;
    // The edits' current limits as whole numbers (ceil(Min), floor(Max)).
    WindowLimitsTable readLimits() const;
    // Detaches (attach false) or attaches the handlers of the geometry edits
    // of the images whose bit is set in mask (their signals are blocked in
    // between); program-side writes happen while they are detached.
    void Set_WindowOnChange(bool attach, Word mask);
    // The limits follow the LED size of a shown or edited set (families 1 to 3).
    void Init_WindowRange(const TKSM_para &para);
    // The limits follow the output size; the crop maxima follow image 1's input.
    void Init_WindowOutRange(const TKSM_para &para, quint32 outW, quint32 outH);
    // Clamps every image of para into the limits and shows it (only what
    // differs from previous with compare, setting changed). True when nothing
    // had to be corrected.
    bool Check_WindowParas(TKSM_para &para, const TKSM_para &previous, bool compare,
                           bool &changed);
    // Writes the edits a check names, from para.
    void writeGeometryEdits(const TKSM_para &para, const CheckWindowsResult &writes);
    // The sixteen commits Save_Win1_W .. Save_Win4_Y: the edit of image
    // 0..3 and field, left or confirmed with Enter, into the edited set.
    void Save_WinGeometry(int image, GeometryField field);

    // --- Image controls shown from a set (layout_page_controls.cpp)
    // The button of the window word's rotation pressed in the accent colour.
    void Show_WindowRotation(Word n, Word windowType);
    // The four rotation buttons of image n in the text colour.
    void Reset_RotationColor(Word n);
    // The list of image n that chooses a property, or null.
    QComboBox *imageList(ImageList list, Word n) const;
    // Puts that list back on what the set holds (after a choice that was not
    // carried out).
    void showImageList(ImageList list, Word n, const TKSM_para &para);

    // --- Showing a parameter set (layout_page_show.cpp) -------------------
    // Families 1 to 3, image n of para: its status (images 2 to 4) and
    // output lists and its rotation button.
    void showImageType(Word n, const TKSM_para &para);
    // Its hot-spare list; a source the list does not offer becomes none, in
    // para.
    void showImageHotSpare(Word n, TKSM_para &para);
    // The freeze lists of the model's images from Static_Frame.
    void showFreeze(const TKSM_para &para);
    // Family 0: image 1's lists and the group hot spare; image 2's lists
    // (its status only when its show rule holds).
    void showFamily0Image1(const TKSM_para &para);
    void showFamily0Image2(const TKSM_para &para, bool statusShown);
    // Families 1 to 3 have neither overlay nor group hot spare: both show
    // their first item (the overlay once image 2 was shown).
    void showDeviceGroupsOff(bool graphicOverlay);

    // --- Section rule (layout_page_enable.cpp): each image's controls by the
    // model and the current device's edited set.
    void Init_WindowEnable(bool bEnable);

    // --- After a language switch (layout_page_language.cpp) ---------------
    // The image and device-wide lists back on what the edited set holds,
    // as far as the family has them (item 0 otherwise). Quiet.
    void Refresh_LanguageText(const TKSM_para &edited, const tag_KSMRange &range);

signals:
    void imageTabClicked(int index);
    // A list chosen by the operator; n is the image (0 to 3), index the item.
    void imageListChosen(ImageList list, Word n, int index);
    void rotationClicked(Word n, Word rotation);
    void sendClicked(Word n);

private:
    friend struct LayoutPageTestAccess;

    QTabWidget *rzpgcntrl_Winlayout = nullptr;
    std::array<QWidget *, 4> rztbsht_layout_Win{};
    std::array<QComboBox *, 3> statusLists{};   // cbb_layout_Win2_Status .. Win4_status
    std::array<QComboBox *, 4> outputLists{};   // cbb_layout_Win1_Output ..
    std::array<QComboBox *, 4> hotSpareLists{}; // cbb_layout_Win1_HotSpare ..
    std::array<QComboBox *, 4> staticLists{};   // cbb_layout_Win1_Static ..
    QComboBox *cbb_layout_Hotspare = nullptr;
    QComboBox *cbb_layout_Graphic_Switch = nullptr;
    QComboBox *cbb_layout_Graphic_BackColor = nullptr;
    // The sixteen edits RzSpinEditEx_layout_Win1_W .. Win4_Y, by image and field.
    std::array<std::array<SpinEdit *, 4>, 4> geometryEdits{};
    // rztb_layout_Win1_rotation_N .. rztb_layout_Win4_Rotation_HV by image and type.
    std::array<std::array<QToolButton *, 4>, 4> rotationButtons{};
    // rzbtbtn_layout_Win1_ParasSetup .. Win4.
    std::array<QPushButton *, 4> sendButtons{};

    void connectControls();
    void buildImage(int n, QWidget *content);
    void connectGeometryEdits(int image);
    void writeLimits(int images, const WindowLimitsTable &limits);
};
