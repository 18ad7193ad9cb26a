// The program as a process of its own (tests/program_child), sent real
// signals while it updates a processor's firmware: over the test device's
// pseudo-terminal and over TCP on loopback, with a package of several parts.
// A signal lets the part being written end with the steps that complete it,
// and begins no further part; the status line and the standard error output
// name that flash while it is written, and only then; the update's end is
// told there, as stopped with the parts written and those not, or as
// completed when the signal came after its last part. Signals sent together
// (a session's end, a terminal's close, timeout(1)) and a hangup whenever it
// comes are the same request; the settings are saved at the first signal, so
// that an operator's repeat, which ends the program at once, loses nothing
// chosen before.

#include "device/test_device.h"
#include "device/txc_commands.h"
#include "jobs_device/package_builder.h"
#include "model/full_disk.h"
#include "ui_device/shell/program_child_rig.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <sys/wait.h>
#include <termios.h>

namespace {

using programrig::ChildProgram;
using programrig::ProgramInTerminal;
using programrig::ProgramProcess;
using programrig::ask;
using programrig::hasLine;
using programrig::letPass;
using programrig::lineOf;
using programrig::lockFiles;
using programrig::ownLockFolder;
using programrig::sameLine;
using programrig::savedWhole;
using programrig::sendAndSeeTaken;
using programrig::setSlowLine;
using programrig::settingsPath;
using programrig::waitUntil;
using firmwaretest::Part;

// A family-1 model with a DSP, an LCD, a main controller and a sending card.
constexpr Word UpdatedModel = 1002;
constexpr Word UpdatedCardType = 77;
constexpr std::uint32_t UpdatedMcuSignal = 0x10000, UpdatedMcuAddr = 0x10009;
constexpr std::uint32_t UpdatedLcdSignal = 0x100000;
constexpr std::uint32_t UpdatedDspAddr = 0x400000;
const char *const kUpdatedCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="1"><KSM_List>
  <KSM KSM_Type="1002" KSM_Name="Updated" KSM_Protocol="1" Range_WinCount="2" Package_Data_Len="512"
       Enable_LCD="1" Enable_TXC1="1" Firmware_MCU_MCUSignal="65536" Firmware_MCU_MCUAddr="65545"
       Firmware_MCU_LCDSignal="1048576" Firmware_MCU_LCDAddr="1048577" Firmware_MCU_DSP1Addr="4194304">
    <KSM_TX_List Controller_Class="0"><KSM_TXC Controller_Type="77"/></KSM_TX_List>
  </KSM>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)";

const TAnsiCharArray Dsp = firmwaretest::bytesOf(256 * 1024, 7); // 512 blocks
const TAnsiCharArray Lcd = firmwaretest::markedPart(4096, {0x11, 0x22, 0x33, 0x44});
const TAnsiCharArray Mcu = firmwaretest::bytesOf(2048, 1);
const TAnsiCharArray Card = firmwaretest::txcImage(UpdatedCardType, 2, 64 * 1024);

std::uint32_t addressOf(const testdevice::DeviceRequest &r)
{
    return r.payload.size() < 4 ? 0 : r.payload[0] | (r.payload[1] << 8) | (r.payload[2] << 16) | (r.payload[3] << 24);
}

enum class Medium { Serial, Tcp };

// The test device as that model on its pseudo-terminal or its TCP port,
// with its sending card; the program's settings, catalogue and package in
// home.
struct UpdateRig {
    testdevice::TestDevice device;
    testdevice::SendingCards cards{device};
    QTemporaryDir home;
    Medium medium = Medium::Serial;
    termios before{};

