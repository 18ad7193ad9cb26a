// The firmware update against the test device: packages made in the test,
// written into the device's flash (and a sending card's) part by part.

#include "common_job_fixture.h"
#include "language_switch.h"
#include "package_builder.h"

#include "device/txc_commands.h"
#include "jobs/firmware_update.h"
#include "jobs/job_firmware.h"
#include "link/flash_write.h"
#include "link/wait_ledger.h"
#include "link/prompt_service.h"

#include <algorithm>
#include <functional>
#include <memory>

using namespace testdevice;
using namespace firmwaretest;

namespace {

// Type 1000 in the catalogue below. useModel gives this type protocol 1, and so does any type
// other than Typed.
constexpr Word Positional = 1000; // protocol family 1, packages of Filetype 1
constexpr Word Typed = 2000;      // protocol family 2, packages of Filetype 2
// Plugged into the card ports by SendingCardTest. It is listed under both models, so images for it
// are accepted, whereas the images for type 99 are not.
constexpr Word CardType = 77;     // the sending card's controller type

// Flash addresses of the test models (decimal in the catalogue), the ones no
// test names among them too.
constexpr std::uint32_t McuSignal = 0x10000, McuAddr = 0x10009;
// 341 sectors of 0x1000 bytes make 0x155000, which is the length the stop tests check from
// LcdSignal.
[[maybe_unused]] constexpr std::uint32_t LcdSignal = 0x100000, LcdAddr = 0x100001; // 341 sectors, to 0x255000
constexpr std::uint32_t Fpga1Addr = 0x300000;
constexpr std::uint32_t Dsp1Addr = 0x400000;                       // 512 or 768 sectors
constexpr std::uint32_t VgaSignal = 0x800000, VgaAddr = 0x800010;
[[maybe_unused]] constexpr std::uint32_t FontSignal = 0x900000, FontAddr = 0x900001;
constexpr std::uint32_t Dsp2Addr = 0xA00000;

// The attributes give these flash addresses in decimal: 65536 is 0x10000 and 4194304 is 0x400000.
// Type 1001 has no layout and stands in as another model. Type 2000 names no LCD address.
// Controller 78 keeps APP0 at 1048576 (0x100000) in 2 sectors.
const char *const kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="1"><KSM_List>
  <KSM KSM_Type="1000" KSM_Protocol="1" Package_Data_Len="256" Enable_LCD="1" Enable_FPGA1="1"
       Enable_TXC1="1" Firmware_MCU_MCUSignal="65536" Firmware_MCU_MCUAddr="65545"
       Firmware_MCU_LCDSignal="1048576" Firmware_MCU_LCDAddr="1048577" Firmware_MCU_FPGA1Addr="3145728"
       Firmware_MCU_DSP1Addr="4194304" Firmware_MCU_DSPSector="768" Firmware_MCU_VGASignal="8388608"
       Firmware_MCU_VGAAddr="8388624">
    <KSM_TX_List Controller_Class="0"><KSM_TXC Controller_Type="77"/></KSM_TX_List>
  </KSM>
  <KSM KSM_Type="1001" KSM_Protocol="1"/>
  <KSM KSM_Type="2000" KSM_Protocol="2" Package_Data_Len="512" Enable_LCD="1" Enable_Font="1" Enable_DSP2="1"
       Enable_TXC1="1" Enable_TXC2="1" Firmware_MCU_MCUSignal="65536" Firmware_MCU_MCUAddr="65545"
       Firmware_MCU_DSP1Addr="4194304" Firmware_MCU_DSP2Addr="10485760" Firmware_MCU_FontSignal="9437184"
       Firmware_MCU_FontAddr="9437185">
    <KSM_TX_List Controller_Class="0">
      <KSM_TXC Controller_Type="77" FcgHeaderEnabled="0" Enable_TXCCheck="1"/>
      <KSM_TXC Controller_Type="78" APP0_Addr="1048576" APP0_Sector="2"/>
    </KSM_TX_List>
  </KSM>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)";

// Answers every question from the operator with one answer and keeps the texts.
class TablePrompts : public PromptService
{
public:
    // Returned for every prompt. Tests set it to Yes, No or Ok to show that the answer does not
    // change the outcome.
    PromptAnswer answer = PromptAnswer::Ok;
    QStringList asked;
    PromptAnswer showPrompt(TWindowHandle, const QString &text, const QString &caption, PromptIcon,
                            PromptButtons) override
    {
        // Kept as "caption: text" so that one comparison covers both the title and the body.
        asked << caption + ": " + text;
        return answer;
    }
};

