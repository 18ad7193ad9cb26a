// The crop page's section rule.

#include "ui/pages/crop_page.h"

#include "model/model_range.h"
#include "ui/pages/crop_rules.h"
#include "ui/shell/enable_controls.h"
#include "ui/shell/main_shell.h"

// Finds the controls by object name and gives each group one flag from cutControlsEnabled: the
// source controls, the status list, and the four edits with Send. The family comes from
// CurrentModelRange, the crop state from the shell's state.
void CropPage::Init_CutEnable(bool bEnable, Word statusWord)
{
    const CutEnables e =
        cutControlsEnabled(bEnable, m_shell.state().cut, CurrentModelRange.KSM_Protocol, statusWord);
    setEnabledByName(this, {"edt_Cut_Source", "edt_Cut_Window", "cbb_Cut_Window_Source"}, e.sourceControls);
    setEnabledByName(this, {"cbb_Cut_Status"}, e.statusList);
    setEnabledByName(this,
                     {"RzSpinEditEx_Cut_Crop_W", "RzSpinEditEx_Cut_Crop_H", "RzSpinEditEx_Cut_Crop_X",
                      "RzSpinEditEx_Cut_Crop_Y", "rzbtbtn_Cut_Crop_ParasSetup"},
                     e.cropEdits);
}