    ::testing::AssertionResult start(Medium on, const std::vector<Part> &parts, int language = 1)
    {
        medium = on;
        if (!device.start())
            return ::testing::AssertionFailure() << device.errorString();
        testdevice::DeviceVersion v;
        v.ksmType = UpdatedModel;
        device.setVersion(v);
        testdevice::DeviceVersion card;
        card.ksmType = UpdatedCardType;
        cards.plug(0, card);
        // Each block answered a little late, so that a signal finds the
        // write going on.
        testdevice::DeviceFault slow;
        slow.kind = testdevice::DeviceFault::Late;
        slow.delayMs = 5;
        device.setFault(0x71, slow);

        nlohmann::json settings{{"LanguageID", language}};
        if (on == Medium::Serial) {
            if (!setSlowLine(device.ptyPath()) || !lineOf(device.ptyPath(), before))
                return ::testing::AssertionFailure() << "the line of " << device.ptyPath();
            settings["Comm_Mode"] = 0;
            settings["SerialPortPath"] = device.ptyPath();
        } else {
            settings["Comm_Mode"] = 1;
            settings["Nic_ConnectMode"] = 1;
            settings["Nic_AdapterID"] = "lo";
            settings["Nic_IPAddress"] = device.address();
            settings["Nic_Port"] = device.tcpPort();
        }
        const QString path = settingsPath(home);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!write(path, QByteArray::fromStdString(settings.dump())) || !write(cataloguePath(), kUpdatedCatalogue)
            || !write(packagePath(), QByteArray(reinterpret_cast<const char *>(package(parts).data()),
                                                qsizetype(package(parts).size()))))
            return ::testing::AssertionFailure() << "the files in " << home.path().toStdString();
        return ::testing::AssertionSuccess();
    }

    static TAnsiCharArray package(const std::vector<Part> &parts)
    {
        return firmwaretest::makePackage(1, UpdatedModel, false, parts);
    }
    static bool write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    QString cataloguePath() const { return home.filePath(QStringLiteral("catalogue.xml")); }
    QString packagePath() const { return home.filePath(QStringLiteral("update.ksm")); }

    QStringList args() const
    {
        QStringList a{QStringLiteral("run"), QStringLiteral("--catalogue=") + cataloguePath()};
        if (medium == Medium::Tcp)
            a << QStringLiteral("--loopback-adapter");
        return a;
    }

    // The package chosen on the firmware page and its update started, as the
    // operator does.
    ::testing::AssertionResult startUpdate(ProgramProcess &program)
    {
        for (const auto &step : {std::pair{std::string("await rzbtbtn_Upgrade_Openfile"),
                                           std::string("READY rzbtbtn_Upgrade_Openfile")},
                                 {"open " + packagePath().toStdString(), std::string()},
                                 {std::string("click rzbtbtn_Upgrade_Openfile"),
                                  std::string("CLICKED rzbtbtn_Upgrade_Openfile")},
                                 {std::string("await rzbtbtn_Upgrade_Update"), std::string("READY rzbtbtn_Upgrade_Update")},
                                 {std::string("click rzbtbtn_Upgrade_Update"),
                                  std::string("CLICKED rzbtbtn_Upgrade_Update")}}) {
            if (step.second.empty()) {
                if (!program.tell(step.first.c_str()))
                    return ::testing::AssertionFailure() << "the program takes no input";
                continue;
            }
            if (const auto asked = ask(program, step.first, step.second); !asked)
                return asked;
        }
        return ::testing::AssertionSuccess();
    }

    // The program closed as its close does: the settings saved and, on the
    // serial line, the port's lock file gone and the line as it was found.
    void expectClosedCleanly(const std::string &output)
    {
        EXPECT_TRUE(savedWhole(home)) << "the settings are saved\n" << output;
        EXPECT_EQ(output.find("did not stop"), std::string::npos) << "the close gave up on its worker\n" << output;
        if (medium != Medium::Serial)
            return;
        EXPECT_TRUE(lockFiles().isEmpty()) << lockFiles().join(QLatin1Char(',')).toStdString();
        termios after{};
        ASSERT_TRUE(lineOf(device.ptyPath(), after));
        EXPECT_TRUE(sameLine(before, after)) << "the line is left as it was found: speed " << cfgetospeed(&after);
    }

    int blocksAt(std::uint32_t from, std::uint32_t length, Word destination = 0xF101) const
    {
        int n = 0;
        for (const testdevice::DeviceRequest &r : device.requests())
            if (r.command == 0x71 && r.dst == destination && addressOf(r) >= from && addressOf(r) < from + length)
                ++n;
        return n;
    }
    bool erasedAt(std::uint32_t from, std::uint32_t length) const
    {
        for (const testdevice::DeviceRequest &r : device.requests())
            if (r.command == 0x70 && r.dst == 0xF101 && addressOf(r) >= from && addressOf(r) < from + length)
                return true;
        return false;
    }
};

