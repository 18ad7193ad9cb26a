#pragma once

// The image layout page (rztbsht_Winlayout) of the settings pane: one tab per
// image with its geometry edits and send button, its output control (status,
// rotation, freeze) and its hot spare; for protocol family 0 the
// device-wide hot spare and graphic overlay groups instead.
//
// stub: the page's controls with their designed captions, items and limits;
// the commits, the window operations and the delayed send are added by the
// image-window work, under the same names.

#include "ui/shell/settings_page.h"

#include <array>

class QComboBox;
class QGroupBox;
class QTabWidget;
class QTimer;
class SpinEdit;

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

private:
    void buildImage(int n, QWidget *content);
};
