#pragma once

// Lookup of a device mode number in the mode table.

#include "model/types.h"

// The first row of ModeTypes whose ModeNum is modeNumber, in index; false, with
// index unchanged, when no row has it (device modes 13 to 15 have none).
bool ModeIndex(Word modeNumber, Word &index);
