/*
 * Puts a shown value or list item into its control through the quiet setters, and reads a list's
 * item texts back out.
 */
#include "ui/common/show_controls.h"

#include "ui/common/param_writes.h"
#include "ui/common/list_rules.h"
#include "ui/common/quiet_write.h"
#include "ui/common/spin_edit.h"

#include <QComboBox>

bool showClampedValue(SpinEdit *edit, Word &field, Word oldValue, bool compare)
{
    field = showClamp(field, edit->Min(), edit->Max());
    // The clamped value stays in field even when nothing is written, so the caller holds what the
    // control can show.
    if (compare && field == oldValue)
        return false;
    setValueQuietly(edit, std::int64_t(field));
    return true;
}

void showItem(QComboBox *list, int item)
{
    if (list->currentIndex() != item)
        setIndexQuietly(list, item);
}

void showFieldItem(QComboBox *list, Word field)
{
    showItem(list, shownItem(field, list->count()));
}

QStringList listItems(const QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}
