/*
 * Implements the helper every device job shares: translatable text recipes, a progress counter,
 * processor addressing, the opening version check, ready polls, failure endings and the read-back
 * hand-over. A TJobSteps holds one TJobContext by reference and keeps the step counter, the fixed
 * total, the job's result and whether progress is shown. Every failure path clears m_result; most
 * also set ctx.link.FSendResult and send a message. A job constructs it, calls OpenDevice, then
 * calls AddressProcessor before each command and Advance after it, and ends with Succeed or End.
 * These set seOK only if no step cleared the result.
 */
#include "jobs/job_common.h"

#include "link/cmd_identity.h"
#include "link/command_support.h"
#include "link/link_settings.h"
#include "model/format_text.h"
#include "model/text_utils.h"
#include "model/timing.h"
#include "model/translation.h"

#include <algorithm>

// Each returns a fresh recipe; N_ only marks the literal, and the language is chosen when the text
// is made.
TJobText TJobTexts::Device() { return TranslatedText(N_("video processor")); }
TJobText TJobTexts::DeviceTitle() { return TranslatedText(N_("Video processor")); }
TJobText TJobTexts::Devices() { return TranslatedText(N_("video processors")); }
TJobText TJobTexts::Success() { return TranslatedText(N_(" successfully!")); }
TJobText TJobTexts::Failed() { return TranslatedText(N_(" failed!")); }
TJobText TJobTexts::Accomplish() { return TranslatedText(N_(" accomplish!")); }
TJobText TJobTexts::Reconnect() { return TranslatedText(N_(" Please reconnect!")); }
TJobText TJobTexts::NotCompleted() { return TranslatedText(N_(" Parameters setting not completed!")); }
TJobText TJobTexts::PleaseWait() { return TranslatedText(N_(", please wait ...")); }

TJobSteps::TJobSteps(TJobContext &context, std::uint32_t total)
    : ctx(context), m_total(total)
{
    ctx.status.bMessageExist = false;
}

TJobText TJobSteps::StepText(const char *pattern) const
{
    return DeviceText(pattern);
}

void TJobSteps::AddressProcessor()
{
    Address(ProcessorAddress(), ProcessorControllerClass);
}

void TJobSteps::Address(Word destination, Byte controllerClass)
{
    ctx.frame.setSrc_addr(ComputerAddress);
    ctx.frame.setDst_addr(destination);
    ctx.frame.setController_Class(controllerClass);
    // Every addressing resets the reply wait, so any timeout changed elsewhere goes back to
    // FrameWaitTimeout.
    ctx.link.FnReadWaitTimeOut = LinkTiming(ctx.link).FrameWaitTimeout;
}

Word TJobSteps::ProcessorAddress() const
{
    // With the 0xF100 base the header gives, address number 3 yields 0xF103.
    return static_cast<Word>(ProcessorAddressBase + ctx.nAddress_No);
}

void TJobSteps::Advance(std::uint32_t steps)
{
    // Not capped, so the counter may pass the total.
    m_done += steps;
    reportProgress();
}

void TJobSteps::Complete()
{
    // A counter at 4 of 10 jumps to 10, while one already at 12 stays 12.
    m_done = std::max(m_done, m_total);
    reportProgress();
}

void TJobSteps::reportProgress()
{
    // Cascaded devices repeat the steps of one device, so the counter may
    // pass the total; the window is never shown more than 100 %.
    ReportProgress(m_showProgress, std::min(m_done, m_total), m_total, ctx.hdl, ctx.status);
}

void TJobSteps::Send(const TJobText &message)
{
    SendStatusText(ctx.status, ctx.hdl, message);
}

void TJobSteps::SendData(const TJobRecord &record)
{
    // The flag is raised only for this send, so the window takes the record as data and later
    // messages go out without it.
    ctx.status.bReadData = true;
    NotifyWindow(ctx.hdl, ctx.status, record);
    ctx.status.bReadData = false;
}

bool TJobSteps::OpenDevice(tag_KSMVersion &version, TOpenChecks checks)
{
    const TJobText stepText = StepText(N_("Read %s version"));
    AddressProcessor();
    // On failure, the job ends with seKSMTypeErr and "... failed! Please reconnect!" without
    // counting the step.
    if (!ReadDeviceVersion(ctx.link, ctx.frame, ctx.status, ctx.hdl, ProcessorAddress(), stepText,
                           version, true, 1, false))
        return Fail(seKSMTypeErr, stepText + texts.Failed() + texts.Reconnect());

    Advance();
    // On a type mismatch, progress jumps to 100 % before the message is sent.
    if (version.KSM_Type != ctx.nksmtype) {
        Complete();
        const TJobText differs = checks == TOpenChecks::TypeOnly
                                     ? TranslatedText(N_("Video processor type is different!"))
                                     : FormatText(N_("%s type is different!"), texts.DeviceTitle());
        return Fail(seKSMTypeErr, differs + texts.Reconnect());
    }
    // The setup right is checked only with TypeAndSetup.
    if (checks == TOpenChecks::TypeAndSetup && !version.Setup_Enable) {
        Complete();
        return Fail(seUnableSetup,
                    FormatText(N_("The current version of %s cannot set parameters, please upgrade to the "
                                  "latest version!"),
                               texts.DeviceTitle()));
    }
    return true;
}

