/*
 * Checks ParseFirmwarePackage against packages built byte by byte in the test. makePackage writes
 * the header fields and fills each Part's entry at the offset entryOffsets gives for the file's
 * type and version. It then appends the parts' bytes after the table in list order, so each
 * entry's offset is the buffer size at that moment. The tests read back the parsed
 * tag_KSMfileinfo: texts built from entry or image bytes, the optional CRC trailer, damaged
 * packages that must be refused and leave an emptied record, and the byte count the caller passes.
 */
#include "jobs/firmware_files.h"
#include "link/crc32.h"

#include <QDate>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// One part of a package made in the test: the entry's fields and the part's
// bytes, which the builder places after the table in the order given.
struct Part {
    // Index into entryOffsets for the package's layout; a slot past that table makes makePackage
    // throw from offsets.at.
    int slot = 0;      // the entry: its index in the table
    Byte flag = 1;     // present flag (Filetype 1) or part type (Filetype 2)
    TAnsiCharArray data;
    // Brace initialisers in the tests fill these by position after data: year, month, day,
    // hardware, software, function. makePackage writes them only for entries long enough to hold
    // them.
    Byte y = 0, m = 0, d = 0, hw = 0, sw = 0, fn = 0;
    // Flash address and section exist only in typed (Filetype 2) entries, at entry bytes 15 and
    // 19.
    std::uint32_t flashAddr = 0;
    Word section = 0;
};

// Where each entry starts, as the file formats lay them out.
std::vector<std::size_t> entryOffsets(Byte type, Byte version, std::size_t filenum)
{
    // Layout 1.16 has seven 9-byte entries, the last ending at 112.
    if (type == 1 && version == 16)
        return {49, 58, 67, 76, 85, 94, 103};
    // Layout 1.17 has the same seven short entries, then two 13-byte entries at 112 and 125.
    if (type == 1 && version == 17)
        return {49, 58, 67, 76, 85, 94, 103, 112, 125};
    // Layout 1.18 has nine 15-byte entries starting at 49.
    if (type == 1 && version == 18)
        return {49, 64, 79, 94, 109, 124, 139, 154, 169};
    // The typed layout has filenum entries of 21 bytes each, so four entries end at 49 + 84 = 133.
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < filenum; ++i)
        offsets.push_back(49 + 21 * i);
    return offsets;
}

std::size_t tableEnd(Byte type, Byte version, std::size_t filenum)
{
    // These match the last entry's end in entryOffsets: 103 + 9 = 112, 125 + 13 = 138 and 169 + 15
    // = 184. Any other type 1 version gets 184.
    if (type == 1)
        return version == 16 ? 112 : version == 17 ? 138 : 184;
    return 49 + 21 * filenum;
}

// Little-endian, lowest byte first; at() throws rather than writing past the buffer.
void putLong(TAnsiCharArray &b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.at(at + i) = static_cast<Byte>(v >> (8 * i));
}

// Little-endian, so 0x1234 becomes 0x34, 0x12.
void putWord(TAnsiCharArray &b, std::size_t at, Word v)
{
    b.at(at) = static_cast<Byte>(v);
    b.at(at + 1) = static_cast<Byte>(v >> 8);
}

// Writes no terminator; the text ends where the zero-filled buffer's zeros begin.
void putText(TAnsiCharArray &b, std::size_t at, const std::string &text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        b.at(at + i) = static_cast<Byte>(text[i]);
}

