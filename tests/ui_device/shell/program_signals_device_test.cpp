// The program as a process of its own (tests/program_child, the program's
// own run on a desktop of the test's), sent real signals: SIGTERM, SIGHUP and
// SIGINT end it as its window's close does, while a job runs on the test
// device's serial line as well as when it is idle: the settings are saved,
// the port's lock file is gone and the line has its settings from before;
// then the process ends as by the signal. And a close that gave up on a
// worker stuck in a system call leaves the worker nothing of the window or
// the application to touch when the call returns after they have gone. A
// box of the start or of the close that is open when the signal comes is
// closed with its answer; an operator's repeat of a signal ends the program
// at once; a signal the program was started with ignored stays ignored.
//
// The lock files go into a lock folder of the test's own, and the settings
// that cannot be saved onto a full disk of its own: those tests run in a
// private mount namespace.

#include "device/test_device.h"
#include "link/cmd_memory.h"
#include "link/prompt_service.h"
#include "model/full_disk.h"
#include "ui_device/shell/program_child_rig.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

using programrig::ChildProgram;
using programrig::ask;
using programrig::SignalledModel;
using programrig::SignalledRig;
using programrig::firstRequestAfter;
using programrig::hasLine;
using programrig::inMask;
using programrig::letPass;
using programrig::lineOf;
using programrig::lockFiles;
using programrig::ownLockFolder;
using programrig::sameLine;
using programrig::savedWhole;
using programrig::setSlowLine;
using programrig::settingsPath;
using programrig::signalMask;
using programrig::waitUntil;
using programrig::writeSettings;

TEST(ProgramSignals, ASignalEndsTheProgramAsItsCloseDoesWithAJobRunningOrNot)
{
    if (!InPrivateMounts())
        return; // it ran in a process of its own, whose outcome is this test's
    ASSERT_TRUE(ownLockFolder());

    const struct {
        int number;
        bool jobRunning; // a search the device does not answer, or none
    } cases[] = {{SIGTERM, true}, {SIGHUP, true}, {SIGINT, false}, {SIGTERM, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << signalName(c.number) << (c.jobRunning ? " during a job" : " when idle"));
        testdevice::TestDevice device;
        ASSERT_TRUE(device.start()) << device.errorString();
        if (c.jobRunning) {
            testdevice::DeviceFault silence;
            silence.kind = testdevice::DeviceFault::Silence;
            device.setFault(testdevice::TestDevice::AnyCommand, silence);
        } // else it answers as a model the catalogue lacks: the search ends at once
        ASSERT_TRUE(setSlowLine(device.ptyPath()));
        termios before{};
        ASSERT_TRUE(lineOf(device.ptyPath(), before));

        QTemporaryDir home;
        writeSettings(home, QString::fromStdString(device.ptyPath()));
        ChildProgram program({QStringLiteral("run")}, home);
        ASSERT_TRUE(program.started());
        // The search has opened the port (its lock file taken) and asked the
        // device: while a job runs, the lock file is there; when idle, the
        // search has ended and let it go. That search holds it for a few
        // milliseconds only, which a busy machine's test may never see: its
        // end is waited for, not its lock file.
        ASSERT_TRUE(waitUntil([&] {
            return program.ended() || (!device.requests().empty() && lockFiles().isEmpty() != c.jobRunning);
        })) << (c.jobRunning ? "no search under way: " : "the search did not end: ")
            << program.output();
        ASSERT_FALSE(program.ended()) << program.output();

        ASSERT_EQ(::kill(program.pid(), c.number), 0);
        ASSERT_TRUE(waitUntil([&] { return program.ended(); })) << "the program did not end: " << program.output();
        EXPECT_TRUE(WIFSIGNALED(program.status()) && WTERMSIG(program.status()) == c.number)
            << "ended by the signal once closed; status " << program.status() << "\n" << program.output();
        EXPECT_TRUE(savedWhole(home)) << "the settings are saved\n" << program.output();
        EXPECT_TRUE(lockFiles().isEmpty()) << lockFiles().join(QLatin1Char(',')).toStdString();
        termios after{};
        ASSERT_TRUE(lineOf(device.ptyPath(), after));
        EXPECT_TRUE(sameLine(before, after)) << "the line is left as it was found: speed " << cfgetospeed(&after);
    }
}