// The flash address a block request (erase, write) starts with.
std::uint32_t blockAddress(const TAnsiCharArray &p)
{
    // Reads the first four payload bytes as a little-endian address, so {0x00, 0x00, 0x40, 0x00}
    // gives 0x400000 (Dsp1Addr). p[3] is widened before the shift by 24 so that the top byte
    // cannot overflow an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}

class FirmwareJobTest : public JobDeviceTest
{
protected:
    // The reboot waits of 2000 and 1000 ms appear only as count-down texts. The two reply waits
    // are kept short so that a request the device leaves unanswered ends quickly.
    void SetUp() override
    {
        JobDeviceTest::SetUp();
        installCatalogue(kCatalogue);
        timing.McuRebootWait = 2000; // two count-down messages, no real wait
        timing.TxcRebootWait = 1000;
        timing.RebootReplyTimeout = 150;
        timing.FirmwareWriteReplyWait = 150;
        useModel(Positional);
        SetPromptService(&prompts);
    }

    void TearDown() override
    {
        // Every message names its step: a suffix alone (", please wait ...")
        // tells the operator nothing.
        for (const QString &text : texts())
            EXPECT_FALSE(text.startsWith(QLatin1Char(',')) || text.startsWith(QLatin1Char(' ')))
                << "a message without its step: \"" << text.toStdString() << "\"";
        // The job's prompts went to this fixture's member. The service is set back to nullptr
        // before the fixture, and prompts with it, goes away.
        SetPromptService(nullptr);
        JobDeviceTest::TearDown();
    }

    // The connected model: the device reports it, the capability record has
    // its protocol family, and the link is up.
    void useModel(Word type)
    {
        setDeviceModel(type, 0);
        // Only Typed gets protocol family 2; every other type, including those the catalogue
        // lacks, gets family 1.
        session.CurrentModelRange.KSM_Protocol = type == Typed ? 2 : 1;
        session.CurrentModelRange.KSM_Connected = true;
    }

    bool update(const TAnsiCharArray &package, Word type, bool restore = false, bool applyAll = false)
    {
        // The package is copied into a member, and the context shares a copy of it through
        // SendChar, together with its size.
        m_package = package;
        // The context is built with an empty text; the request text is set on the next line as a
        // TJobText.
        TJobContext ctx = context(QString(), type, cascadeAddress, applyAll);
        // requestText may be a function (as in the language test), so the job can make the text
        // again in whatever language is current when it reports the end.
        ctx.szMessagestr = requestText;
        ctx.SendChar = std::make_shared<const TAnsiCharArray>(m_package);
        ctx.nSendLength = static_cast<std::uint32_t>(m_package.size());
        ctx.bRestore = restore;
        // The callback marks the model as disconnected. Tests read KSM_Connected afterwards to
        // learn whether the job called it.
        return JobUpdateFirmware(ctx, [this] { session.CurrentModelRange.KSM_Connected = false; });
    }

    // Register writes [register, mask, 0, value] sent to the processor.
    std::vector<TAnsiCharArray> registerWrites() const { return payloads(0xA0); }
    // The writes to register 4 out of all the 0xA0 register writes. Each one sets a single chip's
    // bit, such as {4, 0x20, 0, 0x20}.
    std::vector<TAnsiCharArray> triggers() const
    {
        std::vector<TAnsiCharArray> out;
        for (const TAnsiCharArray &p : registerWrites())
            if (p.at(0) == 4)
                out.push_back(p);
        return out;
    }
    // Erase requests as (address, unit).
    std::vector<std::pair<std::uint32_t, Byte>> erases(std::uint32_t from, std::uint32_t to) const
    {
        std::vector<std::pair<std::uint32_t, Byte>> out;
        for (const TAnsiCharArray &p : payloads(0x70)) {
            const std::uint32_t a = blockAddress(p);
            if (a >= from && a < to)
                out.emplace_back(a, p[4]);
        }
        return out;
    }
    std::uint32_t flashWrites() const { return static_cast<std::uint32_t>(payloads(0x71).size()); }

    TablePrompts prompts;
    // The processor address the update targets. The cascade test sets it to 2.
    Byte cascadeAddress = 1;
    TJobText requestText = QStringLiteral("Update Video processor firmware");

private:
    TAnsiCharArray m_package;
};

const TAnsiCharArray LcdVersion{0x11, 0x22, 0x33, 0x44}; // "V44332211"

TEST_F(FirmwareJobTest, PositionalPackageWritesEveryChipAndRebootsTheMcuLast)
{
    // Parts are listed in an order that differs from the write order. The test checks where each
    // part lands, not the order in which it was sent.
    const TAnsiCharArray mcu = bytesOf(700, 1), fpga = bytesOf(5000, 2), dsp = bytesOf(600, 3),
                         lcd = markedPart(300, LcdVersion), vga = bytesOf(128, 4);
    const TAnsiCharArray package = makePackage(1, Positional, false,
                                               {{PartIndex_MCU, 1, mcu},
                                                {PartIndex_DSP, 1, dsp},
                                                {PartIndex_LCD, 1, lcd},
                                                {PartIndex_EdidVGA, 1, vga},
                                                {PartIndex_FPGA1, 1, fpga}});

    EXPECT_TRUE(update(package, Positional));
    EXPECT_EQ(link.FSendResult, seOK);
    EXPECT_EQ(texts().last(), "Update Video processor firmware successfully!");
    EXPECT_TRUE(device.faults().empty()) << device.faults().front();

    // The bytes landed where the model keeps them, behind their marks.
    EXPECT_EQ(device.readFlash(Fpga1Addr, fpga.size()), fpga);
    EXPECT_EQ(device.readFlash(Dsp1Addr, dsp.size()), dsp);
    EXPECT_EQ(device.readFlash(LcdSignal, lcd.size()), lcd); // the mark and the image after it
    EXPECT_EQ(device.readFlash(VgaAddr, vga.size()), vga);
    EXPECT_EQ(device.readFlash(VgaSignal, 1), TAnsiCharArray{0xAA});
    EXPECT_EQ(device.readFlash(McuAddr, mcu.size()), mcu);
    // The MCU head holds 0x02BC, which is 700 little-endian, the MCU image's length.
    EXPECT_EQ(device.readFlash(McuSignal, 9), (TAnsiCharArray{0xAA, 0xFF, 0xFF, 0xFF, 0xFF, 0xBC, 0x02, 0, 0}));

    // Erase units: 5000 bytes of FPGA take two 4 KB sectors; the DSP's 512
    // aligned sectors go in 64 KB blocks; the LCD's 341 sectors from a 64 KB
    // boundary end in 4 KB units.
    using E = std::vector<std::pair<std::uint32_t, Byte>>;
    EXPECT_EQ(erases(Fpga1Addr, Fpga1Addr + 0x100000), (E{{Fpga1Addr, 1}, {Fpga1Addr + 0x1000, 1}}));
    const E dspErases = erases(Dsp1Addr, Dsp1Addr + 0x200000);
    // 512 sectors of 4 KB make 2 MB, which takes 32 erases of 64 KB each, all of unit 4.
    EXPECT_EQ(dspErases.size(), 32u);
    EXPECT_TRUE(std::all_of(dspErases.begin(), dspErases.end(), [](auto &e) { return e.second == 4; }));
    const E lcdErases = erases(LcdSignal, LcdSignal + 0x100000 * 2);
    EXPECT_EQ(lcdErases.size(), 21u + 5u); // 21 x 64 KB, 5 x 4 KB
    EXPECT_EQ(erases(VgaSignal, VgaSignal + 0x10000), (E{{VgaSignal, 1}}));

    // Each chip inside its mode bit; the MCU's reboot starts them all, so no
    // register-4 trigger goes out.
    EXPECT_TRUE(triggers().empty());
    const ProcessorState state = device.processor();
    // Register 9 bit 0x20 and register 10 bit 0x01 were set for the chips' writes, and both read 0
    // again once the update ends.
    EXPECT_EQ(state.modeBits.at(9), 0);
    EXPECT_EQ(state.modeBits.at(10), 0);
    const auto writes = registerWrites();
    EXPECT_NE(std::find(writes.begin(), writes.end(), TAnsiCharArray{9, 0x20, 0, 0x20}), writes.end());
    EXPECT_NE(std::find(writes.begin(), writes.end(), TAnsiCharArray{10, 0x01, 0, 0x01}), writes.end());
    // A single 0x84 with payload {1}, sent as the very last command.
    EXPECT_EQ(payloads(0x84), std::vector<TAnsiCharArray>{TAnsiCharArray{1}});
    EXPECT_EQ(commands().back(), 0x84);
    EXPECT_FALSE(session.CurrentModelRange.KSM_Connected);
    // McuRebootWait is 2000, so the count-down starts at 2 s.
    EXPECT_TRUE(texts().contains("Update MCU firmware, please wait(2s)..."));
}

TEST_F(FirmwareJobTest, ChipsWithoutAnMcuAreSignalledAndARestoreErasesTheWholeDspArea)
{
    const TAnsiCharArray package = makePackage(
        1, Positional, false, {{PartIndex_DSP, 1, bytesOf(600, 3)}, {PartIndex_FPGA1, 1, bytesOf(100, 2)}});

    // restore = true, which makes the DSP erase cover all 768 catalogue sectors.
    EXPECT_TRUE(update(package, Positional, true));
    // FPGA1, then the DSP with its update-done poll.
    EXPECT_EQ(triggers(), (std::vector<TAnsiCharArray>{{4, 0x20, 0, 0x20}, {4, 0x01, 0, 0x01}}));
    // A positional package triggers a chip without a text of its own (the
    // DSP's update-done poll shows its own).
    for (const QString &text : texts())
        EXPECT_FALSE(text.startsWith("Update FPGA1 firmware")) << text.toStdString();
    // At least one 0xA1 poll was sent while the job waited for the DSP to report it was done.
    EXPECT_GE(payloads(0xA1).size(), 1u);
    EXPECT_EQ(erases(Dsp1Addr, Dsp1Addr + 0x300000).size(), 48u); // 768 sectors, 16 at a time
    // No MCU part means no reboot, so the model stays connected.
    EXPECT_TRUE(payloads(0x84).empty());
    EXPECT_TRUE(session.CurrentModelRange.KSM_Connected);
}

TEST_F(FirmwareJobTest, ReleasePackageSkipsWhatTheDeviceHasButWritesEdidImages)
{
    // The device's MCU, DSP and FPGA1 answer with the package's dates and
    // versions; the LCD's flash holds its mark and the same version.
    TAnsiCharArray lcdOnDevice(20, 0);
    // A 20-byte LCD head: mark 0xAA at offset 0 and the version bytes at offsets 16 to 19,
    // matching markedPart's version.
    lcdOnDevice[0] = 0xAA;
    std::copy(LcdVersion.begin(), LcdVersion.end(), lcdOnDevice.begin() + 16);
    device.presetFlash(LcdSignal, lcdOnDevice);
    const TAnsiCharArray vga = bytesOf(128, 4);
    const TAnsiCharArray package = makePackage(1, Positional, true,
                                               {{PartIndex_MCU, 1, bytesOf(700, 1)},
                                                {PartIndex_DSP, 1, bytesOf(600, 3)},
                                                {PartIndex_LCD, 1, markedPart(300, LcdVersion)},
                                                {PartIndex_EdidVGA, 1, vga},
                                                {PartIndex_FPGA1, 1, bytesOf(100, 2)}});

    EXPECT_TRUE(update(package, Positional));
    EXPECT_EQ(texts().last(), "Update Video processor firmware successfully!");
    // The one erase in the whole address range is the VGA EDID's 4 KB. The other parts match the
    // device and are skipped, while the EDID image is written even so.
    EXPECT_EQ(erases(0, 0xFFFFFFFF), (std::vector<std::pair<std::uint32_t, Byte>>{{VgaSignal, 1}}));
    EXPECT_EQ(device.readFlash(VgaAddr, vga.size()), vga);
    // The EDID write set no mode bit, and no skipped part did either.
    EXPECT_TRUE(registerWrites().empty());
    EXPECT_TRUE(payloads(0x84).empty());
    EXPECT_TRUE(session.CurrentModelRange.KSM_Connected);

    // A newer FPGA1 image in the same package is written.
    device.clearRequests();
    // The extra field 21 on this FPGA1 entry makes it newer than what the device reports, so it is
    // written.
    const TAnsiCharArray newer = makePackage(1, Positional, true, {{PartIndex_FPGA1, 1, bytesOf(100, 2), 21}});
    EXPECT_TRUE(update(newer, Positional));
    EXPECT_EQ(device.readFlash(Fpga1Addr, 100), bytesOf(100, 2));
}

TEST_F(FirmwareJobTest, PackagesAndDevicesThatDoNotFitAreRefusedBeforeAnyWrite)
{
    // Each row fails before any erase, flash write or register write. The resulting error and text
    // show which check refused it.
    const std::vector<Part> parts{{PartIndex_FPGA1, 1, bytesOf(100, 2)}};
    const struct {
        const char *what;
        TAnsiCharArray package;
        Word deviceType;
        TSendResult result;
        QString message;
    } cases[] = {
        {"package for another model", makePackage(1, 1001, false, parts), Positional, seUnCompatbile,
         "Parse firmware update file failed!"},
        {"file cut short", TAnsiCharArray(100, 1), Positional, seUnCompatbile, "Parse firmware update file failed!"},
        {"device of another model", makePackage(1, Positional, false, parts), 1001, seKSMTypeErr,
         "Video processor type is different! Please reconnect!"},
        {"device model not in the catalogue", makePackage(1, Positional, false, parts), 4321, seUnCompatbile,
         "Read MCU version failed!"},
    };
    // Each row resets the requests and the messages, so the last text and the zero count apply to
    // that row alone.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        device.clearRequests();
        sink.messages.clear();
        // The device's reported model changes for each row, while the job is always run for
        // Positional.
        setDeviceModel(c.deviceType, 0);
        EXPECT_FALSE(update(c.package, Positional));
        EXPECT_EQ(link.FSendResult, c.result);
        EXPECT_EQ(texts().last(), c.message);
        EXPECT_EQ(flashWrites() + payloads(0x70).size() + registerWrites().size(), 0u);
    }
}