// filenum sets the count word at 47 and the typed table's length, while type 1 tables have a fixed
// size. Header bytes 3 to 6 (20, 5, 8, 7) are what the 1.16 test expects back as the DSP part's
// date 20-05-08 and software byte 7.
TAnsiCharArray makePackage(Byte type, Byte version, const std::vector<Part> &parts, std::size_t filenum = 0)
{
    TAnsiCharArray b(tableEnd(type, version, filenum), 0);
    b[0] = type;
    b[1] = version;
    b[2] = 0x80; // Release
    b[3] = 20;
    b[4] = 5;
    b[5] = 8;
    b[6] = 7;
    putWord(b, 18, 0x1234);
    putText(b, 20, "V1.02.03");
    putText(b, 28, "2020-05-08 12:34:56");
    putWord(b, 47, static_cast<Word>(filenum));
    const auto offsets = entryOffsets(type, version, filenum);
    for (const Part &p : parts) {
        // Parts may come in any slot order. Each entry is written where its slot lies, while its
        // data goes wherever the buffer ends.
        const std::size_t e = offsets.at(p.slot);
        b[e] = p.flag;
        putLong(b, e + 1, static_cast<std::uint32_t>(p.data.size()));
        // The part's offset is the buffer's size before its bytes are appended. In the 1.16 test,
        // slot 5's 10 bytes land at 112, so the MCU image listed next starts at 122.
        putLong(b, e + 5, static_cast<std::uint32_t>(b.size()));
        // Entries with date bytes are every 1.18 and typed entry, plus the two extra 1.17 entries
        // at slots 7 and 8.
        const bool longEntry = (type == 1 && version == 18) || type == 2 || (version == 17 && p.slot >= 7);
        if (longEntry) {
            b[e + 9] = p.y;
            b[e + 10] = p.m;
            b[e + 11] = p.d;
            // A 1.17 long entry has only 13 bytes, so its byte 12 carries the software byte
            // instead of the hardware one.
            b[e + 12] = version == 17 ? p.sw : p.hw;
        }
        // 1.18 and typed entries add software and function bytes at 13 and 14.
        if ((type == 1 && version == 18) || type == 2) {
            b[e + 13] = p.sw;
            b[e + 14] = p.fn;
        }
        // Typed entries end with a 4-byte flash address and a 2-byte section, which fills their 21
        // bytes.
        if (type == 2) {
            putLong(b, e + 15, p.flashAddr);
            putWord(b, e + 19, p.section);
        }
        b.insert(b.end(), p.data.begin(), p.data.end());
    }
    return b;
}

// Appends a 4-byte little-endian trailer holding the CRC of every byte already in the buffer, with
// Crc32 started from 0.
void appendCrc(TAnsiCharArray &b)
{
    std::uint32_t crc = 0;
    Crc32(b, b.size(), crc);
    b.resize(b.size() + 4);
    putLong(b, b.size() - 4, crc);
}

// Bytes count up from first and wrap past 0xFF, so parts are easy to tell apart: bytesOf(3, 0xFE)
// is FE FF 00.
TAnsiCharArray bytesOf(std::size_t n, Byte first)
{
    TAnsiCharArray b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<Byte>(first + i);
    return b;
}

// An MCU image with its version text at bytes 10 to 15.
TAnsiCharArray mcuImage()
{
    // The parser reads these six digits back as version V210315 and date 21-03-15.
    TAnsiCharArray b = bytesOf(32, 0x40);
    putText(b, 10, "210315");
    return b;
}

// A sending-card image with its version at bytes 23 to 26.
TAnsiCharArray txcImage()
{
    TAnsiCharArray b = bytesOf(64, 0);
    // These are read back as version V2103070B (bytes 26 down to 23), date 21-03-07 and function
    // 0x0B.
    b[23] = 0x0B;
    b[24] = 0x07;
    b[25] = 0x03;
    b[26] = 0x21;
    return b;
}

// An LCD (or font) image: the 0xAA mark, then the version at file bytes 16 to 19.
TAnsiCharArray markedImage()
{
    // Bytes 16 to 19 are read highest first, giving V11223344.
    TAnsiCharArray b = bytesOf(24, 0x10);
    b[0] = 0xAA;
    b[16] = 0x44;
    b[17] = 0x33;
    b[18] = 0x22;
    b[19] = 0x11;
    return b;
}

// 1.18 and typed versions widen two-digit years with the current century. Taking it from the clock
// keeps the expected text in step with the parser.
QString century()
{
    return QString::number(QDate::currentDate().year()).left(2);
}

// This is the record a refused package leaves: defaults, with only type and version set.
tag_KSMfileinfo emptiedRecord(Byte type, Byte version)
{
    tag_KSMfileinfo info;
    info.Filetype = type;
    info.FileVersion = version;
    return info;
}

} // namespace

