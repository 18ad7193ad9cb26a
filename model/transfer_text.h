#pragma once

// Progress texts of long transfers (firmware, logo and file uploads).

#include "model/day_time.h"

#include <QString>

#include <cstdint>

// "done/total" in Bytes up to 10240 bytes in total, KBytes up to 1 MiB, MBytes
// above, the larger units with one decimal: 5120 of 20480 gives
// "5.0 KBytes/20.0 KBytes". The unit names stay untranslated.
QString FormatTransferSize(std::uint32_t done, std::uint32_t total);

// The size text; while 0 < done < total it is followed by an estimate of the
// time left, from the rate so far: " (About 1 Min 30 S)".
QString FormatTransferProgress(std::uint32_t done, std::uint32_t total, TDateTime start, TDateTime now);

// The longest text the progress format gives in the language in force for a
// transfer of up to 4 GiB with up to 999 minutes to go; a field that shows
// the progress is at least as wide as this.
QString LongestTransferProgress();
