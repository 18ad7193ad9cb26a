/*
 * Moves, shows and fills page controls, leaving column arithmetic to column_rules and the choice
 * of list items to list_rules. Tab, list and limit writes go through writeQuietly, so the
 * controls' handlers do not run for them.
 */
#include "ui/common/page_placement.h"

#include "ui/common/column_rules.h"
#include "ui/common/list_rules.h"
#include "ui/common/quiet_write.h"
#include "ui/common/spin_edit.h"

#include <QComboBox>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <vector>

int bottomOf(const QWidget *control)
{
    return topBelow(control->y(), control->height(), 0);
}

void placeBelow(QWidget *control, const QWidget *above, int gap)
{
    control->move(control->x(), topBelow(above->y(), above->height(), gap));
}

void stackColumn(std::initializer_list<QWidget *> parts, int columnTop, int gap)
{
    std::vector<ColumnPart> column;
    column.reserve(parts.size());
    // Hidden parts are still measured and passed with their visibility; the loop below reads one
    // top per part, in the order of parts.
    for (const QWidget *part : parts)
        column.push_back({part->y(), part->height(), !part->isHidden()});
    const std::vector<int> tops = columnTops(column, columnTop, gap);
    size_t i = 0;
    for (QWidget *part : parts) {
        part->move(part->x(), tops[i]);
        ++i;
    }
}

void showTabs(QTabWidget *pages, int shownCount)
{
    writeQuietly(pages, [&] {
        for (int i = 0; i < pages->count(); ++i)
            pages->setTabVisible(i, i < shownCount);
        // With no tab shown the strip itself is hidden, and shownTabs reads that as 0.
        pages->tabBar()->setVisible(shownCount > 0);
    });
}

int shownTabs(const QTabWidget *pages)
{
    if (pages->tabBar()->isHidden())
        return 0;
    int shown = 0;
    for (int i = 0; i < pages->count(); ++i)
        shown += pages->isTabVisible(i) ? 1 : 0;
    return shown;
}

void fillListQuietly(QComboBox *list, const QStringList &items, int select)
{
    writeQuietly(list, [&] {
        list->clear();
        list->addItems(items);
        list->setCurrentIndex(select);
    });
}

int refillListQuietly(QComboBox *list, const QStringList &items)
{
    // The current index is read before clear() resets it; example: item 4 refilled with three
    // items becomes item 0.
    const int item = reselectedItem(list->currentIndex(), int(items.size()));
    fillListQuietly(list, items, item);
    return item;
}

void setLimitsQuietly(SpinEdit *edit, double max, double min)
{
    writeQuietly(edit, [&] {
        edit->setMax(max);
        edit->setMin(min);
    });
}

void setLimitsQuietly(QSlider *bar, int max, int min)
{
    writeQuietly(bar, [&] {
        bar->setMaximum(max);
        bar->setMinimum(min);
    });
}
