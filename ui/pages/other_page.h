#pragma once

// The other-settings page (rztbsht_Other) of the settings pane: device
// output and test pattern, switch mode, monitor output, sending-card type,
// pixel-to-pixel output, LCD menu language, factory reset and boot logo.
//
// stub: the page's controls with their designed captions and items; the
// writes, the group stacking by model and the boot logo are added by the
// other-settings work, under the same names.

#include "model/types.h"
#include "ui/shell/settings_page.h"

class QComboBox;
class QGroupBox;
class QMenu;
struct tag_KSMRange;

class OtherPage : public SettingsPage
{
    Q_OBJECT

public:
    explicit OtherPage(MainShell &shell, QWidget *parent = nullptr);

    void resetAtShow() override;

    QComboBox *cbb_Other_Output_Status = nullptr;
    QComboBox *cbb_Other_SwitchEffect = nullptr;
    QComboBox *cbb_Other_PreMonitor = nullptr;
    QComboBox *cbb_Other_DVIOutput = nullptr;
    QComboBox *cbb_Other_Pixel = nullptr;
    QComboBox *cbb_Other_Language = nullptr;
    QComboBox *cbb_Other_LOGOType = nullptr;
    QGroupBox *rzgrpbx_Other_LOGO = nullptr;
    QFrame *rzpnl_Other_LOGO_File = nullptr;
    QFrame *rzpnl_Other_LOGO_Send = nullptr;
    QMenu *advpmn_Other_Testpattern = nullptr;

    // Fitting the page to a model (other_page_config.cpp); nothing here runs
    // a handler.
    // The groups of the family in their column, 5 pixels apart; a family
    // outside 0 to 3 changes none of them.
    void configureGroups(const tag_KSMRange &range);
    // The test-pattern menu offers "Close" and the first `patterns` ones.
    void configureTestPatterns(Word patterns);
    // The boot-logo group below the factory reset: its preview of the
    // model's logo size, centred and black, and the size prompt.
    void configureBootLogo(const tag_KSMRange &range);
};
