/*
 * Runs the connect job by probing cascade address 1 for its version, looking its model up in the
 * catalogue and, when the model allows a cascade, probing the further addresses for devices of the
 * same type. Each found device then has its records read by readDevice, and every record goes to
 * the window as a data message. TReadGates decides which optional reads readDevice makes; it is
 * derived from the model's protocol and from ActiveModelRange, and is read only after address 1's
 * version record was sent. readUsbList brackets the list read between setting and clearing a mode
 * bit. One TJobSteps counts progress for the whole job.
 */
#include "jobs/job_connect.h"

#include "jobs/job_common.h"
#include "jobs/job_version.h"
#include "link/cmd_identity.h"
#include "link/cmd_lists.h"
#include "link/cmd_memory.h"
#include "link/cmd_names.h"
#include "link/command_support.h"
#include "link/link_settings.h"
#include "link/link_shared.h"
#include "link/param_reading.h"
#include "model/catalog.h"
#include "model/format_text.h"
#include "model/timing.h"
#include "model/job_view.h"
#include "model/model_range.h"
#include "model/translation.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// ReadUsbList is aimed at this address, while the access bit and the changed bit are written on
// the processor's own address.
constexpr Word DspAddress = 0xF200;            // the DSP side that holds the USB list
// The same flash location and word count as the EDID write job reads before it decides whether to
// write.
constexpr std::uint32_t EdidFlashAddress = 0xAA000;
constexpr Word EdidWordCount = 26;
constexpr Byte UsbListAccessBit = 0x02;        // register 9
constexpr Byte UsbListChangedBit = 0x01;       // register 11

// What the connect job reads of one device besides its version.
struct TReadGates {
    // Filled only in JobConnecting. edid and crop are set only for protocols 1 and 2 without DSP
    // RAM, and familyZero only for protocol 0.
    bool edid = false;
    bool crop = false;
    bool familyZero = false;
};

// Turns a cascade address (1 up to MaxCascadeAddress) into the processor's link address by adding
// ProcessorAddressBase, truncated to Word.
Word processorAddress(Byte address)
{
    return static_cast<Word>(ProcessorAddressBase + address);
}

// The USB file list, held still by the list-access mode bit. The bit is
// cleared again whatever happens once it was set, so a failed read never
// leaves the device's list locked.
bool readUsbList(TJobSteps &job, Byte address, Word modelType, tag_KSMUSBList &list)
{
    TJobContext &ctx = job.ctx;
    const TJobText text = TranslatedText(N_("Read the USB file list"));
    job.Send(text + job.texts.PleaseWait());
    // A device that never shows idle ends the read here, before the access bit is set, so there is
    // nothing to clear.
    if (!PollDeviceReady(ctx.link, ctx.frame, text, ctx.status, ctx.hdl, job.Total(), job.DoneCounter(),
                         address, LinkTiming(ctx.link).IdlePollCount, LinkTiming(ctx.link).IdlePollInterval,
                         ReadyBitIdle))
        return false;
    // The last argument pair sets UsbListAccessBit, while the matching call at the end passes 0 to
    // clear it. A failure here also returns before anything was set.
    if (!SetModeBits(ctx.link, ctx.frame, ctx.status, ctx.hdl, DeviceRegister::Status, UsbListAccessBit, 0,
                     UsbListAccessBit, address))
        return false;

    // The shown address moves to the DSP side for the read and back to the processor for the
    // changed-bit write.
    job.Address(DspAddress, ProcessorControllerClass);
    const bool read = ReadUsbList(ctx.link, ctx.frame, DspAddress, list, modelType, ctx.hdl, ctx.status, text);
    if (read) {
        // Only a valid list without error has its changed bit written. That write's outcome does
        // not affect the return value or stop the record being sent.
        if (list.USBList_Valid && !list.USBList_Error) {
            job.Address(processorAddress(address), ProcessorControllerClass);
            WriteControlBits(ctx.link, ctx.frame, processorAddress(address), ctx.status, ctx.hdl,
                             DeviceRegister::UsbListChanged, UsbListChangedBit, 0, 0, true, true);
        }
        // The record is stamped and sent whenever the read itself worked, even if the list reports
        // invalid or in error.
        list.Address_No = address;
        list.KSM_Type = modelType;
        job.SendData(list);
    }
    // Runs on every path that got past the set, whatever the read gave. The return reports only
    // the read, not this clear.
    SetModeBits(ctx.link, ctx.frame, ctx.status, ctx.hdl, DeviceRegister::Status, UsbListAccessBit, 0, 0,
                address);
    return read;
}

