#pragma once

// The resolution list fill of the output and input resolution lists: the
// list emptied, filled with the translated names of the numbers 1 to 16 of a
// number list (others skipped) and its first item selected. Quiet: the
// list's handler does not run.

#include "model/types.h"

class QComboBox;

void fillResolutionList(QComboBox *list, const TWordArray &numbers);
