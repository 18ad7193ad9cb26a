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
#include "model/full_disk.h"
#include "ui_device/shell/program_child_rig.h"
#include "ui_device/shell/update_rig.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include <sys/resource.h>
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
using updaterig::Completed;
using updaterig::Dsp;
using updaterig::Lcd;
using updaterig::Mcu;
using updaterig::Card;
using updaterig::Medium;
using updaterig::NotWrittenAtAll;
using updaterig::Part;
using updaterig::SignalPoint;
using updaterig::UpdateRig;
using updaterig::UpdatedDspAddr;
using updaterig::UpdatedLcdSignal;
using updaterig::UpdatedMcuAddr;
using updaterig::UpdatedMcuSignal;
using updaterig::expectLeftAsAfterOneSignal;
using updaterig::inTheFirstPart;
using updaterig::notice;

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
// closed (its window, an ssh connection) during the write. The program ends
// by SIGHUP once the write has ended whole, as above, and nothing fails on
// the terminal that has gone, whatever is written to it. The shell's hangup
// and the kernel's come as they come: as often as not they merge while
// pending, so this does not show that two hangups are one request; the
// forced pair of hangups above does.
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

// The program's standard error a pipe whose reader has gone by the time the
// program first writes to it: the reader closed by the test before SIGINT, or
// `PROG 2>&1 | tee FILE` in the foreground of a terminal's shell and Ctrl+C
// typed, which ends tee with the program's signal (the test holds the
// program's event loop until tee has gone, so that the notice meets no
// reader). Those writes fail and are let go: the write under way ends whole,
// nothing later is begun, the settings are saved and the port released, and
// the program ends as by SIGINT. What it told is lost with the pipe.
TEST(ProgramSignals, AReaderGoneFromStandardErrorLetsTheWriteEnd)
{
    if (!InPrivateMounts(ProcessesSeen::Own))
        return; // it ran in a process of its own, whose outcome is this test's
    ASSERT_TRUE(ownLockFolder());

    const struct {
        const char *how;
        Medium medium;
        bool terminal;
    } cases[] = {
        {"a pipe whose reader has gone, then SIGINT", Medium::Serial, false},
        {"a pipe whose reader has gone, then SIGINT", Medium::Tcp, false},
        {"PROG 2>&1 | tee FILE in a terminal, Ctrl+C typed", Medium::Serial, true},
    };
    const SignalPoint point = inTheFirstPart();
    const auto due = [&](UpdateRig &rig, ProgramProcess &program) {
        ASSERT_TRUE(rig.startUpdate(program));
        ASSERT_TRUE(waitUntil([&] { return program.ended() || point.due(rig, program); })) << program.output();
        ASSERT_FALSE(program.ended()) << program.output();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.how << (c.medium == Medium::Serial ? ", serial line" : ", TCP"));
        UpdateRig rig;
        ASSERT_TRUE(rig.start(c.medium, point.parts));
        if (!c.terminal) {
            ChildProgram program(rig.args(), rig.home, {}, {}, programrig::ErrorOutput::ToPipe);
            ASSERT_TRUE(program.started());
            due(rig, program);
            program.closeErrorReader();
            ASSERT_EQ(::kill(program.pid(), SIGINT), 0);
            ASSERT_TRUE(waitUntil([&] { return program.ended(); })) << "the program did not end: " << program.output();
            EXPECT_TRUE(WIFSIGNALED(program.status()) && WTERMSIG(program.status()) == SIGINT)
                << "status " << program.status() << "\n" << program.output();
            expectLeftAsAfterOneSignal(rig, program, point);
            continue;
        }
        ProgramInTerminal program(rig.args(), rig.home, ProgramInTerminal::Command::ThroughTee);
        ASSERT_EQ(program.why(), "");
        due(rig, program);
        ASSERT_TRUE(ask(program, "pause", "PAUSED"));
        ASSERT_TRUE(program.type("\x03"));
        // tee and the program got SIGINT together; once tee has gone, the
        // program's handler has taken it when it is no longer pending.
        ASSERT_TRUE(waitUntil([&] {
            return programrig::gone(program.tee())
                   && !programrig::inMask(programrig::signalMask(program.pid(), "ShdPnd"), SIGINT);
        })) << "tee did not end with Ctrl+C: " << program.readTerminal();
        ASSERT_TRUE(program.tell("resume"));
        ASSERT_TRUE(waitUntil([&] { return program.ended(); })) << "the program did not end: " << program.output();
        EXPECT_EQ(program.shellStatus(), 128 + SIGINT) << program.readTerminal();
        expectLeftAsAfterOneSignal(rig, program, point);
    }
}

// A settings file that the environment does not let grow to its size
// (ulimit -f, set once the update runs): its write at the signal fails
// instead of ending the program (SIGXFSZ). The failure is told, the file as
// it was is kept, and the part being written ends whole as above.
TEST(ProgramSignals, AFileSizeLimitTheSettingsExceedLetsTheWriteEnd)
{
    if (!InPrivateMounts())
        return; // it ran in a process of its own, whose outcome is this test's
    ASSERT_TRUE(ownLockFolder());

    const SignalPoint point = inTheFirstPart();
    UpdateRig rig;
    ASSERT_TRUE(rig.start(Medium::Serial, point.parts));
    QFile settings(settingsPath(rig.home));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray before = settings.readAll();
    settings.close();
    ChildProgram program(rig.args(), rig.home);
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(rig.startUpdate(program));
    ASSERT_TRUE(waitUntil([&] { return program.ended() || point.due(rig, program); })) << program.output();
    ASSERT_FALSE(program.ended()) << program.output();

    // Room for what the program tells in its output file, not for its
    // settings (near 3 KB).
    const rlimit limit{2048, 2048};
    ASSERT_EQ(::prlimit(program.pid(), RLIMIT_FSIZE, &limit, nullptr), 0) << std::strerror(errno);
    ASSERT_EQ(::kill(program.pid(), SIGINT), 0);
    ASSERT_TRUE(waitUntil([&] { return program.ended(); })) << "the program did not end: " << program.output();
    const std::string output = program.output();
    EXPECT_TRUE(WIFSIGNALED(program.status()) && WTERMSIG(program.status()) == SIGINT)
        << "status " << program.status() << "\n" << output;
    EXPECT_TRUE(hasLine(output, "The settings could not be saved.")) << output;
    EXPECT_TRUE(hasLine(output, point.told)) << output;
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_EQ(settings.readAll(), before) << "the settings file as it was";

    for (const auto &[reg, bits] : rig.device.processor().modeBits)
        EXPECT_EQ(bits, 0) << "every mode bit cleared, register " << int(reg);
    point.check(rig);
    EXPECT_TRUE(lockFiles().isEmpty()) << lockFiles().join(QLatin1Char(',')).toStdString();
    termios after{};
    ASSERT_TRUE(lineOf(rig.device.ptyPath(), after));
    EXPECT_TRUE(sameLine(rig.before, after)) << "the line is left as it was found: speed " << cfgetospeed(&after);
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
