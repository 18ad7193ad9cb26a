#pragma once

// Writing a shown value into its control: the value is brought into the
// control's limits first (the value the set then keeps), and the control is
// written quietly only when the show rule holds. Used by every page's part
// of the parameter display.

#include "model/types.h"

#include <QStringList>

class QComboBox;
class SpinEdit;

// Clamps field into the edit's limits (ceil(Min) .. floor(Max), the upper
// limit winning) and writes it into the edit, quietly, when not comparing
// or when it differs from oldValue. True when written.
bool showClampedValue(SpinEdit *edit, Word &field, Word oldValue, bool compare);

// Selects an item quietly (nothing when the list already shows it).
void showItem(QComboBox *list, int item);
// The item of a field that is an item index (shownItem: the first item when
// the list lacks it), quietly.
void showFieldItem(QComboBox *list, Word field);

// The texts of a list's items, in order.
QStringList listItems(const QComboBox *list);
