/*
 * Writes the parts of a parsed firmware package into the device through link commands and reports
 * the outcome through the job. run goes by position for Filetype 1 and by type otherwise. Each
 * part sets its mode bit, holds a TFlashWriteSection from its erase to the command that completes
 * it, erases and writes its image, then marks, triggers or restarts it and clears the bit. The
 * parts share the update's state. m_mcu tells earlier parts to leave their start to the main
 * controller's reboot. m_restore widens the DSP's area. The written and unwritten name lists,
 * m_failures and the failure and stop flags are what finish builds the end from. A stop is checked
 * before each step; once one is seen, leave records the part as not written, and finish reports
 * the run as stopped.
 */
#include "jobs/firmware_update.h"

#include "link/cmd_identity.h"
#include "link/cmd_memory.h"
#include "link/command_support.h"
#include "link/flash_write.h"
#include "link/link_settings.h"
#include "link/prompt_service.h"
#include "link/ui_call.h"
#include "model/format_text.h"
#include "model/timing.h"
#include "model/model_range.h"
#include "model/text_utils.h"
#include "model/translation.h"

#include <QLoggingCategory>

#include <algorithm>

// Receives the warning when writeImage refuses an image for its flash region.
Q_LOGGING_CATEGORY(lcFirmware, "jobs.firmware")

namespace {

// Mode bits (register, mask) and register-4 triggers of the parts.
constexpr Byte ModeMaskLcd = 0x40;
constexpr Byte ModeMaskMcu = 0x20;
constexpr Byte ModeMaskTxc1 = 0x80; // register 9
constexpr Byte ModeMaskTxc2 = 0x10; // register 10
constexpr Byte TriggerLcd = 0x08;

constexpr Word SendingCardBase = 0xF000;
constexpr Byte SendingCardClass = 0;
constexpr Byte McuRebootArgument = 1;

template <typename T>
T at(const std::vector<T> &list, std::size_t index)
{
    // An index past the end gives a default value, 0 or empty, so a lookup never reads outside a
    // shorter array.
    return index < list.size() ? list[index] : T{};
}

const TAnsiCharArray &imageOf(const tag_KSMfileinfo &package, std::size_t index)
{
    // The empty array stands for an index without data; writeImage refuses an empty image before
    // erasing anything.
    static const TAnsiCharArray none;
    return index < package.KSM_data.size() ? package.KSM_data[index] : none;
}

bool present(const tag_KSMfileinfo &package, std::size_t index)
{
    // Typed packages have an empty KSM_valid, so this is false for them; only the positional way
    // calls it.
    return index < package.KSM_valid.size() && package.KSM_valid[index];
}

// Sectors a typed entry asks for, or those its length needs.
std::uint32_t typedSectors(const tag_KSMfileinfo &package, std::size_t index)
{
    // A nonzero section count from the entry wins over the count derived from the part length.
    const Word section = at(package.KSM_Section, index);
    return section != 0 ? section : SectorsFor(at(package.KSM_f_Len, index));
}

} // namespace

// The text is built each time it is shown, from copies of the two name lists, so it follows the
// current translation. Names are joined pairwise: MCU and LCD give "MCU, LCD". The sentence that
// no part was written appears only when both lists are empty.
TJobText FirmwareStoppedText(const std::vector<const char *> &written, const std::vector<const char *> &notWritten)
{
    return TJobText([written, notWritten] {
        const auto names = [](const std::vector<const char *> &parts) {
            QString list;
            for (const char *part : parts)
                list = list.isEmpty() ? _(part) : Format(_("%s, %s"), {list, _(part)});
            return list;
        };
        QString told = _("The firmware update was stopped: the program was asked to end.");
        if (!written.empty())
            told = JoinSentences(told, Format(_("Parts written: %s."), {names(written)}));
        if (!notWritten.empty())
            told = JoinSentences(told, Format(_("Parts not written: %s."), {names(notWritten)}));
        else if (written.empty())
            told = JoinSentences(told, _("No part was written."));
        return JoinSentences(told, _("Run the update again."));
    });
}

// m_restore starts from the job's restore setting; chipPart switches it on for a DSP whose version
// cannot be read, and nothing here switches it off.
TFirmwareUpdate::TFirmwareUpdate(TJobSteps &job, const tag_KSMfileinfo &package, tag_KSMFirmware &versions,
                                 const TFirmwareModel &model, pugi::xml_node modelNode, Word family,
                                 const std::function<void()> &markDisconnected)
    : m_job(job),
      m_ctx(job.ctx),
      m_package(package),
      m_versions(versions),
      m_model(model),
      m_modelNode(modelNode),
      m_family(family),
      m_markDisconnected(markDisconnected),
      m_restore(job.ctx.bRestore)
{
}

// ---------------------------------------------------------------------------
// Parts and their names

TFirmwareUpdate::Chip TFirmwareUpdate::dsp1(bool typed) const
{
    // The DSP is named "DSP1" only in a typed package of a model with a second DSP. Its mode bit
    // is 0x10 of the status register and its trigger 0x01, and it is polled for the end of its
    // update. It answers in the longer version layout only when m_family is nonzero. It is the
    // only chip flagged isDsp1, which chipPart uses for the restore area.
    Chip c;
    c.name = typed && m_model.Enable_DSP2 ? N_("DSP1") : N_("DSP");
    c.modeRegister = DeviceRegister::Status;
    c.modeMask = 0x10;
    c.trigger = 0x01;
    c.updateDonePoll = true;
    c.versionCommand = 0xB0;
    c.versionWithFunction = m_family != 0;
    c.isDsp1 = true;
    return c;
}

TFirmwareUpdate::Chip TFirmwareUpdate::dsp2() const
{
    // Like dsp1, but with its mode bit in the second mode register and no restore handling.
    Chip c;
    c.name = N_("DSP2");
    c.modeRegister = DeviceRegister::ModeBits2;
    c.modeMask = 0x04;
    c.trigger = 0x02;
    c.updateDonePoll = true;
    c.versionCommand = 0xB4;
    c.versionWithFunction = m_family != 0;
    return c;
}

