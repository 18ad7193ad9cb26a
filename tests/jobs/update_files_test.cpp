// The sending-card image header, the Wi-Fi module's REL file and ByteSum.

#include "jobs/firmware_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes v low byte first, so 0x12345678 lands as 78 56 34 12. Using at() means a write past the
// end throws std::out_of_range instead of overrunning the buffer.
void putLong(TAnsiCharArray &b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.at(at + i) = static_cast<Byte>(v >> (8 * i));
}

// Copies the characters with no terminating zero, so whatever follows comes from the buffer's zero
// fill.
void putText(TAnsiCharArray &b, std::size_t at, const std::string &text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        b.at(at + i) = static_cast<Byte>(text[i]);
}

// A sending-card image: the 64-byte header, then dataLen bytes of image.
TAnsiCharArray cardImage(Byte type, Byte version, std::size_t dataLen)
{
    // Header bytes left unset stay zero. Image byte i is i*7 cut to a byte, so index 64 gives 448
    // mod 256 = 0xC0.
    TAnsiCharArray b(64 + dataLen, 0);
    for (std::size_t i = 64; i < b.size(); ++i)
        b[i] = static_cast<Byte>(i * 7);
    b[16] = type;
    b[17] = version;
    b[18] = 0x34;
    // Bytes 18 and 19 hold 0x1234 low byte first, which the parse test expects back as
    // ControllerType.
    b[19] = 0x12;
    b[20] = 0xA0;
    b[21] = 0xA1;
    b[22] = 0xA2;
    b[23] = 0x06; // bit 1 set
    // The parse test expects VersionText "V03040506", built from bytes 26, 25, 24 and 23 in that
    // order, two hex digits each.
    b[24] = 0x05;
    b[25] = 0x04;
    b[26] = 0x03;
    b[27] = 2;
    b[28] = 0xB0;
    b[29] = 0xB1;
    b[30] = 0xB2;
    // Length and sum are both 4 bytes, low byte first. The sum covers only the dataLen image bytes
    // after the header.
    putLong(b, 31, static_cast<std::uint32_t>(dataLen));
    putLong(b, 35, ByteSum(b.data() + 64, dataLen));
    putText(b, 39, "2021-03-15 10:20:30");
    return b;
}

} // namespace

TEST(TxcHeader, ReadsEveryFieldOfAKnownHeader)
{
    const auto image = cardImage(1, 16, 100);
    TTxcFirmwareHeader h;
    bool flag = false;
    Word word29 = 0;
    // The true argument turns the checks on. For this header, flag comes back true and word29 is
    // bytes 29 and 30 read low byte first, giving 0xB2B1.
    ASSERT_TRUE(ParseTxcFirmwareHeader(image.data(), image.size(), true, h, flag, word29));
    EXPECT_EQ(h.FileType, 1);
    EXPECT_EQ(h.FileVersion, 16);
    EXPECT_FALSE(h.Unrecognised);
    EXPECT_EQ(h.ControllerType, 0x1234);
    EXPECT_EQ(h.VersionText, "V03040506");
    EXPECT_EQ(h.AppSlot, 2);
    EXPECT_EQ(h.DataLen, 100u);
    EXPECT_EQ(h.DateText, "2021-03-15 10:20:30");
    EXPECT_EQ(h.Bytes20, (std::array<Byte, 3>{0xA0, 0xA1, 0xA2}));
    EXPECT_EQ(h.Bytes28, (std::array<Byte, 3>{0xB0, 0xB1, 0xB2}));
    EXPECT_TRUE(flag);
    EXPECT_EQ(word29, 0xB2B1);
}

TEST(TxcHeader, ResultsForDamagedAndUnknownHeaders)
{
    struct Case {
        const char *name;
        TAnsiCharArray image;
        bool check;
        bool result;
        bool unrecognised;
    };
    // One image byte is flipped, so the stored sum no longer matches; the header is rejected only
    // when checking is on.
    auto badSum = cardImage(1, 16, 100);
    badSum[100] ^= 0xFF;
    // The sum is recomputed over the real 100 bytes, so only the oversized length can make the
    // check fail.
    auto longer = cardImage(1, 16, 100);
    putLong(longer, 31, 5000); // states more data than the file has
    putLong(longer, 35, ByteSum(longer.data() + 64, 100));
    // A header with no data is 64 bytes; pop_back leaves 63, one byte short of a header.
    auto shortHeader = cardImage(1, 16, 0);
    shortHeader.pop_back();
    // The two type-2 cases are 64+127 = 191 and 64+128 = 192 bytes. Unrecognised is expected only
    // for type 3 and version 17, never for damaged files.
    const Case cases[] = {
        {"known", cardImage(1, 16, 100), true, true, false},
        {"checksum off", badSum, true, false, false},
        {"checksum off, not checked", badSum, false, true, false},
        {"type 3", cardImage(3, 16, 100), true, false, true},
        {"version 17", cardImage(1, 17, 100), true, false, true},
        {"type 2 of 191 bytes", cardImage(2, 16, 127), true, false, false},
        {"type 2 of 192 bytes", cardImage(2, 16, 128), true, true, false},
        {"63 bytes", shortHeader, true, false, false},
        {"data length past the end", longer, true, false, false},
        {"data length past the end, not checked", longer, false, true, false},
    };
    for (const Case &c : cases) {
        TTxcFirmwareHeader h;
        // Seeding the opposite value proves the check writes Unrecognised on every path.
        h.Unrecognised = !c.unrecognised; // a stale value must not survive
        EXPECT_EQ(CheckTxcFirmwareHeader(c.image, c.check, h), c.result) << c.name;
        EXPECT_EQ(h.Unrecognised, c.unrecognised) << c.name;
    }
}

