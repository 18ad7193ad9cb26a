/*
 * Reads the parameters stored in one user mode and sends them to the window as one record with its
 * own text. The model's catalogue entry sets the family. Family 0 reads the mode's flash slot,
 * which sits at a fixed stride from the model's first slot. Families 1 to 3 first read and send
 * the two validity words, then ask the device for the mode only when its bit is set or the words
 * could not be read.
 */
#include "jobs/job_user_modes_read.h"

#include "jobs/job_common.h"
#include "link/command_support.h"
#include "link/link_settings.h"
#include "link/param_reading.h"
#include "model/catalog.h"
#include "model/format_text.h"
#include "model/job_view.h"
#include "model/model_range.h"
#include "model/translation.h"

#include <algorithm>
#include <mutex>

namespace {

// Mode m's slot starts m * 4096 bytes after the first, so mode 2 with the default first slot
// 0x98000 starts at 0x9A000.
constexpr std::uint32_t UserModeSlotSize = 4096;

// What the job takes from the model's catalogue entry.
struct TUserModeModel {
    int protocol = 1;
    std::uint32_t flashSignal = 0; // family 0: the first slot
    std::uint32_t flashLength = 0; // family 0: bytes of a slot after its marker
};

// A model the catalogue lacks takes the active range's family and leaves both slot values 0, so a
// family-0 read then starts at m * 4096 with a length of one byte; a known model without
// KSM_Protocol counts as family 1.
TUserModeModel userModeModel(Word modelType)
{
    TUserModeModel model;
    std::lock_guard lock(ModelCatalogMutex());
    Byte ksmClass = 0;
    const pugi::xml_node node =
        ModelCatalogNode ? FindModelNode(ModelCatalogNode, modelType, ksmClass) : pugi::xml_node();
    if (!node) {
        // An unknown model reads with the family the program runs with and
        // no slot layout.
        model.protocol = ActiveModelRange().KSM_Protocol;
        return model;
    }
    model.protocol = XmlAttrInt(node, "KSM_Protocol", 1);
    if (model.protocol == 0) {
        model.flashSignal = static_cast<std::uint32_t>(XmlAttrInt64(node, "Mode_Firmware_Signal", 0x98000));
        model.flashLength = static_cast<std::uint32_t>(XmlAttrInt64(node, "Mode_Firmware_Length", 244));
    } else {
        model.flashSignal = ActiveModelRange().Mode_Firmware_Signal;
        model.flashLength = ActiveModelRange().Mode_Firmware_Length;
    }
    return model;
}

// An absent word reads as 0, so a reply without it marks no mode of its half as stored.
Word wordOf(const tag_KSMParameters &record, Word number)
{
    for (const tag_KSMonePara &p : record.Para)
        if (p.ord == number)
            return p.data;
    return 0;
}

} // namespace

TUserModeValidity UserModeValidityNumbers(int protocol)
{
    if (protocol == 3)
        return {53, 54};
    return {17, 18};
}

Byte UserModeIndex(Byte modeNumber)
{
    if (modeNumber <= 7)
        return modeNumber;
    if (modeNumber >= 16 && modeNumber <= 23)
        return static_cast<Byte>(modeNumber - 8);
    return 0;
}

// Mode number 5 tests bit 13 of the second word and 18 tests bit 2 of the first; any other number
// falls back to bit 8, that of mode index 0.
bool UserModeStored(Byte modeNumber, Word firstWord, Word secondWord)
{
    if (modeNumber >= 16 && modeNumber <= 23)
        return (firstWord >> (modeNumber - 16)) & 0x01;
    const int m = modeNumber <= 7 ? modeNumber : 0;
    return (secondWord >> (m + 8)) & 0x01;
}

bool JobReadModeUser(TJobContext &ctx)
{
    TJobSteps job(ctx, 3);
    const Byte m = ctx.nksm_addr;
    tag_KSMVersion version;
    if (!job.OpenDevice(version))
        return false;
    const TUserModeModel model = userModeModel(version.KSM_Type);
    if (ctx.bApplyAll) {
        job.EndForApplyAll(true);
        ctx.link.FSendResult = seOK;
        return true;
    }

    tag_UserParameters record;
    bool result = true;
    TJobText message;
    const auto delivered = [&](int shownNumber) {
        record.KSM_Type = ctx.nksmtype;
        record.Address_No = ctx.nAddress_No;
        message = record.Mode_Status ? ctx.szMessagestr + job.texts.Success()
                                     : FormatText(N_("No parameters in user mode %d!"), shownNumber);
        ctx.link.FSendResult = seOK;
        job.SetText(message); // the record arrives with its own text
        job.SendData(record);
    };

    if (model.protocol == 0) {
        job.AddressProcessor();
        // The address is summed in 64 bits; the length is the slot's data bytes plus its marker,
        // 245 for the default 244, capped at 0xFFFF to fit a Word.
        const std::uint64_t slot = std::uint64_t(model.flashSignal) + std::uint64_t(m) * UserModeSlotSize;
        const auto length = static_cast<Word>(std::min<std::uint32_t>(model.flashLength + 1, 0xFFFF));
        if (ReadUserModeFlash(ctx.link, ctx.frame, ctx.szMessagestr, ctx.status, ctx.hdl, job.ProcessorAddress(),
                              static_cast<std::uint32_t>(slot), length, m, record)) {
            delivered(m);
        } else {
            // The routine left seKSMReadErr (or the code of a malformed slot):
            // the window must not take a failed read for a good one.
            message = ctx.szMessagestr + job.texts.Failed();
            result = false;
        }
        job.Complete();
    } else {
        const tag_KSMRange range = ActiveModelRange();
        const TUserModeValidity numbers = UserModeValidityNumbers(model.protocol);
        // Mode number 18 reads index 10 and is shown to the operator as mode 11.
        const Byte i = UserModeIndex(m);

        tag_KSMParameters validity;
        job.AddressProcessor();
        const bool validityRead =
            ReadParamRange(ctx.link, ctx.frame, ctx.status, ctx.hdl, job.ProcessorAddress(), numbers.firstNumber,
                           2, range.Range_DSPRAMEnable, validity, false, true);
        if (validityRead) {
            validity.KSM_Type = ctx.nksmtype;
            validity.Address_No = ctx.nAddress_No;
            ctx.link.FSendResult = seOK;
            job.SendData(validity);
        }
        job.Advance();

        // A failed validity read cannot rule the mode out, so the device is asked anyway. A mode
        // the words show as empty is sent as a record with Mode_Status false and the no-parameters
        // text, without reading the device.
        if (!validityRead
            || UserModeStored(m, wordOf(validity, numbers.firstNumber), wordOf(validity, numbers.secondNumber))) {
            job.AddressProcessor();
            if (ReadUserModeParams(ctx.link, ctx.frame, ctx.szMessagestr, ctx.status, ctx.hdl,
                                   job.ProcessorAddress(), SubCodeQueryUserMode, i, model.protocol,
                                   range.Range_WinCount, range.Range_DSPRAMEnable, record)) {
                delivered(i + 1);
            } else {
                message = ctx.szMessagestr + job.texts.Failed();
                result = false;
            }
        } else {
            record.Mode_Num = i;
            record.Mode_Status = false;
            delivered(i + 1);
        }
        job.Complete();
    }

    // The final text goes out once more after any record, as the failure text when a read failed.
    job.Send(message);
    return result;
}
