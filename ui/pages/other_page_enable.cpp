// The other-settings page's enabled controls, as the window's enable rules
// decide them.

#include "ui/pages/other_page.h"

#include "ui/pages/other_settings_rules.h"
#include "ui/shell/enable_controls.h"

// Controls are found by object name under the page. The output list follows its own flag; the
// test-pattern button and the other one-shot controls follow normal; the logo type list and Open
// share one flag, and Send has another.
void OtherPage::applyEnables(const OtherEnables &e)
{
    setEnabledByName(this, {"cbb_Other_Output_Status"}, e.outputStatus);
    setEnabledByName(this,
                     {"btn_Other_Testpattern", "cbb_Other_SwitchEffect", "cbb_Other_PreMonitor",
                      "cbb_Other_DVIOutput", "cbb_Other_Pixel", "cbb_Other_Language", "rzbtbtn_Other_Factory"},
                     e.normal);
    setEnabledByName(this, {"cbb_Other_LOGOType", "rzbtbtn_Other_LOGO_Open"}, e.logoTypeOpen);
    setEnabledByName(this, {"rzbtbtn_Other_LOGO_Send"}, e.logoSend);
}
