#pragma once

// For window tests: a model in force as a connection (or the Demo menu)
// leaves it, with one current device of it, and the windows of a set.

#include "model/types.h"

class TFKSM_Main;
class TKSM_Data;
class TKSM_para;

// Loads the model (connected, or demonstrated with demo), fits the window's
// pages to it and makes the only device one of it at the address, its sets
// shaped to the model.
TKSM_Data &useModelWithDevice(TFKSM_Main &window, Word type, bool demo, Byte address = 1);

// count windows, window i showing source i, the first `open` of them on
// (family 0 marks an open window with 1, families 1 to 3 with bit 11).
void setWindows(TKSM_para &set, Word family, int count, int open);