TEST(FirmwarePackage, Layout1_16KeepsEveryPartAndBuildsTextsFromTheirData)
{
    const TAnsiCharArray edid = bytesOf(128, 0);
    // Slot 5 is listed first so its data comes before the MCU image's; offsets therefore differ
    // from slot order.
    const auto pkg = makePackage(1, 16,
                                 {{5, 2, bytesOf(10, 0)},
                                  {0, 1, mcuImage()},
                                  {1, 1, txcImage()},
                                  {2, 1, bytesOf(40, 1)},
                                  {3, 1, markedImage()},
                                  {4, 1, edid}});
    tag_KSMfileinfo info;
    ASSERT_TRUE(ParseFirmwarePackage(pkg, pkg.size(), info));

    EXPECT_EQ(info.Filetype, 1);
    EXPECT_EQ(info.FileVersion, 16);
    EXPECT_TRUE(info.Release);
    EXPECT_EQ(info.KSM_Type, 0x1234);
    EXPECT_EQ(info.FirmwareVersion, "V1.02.03");
    EXPECT_EQ(info.Firmwaredatetime, "2020-05-08 12:34:56");
    // A 1.16 package fills seven entries, yet the record still holds nine parts.
    ASSERT_EQ(info.KSM_data.size(), 9u);
    ASSERT_EQ(info.KSM_valid.size(), 9u);

    EXPECT_EQ(info.KSM_Version[0], "V210315");
    EXPECT_EQ(info.KSM_Date[0], "21-03-15");
    EXPECT_EQ(info.KSM_data[0], mcuImage());
    EXPECT_EQ(info.KSM_Version[1], "V2103070B");
    EXPECT_EQ(info.KSM_Date[1], "21-03-07");
    EXPECT_EQ(info.KSM_Function[1], 0x0B);
    // The DSP's version is the package date and software byte.
    EXPECT_EQ(info.KSM_Version[2], "V200508");
    EXPECT_EQ(info.KSM_Date[2], "20-05-08");
    EXPECT_EQ(info.KSM_Software[2], 7);
    // The LCD mark is not part of the image; the version reads file bytes 16 to 19.
    const TAnsiCharArray lcd = markedImage();
    // The length counts the mark byte but the data leaves it out: 24 bytes against 23.
    EXPECT_EQ(info.KSM_f_Len[3], lcd.size());
    EXPECT_EQ(info.KSM_data[3], TAnsiCharArray(lcd.begin() + 1, lcd.end()));
    EXPECT_EQ(info.KSM_Version[3], "V11223344");
    EXPECT_EQ(info.KSM_Date[3], "");
    EXPECT_EQ(info.KSM_data[4], edid);
    EXPECT_EQ(info.KSM_Version[4], "");
    // A present flag of 2 counts as absent.
    EXPECT_FALSE(info.KSM_valid[5]);
    EXPECT_TRUE(info.KSM_data[5].empty());
    EXPECT_EQ(info.KSM_f_Len[5], 0u);
    EXPECT_EQ(info.KSM_f_offset[5], 0u);
    EXPECT_FALSE(info.KSM_valid[7]);
    EXPECT_TRUE(info.KSM_data[8].empty());
    // This is 112, the end of the table, plus slot 5's 10 bytes.
    EXPECT_EQ(info.KSM_f_offset[0], 122u);
}

TEST(FirmwarePackage, Layout1_17ReadsTheLongEntriesAt112And125)
{
    // Slot 7's initialiser gives year 19, month 12, day 1, hardware 0 and software 5, hence
    // V191201 and software 5.
    const auto pkg = makePackage(1, 17,
                                 {{0, 1, mcuImage()},
                                  {7, 1, bytesOf(20, 3), 19, 12, 1, 0, 5},
                                  {8, 1, bytesOf(30, 9), 22, 1, 30, 0, 6}});
    tag_KSMfileinfo info;
    ASSERT_TRUE(ParseFirmwarePackage(pkg, pkg.size(), info));
    EXPECT_EQ(info.KSM_data[7], bytesOf(20, 3));
    EXPECT_EQ(info.KSM_Version[7], "V191201");
    EXPECT_EQ(info.KSM_Date[7], "19-12-01");
    EXPECT_EQ(info.KSM_Software[7], 5);
    EXPECT_EQ(info.KSM_data[8], bytesOf(30, 9));
    EXPECT_EQ(info.KSM_Version[8], "V220130");
    EXPECT_EQ(info.KSM_Software[8], 6);
    EXPECT_EQ(info.KSM_Version[0], "V210315");
}

