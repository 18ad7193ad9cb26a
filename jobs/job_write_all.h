#pragma once

// The whole parameter-set write (job kind SendType_KSM_SetupParas): brings a
// processor in line with an edited parameter set. It reads the device's
// parameters, compares them group by group with the edited set and sends
// only what differs. Protocol family 0 writes value by value (this file);
// families 1 to 3 send lists or blocks (job_write_all_p123.h).
//
// The groups are chosen by the request's nSpecialSign (0xFFFF: all; 0:
// read and report only). At the end the window is handed the device's
// parameters (data kind 4), or, after a bulk write the device still applies,
// the changed values and a background read-back request (data kind 14).

#include "jobs/job_common.h"
#include "link/communicate_thread.h"
#include "model/ksm_para.h"
#include "model/types.h"

#include <QString>

#include <atomic>
#include <cstdint>

// Group bits of nSpecialSign.
inline constexpr Word ParamSetAllGroups = 0xFFFF;

// Progress total of a run for a model of the given family; N is the idle
// poll count. Family 0 adds the budget of each selected group 3 to 14.
std::uint32_t SetupParasStepTotal(int protocol, bool winCropEnable, int winCount, Word nSpecialSign, int N);

// Family 0 brackets a run of two or more of the groups 4 to 14 with bit 0x04
// of register 9.
bool SetupParasUsesBracket(Word nSpecialSign);

// What one run works on, shared by the family halves.
struct TParamSetRun {
    TParamSetRun(TJobContext &context, std::uint32_t total);

    TJobContext &ctx;
    TJobSteps job;
    TKSM_para &edited;         // the thread's copy of the edited set
    TKSM_para device;          // the device's values as read, kept up to date by the writes
    tag_KSMParameters reply;   // the last parameter reply; handed back at the end
    const int N;               // IdlePollCount at the start

    // Idle poll (bit 0, IdlePollInterval, N polls). On a time-out the job
    // ends: busy, or, when the link was asked to stop, interrupted.
    bool WaitIdle(const QString &stepText);
    // The same poll IdlePollIntervalSpecial apart; value gets the last
    // register-9 byte.
    bool WaitIdleSpecial(const QString &stepText, Byte &value);
    // Update-done poll (bit 3, IdlePollIntervalSpecial); its failure is not
    // an error of the job.
    bool WaitUpdateDone(const QString &stepText, int polls);

    // A write failed. A device that answered with a refusal leaves
    // seKSMSetupErr; an exchange that got no sound answer keeps the
    // transport's code, so an interrupted or silent link is not reported as a
    // refusal. The counter goes to the total and message is sent.
    bool WriteFailed(const QString &message);

    // Reads the whole set from the processor at address into record.
    bool ReadParams(Word address, int protocol, bool userModes, tag_KSMParameters &record);

    // The final message sent together with a record of kind.
    void SendFinal(const QString &message, Byte kind, const void *record);
};

// The job routine of SendType_KSM_SetupParas.
bool JobSetupParas(TJobContext &ctx);

// Family 0 half, after the opening; true for success.
bool SetupParasFamily0(TParamSetRun &run);

// Registers the job kinds of the whole-set write.
void RegisterParamSetJobs(TCommunicateThread &thread);