// Step 9 for one device of the found list.
void readDevice(TJobSteps &job, Byte address, const TConnectModel &model, const TReadGates &gates,
                bool custNames)
{
    // Each of the six record steps below ends in exactly one Advance, taken even when its read is
    // skipped, so every device uses the same step count whatever the gates say.
    TJobContext &ctx = job.ctx;
    const Word device = processorAddress(address);

    // Function data; a failure here costs nothing but the record.
    job.Address(device, ProcessorControllerClass);
    // Models with function RAM decode the record from a FunctionDataLength-byte RAM block, and
    // models with an LCD take only the language word from two registers. Any other model sends no
    // function record, and a failure only drops it.
    if (ActiveModelRange().Range_FunRAMEnable) {
        TAnsiCharArray bytes;
        tag_KSM_Info info;
        if (ReadRamBlock(ctx.link, ctx.frame, device, bytes, FunctionDataLength, FunctionDataRamAddress, false)
            && DecodeFunctionData(bytes, address, info))
            job.SendData(info);
    } else if (model.Enable_LCD) {
        TAnsiCharArray values;
        if (ReadStatusRegisters(ctx.link, ctx.frame, device, true, ctx.status, ctx.hdl,
                                DeviceRegister::FunctionLow, 2, values, false, 1)
            && values.size() >= 2) {
            const tag_KSM_Info info = FunctionDataFromRegisters(values[0], values[1], address);
            job.SendData(info);
        }
    }
    job.Advance();

    job.Address(device, ProcessorControllerClass);
    {
        tag_KSMParameters params;
        // The record is stamped with the catalogue's model type and the cascade address, not with
        // anything the device reports.
        if (ReadDeviceParams(ctx.link, ctx.frame, ctx.status, ctx.hdl, device, model.KSM_Protocol,
                             ActiveModelRange().Range_DSPRAMEnable, params, ActiveModelRange().Range_WinCount,
                             gates.familyZero, true)) {
            params.KSM_Type = model.KSM_Type;
            params.Address_No = address;
            job.SendData(params);
        } else {
            // A failed read is recorded, but the remaining records and devices are still read.
            job.ReadFailed();
        }
    }
    job.Advance();

    if (gates.edid) {
        job.Address(device, ProcessorControllerClass);
        tag_KSMEDIDParas edid;
        if (ReadEdidParams(ctx.link, ctx.frame, ctx.status, ctx.hdl, device, EdidFlashAddress, EdidWordCount,
                           edid, true)) {
            edid.KSM_Type = model.KSM_Type;
            edid.Address_No = address;
            job.SendData(edid);
        } else {
            job.ReadFailed();
        }
    }
    job.Advance();

    if (gates.crop) {
        job.Address(device, ProcessorControllerClass);
        tag_KSMCropParas crop;
        if (ReadCropParams(ctx.link, ctx.frame, ctx.status, ctx.hdl, device, crop, true)) {
            crop.KSM_Type = model.KSM_Type;
            crop.Address_No = address;
            job.SendData(crop);
        } else {
            job.ReadFailed();
        }
    }
    job.Advance();

    // custNames is address 1's CustName_Enable, so every cascaded device is treated like address
    // 1.
    if (custNames) {
        job.Address(device, ProcessorControllerClass);
        tag_KSMCustName names;
        if (ReadCustomNames(ctx.link, ctx.frame, device, names, model.Firmware_MCU_CustNameSignal,
                            model.Package_Data_Len, ctx.hdl, ctx.status, ctx.szMessagestr)) {
            names.KSM_Type = model.KSM_Type;
            names.Address_No = address;
            job.SendData(names);
        } else {
            job.ReadFailed();
        }
    }
    job.Advance();

    if (model.Enable_Schedule) {
        job.Address(device, ProcessorControllerClass);
        tag_KSMSchedule schedule;
        if (ReadSchedule(ctx.link, ctx.frame, device, schedule, CmdReadSchedule, ctx.hdl, ctx.status,
                         job.StepText(N_("Read the scheduled tasks from %s")))) {
            schedule.KSM_Type = model.KSM_Type;
            schedule.Address_No = address;
            job.SendData(schedule);
        } else {
            job.ReadFailed();
        }
    }
    job.Advance();

    // Both the range's USB list capability and its read flag are needed. Otherwise the poll steps
    // readUsbList would have counted are skipped in one Advance of IdlePollCount, clamped at zero.
    if (ActiveModelRange().Range_USBListEnable && ActiveModelRange().Status_ReadUSBList) {
        tag_KSMUSBList list;
        if (!readUsbList(job, address, model.KSM_Type, list))
            job.ReadFailed();
    } else {
        job.Advance(static_cast<std::uint32_t>(std::max(0, int(LinkTiming(ctx.link).IdlePollCount))));
    }
}

} // namespace