TEST(FirmwarePackage, Layout1_18TakesVersionsFromTheEntries)
{
    // Slot 6's entry carries date and version bytes, yet the record keeps none of them for that
    // slot. Slot 3's version still comes from the image bytes, not the entry.
    const auto pkg = makePackage(1, 18,
                                 {{2, 1, bytesOf(16, 0), 20, 5, 8, 1, 2, 0x0A},
                                  {3, 1, markedImage(), 1, 1, 1, 9, 9, 9},
                                  {6, 1, bytesOf(8, 0), 1, 1, 1, 9, 9, 9}});
    tag_KSMfileinfo info;
    ASSERT_TRUE(ParseFirmwarePackage(pkg, pkg.size(), info));
    // Hardware, software and function appear as two hex digits each, then a space and the date
    // with a four-digit year.
    EXPECT_EQ(info.KSM_Version[2], "V01.02.0A " + century() + "20-05-08");
    EXPECT_EQ(info.KSM_Date[2], "20-05-08");
    EXPECT_EQ(info.KSM_Hardware[2], 1);
    EXPECT_EQ(info.KSM_Software[2], 2);
    EXPECT_EQ(info.KSM_Function[2], 0x0A);
    EXPECT_EQ(info.KSM_Version[3], "V11223344");
    EXPECT_EQ(info.KSM_Software[3], 0);
    EXPECT_EQ(info.KSM_Version[6], "");
    EXPECT_EQ(info.KSM_Hardware[6], 0);
}

TEST(FirmwarePackage, TypedLayoutKeepsTypesFlashAddressesAndSections)
{
    // Each entry's flag byte is its part type here. The record lists the parts by entry, and type
    // 12 is one whose data is not kept.
    const auto pkg = makePackage(2, 16,
                                 {{0, BinType_DSP1, bytesOf(4097, 0), 21, 6, 30, 3, 4, 0x1F, 0, 0},
                                  {1, BinType_LCD, markedImage(), 0, 0, 0, 0, 0, 0, 0x123456, 3},
                                  {2, BinType_Font, markedImage()},
                                  {3, 12, bytesOf(50, 0)}},
                                 4);
    tag_KSMfileinfo info;
    ASSERT_TRUE(ParseFirmwarePackage(pkg, pkg.size(), info));
    EXPECT_EQ(info.filenum, 4);
    // Typed packages have no present flags, so KSM_valid stays empty.
    EXPECT_TRUE(info.KSM_valid.empty());
    ASSERT_EQ(info.KSM_BinType.size(), 4u);
    EXPECT_EQ(info.KSM_BinType[0], BinType_DSP1);
    EXPECT_EQ(info.KSM_Version[0], "V03.04.1F " + century() + "21-06-30");
    EXPECT_EQ(info.KSM_Section[0], 0);
    EXPECT_EQ(info.KSM_data[0].size(), 4097u);
    EXPECT_EQ(info.KSM_FlashAddr[1], 0x123456u);
    EXPECT_EQ(info.KSM_Section[1], 3);
    EXPECT_EQ(info.KSM_data[1].size(), markedImage().size() - 1);
    EXPECT_EQ(info.KSM_Version[1], "V11223344");
    EXPECT_EQ(info.KSM_Version[2], "V11223344");
    // An unknown type keeps no data but its place in the file still counts.
    EXPECT_EQ(info.KSM_BinType[3], 12);
    EXPECT_TRUE(info.KSM_data[3].empty());
    EXPECT_EQ(info.KSM_f_Len[3], 50u);

    // Entries may share bytes: ten that each name the whole file still parse.
    auto shared = makePackage(2, 16, {}, 10);
    for (std::size_t i = 0; i < 10; ++i) {
        shared[49 + 21 * i] = BinType_DSP1;
        putLong(shared, 49 + 21 * i + 1, static_cast<std::uint32_t>(shared.size()));
    }
    ASSERT_TRUE(ParseFirmwarePackage(shared, shared.size(), info));
    EXPECT_EQ(info.KSM_data[9], shared);
}

