#include "jobs/logo_image.h"

#include <QBuffer>
#include <QImageReader>
#include <QLoggingCategory>

#include <array>
#include <cstring>
#include <limits>

namespace {

Q_LOGGING_CATEGORY(lcLogo, "jobs.logo")

// The 16 standard VGA colours, in the order of the classic 4-bit palette.
constexpr std::array<QRgb, 16> VgaColours = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

// Nearest by squared distance in RGB; on a tie the earlier colour.
int nearestVga(QRgb c)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < int(VgaColours.size()); ++i) {
        const int dr = qRed(c) - qRed(VgaColours[i]);
        const int dg = qGreen(c) - qGreen(VgaColours[i]);
        const int db = qBlue(c) - qBlue(VgaColours[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

QImage toVga16(const QImage &rgb)
{
    QImage out(rgb.size(), QImage::Format_Indexed8);
    if (out.isNull())
        return out;
    out.setColorTable(QList<QRgb>(VgaColours.begin(), VgaColours.end()));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *dst = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            dst[x] = static_cast<uchar>(nearestVga(src[x]));
    }
    return out;
}

// The file's format by its first two bytes; null when none of the three.
const char *formatBySignature(const QByteArray &head)
{
    if (head.size() < 2)
        return nullptr;
    const auto b0 = static_cast<Byte>(head[0]), b1 = static_cast<Byte>(head[1]);
    if (b0 == 0x42 && b1 == 0x4D)
        return "BMP";
    if (b0 == 0xFF && b1 == 0xD8)
        return "JPEG";
    if (b0 == 0x89 && b1 == 0x50)
        return "PNG";
    return nullptr;
}

// Premultiplied colours are already the colours over black; drop the alpha.
QImage overBlack(const QImage &premultiplied)
{
    QImage out(premultiplied.size(), QImage::Format_RGB32);
    if (out.isNull())
        return out;
    for (int y = 0; y < out.height(); ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(premultiplied.constScanLine(y));
        auto *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            dst[x] = qRgb(qRed(src[x]), qGreen(src[x]), qBlue(src[x]));
    }
    return out;
}

// Bytes of a file, read only inside it.
quint32 byteAt(const QByteArray &b, qint64 at)
{
    return static_cast<Byte>(b[qsizetype(at)]);
}

quint32 bigEndian32(const QByteArray &b, qint64 at)
{
    return byteAt(b, at) << 24 | byteAt(b, at + 1) << 16 | byteAt(b, at + 2) << 8 | byteAt(b, at + 3);
}

quint32 littleEndian32(const QByteArray &b, qint64 at)
{
    return byteAt(b, at) | byteAt(b, at + 1) << 8 | byteAt(b, at + 2) << 16 | byteAt(b, at + 3) << 24;
}

quint32 littleEndian16(const QByteArray &b, qint64 at)
{
    return byteAt(b, at) | byteAt(b, at + 1) << 8;
}

// PNG: the chunks, each whole, up to the end chunk IEND.
bool pngComplete(const QByteArray &b)
{
    const qint64 n = b.size();
    if (n < 8 || std::memcmp(b.constData(), "\x89PNG\r\n\x1A\n", 8) != 0)
        return false;
    qint64 at = 8;
    while (at + 8 <= n) {
        const quint32 length = bigEndian32(b, at);
        if (length > 0x7FFFFFFFu) // no chunk is longer
            return false;
        const bool end = std::memcmp(b.constData() + at + 4, "IEND", 4) == 0;
        at += 12 + qint64(length); // length, type, data, CRC
        if (at > n)
            return false;
        if (end)
            return true;
    }
    return false;
}

// JPEG: the segments, each whole, and the coded data after each start of
// scan, up to the end-of-image marker. A segment's length covers what it
// holds (an embedded thumbnail with its own end marker among it); in coded
// data a 0xFF byte is followed by 0x00, a restart marker or another 0xFF, so
// any other byte after one starts the next marker.
bool jpegComplete(const QByteArray &b)
{
    const qint64 n = b.size();
    if (n < 2 || byteAt(b, 0) != 0xFF || byteAt(b, 1) != 0xD8)
        return false;
    qint64 at = 2;
    for (;;) {
        while (at < n && byteAt(b, at) != 0xFF) // stray bytes, which decoders pass over
            ++at;
        while (at < n && byteAt(b, at) == 0xFF) // fill bytes
            ++at;
        if (at >= n)
            return false;
        const quint32 marker = byteAt(b, at++);
        if (marker == 0xD9)
            return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue; // markers without a segment
        if (at + 2 > n)
            return false;
        const quint32 length = byteAt(b, at) << 8 | byteAt(b, at + 1);
        if (length < 2 || at + length > n)
            return false;
        at += length;
        if (marker != 0xDA)
            continue;
        for (;;) { // coded data up to the next marker
            const auto *ff = static_cast<const char *>(std::memchr(b.constData() + at, 0xFF, std::size_t(n - at)));
            if (ff == nullptr)
                return false;
            at = ff - b.constData();
            if (at + 1 >= n)
                return false;
            const quint32 next = byteAt(b, at + 1);
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
                at += 2;
                continue;
            }
            if (next == 0xFF) {
                ++at;
                continue;
            }
            break;
        }
    }
}

// RLE-compressed BMP rows from at, up to the end-of-picture escape (0, 1).
bool bmpRleComplete(const QByteArray &b, qint64 at, bool fourBits)
{
    const qint64 n = b.size();
    while (at + 2 <= n) {
        const quint32 count = byteAt(b, at), code = byteAt(b, at + 1);
        at += 2;
        if (count != 0 || code == 0) // a run, or the end of a row
            continue;
        if (code == 1)
            return true;
        if (code == 2) { // a move: two more bytes
            at += 2;
            continue;
        }
        const qint64 bytes = fourBits ? (qint64(code) + 1) / 2 : qint64(code);
        at += (bytes + 1) & ~qint64(1); // literal pixels, padded to 16 bits
    }
    return false;
}

// BMP: the pixel rows the headers announce, all inside the file. A form the
// reader does not know is left to the decoder.
bool bmpComplete(const QByteArray &b)
{
    const qint64 n = b.size();
    if (n < 18)
        return false;
    const qint64 offset = littleEndian32(b, 10);
    const quint32 header = littleEndian32(b, 14);
    qint64 width = 0, height = 0;
    quint32 bits = 0, compression = 0;
    if (header == 12) { // OS/2 core header
        if (n < 26)
            return false;
        width = littleEndian16(b, 18);
        height = littleEndian16(b, 20);
        bits = littleEndian16(b, 24);
    } else if (header >= 40) {
        if (n < 34)
            return false;
        width = qint32(littleEndian32(b, 18));
        height = qint32(littleEndian32(b, 22));
        bits = littleEndian16(b, 28);
        compression = littleEndian32(b, 30);
    } else {
        return true;
    }
    enum : quint32 { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6 };
    if (compression == Rle8 || compression == Rle4)
        return offset < n && bmpRleComplete(b, offset, compression == Rle4);
    if (compression != Rgb && compression != BitFields && compression != AlphaBitFields)
        return true;
    if (width <= 0 || bits == 0 || bits > 32)
        return true;
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    const qint64 rows = height < 0 ? -height : height;
    return offset <= n && rows <= (n - offset) / rowBytes;
}

// The whole picture is in the file, as far as its format tells.
bool pictureComplete(const char *format, const QByteArray &bytes)
{
    if (std::strcmp(format, "PNG") == 0)
        return pngComplete(bytes);
    if (std::strcmp(format, "JPEG") == 0)
        return jpegComplete(bytes);
    return bmpComplete(bytes);
}

void putLong(TAnsiCharArray &data, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        data[at + i] = static_cast<Byte>(value >> (8 * i));
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

std::uint32_t LogoPixelDataSize(int W, int H, int grayType)
{
    if (W < 1 || H < 1 || W > LogoMaxSide || H > LogoMaxSide)
        return 0;
    std::uint64_t n = 0;
    if (grayType == LogoGray_Mono)
        n = std::uint64_t(H) * ((std::uint64_t(W) + 7) / 8);
    else if (grayType == LogoGray_RGB565)
        n = 2 * std::uint64_t(W) * std::uint64_t(H);
    // The header's count is 32-bit, and header and data go out as one block.
    if (n + LogoHeaderLen > std::numeric_limits<std::uint32_t>::max())
        return 0;
    return static_cast<std::uint32_t>(n);
}

bool LoadLogoImage(QImage &picture, int grayType, const QString &fileName, int H, int W, QString *error,
                   FileReadResult *file)
{
    QByteArray bytes;
    const FileReadResult read = ReadRegularFile(fileName, LogoPictureMaxSize, bytes);
    QString why;
    FileReadResult taken;
    // Unread, the file stands for an empty one: a black picture of the size.
    const bool loaded = LoadLogoImageFrom(picture, grayType, bytes, fileName, H, W, &why, &taken);
    if (!read.ok() && !picture.isNull()) { // else the size was the fault, and why says so
        why = QStringLiteral("Cannot read %1: %2 %3").arg(fileName, fileProblemText(read), read.detail);
        taken = read;
    }
    if (!loaded)
        qCWarning(lcLogo).noquote() << why;
    setError(error, why);
    if (file)
        *file = taken;
    return loaded && read.ok();
}

bool LoadLogoImageFrom(QImage &picture, int grayType, const QByteArray &bytes, const QString &name, int H, int W,
                       QString *error, FileReadResult *file)
{
    if (file)
        *file = FileReadResult();
    if (W < 1 || H < 1 || W > LogoMaxSide || H > LogoMaxSide) {
        picture = QImage();
        setError(error, QStringLiteral("The logo size %1 x %2 is not usable").arg(W).arg(H));
        return false;
    }
    QImage black(W, H, QImage::Format_RGB32);
    if (black.isNull()) {
        picture = QImage();
        setError(error, QStringLiteral("Not enough memory for a logo of %1 x %2").arg(W).arg(H));
        return false;
    }
    black.fill(qRgb(0, 0, 0));
    const auto settle = [&](const QImage &rgb) {
        picture = grayType == LogoGray_Mono ? toVga16(rgb) : rgb.convertToFormat(QImage::Format_RGB888);
    };
    const auto refuse = [&](FileProblem problem, const QString &detail) {
        settle(black);
        setError(error, QStringLiteral("%1 is not taken as a logo: %2").arg(name, detail));
        if (file)
            *file = FileReadResult{problem, 0, detail};
        return false;
    };

    if (bytes.isEmpty())
        return refuse(FileProblem::Empty, QStringLiteral("the file is empty"));
    const char *format = formatBySignature(bytes);
    if (format == nullptr)
        return refuse(FileProblem::Damaged, QStringLiteral("it is not a BMP, JPEG or PNG picture"));
    // The reader is told the format, so a file is never decoded as something
    // other than what its signature says. Its allocation limit keeps a file
    // that claims an enormous picture from exhausting memory.
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source, format);
    const QImage loaded = reader.read();
    if (loaded.isNull())
        return refuse(FileProblem::Damaged, QStringLiteral("cannot decode it: %1").arg(reader.errorString()));
    if (!pictureComplete(format, bytes))
        return refuse(FileProblem::Damaged, QStringLiteral("the file ends before its picture does"));
    const QImage stretched = loaded.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                 .scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage opaque = stretched.isNull() ? QImage() : overBlack(stretched);
    if (opaque.isNull())
        return refuse(FileProblem::Unreadable, QStringLiteral("not enough memory for a logo of %1 x %2").arg(W).arg(H));
    settle(opaque);
    return !picture.isNull();
}

bool ConvertLogoBitmap(const QImage &picture, TAnsiCharArray &data, std::uint32_t &count, int H, int W,
                       int xOffset, int grayType)
{
    data.clear();
    count = 0;
    if (W < 1 || H < 1 || xOffset < 0 || picture.width() < W || picture.height() < H)
        return false;
    if (grayType != LogoGray_Mono && grayType != LogoGray_RGB565)
        return false;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull())
        return false;

    if (grayType == LogoGray_Mono) {
        const std::int64_t lead = xOffset % 8;
        const std::int64_t pad = (8 - (std::int64_t(W) + xOffset) % 8) % 8;
        const std::int64_t rowBytes = (lead + W + pad) / 8;
        data.assign(static_cast<std::size_t>(rowBytes * H), 0);
        for (int y = 0; y < H; ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
            Byte *out = data.data() + std::size_t(y) * std::size_t(rowBytes);
            for (int x = 0; x < W; ++x) {
                const QRgb c = row[x];
                if (qRed(c) > LogoLitThreshold || qGreen(c) > LogoLitThreshold || qBlue(c) > LogoLitThreshold) {
                    const std::int64_t bit = lead + x;
                    out[bit / 8] |= static_cast<Byte>(0x80 >> (bit % 8));
                }
            }
        }
    } else {
        data.reserve(2 * std::size_t(W) * std::size_t(H));
        for (int y = 0; y < H; ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
            for (int x = 0; x < W; ++x) {
                const QRgb c = row[x];
                const auto value =
                    static_cast<Word>(((qRed(c) >> 3) << 11) | ((qGreen(c) >> 2) << 5) | (qBlue(c) >> 3));
                data.push_back(static_cast<Byte>(value >> 8));
                data.push_back(static_cast<Byte>(value & 0xFF));
            }
        }
    }
    if (data.size() > std::numeric_limits<std::uint32_t>::max()) {
        data.clear();
        return false;
    }
    count = static_cast<std::uint32_t>(data.size());
    return true;
}

