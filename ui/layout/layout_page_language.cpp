// The layout page after a language switch: every image list and the
// device-wide lists back on what the edited set holds, quietly.

#include "ui/layout/layout_page.h"

#include "model/bits.h"
#include "model/ksm_para.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "ui/common/language_rules.h"
#include "ui/common/show_controls.h"
#include "ui/common/quiet_write.h"

#include <QComboBox>

void LayoutPage::Refresh_LanguageText(const TKSM_para &edited, const tag_KSMRange &range)
{
    const int windows = edited.Window_ParaCount();
    const PageFamily family = pageFamily(range.KSM_Protocol);
    // A set may hold fewer windows than the model has images: an image's
    // lists follow only a window the set has.
    for (int n = 0; n < MaxImageWindows; ++n) {
        QComboBox *output = outputLists[std::size_t(n)];
        QComboBox *hotSpare = hotSpareLists[std::size_t(n)];
        if (family != PageFamily::Splice) {
            showFieldItem(output, 0);
            // Family 0's display puts the hot-spare lists of image 1 and of
            // the images the set holds on their first item; the others keep
            // what the refill of the source lists left them (no item), as
            // after a start. A family without either page set shows the
            // first item of every list.
            if (family == PageFamily::None || n == 0 || n < windows)
                showFieldItem(hotSpare, 0);
        } else if (n < windows) {
            const TKSM_para_Window &w = edited.GetWindow_Paras(n);
            showFieldItem(output, BitIsSet(w.Win_Type, 8) ? 1 : 0);
            setIndexQuietly(hotSpare, hotSpareItem(w.Win_HotSpare, Word(n), range, hotSpare->count()));
        }
        const bool frozen = family == PageFamily::Splice && BitIsSet(edited.Static_Frame, n);
        showFieldItem(staticLists[std::size_t(n)], frozen ? 1 : 0);
    }

    if (family == PageFamily::Family0) {
        showFieldItem(cbb_layout_Hotspare, windows > 0 ? edited.GetWindow_Paras(0).Win_HotSpare : 0);
        showFieldItem(cbb_layout_Graphic_Switch, edited.Graphic_Switch);
        showFieldItem(cbb_layout_Graphic_BackColor, edited.Graphic_BackColor);
    } else {
        for (QComboBox *list : {cbb_layout_Hotspare, cbb_layout_Graphic_Switch, cbb_layout_Graphic_BackColor})
            showFieldItem(list, 0);
    }

    // Every family: the open state of images 2 to 4 the set has.
    for (int n = 1; n <= int(statusLists.size()) && n < windows; ++n)
        showFieldItem(statusLists[std::size_t(n - 1)],
                           IsWindowEnabled(range, edited.GetWindow_Paras(n).Win_Type) ? 1 : 0);
}
