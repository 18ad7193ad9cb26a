#pragma once

// The speed figures of the program, each beside its floor: what the figure
// would be if nothing but the mandated waits and bare exchanges took time.
// A plain timed runner (each figure is one long run), built with the tests
// and run by scripts/bench.sh, never by CTest.

#include "model/types.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

class TCommunication;
struct TTimingSettings;

namespace bench {

constexpr double None = std::numeric_limits<double>::quiet_NaN();

// One line of the table. Times are in seconds, sizes in MB.
struct Row {
    std::string figure;
    double measured = None;
    double floor = None;
    std::string unit = "s";
    // The figure passes when measured <= floor * maxRatio (with a floor), or
    // measured <= limit (without one).
    double maxRatio = None;
    double limit = None;
    // Traffic of a device job; the serial line time is computed from it.
    std::int64_t wireBytes = -1;
    std::int64_t payloadBytes = -1;
    double serialSeconds = None;
    std::string note;

    bool passes() const;
};

class Table
{
public:
    void section(const std::string &title);
    void add(const Row &row);
    // Prints what was added so far, section by section; returns the misses.
    int print() const;

private:
    struct Entry {
        bool isSection = false;
        std::string title;
        Row row;
    };
    std::vector<Entry> m_entries;
};

// The two timing sets every device job runs with.
enum class TimingSet { Defaults, Shortened };
const char *timingName(TimingSet set);
// Puts the set in force for the link and job layers (the timing record the
// links wait by) and for a link's own transport settings (reply wait, polls,
// close wait).
void applyTiming(TimingSet set, TTimingSettings &timing);
void applyLinkTiming(TimingSet set, TCommunication &link);

// Seconds on a monotonic clock shared by every process of the machine.
double monotonicSeconds();

// The time a serial line at 115200 baud needs for these bytes (10 bits each).
inline double serialLineSeconds(std::uint64_t bytes)
{
    return static_cast<double>(bytes) * 10.0 / 115200.0;
}

// The figure groups.
void runDeviceJobs(Table &table, bool quick);
void runWindowJobs(Table &table);
void runSearch(Table &table);
void runWindow(Table &table, const QString &self);
void runStartup(Table &table, const QString &self);
void runMemory(Table &table, const QString &self);
void runProjectFiles(Table &table);

// The child processes of the start-up and memory figures.
int childStartup();
int childMemory(int argc, char **argv);

} // namespace bench