// A write of all parameters that waits for the device to report its new LED
// screen done (twenty polls of register 9, 800 ms apart, as the product
// waits): a signal stops the wait at once, and the program ends as its close
// does, never giving up on its worker.
TEST(ProgramSignals, ASignalStopsAJobWaitingForABusyDeviceAndTheProgramEndsAsItsCloseDoes)
{
    if (!InPrivateMounts())
        return; // it ran in a process of its own, whose outcome is this test's
    ASSERT_TRUE(ownLockFolder());

    for (const int number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signalName(number));
        SignalledRig rig;
        ASSERT_TRUE(rig.start());
        ChildProgram program(rig.args(), rig.home);
        ASSERT_TRUE(program.started());
        ASSERT_TRUE(ask(program, "await rztb_Paras_Send", "READY rztb_Paras_Send"));

        // The device holds other values than the program has read, and never
        // reports an update done.
        for (std::uint32_t n = 0; n < 256; ++n) {
            const std::uint32_t at = DeviceMemory::RamParameters + 2 * n;
            const TAnsiCharArray w = rig.device.readRam(at, 2);
            const Word value = Word((w[0] | (w[1] << 8)) + 1);
            rig.device.writeRam(at, {Byte(value & 0xFF), Byte(value >> 8)});
        }
        rig.device.setReg(9, 0x01);
        const std::size_t before = rig.device.requests().size();
        ASSERT_TRUE(ask(program, "click rztb_Paras_Send", "CLICKED rztb_Paras_Send"));

        // Waiting: the parameter block went out, and register 9 is polled.
        const auto isBlock = [](const testdevice::DeviceRequest &r) {
            return r.command == 0xB0 && !r.payload.empty() && r.payload[0] == 87;
        };
        const auto isPoll = [](const testdevice::DeviceRequest &r) {
            return r.command == 0xA1 && r.payload == TAnsiCharArray{9};
        };
        ASSERT_TRUE(waitUntil([&] {
            const auto requests = rig.device.requests();
            return program.ended()
                   || firstRequestAfter(requests, firstRequestAfter(requests, before, isBlock) + 1, isPoll)
                          < requests.size();
        })) << program.output();
        ASSERT_FALSE(program.ended()) << program.output();

        ASSERT_EQ(::kill(program.pid(), number), 0);
        ASSERT_TRUE(waitUntil([&] { return program.ended(); })) << "the program did not end: " << program.output();
        EXPECT_TRUE(WIFSIGNALED(program.status()) && WTERMSIG(program.status()) == number)
            << "status " << program.status() << "\n" << program.output();
        rig.expectClosedCleanly(program.output());
    }
}

TEST(ProgramSignals, AWorkerTheCloseGaveUpOnTouchesNothingOnceTheProgramHasGone)
{
    QTemporaryDir home;
    writeSettings(home, QStringLiteral("/dev/null"));
    // The process keeps on purpose what the given-up worker still uses.
    QString asan = qEnvironmentVariable("ASAN_OPTIONS");
    asan += asan.isEmpty() ? QStringLiteral("detect_leaks=0") : QStringLiteral(":detect_leaks=0");
    ChildProgram program({QStringLiteral("stuck")}, home, {QStringLiteral("ASAN_OPTIONS=") + asan});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(waitUntil([&] { return program.ended(); })) << program.output();
    const std::string output = program.output();
    EXPECT_TRUE(WIFEXITED(program.status()) && WEXITSTATUS(program.status()) == 0)
        << "status " << program.status() << "\n" << output;
    EXPECT_NE(output.find("CLOSED 15"), std::string::npos) << output;
    EXPECT_NE(output.find("TOUCHED 0\nENDED"), std::string::npos) << output;
    EXPECT_TRUE(savedWhole(home)) << output;
}