TEST_F(FirmwareJobTest, ApplyAllEndsAfterTheChecks)
{
    const TAnsiCharArray package = makePackage(1, Positional, false, {{PartIndex_FPGA1, 1, bytesOf(100, 2)}});
    EXPECT_FALSE(update(package, Positional, false, true));
    EXPECT_EQ(commands(), std::vector<Byte>{0x82});
    EXPECT_EQ(link.FSendResult, seKSMSetupErr);
    EXPECT_EQ(texts().last(), "Update Video processor firmware failed! Parameters setting not completed!");
}

// The update's end names every part that failed: the DSP's failure is not
// lost behind the success of the parts after it, nor behind a later part's
// failure that ends the update.
TEST_F(FirmwareJobTest, AFailedChipWriteLetsTheUpdateGoOnButNeverReportsSuccess)
{
    const struct {
        bool mcuFails;
        const char *end;
    } cases[] = {
        {false, "Writing data to DSP flash failed!"},
        {true, "Writing data to DSP flash failed! Writing data to MCU flash failed!"},
    };
    // The device's original flash write handler, saved so the wrapper can pass on the blocks it
    // does not refuse.
    const TestDevice::Handler flashWrite = device.handler(0x71);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.end);
        sink.messages.clear();
        // The DSP's write blocks are refused from the third on, the MCU's
        // all of them where it fails as well.
        int dspBlocks = 0;
        // dspBlocks is reset for each case and captured by reference, so the count covers only
        // that case's update.
        device.setHandler(0x71, [&dspBlocks, flashWrite, c](TestDevice &d, const DeviceRequest &r) {
            const std::uint32_t a = blockAddress(r.payload);
            // A DSP block is refused with status 2 from its third block on. MCU blocks within
            // 0x40000 of McuAddr are refused only in the mcuFails case.
            if ((a >= Dsp1Addr && a < Dsp1Addr + 0x200000 && ++dspBlocks >= 3)
                || (c.mcuFails && a >= McuAddr && a < McuAddr + 0x40000))
                return std::optional<TAnsiCharArray>(TAnsiCharArray{2});
            return flashWrite(d, r);
        });
        const TAnsiCharArray mcu = bytesOf(700, 1);
        const TAnsiCharArray package =
            makePackage(1, Positional, false, {{PartIndex_MCU, 1, mcu}, {PartIndex_DSP, 1, bytesOf(1000, 3)}});

        EXPECT_FALSE(update(package, Positional));
        // A failed part gives seCommandGroupError even when every part after it succeeded.
        EXPECT_EQ(link.FSendResult, seCommandGroupError);
        EXPECT_FALSE(texts().contains("Update Video processor firmware successfully!"));
        EXPECT_TRUE(texts().contains("Writing data to DSP flash failed!"));
        EXPECT_EQ(texts().last(), c.end);
        // Register 9 is the DSP's mode register here, and it is cleared even though the DSP write
        // failed.
        EXPECT_EQ(device.processor().modeBits.at(9), 0); // the DSP's bit was cleared
        if (!c.mcuFails) {
            EXPECT_EQ(device.readFlash(McuAddr, mcu.size()), mcu); // and the MCU still written
        }
    }
}

TEST_F(FirmwareJobTest, AFailedMcuWriteEndsTheUpdateWithoutReboot)
{
    // A BadStatus fault on every 0x71 makes the first MCU block fail.
    device.setFault(0x71, DeviceFault{DeviceFault::BadStatus});
    const TAnsiCharArray package = makePackage(1, Positional, false, {{PartIndex_MCU, 1, bytesOf(700, 1)}});

    EXPECT_FALSE(update(package, Positional));
    EXPECT_EQ(link.FSendResult, seCommandGroupError);
    EXPECT_EQ(texts().last(), "Writing data to MCU flash failed!");
    // With the MCU write failed, no reboot is sent.
    EXPECT_TRUE(payloads(0x84).empty());
    EXPECT_EQ(device.processor().modeBits.at(9), 0);
}

// The operator switches to Russian while the MCU image is written, or during
// the count-down of its reboot: every text after the switch, the progress of
// the write, the rest of the count-down and the end with the window's request
// text, reads wholly Russian.
TEST_F(FirmwareJobTest, TextsAfterALanguageSwitchMidStepAreWhollyInTheNewLanguage)
{
    const TAnsiCharArray package = makePackage(1, Positional, false, {{PartIndex_MCU, 1, bytesOf(700, 1)}});
    // The request text is rebuilt through the translation functions each time it is used, as the
    // page builds it.
    requestText = [] { return Format(_("Update %s firmware"), {_("Video processor")}); }; // as the page makes it
    const char *const switchPoints[] = {"Writing data to MCU flash, please wait ...",
                                        "Update MCU firmware, please wait(2s)..."};
    for (const char *switchAt : switchPoints) {
        SCOPED_TRACE(switchAt);
        sink.messages.clear();
        // The watch switches the language to "ru" when the job's text equals switchAt. It keeps
        // the texts from before and after the switch apart.
        LanguageSwitchWatch watch(QStringLiteral("ru"), [switchAt](const QString &text) { return text == switchAt; });
        watch.watch(sink);

        EXPECT_TRUE(update(package, Positional));
        ASSERT_TRUE(watch.switched) << qPrintable(watch.before.join(QLatin1Char('\n')));
        ExpectWhollyRussian(watch.after);
        // The 2 s count-down continues with 1 s, so the switch at "(2s)" still leaves one step to
        // appear in Russian.
        EXPECT_TRUE(watch.after.contains(QStringLiteral("Обновление прошивки: MCU, подождите (1 с)...")))
            << qPrintable(watch.after.join(QLatin1Char('\n')));
        EXPECT_EQ(watch.after.last(), QStringLiteral("Обновление прошивки: Видеопроцессор — успешно!"));
    }
}

