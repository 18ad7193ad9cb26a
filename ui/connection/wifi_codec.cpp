/*
 * Reads and writes the comma-separated text lines exchanged with a Wi-Fi module. parseModuleReply
 * splits a datagram at its first '=' into a token and data; parseCheckData and parseGetVer read
 * fields of that data into settings or a version, and applyCheckData copies read settings into a
 * TWireless. buildSetData makes the AT+SETDATA command from a TWireless. Numeric fields are read
 * with numberOr, which gives a fallback in place of failing. The rest filters what the operator
 * types, checks it before a send, brings stored settings into the ranges the dialog shows, and
 * decides which datagrams come from the module.
 */
#include "ui/connection/wifi_codec.h"

#include "model/ip_address.h"
#include "link/link_settings.h"

#include <QStringDecoder>

#include <limits>

namespace {

// Tokens are compared exactly, case included.
const QString TokenCheckOk = QStringLiteral("OK+CHECKDATA");
const QString TokenCheckErr = QStringLiteral("Err+CHECKDATA");
const QString TokenSetOk = QStringLiteral("OK+SETDATA");
const QString TokenSetErr = QStringLiteral("Err+SETDATA");
const QString TokenVerOk = QStringLiteral("OK+GETVER");
const QString TokenVerErr = QStringLiteral("Err+GETVER");

// A reply must have at least nine fields, though only the first seven are read.
constexpr int CheckDataFields = 9;
constexpr int GetVerFields = 6;
constexpr Byte AccessPointMode = 2;
// The port used when field 6 holds no number.
constexpr Word DefaultModulePort = 5008;

// Hex digits count in either case; numberOr rejects any digit not below the base, so 'a' fails in
// base 10.
int digitOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The number a field holds, or fallback when it holds none: an optional sign
// and digits of the base, within the range of a 32-bit integer.
qint64 numberOr(const QString &text, int base, qint64 fallback)
{
    // A leading sign is skipped; a text that is only a sign, or is empty, gives the fallback.
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == QLatin1Char('-');
    if (!text.isEmpty() && (negative || text[0] == QLatin1Char('+')))
        i = 1;
    if (i >= text.size())
        return fallback;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitOf(text[i]);
        if (digit < 0 || digit >= base)
            return fallback;
        value = value * base + digit;
        // Up to 2147483648 is let through so that "-2147483648" can be read; the positive value is
        // refused after the sign is applied.
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            return fallback;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<qint32>::max())
        return fallback;
    return value;
}

Word low16(qint64 value)
{
    // Negative values wrap: -1 gives 65535.
    return static_cast<Word>(static_cast<quint64>(value) & 0xFFFFu);
}

Byte low8(qint64 value)
{
    return static_cast<Byte>(static_cast<quint64>(value) & 0xFFu);
}

// Fields as they stand between the commas, empty ones included; the pieces
// are data, never looked up in a translation.
QStringList fieldsOf(const QString &data)
{
    // KeepEmptyParts keeps positions fixed: "a,,b" gives three fields, the second empty.
    return data.split(QLatin1Char(','), Qt::KeepEmptyParts);
}

