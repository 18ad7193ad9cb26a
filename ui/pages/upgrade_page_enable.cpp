// The firmware page's enabled controls.

#include "ui/pages/upgrade_page.h"

#include "model/globals.h"
#include "model/model_range.h"
#include "ui/pages/firmware_page_rules.h"
#include "ui/shell/enable_controls.h"

#include <QCheckBox>
#include <QLineEdit>

void UpgradePage::applyEnables(bool usable)
{
    // The edit is looked up by object name. If it is not found, an empty controller type goes into
    // the rule.
    const auto *controllerType = findChild<QLineEdit *>(QStringLiteral("edt_Upgrade_ControllerType"));
    const FirmwareEnables e = firmwarePageEnables(usable, DemoMode, controllerType ? controllerType->text() : QString(),
                                                  CurrentModelRange.KSM_Name);
    // Buttons are enabled by object name rather than through the member pointers.
    setEnabledByName(this, {"rzbtbtn_Upgrade_Openfile"}, e.open);
    setEnabledByName(this, {"rzbtbtn_Upgrade_CheckVersion"}, e.checkVersion);
    setEnabledByName(this, {"rzbtbtn_Upgrade_Update"}, e.update);
    // The hidden checkbox follows Update's enable state.
    chk_Upgrade_ResParas->setEnabled(e.update);
}