TEST_F(FirmwareJobTest, TypedPackageUsesItsOwnAddressesAndSectorCounts)
{
    // The typed model takes 512-byte blocks, and its entries may carry their own addresses and
    // sector counts.
    useModel(Typed);
    constexpr std::uint32_t OwnLcd = 0xB00000;
    const TAnsiCharArray dsp = bytesOf(4097, 5), dsp2 = bytesOf(50, 6), lcd = markedPart(100, LcdVersion),
                         font = markedPart(40, LcdVersion);
    // The entries set the second field, y (20), and the field after the six numbers: DSP2 gives a
    // sector count of 3, and the LCD gives its own address.
    const TAnsiCharArray package = makePackage(2, Typed, false,
                                               {{0, BinType_DSP1, dsp},
                                                {1, BinType_DSP2, dsp2, 20, 5, 8, 1, 2, 0, 0, 3},
                                                {2, BinType_LCD, lcd, 20, 5, 8, 1, 2, 0, OwnLcd},
                                                {3, BinType_Font, font}});

    EXPECT_TRUE(update(package, Typed));
    EXPECT_TRUE(device.faults().empty()) << device.faults().front();
    using E = std::vector<std::pair<std::uint32_t, Byte>>;
    // 4097 bytes at Dsp1Addr need two 4 KB erases.
    EXPECT_EQ(erases(Dsp1Addr, Dsp1Addr + 0x80000), (E{{Dsp1Addr, 1}, {Dsp1Addr + 0x1000, 1}}));
    // The DSP2 entry's count of 3 sectors decides the number of erases.
    EXPECT_EQ(erases(Dsp2Addr, Dsp2Addr + 0x80000).size(), 3u);
    // The LCD's 100 bytes fit one sector at the address its entry brings.
    EXPECT_EQ(erases(OwnLcd, OwnLcd + 0x80000), (E{{OwnLcd, 1}}));
    EXPECT_EQ(device.readFlash(Dsp1Addr, dsp.size()), dsp);
    EXPECT_EQ(device.readFlash(OwnLcd, lcd.size()), lcd);
    // The font has no address of its own and goes to the catalogue's FontSignal, 9437184 or
    // 0x900000.
    EXPECT_EQ(device.readFlash(FontSignal, font.size()), font);
    // DSP1, DSP2, then one trigger for the LCD (and font), each named first.
    EXPECT_EQ(triggers(), (std::vector<TAnsiCharArray>{{4, 1, 0, 1}, {4, 2, 0, 2}, {4, 8, 0, 8}}));
    for (const char *name : {"DSP1", "DSP2", "LCD"})
        EXPECT_TRUE(texts().contains(QStringLiteral("Update %1 firmware, please wait ...").arg(name))) << name;
    EXPECT_FALSE(session.CurrentModelRange.KSM_Connected);

    // A font alone is not signalled.
    device.clearRequests();
    // The font shares the LCD's trigger bit, 8, but a package with only a font sends no trigger at
    // all.
    EXPECT_TRUE(update(makePackage(2, Typed, false, {{0, BinType_Font, font}}), Typed));
    EXPECT_TRUE(triggers().empty());
}

TEST_F(FirmwareJobTest, ALaterLcdEntryIsTriedWhenTheFirstIsPassedOver)
{
    // The model names no LCD address: the first entry, without one of its
    // own, is passed over; the second brings its address and is written.
    useModel(Typed);
    constexpr std::uint32_t OwnLcd = 0xB00000;
    const TAnsiCharArray lcd = markedPart(100, LcdVersion);
    const TAnsiCharArray package = makePackage(2, Typed, false,
                                               {{0, BinType_LCD, markedPart(60, LcdVersion)},
                                                {1, BinType_LCD, lcd, 20, 5, 8, 1, 2, 0, OwnLcd}});
    EXPECT_TRUE(update(package, Typed));
    EXPECT_EQ(device.readFlash(OwnLcd, lcd.size()), lcd);
    // Only the second entry was written, so the LCD bit 8 is triggered once.
    EXPECT_EQ(triggers(), (std::vector<TAnsiCharArray>{{4, 8, 0, 8}}));
}

TEST_F(FirmwareJobTest, AnImageLargerThanItsSectorsIsRefusedBeforeAnythingIsErased)
{
    useModel(Typed);
    // The MCU's own address, where its 9-byte head goes before the image.
    constexpr std::uint32_t OwnMcu = 0x20000;
    const TAnsiCharArray mcu = bytesOf(300, 1);
    // DSP1 is 5000 bytes but claims 1 sector (4096 bytes), so it is refused. The MCU entry after
    // it still goes ahead.
    const TAnsiCharArray package = makePackage(2, Typed, false,
                                               {{0, BinType_DSP1, bytesOf(5000, 5), 20, 5, 8, 1, 2, 0, 0, 1},
                                                {1, BinType_MCU, mcu, 20, 5, 8, 1, 2, 0, OwnMcu}});

    EXPECT_FALSE(update(package, Typed));
    EXPECT_EQ(link.FSendResult, seCommandGroupError);
    EXPECT_TRUE(texts().contains("Writing data to DSP1 flash failed!"));
    EXPECT_TRUE(erases(Dsp1Addr, Dsp1Addr + 0x200000).empty());
    // The MCU still goes to the address its entry brings: mark and length
    // first, the image behind them.
    EXPECT_EQ(device.readFlash(OwnMcu, 9), (TAnsiCharArray{0xAA, 0xFF, 0xFF, 0xFF, 0xFF, 0x2C, 0x01, 0, 0}));
    EXPECT_EQ(device.readFlash(OwnMcu + 9, mcu.size()), mcu);
    // The MCU was written, so it is rebooted once even though the update fails because of DSP1.
    EXPECT_EQ(payloads(0x84).size(), 1u);
    EXPECT_TRUE(device.faults().empty()) << device.faults().front();
}

// ---------------------------------------------------------------------------
// Sending cards

class SendingCardTest : public FirmwareJobTest
{
protected:
    // Three cards of CardType on ports 0, 1 and 2. Tests that need another type plug over one of
    // the ports.
    void SetUp() override
    {
        FirmwareJobTest::SetUp();
        DeviceVersion v;
        v.ksmType = CardType;
        cards.plug(0, v);
        cards.plug(1, v);
        cards.plug(2, v);
    }
    // Bound to the fixture's device and built before SetUp runs, so plug can be called there.
    SendingCards cards{device};
};