TFirmwareUpdate::Chip TFirmwareUpdate::fpga(int number, bool typed) const
{
    // All three FPGAs use the second mode register and set no updateDonePoll. FPGA1 is named plain
    // "FPGA" only in a typed package of a model with neither FPGA2 nor FPGA3. Any number other
    // than 1 or 2 gives FPGA3.
    Chip c;
    c.modeRegister = DeviceRegister::ModeBits2;
    c.versionWithFunction = true; // FPGAs always answer in the longer layout
    switch (number) {
    case 1:
        c.name = !typed || m_model.Enable_FPGA2 || m_model.Enable_FPGA3 ? N_("FPGA1") : N_("FPGA");
        c.modeMask = 0x01;
        c.trigger = 0x20;
        c.versionCommand = 0xB2;
        break;
    case 2:
        c.name = N_("FPGA2");
        c.modeMask = 0x02;
        c.trigger = 0x40;
        c.versionCommand = 0xB3;
        break;
    default:
        c.name = N_("FPGA3");
        c.modeMask = 0x08;
        c.trigger = 0x80;
        c.versionCommand = 0xB5;
        break;
    }
    return c;
}

TFirmwareUpdate::CardPart TFirmwareUpdate::txcPart(int card, bool typed) const
{
    // Returns the short name used in step texts and the longer one used in the written and
    // unwritten lists. Card 2 is always FPGA2. Card 1 is FPGA1 only when the model has a second
    // card and the package is typed or m_family is nonzero; otherwise it is FPGA.
    if (card == 2)
        return {N_("FPGA2"), N_("sending card 2 (FPGA2)")};
    if ((typed || m_family != 0) && m_model.Enable_TXC2)
        return {N_("FPGA1"), N_("sending card 1 (FPGA1)")};
    return {N_("FPGA"), N_("sending card (FPGA)")};
}

// A step of the part name ("Update %s firmware" of "MCU"), made when shown:
// the reboot's count-down shows it every second.
TJobText TFirmwareUpdate::partText(const char *pattern, const char *name)
{
    return FormatText(pattern, TranslatedText(name));
}

TJobText TFirmwareUpdate::updateText(const char *name)
{
    return partText(N_("Update %s firmware"), name);
}

// The windows read the capability record on their own thread: the update
// has the device marked as gone there, the way every other change to the
// record reaches it.
void TFirmwareUpdate::markDisconnected() const
{
    // Without a callback nothing is marked.
    if (m_markDisconnected)
        CallInUiThread(m_markDisconnected);
}

// ---------------------------------------------------------------------------
// The two ways through a package

bool TFirmwareUpdate::run()
{
    // Filetype 1 packages hold their parts by position, all others by type. The combined failure
    // list below is sent only after a failed run that was not stopped, with more than one failure,
    // and only when the status line does not show it already.
    const bool written = m_package.Filetype == 1 ? runPositional() : runTyped();
    // The last failure was told as it happened; the end names the parts
    // that failed before it as well (a stopped update's end has named them).
    if (!written && !m_leftByStop && m_failures.size() > 1 && m_ctx.status.szMessagestr != failuresText()())
        m_job.Send(failuresText());
    return written;
}

TJobText TFirmwareUpdate::failuresText() const
{
    // Joins the failure texts in the order they happened. It reads the first one, so it is called
    // only when there is at least one.
    TJobText all = m_failures.front();
    for (std::size_t i = 1; i < m_failures.size(); ++i)
        all = JoinSentences(all, m_failures[i]);
    return all;
}

bool TFirmwareUpdate::runPositional()
{
    // Decided before any part is written, because each earlier part leaves its trigger or restart
    // to the MCU's reboot when m_mcu is set. In a release package, an MCU already at the package's
    // version is not written.
    m_mcu = present(m_package, PartIndex_MCU)
        && !(m_package.Release && McuIsCurrent(m_versions.MCU_Version, m_package, PartIndex_MCU, m_family, false));
    // The device is marked as gone at once, as the MCU's reboot will drop it.
    if (m_mcu && !stopped())
        markDisconnected();

    // FPGA1 comes before FPGA2. Each is erased and written at its catalogue address, with as many
    // sectors as its part length needs.
    const struct {
        bool enabled;
        std::size_t index;
        int number;
        std::uint32_t address;
    } fpgas[] = {{m_model.Enable_FPGA1, PartIndex_FPGA1, 1, m_model.FPGA1Addr},
                 {m_model.Enable_FPGA2, PartIndex_FPGA2, 2, m_model.FPGA2Addr}};
    for (const auto &f : fpgas) {
        if (!f.enabled || !present(m_package, f.index))
            continue;
        const Target t{f.address, f.address, SectorsFor(at(m_package.KSM_f_Len, f.index))};
        // Only Ended stops the run; a skipped or failed part lets the next one go.
        if (chipPart(f.index, fpga(f.number, false), t, false) == Step::Ended)
            return false;
    }

    if (present(m_package, PartIndex_DSP)) {
        // A fixed sector count, which chipPart widens to the model's DSPSector under a restore.
        const Target t{m_model.DSP1Addr, m_model.DSP1Addr, FirmwareSectors::Dsp};
        if (chipPart(PartIndex_DSP, dsp1(false), t, false) == Step::Ended)
            return false;
    }

    if (m_model.Enable_LCD && present(m_package, PartIndex_LCD)) {
        const char *name = N_("LCD");
        bool modeBitSet = false;
        std::optional<TFlashWriteSection> write;
        // The LCD runs its own write section here. Done means the image and its mark are written
        // and the mode bit is still set.
        const Step step = markedPart(PartIndex_LCD, name, m_model.LCDSignal, m_model.LCDAddr, FirmwareSectors::Lcd,
                                     modeBitSet, write);
        if (step == Step::Ended)
            return false;
        if (step == Step::Done) {
            // The bit is cleared before the trigger, and the trigger is left out when the MCU's
            // reboot will start the image.
            if (!clearModeBit(DeviceRegister::Status, ModeMaskLcd, m_ctx.nAddress_No, seKSMBusyErr, name))
                return false;
            if (!m_mcu && !trigger(TriggerLcd, name))
                return false;
            // The write section ends only after the trigger, so a stop asked meanwhile waits until
            // the part is completed.
            write.reset();
            markDisconnected();
        }
    }

    const struct {
        std::size_t index;
        const char *name;
        std::uint32_t signal;
        std::uint32_t address;
    } edids[] = {{PartIndex_EdidVGA, N_("VGA"), m_model.VGASignal, m_model.VGAAddr},
                 {PartIndex_EdidDVI, N_("DVI"), m_model.DVISignal, m_model.DVIAddr},
                 {PartIndex_EdidHDMI, N_("HDMI"), m_model.HDMISignal, m_model.HDMIAddr}};
    // EDIDs have no version check and no mode bit; a failed image or mark ends the run.
    for (const auto &e : edids)
        if (present(m_package, e.index) && !edidPart(e.index, e.name, e.signal, e.address))
            return false;

    // The MCU comes after every part whose start it takes over, and mcuPart reboots the device.
    if (m_mcu && !mcuPart(PartIndex_MCU, m_model.MCUSignal, m_model.MCUAddr, FirmwareSectors::Mcu))
        return false;

    // The sending card comes last; the positional way restarts it whatever m_mcu says.
    if (m_model.Enable_TXC1 && present(m_package, PartIndex_TXC1) && txcPositional() == Step::Ended)
        return false;
    return finish();
}