// A close that gave up on a worker stuck in a system call with the serial
// port open takes the port's lock files with it: they would name a process
// that has ended.
TEST(ProgramSignals, TheLockFilesOfAWorkerTheCloseGaveUpOnGoWithIt)
{
    if (!InPrivateMounts())
        return; // it ran in a process of its own, whose outcome is this test's
    ASSERT_TRUE(ownLockFolder());
    testdevice::TestDevice device;
    ASSERT_TRUE(device.start()) << device.errorString();
    QTemporaryDir home;
    writeSettings(home, QString::fromStdString(device.ptyPath()));
    QString asan = qEnvironmentVariable("ASAN_OPTIONS");
    asan += asan.isEmpty() ? QStringLiteral("detect_leaks=0") : QStringLiteral(":detect_leaks=0");
    ChildProgram program({QStringLiteral("stuck"), QStringLiteral("--open-port")}, home,
                         {QStringLiteral("ASAN_OPTIONS=") + asan});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(waitUntil([&] { return program.ended() || !lockFiles().isEmpty(); })) << program.output();
    ASSERT_TRUE(waitUntil([&] { return program.ended() || hasLine(program.output(), "CLOSED 15"); }))
        << program.output();
    ASSERT_FALSE(program.ended()) << program.output();
    EXPECT_TRUE(lockFiles().isEmpty()) << "left behind: " << lockFiles().join(QLatin1Char(',')).toStdString();

    ASSERT_TRUE(program.tell("release"));
    ASSERT_TRUE(waitUntil([&] { return program.ended(); })) << program.output();
    const std::string output = program.output();
    EXPECT_TRUE(WIFEXITED(program.status()) && WEXITSTATUS(program.status()) == 0)
        << "status " << program.status() << "\n" << output;
    EXPECT_NE(output.find("TOUCHED 0\nENDED"), std::string::npos) << output;
    EXPECT_TRUE(lockFiles().isEmpty());
}

// A box open where no close of the window's own can run any more: the start
// tells why it cannot go on (a model catalogue that cannot be loaded), or
// the close has run and tells that the settings could not be saved. And a
// box the started window shows (a settings file it could not use). A signal
// closes the box with the answer its close box gives, and the program ends
// as by the signal.
TEST(ProgramSignals, ASignalClosesABoxOfTheStartOrOfTheCloseAndEndsTheProgram)
{
    if (!InPrivateMounts())
        return; // it ran in a process of its own, whose outcome is this test's

    enum class Box { BadCatalogue, UnusableSettings, SaveFailed };
    const struct {
        Box box;
        int number;
        const char *what;
        const char *told; // in the box
    } cases[] = {
        {Box::BadCatalogue, SIGTERM, "a model catalogue that cannot be loaded", "catalogue.xml"},
        {Box::BadCatalogue, SIGINT, "a model catalogue that cannot be loaded", "catalogue.xml"},
        {Box::UnusableSettings, SIGHUP, "a settings file that cannot be used", "ScreenList.sc"},
        {Box::SaveFailed, SIGTERM, "settings that cannot be saved at the close", "could not be saved"},
        {Box::SaveFailed, SIGINT, "settings that cannot be saved at the close", "could not be saved"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << signalName(c.number) << " under the box of " << c.what);
        QTemporaryDir home;
        QStringList args{QStringLiteral("run")};
        std::unique_ptr<FullDisk> disk;
        switch (c.box) {
        case Box::BadCatalogue: {
            QFile catalogue(home.filePath(QStringLiteral("catalogue.xml")));
            ASSERT_TRUE(catalogue.open(QIODevice::WriteOnly));
            catalogue.write("<Models><Model");
            args << QStringLiteral("--catalogue=") + catalogue.fileName();
            break;
        }
        case Box::UnusableSettings: {
            writeSettings(home, QStringLiteral("/dev/null"));
            QFile settings(settingsPath(home));
            ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
            settings.write("{\"LanguageID\": 1, ");
            break;
        }
        case Box::SaveFailed:
            disk = std::make_unique<FullDisk>(64, QFileInfo(settingsPath(home)).absolutePath());
            ASSERT_TRUE(disk->mounted()) << disk->why().toStdString();
            writeSettings(home, QStringLiteral("/dev/null"));
            ASSERT_TRUE(disk->fill());
            break;
        }
        ChildProgram program(args, home);
        ASSERT_TRUE(program.started());
        if (c.box == Box::SaveFailed) {
            ASSERT_TRUE(program.tell("close"));
        }
        ASSERT_TRUE(waitUntil([&] { return program.ended() || program.output().find("BOX ") != std::string::npos; }))
            << program.output();
        ASSERT_FALSE(program.ended()) << program.output();

        ASSERT_EQ(::kill(program.pid(), c.number), 0);
        ASSERT_TRUE(waitUntil([&] { return program.ended(); }, 30000))
            << "the box stayed and the program ran on: " << program.output();
        const std::string output = program.output();
        EXPECT_TRUE(WIFSIGNALED(program.status()) && WTERMSIG(program.status()) == c.number)
            << "status " << program.status() << "\n" << output;
        const std::size_t box = output.find("BOX ");
        EXPECT_NE(output.find(c.told, box), std::string::npos) << output;
        EXPECT_NE(output.find("ANSWER " + std::to_string(int(PromptAnswer::Ok)), box), std::string::npos)
            << "the box was closed with its answer\n" << output;
    }
}

