/*
 * Holds the table that every figure group fills and prints, plus the timing helpers the device
 * jobs share. Row::passes judges one row, either against its floor times a ratio or against a
 * fixed limit. Table keeps section titles and rows in the order they were added, and print writes
 * them to stdout in aligned columns while counting the judged rows that miss. applyTiming and
 * applyLinkTiming put one of the two timing sets in force; the rig calls them together before
 * every job.
 */
#include "bench.h"

#include "link/link_settings.h"
#include "model/timing.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace bench {

// A row with no measurement always fails. With both a floor and a ratio, a floor of zero or below
// passes whatever was measured; for example, floor 0.5 s with ratio 1.2 passes up to 0.6 s. A row
// with neither a ratio nor a limit passes here, but print does not count it as judged.
bool Row::passes() const
{
    if (std::isnan(measured))
        return false;
    if (!std::isnan(floor) && !std::isnan(maxRatio))
        return floor > 0 ? measured <= floor * maxRatio : true;
    if (!std::isnan(limit))
        return measured <= limit;
    return true;
}

void Table::section(const std::string &title)
{
    Entry e;
    e.isSection = true;
    e.title = title;
    m_entries.push_back(e);
}

void Table::add(const Row &row)
{
    Entry e;
    e.row = row;
    m_entries.push_back(e);
}

namespace {

// Seconds below one are shown in milliseconds: 0.0042 prints "4.20 ms", 3.5 prints "3.500 s" and
// 12.34 prints "12.3 s". Any other unit is printed with its name after the value.
std::string number(double v, const std::string &unit)
{
    if (std::isnan(v))
        return "-";
    char text[64];
    if (unit == "s" && v < 1)
        std::snprintf(text, sizeof text, "%.2f ms", v * 1000);
    else if (unit == "s")
        std::snprintf(text, sizeof text, v < 10 ? "%.3f s" : "%.1f s", v);
    else if (unit == "ms")
        std::snprintf(text, sizeof text, "%.1f ms", v);
    else
        std::snprintf(text, sizeof text, "%.1f %s", v, unit.c_str());
    return text;
}

// The ratio is shown in preference to the limit, so 1.2 prints "<= 1.2x".
std::string target(const Row &r)
{
    char text[64];
    if (!std::isnan(r.maxRatio))
        std::snprintf(text, sizeof text, "<= %.1fx", r.maxRatio);
    else if (!std::isnan(r.limit))
        return "<= " + number(r.limit, r.unit);
    else
        return "-";
    return text;
}

// The default of -1 means no byte count was taken.
std::string count(std::int64_t n)
{
    return n < 0 ? std::string("-") : std::to_string(n);
}

} // namespace

int Table::print() const
{
    // The header uses the same format as the rows, so the columns line up; the unnamed fifth
    // column holds "ok" or "MISS".
    std::printf("%-52s %11s %11s %7s %9s %5s %10s %10s %10s  %s\n", "figure", "measured", "floor", "ratio",
                "target", "", "wire B", "payload B", "@115200", "note");
    int misses = 0;
    for (const Entry &e : m_entries) {
        if (e.isSection) {
            std::printf("-- %s\n", e.title.c_str());
            continue;
        }
        const Row &r = e.row;
        char ratio[32] = "-";
        // The ratio is printed only when the floor is positive and there is a measurement;
        // otherwise it stays "-".
        if (!std::isnan(r.floor) && r.floor > 0 && !std::isnan(r.measured))
            std::snprintf(ratio, sizeof ratio, "%.2f", r.measured / r.floor);
        // Rows with no target print no verdict and never add to the misses, such as a row for a
        // device that did not start.
        const bool judged = !std::isnan(r.maxRatio) || !std::isnan(r.limit);
        const bool ok = r.passes();
        if (judged && !ok)
            ++misses;
        std::printf("%-52s %11s %11s %7s %9s %5s %10s %10s %10s  %s\n", r.figure.c_str(),
                    number(r.measured, r.unit).c_str(), number(r.floor, r.unit).c_str(), ratio,
                    target(r).c_str(), judged ? (ok ? "ok" : "MISS") : "", count(r.wireBytes).c_str(),
                    count(r.payloadBytes).c_str(), number(r.serialSeconds, "s").c_str(), r.note.c_str());
    }
    std::fflush(stdout);
    return misses;
}

const char *timingName(TimingSet set)
{
    return set == TimingSet::Defaults ? "default timings" : "shortened timings";
}

// Defaults takes the whole default record; Shortened replaces it with the values below in one set
// call.
void applyTiming(TimingSet set, TTimingSettings &timing)
{
    if (set == TimingSet::Defaults) {
        timing.set(TimingDefaults);
        return;
    }
    // As the tests shorten them: no pauses, polls one millisecond apart,
    // reply waits short but far above a loopback reply.
    TTimingValues v;
    v.FrameWaitTimeout = 100;
    v.McuRebootWait = 0;
    v.RebootReplyTimeout = 100;
    v.TxcRebootWait = 0;
    v.IdlePollCount = 3;
    v.IdlePollInterval = 1;
    v.IdlePollIntervalSpecial = 1;
    v.ParamSetInterval = 0;
    v.FrameInterval = 0;
    v.CommandSettlePause = 0;
    v.CommandWritePause = 0;
    v.CommandCountdownStep = 0;
    v.ParamSetInputSettleStep = 0;
    v.FirmwareWriteReplyWait = 100;
    v.LogoWriteReplyWait = 100;
    timing.set(v);
}

// The serial and network poll intervals fall back to those of a freshly constructed TSerialPort
// and TNetwork; the wireless link uses the network default.
void applyLinkTiming(TimingSet set, TCommunication &link)
{
    const bool defaults = set == TimingSet::Defaults;
    const TSerialPort serial;
    const TNetwork network;
    link.FnReadWaitTimeOut = LinkTiming(link).FrameWaitTimeout;
    link.FtagKSMPort.FnCloseWait = defaults ? serial.FnCloseWait : 0;
    link.FtagKSMPort.FnPollInterval = defaults ? serial.FnPollInterval : 1;
    link.FtagNetwork.FnPollInterval = defaults ? network.FnPollInterval : 1;
    link.FtagWireless.FnPollInterval = defaults ? network.FnPollInterval : 1;
}

// A monotonic clock, so a change to the wall clock cannot bend a measured interval.
double monotonicSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

} // namespace bench
