/*
 * Reads the firmware versions of a processor and of the parts behind it and delivers them in one
 * record. The MCU is read first and must report the requested type. Then, as the active range
 * enables them, come the bar code, the sending cards, the DSPs and up to three FPGAs, where a
 * failure only marks its part. The family picks the plain or extended version layout, and each
 * skipped branch still advances its share of the steps.
 */
#include "jobs/job_version.h"

#include "jobs/job_common.h"
#include "link/cmd_identity.h"
#include "link/command_support.h"
#include "link/link_settings.h"
#include "model/format_text.h"
#include "model/timing.h"
#include "model/job_view.h"
#include "model/model_range.h"
#include "model/translation.h"

#include <algorithm>

namespace {

// For cascade address 3 the sending cards sit at 0xF002 and the DSP at 0xF203; the card address is
// also the source its reply is expected from.
constexpr Word SendingCardBase = 0xF000;    // + cascade address - 1
constexpr Word DspBase = 0xF200;            // + cascade address
constexpr Byte SendingCardClass = 0;

// Command bytes of the chip version reads; the first DSP's byte goes to the DSP address, the rest
// to the processor.
constexpr Byte ChipDsp1 = 0xB0;
constexpr Byte ChipFpga1 = 0xB2;
constexpr Byte ChipFpga2 = 0xB3;
constexpr Byte ChipDsp2 = 0xB4;
constexpr Byte ChipFpga3 = 0xB5;

// Made when shown, as each step text: a step that waits before its read
// shows the read in the language in force by then.
TJobText versionStep(const char *partName)
{
    return FormatText(N_("Read %s version"), TranslatedText(partName));
}

// The device's own version layout: family 0 or families 1 to 3.
bool readVersion(TJobSteps &job, bool familyZero, Word expectedSource, const TJobText &text,
                 tag_KSMVersion &version, bool keepEthPort)
{
    TJobContext &ctx = job.ctx;
    return familyZero ? ReadDeviceVersion(ctx.link, ctx.frame, ctx.status, ctx.hdl, expectedSource, text,
                                          version, true, 1, keepEthPort)
                      : ReadDeviceVersionExt(ctx.link, ctx.frame, ctx.status, ctx.hdl, expectedSource, text,
                                             version, true, 1, keepEthPort);
}

// One chip of the processor: a failed read marks the part and the run.
void readChip(TJobSteps &job, Word destination, Byte command, const TJobText &text, bool ext,
              tag_KSMVersion &version, bool &failed, bool &allRead)
{
    TJobContext &ctx = job.ctx;
    job.Address(destination, ProcessorControllerClass);
    const bool ok = ext ? ReadChipVersionExt(ctx.link, ctx.frame, ctx.status, ctx.hdl, destination, text,
                                             command, version)
                        : ReadChipVersion(ctx.link, ctx.frame, ctx.status, ctx.hdl, destination, text,
                                          command, version);
    if (!ok) {
        failed = true;
        allRead = false;
        ctx.link.FSendResult = seKSMReadErr;
    }
}

void readSendingCard(TJobSteps &job, bool familyZero, Byte ethPort, const TJobText &text,
                     tag_KSMVersion &version, bool &failed, bool &allRead)
{
    TJobContext &ctx = job.ctx;
    const Word card = static_cast<Word>(SendingCardBase + ctx.nAddress_No - 1);
    job.Address(card, SendingCardClass);
    // Eth_Port picks the card the processor passes the request to; it is set only around this read
    // and put back to 0 so the later DSP and FPGA reads reach the processor without it.
    ctx.frame.setEth_Port(ethPort);
    const bool ok = readVersion(job, familyZero, card, text, version, true);
    ctx.frame.setEth_Port(0);
    if (!ok) {
        failed = true;
        allRead = false;
        ctx.link.FSendResult = seKSMReadErr;
    }
}

} // namespace

