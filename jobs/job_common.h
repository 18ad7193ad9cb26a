#pragma once

// What every device job shares: its texts, its progress count, the opening
// version check, the ready polls, its failure endings and the hand-over of a
// background read-back.
//
// How a job uses it (a job that acts on one device):
//
//     bool JobSomething(TJobContext &ctx)
//     {
//         TJobSteps job(ctx, IdlePollCount + 6);    // clears bMessageExist, fixes the total
//         tag_KSMVersion version;
//         if (!job.OpenDevice(version))             // version read, model type, setup right
//             return false;                         //   (the failure is already reported)
//         if (ctx.bApplyAll)
//             return job.EndForApplyAll(false);     // this job's own result for bApplyAll
//         if (!job.WaitIdle(job.StepText(N_("Query %s parameters"))))
//             return false;                         // busy: seKSMBusyErr and its message
//         job.AddressProcessor();                   // before every command
//         if (!SomeRead(ctx.link, ctx.frame, ...))
//             job.ReadFailed();                     // seKSMReadErr, later reads still run
//         job.Advance();
//         ...
//         return job.Succeed();                     // request text + " successfully!"
//     }
//
// The request text stays in ctx.szMessagestr, a recipe (TJobText) the job
// makes the text from each time it shows it, so that it reads in the language
// then in force, as the job's own words do. A job keeps every text it shows
// more than once as a recipe too (a step text, the endings joined to it with
// +), and each message is made whole in one language when it is sent. Every
// message goes out through the status record (ctx.status.szMessagestr), sent
// synchronously, so a record handed over with SendData may live on the job's
// stack. Nothing is sent when ctx.hdl names no window or its window has gone,
// but every command still runs. The connect, network-search, IP and read-back
// jobs open differently and use only the parts they need.

#include "link/communicate_thread.h"
#include "link/result_sink.h"
#include "model/job_text.h"
#include "model/types.h"

#include <QString>

#include <cstdint>

// The words a job puts into its texts, as recipes: the nouns fill patterns
// (FormatText), the endings are joined to a request or step text with +, and
// the whole is made in one language when it is shown.
struct TJobTexts {
    static TJobText Device();       // "video processor": the %s of step texts and most messages
    static TJobText DeviceTitle();  // "Video processor": the %s of the model-type and setup messages
    static TJobText Devices();      // "video processors": the connect job's cascade and setup messages
    static TJobText Success();      // " successfully!"
    static TJobText Failed();       // " failed!"
    static TJobText Accomplish();   // " accomplish!"
    static TJobText Reconnect();    // " Please reconnect!"
    static TJobText NotCompleted(); // " Parameters setting not completed!"
    static TJobText PleaseWait();   // ", please wait ..."
};

// Which checks OpenDevice makes after the version read.
enum class TOpenChecks {
    TypeAndSetup, // model type, then the setup right (most jobs)
    TypeOnly,     // model type alone, worded "Video processor type is different!" (user modes)
};

// The code a job that a stop ended leaves (TJobSteps::FailStopped): that of
// a cut exchange, which a job that failed or threw leaves as well; the
// windows tell it as stopped by TLinkShared::JobStopped.
inline constexpr TSendResult StoppedJobResult = seSendError;

class TJobSteps
{
public:
    // Step 1 of every job: clears bMessageExist and fixes the progress total.
    TJobSteps(TJobContext &context, std::uint32_t total);

    TJobContext &ctx;
    static constexpr TJobTexts texts{};

    // Format(pattern, "video processor"), both translated when shown.
    TJobText StepText(const char *pattern) const;

    // Frame from 0xF010 to the processor at the request's address (0xF100 +
    // nAddress_No), controller class 8, reply wait FrameWaitTimeout.
    void AddressProcessor();
    // The same to any destination and controller class.
    void Address(Word destination, Byte controllerClass);
    Word ProcessorAddress() const;

    // Progress: the counter, the fixed total, one step or several, and the
    // jump to 100 % of a job that ends early. The shown percentage never
    // passes 100 even when the counter passes the total.
    std::uint32_t Done() const { return m_done; }
    std::uint32_t Total() const { return m_total; }
    std::uint32_t &DoneCounter() { return m_done; } // for routines that count themselves
    void Advance(std::uint32_t steps = 1);
    void Complete();
    // For the one-command jobs, which show the operator no progress.
    void HideProgress() { m_showProgress = false; }