TAnsiCharArray BuildLogoHeader(int W, int H, std::uint32_t pixelBytes, int grayType)
{
    TAnsiCharArray header(LogoHeaderLen, 0);
    putLong(header, 8, static_cast<std::uint32_t>(W));
    putLong(header, 12, static_cast<std::uint32_t>(H));
    putLong(header, 52, pixelBytes);
    putLong(header, 56, static_cast<std::uint32_t>(grayType));
    return header;
}

bool BuildLogoFlashData(Byte logoType, int grayType, int W, int H, const TAnsiCharArray &pixels,
                        TAnsiCharArray &mark, TAnsiCharArray &data)
{
    mark.clear();
    data.clear();
    switch (logoType) {
    case LogoType_Default:
        mark.assign(LogoMarkLen, 0xFF);
        data.assign(LogoHeaderLen, 0);
        return true;
    case LogoType_None:
        mark.assign(LogoMarkLen, 0xAA);
        data.assign(LogoHeaderLen, 0);
        return true;
    case LogoType_Custom: {
        const std::uint32_t n = LogoPixelDataSize(W, H, grayType);
        if (n == 0 || pixels.size() != n)
            return false;
        mark.assign(LogoMarkLen, 0xAA);
        data = BuildLogoHeader(W, H, n, grayType);
        data.insert(data.end(), pixels.begin(), pixels.end());
        return true;
    }
    default:
        return false;
    }
}

bool LogoFitsFlash(std::uint32_t signalAddr, std::uint32_t dataAddr, int sectors, std::size_t dataLen)
{
    if (sectors < 1 || std::uint64_t(dataAddr) < std::uint64_t(signalAddr) + LogoMarkLen)
        return false;
    const std::uint64_t used = std::uint64_t(dataAddr - signalAddr) + dataLen;
    return used <= std::uint64_t(sectors) * FlashSectorLen;
}