std::string notice(const char *part)
{
    return std::string("The program was asked to end: it ends once the write to the ") + part
           + " flash is done. Ctrl+C or SIGTERM again, one second or more after the first signal, ends it at once "
             "and leaves that flash half-written.";
}

const char *const Completed = "Update Video processor firmware successfully!";

const char *const NotWrittenAtAll =
    "The firmware update was stopped: the program was asked to end. Parts not written: DSP, LCD, MCU. Run the "
    "update again.";

// Where the signal comes, what the program tells and what the device holds.
struct SignalPoint {
    const char *where;
    std::vector<Part> parts;
    int signal;
    // Set up the device before the program starts (may be empty).
    std::function<void(UpdateRig &)> prepare;
    // True once the signal is due.
    std::function<bool(UpdateRig &, ProgramProcess &)> due;
    const char *noticeOf; // the flash the notice names; null: no notice
    const char *told;     // how the update ended, on the standard error output
    std::function<void(UpdateRig &)> check;
};

// DSP's write, the first part of three, under way.
SignalPoint inTheFirstPart()
{
    return {"in the middle of the first part",
            {{PartIndex_MCU, 1, Mcu}, {PartIndex_DSP, 1, Dsp}, {PartIndex_LCD, 1, Lcd}},
            SIGTERM,
            {},
            [](UpdateRig &rig, ProgramProcess &) { return rig.blocksAt(UpdatedDspAddr, 0x200000) >= 50; },
            "DSP",
            "The firmware update was stopped: the program was asked to end. Parts written: DSP. Parts not written: "
            "LCD, MCU. Run the update again.",
            [](UpdateRig &rig) {
                EXPECT_EQ(rig.device.readFlash(UpdatedDspAddr, Dsp.size()), Dsp)
                    << "the part being written is written whole";
                EXPECT_FALSE(rig.erasedAt(UpdatedLcdSignal, 0x155000));
                EXPECT_FALSE(rig.erasedAt(UpdatedMcuSignal, 0x40000));
                EXPECT_EQ(rig.device.requestCount(0x84), 0) << "no restart";
            }};
}

// What the device, the settings and the line hold once the program has ended
// on a signal that came at point: no mode bit left set, the point's own
// checks, and the program closed as its close does.
void expectLeftAsAfterOneSignal(UpdateRig &rig, ProgramProcess &program, const SignalPoint &point)
{
    const testdevice::ProcessorState state = rig.device.processor();
    for (const auto &[reg, bits] : state.modeBits)
        EXPECT_EQ(bits, 0) << "every mode bit cleared, register " << int(reg);
    EXPECT_TRUE(rig.device.faults().empty()) << rig.device.faults().front();
    point.check(rig);
    rig.expectClosedCleanly(program.output());
}

// The program ended on one signal at point, as that signal does, and told
// on its standard error output what it waited for and how the update ended.
void expectEndedAsOneSignal(UpdateRig &rig, ProgramProcess &program, const SignalPoint &point, int endedBy)
{
    const std::string output = program.output();
    EXPECT_TRUE(WIFSIGNALED(program.status()) && WTERMSIG(program.status()) == endedBy)
        << "status " << program.status() << "\n" << output;
    if (point.noticeOf) {
        EXPECT_TRUE(hasLine(output, notice(point.noticeOf))) << output;
    } else {
        EXPECT_EQ(output.find("The program was asked to end: it ends once"), std::string::npos)
            << "no write was waited for\n" << output;
    }
    // Told before the program ends, whichever comes first of the worker's
    // end and the close's retry; no part failed.
    EXPECT_TRUE(hasLine(output, point.told)) << output;
    EXPECT_EQ(output.find("failed"), std::string::npos) << output;
    expectLeftAsAfterOneSignal(rig, program, point);
}