bool DecodeFunctionData(const TAnsiCharArray &bytes, Byte address, tag_KSM_Info &record)
{
    // Only the first 16 bytes are decoded. The record is reset first, so fields not set here keep
    // their defaults.
    if (bytes.size() < 16)
        return false;
    const std::span<const Byte> data(bytes);
    record = tag_KSM_Info();
    record.Address_No = address;
    record.LCD_LanType = ReadLE16(data, 0);
    record.User_Count = ReadLE16(data, 2);
    record.LED_W_Max = ReadLE16(data, 4);
    record.LED_H_Max = ReadLE16(data, 6);
    record.LED_W_Min = ReadLE16(data, 8);
    record.LED_H_Min = ReadLE16(data, 10);
    // The low word comes first: words 0x5678 then 0x0012 give 0x125678.
    record.LED_Area_Max = ReadLE16(data, 12) | (std::uint32_t(ReadLE16(data, 14)) << 16);
    return true;
}

tag_KSM_Info FunctionDataFromRegisters(Byte low, Byte high, Byte address)
{
    tag_KSM_Info record;
    record.Address_No = address;
    // low 0x02 and high 0x01 give 0x0102. Every other field keeps its default.
    record.LCD_LanType = static_cast<Word>(low | (high << 8));
    return record;
}

bool ReadConnectModel(Word type, Word transferLen, TConnectModel &model)
{
    // The recursive catalogue lock is held for the whole lookup, and the node and its attributes
    // are used only under it.
    std::lock_guard<std::recursive_mutex> lock(ModelCatalogMutex());
    if (!ModelCatalogNode)
        return false;
    Byte ksmClass = 0;
    // FindModelNode also fills ksmClass, which this function does not use further.
    const pugi::xml_node node = FindModelNode(ModelCatalogNode, type, ksmClass);
    if (!node)
        return false;
    model.KSM_Name = XmlAttrString(node, "KSM_Name", QString());
    // Missing attributes fall back: KSM_Type to the asked type, protocol 1, cascade off with one
    // device, schedule off and LCD on.
    model.KSM_Type = static_cast<Word>(XmlAttrInt(node, "KSM_Type", type));
    model.KSM_Protocol = XmlAttrInt(node, "KSM_Protocol", 1);
    model.Cascade_Enable = XmlAttrBool(node, "Cascade_Enable", false);
    model.Cascade_MaxNum = XmlAttrInt(node, "Cascade_MaxNum", 1);
    model.Enable_Schedule = XmlAttrBool(node, "Enable_Schedule", false);
    model.Enable_LCD = XmlAttrBool(node, "Enable_LCD", true);
    const int blockSize = XmlAttrInt(node, "Package_Data_Len", transferLen);
    // A block size a frame cannot carry would make every table read fail;
    // fall back to the transfer size in use.
    model.Package_Data_Len = blockSize > 0 && blockSize <= 0xFFFF ? static_cast<Word>(blockSize)
                                                                   : transferLen;
    model.Firmware_MCU_CustNameSignal =
        static_cast<std::uint32_t>(XmlAttrInt64(node, "Firmware_MCU_CustNameSignal", 0));
    return true;
}

