// The program as a process of its own (tests/program_child, the program's
// own run) on the X11 platform of an X server of the test's, connected to the
// test device over its serial line, when the desktop goes: the X server ends
// under it, as at a logout, a shutdown or a lost ssh connection that
// forwarded it. That is one more request to end, as a hangup is: idle, the
// settings are saved and the port released as a signal's close does; during
// a firmware update the part being written ends whole and nothing later is
// begun, the update's end is told on the standard error output, the settings
// are saved, the port released and its line put back, no mode bit is left
// set; then the program ends as a failure. A desktop whose logout asks the
// program first (X session management) is told no while the flash is
// written, and the logout goes on otherwise; a session manager that goes
// away leaves the program running.

#include "model/full_disk.h"
#include "ui_device/shell/desktop_rig.h"
#include "ui_device/shell/program_child_rig.h"
#include "ui_device/shell/session_manager_peer.h"
#include "ui_device/shell/update_rig.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <string>

#include <sys/wait.h>

namespace {

using desktoprig::PrivateKeymapFolder;
using desktoprig::XServer;
using programrig::ChildProgram;
using programrig::ask;
using programrig::hasLine;
using programrig::ownLockFolder;
using programrig::sendAndSeeTaken;
using programrig::waitUntil;
using updaterig::Dsp;
using updaterig::Lcd;
using updaterig::Medium;
using updaterig::SignalPoint;
using updaterig::UpdateRig;
using updaterig::UpdatedDspAddr;
using updaterig::expectLeftAsAfterOneSignal;
using updaterig::inTheFirstPart;

const char *const BrokenConnection = "The X11 connection broke (error 1). Did the X11 server die?";

std::string displayGoneNotice(const char *part)
{
    return std::string("The display has gone: the program ends once the write to the ") + part
           + " flash is done. Ctrl+C or SIGTERM twice, one second or more apart, ends it at once and leaves that "
             "flash half-written.";
}

// As a logout sends them, the display's end comes alone, after SIGTERM (whose
// close is under way then), or before SIGTERM and SIGHUP sent back to back:
// the program ends as what came first.
TEST(ProgramDisplay, TheDisplayGoingAwayEndsTheProgramAsAHangupDoes)
{
    if (!InPrivateMounts())
        return; // it ran in a process of its own, whose outcome is this test's
    ASSERT_TRUE(ownLockFolder());

    SignalPoint duringTheWrite = inTheFirstPart();
    SignalPoint idle = duringTheWrite;
    idle.check = [](UpdateRig &rig) {
        EXPECT_EQ(rig.device.requestCount(0x70), 0) << "nothing erased";
        EXPECT_EQ(rig.device.requestCount(0x71), 0) << "nothing written";
    };
    enum class Signals { None, TermBefore, TermAndHangupAfter };
    const struct {
        const char *when;
        const SignalPoint *point;
        Signals order;
    } cases[] = {
        {"idle, connected", &idle, Signals::None},
        {"during DSP's write", &duringTheWrite, Signals::None},
        {"during DSP's write, after SIGTERM", &duringTheWrite, Signals::TermBefore},
        {"during DSP's write, before SIGTERM and SIGHUP", &duringTheWrite, Signals::TermAndHangupAfter},
    };
    for (const auto &c : cases) {
        const SignalPoint &point = *c.point;
        const bool updating = c.point == &duringTheWrite;
        SCOPED_TRACE(c.when);
        const PrivateKeymapFolder keymaps;
        ASSERT_TRUE(keymaps.mounted()) << keymaps.why();
        XServer display;
        ASSERT_TRUE(display.start()) << display.why();
        UpdateRig rig;
        ASSERT_TRUE(rig.start(Medium::Serial, point.parts));
        ChildProgram program(rig.args(), rig.home, display.environment());
        ASSERT_TRUE(program.started());
        if (updating) {
            ASSERT_TRUE(rig.startUpdate(program));
            ASSERT_TRUE(waitUntil([&] { return program.ended() || point.due(rig, program); })) << program.output();
        } else {
            // Connected at its start, the update's button usable.
            ASSERT_TRUE(ask(program, "await rzbtbtn_Upgrade_Openfile", "READY rzbtbtn_Upgrade_Openfile"));
        }
        ASSERT_FALSE(program.ended()) << program.output();

        // The order is forced: each waits until the one before has been
        // taken, which its notice tells.
        const std::string notice = c.order == Signals::TermBefore ? updaterig::notice(point.noticeOf)
                                                                    : displayGoneNotice(point.noticeOf);
        if (c.order == Signals::TermBefore) {
            ASSERT_EQ(::kill(program.pid(), SIGTERM), 0);
            ASSERT_TRUE(waitUntil([&] { return program.ended() || hasLine(program.output(), notice); }))
                << program.output();
        }
        display.end();
        if (c.order == Signals::TermAndHangupAfter) {
            ASSERT_TRUE(waitUntil([&] { return program.ended() || hasLine(program.output(), notice); }))
                << program.output();
            ASSERT_TRUE(sendAndSeeTaken(program, SIGTERM));
            ASSERT_TRUE(sendAndSeeTaken(program, SIGHUP));
        }
        ASSERT_TRUE(waitUntil([&] { return program.ended(); })) << "the program did not end: " << program.output();
        const std::string output = program.output();
        if (c.order == Signals::TermBefore) {
            EXPECT_TRUE(WIFSIGNALED(program.status()) && WTERMSIG(program.status()) == SIGTERM)
                << "ended as the signal; status " << program.status() << "\n" << output;
        } else {
            EXPECT_TRUE(WIFEXITED(program.status()) && WEXITSTATUS(program.status()) == 1)
                << "ended as a failure; status " << program.status() << "\n" << output;
        }
        EXPECT_TRUE(hasLine(output, BrokenConnection)) << output;
        if (updating) {
            EXPECT_TRUE(hasLine(output, notice)) << output;
            EXPECT_TRUE(hasLine(output, point.told)) << output;
        } else {
            EXPECT_EQ(output.find("The display has gone"), std::string::npos) << output;
        }
        expectLeftAsAfterOneSignal(rig, program, point);
    }
}

// The display goes while a box of the update's own is open, before anything
// is written: a sending card's image of a kind the program does not know.
// The job waits for the box's answer, which no window can give any more, so
// the close cannot wait for the job: it gives up on it after its bound, as
// on a worker stuck in a system call, and the program ends all the same,
// the settings saved and no lock file left; nothing was erased.
TEST(ProgramDisplay, TheDisplayGoingAwayUnderAQuestionOfTheUpdateEndsTheProgram)
{
    if (!InPrivateMounts())
        return; // it ran in a process of its own, whose outcome is this test's
    ASSERT_TRUE(ownLockFolder());
    const PrivateKeymapFolder keymaps;
    ASSERT_TRUE(keymaps.mounted()) << keymaps.why();
    XServer display;
    ASSERT_TRUE(display.start()) << display.why();
    UpdateRig rig;
    const TAnsiCharArray unknownCard = firmwaretest::txcImage(updaterig::UpdatedCardType, 2, 4096, 2);
    ASSERT_TRUE(rig.start(Medium::Serial, {{PartIndex_TXC1, 1, unknownCard}}));
    ChildProgram program(rig.args(), rig.home, display.environment());
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(rig.startUpdate(program));
    ASSERT_TRUE(waitUntil([&] { return program.ended() || program.output().find("\nBOX Unrecognized") != std::string::npos; }))
        << program.output();
    ASSERT_FALSE(program.ended()) << program.output();

    display.end();
    ASSERT_TRUE(waitUntil([&] { return program.ended(); })) << "the program did not end: " << program.output();
    EXPECT_TRUE(WIFEXITED(program.status()) && WEXITSTATUS(program.status()) == 1)
        << "ended as a failure; status " << program.status() << "\n" << program.output();
    EXPECT_TRUE(programrig::savedWhole(rig.home)) << "the settings are saved\n" << program.output();
    EXPECT_TRUE(programrig::lockFiles().isEmpty()) << programrig::lockFiles().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(rig.device.requestCount(0x70), 0) << "nothing erased";
}

// The program on a desktop of the test's with a session manager of its own,
// updating the test device's firmware over the serial line.
struct DesktopSession {
    PrivateKeymapFolder keymaps;
    XServer display;
    SessionManagerPeer manager;
    UpdateRig rig;
    std::unique_ptr<ChildProgram> program;