const std::vector<SignalPoint> &signalPoints()
{
    static const std::vector<SignalPoint> points = {
        {"before the first erase (the device has not answered the DSP's mode bit yet)",
         {{PartIndex_MCU, 1, Mcu}, {PartIndex_DSP, 1, Dsp}, {PartIndex_LCD, 1, Lcd}}, SIGTERM,
         [](UpdateRig &rig) {
             const testdevice::TestDevice::Handler write = rig.device.handler(0xA0);
             rig.device.setHandler(0xA0, [write](testdevice::TestDevice &d, const testdevice::DeviceRequest &r) {
                 if (r.payload == TAnsiCharArray{9, 0x10, 0, 0x10})
                     return std::optional<TAnsiCharArray>();
                 return write(d, r);
             });
         },
         [](UpdateRig &rig, ProgramProcess &) {
             for (const testdevice::DeviceRequest &r : rig.device.requests())
                 if (r.command == 0xA0 && r.payload == TAnsiCharArray{9, 0x10, 0, 0x10})
                     return true;
             return false;
         },
         nullptr, NotWrittenAtAll,
         [](UpdateRig &rig) {
             EXPECT_EQ(rig.device.requestCount(0x70), 0) << "nothing erased";
             EXPECT_EQ(rig.device.requestCount(0x71), 0);
         }},
        inTheFirstPart(),
        {"in the update-done wait of a part", {{PartIndex_DSP, 1, firmwaretest::bytesOf(8192, 7)}, {PartIndex_LCD, 1, Lcd}},
         SIGHUP,
         [](UpdateRig &rig) {
             // The DSP never tells that it took its image.
             rig.device.updateProcessor([](testdevice::ProcessorState &s) { s.operationReads = 100000; });
         },
         [](UpdateRig &rig, ProgramProcess &) {
             bool triggered = false;
             for (const testdevice::DeviceRequest &r : rig.device.requests()) {
                 triggered = triggered || (r.command == 0xA0 && r.payload == TAnsiCharArray{4, 1, 0, 1});
                 if (triggered && r.command == 0xA1 && r.payload == TAnsiCharArray{9})
                     return true;
             }
             return false;
         },
         nullptr,
         "The firmware update was stopped: the program was asked to end. Parts written: DSP. Parts not written: LCD. "
         "Run the update again.",
         [](UpdateRig &rig) { EXPECT_FALSE(rig.erasedAt(UpdatedLcdSignal, 0x155000)); }},
        {"in the restart count-down of the main controller, the last part",
         {{PartIndex_MCU, 1, Mcu}, {PartIndex_LCD, 1, Lcd}}, SIGTERM, {},
         [](UpdateRig &rig, ProgramProcess &program) {
             if (rig.device.requestCount(0x84) == 0)
                 return false;
             program.tell("status");
             return waitUntil([&] { return program.output().find("\nSTATUS ") != std::string::npos; })
                    && program.output().rfind("please wait(") != std::string::npos
                    && program.output().rfind("please wait(") > program.output().rfind("\nSTATUS ");
         },
         nullptr, Completed,
         [](UpdateRig &rig) {
             EXPECT_EQ(rig.device.readFlash(UpdatedMcuAddr, Mcu.size()), Mcu);
             EXPECT_EQ(rig.device.requestCount(0x84), 1);
         }},
        {"during a sending card's part", {{PartIndex_LCD, 1, Lcd}, {PartIndex_TXC1, 1, Card}}, SIGTERM, {},
         [](UpdateRig &rig, ProgramProcess &) { return rig.blocksAt(0, 0xFFFFFFFF, 0xF000) >= 20; },
         "sending card (FPGA)", Completed,
         [](UpdateRig &rig) {
             EXPECT_EQ(rig.cards.readFlash(0, 0x140000, Card.size()), Card) << "slot 2, whole";
             EXPECT_EQ(rig.cards.readFlash(0, 0x7F000, 1), TAnsiCharArray{2}) << "the card starts its new image";
             EXPECT_EQ(rig.cards.reboots(0), 1);
         }},
    };
    return points;
}