bool TFirmwareUpdate::runTyped()
{
    const std::size_t count = m_package.KSM_BinType.size();

    // The first main-controller entry alone decides; its own address, when
    // it brings one, replaces the catalogue's.
    std::size_t mcuIndex = count;
    // The loop ends at the first MCU entry; the main loop passes over any later one.
    for (std::size_t i = 0; i < count && mcuIndex == count; ++i)
        if (m_package.KSM_BinType[i] == BinType_MCU)
            mcuIndex = i;
    std::uint32_t mcuSignal = m_model.MCUSignal;
    std::uint32_t mcuAddress = m_model.MCUAddr;
    if (mcuIndex < count) {
        // Example: an entry address of 0x10000 puts the mark at 0x10000 and the image from
        // 0x10009.
        if (const std::uint32_t own = at(m_package.KSM_FlashAddr, mcuIndex); own != 0) {
            mcuSignal = own;
            mcuAddress = own + 9; // behind the mark and the length it carries
        }
        // With neither an entry address nor a catalogue one, m_mcu is not set here and the MCU is
        // not written.
        if (mcuSignal != 0)
            m_mcu = !(m_package.Release
                      && McuIsCurrent(m_versions.MCU_Version, m_package, mcuIndex, m_family, true));
        if (m_mcu && !stopped())
            markDisconnected();
    }

    // Parts go in table order. MCU, LCD, font and ignored types fall to the default; the MCU, LCD
    // and font are handled after the loop.
    for (std::size_t i = 0; i < count; ++i) {
        const Byte type = m_package.KSM_BinType[i];
        if (type == BinType_TXC1 || type == BinType_TXC2) {
            if (txcTyped(i, type == BinType_TXC1 ? 1 : 2) == Step::Ended)
                return false;
            continue;
        }
        Chip chip;
        bool enabled = true;
        std::uint32_t address = 0;
        switch (type) {
        case BinType_DSP1: chip = dsp1(true); address = m_model.DSP1Addr; break;
        case BinType_DSP2: chip = dsp2(); enabled = m_model.Enable_DSP2; address = m_model.DSP2Addr; break;
        case BinType_FPGA1: chip = fpga(1, true); enabled = m_model.Enable_FPGA1; address = m_model.FPGA1Addr; break;
        case BinType_FPGA2: chip = fpga(2, true); enabled = m_model.Enable_FPGA2; address = m_model.FPGA2Addr; break;
        case BinType_FPGA3: chip = fpga(3, true); enabled = m_model.Enable_FPGA3; address = m_model.FPGA3Addr; break;
        default: continue;
        }
        // The entry's own address replaces the catalogue's for both erase and write. A disabled
        // chip or a zero address passes the part over without a message.
        if (const std::uint32_t own = at(m_package.KSM_FlashAddr, i); own != 0)
            address = own;
        if (!enabled || address == 0)
            continue;
        if (chipPart(i, chip, Target{address, address, typedSectors(m_package, i)}, true) == Step::Ended)
            return false;
    }

    // LCD and font share one mode bit and one trigger, so they are written together after the
    // chips.
    if ((m_model.Enable_LCD || m_model.Enable_Font) && !markedParts())
        return false;

    // mcuIndex is below count whenever m_mcu was set above.
    if (m_mcu && !mcuPart(mcuIndex, mcuSignal, mcuAddress, typedSectors(m_package, mcuIndex)))
        return false;
    return finish();
}

bool TFirmwareUpdate::finish()
{
    // A stop ends the run as stopped even when parts failed before it.
    if (m_leftByStop) {
        // Told as stopped, with what the device has now, so that the
        // operator knows to run it again; the failures before the stop first.
        m_job.Complete();
        TJobText told = FirmwareStoppedText(m_written, m_notWritten);
        if (!m_failures.empty())
            told = JoinSentences(failuresText(), told);
        return m_job.FailStopped(told);
    }
    // Failed parts let the run go on; here it fails as a whole with the group error code.
    if (m_partFailed) {
        // Later commands left their own codes; the run as a whole failed,
        // and its end names the parts that did.
        m_job.Complete();
        return m_job.Fail(seCommandGroupError,
                          m_failures.empty() ? m_ctx.szMessagestr + m_job.texts.Failed() : failuresText());
    }
    // bShowString is set only while Succeed runs.
    m_ctx.status.bShowString = true;
    const bool ok = m_job.Succeed();
    m_ctx.status.bShowString = false;
    return ok;
}

// ---------------------------------------------------------------------------
// One part
//
// A part's write (link/flash_write.h) runs from its first erase through the
// commands that complete it as the update's own success path does: its flash
// mark, the clearing of its mode bit where that comes first, the trigger that
// has the device finish the part, and the restart that the main controller
// and a sending card ask for. A stop asked meanwhile waits for that, then ends
// every wait and step after it; asked before the erase, it leaves the part as
// a failure of that step would, with its mode bit cleared and nothing erased.

bool TFirmwareUpdate::stopped() const
{
    return StopRequested(m_ctx.link);
}