bool JobConnecting(TJobContext &ctx)
{
    // The total is one probe step, six record steps and the USB list's poll count (clamped at
    // zero), which covers a single device.
    TJobSteps job(ctx, static_cast<std::uint32_t>(std::max(0, int(LinkTiming(ctx.link).IdlePollCount)) + 7));
    bool allSetup = true;
    std::vector<Byte> found;

    // Address 1 alone is probed; the request text is the step text.
    job.Address(processorAddress(1), ProcessorControllerClass);
    tag_KSMVersion first;
    const bool answered = ReadDeviceVersion(ctx.link, ctx.frame, ctx.status, ctx.hdl, processorAddress(1),
                                            ctx.szMessagestr, first, true, 1, false);
    job.Advance();
    // No answer ends the job at once with seKSMTypeErr and a text chosen by the link's comm mode.
    if (!answered) {
        job.Complete();
        return job.Fail(seKSMTypeErr, NoAnswerText(ctx.szMessagestr, ctx.link.FKSM_Comm_Mode));
    }

    TConnectModel model;
    // A type missing from the catalogue fails as an unknown model before any record is sent.
    if (!ReadConnectModel(first.KSM_Type, ctx.link.Shared().PackageDataLen, model))
        return job.FailUnknownModel(seKSMTypeErr);

    TReadGates gates;
    bool dspGated = false; // families 1 and 2: EDID and crop unless the model reads its DSP RAM
    // Protocol 0 sets familyZero, 1 and 2 gate EDID and crop on DSP RAM, and 3 reads neither EDID
    // nor crop. Any other value fails as an unknown model.
    switch (model.KSM_Protocol) {
    case 0: gates.familyZero = true; break;
    case 1:
    case 2: dspGated = true; break;
    case 3: break;
    default: return job.FailUnknownModel(seKSMTypeErr);
    }

    // The window loads the model on this message, so the capability record
    // read below is the connected model's.
    first.Address = 1;
    found.push_back(1);
    job.SetText(ctx.szMessagestr + job.texts.Success());
    job.SendData(first);
    // A device that cannot be set is not refused yet. The cascade scan runs first, and the refusal
    // with seUnableSetup comes afterwards.
    if (!first.Setup_Enable)
        allSetup = false;
    // This read of ActiveModelRange must follow the SendData above. For example, a protocol 2
    // model whose range has DSP RAM reads neither EDID nor crop.
    if (dspGated)
        gates.edid = gates.crop = !ActiveModelRange().Range_DSPRAMEnable;

    if (model.Cascade_Enable) {
        // The catalogue may name more; a processor has no address above 6.
        const int last = std::min(model.Cascade_MaxNum, int(MaxCascadeAddress));
        for (int n = 2; n <= last; ++n) {
            const Byte address = static_cast<Byte>(n);
            job.Address(processorAddress(address), ProcessorControllerClass);
            tag_KSMVersion version;
            if (ReadDeviceVersion(ctx.link, ctx.frame, ctx.status, ctx.hdl, processorAddress(address),
                                  QString(), version, false, 0, false)) {
                // Any answering device of another type ends the job at once, even though earlier
                // devices' versions were already sent.
                if (version.KSM_Type != first.KSM_Type) {
                    job.Complete();
                    return job.Fail(seKSMTypeErr,
                                    FormatText(N_("Unable to support cascading %s of different versions. "
                                                  "Please disconnect from different %s before reconnecting!"),
                                               job.texts.Devices(),
                                               job.texts.Devices()));
                }
                found.push_back(address);
                version.Address = address;
                // Cascade versions go out wrapped in TCascadeVersion, while address 1's goes out
                // as a plain tag_KSMVersion.
                job.SendData(TCascadeVersion{version});
                if (!version.Setup_Enable)
                    allSetup = false;
            } else {
                // Passing: the job goes on and may still end well.
                ctx.link.FSendResult = seNoFindCascade;
            }
            job.Advance();
        }
        job.SetText(ctx.szMessagestr + job.texts.Success());
    }

    // Checked after the scan, so every answering device's version reaches the window before the
    // refusal.
    if (!allSetup) {
        job.Complete();
        return job.Fail(seUnableSetup, FormatText(N_("The current version of %s cannot set parameters, please "
                                                     "upgrade to the latest version!"),
                                                  job.texts.Devices()));
    }

    // Devices are read in ascending address order, the order the probes filled found.
    for (const Byte address : found)
        readDevice(job, address, model, gates, first.CustName_Enable);

    // With more than one device the steps run past the single-device total, so progress is
    // completed here.
    if (found.size() > 1)
        job.Complete();
    // A later read that went well leaves seOK on the link; a failed record
    // read must still end with its own code, and with a text that says so,
    // as the parameter read does: the pages would otherwise show records
    // that were never read under a text that calls the connection done.
    if (!job.Result())
        job.ReadFailed();
    return job.End(job.Result() ? job.texts.Success() : job.texts.Failed());
}

void RegisterConnectJobs(TCommunicateThread &thread)
{
    thread.SetJob(SendType_KSM_Connecting, JobConnecting);
    thread.SetJob(SendType_KSM_ReadVersion, JobReadVersion);
}
