/*
 * Checks the logo pipeline. LoadLogoImage reads a picture by its file signature and stretches it
 * to the logo size. It reduces mono logos to sixteen indexed colours and loads RGB565 ones as
 * RGB888, and on failure it gives a black picture and a reason. ConvertLogoBitmap packs that
 * picture into mono bits or two-byte RGB565 pixels. BuildLogoFlashData places a 4-byte mark and a
 * 60-byte header before the pixels, and LogoFitsFlash checks that mark and data lie inside the
 * erased sectors. The LogoFiles fixture writes its files into a temporary directory that goes away
 * with each test.
 */
#include "jobs/logo_image.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class LogoFiles : public testing::Test {
protected:
    // The directory is removed with its contents when the fixture is destroyed, so each test
    // starts empty.
    QTemporaryDir dir;

    // Writes the picture through Qt's encoder for the given format; a quality of -1 keeps Qt's
    // default. A failed save is reported, but the path is still returned.
    QString save(const QImage &image, const char *name, const char *format, int quality = -1)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, format, quality)) << name;
        return path;
    }

    // Writes raw bytes, for damaged, truncated or misnamed files that no encoder would produce.
    QString write(const char *name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
};

QImage filled(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Masks off the alpha byte so only the colour decides.
bool allBlack(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0)
                return false;
    return true;
}

// Takes width before height, while ConvertLogoBitmap takes H before W. The count it reports must
// equal the bytes produced.
TAnsiCharArray convert(const QImage &picture, int W, int H, int gray, int xOffset = 0)
{
    TAnsiCharArray data;
    std::uint32_t count = 0;
    EXPECT_TRUE(ConvertLogoBitmap(picture, data, count, H, W, xOffset, gray));
    EXPECT_EQ(count, data.size());
    return data;
}

TEST(LogoConvert, OneBitRowsArePaddedToWholeBytesLeftmostPixelHigh)
{
    // 10 x 2: row 0 lights pixels 0, 2 and 9; row 1 lights all.
    QImage p = filled(10, 2, qRgb(0, 0, 0));
    p.setPixel(0, 0, qRgb(255, 255, 255));
    p.setPixel(2, 0, qRgb(97, 0, 0)); // just above the threshold
    p.setPixel(5, 0, qRgb(96, 96, 96)); // at the threshold: dark
    p.setPixel(9, 0, qRgb(0, 0, 200));
    for (int x = 0; x < 10; ++x)
        p.setPixel(x, 1, qRgb(0, 255, 0));
    // Row 0 lights pixels 0, 2 and 9: 1010 0000, then 01 padded with six zeros, giving A0 40. Row
    // 1 gives FF C0. Red 97 alone lights a pixel, while 96 in all three channels stays dark.
    EXPECT_EQ(convert(p, 10, 2, LogoGray_Mono), (TAnsiCharArray{0xA0, 0x40, 0xFF, 0xC0}));

    // A width of 100 gives 13 bytes a row, the last 4 bits zero.
    const auto wide = convert(filled(100, 3, qRgb(255, 255, 255)), 100, 3, LogoGray_Mono);
    // 100 pixels need 12.5 bytes, rounded up to 13, and three rows make 39. Byte 12 holds pixels
    // 96 to 99, hence F0, and byte 25 is row 1's last.
    ASSERT_EQ(wide.size(), 39u);
    EXPECT_EQ(wide[11], 0xFF);
    EXPECT_EQ(wide[12], 0xF0);
    EXPECT_EQ(wide[25], 0xF0);
    EXPECT_EQ(LogoPixelDataSize(100, 3, LogoGray_Mono), 39u);
}

// Six white pixels after three lead bits give 0001 1111 1000 0000, that is 1F 80.
TEST(LogoConvert, XOffsetShiftsTheBitsAndPadsBothEnds)
{
    // Lead 3 bits, 6 pixels, pad (8 - 9 mod 8) mod 8 = 7 bits: 2 bytes a row.
    EXPECT_EQ(convert(filled(6, 1, qRgb(255, 255, 255)), 6, 1, LogoGray_Mono, 3), (TAnsiCharArray{0x1F, 0x80}));
}