void TFirmwareUpdate::noteNotWritten(const char *name)
{
    // Each name is listed once. Names are matched by pointer value.
    if (std::find(m_notWritten.begin(), m_notWritten.end(), name) == m_notWritten.end())
        m_notWritten.push_back(name);
}

// Returns Skipped, so callers can return it as their own step. A zero mask clears no bit.
TFirmwareUpdate::Step TFirmwareUpdate::leave(const char *name, Byte reg, Byte mask, Byte address)
{
    // The mode bit may have been set by the request the stop cut: cleared
    // all the same, as the clearing of a bit is sent even under a stop.
    if (mask != 0)
        SetModeBits(m_ctx.link, m_ctx.frame, m_ctx.status, m_ctx.hdl, reg, mask, 0, 0, address);
    noteNotWritten(name);
    m_leftByStop = true;
    return Step::Skipped;
}

// True when a stop was asked, after leaving the part with the given bit cleared.
bool TFirmwareUpdate::leftByStop(const char *name, Byte reg, Byte mask, Byte address)
{
    if (!stopped())
        return false;
    leave(name, reg, mask, address);
    return true;
}

// Checks for a stop. For a release package it reads the chip's version and passes a current chip
// over. Under a restore it widens a DSP's sectors. It then sets the mode bit, opens the write,
// erases and writes the image, and completes it by triggering and clearing the bit in the order
// the package kind needs.
TFirmwareUpdate::Step TFirmwareUpdate::chipPart(std::size_t index, const Chip &chip, Target target,
                                                bool typed)
{
    if (leftByStop(chip.name))
        return Step::Skipped;
    if (m_package.Release) {
        tag_KSMVersion version;
        const bool read = readChip(chip, version);
        // A DSP that cannot tell its version may hold a broken image: give
        // it the whole restore area.
        if (!read && chip.isDsp1 && !stopped())
            m_restore = true;
        if (read && ChipIsCurrent(version, m_package, index, chip.versionWithFunction))
            return Step::Skipped;
        if (leftByStop(chip.name))
            return Step::Skipped;
    }
    // Only grows: 4 sectors with a DSPSector of 16 become 16; 20 stay 20.
    if (chip.isDsp1 && m_restore)
        target.sectors = std::max(target.sectors, m_model.DSPSector);

    const Byte address = m_ctx.nAddress_No;
    // A failed set under a stop leaves the part with the bit cleared; any other failure was told
    // by setModeBit and ends the run.
    if (!setModeBit(chip.modeRegister, chip.modeMask, address, seKSMBusyErr, chip.name))
        return leftByStop(chip.name, chip.modeRegister, chip.modeMask, address) ? Step::Skipped : Step::Ended;
    TFlashWriteSection write(m_ctx.link, chip.name);
    // A write that cannot begin is treated as a stop.
    if (!write.begun())
        return leave(chip.name, chip.modeRegister, chip.modeMask, address);
    // writeImage tells a failed write, and the part is marked failed, but the bit is still cleared
    // below.
    const bool written = writeImage(chip.name, target, imageOf(m_package, index));
    if (written) {
        m_written.push_back(chip.name);
    } else {
        m_partFailed = true;
        noteNotWritten(chip.name);
    }

    // Has the chip take its new image. It returns true without a command when the write failed or
    // when the MCU will be written.
    const auto signal = [&]() {
        if (!written || m_mcu)
            return true; // the MCU's reboot will start the new images
        // A typed package names the step before its trigger; a positional
        // one triggers without a text of its own.
        if (typed)
            m_job.Send(PleaseWaitText(updateText(chip.name)));
        if (!trigger(chip.trigger, chip.name))
            return false;
        // The chip has its image and was told to take it; it finishes on its
        // own, so a stop need not wait for it to say so.
        write.end();
        if (chip.updateDonePoll) {
            // How long the chip takes does not decide the update.
            std::uint32_t done = 0;
            const TTimingSettings &timing = LinkTiming(m_ctx.link);
            // Polls at least once, and the result is not checked.
            PollDeviceReady(m_ctx.link, m_ctx.frame, updateText(chip.name), m_ctx.status, m_ctx.hdl,
                            static_cast<std::uint32_t>(std::max(1, timing.IdlePollCount.load())), done, address,
                            timing.IdlePollCount, timing.IdlePollIntervalSpecial, ReadyBitUpdateDone);
        }
        return true;
    };
    // A typed package signals the chip while its mode bit is still set, a
    // positional one after clearing it.
    if (typed) {
        if (!signal())
            return Step::Ended;
        if (!clearModeBit(chip.modeRegister, chip.modeMask, address, seKSMBusyErr, chip.name))
            return Step::Ended;
    } else {
        if (!clearModeBit(chip.modeRegister, chip.modeMask, address, seKSMBusyErr, chip.name))
            return Step::Ended;
        if (!signal())
            return Step::Ended;
    }
    // PartFailed lets the run continue to the next part.
    return written ? Step::Done : Step::PartFailed;
}

