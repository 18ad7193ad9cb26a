#pragma once

// The whole parameter-set write for protocol family 0: each changed value
// goes out with its own command, one group after another, each write after
// an idle poll; a run of two or more groups is bracketed with bit 0x04 of
// register 9.

#include "jobs/param_set_run.h"

// The progress total of a family-0 run; N is the idle poll count. Each
// selected group 3 to 14 adds its budget.
std::uint32_t Family0StepTotal(Word nSpecialSign, int N);

// Family 0 brackets a run of two or more of the groups 4 to 14 with bit 0x04
// of register 9.
bool SetupParasUsesBracket(Word nSpecialSign);

// Family 0 half, after the opening; true for success.
bool SetupParasFamily0(TParamSetRun &run);