    ::testing::AssertionResult start()
    {
        if (!keymaps.mounted())
            return ::testing::AssertionFailure() << keymaps.why();
        if (!display.start())
            return ::testing::AssertionFailure() << display.why();
        if (!manager.start())
            return ::testing::AssertionFailure() << manager.why();
        if (const auto started = rig.start(Medium::Serial, {{PartIndex_DSP, 1, Dsp}, {PartIndex_LCD, 1, Lcd}});
            !started)
            return started;
        program = std::make_unique<ChildProgram>(
            rig.args(), rig.home,
            display.environment() << QStringLiteral("SESSION_MANAGER=")
                                         + QString::fromStdString(manager.address()));
        // The program's start waits for the session manager to take it in.
        if (!program->started() || !serving([&] { return manager.clientRegistered(); }))
            return ::testing::AssertionFailure() << "not registered: " << manager.why() << program->output();
        return ::testing::AssertionSuccess();
    }

    // Waits until done holds, or the program has ended, the session manager
    // answering the program meanwhile.
    bool serving(const std::function<bool()> &done)
    {
        return waitUntil([&] {
            manager.process();
            return program->ended() || done();
        });
    }

    // The update of DSP and LCD started, DSP's write under way.
    ::testing::AssertionResult inTheWrite()
    {
        if (const auto started = rig.startUpdate(*program); !started)
            return started;
        if (!serving([&] { return rig.blocksAt(UpdatedDspAddr, 0x200000) >= 50; }) || program->ended())
            return ::testing::AssertionFailure() << "not in DSP's write: " << program->output();
        return ::testing::AssertionSuccess();
    }