bool JobReadVersion(TJobContext &ctx)
{
    // A negative poll count counts as 0. The total of 2 * polls + 10 is ten single steps plus the
    // polls of the two DSP waits, as the branch without a second DSP shows.
    const int polls = std::max(0, int(LinkTiming(ctx.link).IdlePollCount));
    TJobSteps job(ctx, static_cast<std::uint32_t>(2 * polls + 10));
    const tag_KSMRange &range = ActiveModelRange();
    const bool familyZero = range.KSM_Protocol == 0;
    tag_KSMFirmware firmware;
    bool allRead = true;

    job.AddressProcessor();
    if (!readVersion(job, familyZero, job.ProcessorAddress(), versionStep(N_("MCU")), firmware.MCU_Version,
                     false)) {
        firmware.MCU_Failed = true;
        allRead = false;
        // A silent MCU reports seKSMTypeErr, since the check below treats it as a wrong device.
        ctx.link.FSendResult = seKSMTypeErr;
    }
    job.Advance();

    // A silent MCU is a wrong device even when the requested type is 0 and
    // the empty version would match it.
    if (firmware.MCU_Failed || firmware.MCU_Version.KSM_Type != ctx.nksmtype) {
        job.Complete();
        return job.Fail(seKSMTypeErr, FormatText(N_("%s type is different!"), job.texts.DeviceTitle())
                                          + job.texts.Reconnect());
    }
    // Apply-to-all only confirms each device's type and reads nothing more.
    if (ctx.bApplyAll)
        return job.EndForApplyAll(false);

    if (range.Enable_BarCode) {
        job.AddressProcessor();
        // An unread bar code only sets its flag; allRead stays true, so the final text can still
        // report success.
        if (!ReadBarCode(ctx.link, ctx.frame, job.ProcessorAddress(), ctx.status, ctx.hdl,
                         job.StepText(N_("Read the bar code of %s")), BarCodeKind, firmware.BarCode_Data))
            firmware.BarCode_Faild = true;
    }
    job.Advance();

    if (range.Enable_Txc1 || range.Enable_Txc2) {
        bool selected = true;
        // On a cascade, a broadcast query with the MCU's type and the cascade address comes before
        // the cards are asked; when it fails neither card is read and only Txc1_Failed is set.
        if (range.Cascade_Enable) {
            const TJobText text = job.StepText(N_("Select %s"));
            job.Address(ProcessorBroadcast, ProcessorControllerClass);
            TAnsiCharArray reply;
            int error = QueryRecordOK;
            selected = QueryRecord(ctx.link, ctx.frame, ctx.status, ProcessorBroadcast, ctx.hdl, text,
                                   firmware.MCU_Version.KSM_Type, ctx.nAddress_No, 0, 0, 0, {}, reply, error);
            if (!selected) {
                firmware.Txc1_Failed = true;
                allRead = false;
                ctx.link.FSendResult = seKSMReadErr;
                job.Send(text + job.texts.Failed());
            }
        }
        job.Advance();
        if (selected && range.Enable_Txc1) {
            // The second card always goes through port 2; the first uses port 1 only when families
            // 1 to 3 have both cards, and port 0 otherwise.
            const bool twoCards = !familyZero && range.Enable_Txc2;
            readSendingCard(job, familyZero, twoCards ? 1 : 0, versionStep(twoCards ? N_("FPGA1") : N_("FPGA")),
                            firmware.Txc1_Version, firmware.Txc1_Failed, allRead);
        }
        job.Advance();
        if (selected && range.Enable_Txc2)
            readSendingCard(job, familyZero, 2, versionStep(N_("FPGA2")), firmware.Txc2_Version,
                            firmware.Txc2_Failed, allRead);
        job.Advance();
    } else {
        job.Advance(3);
    }

    {
        const TJobText text = versionStep(range.Enable_DSP2 ? N_("DSP1") : N_("DSP"));
        // When the wait fails the poll's own result code stays, with no read error set here.
        if (job.WaitIdle(text)) {
            readChip(job, static_cast<Word>(DspBase + ctx.nAddress_No), ChipDsp1, text, !familyZero,
                     firmware.DSP1_Version, firmware.DSP1_Failed, allRead);
        } else {
            // The poll left its result (busy, or no answer) and its message.
            firmware.DSP1_Failed = true;
            allRead = false;
        }
        job.Advance();
    }

    if (range.Enable_DSP2) {
        const TJobText text = versionStep(N_("DSP2"));
        // In family 0 a second DSP is never asked: its flag stays clear and allRead untouched, so
        // it neither fails nor reads.
        if (job.WaitIdle(text)) {
            // Family 0 has no way to ask the second DSP.
            if (!familyZero)
                readChip(job, job.ProcessorAddress(), ChipDsp2, text, true, firmware.DSP2_Version,
                         firmware.DSP2_Failed, allRead);
        } else {
            firmware.DSP2_Failed = true;
            allRead = false;
        }
        job.Advance();
    } else {
        job.Advance(static_cast<std::uint32_t>(polls + 1));
    }

    // FPGA reads always use the extended layout, family 0 included.
    if (range.Enable_FPGA1)
        readChip(job, job.ProcessorAddress(), ChipFpga1,
                 versionStep(range.Enable_FPGA2 || range.Enable_FPGA3 ? N_("FPGA1") : N_("FPGA")), true,
                 firmware.FPGA1_Version, firmware.FPGA1_Failed, allRead);
    job.Advance();
    if (range.Enable_FPGA2)
        readChip(job, job.ProcessorAddress(), ChipFpga2, versionStep(N_("FPGA2")), true, firmware.FPGA2_Version,
                 firmware.FPGA2_Failed, allRead);
    job.Advance();
    if (range.Enable_FPGA3)
        readChip(job, job.ProcessorAddress(), ChipFpga3, versionStep(N_("FPGA3")), true, firmware.FPGA3_Version,
                 firmware.FPGA3_Failed, allRead);
    job.Advance();

    // The data message itself carries the final text to the status bar.
    job.SetText(ctx.szMessagestr + (allRead ? job.texts.Success() : job.texts.Accomplish()));
    firmware.Address_No = ctx.nAddress_No;
    job.SendData(firmware);

    // The versions are delivered either way; without the setup right the
    // page must not offer to write.
    if (firmware.MCU_Version.Setup_Enable) {
        ctx.link.FSendResult = seOK;
        return true;
    }
    // The setup right sets the final code after the record is sent, replacing any seKSMReadErr a
    // part left: seOK with the right, seUnableSetup without.
    ctx.link.FSendResult = seUnableSetup;
    return false;
}
