#include "model/transfer_text.h"

#include "model/translation.h"

#include <cmath>
#include <limits>

QString FormatTransferSize(std::uint32_t done, std::uint32_t total)
{
    if (total <= 10240)
        return QStringLiteral("%1 Bytes/%2 Bytes").arg(done).arg(total);
    if (total <= 1048576)
        return QString::asprintf("%.1f KBytes/%.1f KBytes", done / 1024.0, total / 1024.0);
    return QString::asprintf("%.1f MBytes/%.1f MBytes", done / 1048576.0, total / 1048576.0);
}

namespace {

std::uint64_t millisecondsBetween(TDateTime start, TDateTime now)
{
    const double ms = std::fabs(now - start) * 86400000.0;
    if (!std::isfinite(ms) || ms >= 1.8e19)
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(std::llround(ms));
}

} // namespace

QString FormatTransferProgress(std::uint32_t done, std::uint32_t total, TDateTime start, TDateTime now)
{
    QString text = FormatTransferSize(done, total);
    if (done == 0 || done >= total)
        return text;

    // remaining = (total - done) * elapsed / done; saturate rather than wrap when
    // the clock jumped and elapsed is absurd.
    const std::uint64_t elapsed = millisecondsBetween(start, now);
    std::uint64_t product = 0;
    std::uint64_t remaining = __builtin_mul_overflow(std::uint64_t{total - done}, elapsed, &product)
        ? std::numeric_limits<std::uint64_t>::max() / done
        : product / done;

    QString estimate;
    if (remaining > 60000) {
        estimate = QString::number(remaining / 60000) + _(" Min");
        remaining %= 60000;
    }
    if (remaining != 0) {
        if (!estimate.isEmpty())
            estimate += QLatin1Char(' ');
        estimate += QString::number(remaining / 1000) + _(" S");
    }
    return text + QStringLiteral(" (") + _("About") + QLatin1Char(' ') + estimate + QLatin1Char(')');
}

QString LongestTransferProgress()
{
    // Half of the largest total done (the sizes at their most digits), and
    // as long again to go as it took: 999 Min 59 S.
    constexpr std::uint32_t Total = 4294967294u;
    constexpr double Elapsed = (999 * 60 + 59) / 86400.0;
    return FormatTransferProgress(Total / 2, Total, 0.0, Elapsed);
}
