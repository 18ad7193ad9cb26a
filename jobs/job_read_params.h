#pragma once

// Bringing a device's state back into the program: the "Check parameters"
// read (parameters, EDID, crop, schedule and USB file list of one device) and
// the background read-back that a write hands over, which waits across
// several timer periods until the device has applied the change and then
// reads the parameters back without disturbing the status bar.

#include "link/communicate_thread.h"
#include "model/model_range.h"

class TJobSteps;

// What a whole read fetches besides the parameters, by the model's protocol
// family: family 0 has neither EDID nor crop and asks for the user-mode
// flags; families 1 and 2 read EDID and crop unless the parameters come from
// DSP RAM; family 3 reads neither.
struct TReadFlags {
    bool edid = false;
    bool crop = false;
    bool family0 = false;
};
TReadFlags ReadFlagsFor(const tag_KSMRange &range);

// Where the read-back stands after one run: whether register 9 must be read
// at all, and what the reply to the window becomes.
enum class TReadBackReadiness {
    ReadAtOnce,    // the request asks for no check, or its attempts are used up
    CheckRegister, // register 9 decides
};
TReadBackReadiness ReadBackReadiness(const tag_ReadBackStatus &request);
// Register 9 shows the change done (bit 3), or the device idle (bit 0) for a
// request made because the device was busy (its interval is idlePollInterval,
// the session's IdlePollInterval).
bool ReadBackReady(const tag_ReadBackStatus &request, Byte register9, int idlePollInterval, bool &changeDone);
// The reply after a run that read (read) or found the device not ready.
tag_ReadBackStatus ReadBackReply(const tag_ReadBackStatus &request, bool read);

// SendType_KSM_ReadParas.
bool JobReadParas(TJobContext &ctx);
// SendType_KSM_ReadBack: runs on ctx.ReadBackStatus, which it leaves holding
// the reply it sent (data kind 14).
bool JobReadBack(TJobContext &ctx);

// The USB file list step both reads share: register 11 says whether the list
// changed; only then is the device held still (mode bit 0x02 of register 9),
// the list read from the DSP side and handed over as data kind 15, the
// changed bit cleared for a sound list, and the device released again.
// silent: no texts and no progress (the read-back). False when a step failed.
bool ReadUsbListStep(TJobSteps &job, bool silent);

// Registers every job kind of the read, user-mode, schedule, custom-name and
// network jobs.
void RegisterReadJobs(TCommunicateThread &thread);