// Writes the typed LCD and font entries under one mode bit and one write section, and completes
// them with one LCD trigger and the clearing of the bit. A disabled part counts as handled from
// the start, and the loop ends once both are handled.
bool TFirmwareUpdate::markedParts()
{
    bool lcdHandled = !m_model.Enable_LCD;
    bool fontHandled = !m_model.Enable_Font;
    bool modeBitSet = false;
    bool lcdWritten = false;
    // Both parts are written under one mode bit and completed by one
    // trigger: one write, from the first erase to that trigger.
    std::optional<TFlashWriteSection> write;
    for (std::size_t i = 0; i < m_package.KSM_BinType.size() && !(lcdHandled && fontHandled); ++i) {
        const Byte type = m_package.KSM_BinType[i];
        const bool lcd = type == BinType_LCD && !lcdHandled;
        const bool font = type == BinType_Font && !fontHandled;
        if (!lcd && !font)
            continue;
        // A part is done once an entry of its type was written; an entry
        // passed over (no address, or already on the device) leaves the
        // later entries of that type to be tried.
        std::uint32_t signal = lcd ? m_model.LCDSignal : m_model.FontSignal;
        std::uint32_t address = lcd ? m_model.LCDAddr : m_model.FontAddr;
        // Example: an entry address of 0x2000 marks at 0x2000 and writes the image from 0x2001.
        if (const std::uint32_t own = at(m_package.KSM_FlashAddr, i); own != 0) {
            signal = own;
            address = own + 1; // behind the mark
        }
        // An entry without an address is passed over, and a later entry of the same type may still
        // be written.
        if (signal == 0)
            continue;
        const Step step = markedPart(i, lcd ? N_("LCD") : N_("Font"), signal, address, typedSectors(m_package, i),
                                     modeBitSet, write);
        if (step == Step::Ended)
            return false;
        if (step != Step::Done)
            continue;
        (lcd ? lcdHandled : fontHandled) = true;
        if (lcd) {
            lcdWritten = true;
            markDisconnected();
        }
    }
    const char *lcdName = N_("LCD");
    // The one trigger is sent only when the LCD was written and the MCU's reboot will not start
    // it; a font written alone gets no trigger.
    if (lcdWritten && !m_mcu) {
        m_job.Send(PleaseWaitText(updateText(lcdName)));
        if (!trigger(TriggerLcd, lcdName))
            return false;
    }
    // Ends the shared write after the trigger and before the bit is cleared. The bit is cleared
    // only if some entry set it.
    write.reset();
    if (modeBitSet && !clearModeBit(DeviceRegister::Status, ModeMaskLcd, m_ctx.nAddress_No, seKSMBusyErr, lcdName))
        return false;
    return true;
}

// Writes one marked part into the shared write. It checks for a stop and, for a release package,
// compares with the version in flash. It sets the mode bit if no part has yet, then begins the
// write section or moves it to this part, and writes the image and its flash mark.
TFirmwareUpdate::Step TFirmwareUpdate::markedPart(std::size_t index, const char *name, std::uint32_t signal,
                                                  std::uint32_t address, std::uint32_t sectors, bool &modeBitSet,
                                                  std::optional<TFlashWriteSection> &write)
{
    // A stop asked during the other part's write leaves this one with the shared bit still set,
    // for the caller to clear.
    if (leftByStop(name))
        return Step::Skipped;
    // A stop asked while the other part was written lets that one be
    // completed; this one is not begun.
    if (write && write->stopAsked())
        return leave(name);
    // Reads the version bytes at the signal address; a failed read counts as not current.
    if (m_package.Release && markedVersionCurrent(signal, index))
        return Step::Skipped;
    if (leftByStop(name))
        return Step::Skipped;
    const Byte processor = m_ctx.nAddress_No;
    bool bitSetHere = false;
    // Only the first part to run sets the bit; modeBitSet tells later calls and the caller that it
    // is set.
    if (!modeBitSet) {
        if (!setModeBit(DeviceRegister::Status, ModeMaskLcd, processor, seKSMBusyErr, name))
            return leftByStop(name, DeviceRegister::Status, ModeMaskLcd, processor) ? Step::Skipped : Step::Ended;
        modeBitSet = true;
        bitSetHere = true;
    }
    bool begun = false;
    // A running write moves on to this part; otherwise a new one is begun, and dropped again if it
    // cannot begin, so a later entry may begin its own.
    if (write) {
        begun = write->moveTo(name);
    } else {
        write.emplace(m_ctx.link, name);
        begun = write->begun();
        if (!begun)
            write.reset();
    }
    if (!begun) {
        // A bit set by an earlier part stays for the caller to clear; a bit set here is cleared
        // now, and modeBitSet is reset.
        if (!bitSetHere)
            return leave(name);
        modeBitSet = false;
        return leave(name, DeviceRegister::Status, ModeMaskLcd, processor);
    }
    const auto release = [&] {
        SetModeBits(m_ctx.link, m_ctx.frame, m_ctx.status, m_ctx.hdl, DeviceRegister::Status, ModeMaskLcd, 0, 0,
                    processor);
    };
    if (!writeImage(name, Target{signal, address, sectors}, imageOf(m_package, index))) {
        release();
        m_ctx.link.FSendResult = seCommandGroupError; // the release exchange left its own code
        return Step::Ended;
    }
    const TJobText markText = partText(N_("Write %s flash mark"), name);
    addressProcessor();
    // The mark goes to the signal address, before the image when the entry gave its own address.
    if (!WriteFlashMark(m_ctx.link, m_ctx.frame, m_job.ProcessorAddress(), signal, m_ctx.status, m_ctx.hdl,
                        markText)) {
        release();
        fail(seCommandGroupError, markText);
        return Step::Ended;
    }
    // Done with the mode bit still set: the caller completes the part.
    m_written.push_back(name);
    return Step::Done;
}

// Returns true for a written part and for one left by a stop, so the run goes on and reports the
// stop; a failed image or mark gives the failure result.
bool TFirmwareUpdate::edidPart(std::size_t index, const char *name, std::uint32_t signal,
                               std::uint32_t address)
{
    if (leftByStop(name))
        return true;
    TFlashWriteSection write(m_ctx.link, name);
    if (!write.begun()) {
        leave(name);
        return true;
    }
    if (!writeImage(name, Target{signal, address, FirmwareSectors::Edid}, imageOf(m_package, index)))
        return false;
    const TJobText markText = partText(N_("Write %s flash mark"), name);
    addressProcessor();
    if (!WriteFlashMark(m_ctx.link, m_ctx.frame, m_job.ProcessorAddress(), signal, m_ctx.status, m_ctx.hdl,
                        markText))
        return fail(seKSMBusyErr, markText);
    m_written.push_back(name);
    return true;
}