bool carriesIntoCommand(const QString &field)
{
    // A comma or a control character would break the comma-separated command; an empty field
    // passes.
    for (const QChar c : field) {
        if (c == QLatin1Char(',') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

QString twoDigits(Byte value)
{
    // 7 gives "07", 12 gives "12".
    return value <= 9 ? QStringLiteral("0%1").arg(value) : QString::number(value);
}

QString strictUtf8(const QByteArray &bytes, bool &ok)
{
    // Being stateless, the decoder keeps nothing of a sequence cut at the end, and any invalid
    // byte makes the whole result empty.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    ok = !decoder.hasError();
    return ok ? text : QString();
}

} // namespace

ModuleReply parseModuleReply(const QByteArray &datagram)
{
    QByteArray bytes = datagram;
    // Every CR LF pair is removed, wherever it stands, not only at the end.
    bytes.replace("\r\n", "");
    ModuleReply reply;
    const qsizetype equals = bytes.indexOf('=');
    if (equals < 0) {
        reply.token = QString::fromLatin1(bytes);
        return reply;
    }
    reply.token = QString::fromLatin1(bytes.left(equals));
    reply.raw = bytes.mid(equals + 1);
    // Latin-1 turns each byte into one character, so positions in data equal byte offsets in raw,
    // which decodeSsid relies on.
    reply.data = QString::fromLatin1(reply.raw);
    reply.hasData = true;
    return reply;
}

CheckData parseCheckData(const ModuleReply &reply)
{
    CheckData out;
    if (reply.token != TokenCheckOk) {
        // An "Err" token means the module refused; any other token counts as no reply.
        out.result = reply.token == TokenCheckErr ? WifiRead_Refused : WifiRead_NoReply;
        return out;
    }
    const QStringList fields = fieldsOf(reply.data);
    // Field 0 is the working mode; only the access-point mode is read.
    if (fields.size() < CheckDataFields || numberOr(fields[0], 10, 0) != AccessPointMode) {
        out.result = WifiRead_Unreadable;
        return out;
    }
    out.result = WifiRead_OK;
    // The SSID is taken from the raw bytes as UTF-8: with data "2,AB,...", field 0 "2" puts the
    // start at byte 2, and field 1's length of 2 takes "AB".
    out.ssid = decodeSsid(reply.raw, fields[0], fields[1]);
    out.secret = low16(numberOr(fields[2], 10, 0));
    out.password = fields[3];
    out.channel = low16(numberOr(fields[4], 10, 0));
    out.apIp = fields[5];
    out.port = low16(numberOr(fields[6], 10, DefaultModulePort));
    return out;
}

void applyCheckData(const CheckData &data, TWireless &wireless)
{
    // Whatever mode was stored, reading check data sets the access-point mode.
    wireless.FWireless_Config_Mode = AccessPointMode;
    wireless.FWireless_AP_SSID = data.ssid;
    wireless.FWireless_AP_Secret = data.secret;
    wireless.FWireless_AP_Password = data.password;
    wireless.FWireless_AP_Channel = data.channel;
    wireless.FWireless_AP_IP = data.apIp;
    wireless.FWireless_AP_Port = data.port;
}

QString decodeSsid(const QByteArray &raw, const QString &field1, const QString &field2)
{
    // Each character of the parsed text stands for one byte of raw.
    const qsizetype start = field1.size() + 1;
    // Empty when nothing follows the first comma.
    if (start >= raw.size())
        return QString();
    return decodeUtf8Prefix(raw.mid(start, field2.size()));
}

QString decodeUtf8Prefix(const QByteArray &bytes)
{
    QByteArray piece = bytes;
    bool ok = false;
    QString text = strictUtf8(piece, ok);
    // Bytes are dropped from the end until the rest decodes: "Caf" followed by a lone first byte
    // of a two-byte letter gives "Caf". If even one byte fails, or bytes is empty, the result is
    // empty.
    while (text.isEmpty() && piece.size() > 1) {
        piece.chop(1);
        text = strictUtf8(piece, ok);
    }
    return text;
}

QString cutUtf8(const QString &text, int maxBytes)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() <= maxBytes)
        return text;
    // The limit counts bytes: "Café" is five bytes, so a limit of 4 gives "Caf".
    return decodeUtf8Prefix(bytes.left(maxBytes));
}

QByteArray buildSetData(const TWireless &wireless, const QString &defaultPassword)
{
    // An empty password is replaced by defaultPassword before it is checked.
    const QString password =
        wireless.FWireless_AP_Password.isEmpty() ? defaultPassword : wireless.FWireless_AP_Password;
    // An empty array is returned when any text field could not travel inside the command.
    if (!carriesIntoCommand(wireless.FWireless_AP_SSID) || !carriesIntoCommand(password)
        || !carriesIntoCommand(wireless.FWireless_AP_IP))
        return {};
    const QString text = QStringLiteral("AT+SETDATA=%1,1,%2,%3,%4,%5,%6,%7")
                             .arg(QString::number(wireless.FWireless_Config_Mode), wireless.FWireless_AP_SSID,
                                  QString::number(wireless.FWireless_AP_Secret), password,
                                  QString::number(wireless.FWireless_AP_Channel), wireless.FWireless_AP_IP,
                                  QString::number(wireless.FWireless_AP_Port));
    return text.toUtf8();
}

int writeResult(const QString &token, Word secret)
{
    if (token == TokenSetOk)
        return WifiWrite_Accepted;
    if (token == TokenSetErr)
        return WifiWrite_NotAccepted;
    // With neither token, the result follows secret alone: any value above 0 counts as accepted.
    return secret > 0 ? WifiWrite_Accepted : WifiWrite_NotAccepted;
}

