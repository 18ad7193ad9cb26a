#pragma once

// What one run of the whole parameter-set write works on, shared by the job
// and its family halves (job_write_all_p0.h, job_write_all_p123.h).

#include "jobs/job_common.h"
#include "link/communicate_thread.h"
#include "model/ksm_para.h"
#include "model/types.h"

#include <QString>

#include <cstdint>
#include <vector>

// Group bits of nSpecialSign.
inline constexpr Word ParamSetAllGroups = 0xFFFF;

// The name of input source id in a family's source table, translated when
// shown; its number when the table has no such source.
TJobText SourceNameText(const std::vector<tag_SourceType> &table, Word id);

// What one run works on, shared by the family halves.
struct TParamSetRun {
    TParamSetRun(TJobContext &context, std::uint32_t total);

    TJobContext &ctx;
    TJobSteps job;
    TKSM_para &edited;         // the request's own copy of the edited set
    TKSM_para device;          // the device's values as read, kept up to date by the writes
    tag_KSMParameters reply;   // the last parameter reply; handed back at the end
    const int N;               // IdlePollCount at the start

    // Idle poll (bit 0, IdlePollInterval, N polls). On a time-out the job
    // ends: busy, or, when the link was asked to stop, interrupted.
    bool WaitIdle(const TJobText &stepText);
    // The same poll IdlePollIntervalSpecial apart; value gets the last
    // register-9 byte.
    bool WaitIdleSpecial(const TJobText &stepText, Byte &value);
    // Update-done poll (bit 3, IdlePollIntervalSpecial); its failure is not
    // an error of the job.
    bool WaitUpdateDone(const TJobText &stepText, int polls);
    // The update-done poll that a write must see through before it goes on
    // (a crop that follows a block). Running out ends the job: a device that
    // answered is still busy with the block (seKSMBusyErr, request text +
    // " failed!" + " Parameters setting not completed!"); one that answered
    // no poll is gone, a link failure the poll has told; a stop request ends
    // it as interrupted.
    bool WaitBlockApplied(const TJobText &stepText, int polls);

    // A write failed. A device that answered with a refusal leaves
    // seKSMSetupErr; an exchange that got no sound answer keeps the
    // transport's code, so an interrupted or silent link is not reported as a
    // refusal. The counter goes to the total and message is sent.
    bool WriteFailed(const TJobText &message);

    // Reads the whole set from the processor at address into record.
    bool ReadParams(Word address, int protocol, bool userModes, tag_KSMParameters &record);

    // The final message sent together with a record.
    void SendFinal(const TJobText &message, const TJobRecord &record);
};