// Sets the MCU mode bit, writes the image and the mark carrying its length, clears the bit, then
// reboots the device and counts down its restart. Example: a part of 0x1F000 bytes puts that
// length in the mark.
bool TFirmwareUpdate::mcuPart(std::size_t index, std::uint32_t signal, std::uint32_t address,
                              std::uint32_t sectors)
{
    const char *name = N_("MCU");
    if (leftByStop(name))
        return true;
    const Byte processor = m_ctx.nAddress_No;
    // A failed set is told and ends the run, unless a stop cut it.
    if (!setModeBit(DeviceRegister::Status, ModeMaskMcu, processor, seKSMSetupErr, name))
        return leftByStop(name, DeviceRegister::Status, ModeMaskMcu, processor);
    TFlashWriteSection write(m_ctx.link, name);
    if (!write.begun()) {
        leave(name, DeviceRegister::Status, ModeMaskMcu, processor);
        return true;
    }
    const auto release = [&] {
        SetModeBits(m_ctx.link, m_ctx.frame, m_ctx.status, m_ctx.hdl, DeviceRegister::Status, ModeMaskMcu, 0, 0,
                    processor);
    };
    if (!writeImage(name, Target{signal, address, sectors}, imageOf(m_package, index))) {
        release();
        m_ctx.link.FSendResult = seCommandGroupError; // the release exchange left its own code
        return false;
    }
    // The mark carries the image length, which the boot loader checks.
    const TJobText markText = partText(N_("Write %s flash mark"), name);
    addressProcessor();
    if (!WriteFlashMarkValue(m_ctx.link, m_ctx.frame, m_job.ProcessorAddress(), signal,
                             at(m_package.KSM_f_Len, index), m_ctx.status, m_ctx.hdl, markText)) {
        release();
        return fail(seCommandGroupError, markText);
    }
    m_written.push_back(name);
    // Listed as written before the bit is cleared, so a failed clear still names the MCU as
    // written.
    if (!clearModeBit(DeviceRegister::Status, ModeMaskMcu, processor, seKSMBusyErr, name))
        return false;

    const TJobText text = updateText(name);
    addressProcessor();
    // The reboot starts every image written before it, which is why the other parts skip their
    // triggers when m_mcu is set.
    return restart(text, write, LinkTiming(m_ctx.link).McuRebootWait, [&] {
        return RebootDevice(m_ctx.link, m_ctx.frame, text, m_ctx.status, m_ctx.hdl, 0, McuRebootArgument);
    });
}

// ---------------------------------------------------------------------------
// Sending cards

TFirmwareUpdate::Step TFirmwareUpdate::txcPositional()
{
    // Reads the card's version first, for the release check and to match its type with the image.
    // Unlike the typed way, a failed read or a type mismatch ends the run.
    const auto [name, told] = txcPart(1, false);
    if (leftByStop(told))
        return Step::Skipped;
    // With cascading on, the processor must answer first; a stop asked meanwhile leaves the part
    // instead of failing it.
    if (m_model.Cascade_Enable && !confirmCascade(name))
        return leftByStop(told) ? Step::Skipped : Step::Ended;

    const TJobText readText = partText(N_("Read %s version"), name);
    addressCard(0);
    if (!ReadDeviceVersion(m_ctx.link, m_ctx.frame, m_ctx.status, m_ctx.hdl, cardAddress(), readText,
                           m_versions.Txc1_Version, true, 1, false)) {
        m_versions.Txc1_Failed = true;
        if (leftByStop(told))
            return Step::Skipped;
        fail(seKSMReadErr, readText);
        return Step::Ended;
    }
    if (m_package.Release && TxcIsCurrent(m_versions.Txc1_Version, m_package, PartIndex_TXC1, m_family, false))
        return Step::Skipped;

    // The header and its checksum are checked before anything is set on the device.
    const TAnsiCharArray &part = imageOf(m_package, PartIndex_TXC1);
    TTxcFirmwareHeader header;
    if (!checkTxcHeader(part, name, header))
        return Step::Ended;
    const TJobText text = updateText(name);
    if (m_versions.Txc1_Version.KSM_Type != header.ControllerType) {
        fail(seKSMSetupErr, text);
        return Step::Ended;
    }

    // The mode bit goes to address 0, not to the processor's cascade address.
    if (!setModeBit(DeviceRegister::Status, ModeMaskTxc1, 0, seKSMSetupErr, name))
        return leftByStop(told, DeviceRegister::Status, ModeMaskTxc1, 0) ? Step::Skipped : Step::Ended;
    TFlashWriteSection write(m_ctx.link, told);
    if (!write.begun())
        return leave(told, DeviceRegister::Status, ModeMaskTxc1, 0);
    addressCard(0);
    const TTxcStepTexts texts = cardTexts(text, name);
    if (!UpdateTxcFirmware(m_ctx.link, m_ctx.frame, cardAddress(), false, false,
                           static_cast<std::uint32_t>(part.size()), part, header.AppSlot, header.ControllerType,
                           m_modelNode, m_ctx.hdl, m_ctx.status, texts)) {
        // The bit is cleared on failure; the failure is then told with the group code.
        SetModeBits(m_ctx.link, m_ctx.frame, m_ctx.status, m_ctx.hdl, DeviceRegister::Status, ModeMaskTxc1, 0, 0, 0);
        fail(seCommandGroupError, text);
        return Step::Ended;
    }
    m_written.push_back(told);
    // A failed clear ends the run even though the card was written.
    if (!clearModeBit(DeviceRegister::Status, ModeMaskTxc1, 0, seKSMBusyErr, name))
        return Step::Ended;

    addressCard(0);
    m_job.Send(PleaseWaitText(text));
    // Restarted even when the MCU will reboot later, unlike the typed way.
    if (!restartCard(text, false, write))
        return Step::Ended;
    return Step::Done;
}

