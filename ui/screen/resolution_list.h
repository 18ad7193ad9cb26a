#pragma once

// The resolution list fill of the output and input resolution lists: the
// list emptied, filled with the translated names of the numbers 1 to 16 of a
// number list (others skipped) and its first item selected. Quiet: the
// list's handler does not run.

#include "model/types.h"

class QComboBox;

void fillResolutionList(QComboBox *list, const TWordArray &numbers);

// A resolution list showing a resolution number by its translated name,
// quietly: the item of that name, else item 0, whose number is then stored
// into number when its text names one (nothing selected or stored for an
// empty list).
void showResolutionByName(QComboBox *list, Word &number);
