// Which of image 2's source buttons may be used.

#include "ui/layout/source_bars.h"

#include "model/model_range.h"
#include "ui/layout/window_enable_rules.h"
#include "ui/common/widget_factory.h"

#include <QToolButton>

void SourceBars::Init_Win2SourceEnable(const tag_KSMRange &range, const TKSM_para &para)
{
    // An empty entry leaves image 2's button (buttons[1]) as it is; a value enables or disables
    // it.
    const std::array<std::optional<bool>, 7> on = win2SourceEnables(range, para);
    for (std::size_t k = 0; k < on.size(); ++k) {
        if (on[k])
            buttons[1][k]->setEnabled(*on[k]);
    }
}

void SourceBars::setSourceBarEnabled(Word image, bool enabled)
{
    // image indexes the four strips, so it must be below ImageCount.
    sourceBars[image]->setEnabled(enabled);
}