TEST(FirmwarePackage, TrailerMustBeTheCrcOfEverythingBefore)
{
    // Without a trailer, a last part that ends the file is enough.
    const auto plain = makePackage(1, 16, {{0, 1, mcuImage()}});
    tag_KSMfileinfo info;
    ASSERT_TRUE(ParseFirmwarePackage(plain, plain.size(), info));

    auto withCrc = plain;
    appendCrc(withCrc);
    EXPECT_TRUE(ParseFirmwarePackage(withCrc, withCrc.size(), info));
    auto badCrc = withCrc;
    badCrc.back() ^= 0x01;
    EXPECT_FALSE(ParseFirmwarePackage(badCrc, badCrc.size(), info));

    // Extra bytes after the last part pass only as a correct four-byte CRC, so one to three, five
    // and eight extra bytes are all refused.
    for (std::size_t extra : {1, 2, 3, 5, 8}) {
        auto longer = plain;
        longer.resize(plain.size() + extra, 0);
        EXPECT_FALSE(ParseFirmwarePackage(longer, longer.size(), info)) << extra << " extra bytes";
    }
}

// Damaged packages: each is rejected, and the record a caller passed keeps
// nothing but the file type, whatever it held before.
struct Damage {
    const char *name;
    std::function<TAnsiCharArray()> make;
};

class DamagedPackage : public testing::TestWithParam<Damage> {};

TEST_P(DamagedPackage, IsRejectedAndLeavesAnEmptyRecord)
{
    // Each case holds at least the 49 header bytes, so the refusal cannot come from the
    // short-header check, which leaves the record alone.
    const TAnsiCharArray pkg = GetParam().make();
    ASSERT_GE(pkg.size(), 49u);
    const auto good = makePackage(1, 16, {{0, 1, mcuImage()}});
    tag_KSMfileinfo info;
    // The record is filled first, so the comparison shows that the refusal clears what was there.
    ASSERT_TRUE(ParseFirmwarePackage(good, good.size(), info));

    EXPECT_FALSE(ParseFirmwarePackage(pkg, pkg.size(), info));
    // Type and version come from the damaged bytes themselves.
    EXPECT_EQ(info, emptiedRecord(pkg[0], pkg[1]));
}

namespace {
// These helpers take the buffer by value, so the case lambdas can alter a freshly made package and
// return it.
TAnsiCharArray cutTo(TAnsiCharArray b, std::size_t n)
{
    b.resize(n);
    return b;
}

TAnsiCharArray withLong(TAnsiCharArray b, std::size_t at, std::uint32_t v)
{
    putLong(b, at, v);
    return b;
}

TAnsiCharArray withWord(TAnsiCharArray b, std::size_t at, Word v)
{
    putWord(b, at, v);
    return b;
}

// Builds a zero-filled package of the given size with only type and version set, so no part is
// present.
TAnsiCharArray typeVersion(Byte type, Byte version, std::size_t size)
{
    TAnsiCharArray b(size, 0);
    b[0] = type;
    b[1] = version;
    return b;
}
} // namespace

