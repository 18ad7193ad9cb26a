#pragma once

// What the link has waited because a setting asked for it: the pauses after
// commands, poll intervals, count-down steps and settle times it slept, and
// the reply time-outs of exchanges that got no answer. Every wait the link
// and the jobs make goes through LinkPause or is recorded as a silence here,
// so a measurement can tell the waits the settings mandate apart from the
// time spent on everything else. Counting costs one relaxed atomic add.

#include <atomic>
#include <cstdint>

struct TWaitTotals {
    std::uint64_t pauseMs = 0;   // slept in pauses
    std::uint64_t pauses = 0;
    std::uint64_t silentMs = 0;  // reply time-outs that ran out without a reply
    std::uint64_t silences = 0;
    std::uint64_t exchanges = 0; // request/reply exchanges begun (search included)
};

// Sleeps the calling thread for ms (0 returns at once) and records the pause.
// With stop, the pause ends as soon as *stop is raised (or at once when it is
// already): a job asked to stop must not sleep out a poll interval or a
// count-down first. True when the whole pause was slept.
bool LinkPause(std::uint32_t ms, const std::atomic<bool> *stop = nullptr);
// An exchange waited its whole reply time-out of ms for nothing.
void RecordSilence(std::uint32_t ms);
// One request went out and a reply is awaited.
void RecordExchange();

// The totals since the last reset, over all threads.
TWaitTotals WaitTotals();
void ResetWaitTotals();
