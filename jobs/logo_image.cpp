#include "jobs/logo_image.h"

#include <QBuffer>
#include <QImageReader>

#include <array>
#include <limits>

namespace {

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
    if (file)
        *file = read;
    QBuffer source(&bytes);
    if (!read.ok()) {
        LoadLogoImageFrom(picture, grayType, source, fileName, H, W, error); // a black picture
        if (!picture.isNull()) // else the size was the fault, and error says so
            setError(error, QStringLiteral("Cannot read %1: %2 %3").arg(fileName, fileProblemText(read), read.detail));
        return false;
    }
    source.open(QIODevice::ReadOnly);
    return LoadLogoImageFrom(picture, grayType, source, fileName, H, W, error);
}

bool LoadLogoImageFrom(QImage &picture, int grayType, QIODevice &source, const QString &name, int H, int W,
                       QString *error)
{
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

    const char *format = source.isReadable() ? formatBySignature(source.peek(2)) : nullptr;
    if (format == nullptr) {
        settle(black);
        setError(error, QStringLiteral("%1 is not a BMP, JPEG or PNG picture").arg(name));
        return false;
    }
    // The reader is told the format, so a file is never decoded as something
    // other than what its signature says. Its allocation limit keeps a file
    // that claims an enormous picture from exhausting memory.
    QImageReader reader(&source, format);
    const QImage loaded = reader.read();
    if (loaded.isNull()) {
        settle(black);
        setError(error, QStringLiteral("Cannot decode %1: %2").arg(name, reader.errorString()));
        return false;
    }
    const QImage stretched = loaded.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                 .scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage opaque = stretched.isNull() ? QImage() : overBlack(stretched);
    if (opaque.isNull()) {
        settle(black);
        setError(error, QStringLiteral("Not enough memory for a logo of %1 x %2").arg(W).arg(H));
        return false;
    }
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
                const auto value = static_cast<Word>(((qRed(c) >> 3) << 11) | ((qGreen(c) >> 2) << 5) | (qBlue(c) >> 3));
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