bool TJobSteps::EndForApplyAll(bool result)
{
    // The stored result is also what a later End returns.
    Complete();
    m_result = result;
    return result;
}

bool TJobSteps::WaitIdle(const TJobText &stepText)
{
    // On a time-out, only the result is cleared here; the code and message are left to the poll.
    if (PollDeviceReady(ctx.link, ctx.frame, stepText, ctx.status, ctx.hdl, m_total, m_done,
                        ctx.nAddress_No, LinkTiming(ctx.link).IdlePollCount, LinkTiming(ctx.link).IdlePollInterval,
                        ReadyBitIdle))
        return true;
    m_result = false;
    return false;
}

bool TJobSteps::WaitUpdateDone(const TJobText &stepText, int polls)
{
    // Uses the caller's poll count at IdlePollIntervalSpecial and waits for the update-done bit
    // instead of idle.
    if (PollDeviceReady(ctx.link, ctx.frame, stepText, ctx.status, ctx.hdl, m_total, m_done,
                        ctx.nAddress_No, polls, LinkTiming(ctx.link).IdlePollIntervalSpecial, ReadyBitUpdateDone))
        return true;
    m_result = false;
    return false;
}

bool TJobSteps::Fail(TSendResult code, const TJobText &message)
{
    // The result and code are set before the message goes out, so the window already sees the
    // failure code.
    m_result = false;
    ctx.link.FSendResult = code;
    Send(message);
    return false;
}

bool TJobSteps::FailStopped(const TJobText &message)
{
    // The stopped flag is set before Fail, so the window that receives the message sees the job as
    // stopped.
    ctx.link.Shared().JobStopped = true;
    return Fail(StoppedJobResult, message);
}

bool TJobSteps::FailUnknownModel(TSendResult code)
{
    // Progress reads 100 % before the failure message.
    Complete();
    return Fail(code, DeviceText(N_("Unable to identify the %s model, please update the software!")));
}

bool TJobSteps::FailNotSupported()
{
    Complete();
    // The request text plus " failed!" and the not-supported sentence are joined as separate
    // sentences.
    return Fail(seKSMSetupErr, JoinSentences(ctx.szMessagestr + texts.Failed(),
                                             DeviceText(N_("Current model %s is not supported!"))));
}

bool TJobSteps::FailWriteRefused()
{
    Complete();
    return Fail(seKSMSetupErr, ctx.szMessagestr + texts.Failed() + texts.NotCompleted());
}

void TJobSteps::ReadFailed()
{
    // No message is sent; the job goes on with its later steps.
    m_result = false;
    ctx.link.FSendResult = seKSMReadErr;
}

bool TJobSteps::Succeed()
{
    return End(texts.Success());
}

bool TJobSteps::End(const TJobText &suffix)
{
    // A failed step keeps its own code. The text is still sent with the given suffix, and the
    // return value tells the caller the truth.
    if (m_result)
        ctx.link.FSendResult = seOK;
    Send(ctx.szMessagestr + suffix);
    return m_result;
}

tag_ReadBackStatus TJobSteps::ReadBackRequest(Word retryCount, Word intervalTime,
                                              const TJobText &message) const
{
    tag_ReadBackStatus request;
    request.Enable = true;
    request.KSM_Type = ctx.nksmtype;
    request.Address_No = ctx.nAddress_No;
    // Fixed fields: the read-back does not cycle and checks the sign; the retries and interval
    // come from the caller.
    request.CycleType = false;
    request.CheckSignEnable = true;
    request.RetryCount = retryCount;
    request.IntervalTime = intervalTime;
    request.MessageStr = message;
    request.ApplyAll = ctx.bApplyAll;
    return request;
}

void TJobSteps::HandOverReadBackAfterWrite(const TJobText &message, bool wholeSet)
{
    // A whole set doubles the poll count: with IdlePollCount 10, it retries 20 times.
    const int polls = wholeSet ? 2 * LinkTiming(ctx.link).IdlePollCount : int(LinkTiming(ctx.link).IdlePollCount);
    const tag_ReadBackStatus request =
        ReadBackRequest(static_cast<Word>(polls),
                        static_cast<Word>(LinkTiming(ctx.link).IdlePollIntervalSpecial.load()), message);
    SendData(request);
}

void TJobSteps::HandOverReadBackAfterBusy()
{
    const tag_ReadBackStatus request = ReadBackRequest(
        static_cast<Word>(LinkTiming(ctx.link).IdlePollCount.load()),
        static_cast<Word>(LinkTiming(ctx.link).IdlePollInterval.load()), TJobText());
    SendData(request);
}
