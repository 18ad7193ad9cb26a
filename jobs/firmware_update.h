#pragma once

// One run of the firmware update after its opening checks: the package's
// parts written into the processor's flash one by one, each inside the
// bracket of its mode bit, the main controller last.
//
// Two ways through a package: packages of Filetype 1 name each part by its
// position in the part table and go to the catalogue's addresses; packages of
// Filetype 2 name each part by a type byte and may bring their own flash
// address and sector count. A release package skips every part the device
// already has. Failures of a DSP, FPGA or (typed) sending-card image let the
// update go on with the next part, because each of those chips keeps working
// on its old image; everything else ends the run at once.
//
// A stop (the close of the program) lets the part being written end with the
// steps that complete it, and begins no further part: the run then ends as
// stopped (FirmwareStoppedText).

#include "jobs/firmware_files.h"
#include "jobs/firmware_versions.h"
#include "jobs/job_common.h"
#include "jobs/job_txc_firmware.h"

#include <pugixml.hpp>

#include <functional>
#include <optional>
#include <vector>

class TFlashWriteSection;

// How an update that a stop ended is told: not as failed, but with the parts
// written and those not written (left by the stop, or failed before it), so
// that the operator knows to run it again. Names are message ids, translated
// when the text is made.
TJobText FirmwareStoppedText(const std::vector<const char *> &written, const std::vector<const char *> &notWritten);

class TFirmwareUpdate
{
public:
    // markDisconnected runs in the user-interface thread once the main
    // controller is to be rewritten (JobUpdateFirmware).
    TFirmwareUpdate(TJobSteps &job, const tag_KSMfileinfo &package, tag_KSMFirmware &versions,
                    const TFirmwareModel &model, pugi::xml_node modelNode, Word family,
                    const std::function<void()> &markDisconnected);

    // The whole run for the package's Filetype; true when every part that
    // was to be written was written. A failed run ends on a text that names
    // every step that failed, the parts passed over after a failure
    // included.
    bool run();

private:
    bool runPositional();
    bool runTyped();

    // How one DSP or FPGA chip is handled.
    struct Chip {
        const char *name = ""; // message id, translated in each text
        Byte modeRegister = 9;
        Byte modeMask = 0;
        Byte trigger = 0;
        bool updateDonePoll = false;
        Byte versionCommand = 0;
        bool versionWithFunction = true;
        bool isDsp1 = false;
    };
    // Where one image goes.
    struct Target {
        std::uint32_t eraseAddress = 0;
        std::uint32_t writeAddress = 0;
        std::uint32_t sectors = 0;
    };
    enum class Step { Done, Skipped, PartFailed, Ended };

    Chip dsp1(bool typed) const;
    Chip dsp2() const;
    Chip fpga(int number, bool typed) const;
    // A sending card's part: its step texts name it as the chips are named
    // ("FPGA1"); the notice of a close that waits for its write and a
    // stopped update's account, which list it beside the chips, name it as
    // a card ("sending card 1 (FPGA1)").
    struct CardPart {
        const char *name = "";
        const char *told = "";
    };
    CardPart txcPart(int card, bool typed) const;

    Step chipPart(std::size_t index, const Chip &chip, Target target, bool typed);
    bool markedParts(); // the LCD and font parts of a typed package, with their trigger
    Step markedPart(std::size_t index, const char *name, std::uint32_t signal, std::uint32_t address,
                    std::uint32_t sectors, bool &modeBitSet, std::optional<TFlashWriteSection> &write);
    bool edidPart(std::size_t index, const char *name, std::uint32_t signal, std::uint32_t address);
    bool mcuPart(std::size_t index, std::uint32_t signal, std::uint32_t address, std::uint32_t sectors);
    Step txcPositional();
    Step txcTyped(std::size_t index, int card);
    static TTxcStepTexts cardTexts(const TJobText &update, const char *name);
    bool restartCard(const TJobText &text, bool keepEthPort, TFlashWriteSection &write);
    // Sends the restart request of a part (true when it went through), which
    // completes the part's write, then waits for the target to come back.
    bool restart(const TJobText &text, TFlashWriteSection &write, std::uint32_t waitMs,
                 const std::function<bool()> &request);
    bool confirmCascade(const char *name);
    bool checkTxcHeader(const TAnsiCharArray &part, const char *name, TTxcFirmwareHeader &header);
    bool finish();

    // Command steps; false when the run must end (code and message set).
    void addressProcessor();
    void addressCard(Byte ethPort);
    Word cardAddress() const;
    // A part's name is its message id ("MCU"); the step texts built from it
    // are made (and translated) each time they are shown.
    bool setModeBit(Byte reg, Byte mask, Byte address, TSendResult failure, const char *name);
    bool clearModeBit(Byte reg, Byte mask, Byte address, TSendResult failure, const char *name);
    bool trigger(Byte mask, const char *name);
    bool writeImage(const char *name, const Target &target, const TAnsiCharArray &image);
    bool readChip(const Chip &chip, tag_KSMVersion &version);
    bool markedVersionCurrent(std::uint32_t signal, std::size_t index);
    bool fail(TSendResult code, const TJobText &step);

    // The job was asked to stop, and its steps fail at once.
    bool stopped() const;
    // Leaves the part unwritten for a stop: its mode bit (when mask is not
    // 0) cleared, its name among those not written. Skipped.
    Step leave(const char *name, Byte reg = 0, Byte mask = 0, Byte address = 0);
    // leave() when stopped; true then.
    bool leftByStop(const char *name, Byte reg = 0, Byte mask = 0, Byte address = 0);
    void noteNotWritten(const char *name);
    // The failures so far, joined as sentences; m_failures is not empty.
    TJobText failuresText() const;
    static TJobText updateText(const char *name);
    static TJobText partText(const char *pattern, const char *name);
    void markDisconnected() const;

    TJobSteps &m_job;
    TJobContext &m_ctx;
    const tag_KSMfileinfo &m_package;
    tag_KSMFirmware &m_versions;
    const TFirmwareModel &m_model;
    pugi::xml_node m_modelNode;
    Word m_family;
    const std::function<void()> &m_markDisconnected;
    bool m_mcu = false;     // an MCU image will be written, and rebooted, last
    bool m_restore = false; // the DSP erases its whole restore area
    bool m_partFailed = false;
    std::vector<TJobText> m_failures; // each step that failed, in order
    std::vector<const char *> m_written;    // parts written whole, in order
    std::vector<const char *> m_notWritten; // parts that failed or that a stop left
    bool m_leftByStop = false;              // a stop left a part unwritten
};
