#pragma once

// The whole parameter-set write for protocol families 1 to 3: the LED screen
// group goes out as the whole set when it changed, everything else as one
// block (families 1 and 2) or one list (family 3) of the values that differ.
// Families 1 and 2 without per-window crop first place the windows and their
// crop rectangles with commands of their own. After a bulk write the device
// applies the values in the background, so the window gets the changed values
// and a background read-back request instead of a fresh read.

#include "jobs/param_set_run.h"

// Family 3 models that take the LED screen entries in a list of their own.
bool SetupParasSeparateLedList(Word nksmtype);

// True when the LED screen group of edited differs from the device's values
// (the LED size and, on splicing models, the device mode and the output
// rectangles the model has).
bool LedGroupChanged(const TKSM_para &edited, const TKSM_para &device);

bool SetupParasFamily12(TParamSetRun &run);
bool SetupParasFamily3(TParamSetRun &run);