    // The update went on to its end (its controls usable again, the status
    // line telling it), DSP written whole.
    void expectUpdated()
    {
        ASSERT_TRUE(ask(*program, "await rzbtbtn_Upgrade_Openfile", "READY rzbtbtn_Upgrade_Openfile"));
        const std::size_t before = program->output().size();
        ASSERT_TRUE(program->tell("status"));
        ASSERT_TRUE(waitUntil([&] { return program->output().find("\nSTATUS ", before - 1) != std::string::npos; }));
        EXPECT_NE(program->output().find(updaterig::Completed, before), std::string::npos) << program->output();
        EXPECT_EQ(rig.device.readFlash(UpdatedDspAddr, Dsp.size()), Dsp);
        EXPECT_TRUE(rig.device.faults().empty()) << rig.device.faults().front();
    }

    // The program ended as its close does: success, the settings saved, the
    // port released, no mode bit left set.
    void expectClosed()
    {
        ASSERT_TRUE(serving([] { return false; })) << "the program did not end: " << program->output();
        EXPECT_TRUE(WIFEXITED(program->status()) && WEXITSTATUS(program->status()) == 0)
            << "status " << program->status() << "\n" << program->output();
        for (const auto &[reg, bits] : rig.device.processor().modeBits)
            EXPECT_EQ(bits, 0) << "every mode bit cleared, register " << int(reg);
        rig.expectClosedCleanly(program->output());
    }
};

// A logout asks the program first: while the DSP's flash is written, the
// program cancels it (through the interaction the desktop grants), which the
// desktop tells the operator; the update goes on to its end. Asked again
// once it is over, the program lets the logout go on, and the desktop's
// order to end closes it as its close does.
TEST(ProgramDisplay, ALogoutThatAsksFirstIsRefusedWhileTheFlashIsWrittenAndGoesOnOtherwise)
{
    if (!InPrivateMounts())
        return; // it ran in a process of its own, whose outcome is this test's
    ASSERT_TRUE(ownLockFolder());
    DesktopSession session;
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(session.inTheWrite());
    SessionManagerPeer &manager = session.manager;

    manager.askForLogout();
    ASSERT_TRUE(session.serving([&] { return manager.saveDone(); })) << session.program->output();
    EXPECT_TRUE(manager.interactRequested());
    EXPECT_TRUE(manager.shutdownCancelRequested()) << "the logout is refused";
    EXPECT_FALSE(manager.saveSucceeded());
    ASSERT_LT(session.rig.blocksAt(UpdatedDspAddr, 0x200000), 512) << "asked during the write";
    manager.cancelShutdown();
    session.expectUpdated();

    manager.askForLogout();
    ASSERT_TRUE(session.serving([&] { return manager.saveDone(); })) << session.program->output();
    EXPECT_FALSE(manager.interactRequested());
    EXPECT_FALSE(manager.shutdownCancelRequested()) << "the logout goes on";
    EXPECT_TRUE(manager.saveSucceeded());
    manager.die();
    session.expectClosed();
}

// The session manager goes away (it ended or crashed) during the DSP's write:
// the program does not end with it, the update goes on to its end, and the
// program closes as its close does when asked.
TEST(ProgramDisplay, ASessionManagerGoneDuringTheWriteLeavesTheProgramRunning)
{
    if (!InPrivateMounts())
        return; // it ran in a process of its own, whose outcome is this test's
    ASSERT_TRUE(ownLockFolder());
    DesktopSession session;
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(session.inTheWrite());

    session.manager.dropClients();
    session.expectUpdated();
    ASSERT_FALSE(session.program->ended()) << session.program->output();
    ASSERT_TRUE(session.program->tell("close"));
    session.expectClosed();
}

} // namespace