// Each short case is one byte below its layout's table end (112, 138, 184). The version-byte cases
// cut each image just before its last version byte: the LCD image at 19, the MCU image at 15 and
// the card image at 26. The typed font is cut to 5 bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedPackage,
    testing::Values(
        Damage{"Layout1_16TooShortForItsTable", [] { return typeVersion(1, 16, 111); }},
        Damage{"Layout1_17TooShortForItsTable", [] { return typeVersion(1, 17, 137); }},
        Damage{"Layout1_18TooShortForItsTable", [] { return typeVersion(1, 18, 183); }},
        Damage{"UnknownVersion", [] { return typeVersion(1, 19, 400); }},
        Damage{"UnknownTypedVersion", [] { return typeVersion(2, 17, 400); }},
        Damage{"UnknownType", [] { return typeVersion(3, 16, 400); }},
        Damage{"NoPartPresent", [] { return makePackage(1, 16, {}); }},
        Damage{"PartPastTheEnd",
               [] { return withLong(makePackage(1, 16, {{0, 1, mcuImage()}}), 49 + 1, 33); }},
        Damage{"OffsetPlusLengthWrapsAround",
               [] {
                   auto b = makePackage(1, 16, {{0, 1, mcuImage()}});
                   // The length 0x20 plus offset 0xFFFFFFF0 would wrap in 32 bits to 0x10, inside
                   // the file. The package is still refused.
                   putLong(b, 49 + 1, 0x20);
                   return withLong(b, 49 + 5, 0xFFFFFFF0u);
               }},
        Damage{"TypedCountLargerThanTheFile",
               [] { return withWord(makePackage(2, 16, {{0, BinType_MCU, bytesOf(16, 0)}}, 1), 47, 1000); }},
        Damage{"TypedHeaderOnly", [] { return withWord(typeVersion(2, 16, 49), 47, 1); }},
        Damage{"IgnoredTypePastTheEnd",
               [] {
                   auto b = makePackage(2, 16, {{0, BinType_MCU, bytesOf(16, 0)}, {1, 12, bytesOf(16, 0)}}, 2);
                   // Entry 1 starts at 49 + 21 = 70, so 75 is its offset field. A part of an
                   // ignored type is still checked against the file's end.
                   return withLong(b, 49 + 21 + 5, 0x10000);
               }},
        Damage{"PartsCopyingTheFileOverAndOver",
               [] {
                   // Eleven entries that each name the whole file.
                   auto b = makePackage(2, 16, {}, 11);
                   for (std::size_t i = 0; i < 11; ++i) {
                       b[49 + 21 * i] = BinType_DSP1;
                       putLong(b, 49 + 21 * i + 1, static_cast<std::uint32_t>(b.size()));
                   }
                   return b;
               }},
        Damage{"EmptyLcdPart", [] { return makePackage(1, 16, {{0, 1, mcuImage()}, {3, 1, {}}}); }},
        Damage{"LcdPartWithoutVersionBytes",
               [] { return makePackage(1, 18, {{3, 1, cutTo(markedImage(), 19)}}); }},
        Damage{"TypedFontWithoutVersionBytes",
               [] { return makePackage(2, 16, {{0, BinType_Font, cutTo(markedImage(), 5)}}, 1); }},
        Damage{"McuPartWithoutVersionBytes", [] { return makePackage(1, 16, {{0, 1, cutTo(mcuImage(), 15)}}); }},
        Damage{"CardPartWithoutVersionBytes", [] { return makePackage(1, 17, {{1, 1, cutTo(txcImage(), 26)}}); }}),
    [](const testing::TestParamInfo<Damage> &p) { return std::string(p.param.name); });

TEST(FirmwarePackage, ShortHeaderLeavesTheRecordAlone)
{
    const auto good = makePackage(1, 16, {{0, 1, mcuImage()}});
    tag_KSMfileinfo info;
    ASSERT_TRUE(ParseFirmwarePackage(good, good.size(), info));
    const tag_KSMfileinfo before = info;

    // Below 49 header bytes the parser refuses without touching the record, unlike the damaged
    // packages above.
    EXPECT_FALSE(ParseFirmwarePackage(good, 48, info));
    EXPECT_EQ(info, before);
    // A count larger than the bytes given is cut to them.
    const TAnsiCharArray head(good.begin(), good.begin() + 48);
    EXPECT_FALSE(ParseFirmwarePackage(head, 1000, info));
    EXPECT_EQ(info, before);
}

TEST(FirmwarePackage, PartsEndingExactlyAtTheCountAreAccepted)
{
    // A count shorter than the bytes given parses only that many.
    auto pkg = makePackage(1, 16, {{0, 1, mcuImage()}});
    const std::size_t size = pkg.size();
    pkg.resize(size + 10, 0xEE);
    tag_KSMfileinfo info;
    EXPECT_TRUE(ParseFirmwarePackage(pkg, size, info));
    // Given the whole buffer, the 10 trailing bytes are neither part data nor a CRC trailer.
    EXPECT_FALSE(ParseFirmwarePackage(pkg, pkg.size(), info));
}