TEST_F(SendingCardTest, ImageGoesIntoItsSlotAndTheCardIsToldToStartIt)
{
    // An image for slot 2, 700 bytes of data after its 64-byte header.
    const TAnsiCharArray image = txcImage(CardType, 2, 700);
    EXPECT_TRUE(update(makePackage(1, Positional, false, {{PartIndex_TXC1, 1, image}}), Positional));
    EXPECT_TRUE(device.faults().empty()) << device.faults().front();
    // On the positional model, slot 2 begins at 0x140000, and the card keeps the header with the
    // data.
    EXPECT_EQ(cards.readFlash(0, 0x140000, image.size()), image); // slot 2, header included
    // The start-slot byte at 0x7F000 names slot 2, and the card is rebooted once to start it.
    EXPECT_EQ(cards.readFlash(0, 0x7F000, 1), TAnsiCharArray{2});
    EXPECT_TRUE(texts().contains("Write FPGA start slot, please wait ...")) << texts().join('|').toStdString();
    EXPECT_EQ(cards.reboots(0), 1);
    const auto writes = registerWrites();
    // Register 9 bit 0x80 is set for the card's write and cleared afterwards.
    EXPECT_EQ(writes, (std::vector<TAnsiCharArray>{{9, 0x80, 0, 0x80}, {9, 0x80, 0, 0}}));
    for (const DeviceRequest &r : device.requests()) {
        if (r.command == 0xA0) {
            EXPECT_EQ(r.dst, 0xF100); // the card's bit goes to processor address 0
        }
    }
    EXPECT_EQ(texts().last(), "Update Video processor firmware successfully!");
}

TEST_F(SendingCardTest, RejectedHeaderIsShownAndNothingIsWrittenWhateverTheAnswer)
{
    // Every answer gives the same outcome: the prompt is shown once and nothing is written.
    for (PromptAnswer answer : {PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Ok}) {
        SCOPED_TRACE(static_cast<int>(answer));
        prompts.answer = answer;
        prompts.asked.clear();
        device.clearRequests();
        const TAnsiCharArray image = txcImage(CardType, 0, 300, 3); // a file type this program does not know
        EXPECT_FALSE(update(makePackage(1, Positional, false, {{PartIndex_TXC1, 1, image}}), Positional));
        EXPECT_EQ(link.FSendResult, seKSMSetupErr);
        EXPECT_EQ(prompts.asked, QStringList{"Prompt: Unrecognized file type or file version number, please "
                                             "upgrade the latest software and try again!"});
        EXPECT_EQ(texts().last(), "Update FPGA firmware failed!");
        EXPECT_EQ(flashWrites() + registerWrites().size(), 0u);
        EXPECT_EQ(cards.reboots(0), 0);
    }

    // A known header whose data sum is off is refused without a question.
    prompts.asked.clear();
    TAnsiCharArray spoiled = txcImage(CardType, 0, 300);
    // Flipping the last byte spoils the data sum while leaving the header readable.
    spoiled.back() ^= 0xFF;
    EXPECT_FALSE(update(makePackage(1, Positional, false, {{PartIndex_TXC1, 1, spoiled}}), Positional));
    EXPECT_EQ(link.FSendResult, seKSMSetupErr);
    EXPECT_TRUE(prompts.asked.isEmpty());
}

TEST_F(SendingCardTest, CardOfAnotherTypeEndsAPositionalUpdateButIsPassedOverInATypedOne)
{
    // Type 99 is listed under neither model.
    const TAnsiCharArray image = txcImage(99, 0, 300);
    EXPECT_FALSE(update(makePackage(1, Positional, false, {{PartIndex_TXC1, 1, image}}), Positional));
    EXPECT_EQ(link.FSendResult, seKSMSetupErr);

    useModel(Typed);
    device.clearRequests();
    // In a typed package, a card of an unlisted type is passed over without a single flash write,
    // and the update still succeeds.
    EXPECT_TRUE(update(makePackage(2, Typed, false, {{0, BinType_TXC2, image}}), Typed));
    EXPECT_EQ(flashWrites(), 0u);
}

TEST_F(SendingCardTest, TypedCardsGetTheirOwnPortsAndLayouts)
{
    useModel(Typed);
    DeviceVersion second;
    second.ksmType = 78;
    // Port 2 now holds a card of type 78, while port 1 keeps a CardType card.
    cards.plug(2, second);
    const TAnsiCharArray one = txcImage(CardType, 1, 936), two = txcImage(78, 5, 200);
    EXPECT_TRUE(update(makePackage(2, Typed, false, {{0, BinType_TXC1, one}, {1, BinType_TXC2, two}}), Typed));
    EXPECT_TRUE(device.faults().empty()) << device.faults().front();
    // Card 1 (port 1) takes the image without its header into slot 1.
    EXPECT_EQ(cards.readFlash(1, 0x100000, 936), TAnsiCharArray(one.begin() + 64, one.end()));
    // The byte after the 936 data bytes is still erased, which shows the header was not written
    // after the data.
    EXPECT_EQ(cards.readFlash(1, 0x100000 + 936, 1), TAnsiCharArray{0xFF});
    EXPECT_EQ(cards.readFlash(1, 0x7F000, 1), TAnsiCharArray{1});
    // Card 2 (port 2): slot 5 is no slot of the catalogue, so slot 0's
    // default place, whatever the catalogue says of slot 0.
    EXPECT_EQ(cards.readFlash(2, 0x80000, two.size()), two);
    EXPECT_EQ(cards.readFlash(2, 0x7F000, 1), TAnsiCharArray{5});
    EXPECT_EQ(cards.reboots(1), 1);
    EXPECT_EQ(cards.reboots(2), 1);
    EXPECT_EQ(cards.reboots(0), 0);
    const auto writes = registerWrites();
    // Register 10 bit 0x10 is set for one of the typed cards.
    EXPECT_NE(std::find(writes.begin(), writes.end(), TAnsiCharArray{10, 0x10, 0, 0x10}), writes.end());
}

TEST_F(SendingCardTest, CardsOfACascadedProcessorAreAddressedThroughIt)
{
    // The processor at cascade address 2: its cards answer as 0xF001 alone.
    // A cascade is first confirmed with the record query, sent to all
    // processors with the address in the record.
    device.setAddresses({0xF100, 0xF102, 0xF200, 0xF202, 0xF001});
    {
        // Cascade_Enable is added to both models under the catalogue's mutex, for the rest of this
        // test.
        std::lock_guard lock(ModelCatalogMutex());
        Byte cls = 0;
        for (Word type : {Positional, Typed})
            FindModelNode(ModelCatalogNode, type, cls).append_attribute("Cascade_Enable") = "1";
    }
    // A second set of cards behind the cascaded processor, separate from the fixture's cards on
    // port 0.
    SendingCards behind{device};
    DeviceVersion v;
    v.ksmType = CardType;
    behind.plug(0, v);
    behind.plug(1, v);
    cascadeAddress = 2;
    const TAnsiCharArray image = txcImage(CardType, 0, 300);
    const struct {
        Word type;
        Byte port;
        TAnsiCharArray package;
    } cases[] = {{Positional, 0, makePackage(1, Positional, false, {{PartIndex_TXC1, 1, image}})},
                 {Typed, 1, makePackage(2, Typed, false, {{0, BinType_TXC1, image}})}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        useModel(c.type);
        device.clearRequests();
        EXPECT_TRUE(update(c.package, c.type));
        EXPECT_EQ(behind.reboots(c.port), 1);
        const std::vector<TAnsiCharArray> queries = payloads(0xB1);
        ASSERT_EQ(queries.size(), 1u);
        // Byte 2 of the single 0xB1 query carries the cascade address, 2.
        EXPECT_EQ(queries[0].at(2), 2);
        int cardRequests = 0;
        for (const DeviceRequest &r : device.requests()) {
            if (r.command == 0xB1) {
                EXPECT_EQ(r.dst, 0xF100);
            }
            // Requests to a card carry controllerClass 0, and each of them has to reach 0xF001.
            if (r.controllerClass == 0) {
                EXPECT_EQ(r.dst, 0xF001);
                ++cardRequests;
            }
        }
        EXPECT_GT(cardRequests, 0);
    }
}