TEST(ProgramSignals, ASignalDuringAFirmwareUpdateWaitsOnlyForThePartBeingWritten)
{
    if (!InPrivateMounts())
        return; // it ran in a process of its own, whose outcome is this test's
    ASSERT_TRUE(ownLockFolder());

    for (const Medium medium : {Medium::Serial, Medium::Tcp}) {
        for (const SignalPoint &point : signalPoints()) {
            SCOPED_TRACE(testing::Message() << (medium == Medium::Serial ? "serial line, " : "TCP, ")
                                            << signalName(point.signal) << " " << point.where);
            UpdateRig rig;
            ASSERT_TRUE(rig.start(medium, point.parts));
            if (point.prepare)
                point.prepare(rig);
            ChildProgram program(rig.args(), rig.home);
            ASSERT_TRUE(program.started());
            ASSERT_TRUE(rig.startUpdate(program));
            ASSERT_TRUE(waitUntil([&] { return program.ended() || point.due(rig, program); })) << program.output();
            ASSERT_FALSE(program.ended()) << program.output();

            ASSERT_EQ(::kill(program.pid(), point.signal), 0);
            ASSERT_TRUE(waitUntil([&] { return program.ended(); })) << "the program did not end: " << program.output();
            expectEndedAsOneSignal(rig, program, point, point.signal);
        }
    }
}

// Signals that a system sends together are one request, the first one's: a
// session's end (SIGTERM, then SIGHUP), a terminal's close as its shell and
// the kernel send it (SIGHUP twice), timeout(1) (its signal to the program,
// then to its group). The test holds the event loop while it sends them, so
// that both handlers run before the loop has taken the first, as they do when
// the system sends them. A hangup that comes later is no repeat either. The
// write under way ends whole, nothing later is begun, the update's end is
// told, the settings are saved and the port released, and the program ends as
// the first signal does.
TEST(ProgramSignals, SignalsSentTogetherAreOneRequestAndLetTheWriteEnd)
{
    if (!InPrivateMounts())
        return; // it ran in a process of its own, whose outcome is this test's
    ASSERT_TRUE(ownLockFolder());

    const struct {
        const char *what;
        int first, later;
        int laterMs; // after the first was taken; 0: back to back
        Medium medium;
    } cases[] = {
        {"a session's end", SIGTERM, SIGHUP, 0, Medium::Serial},
        {"a terminal's close", SIGHUP, SIGHUP, 0, Medium::Serial},
        {"timeout(1)", SIGTERM, SIGTERM, 0, Medium::Tcp},
        {"the terminal closed after a kill", SIGTERM, SIGHUP, 1500, Medium::Tcp},
    };
    const SignalPoint point = inTheFirstPart();
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << ": " << signalName(c.first) << ", then " << signalName(c.later)
                                        << (c.medium == Medium::Serial ? ", serial line" : ", TCP"));
        UpdateRig rig;
        ASSERT_TRUE(rig.start(c.medium, point.parts));
        ChildProgram program(rig.args(), rig.home);
        ASSERT_TRUE(program.started());
        ASSERT_TRUE(rig.startUpdate(program));
        ASSERT_TRUE(waitUntil([&] { return program.ended() || point.due(rig, program); })) << program.output();
        ASSERT_FALSE(program.ended()) << program.output();

        if (c.laterMs == 0) {
            ASSERT_TRUE(ask(program, "pause", "PAUSED"));
            ASSERT_TRUE(sendAndSeeTaken(program, c.first));
            ASSERT_TRUE(sendAndSeeTaken(program, c.later));
            if (!program.ended()) {
                ASSERT_TRUE(program.tell("resume"));
            }
        } else {
            ASSERT_EQ(::kill(program.pid(), c.first), 0);
            // Its notice is out once the event loop has taken it, after its
            // handler ran.
            ASSERT_TRUE(waitUntil([&] { return program.ended() || hasLine(program.output(), notice("DSP")); }))
                << program.output();
            letPass(c.laterMs);
            ASSERT_FALSE(program.ended()) << program.output();
            ASSERT_LT(rig.blocksAt(UpdatedDspAddr, 0x200000), 512) << "the later signal comes during the write";
            ASSERT_EQ(::kill(program.pid(), c.later), 0);
        }
        ASSERT_TRUE(waitUntil([&] { return program.ended(); })) << "the program did not end: " << program.output();
        expectEndedAsOneSignal(rig, program, point, c.first);
    }
}

