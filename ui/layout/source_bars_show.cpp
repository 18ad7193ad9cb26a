// The source bars show the current image and the source each image shows.

#include "ui/layout/source_bars.h"

#include "model/model_range.h"
#include "ui/layout/pressed_buttons.h"
#include "ui/layout/window_controls.h"
#include "ui/common/quiet_write.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace {

constexpr Word Images = 4;

QList<QToolButton *> buttonList(const std::array<QToolButton *, 7> &buttons)
{
    return {buttons.begin(), buttons.end()};
}

} // namespace

void SourceBars::showImage(Word n, const QString &caption)
{
    if (n >= Images)
        return;
    writeQuietly(rzpgcntrl_Source, [&] { rzpgcntrl_Source->setCurrentWidget(rztbsht_Win_Source[n]); });
    checkImageItem(n);
    rztb_Win_Select->setText(caption);
}

void SourceBars::checkImageItem(Word n)
{
    // Not written quietly: the exclusive group clears the item marked before
    // only when it hears of the change, and checking an item runs no handler
    // (the items choose an image when triggered).
    if (n < Images && imageItems[n])
        imageItems[n]->setChecked(true);
}

void SourceBars::Reset_SourceColor(Word n)
{
    if (n < Images)
        resetButtonColors(buttonList(buttons[n]));
}

void SourceBars::Show_WindowSource(const tag_KSMRange &range, Word n, Word sourceId)
{
    if (n < Images)
        showPressedButton(buttonList(buttons[n]), sourceButtonIndex(n, sourceId, range));
}

void SourceBars::rztb_Win_SourceContextPopup(QToolButton *button, const QPoint &pos)
{
    advpmn_Source_Name->setProperty("Tag", button->property("Tag"));
    // Only image 1's buttons carry the source-name menu.
    for (QToolButton *first : buttons[0]) {
        if (first == button) {
            advpmn_Source_Name->popup(button->mapToGlobal(pos));
            return;
        }
    }
}
