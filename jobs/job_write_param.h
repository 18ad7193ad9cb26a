#pragma once

// The single-parameter write (job kind SendType_KSM_WriteComPara): every
// control that changes one setting at a time stages it. Besides sending the
// number and value, the job reads the parameter first where the value is a
// bit field or a mode word, refuses writes that change nothing, asks before
// a user mode is overwritten or cleared, switches off conflicting functions
// on family-0 models, and tells the window afterwards what changed.

#include "link/communicate_thread.h"
#include "model/job_text.h"
#include "model/types.h"

#include <QString>

// Which of the job's optional steps apply to a parameter number.
struct TWriteParamSteps {
    bool compare = false;         // read the current value first; merge or refuse
    bool readAll = false;         // family 0: read every parameter, apply the interlocks
    bool readBack = false;        // wait for the device, read all parameters back
    bool readBackRequest = false; // hand a read-back request (kind 14) to the window
    bool report = false;          // send the written number and value (kind 4)
    bool operator==(const TWriteParamSteps &) const = default;
};

TWriteParamSteps WriteParamSteps(int protocol, Word number);

// True for the user-mode word of the family (1-2: 18, 3: 54).
bool IsUserModeNumber(int protocol, Word number);

// Outcome of merging a requested value with the device's current one.
struct TParamMerge {
    bool refuse = false;  // nothing would change
    Word written = 0;     // the value to send
    Word reported = 0;    // the value the window is told
    TJobText prefix;      // family 3, number 67, sign 5: "Play " or "Pause ", made when shown
};

// The merge rules of the compared numbers, user modes excepted.
TParamMerge MergeParamValue(int protocol, Word number, Word sign, Word current, Word value);

// True when the written word is built from the device's current one (bit
// fields, user-mode save and clear, the play word): without a sound read
// such a write would overwrite the word's other settings.
bool MergeNeedsCurrent(int protocol, Word number, Word sign);

// The job routine.
bool JobWriteComPara(TJobContext &ctx);

// Registers the single-parameter write, the VGA DDC, test pattern and clock
// jobs, and the LED screen, window, crop and EDID writes.
void RegisterWriteJobs(TCommunicateThread &thread);