int parseGetVer(const ModuleReply &reply, int year, tag_KSMVersion &version)
{
    if (reply.token != TokenVerOk || reply.data.isEmpty())
        return reply.token == TokenVerErr ? WifiVersion_Refused : WifiVersion_NoReply;
    const QStringList fields = fieldsOf(reply.data);
    if (fields.size() < GetVerFields)
        return WifiVersion_Refused;

    version.Firmware_Location = low8(numberOr(fields[0], 10, 0));
    // The type and the function field are read in base 16, the others in base 10.
    version.KSM_Type = low16(numberOr(fields[1], 16, 0));
    const QString &date = fields[2];
    version.Firmware_Version = date;
    // The date field is split into pairs: "112233" gives "11-22-33"; a shorter field gives shorter
    // pieces.
    version.Firmware_Date =
        date.mid(0, 2) + QLatin1Char('-') + date.mid(2, 2) + QLatin1Char('-') + date.mid(4, 2);
    version.Hardware_Version = low8(numberOr(fields[3], 10, 0));
    version.Software_Version = low8(numberOr(fields[4], 10, 0));
    version.Firmware_Function = low8(numberOr(fields[5], 16, 0));
    // Hardware 1, software 2 and function 10 give "V01.02.0A " followed by the first two digits of
    // year and the dashed date.
    version.KSM_Version =
        QStringLiteral("V%1.%2.%3 %4%5")
            .arg(twoDigits(version.Hardware_Version), twoDigits(version.Software_Version),
                 QStringLiteral("%1").arg(version.Firmware_Function, 2, 16, QLatin1Char('0')).toUpper(),
                 QString::number(year).left(2), version.Firmware_Date);
    return WifiVersion_OK;
}

QString filterSsid(const QString &text)
{
    QString out = text;
    // Only commas are removed; any other character stays.
    out.remove(QLatin1Char(','));
    return out;
}

bool isWifiPasswordChar(QChar c)
{
    // Printable ASCII without the comma, the one character that would split the command.
    return c.unicode() >= 0x20 && c.unicode() <= 0x7E && c != QLatin1Char(',');
}

QString filterPassword(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (isWifiPasswordChar(c))
            out += c;
    }
    return out;
}

WifiSendCheck checkBeforeSend(const QString &ssidText, int securityItem, const QString &password)
{
    // An SSID of spaces only counts as empty.
    if (ssidText.trimmed().isEmpty())
        return WifiSendCheck::EmptySsid;
    // Item 0 needs no password; the length is counted in characters.
    if (securityItem != 0 && password.size() < WifiPasswordMinLength)
        return WifiSendCheck::ShortPassword;
    return WifiSendCheck::OK;
}

Word securityCodeOfItem(int item)
{
    // The inverse of prepareWifiForShow: item 0 or below gives 0, items 1 to 3 give codes 2 to 4.
    return item <= 0 ? Word(0) : static_cast<Word>(item + 1);
}

WifiShownSettings prepareWifiForShow(TWireless &wireless)
{
    WifiShownSettings shown;
    wireless.FWireless_Config_Mode = AccessPointMode;

    Word &secret = wireless.FWireless_AP_Secret;
    // A code of 1, or above 4, has no list item: it becomes 0 with the password cleared; codes 2
    // to 4 show as items 1 to 3.
    if (secret > 4 || secret <= 1) {
        secret = 0;
        wireless.FWireless_AP_Password.clear();
        shown.securityItem = 0;
        shown.passwordEnabled = false;
    } else {
        shown.securityItem = secret - 1;
        shown.passwordEnabled = true;
    }

    Word &channel = wireless.FWireless_AP_Channel;
    // Channels 1 to 11 are kept and shown as items 0 to 10; anything else becomes channel 1.
    if (channel == 0 || channel > 11)
        channel = 1;
    shown.channelItem = channel - 1;

    const QString stationDefault = QStringLiteral("192.168.0.100");
    bool replaced = false;
    shown.apOctets = addressOctets(wireless.FWireless_AP_IP, stationDefault, &replaced);
    // The stored address is replaced only when the octets shown come from the default, so stored
    // and shown agree.
    if (replaced)
        wireless.FWireless_AP_IP = stationDefault;

    // Only invalid station values are replaced; the station address default is the same as the
    // access-point default.
    if (!IsValidIPv4(wireless.FWireless_STA_IP))
        wireless.FWireless_STA_IP = stationDefault;
    if (!IsValidIPv4(wireless.FWireless_STA_Subnet))
        wireless.FWireless_STA_Subnet = QStringLiteral("255.255.255.0");
    if (!IsValidIPv4(wireless.FWireless_STA_Gateway))
        wireless.FWireless_STA_Gateway = QStringLiteral("192.168.0.1");
    return shown;
}

bool acceptModuleDatagram(const QHostAddress &sender, quint16 senderPort, int arrivalInterface,
                          const ModulePeerRule &rule)
{
    if (senderPort != rule.modulePort)
        return false;
    // An interface index of 0 or below accepts a datagram from any interface.
    if (rule.interfaceIndex > 0 && arrivalInterface != rule.interfaceIndex)
        return false;
    if (!rule.adapterAddress.isNull() && rule.prefixLength >= 0) {
        bool isV4 = false;
        const quint32 v4 = sender.toIPv4Address(&isV4);
        // toIPv4Address also unwraps an IPv4-mapped IPv6 sender, so QHostAddress(v4) compares it
        // as plain IPv4.
        if (!isV4 || !QHostAddress(v4).isInSubnet(rule.adapterAddress, rule.prefixLength))
            return false;
    }
    return true;
}
