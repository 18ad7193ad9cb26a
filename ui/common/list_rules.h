#pragma once

// Which item a list selects after the program has filled it again, and
// which item shows a value. Plain rules, no widgets. An index of -1 stands
// for "no selection", as in a QComboBox; each answers -1 for an empty list.

#include "model/types.h"

// The item kept: the former one when the list still has it, the last item
// when the former one lies past the end, the first when there was none.
int heldItem(int formerItem, int count);

// The item chosen again: the former one when it lies below the new count,
// else the first item. No selection counts as the 16-bit 65535, so it too
// gives the first item.
int reselectedItem(int formerItem, int count);

// The item a list shows for a field that is an item index: the field when
// the list has that item, else the first item (-1 for an empty list).
int shownItem(Word field, int count);