// The program in the foreground of an interactive shell on a terminal, its
// standard error on the terminal, as an operator starts it; the terminal is
// closed (its window, an ssh connection) during the write: the shell's
// hangup and the kernel's come. The write ends whole, as above, and nothing
// fails on the terminal that has gone, whatever is written to it.
TEST(ProgramSignals, ATerminalClosedDuringTheWriteLetsItEnd)
{
    if (!InPrivateMounts(ProcessesSeen::Own))
        return; // it ran in a process of its own, whose outcome is this test's
    ASSERT_TRUE(ownLockFolder());

    const SignalPoint point = inTheFirstPart();
    UpdateRig rig;
    ASSERT_TRUE(rig.start(Medium::Serial, point.parts));
    ProgramInTerminal program(rig.args(), rig.home);
    ASSERT_EQ(program.why(), "");
    ASSERT_TRUE(rig.startUpdate(program)) << program.readTerminal();
    ASSERT_EQ(program.foreground(), ::getpgid(program.pid())) << "in the terminal's foreground";
    ASSERT_TRUE(waitUntil([&] { return program.ended() || point.due(rig, program); })) << program.output();
    ASSERT_FALSE(program.ended()) << program.output();

    program.closeTerminal();
    ASSERT_TRUE(waitUntil([&] { return program.ended(); })) << "the program did not end: " << program.output();
    EXPECT_TRUE(WIFSIGNALED(program.status()) && WTERMSIG(program.status()) == SIGHUP)
        << "status " << program.status() << "\n" << program.output();
    // What it told is on the terminal that has gone.
    expectLeftAsAfterOneSignal(rig, program, point);
}

// An operator's repeat, a second or more after the first signal, ends the
// program at once, cutting the write the first one waited for; what the
// operator chose before the first signal (here the interface language) was
// saved at the first, so nothing of it is lost.
TEST(ProgramSignals, ARepeatedSignalEndsTheUpdateAtOnceAndLosesNothingChosenBeforeTheFirst)
{
    if (!InPrivateMounts())
        return; // it ran in a process of its own, whose outcome is this test's
    ASSERT_TRUE(ownLockFolder());

    const struct {
        int first, second;
    } cases[] = {{SIGINT, SIGINT}, {SIGTERM, SIGTERM}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << signalName(c.first) << ", then " << signalName(c.second));
        UpdateRig rig;
        ASSERT_TRUE(rig.start(Medium::Serial, {{PartIndex_DSP, 1, Dsp}, {PartIndex_LCD, 1, Lcd}}));
        ChildProgram program(rig.args(), rig.home);
        ASSERT_TRUE(program.started());
        ASSERT_TRUE(ask(program, "await rzbtbtn_Upgrade_Openfile", "READY rzbtbtn_Upgrade_Openfile"));
        ASSERT_TRUE(ask(program, "trigger mni_Russian", "TRIGGERED mni_Russian"));
        ASSERT_TRUE(rig.startUpdate(program));
        ASSERT_TRUE(waitUntil([&] { return program.ended() || rig.blocksAt(UpdatedDspAddr, 0x200000) >= 20; }))
            << program.output();
        ASSERT_FALSE(program.ended()) << program.output();

        ASSERT_EQ(::kill(program.pid(), c.first), 0);
        // The first is taken once its notice is out, in the language chosen;
        // the settings are on disk by then.
        ASSERT_TRUE(waitUntil([&] {
            return program.ended()
                   || program.output().find("Программа получила запрос на завершение") != std::string::npos;
        })) << program.output();
        letPass(1000);
        ASSERT_FALSE(program.ended()) << program.output();
        ASSERT_LT(rig.blocksAt(UpdatedDspAddr, 0x200000), 512) << "the repeat comes during the write";
        ASSERT_EQ(::kill(program.pid(), c.second), 0);
        ASSERT_TRUE(waitUntil([&] { return program.ended(); }, 30000)) << program.output();
        EXPECT_TRUE(WIFSIGNALED(program.status()) && WTERMSIG(program.status()) == c.second)
            << "status " << program.status() << "\n" << program.output();
        EXPECT_LT(rig.blocksAt(UpdatedDspAddr, 0x200000), 512) << "ended at once, the write cut";

        QFile saved(settingsPath(rig.home));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const auto json = nlohmann::json::parse(saved.readAll().toStdString(), nullptr, false);
        ASSERT_TRUE(json.is_object()) << program.output();
        EXPECT_EQ(json.value("LanguageID", -1), 7) << "the language chosen before the first signal";
    }
}

} // namespace