    // Sets the status text, made now, and sends it without data.
    void Send(const TJobText &message);
    // Sets the status text, made now, only; the next message carries it.
    void SetText(const TJobText &message) { ctx.status.setMessage(message); }
    // Hands a record to the window as a data message. Every record type
    // converts to its own alternative (job.SendData(params)); a cascaded
    // device's version goes as TCascadeVersion{version}, a schedule write's
    // success as TScheduleWritten{}.
    void SendData(const TJobRecord &record);

    // Steps 2 to 6: reads the version of the processor at the request's
    // address (ReadDeviceVersion, one retry, with messages) and checks the
    // model type and, with TypeAndSetup, the setup right. False when the job
    // must end; the code and the message are then set and sent.
    bool OpenDevice(tag_KSMVersion &version, TOpenChecks checks = TOpenChecks::TypeAndSetup);

    // bApplyAll: the job ends after its opening check without a further
    // command and returns its own result for this case; the link keeps the
    // code the version read left.
    bool EndForApplyAll(bool result);
    // bApplyAll on a job that writes: only the version read went out, so the
    // job ends as a refused write (seKSMSetupErr, request text + " failed!" +
    // " Parameters setting not completed!") and never tells the operator that
    // a device changed.
    bool EndWriteForApplyAll() { return FailWriteRefused(); }

    // Ready polls of register 9 at the request's address; the step text is
    // posted with ", please wait ...". The idle poll runs IdlePollCount
    // times IdlePollInterval apart and on a time-out tells what it found
    // (TRunOut::Told): seKSMBusyErr and the busy message, or the link failure
    // of a device that answered no poll. The update-done poll runs polls
    // times IdlePollIntervalSpecial apart and leaves the code to the caller.
    bool WaitIdle(const TJobText &stepText);
    bool WaitUpdateDone(const TJobText &stepText, int polls);

    // Failure endings (all return false, for `return job.Fail...`):
    bool Fail(TSendResult code, const TJobText &message);
    // "Unable to identify the video processor model, please update the software!"
    bool FailUnknownModel(TSendResult code);
    // request text + " failed!" + "Current model video processor is not supported!"
    bool FailNotSupported();
    // request text + " failed!" + " Parameters setting not completed!", seKSMSetupErr
    bool FailWriteRefused();
    // A read failed: seKSMReadErr and the job's result false; the job goes on.
    void ReadFailed();
    // A stop the job was asked took effect: it ends with StoppedJobResult and
    // message, which tells what it left, and the windows are told it stopped
    // rather than failed (TLinkShared::JobStopped).
    bool FailStopped(const TJobText &message);
    // A failure whose code and message a command routine already set.
    void MarkFailed() { m_result = false; }
    bool Result() const { return m_result; }

    // Step 9: request text + " successfully!" sent without data, and the
    // result so far returned; when no step failed the link's code is seOK.
    // A job whose failed reads must not end in " successfully!" words its
    // own end with End.
    bool Succeed();
    // The same with another suffix.
    bool End(const TJobText &suffix);

    // Hands a background read-back to the main window (data kind 14).
    // After a write the device still applies: retries IdlePollCount (or
    // twice that for a whole parameter set), interval IdlePollIntervalSpecial,
    // the request text (or the job's own text of the write) as message.
    void HandOverReadBackAfterWrite(bool wholeSet = false) { HandOverReadBackAfterWrite(ctx.szMessagestr, wholeSet); }
    void HandOverReadBackAfterWrite(const TJobText &message, bool wholeSet = false);
    // After finding the device busy (the one-parameter write): retries
    // IdlePollCount, interval IdlePollInterval, no message.
    void HandOverReadBackAfterBusy();
    // The record both build; the caller may send one of its own.
    tag_ReadBackStatus ReadBackRequest(Word retryCount, Word intervalTime,
                                       const TJobText &message) const;

private:
    void reportProgress();

    std::uint32_t m_done = 0;
    std::uint32_t m_total;
    bool m_result = true;
    bool m_showProgress = true;
};
