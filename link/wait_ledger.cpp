#include "link/wait_ledger.h"

#include <QThread>

#include <atomic>

namespace {
std::atomic<std::uint64_t> pauseMs{0};
std::atomic<std::uint64_t> pauses{0};
std::atomic<std::uint64_t> silentMs{0};
std::atomic<std::uint64_t> silences{0};
std::atomic<std::uint64_t> exchanges{0};
} // namespace

void LinkPause(std::uint32_t ms)
{
    if (ms == 0)
        return;
    pauseMs.fetch_add(ms, std::memory_order_relaxed);
    pauses.fetch_add(1, std::memory_order_relaxed);
    QThread::msleep(ms);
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