// Writes one typed sending-card entry. A card that does not answer, or that reports another model
// type, is passed over rather than failing the run.
TFirmwareUpdate::Step TFirmwareUpdate::txcTyped(std::size_t index, int card)
{
    if (!(card == 1 ? m_model.Enable_TXC1 : m_model.Enable_TXC2))
        return Step::Skipped;
    const auto [name, told] = txcPart(card, true);
    if (leftByStop(told))
        return Step::Skipped;
    if (m_model.Cascade_Enable && !confirmCascade(name))
        return leftByStop(told) ? Step::Skipped : Step::Ended;

    // Card 2 is on port 2; card 1 is on port 1 when the model has a second card, and on port 0
    // otherwise.
    const Byte ethPort = card == 2 ? 2 : (m_model.Enable_TXC2 ? 1 : 0);
    tag_KSMVersion &version = card == 1 ? m_versions.Txc1_Version : m_versions.Txc2_Version;
    // A card that does not answer is not an error: its part is passed over
    // below, because its type cannot match the image's.
    addressCard(ethPort);
    if (!ReadDeviceVersion(m_ctx.link, m_ctx.frame, m_ctx.status, m_ctx.hdl, cardAddress(),
                           partText(N_("Read %s version"), name), version, true, 1, true))
        (card == 1 ? m_versions.Txc1_Failed : m_versions.Txc2_Failed) = true;
    if (leftByStop(told))
        return Step::Skipped;
    if (m_package.Release && TxcIsCurrent(version, m_package, index, m_family, true))
        return Step::Skipped;

    const TAnsiCharArray &part = imageOf(m_package, index);
    TTxcFirmwareHeader header;
    if (!checkTxcHeader(part, name, header))
        return Step::Ended;
    if (version.KSM_Type != header.ControllerType)
        return Step::Skipped;

    // Card 1's bit is in the status register, card 2's in the second mode register.
    const Byte reg = card == 1 ? DeviceRegister::Status : DeviceRegister::ModeBits2;
    const Byte mask = card == 1 ? ModeMaskTxc1 : ModeMaskTxc2;
    if (!setModeBit(reg, mask, 0, seKSMSetupErr, name))
        return leftByStop(told, reg, mask, 0) ? Step::Skipped : Step::Ended;
    TFlashWriteSection write(m_ctx.link, told);
    if (!write.begun())
        return leave(told, reg, mask, 0);
    const TJobText text = updateText(name);
    addressCard(ethPort);
    const TTxcStepTexts texts = cardTexts(text, name);
    const bool written = UpdateTxcFirmware(m_ctx.link, m_ctx.frame, cardAddress(), true, false,
                                           static_cast<std::uint32_t>(part.size()), part, header.AppSlot,
                                           header.ControllerType, m_modelNode, m_ctx.hdl, m_ctx.status, texts);
    // A failed write is told and recorded, but the bit is still cleared so the run may go on.
    if (written) {
        m_written.push_back(told);
    } else {
        m_partFailed = true;
        noteNotWritten(told);
        fail(seCommandGroupError, text);
    }
    // A card whose start slot was not recorded must not be restarted.
    if (written && !m_mcu) {
        addressCard(ethPort);
        m_job.Send(PleaseWaitText(text));
        if (!restartCard(text, true, write))
            return Step::Ended;
    }
    // Ended here in every case, including when no restart was sent, and before the bit is cleared.
    write.end();
    if (!clearModeBit(reg, mask, 0, seKSMSetupErr, name))
        return Step::Ended;
    return written ? Step::Done : Step::PartFailed;
}

TTxcStepTexts TFirmwareUpdate::cardTexts(const TJobText &update, const char *name)
{
    // In the order update, erase, write, start slot.
    return {update, partText(N_("Erase %s flash"), name), partText(N_("Writing data to %s flash"), name),
            partText(N_("Write %s start slot"), name)};
}

bool TFirmwareUpdate::restartCard(const TJobText &text, bool keepEthPort, TFlashWriteSection &write)
{
    // keepEthPort is passed on to the reboot request: true on the typed way, false on the
    // positional one.
    return restart(text, write, LinkTiming(m_ctx.link).TxcRebootWait, [&] {
        return RebootTarget(m_ctx.link, m_ctx.frame, cardAddress(), text, m_ctx.status, m_ctx.hdl, 0, keepEthPort);
    });
}

bool TFirmwareUpdate::restart(const TJobText &text, TFlashWriteSection &write, std::uint32_t waitMs,
                              const std::function<bool()> &request)
{
    // The longer reply wait applies only to the restart request, and it is put back whatever the
    // result.
    m_ctx.link.FnReadWaitTimeOut = LinkTiming(m_ctx.link).RebootReplyTimeout;
    const bool sent = request();
    m_ctx.link.FnReadWaitTimeOut = LinkTiming(m_ctx.link).FrameWaitTimeout;
    if (!sent)
        return fail(seKSMBusyErr, text);
    // The target restarts on what was written; a stop only ends the wait.
    write.end();
    // The count-down's result is not checked; the restart counts as done once requested.
    CountDownRestart(m_ctx.link, text, m_ctx.status, m_ctx.hdl, waitMs);
    return true;
}

bool TFirmwareUpdate::confirmCascade(const char *name)
{
    // The query goes to the processor address without its cascade part; the
    // cascade address travels in the record, as in the version job.
    const TJobText text = partText(N_("Read %s version"), name);
    // Sent as a broadcast to the processor class on port 0; the cascade address goes in the
    // query's arguments.
    m_job.Address(ProcessorBroadcast, ProcessorControllerClass);
    m_ctx.frame.setEth_Port(0);
    TAnsiCharArray reply;
    int error = QueryRecordOK;
    // Only a reply counts; any failure of the query is told as a missing cascade.
    if (QueryRecord(m_ctx.link, m_ctx.frame, m_ctx.status, ProcessorBroadcast, m_ctx.hdl, text,
                    m_versions.MCU_Version.KSM_Type, m_ctx.nAddress_No, 0, 0, 0, {}, reply, error))
        return true;
    return fail(seNoFindCascade, text);
}

bool TFirmwareUpdate::checkTxcHeader(const TAnsiCharArray &part, const char *name, TTxcFirmwareHeader &header)
{
    // sound means the header parsed and its checksum matched, and known means type 1, version 16.
    // A sound type-2 header counts as unknown here and brings up the prompt; a type-1 header with
    // a bad checksum fails without it.
    const bool sound = CheckTxcFirmwareHeader(part, true, header);
    const bool known = sound ? header.FileType == 1 && header.FileVersion == 16 : !header.Unrecognised;
    if (sound && known)
        return true;
    if (!known)
        ShowPrompt(m_ctx.hdl,
                   _("Unrecognized file type or file version number, please upgrade the latest software and try "
                     "again!"),
                   _("Prompt"), PromptIcon::Warning, PromptButtons::Ok);
    return fail(seKSMSetupErr, updateText(name));
}

// ---------------------------------------------------------------------------
// Command steps

void TFirmwareUpdate::addressProcessor()
{
    // Processor commands go through port 0.
    m_job.AddressProcessor();
    m_ctx.frame.setEth_Port(0);
}

// Example: cascade address 3 gives 0xF002; 0 and 1 both give 0xF000.
Word TFirmwareUpdate::cardAddress() const
{
    // The cards of the processor at cascade address n answer as 0xF000 + n - 1.
    return static_cast<Word>(SendingCardBase + std::max<int>(m_ctx.nAddress_No, 1) - 1);
}

