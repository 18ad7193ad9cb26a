/*
 * Builds the request payloads for writing a device's MAC address, writing its IP settings, and
 * searching. The MAC and address texts are passed by reference and repaired in place when they
 * cannot be used, so the caller sees the values actually sent. Bad input is first replaced as a
 * whole by a default text, and then any part that still fails to parse is replaced byte by byte
 * from a fallback table.
 */
#include "link/network_payload.h"

#include "model/ip_address.h"

#include <QStringList>

#include <array>
#include <cstdlib>

namespace {

constexpr std::array<Byte, 6> MacFallback{0x00, 0xFF, 0xFE, 0x00, 0x01, 0x02};

const QString DefaultIp = QStringLiteral("192.168.192.10");
const QString DefaultSubnet = QStringLiteral("255.255.255.0");
const QString DefaultGateway = QStringLiteral("192.168.192.1");
constexpr std::array<Byte, 4> IpFallback{192, 168, 0, 2};
constexpr std::array<Byte, 4> SubnetFallback{255, 255, 255, 0};
constexpr std::array<Byte, 4> GatewayFallback{192, 168, 0, 1};

bool macUsable(const QStringList &parts)
{
    // Fewer than six parts, or any empty part, rejects the whole MAC. Parts beyond the sixth are
    // ignored.
    if (parts.size() < 6)
        return false;
    for (int i = 0; i < 6; ++i)
        if (parts[i].isEmpty())
            return false;
    return true;
}

// One dotted address: defaulted as a whole when unusable, then part by part.
void appendAddress(TAnsiCharArray &out, QString &text, const QString &defaultText,
                   const std::array<Byte, 4> &fallback)
{
    // An invalid address is replaced in the caller's text, not only in the bytes sent.
    if (!IsValidIPv4(text))
        text = defaultText;
    const QStringList parts = text.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // A missing or unparsable part, or one above 255, takes the fallback byte for its
        // position.
        const uint value = i < parts.size() ? parts[i].toUInt(&ok, 10) : 0;
        out.push_back(ok && value <= 0xFF ? Byte(value) : fallback[i]);
    }
}

} // namespace

QString MacSuffixFromTime(const QDateTime &time)
{
    const QDateTime base(QDate(2011, 7, 6), QTime(0, 1, 0, 1), time.timeSpec());
    // Whole seconds between a fixed base and `time`, in `time`'s time spec, taken as an absolute
    // value so that earlier times also work.
    const qint64 seconds = std::llabs(base.msecsTo(time) / 1000);
    const quint64 value = quint64(seconds) / 3;
    QString text;
    for (int shift = 16; shift >= 0; shift -= 8) {
        // Only the low 24 bits of seconds/3 are used, one byte per part. Example: the value
        // 0x010203 gives 0xAB, 0xA8 and 0xA9, so the text is "-AB-A8-A9".
        const uint part = uint((value >> shift) & 0xFF) ^ 0xAA;
        text += QStringLiteral("-%1").arg(part, 2, 16, QLatin1Char('0')).toUpper();
    }
    return text;
}

QString DefaultDeviceMac(const QDateTime &now)
{
    return QStringLiteral("00-FF-FE") + MacSuffixFromTime(now);
}

TAnsiCharArray BuildMacPayload(QString &macText, const QDateTime &now)
{
    QStringList parts = macText.split(QLatin1Char('-'));
    // A rejected MAC is replaced by a generated one, written back to `macText` and then split
    // again.
    if (!macUsable(parts)) {
        macText = DefaultDeviceMac(now);
        parts = macText.split(QLatin1Char('-'));
    }
    // The layout is a three-byte header, six MAC bytes and a trailing zero, ten bytes in all.
    TAnsiCharArray out{0, 6, 0};
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        const uint value = parts[i].toUInt(&ok, 16);
        out.push_back(ok && value <= 0xFF ? Byte(value) : MacFallback[i]);
    }
    out.push_back(0);
    return out;
}

TAnsiCharArray BuildIpConfigPayload(QString &ip, QString &subnet, QString &gateway,
                                    std::uint32_t port)
{
    // A four-byte header, then twelve address bytes and a two-byte port: eighteen bytes in all.
    TAnsiCharArray out{1, 15, 0, 2};
    appendAddress(out, ip, DefaultIp, IpFallback);
    appendAddress(out, subnet, DefaultSubnet, SubnetFallback);
    appendAddress(out, gateway, DefaultGateway, GatewayFallback);
    // The port goes low byte first, and only its low 16 bits are sent: 8080 becomes 0x90 then
    // 0x1F.
    out.push_back(Byte(port & 0xFF));
    out.push_back(Byte((port >> 8) & 0xFF));
    return out;
}

TAnsiCharArray BuildSearchPayload()
{
    return {3, 0, 0};
}
