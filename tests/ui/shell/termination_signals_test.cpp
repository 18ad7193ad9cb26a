// What a signal that asks the program to end means, by its kind and by how
// long after the first one it comes: those a system sends together are one
// request, a hangup never hurries anything, and an operator's SIGINT or
// SIGTERM a second or more after the first ends the program at once.

#include "ui/shell/termination_signals.h"
#include "ui/support/signal_default.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <vector>

namespace {

constexpr std::int64_t Ms = 1'000'000;
constexpr std::int64_t Second = 1000 * Ms;

const char *nameOf(SignalMeaning meaning)
{
    switch (meaning) {
    case SignalMeaning::Request: return "Request";
    case SignalMeaning::SameRequest: return "one request";
    case SignalMeaning::EndAtOnce: return "at once";
    }
    return "?";
}

TEST(TerminationSignalsTest, ALaterSignalIsTheSameRequestUnlessAnOperatorRepeatsIt)
{
    const struct {
        const char *what;
        int first, later;
        std::int64_t gap; // from the first
        SignalMeaning means;
    } cases[] = {
        {"a terminal's close: the shell's hangup, then the kernel's", SIGHUP, SIGHUP, 3 * Ms, SignalMeaning::SameRequest},
        {"a session's end", SIGTERM, SIGHUP, Ms / 10, SignalMeaning::SameRequest},
        {"timeout(1): to the program, then to its group", SIGTERM, SIGTERM, Ms / 50, SignalMeaning::SameRequest},
        {"timeout(1) sending SIGINT", SIGINT, SIGINT, 0, SignalMeaning::SameRequest},
        {"another SIGINT, one nanosecond under a second after the first", SIGINT, SIGINT, Second - 1,
         SignalMeaning::SameRequest},
        {"handled in another thread, the clock read before the first's", SIGTERM, SIGINT, -Ms / 100,
         SignalMeaning::SameRequest},
        {"Ctrl+C again", SIGINT, SIGINT, Second, SignalMeaning::EndAtOnce},
        {"a second kill", SIGTERM, SIGTERM, 5 * Second, SignalMeaning::EndAtOnce},
        {"Ctrl+C after a kill", SIGTERM, SIGINT, 2 * Second, SignalMeaning::EndAtOnce},
        {"a kill after the terminal has closed", SIGHUP, SIGTERM, 1500 * Ms, SignalMeaning::EndAtOnce},
        {"the terminal closed after a kill", SIGTERM, SIGHUP, 1500 * Ms, SignalMeaning::SameRequest},
        {"the terminal closed an hour after Ctrl+C", SIGINT, SIGHUP, 3600 * Second, SignalMeaning::SameRequest},
    };
    const std::int64_t at = 987'654 * Second; // the monotonic clock's reading at the first
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << ": " << signalName(c.first) << ", then " << signalName(c.later)
                                        << " " << c.gap << " ns later");
        SignalTimes times;
        EXPECT_STREQ(nameOf(TakeSignal(times, c.first, at)), nameOf(SignalMeaning::Request));
        EXPECT_STREQ(nameOf(TakeSignal(times, c.later, at + c.gap)), nameOf(c.means));
    }
}

TEST(TerminationSignalsTest, EveryLaterSignalIsMeasuredFromTheFirst)
{
    // A hangup between does not restart the second.
    SignalTimes times;
    EXPECT_STREQ(nameOf(TakeSignal(times, SIGTERM, 10 * Second)), nameOf(SignalMeaning::Request));
    EXPECT_STREQ(nameOf(TakeSignal(times, SIGHUP, 10 * Second + 600 * Ms)), nameOf(SignalMeaning::SameRequest));
    EXPECT_STREQ(nameOf(TakeSignal(times, SIGTERM, 11 * Second)), nameOf(SignalMeaning::EndAtOnce));

    // A first signal at the clock's zero is recorded, not taken for none.
    SignalTimes fromZero;
    EXPECT_STREQ(nameOf(TakeSignal(fromZero, SIGINT, 0)), nameOf(SignalMeaning::Request));
    EXPECT_STREQ(nameOf(TakeSignal(fromZero, SIGINT, 10 * Ms)), nameOf(SignalMeaning::SameRequest));
}

// Real signals, raised back to back before the event loop has taken the
// first, as a terminal's close and a session's end send them: the process
// lives on, and the first is the one told, once.
TEST(TerminationSignalsTest, SignalsSentTogetherAreToldOnceAsTheFirst)
{
    const SignalDefault term(SIGTERM), hangup(SIGHUP), interrupt(SIGINT);
    std::vector<int> told;
    {
        TerminationSignals endSignals;
        ASSERT_TRUE(endSignals.error().isEmpty()) << endSignals.error().toStdString();
        QObject::connect(&endSignals, &TerminationSignals::requested, [&](int number) { told.push_back(number); });
        for (const int number : {SIGTERM, SIGHUP, SIGTERM, SIGINT, SIGHUP})
            ASSERT_EQ(::raise(number), 0); // each handled before raise returns
        QElapsedTimer guard;
        guard.start();
        while (told.empty() && guard.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QCoreApplication::processEvents();
        EXPECT_EQ(endSignals.received(), SIGTERM);
    }
    EXPECT_EQ(told, std::vector<int>{SIGTERM});
}

} // namespace
