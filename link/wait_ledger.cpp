/*
 * Keeps process-wide wait totals in relaxed atomics and sleeps the link's pauses through
 * LinkPause, which adds to them. Each counter is read and reset on its own, so totals taken while
 * others record may mix moments.
 */
#include "link/wait_ledger.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace {
std::atomic<std::uint64_t> pauseMs{0};
std::atomic<std::uint64_t> pauses{0};
std::atomic<std::uint64_t> silentMs{0};
std::atomic<std::uint64_t> silences{0};
std::atomic<std::uint64_t> exchanges{0};

// How often a pause that a stop may end looks at it: often enough that a
// stop is heard at once by anyone waiting for the job to end.
constexpr std::uint32_t StopLookMs = 10;
} // namespace

bool LinkPause(std::uint32_t ms, const std::atomic<bool> *stop)
{
    // A zero pause sleeps nothing and counts no pause; it still reports false when stop is already
    // raised.
    if (ms == 0)
        return !(stop && stop->load());
    pauses.fetch_add(1, std::memory_order_relaxed);
    if (!stop) {
        pauseMs.fetch_add(ms, std::memory_order_relaxed);
        QThread::msleep(ms);
        return true;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + std::chrono::milliseconds(ms);
    bool whole = true;
    // Sleeps in steps of at most StopLookMs, testing stop before each: 25 ms sleeps 10, 10 and 5.
    for (Clock::time_point now = start; now < end; now = Clock::now()) {
        if (stop->load()) {
            whole = false;
            break;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now).count();
        QThread::msleep(static_cast<unsigned long>(std::min<std::int64_t>(left, StopLookMs)));
    }
    const auto slept = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    // A whole pause records the ms asked for; a stopped one records the time actually slept.
    pauseMs.fetch_add(static_cast<std::uint64_t>(whole ? ms : std::max<std::int64_t>(slept, 0)),
                      std::memory_order_relaxed);
    // A stop raised just after the last step still makes the result false.
    return whole && !stop->load();
}

void RecordSilence(std::uint32_t ms)
{
    silentMs.fetch_add(ms, std::memory_order_relaxed);
    silences.fetch_add(1, std::memory_order_relaxed);
}

void RecordExchange()
{
    exchanges.fetch_add(1, std::memory_order_relaxed);
}

TWaitTotals WaitTotals()
{
    TWaitTotals t;
    t.pauseMs = pauseMs.load(std::memory_order_relaxed);
    t.pauses = pauses.load(std::memory_order_relaxed);
    t.silentMs = silentMs.load(std::memory_order_relaxed);
    t.silences = silences.load(std::memory_order_relaxed);
    t.exchanges = exchanges.load(std::memory_order_relaxed);
    return t;
}

void ResetWaitTotals()
{
    pauseMs = 0;
    pauses = 0;
    silentMs = 0;
    silences = 0;
    exchanges = 0;
}
