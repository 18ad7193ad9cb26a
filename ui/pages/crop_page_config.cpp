// The crop page fitted to a model: which panels show, packed from the top,
// and the limits of the crop edits.

#include "ui/pages/crop_page.h"

#include "model/model_range.h"
#include "ui/pages/crop_rules.h"
#include "ui/pages/page_config_rules.h"
#include "ui/common/page_placement.h"
#include "ui/common/spin_edit.h"

#include <QComboBox>

void CropPage::configurePanels(const tag_KSMRange &range, CutPageState &state)
{
    // A family outside 0 to 3 gives no panel set, and the page is left as it was.
    const std::optional<CropPanels> panels = cropPanelsFor(range);
    if (!panels)
        return;
    QWidget *window = namedControl(this, "rzpnl_Cut_Window");
    QWidget *source = namedControl(this, "rzpnl_Cut_Source");
    QWidget *windowSource = namedControl(this, "rzpnl_Cut_Window_Source");
    QWidget *paras = namedControl(this, "rzpnl_Cut_Paras");
    window->setVisible(panels->window);
    source->setVisible(panels->source);
    windowSource->setVisible(panels->windowSource);
    // The parameters panel shows for every family the rules accept.
    paras->show();
    // The panels are laid out in this order, starting at the window panel's current top.
    stackColumn({window, source, windowSource, paras}, window->y(), 0);

    // Family 0 keeps its crop state; other families settle it from the model and the source list's
    // current item.
    if (range.KSM_Protocol != 0)
        cutStateForModel(state, cbb_Cut_Window_Source->currentIndex(), range);
}

void CropPage::configureCropLimits(const tag_KSMRange &range)
{
    // Every limit comes from the model's catalogue, written quietly so no commit runs on the
    // changed values.
    const auto edit = [this](const char *name) { return namedControl<SpinEdit>(this, name); };
    setLimitsQuietly(edit("RzSpinEditEx_Cut_Crop_W"), range.Range_Cut_W_Max, range.Range_Cut_W_Min);
    setLimitsQuietly(edit("RzSpinEditEx_Cut_Crop_H"), range.Range_Cut_H_Max, range.Range_Cut_H_Min);
    setLimitsQuietly(edit("RzSpinEditEx_Cut_Crop_X"), range.Range_Cut_X_Max, range.Range_Cut_X_Min);
    setLimitsQuietly(edit("RzSpinEditEx_Cut_Crop_Y"), range.Range_Cut_Y_Max, range.Range_Cut_Y_Min);
}

int CropPage::refillWindowSources(const QStringList &items)
{
    // The list is rebuilt without running cbb_Cut_Window_SourceChange.
    return refillListQuietly(cbb_Cut_Window_Source, items);
}