TEST_F(SendingCardTest, ACardImageLargerThanItsSlotIsRefusedBeforeTheCardIsErased)
{
    // Card 78 keeps slot 0 in two sectors; it takes the image header and all.
    useModel(Typed);
    DeviceVersion second;
    second.ksmType = 78;
    cards.plug(2, second);
    // Controller 78 keeps slot 0 in 2 sectors of 4096 bytes, so 8192 bytes in all.
    const std::size_t slotBytes = 2 * 4096;
    for (const bool fits : {true, false}) {
        SCOPED_TRACE(fits);
        device.clearRequests();
        // 8192 - 64 data bytes plus the 64-byte header fill the slot exactly; one more byte
        // overflows it.
        const TAnsiCharArray image = txcImage(78, 0, slotBytes - 64 + (fits ? 0 : 1));
        EXPECT_EQ(update(makePackage(2, Typed, false, {{0, BinType_TXC2, image}}), Typed), fits);
        int cardErases = 0;
        for (const DeviceRequest &r : device.requests())
            cardErases += r.controllerClass == 0 && r.command == 0x70;
        if (fits) {
            EXPECT_EQ(cards.readFlash(2, 0x100000, image.size()), image);
        } else {
            // An image too large for its slot is refused before any erase reaches the card.
            EXPECT_EQ(cardErases, 0);
            EXPECT_EQ(link.FSendResult, seCommandGroupError);
        }
    }
}

TEST_F(SendingCardTest, AReadBackThatDiffersLeavesTheStartSlotUnwrittenAndTheCardAlone)
{
    // The card's flash reads back one byte wrong.
    const TestDevice::Handler read = device.handler(0x72);
    // Flips bit 0 of reply byte 10 in every read-back longer than 10 bytes, so the comparison
    // after the write fails.
    device.setHandler(0x72, [read](TestDevice &d, const DeviceRequest &r) {
        std::optional<TAnsiCharArray> reply = read(d, r);
        if (reply && reply->size() > 10)
            (*reply)[10] ^= 0x01;
        return reply;
    });
    const TAnsiCharArray image = txcImage(CardType, 0, 300);
    EXPECT_FALSE(update(makePackage(1, Positional, false, {{PartIndex_TXC1, 1, image}}), Positional));
    EXPECT_EQ(link.FSendResult, seCommandGroupError);
    EXPECT_EQ(texts().last(), "Update FPGA firmware failed!");
    // The area at 0x7F000 reads 0xFF, erased but never given a slot.
    EXPECT_EQ(cards.readFlash(0, 0x7F000, 1), TAnsiCharArray{0xFF}); // erased, no slot named
    EXPECT_EQ(cards.reboots(0), 0);
    // Register 9 is cleared again after the failed card write.
    EXPECT_EQ(device.processor().modeBits.at(9), 0);
}


// ---------------------------------------------------------------------------
// A stop (the program asked to end) during an update

// Where the stop comes, and what the device holds afterwards.
struct StopCase {
    const char *where;
    Word model;
    std::function<std::vector<Part>()> parts;
    // The request at which the test asks the job to stop, as the window does.
    Byte command;
    // Each row's function takes the count of that command's requests so far, so a row can stop at
    // the first reply or at a given block.
    std::function<bool(const DeviceRequest &, int seen)> at; // seen: requests of that command so far
    bool succeeds;        // every part written (the stop came in a wait after the last)
    const char *told;     // the job's last text
    // Row-specific checks of the device.
    std::function<void(class FirmwareStopTest &)> check;
    // What the device does besides, set before the update (may be empty).
    std::function<void(class FirmwareStopTest &)> prepare = {};
};

// Lets gtest print a row by its where text rather than as raw bytes.
void PrintTo(const StopCase &c, std::ostream *out)
{
    *out << c.where;
}

class FirmwareStopTest : public SendingCardTest, public testing::WithParamInterface<StopCase>
{
protected:
    // Asks the job to stop while the device handles the chosen request.
    void stopAt(Byte command, std::function<bool(const DeviceRequest &, int)> at)
    {
        // Saved before the wrapper replaces it, so every request still gets the device's normal
        // answer.
        const TestDevice::Handler handler = device.handler(command);
        // The count is shared through a shared_ptr, so every copy of the std::function adds to the
        // same number.
        auto seen = std::make_shared<int>(0);
        device.setHandler(command, [this, handler, at, seen](TestDevice &d, const DeviceRequest &r) {
            if (at(r, ++*seen))
                StopJobAfterFlashWrite(shared);
            return handler(d, r);
        });
    }

public:
    // The device answers none of the requests of command that which picks.
    void leaveUnanswered(Byte command, std::function<bool(const DeviceRequest &, int)> which)
    {
        const TestDevice::Handler handler = device.handler(command);
        auto seen = std::make_shared<int>(0);
        device.setHandler(command, [handler, which, seen](TestDevice &d, const DeviceRequest &r) {
            // An empty optional leaves the request unanswered, so the job waits out its reply
            // timeout.
            return which(r, ++*seen) ? std::optional<TAnsiCharArray>() : handler(d, r);
        });
    }
    bool inRange(const TAnsiCharArray &payload, std::uint32_t from, std::uint32_t length) const
    {
        const std::uint32_t a = blockAddress(payload);
        // blockAddress payloads in [from, from + length) belong to that area.
        return a >= from && a < from + length;
    }
    using FirmwareJobTest::erases;
    using FirmwareJobTest::registerWrites;
    using FirmwareJobTest::triggers;
    using CommandTest::payloads;
    using SendingCardTest::cards;
    using CommandTest::device;
};

constexpr std::uint32_t OwnLcd = 0xB00000;
// 16 KB is 32 blocks of 512, so the nth-block stops come well inside the part.
const TAnsiCharArray StopDsp = bytesOf(16 * 1024, 3); // 32 blocks of 512
const TAnsiCharArray StopMcu = bytesOf(700, 1);
const TAnsiCharArray StopFont = markedPart(300, LcdVersion);
const TAnsiCharArray StopLcd = markedPart(3000, LcdVersion);

bool isDspBlock(const DeviceRequest &r, int)
{
    const std::uint32_t a = blockAddress(r.payload);
    return a >= Dsp1Addr && a < Dsp1Addr + 0x200000;
}

// The nth block written into the DSP's flash.
std::function<bool(const DeviceRequest &, int)> nthDspBlock(int n)
{
    auto count = std::make_shared<int>(0);
    // The && means only DSP blocks advance the count. n = 5 stops at the fifth DSP block, whatever
    // was written before it.
    return [count, n](const DeviceRequest &r, int seen) { return isDspBlock(r, seen) && ++*count == n; };
}

void expectNothingFrom(FirmwareStopTest &t, std::uint32_t from, std::uint32_t length)
{
    // No erase and no 0x71 block may touch a part that was never begun.
    EXPECT_TRUE(t.erases(from, from + length).empty()) << "erased at " << from;
    for (const TAnsiCharArray &p : t.payloads(0x71))
        EXPECT_FALSE(t.inRange(p, from, length)) << "written at " << from;
}

// A stop during the part of a typed package's sending card 1 or 2 (on the
// processor's ports 1 and 2), the DSP after it.
StopCase stopInCard(int card)
{
    // Card n sits on processor port n, and the stop comes while a 0x71 goes to 0xF000 on that
    // port.
    const Byte port = Byte(card);
    return {card == 1 ? "during the first sending card's part" : "during the second sending card's part",
            Typed,
            [card] {
                // A CardType image for slot 1, with the DSP1 part after it that must stay
                // unwritten.
                return std::vector<Part>{{0, card == 1 ? BinType_TXC1 : BinType_TXC2, txcImage(CardType, 1, 4000)},
                                         {1, BinType_DSP1, StopDsp}};
            },
            0x71,
            [port](const DeviceRequest &r, int) { return r.dst == 0xF000 && r.ethPort == port; },
            false,
            card == 1 ? "The firmware update was stopped: the program was asked to end. Parts written: sending card 1 "
                        "(FPGA1). Parts not written: DSP1. Run the update again."
                      : "The firmware update was stopped: the program was asked to end. Parts written: sending card 2 "
                        "(FPGA2). Parts not written: DSP1. Run the update again.",
            [port](FirmwareStopTest &t) {
                const TAnsiCharArray image = txcImage(CardType, 1, 4000);
                // The card's part is written whole, without its 64-byte header, at slot 1's
                // 0x100000.
                EXPECT_EQ(t.cards.readFlash(port, 0x100000, image.size() - 64),
                          TAnsiCharArray(image.begin() + 64, image.end()));
                EXPECT_EQ(t.cards.readFlash(port, 0x7F000, 1), TAnsiCharArray{1}) << "the card starts its new image";
                EXPECT_EQ(t.cards.reboots(port), 1);
                // 3 - port is the other of ports 1 and 2.
                EXPECT_EQ(t.cards.reboots(3 - port), 0) << "the other card left alone";
                expectNothingFrom(t, Dsp1Addr, 0x200000);
            }};
}