TEST(LogoConvert, Rgb565HighByteFirst)
{
    QImage p(5, 1, QImage::Format_RGB888);
    p.setPixel(0, 0, qRgb(255, 0, 0));
    p.setPixel(1, 0, qRgb(0, 255, 0));
    p.setPixel(2, 0, qRgb(0, 0, 255));
    p.setPixel(3, 0, qRgb(255, 255, 255));
    p.setPixel(4, 0, qRgb(0x12, 0x34, 0x56)); // 00010 001101 01010
    // 0x12, 0x34 and 0x56 keep their top 5, 6 and 5 bits: 2 << 11 | 13 << 5 | 10 = 0x11AA, sent as
    // 11 then AA.
    EXPECT_EQ(convert(p, 5, 1, LogoGray_RGB565),
              (TAnsiCharArray{0xF8, 0x00, 0x07, 0xE0, 0x00, 0x1F, 0xFF, 0xFF, 0x11, 0xAA}));
    // Two bytes a pixel: 128 x 64 x 2.
    EXPECT_EQ(LogoPixelDataSize(128, 64, LogoGray_RGB565), 16384u);
}

TEST(LogoConvert, RefusesWhatItCannotConvert)
{
    const QImage small = filled(8, 8, qRgb(255, 255, 255));
    TAnsiCharArray data{1, 2, 3};
    std::uint32_t count = 3;
    // A refused conversion empties data and sets count to 0, whatever they held before.
    EXPECT_FALSE(ConvertLogoBitmap(small, data, count, 8, 9, 0, LogoGray_Mono)); // narrower than W
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(ConvertLogoBitmap(small, data, count, 9, 8, 0, LogoGray_RGB565)); // lower than H
    EXPECT_FALSE(ConvertLogoBitmap(small, data, count, 8, 8, 0, 2));              // no such gray type
    EXPECT_FALSE(ConvertLogoBitmap(small, data, count, 8, 8, -1, LogoGray_Mono));
    EXPECT_FALSE(ConvertLogoBitmap(QImage(), data, count, 8, 8, 0, LogoGray_Mono));
    // Sizes that cannot be converted report 0 bytes.
    EXPECT_EQ(LogoPixelDataSize(0, 64, LogoGray_Mono), 0u);
    EXPECT_EQ(LogoPixelDataSize(128, 64, 2), 0u);
}

TEST(LogoFlashData, MarkAndDataOfEachKind)
{
    TAnsiCharArray mark, data;
    // Default and None both give 60 zero bytes and differ only in the mark: 0xFF for Default, 0xAA
    // otherwise.
    ASSERT_TRUE(BuildLogoFlashData(LogoType_Default, LogoGray_Mono, 128, 64, {}, mark, data));
    EXPECT_EQ(mark, TAnsiCharArray(4, 0xFF));
    EXPECT_EQ(data, TAnsiCharArray(60, 0));
    ASSERT_TRUE(BuildLogoFlashData(LogoType_None, LogoGray_Mono, 128, 64, {}, mark, data));
    EXPECT_EQ(mark, TAnsiCharArray(4, 0xAA));
    EXPECT_EQ(data, TAnsiCharArray(60, 0));

    const TAnsiCharArray pixels(1024, 0x5A);
    ASSERT_TRUE(BuildLogoFlashData(LogoType_Custom, LogoGray_Mono, 128, 64, pixels, mark, data));
    EXPECT_EQ(mark, TAnsiCharArray(4, 0xAA));
    ASSERT_EQ(data.size(), 1084u);
    // Header fields are little-endian: width 128 at byte 8, height 64 at 12, and the pixel byte
    // count 1024 (0x400) at 52, with 1 at byte 56. 128 x 64 mono pixels make 1024 bytes.
    TAnsiCharArray header(60, 0);
    header[8] = 128;
    header[12] = 64;
    header[52] = 0x00;
    header[53] = 0x04; // 1024
    header[56] = 1;
    EXPECT_EQ(TAnsiCharArray(data.begin(), data.begin() + 60), header);
    EXPECT_EQ(TAnsiCharArray(data.begin() + 60, data.end()), pixels);
    // The resulting 1084 bytes fit one sector at the default addresses.
    EXPECT_TRUE(LogoFitsFlash(LogoDefaults::FirmwareSignal, LogoDefaults::FirmwareAddr, 1, data.size()));
}

TEST(LogoFlashData, RefusesUndefinedKindsAndMismatchedPixels)
{
    TAnsiCharArray mark{1}, data{1};
    // A refused build empties mark and data. 1023 bytes is one short of the 1024 a 128 x 64 mono
    // logo needs, and gray type 2 has no format.
    EXPECT_FALSE(BuildLogoFlashData(3, LogoGray_Mono, 128, 64, {}, mark, data));
    EXPECT_TRUE(mark.empty());
    EXPECT_TRUE(data.empty());
    EXPECT_FALSE(BuildLogoFlashData(LogoType_Custom, LogoGray_Mono, 128, 64, TAnsiCharArray(1023), mark, data));
    EXPECT_FALSE(BuildLogoFlashData(LogoType_Custom, 2, 128, 64, TAnsiCharArray(1024), mark, data));
}