// The first signal's close waits for a worker stuck in a system call (up to
// its limit, far beyond this test's): the operator's repeat, a second or more
// after the first, ends the program at once, as that signal's default action
// does.
TEST(ProgramSignals, ARepeatedSignalEndsTheProgramAtOnceWhileTheFirstOneClosesIt)
{
    const struct {
        int first;
        int second;
    } cases[] = {{SIGTERM, SIGTERM}, {SIGHUP, SIGINT}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << signalName(c.first) << ", then " << signalName(c.second));
        QTemporaryDir home;
        writeSettings(home, QStringLiteral("/dev/null"));
        ChildProgram program({QStringLiteral("hold")}, home);
        ASSERT_TRUE(program.started());
        ASSERT_TRUE(waitUntil([&] { return program.ended() || program.output().find("STUCK") != std::string::npos; }))
            << program.output();
        ASSERT_FALSE(program.ended()) << program.output();

        ASSERT_EQ(::kill(program.pid(), c.first), 0);
        // Its close saves the settings first, once the event loop has taken
        // it, after its handler ran.
        ASSERT_TRUE(waitUntil([&] { return program.ended() || savedWhole(home); })) << program.output();
        letPass(1000);
        ASSERT_FALSE(program.ended()) << "the first signal's close did not wait for the worker\n"
                                      << program.output();
        ASSERT_EQ(::kill(program.pid(), c.second), 0);
        ASSERT_TRUE(waitUntil([&] { return program.ended(); }, 30000))
            << "the second signal did not end the program: " << program.output();
        EXPECT_TRUE(WIFSIGNALED(program.status()) && WTERMSIG(program.status()) == c.second)
            << "status " << program.status() << "\n" << program.output();
    }
}

// Started with one of the signals ignored (nohup, a background command): the
// program leaves it ignored and takes the others; the signal changes
// nothing, and the program ends normally once closed otherwise, its
// settings saved.
TEST(ProgramSignals, ASignalIgnoredAtStartStaysIgnored)
{
    for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(testing::Message() << signalName(number) << " ignored");
        QTemporaryDir home;
        writeSettings(home, QStringLiteral("/dev/null"));
        ChildProgram program({QStringLiteral("run")}, home, {}, {number});
        ASSERT_TRUE(program.started());
        std::vector<int> others;
        for (const int other : {SIGTERM, SIGHUP, SIGINT})
            if (other != number)
                others.push_back(other);
        // The program has taken the others over.
        ASSERT_TRUE(waitUntil([&] {
            const quint64 caught = signalMask(program.pid(), "SigCgt");
            return program.ended() || (inMask(caught, others[0]) && inMask(caught, others[1]));
        })) << program.output();
        ASSERT_FALSE(program.ended()) << program.output();
        EXPECT_TRUE(inMask(signalMask(program.pid(), "SigIgn"), number));
        EXPECT_FALSE(inMask(signalMask(program.pid(), "SigCgt"), number));

        ASSERT_EQ(::kill(program.pid(), number), 0);
        ASSERT_TRUE(program.tell("close"));
        ASSERT_TRUE(waitUntil([&] { return program.ended(); })) << program.output();
        EXPECT_TRUE(WIFEXITED(program.status()) && WEXITSTATUS(program.status()) == 0)
            << "status " << program.status() << "\n" << program.output();
        EXPECT_TRUE(savedWhole(home)) << program.output();
    }
}

} // namespace