const StopCase StopCases[] = {
    {"before the first erase, in the version read of a release package", Typed,
     [] {
         // Field 21 in the first entry makes the package a release one (see the update call
         // below), so the job reads versions before its first erase.
         return std::vector<Part>{{0, BinType_DSP1, StopDsp, 21},
                                  {1, BinType_LCD, StopLcd, 21, 5, 8, 1, 2, 0, OwnLcd},
                                  {2, BinType_MCU, StopMcu, 21}};
     },
     0xB0, [](const DeviceRequest &, int) { return true; }, false,
     "The firmware update was stopped: the program was asked to end. Parts not written: DSP1, LCD, MCU. Run the "
     "update again.",
     [](FirmwareStopTest &t) {
         // The stop came before any erase or write.
         EXPECT_TRUE(t.payloads(0x70).empty());
         EXPECT_TRUE(t.payloads(0x71).empty());
     }},
    {"before the first erase, as the first part's mode bit is set", Typed,
     [] {
         return std::vector<Part>{{0, BinType_DSP1, StopDsp},
                                  {1, BinType_LCD, StopLcd, 20, 5, 8, 1, 2, 0, OwnLcd},
                                  {2, BinType_MCU, StopMcu}};
     },
     0xA0, [](const DeviceRequest &r, int) { return r.payload == TAnsiCharArray{9, 0x10, 0, 0x10}; }, false,
     "The firmware update was stopped: the program was asked to end. Parts not written: DSP1, LCD, MCU. Run the "
     "update again.",
     [](FirmwareStopTest &t) {
         EXPECT_TRUE(t.payloads(0x70).empty());
         EXPECT_TRUE(t.payloads(0x71).empty());
     }},
    {"in the middle of the first part", Typed,
     [] {
         return std::vector<Part>{{0, BinType_DSP1, StopDsp},
                                  {1, BinType_LCD, StopLcd, 20, 5, 8, 1, 2, 0, OwnLcd},
                                  {2, BinType_MCU, StopMcu}};
     },
     0x71, nthDspBlock(5), false,
     "The firmware update was stopped: the program was asked to end. Parts written: DSP1. Parts not written: LCD, "
     "MCU. Run the update again.",
     [](FirmwareStopTest &t) {
         // The stop in the fifth DSP block still lets all 32 blocks be written.
         EXPECT_EQ(t.device.readFlash(Dsp1Addr, StopDsp.size()), StopDsp);
         expectNothingFrom(t, OwnLcd, 0x100000);
         expectNothingFrom(t, McuSignal, 0x40000);
         EXPECT_TRUE(t.payloads(0x84).empty());
         // DSP1 gets no trigger of its own here, and the MCU after it never runs, so nothing
         // starts it.
         EXPECT_TRUE(t.triggers().empty()) << "the MCU's restart would have started the DSP";
     }},
    {"in the middle of a part of a positional package, which is triggered", Positional,
     [] {
         // On the positional model, FPGA1 and the DSP each get their register-4 trigger before the
         // stop ends the update.
         return std::vector<Part>{{PartIndex_FPGA1, 1, bytesOf(5000, 2)},
                                  {PartIndex_DSP, 1, StopDsp},
                                  {PartIndex_LCD, 1, StopLcd}};
     },
     0x71, nthDspBlock(5), false,
     "The firmware update was stopped: the program was asked to end. Parts written: FPGA1, DSP. Parts not "
     "written: LCD. Run the update again.",
     [](FirmwareStopTest &t) {
         // The DSP is finished and triggered after FPGA1, and the LCD's 0x155000 stays untouched.
         EXPECT_EQ(t.device.readFlash(Dsp1Addr, StopDsp.size()), StopDsp);
         EXPECT_EQ(t.triggers(), (std::vector<TAnsiCharArray>{{4, 0x20, 0, 0x20}, {4, 0x01, 0, 0x01}}));
         expectNothingFrom(t, LcdSignal, 0x155000);
     }},
    {"as a part whose write fails, after another failed part", Positional,
     [] {
         // All 0x71 writes are refused by prepare, so both FPGA1 and the DSP fail, and the stop
         // lands on the DSP's first block.
         return std::vector<Part>{{PartIndex_FPGA1, 1, bytesOf(5000, 2)},
                                  {PartIndex_DSP, 1, StopDsp},
                                  {PartIndex_LCD, 1, StopLcd}};
     },
     0x71, nthDspBlock(1), false,
     "Writing data to FPGA1 flash failed! Writing data to DSP flash failed! The firmware update was stopped: the "
     "program was asked to end. Parts not written: FPGA1, DSP, LCD. Run the update again.",
     [](FirmwareStopTest &t) { expectNothingFrom(t, LcdSignal, 0x155000); },
     [](FirmwareStopTest &t) {
         // Every block of the FPGA and of the DSP refused, and not written.
         t.device.setHandler(0x71, [](TestDevice &, const DeviceRequest &) {
             // Replaces the handler before stopAt wraps it, so the stop wrapper passes the refusal
             // on.
             return std::optional<TAnsiCharArray>(TAnsiCharArray{2});
         });
     }},
    {"in the LCD part, which shares its trigger with the font", Typed,
     [] {
         return std::vector<Part>{{0, BinType_LCD, StopLcd, 20, 5, 8, 1, 2, 0, OwnLcd}, {1, BinType_Font, StopFont}};
     },
     0x71,
     [](const DeviceRequest &r, int) {
         const std::uint32_t a = blockAddress(r.payload);
         // One byte past OwnLcd (behind its mark), plus two 512-byte blocks: the stop comes at the
         // LCD's third block.
         return a == OwnLcd + 1 + 512 * 2;
     },
     false,
     "The firmware update was stopped: the program was asked to end. Parts written: LCD. Parts not written: Font. "
     "Run the update again.",
     [](FirmwareStopTest &t) {
         EXPECT_EQ(t.device.readFlash(OwnLcd, StopLcd.size()), StopLcd);
         // The LCD's trigger, bit 8, goes out even though the font that shares it is left
         // unwritten.
         EXPECT_EQ(t.triggers(), (std::vector<TAnsiCharArray>{{4, 0x08, 0, 0x08}}));
         expectNothingFrom(t, FontSignal, 0x100000);
     }},
    {"in the update-done wait of a part", Typed,
     [] {
         return std::vector<Part>{{0, BinType_DSP1, StopDsp}, {1, BinType_LCD, StopLcd, 20, 5, 8, 1, 2, 0, OwnLcd}};
     },
     0xA1,
     [](const DeviceRequest &r, int) { return r.payload == TAnsiCharArray{9}; }, false,
     "The firmware update was stopped: the program was asked to end. Parts written: DSP1. Parts not written: LCD. "
     "Run the update again.",
     [](FirmwareStopTest &t) {
         EXPECT_EQ(t.device.readFlash(Dsp1Addr, StopDsp.size()), StopDsp);
         EXPECT_EQ(t.triggers(), (std::vector<TAnsiCharArray>{{4, 0x01, 0, 0x01}}));
         // The poll count of 10 is never used up: a single poll is sent.
         EXPECT_EQ(t.payloads(0xA1).size(), 1u) << "no further poll";
         expectNothingFrom(t, OwnLcd, 0x100000);
     }},
    {"in the restart count-down of the last part", Typed,
     [] { return std::vector<Part>{{0, BinType_DSP1, StopDsp}, {1, BinType_MCU, StopMcu}}; }, 0x84,
     [](const DeviceRequest &, int) { return true; }, true, "Update Video processor firmware successfully!",
     [](FirmwareStopTest &t) {
         EXPECT_EQ(t.device.readFlash(McuAddr, StopMcu.size()), StopMcu);
         EXPECT_EQ(t.payloads(0x84).size(), 1u);
     }},
    stopInCard(1),
    stopInCard(2),
    {"in the main controller's part, with a sending card after it", Positional,
     [] { return std::vector<Part>{{PartIndex_MCU, 1, StopMcu}, {PartIndex_TXC1, 1, txcImage(CardType, 0, 300)}}; },
     0x71, [](const DeviceRequest &r, int) { return blockAddress(r.payload) == McuAddr + 2 * 256; }, false,
     "The firmware update was stopped: the program was asked to end. Parts written: MCU. Parts not written: "
     "sending card (FPGA). Run the update again.",
     [](FirmwareStopTest &t) {
         EXPECT_EQ(t.device.readFlash(McuAddr, StopMcu.size()), StopMcu);
         EXPECT_EQ(t.device.readFlash(McuSignal, 1), TAnsiCharArray{0xAA}) << "the mark, with the length";
         // The MCU's reboot completes its part, so it goes out even after the stop.
         EXPECT_EQ(t.payloads(0x84).size(), 1u) << "the restart that completes the part";
         for (const DeviceRequest &r : t.device.requests())
             EXPECT_NE(r.controllerClass, 0) << "the card not begun: command " << int(r.command);
     }},
    {"in an EDID image, with the main controller after it", Positional,
     [] { return std::vector<Part>{{PartIndex_EdidVGA, 1, bytesOf(2000, 4)}, {PartIndex_MCU, 1, StopMcu}}; }, 0x71,
     [](const DeviceRequest &r, int) { return blockAddress(r.payload) == VgaAddr + 2 * 256; }, false,
     "The firmware update was stopped: the program was asked to end. Parts written: VGA. Parts not written: MCU. "
     "Run the update again.",
     [](FirmwareStopTest &t) {
         EXPECT_EQ(t.device.readFlash(VgaAddr, 2000), bytesOf(2000, 4));
         EXPECT_EQ(t.device.readFlash(VgaSignal, 1), TAnsiCharArray{0xAA});
         expectNothingFrom(t, McuSignal, 0x40000);
         EXPECT_TRUE(t.payloads(0x84).empty());
     }},
    {"in the main controller's version read, its first reply missing", Typed,
     [] { return std::vector<Part>{{0, BinType_DSP1, StopDsp}, {1, BinType_MCU, StopMcu}}; }, 0x82,
     [](const DeviceRequest &, int seen) { return seen == 1; }, false,
     "The firmware update was stopped: the program was asked to end. No part was written. Run the update again.",
     [](FirmwareStopTest &t) {
         EXPECT_TRUE(t.payloads(0x70).empty());
         // No register write goes out: the update never reached a mode bit.
         EXPECT_TRUE(t.payloads(0xA0).empty());
     },
     [](FirmwareStopTest &t) { t.leaveUnanswered(0x82, [](const DeviceRequest &, int seen) { return seen == 1; }); }},
    {"before the first erase, the first part's mode bit left unanswered", Typed,
     [] { return std::vector<Part>{{0, BinType_DSP1, StopDsp}, {1, BinType_MCU, StopMcu}}; }, 0xA0,
     [](const DeviceRequest &r, int) { return r.payload == TAnsiCharArray{9, 0x10, 0, 0x10}; }, false,
     "The firmware update was stopped: the program was asked to end. Parts not written: DSP1, MCU. Run the update "
     "again.",
     [](FirmwareStopTest &t) {
         EXPECT_TRUE(t.payloads(0x70).empty());
         EXPECT_TRUE(t.payloads(0x71).empty());
     },
     [](FirmwareStopTest &t) {
         // DSP1's mode-bit write is left unanswered while the stop is asked during it.
         t.leaveUnanswered(0xA0, [](const DeviceRequest &r, int) { return r.payload == TAnsiCharArray{9, 0x10, 0, 0x10}; });
     }},
};