TEST(LogoFlashData, FitsOnlyInsideTheErasedSectors)
{
    const std::uint32_t signal = LogoDefaults::FirmwareSignal, addr = LogoDefaults::FirmwareAddr;
    // 60 + 16384 = 16444 bytes, far beyond one 4096-byte sector.
    const std::size_t rgb = 60 + LogoPixelDataSize(128, 64, LogoGray_RGB565);
    EXPECT_FALSE(LogoFitsFlash(signal, addr, 1, rgb));
    EXPECT_TRUE(LogoFitsFlash(signal, addr, 5, rgb));
    // With one sector, 4092 bytes is the most that fits at these addresses.
    EXPECT_TRUE(LogoFitsFlash(signal, addr, 1, 4092));
    EXPECT_FALSE(LogoFitsFlash(signal, addr, 1, 4093));
    EXPECT_FALSE(LogoFitsFlash(signal, signal + 2, 1, 10)); // data over the mark
    // With no sectors, nothing fits.
    EXPECT_FALSE(LogoFitsFlash(signal, addr, 0, 10));
}

TEST_F(LogoFiles, EachFormatLoadsAndConvertsToTheExactBits)
{
    // 16 x 8: left half white, right half black; the halves are whole JPEG
    // blocks, so even the lossy format gives them back exactly enough.
    QImage picture = filled(16, 8, qRgb(0, 0, 0));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            picture.setPixel(x, y, qRgb(255, 255, 255));
    const QString files[] = {save(picture, "logo.bmp", "BMP"), save(picture, "logo.png", "PNG"),
                             save(picture, "logo.jpg", "JPEG", 100)};
    for (const QString &file : files) {
        QImage loaded;
        // The size arguments are height then width: 8 and 16.
        ASSERT_TRUE(LoadLogoImage(loaded, LogoGray_Mono, file, 8, 16)) << file.toStdString();
        EXPECT_EQ(loaded.size(), QSize(16, 8));
        // A mono logo comes back as an 8-bit indexed picture with sixteen colours.
        EXPECT_EQ(loaded.format(), QImage::Format_Indexed8);
        EXPECT_EQ(loaded.colorCount(), 16);
        // Each row is FF 00: eight lit pixels, then eight dark.
        EXPECT_EQ(convert(loaded, 16, 8, LogoGray_Mono), [] {
            TAnsiCharArray rows;
            for (int y = 0; y < 8; ++y)
                rows.insert(rows.end(), {0xFF, 0x00});
            return rows;
        }()) << file.toStdString();
    }
}

TEST_F(LogoFiles, SixteenColourReductionDecidesWhichDarkPixelsLight)
{
    QImage picture = filled(4, 1, qRgb(0, 0, 0));
    picture.setPixel(0, 0, qRgb(0, 0, 128)); // navy: a VGA colour, lit
    picture.setPixel(1, 0, qRgb(0, 0, 90));  // nearest navy: lit, though below the threshold
    picture.setPixel(2, 0, qRgb(0, 0, 60));  // nearest black: dark
    picture.setPixel(3, 0, qRgb(40, 40, 40)); // nearest black: dark
    QImage loaded;
    ASSERT_TRUE(LoadLogoImage(loaded, LogoGray_Mono, save(picture, "dark.png", "PNG"), 1, 4));
    // Pixels 0 and 1 light and 2 and 3 stay dark: 1100 0000.
    EXPECT_EQ(convert(loaded, 4, 1, LogoGray_Mono), (TAnsiCharArray{0xC0}));
}

TEST_F(LogoFiles, Rgb565LogoFromAPngKeepsExactColours)
{
    QImage picture(3, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 255, 0));
    picture.setPixel(2, 0, qRgb(0, 0, 255));
    QImage loaded;
    ASSERT_TRUE(LoadLogoImage(loaded, LogoGray_RGB565, save(picture, "rgb.png", "PNG"), 1, 3));
    // An RGB565 logo is loaded as RGB888 without the sixteen-colour reduction, so pure red, green
    // and blue convert exactly.
    EXPECT_EQ(loaded.format(), QImage::Format_RGB888);
    EXPECT_EQ(convert(loaded, 3, 1, LogoGray_RGB565), (TAnsiCharArray{0xF8, 0x00, 0x07, 0xE0, 0x00, 0x1F}));
}