void TFirmwareUpdate::addressCard(Byte ethPort)
{
    m_job.Address(cardAddress(), SendingCardClass);
    m_ctx.frame.setEth_Port(ethPort);
}

// The mask is sent as both the bits to change and their new value, which sets them.
bool TFirmwareUpdate::setModeBit(Byte reg, Byte mask, Byte address, TSendResult failure, const char *name)
{
    if (SetModeBits(m_ctx.link, m_ctx.frame, m_ctx.status, m_ctx.hdl, reg, mask, 0, mask, address))
        return true;
    // Cut by a stop: the caller leaves the part.
    if (stopped())
        return false;
    // Any other failure is told and recorded, and the caller then ends the run.
    return fail(failure, updateText(name));
}

// Unlike setModeBit, this tells a failure even under a stop.
bool TFirmwareUpdate::clearModeBit(Byte reg, Byte mask, Byte address, TSendResult failure, const char *name)
{
    if (SetModeBits(m_ctx.link, m_ctx.frame, m_ctx.status, m_ctx.hdl, reg, mask, 0, 0, address))
        return true;
    return fail(failure, updateText(name));
}

// Writes the mask into the processor's trigger register.
bool TFirmwareUpdate::trigger(Byte mask, const char *name)
{
    addressProcessor();
    if (WriteControlBits(m_ctx.link, m_ctx.frame, m_job.ProcessorAddress(), m_ctx.status, m_ctx.hdl,
                         DeviceRegister::Trigger, mask, 0, mask, true, true))
        return true;
    return fail(seKSMBusyErr, updateText(name));
}

// Checks that the image fits, erases the target's sectors from its erase address, then writes from
// its write address. A failure at any step is told.
bool TFirmwareUpdate::writeImage(const char *name, const Target &target, const TAnsiCharArray &image)
{
    const TJobText eraseText = partText(N_("Erase %s flash"), name);
    const TJobText writeText = partText(N_("Writing data to %s flash"), name);
    // An image that does not fit the region erased for it would be written
    // over old contents and come out corrupted: refuse it before erasing.
    if (image.empty() || !ImageFitsErasedRegion(target.eraseAddress, target.sectors, target.writeAddress,
                                                 image.size())) {
        qCWarning(lcFirmware) << name << "image of" << image.size() << "bytes does not fit its flash region";
        return fail(seCommandGroupError, writeText);
    }
    addressProcessor();
    const Word processor = m_job.ProcessorAddress();
    if (!EraseFlashRegion(m_ctx.link, m_ctx.frame, processor, eraseText, m_ctx.status, m_ctx.hdl,
                          target.eraseAddress, target.sectors, true, false))
        return fail(seCommandGroupError, eraseText);
    const bool written = WriteFlashRegion(m_ctx.link, m_ctx.frame, processor, eraseText, writeText, m_ctx.status,
                                          m_ctx.hdl, m_model.PackageDataLen, target.writeAddress,
                                          target.eraseAddress, image, static_cast<std::uint32_t>(image.size()), 0,
                                          true, LinkTiming(m_ctx.link).FirmwareWriteReplyWait, false, false);
    // The read wait is put back to the frame wait after the write, whether or not it succeeded.
    m_ctx.link.FnReadWaitTimeOut = LinkTiming(m_ctx.link).FrameWaitTimeout;
    if (!written)
        return fail(seCommandGroupError, writeText);
    return true;
}

bool TFirmwareUpdate::readChip(const Chip &chip, tag_KSMVersion &version)
{
    const TJobText text = partText(N_("Read %s version"), chip.name);
    addressProcessor();
    const Word processor = m_job.ProcessorAddress();
    // Chips flagged versionWithFunction are read in the longer layout.
    const bool read = chip.versionWithFunction
        ? ReadChipVersionExt(m_ctx.link, m_ctx.frame, m_ctx.status, m_ctx.hdl, processor, text,
                             chip.versionCommand, version)
        : ReadChipVersion(m_ctx.link, m_ctx.frame, m_ctx.status, m_ctx.hdl, processor, text, chip.versionCommand,
                          version);
    struct Slot {
        tag_KSMVersion *version;
        bool *failed;
    };
    Slot slot{nullptr, nullptr};
    // The answer is stored in the device record by command; any command not listed goes to FPGA3.
    switch (chip.versionCommand) {
    case 0xB0: slot = {&m_versions.DSP1_Version, &m_versions.DSP1_Failed}; break;
    case 0xB4: slot = {&m_versions.DSP2_Version, &m_versions.DSP2_Failed}; break;
    case 0xB2: slot = {&m_versions.FPGA1_Version, &m_versions.FPGA1_Failed}; break;
    case 0xB3: slot = {&m_versions.FPGA2_Version, &m_versions.FPGA2_Failed}; break;
    default: slot = {&m_versions.FPGA3_Version, &m_versions.FPGA3_Failed}; break;
    }
    *slot.failed = !read;
    // The failed flag follows every read; the version is stored only from a successful one.
    if (read)
        *slot.version = version;
    return read;
}

bool TFirmwareUpdate::markedVersionCurrent(std::uint32_t signal, std::size_t index)
{
    addressProcessor();
    TAnsiCharArray bytes;
    if (!ReadFlashBlock(m_ctx.link, m_ctx.frame, m_job.ProcessorAddress(), bytes, MarkedVersionReadLen, signal,
                        true, false))
        return false;
    // Compared with the version text the package holds for that entry.
    return MarkedPartIsCurrent(bytes, at(m_package.KSM_Version, index));
}

// Every failure is recorded for the end's list. When the status line already shows this message,
// only the code is set and the job is marked failed, so the message is not told twice.
bool TFirmwareUpdate::fail(TSendResult code, const TJobText &step)
{
    const TJobText message = step + m_job.texts.Failed();
    m_failures.push_back(message);
    if (m_ctx.status.szMessagestr == message()) {
        // The command routine has told the window already.
        m_ctx.link.FSendResult = code;
        m_job.MarkFailed();
        return false;
    }
    return m_job.Fail(code, message);
}