// The part being written when the stop comes is written whole, with the
// steps that complete it; no further part is begun, and every wait after it
// ends at once; the update is told as stopped, with the parts written and
// those not. A stop before a part's first erase leaves it unwritten.
TEST_P(FirmwareStopTest, ThePartBeingWrittenEndsAndNoFurtherPartIsBegun)
{
    const StopCase &c = GetParam();
    useModel(c.model);
    // Long waits that a stop must not sleep out: ten polls a second apart
    // for a chip that never tells it is done, a ten-second restart.
    timing.IdlePollCount = 10;
    // Ten polls a second apart, a 10-second reboot and 1-second count-down steps: any one of these
    // slept out would exceed the 1000 ms limit below.
    timing.IdlePollIntervalSpecial = 1000;
    timing.McuRebootWait = 10000;
    timing.CommandCountdownStep = 1000;
    // The chip keeps reporting busy for 1000 reads, so only the stop can end an update-done wait.
    device.updateProcessor([](ProcessorState &s) { s.operationReads = 1000; });
    // prepare installs its handler before stopAt wraps the same command, so the stop wrapper sits
    // outside it.
    if (c.prepare)
        c.prepare(*this);
    stopAt(c.command, c.at);
    // Clears the wait totals, so pauseMs covers this update alone.
    ResetWaitTotals();

    // The package is a release one unless its first part's y field is 20.
    EXPECT_EQ(update(makePackage(c.model == Typed ? 2 : 1, c.model, c.parts().front().y != 20, c.parts()), c.model),
              c.succeeds);
    // A stopped update reports StoppedJobResult and sets JobStopped rather than counting as a
    // failure.
    EXPECT_EQ(link.FSendResult, c.succeeds ? seOK : StoppedJobResult);
    EXPECT_EQ(shared.JobStopped, !c.succeeds) << "told as stopped, not as failed";
    EXPECT_EQ(texts().last().toStdString(), c.told);
    EXPECT_LT(WaitTotals().pauseMs, 1000u) << "a wait was slept out after the stop";
    const ProcessorState state = device.processor();
    // Every mode bit the update set must be clear again, whichever step the stop came in.
    for (const auto &[reg, bits] : state.modeBits)
        EXPECT_EQ(bits, 0) << "every mode bit cleared, register " << int(reg);
    EXPECT_TRUE(device.faults().empty()) << device.faults().front();
    c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(Stops, FirmwareStopTest, testing::ValuesIn(StopCases),
                         [](const testing::TestParamInfo<StopCase> &info) { return "case" + std::to_string(info.index); });

// The account of a stopped update, in each language.
TEST(FirmwareStoppedText, NamesWhatWasWrittenAndWhatWasNot)
{
    const struct {
        std::vector<const char *> written, notWritten;
        const char *told;
    } cases[] = {
        {{}, {}, "The firmware update was stopped: the program was asked to end. No part was written. Run the update again."},
        {{"DSP1", "LCD"}, {"MCU"},
         "The firmware update was stopped: the program was asked to end. Parts written: DSP1, LCD. Parts not written: "
         "MCU. Run the update again."},
        {{}, {"FPGA1", "MCU"},
         "The firmware update was stopped: the program was asked to end. Parts not written: FPGA1, MCU. Run the "
         "update again."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FirmwareStoppedText(c.written, c.notWritten)().toStdString(), c.told);
    SwitchLanguage(nullptr, 2, false); // zh_cn
    EXPECT_EQ(FirmwareStoppedText({"DSP1", "LCD"}, {"MCU"})().toStdString(),
              "固件升级已停止：程序已被要求退出。已写入的部分：DSP1、LCD。未写入的部分：MCU。请重新运行升级。");
    // Switches back to the default language so that later tests read English texts.
    SwitchLanguage(nullptr, DefaultLanguageIndex, false);
}

} // namespace