TEST_F(LogoFiles, TransparentPixelsComeOutOverBlack)
{
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(255, 255, 255, 0));
    picture.setPixel(1, 0, qRgba(255, 255, 255, 255));
    QImage loaded;
    ASSERT_TRUE(LoadLogoImage(loaded, LogoGray_RGB565, save(picture, "alpha.png", "PNG"), 1, 2));
    // The transparent white pixel comes out black and the opaque one stays white.
    EXPECT_EQ(loaded.pixel(0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(loaded.pixel(1, 0) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(LogoFiles, StretchesToTheLogoSizeWithoutKeepingProportions)
{
    // The left half is red and the right half blue. Stretched to 128 wide, the boundary falls near
    // x = 64, so the checks sample away from it.
    QImage picture = filled(300, 200, qRgb(255, 0, 0));
    for (int y = 0; y < 200; ++y)
        for (int x = 150; x < 300; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 255));
    QImage loaded;
    ASSERT_TRUE(LoadLogoImage(loaded, LogoGray_RGB565, save(picture, "wide.bmp", "BMP"), 64, 128));
    ASSERT_EQ(loaded.size(), QSize(128, 64));
    EXPECT_EQ(loaded.pixel(2, 2) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(loaded.pixel(60, 62) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(loaded.pixel(68, 1) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(loaded.pixel(127, 63) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(LogoFiles, TheSignatureDecidesTheFormatNotTheName)
{
    QImage picture = filled(4, 4, qRgb(255, 255, 255));
    QImage loaded;
    // A PNG saved under a .bmp name still loads.
    EXPECT_TRUE(LoadLogoImage(loaded, LogoGray_Mono, save(picture, "really-a-png.bmp", "PNG"), 4, 4));

    // Neither a text file named like a picture nor a GIF is loaded.
    QString error;
    EXPECT_FALSE(LoadLogoImage(loaded, LogoGray_Mono, write("text.png", "hello, world"), 4, 8, &error));
    // A refused file still leaves a black picture of the requested size: height 4, width 8.
    EXPECT_EQ(loaded.size(), QSize(8, 4));
    EXPECT_TRUE(allBlack(loaded));
    EXPECT_FALSE(error.isEmpty());
    // A one-byte file is refused too.
    EXPECT_FALSE(LoadLogoImage(loaded, LogoGray_Mono, write("one.bmp", "B"), 4, 8));
    EXPECT_TRUE(allBlack(loaded));
}

TEST_F(LogoFiles, DamagedOrMissingFilesGiveABlackLogoAndAReason)
{
    const QString png = save(filled(32, 32, qRgb(255, 255, 255)), "whole.png", "PNG");
    QFile f(png);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray head = f.read(40);

    struct Case {
        const char *name;
        QString file;
        FileProblem problem;
    } cases[] = {
        {"empty file", write("empty.png", QByteArray()), FileProblem::Empty},
        {"truncated png", write("cut.png", head), FileProblem::Damaged},
        {"bmp header only", write("cut.bmp", QByteArray("BM") + QByteArray(20, '\0')), FileProblem::Damaged},
        {"jpeg marker only", write("cut.jpg", QByteArray("\xFF\xD8\xFF", 3)), FileProblem::Damaged},
        {"missing file", dir.filePath("absent.png"), FileProblem::Missing},
    };
    // Every failure leaves a black 6 x 4 picture and a non-empty message, and why names the kind
    // of problem.
    for (const Case &c : cases) {
        QImage loaded;
        QString error;
        FileReadResult why;
        EXPECT_FALSE(LoadLogoImage(loaded, LogoGray_RGB565, c.file, 4, 6, &error, &why)) << c.name;
        EXPECT_EQ(loaded.size(), QSize(6, 4)) << c.name;
        EXPECT_TRUE(allBlack(loaded)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        EXPECT_EQ(why.problem, c.problem) << c.name;
    }

    QImage loaded = filled(2, 2, qRgb(1, 2, 3));
    FileReadResult why;
    // A zero height is refused: the picture is left null and why reports no fault in the file.
    EXPECT_FALSE(LoadLogoImage(loaded, LogoGray_Mono, png, 0, 128, nullptr, &why));
    EXPECT_TRUE(loaded.isNull());
    EXPECT_TRUE(why.ok()) << "the size is the fault, not the file";
}

// A 4 x 2 picture of two colours as an RLE8 BMP: a run of four of colour 1, the
// end of the row, a run of four of colour 0, the end of the row, the end of the
// picture.
QByteArray rle8Bmp()
{
    // The pixel bytes are run (4, colour 1), end of row (0, 0), run (4, colour 0), end of row,
    // then end of bitmap (0, 1).
    const QByteArray pixels("\x04\x01\x00\x00\x04\x00\x00\x00\x00\x01", 10);
    QByteArray b;
    QDataStream out(&b, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // The file header is 14 bytes, the info header 40, and there are two palette entries of 4
    // bytes.
    const quint32 offset = 14 + 40 + 2 * 4;
    out.writeRawData("BM", 2);
    out << quint32(offset + pixels.size()) << quint32(0) << offset;
    // The fields are width 4, height 2, one plane, 8 bits a pixel, compression 1 (RLE8), the pixel
    // bytes' size, no resolution and 2 colours used.
    out << quint32(40) << qint32(4) << qint32(2) << quint16(1) << quint16(8) << quint32(1)
        << quint32(pixels.size()) << quint32(0) << quint32(0) << quint32(2) << quint32(0);
    // Palette entries are stored blue, green, red, reserved: black, then white.
    out << quint32(0x000000) << quint32(0xFFFFFF);
    out.writeRawData(pixels.constData(), int(pixels.size()));
    return b;
}

// Encodes in memory at quality 90, optionally progressive, so the test can cut or extend the bytes
// before writing them.
QByteArray encoded(const QImage &image, const char *format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

TEST_F(LogoFiles, APictureCutShortIsRefusedThoughTheDecoderWouldShowWhatItGot)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) & 0xFF));
    const QByteArray jpeg = encoded(picture, "JPEG");
    // An embedded thumbnail brings its own end marker, inside an APP1 segment.
    const QByteArray thumbnail = QByteArray("Exif\0\0", 6) + QByteArray("\xFF\xD8\xFF\xD9", 4);
    // The segment goes right after the first two bytes of the JPEG, and its length counts its own
    // two bytes: 10 + 2 = 12. Its FF D9 must not be taken for the picture's end, or a cut-off
    // picture would pass.
    const QByteArray withThumbnail = jpeg.left(2) + QByteArray("\xFF\xE1", 2)
                                     + QByteArray(1, char((thumbnail.size() + 2) >> 8))
                                     + QByteArray(1, char((thumbnail.size() + 2) & 0xFF)) + thumbnail + jpeg.mid(2);
    struct Case {
        const char *name;
        QByteArray whole;
    } cases[] = {
        {"png", encoded(picture, "PNG")},
        {"jpeg", jpeg},
        {"progressive jpeg", encoded(picture, "JPEG", true)},
        {"jpeg with a thumbnail", withThumbnail},
        {"24-bit bmp", encoded(picture, "BMP")},
        {"8-bit bmp", encoded(picture.convertToFormat(QImage::Format_Indexed8), "BMP")},
        {"rle8 bmp", rle8Bmp()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        QImage loaded;
        FileReadResult why;
        // Height 30 and width 40, the picture's own size.
        ASSERT_TRUE(LoadLogoImage(loaded, LogoGray_RGB565, write(c.name, c.whole), 30, 40, nullptr, &why));
        EXPECT_TRUE(why.ok());
        // What follows the end of the picture is no part of it.
        EXPECT_TRUE(LoadLogoImage(loaded, LogoGray_RGB565, write("+tail", c.whole + QByteArray(7, '\x11')), 30, 40));

        // Removes 1 byte, 2 bytes, a quarter or half of the file from its end. Every cut is
        // refused as Damaged with a black 40 x 30 picture, even where a decoder could show the
        // rows it got.
        for (const qsizetype cut : {qsizetype(1), qsizetype(2), c.whole.size() / 4, c.whole.size() / 2}) {
            const QByteArray fileName = QStringLiteral("%1 less %2").arg(name).arg(cut).toLatin1();
            const QString file = write(fileName.constData(), c.whole.chopped(cut));
            EXPECT_FALSE(LoadLogoImage(loaded, LogoGray_RGB565, file, 30, 40, nullptr, &why)) << cut;
            EXPECT_EQ(why.problem, FileProblem::Damaged) << cut;
            EXPECT_EQ(loaded.size(), QSize(40, 30)) << cut;
            EXPECT_TRUE(allBlack(loaded)) << cut;
        }
    }
}

} // namespace
