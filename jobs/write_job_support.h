#pragma once

// Steps the write jobs (one parameter, VGA DDC, test pattern, clock, LED
// screen, windows, crop, EDID) add to the common job steps: texts with more
// than one argument, the protocol family of the requested model, the
// read-back hand-over of the area writes and the 3-byte list entries.
// Worker thread only.

#include "jobs/job_common.h"
#include "model/types.h"

#include <QString>

#include <optional>

namespace writejob {

// The protocol family of a model: its catalogue entry's, or the current
// capability record's when the catalogue does not know the model.
int modelProtocol(Word type);

// The opening (version, model type, setup right) of the request's processor.
bool openJob(TJobSteps &job);

// Ready polls of the request's processor that leave the frame addressed to
// it again. The update-done poll runs IdlePollCount x factor times; its
// outcome touches neither the link's code nor the job's result.
bool pollIdle(TJobSteps &job, const TJobText &text);
bool pollUpdateDone(TJobSteps &job, const TJobText &text, int factor = 1);

// Kind 4 with the request's model type and address filled in.
void sendParameters(TJobSteps &job, tag_KSMParameters record);

// text + " failed!" + " Parameters setting not completed!", seKSMSetupErr.
bool failWrite(TJobSteps &job, const TJobText &text);
// request text + " failed!", seKSMSetupErr.
bool failPlain(TJobSteps &job);

// The first step of the window, crop and EDID writes: the device must be
// idle, else the read-back takes over (idle interval, request text) and the
// job ends with seKSMBusyErr.
bool pollIdleOrHandOver(TJobSteps &job);

// Nothing differs: request text + " successfully!" and kind 4 with what was
// read.
bool succeedUnchanged(TJobSteps &job, const tag_KSMParameters &read);

// After a write the device applies in the background: kind 4 with the pairs
// written, kind 14 for the read-back, request text + " accomplish!".
bool handOverAfterWrite(TJobSteps &job, const tag_KSMParameters &written);

// The value of a number in a reply, if the reply has it.
std::optional<Word> valueOf(const tag_KSMParameters &reply, Word number);

// One 3-byte list entry: the number's low byte, the value LE16.
void appendEntry(TAnsiCharArray &list, Word number, Word value);

} // namespace writejob