namespace {

// A REL file: 43 header bytes, the image, the 4-byte sum of everything before.
TAnsiCharArray relFile(std::size_t n)
{
    // Total size is 43 header bytes, plus n, plus 4, so relFile(20) is 67 bytes.
    TAnsiCharArray b(43 + n + 4, 0);
    b[0] = 4;
    b[1] = 16;
    b[2] = 0x21;
    b[3] = 0x22;
    b[4] = 1;
    b[5] = 2;
    b[6] = 3;
    b[7] = 4;
    b[8] = 0x78;
    b[9] = 0x56;
    putText(b, 10, "V2.00.01");
    putText(b, 18, "2022-07-01 08:00:00");
    b[37] = 0x5A;
    Byte x = 0;
    // Byte 38 holds the XOR of bytes 0 to 37.
    for (int i = 0; i < 38; ++i)
        x ^= b[i];
    b[38] = x;
    putLong(b, 39, static_cast<std::uint32_t>(n));
    for (std::size_t i = 0; i < n; ++i)
        b[43 + i] = static_cast<Byte>(i * 13 + 1);
    // The trailing sum covers header and image, 43+n bytes.
    putLong(b, 43 + n, ByteSum(b.data(), 43 + n));
    return b;
}

// After a header byte is edited, recomputing the trailing sum leaves only the intended check
// failing.
void resum(TAnsiCharArray &b)
{
    const std::size_t end = b.size() - 4;
    putLong(b, end, ByteSum(b.data(), end));
}

} // namespace

TEST(RelFile, AcceptsAGoodFileWhole)
{
    const auto file = relFile(20);
    tag_RELfileinfo info;
    ASSERT_EQ(ParseRelFile(file, file.size(), info), RelParseOK);
    EXPECT_EQ(info.ProductType, 0x21);
    EXPECT_EQ(info.ChipType, 0x22);
    EXPECT_EQ(info.Reserved3, 4);
    EXPECT_EQ(info.ControllerType, 0x5678);
    EXPECT_EQ(info.FirmwareVersion, "V2.00.01");
    EXPECT_EQ(info.Firmwaredatetime, "2022-07-01 08:00:00");
    EXPECT_EQ(info.EncryptSeed, 0x5A);
    EXPECT_EQ(info.Bin_f_Len, 20u);
    // Bin_data is the 20 image bytes at 43..62, while REL_data keeps the whole file.
    EXPECT_EQ(info.Bin_data, TAnsiCharArray(file.begin() + 43, file.begin() + 63));
    // The sum covers 43+20 = 63 bytes.
    EXPECT_EQ(info.REL_CheckSum, ByteSum(file.data(), 63));
    EXPECT_EQ(info.REL_data, file);
    EXPECT_EQ(info.REL_f_Len, file.size());
}

TEST(RelFile, ResultCodeOfEachDamage)
{
    auto wrongType = relFile(20);
    wrongType[0] = 5;
    auto headerCheck = relFile(20);
    headerCheck[38] ^= 0x01;
    resum(headerCheck); // the data sum is right, the header check is not
    auto huge = relFile(20);
    // The largest possible length must come back as RelTruncated, the same result as a file one
    // byte short.
    putLong(huge, 39, 0xFFFFFFFFu);
    auto truncated = relFile(20);
    truncated.pop_back();
    auto badSum = relFile(20);
    // Byte 50 lies in the image, so the header XOR still matches and only the data sum fails.
    badSum[50] ^= 0x10;
    const auto good = relFile(20);
    const struct {
        const char *name;
        TAnsiCharArray file;
        TRelParseResult result;
    } cases[] = {
        {"47 bytes", TAnsiCharArray(good.begin(), good.begin() + 47), RelTooShort},
        {"wrong type", wrongType, RelWrongType},
        {"header check", headerCheck, RelHeaderCheckErr},
        {"length past the end", huge, RelTruncated},
        {"one byte short", truncated, RelTruncated},
        {"data sum", badSum, RelCheckSumErr},
    };
    for (const auto &c : cases) {
        tag_RELfileinfo info;
        // info is filled from a good file first, so the test can see whether a rejected parse
        // clears it.
        ASSERT_EQ(ParseRelFile(good, good.size(), info), RelParseOK);
        const tag_RELfileinfo before = info;
        EXPECT_EQ(ParseRelFile(c.file, c.file.size(), info), c.result) << c.name;
        // RelTooShort leaves info untouched. Every later rejection clears data and lengths but
        // still records the file's type byte.
        if (c.result == RelTooShort) {
            EXPECT_EQ(info, before) << c.name;
        } else {
            // Nothing of a rejected file stays to be uploaded by mistake.
            EXPECT_TRUE(info.REL_data.empty()) << c.name;
            EXPECT_TRUE(info.Bin_data.empty()) << c.name;
            EXPECT_EQ(info.REL_f_Len, 0u) << c.name;
            EXPECT_EQ(info.Filetype, c.file[0]) << c.name;
        }
    }
}

TEST(ByteSum, SumsBytesWrappingAt32Bits)
{
    EXPECT_EQ(ByteSum(TAnsiCharArray{}), 0u);
    // 1 + 2 + 255 = 258 = 0x102.
    EXPECT_EQ(ByteSum(TAnsiCharArray{1, 2, 0xFF}), 0x102u);
    // 16843010 bytes of 0xFF sum to 2^32 + 254.
    EXPECT_EQ(ByteSum(TAnsiCharArray(16843010, 0xFF)), 254u);
}
