/*
 * Reads the three update file formats out of byte arrays, and sums bytes for their checks.
 * ParseFirmwarePackage picks a layout from the first two bytes and the file length, then walks the
 * part table. For each present part it checks the extent, bounds the total copied, keeps the data
 * and fills the texts the entry holds. After the walk it checks the file's end or its CRC-32
 * trailer and fills the texts that come from the data. It builds a local record and hands it to
 * info only on success; reject empties info except for the type and version. The TXC header and
 * REL parsers read fixed offsets after their own length checks and verify with ByteSum.
 */
#include "jobs/firmware_files.h"

#include "link/crc32.h"

#include <QDate>

#include <algorithm>

namespace {

// Little-endian reads; callers have checked that the bytes are there.
Word readWord(const Byte *p)
{
    // Byte 0 is the low byte: 0x34 then 0x12 give 0x1234.
    return static_cast<Word>(p[0] | (p[1] << 8));
}

std::uint32_t readLong(const Byte *p)
{
    // Each byte is widened to 32 bits before its shift, so the top byte's shift by 24 is unsigned;
    // 01 02 03 04 give 0x04030201.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
        | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// n bytes taken as single-byte characters.
QString byteText(const Byte *p, std::size_t n)
{
    // The length is given, so zero bytes stay in the text instead of ending it.
    return QString::fromLatin1(reinterpret_cast<const char *>(p), static_cast<qsizetype>(n));
}

// Decimal, at least two digits.
QString d2(Byte x)
{
    // Only values up to 9 are padded: 7 gives "07", 12 gives "12", 200 gives "200".
    return x <= 9 ? QStringLiteral("0") + QString::number(x) : QString::number(x);
}

QString h2(Byte x)
{
    // Zero-padded to two digits and upper-cased: 10 gives "0A", 255 gives "FF".
    return QStringLiteral("%1").arg(x, 2, 16, QLatin1Char('0')).toUpper();
}

QString century()
{
    // The first two digits of the current year from the local clock, put before a two-digit year.
    return QString::number(QDate::currentDate().year()).left(2);
}

QString dateText(Byte y, Byte m, Byte d)
{
    // Year, month and day, each through d2: 5, 3, 9 give "05-03-09".
    return d2(y) + QLatin1Char('-') + d2(m) + QLatin1Char('-') + d2(d);
}

// One value for each accepted pair of Filetype and FileVersion.
enum class Layout { V1_16, V1_17, V1_18, V2_16 };

// Roles as far as the parser cares: whether the data is kept, and whether its
// first byte (the flash mark) is dropped.
enum class DataRole { Kept, FirstByteDropped, Ignored };

// Positional tables never ignore an entry; only the LCD index loses its mark byte.
DataRole roleOfIndex(std::size_t index)
{
    return index == PartIndex_LCD ? DataRole::FirstByteDropped : DataRole::Kept;
}

// Types 10 and up are ignored, LCD (1) and font (9) lose their mark byte, and every other type is
// kept whole.
DataRole roleOfType(Byte type)
{
    if (type >= BinType_FirstIgnored)
        return DataRole::Ignored;
    if (type == BinType_LCD || type == BinType_Font)
        return DataRole::FirstByteDropped;
    return DataRole::Kept;
}

// Bytes per table entry. In layout 1/17 the FPGA entries, indices 7 and 8, are four bytes longer
// and carry the date and software bytes read at e[9] to e[12].
std::size_t entrySize(Layout layout, std::size_t index)
{
    switch (layout) {
    case Layout::V1_16:
        return 9;
    case Layout::V1_17:
        return index < 7 ? 9 : 13;
    case Layout::V1_18:
        return 15;
    case Layout::V2_16:
        return 21;
    }
    return 0;
}

// Entries that the table holds; layout 1/16 leaves indices 7 and 8 empty.
std::size_t entryCount(Layout layout, Word filenum)
{
    // Layout 2/16 takes its count from the header's filenum, so the parser checks that table
    // against the file separately.
    switch (layout) {
    case Layout::V1_16:
        return 7;
    case Layout::V1_17:
    case Layout::V1_18:
        return PartIndex_Count;
    case Layout::V2_16:
        return filenum;
    }
    return 0;
}

// Kept bytes the version texts are read from: index 0 bytes 10 to 15, index 1
// bytes 23 to 26 (layouts 1/16 and 1/17), LCD and font bytes 15 to 18 of the
// data after the dropped mark.
constexpr std::size_t McuVersionEnd = 16;
constexpr std::size_t TxcVersionEnd = 27;
constexpr std::size_t MarkedVersionEnd = 19;

// "V", then the four bytes 18 down to 15 of an LCD or font image.
QString markedPartVersion(const TAnsiCharArray &p)
{
    // No bounds check here. The parser keeps LCD and font data only from parts of at least 20
    // bytes, and the 19 bytes left after the mark cover 15 to 18. If bytes 15 to 18 are 01 02 03
    // 04, the text is "V04030201".
    return QStringLiteral("V") + h2(p[18]) + h2(p[17]) + h2(p[16]) + h2(p[15]);
}

// Entry bytes 9 to 11 are the date, 12 the hardware, 13 the software and 14 the function. Hardware
// 1, software 2, function 0x1A and date 5, 3, 9 give "V01.02.1A ", then the century, then
// "05-03-09". Only layouts 1/18 and 2/16 call this, and their 15- and 21-byte entries hold byte
// 14.
void fullEntryTexts(tag_KSMfileinfo &info, std::size_t i, const Byte *e)
{
    const Byte hw = e[12], sw = e[13], fn = e[14];
    const QString date = dateText(e[9], e[10], e[11]);
    info.KSM_Version[i] = QStringLiteral("V") + d2(hw) + QLatin1Char('.') + d2(sw) + QLatin1Char('.') + h2(fn)
        + QLatin1Char(' ') + century() + date;
    info.KSM_Date[i] = date;
    info.KSM_Software[i] = sw;
    info.KSM_Function[i] = fn;
    info.KSM_Hardware[i] = hw;
}

// Every per-part array is replaced with n default elements, so nothing of an earlier parse
// survives; KSM_valid stays empty for typed packages.
void sizeArrays(tag_KSMfileinfo &info, std::size_t n, bool positional)
{
    info.KSM_data.assign(n, {});
    info.KSM_f_Len.assign(n, 0);
    info.KSM_f_offset.assign(n, 0);
    info.KSM_valid.assign(positional ? n : 0, false);
    info.KSM_Version.assign(n, {});
    info.KSM_Date.assign(n, {});
    info.KSM_Software.assign(n, 0);
    info.KSM_Function.assign(n, 0);
    info.KSM_Hardware.assign(n, 0);
    info.KSM_FlashAddr.assign(n, 0);
    info.KSM_Section.assign(n, 0);
    info.KSM_BinType.assign(n, 0);
}

// Texts of indices 0 to 3 of layouts 1/16 and 1/17, which come from the parts'
// own data and the package header. False when a present part is too short to
// hold the bytes its text is read from.
bool positionalTexts(tag_KSMfileinfo &info, const Byte *header)
{
    // Only present parts get texts; absent ones keep the empty values sizeArrays gave them.
    if (info.KSM_valid[PartIndex_MCU]) {
        const TAnsiCharArray &p = info.KSM_data[PartIndex_MCU];
        if (p.size() < McuVersionEnd)
            return false;
        // Six character bytes from 10 form the version, and the same bytes read in pairs form the
        // dashed date.
        info.KSM_Version[PartIndex_MCU] = QStringLiteral("V") + byteText(&p[10], 6);
        info.KSM_Date[PartIndex_MCU] = byteText(&p[10], 2) + QLatin1Char('-') + byteText(&p[12], 2)
            + QLatin1Char('-') + byteText(&p[14], 2);
    }
    if (info.KSM_valid[PartIndex_TXC1]) {
        const TAnsiCharArray &p = info.KSM_data[PartIndex_TXC1];
        if (p.size() < TxcVersionEnd)
            return false;
        // Bytes 26 down to 23 in hexadecimal form the version, bytes 26 to 24 the date, and byte
        // 23 alone is kept as the function.
        info.KSM_Version[PartIndex_TXC1] = QStringLiteral("V") + h2(p[26]) + h2(p[25]) + h2(p[24]) + h2(p[23]);
        info.KSM_Date[PartIndex_TXC1] = h2(p[26]) + QLatin1Char('-') + h2(p[25]) + QLatin1Char('-') + h2(p[24]);
        info.KSM_Function[PartIndex_TXC1] = p[23];
    }
    if (info.KSM_valid[PartIndex_DSP]) {
        // The DSP texts come from header bytes 3 to 6, which the 49-byte minimum always covers.
        info.KSM_Version[PartIndex_DSP] = QStringLiteral("V") + d2(header[3]) + d2(header[4]) + d2(header[5]);
        info.KSM_Date[PartIndex_DSP] = dateText(header[3], header[4], header[5]);
        info.KSM_Software[PartIndex_DSP] = header[6];
    }
    if (info.KSM_valid[PartIndex_LCD]) {
        const TAnsiCharArray &p = info.KSM_data[PartIndex_LCD];
        if (p.size() < MarkedVersionEnd)
            return false;
        info.KSM_Version[PartIndex_LCD] = markedPartVersion(p);
    }
    return true;
}

} // namespace

bool ParseFirmwarePackage(const Byte *bytes, std::size_t count, tag_KSMfileinfo &info)
{
    // Too short or null leaves info as it was, unlike the later rejections, which empty it.
    if (bytes == nullptr || count < PackageHeaderLen)
        return false;

    tag_KSMfileinfo parsed;
    parsed.Filetype = bytes[0];
    parsed.FileVersion = bytes[1];
    // Every failure after the first two bytes are read goes through here.
    auto reject = [&] {
        info = tag_KSMfileinfo{};
        info.Filetype = parsed.Filetype;
        info.FileVersion = parsed.FileVersion;
        return false;
    };

    Layout layout;
    // Each minimum is the header plus the whole fixed table: 49 + 7 × 9 = 112, 49 + 7 × 9 + 2 × 13
    // = 138, 49 + 9 × 15 = 184. Layout 2/16 is checked once filenum is known.
    if (parsed.Filetype == 1 && parsed.FileVersion == 16 && count >= 112)
        layout = Layout::V1_16;
    else if (parsed.Filetype == 1 && parsed.FileVersion == 17 && count >= 138)
        layout = Layout::V1_17;
    else if (parsed.Filetype == 1 && parsed.FileVersion == 18 && count >= 184)
        layout = Layout::V1_18;
    else if (parsed.Filetype == 2 && parsed.FileVersion == 16)
        layout = Layout::V2_16;
    else
        return reject();
    const bool positional = layout != Layout::V2_16;

    // Release is the top bit of byte 2.
    parsed.Release = (bytes[2] & 0x80) != 0;
    parsed.KSM_Type = readWord(bytes + 18);
    parsed.FirmwareVersion = byteText(bytes + 20, 8);
    parsed.Firmwaredatetime = byteText(bytes + 28, 19);
    parsed.filenum = readWord(bytes + 47);

    // For layout 2/16 this is filenum; filenum 3 then needs a file of 49 + 3 × 21 = 112 bytes.
    // filenum is a 16-bit word, so the product cannot overflow.
    const std::size_t entries = entryCount(layout, parsed.filenum);
    // The fixed layouts were length-checked above; a typed table must fit too.
    if (!positional && PackageHeaderLen + entries * entrySize(layout, 0) > count)
        return reject();
    // Positional packages always get nine slots, including the two that layout 1/16 never reads.
    sizeArrays(parsed, positional ? std::size_t(PartIndex_Count) : entries, positional);

    // Parts may share bytes of the file, but a table that makes the copies
    // add up to more than one whole file per part role is damaged, and
    // following it could exhaust memory.
    const std::uint64_t keptLimit = std::uint64_t(count) * BinType_FirstIgnored;
    std::uint64_t kept = 0;
    std::uint64_t end = 0;
    std::size_t at = PackageHeaderLen;
    // at moves past the entry just read before i advances, so layout 1/17 steps 9 bytes for
    // indices 0 to 6 and 13 for 7 and 8.
    for (std::size_t i = 0; i < entries; at += entrySize(layout, i), ++i) {
        const Byte *e = bytes + at;
        // A positional entry is present when its first byte is 1; in a typed table that byte is
        // the type, and every entry is read.
        const bool present = !positional || e[0] == 1;
        if (positional)
            parsed.KSM_valid[i] = present;
        if (!present)
            continue;

        const std::uint32_t length = readLong(e + 1);
        const std::uint32_t offset = readLong(e + 5);
        // Summed in 64 bits, so an offset and length near 2^32 cannot wrap and pass the check.
        const std::uint64_t partEnd = std::uint64_t(offset) + length;
        if (partEnd > count)
            return reject();
        // end keeps the furthest part end, in whatever order the parts lie.
        end = std::max(end, partEnd);
        parsed.KSM_f_Len[i] = length;
        parsed.KSM_f_offset[i] = offset;

        const DataRole role = positional ? roleOfIndex(i) : roleOfType(e[0]);
        // Ignored types count towards end but not towards the copy limit, as none of their data is
        // stored.
        if (role != DataRole::Ignored) {
            kept += length;
            if (kept > keptLimit)
                return reject();
        }
        if (role == DataRole::FirstByteDropped) {
            // Such a part is at least its mark byte and the version bytes after it.
            if (length < 1 + MarkedVersionEnd)
                return reject();
            // offset + 1 skips the mark, so the kept data is one byte shorter than the part.
            parsed.KSM_data[i].assign(bytes + offset + 1, bytes + partEnd);
        } else if (role == DataRole::Kept) {
            parsed.KSM_data[i].assign(bytes + offset, bytes + partEnd);
        }

        // These texts are held in the entry itself. Layout 1/16 has none there; its texts, and
        // those of indices 0 to 3 of 1/17, come from positionalTexts after the loop.
        switch (layout) {
        case Layout::V1_16:
            break;
        case Layout::V1_17:
            if (i >= PartIndex_FPGA1) {
                parsed.KSM_Version[i] = QStringLiteral("V") + d2(e[9]) + d2(e[10]) + d2(e[11]);
                parsed.KSM_Date[i] = dateText(e[9], e[10], e[11]);
                parsed.KSM_Software[i] = e[12];
            }
            break;
        case Layout::V1_18:
            // The LCD text comes from its data, the EDID indices 4 to 6 get no texts, and the rest
            // read theirs from the 15-byte entry.
            if (i == PartIndex_LCD)
                parsed.KSM_Version[i] = markedPartVersion(parsed.KSM_data[i]);
            else if (i < PartIndex_EdidVGA || i >= PartIndex_FPGA1)
                fullEntryTexts(parsed, i, e);
            break;
        case Layout::V2_16:
            parsed.KSM_BinType[i] = e[0];
            // The flash address is in entry bytes 15 to 18, the section count in bytes 19 and 20.
            parsed.KSM_FlashAddr[i] = readLong(e + 15);
            parsed.KSM_Section[i] = readWord(e + 19);
            if (role == DataRole::FirstByteDropped)
                parsed.KSM_Version[i] = markedPartVersion(parsed.KSM_data[i]);
            else if (role == DataRole::Kept)
                fullEntryTexts(parsed, i, e);
            break;
        }
    }

    // The file ends where its last part ends, or four bytes later with the
    // CRC-32 of everything before them.
    if (end != count) {
        // Example: parts ending at byte 500 accept a file of exactly 500 bytes, or of 504 whose
        // last four bytes hold the CRC-32 of bytes 0 to 499. A package with no present part keeps
        // end at 0 and is rejected, as the file has at least 49 bytes.
        if (end + 4 != count)
            return reject();
        // Crc32 runs over the first end bytes with crc starting at 0, and the result is compared
        // with the little-endian word at end.
        std::uint32_t crc = 0;
        Crc32(bytes, static_cast<std::size_t>(end), crc);
        if (crc != readLong(bytes + end))
            return reject();
    }

    // Runs last because these texts read the copied data; a present part too short for them
    // rejects the whole file.
    if ((layout == Layout::V1_16 || layout == Layout::V1_17) && !positionalTexts(parsed, bytes))
        return reject();

    // info is overwritten with the parsed record only here, so a rejection never leaves a
    // half-filled one.
    info = std::move(parsed);
    return true;
}

bool ParseFirmwarePackage(const TAnsiCharArray &bytes, std::size_t count, tag_KSMfileinfo &info)
{
    // count is clipped to the vector's size, so a larger count reads nothing beyond the data.
    return ParseFirmwarePackage(bytes.data(), std::min(count, bytes.size()), info);
}

// Reads fixed header offsets after the length and type checks; with check on, it sums the data
// after the 64 bytes against the stored checksum.
bool ParseTxcFirmwareHeader(const Byte *bytes, std::size_t count, bool check, TTxcFirmwareHeader &header,
                            bool &versionFlag, Word &word29)
{
    if (bytes == nullptr || count < TxcHeaderLen) {
        // A caller that reuses its record must not see an old "unrecognised".
        header.Unrecognised = false;
        return false;
    }
    // Cleared before the type check, so only an unknown pair leaves it set.
    header.Unrecognised = false;
    header.FileType = bytes[16];
    header.FileVersion = bytes[17];
    if (header.FileVersion != 16 || (header.FileType != 1 && header.FileType != 2)) {
        header.Unrecognised = true;
        return false;
    }
    // A short type-2 file fails with Unrecognised false; only FileType and FileVersion were
    // updated.
    if (header.FileType == 2 && count < TxcType2MinLen)
        return false;

    header.ControllerType = readWord(bytes + 18);
    std::copy_n(bytes + 20, 3, header.Bytes20.begin());
    header.VersionText = QStringLiteral("V") + h2(bytes[26]) + h2(bytes[25]) + h2(bytes[24]) + h2(bytes[23]);
    versionFlag = (bytes[23] & 0x02) != 0;
    header.AppSlot = bytes[27];
    std::copy_n(bytes + 28, 3, header.Bytes28.begin());
    // word29 overlaps bytes 29 and 30 of Bytes28.
    word29 = readWord(bytes + 29);
    header.DataLen = readLong(bytes + 31);
    header.CheckSum = readLong(bytes + 35);
    header.DateText = byteText(bytes + 39, 19);

    // Without check the parse ends here, and DataLen and CheckSum go unverified.
    if (!check)
        return true;
    // A header that announces more data than the file holds describes an
    // image that was cut short: summing what is there would pass it on.
    if (header.DataLen > count - TxcHeaderLen)
        return false;
    // Only DataLen bytes after the header are summed. count is at least 64, so the subtraction
    // above cannot wrap: a 1,000-byte file allows DataLen up to 936.
    return ByteSum(bytes + TxcHeaderLen, header.DataLen) == header.CheckSum;
}

bool CheckTxcFirmwareHeader(const Byte *bytes, std::size_t count, bool check, TTxcFirmwareHeader &header)
{
    bool versionFlag = false;
    Word word29 = 0;
    return ParseTxcFirmwareHeader(bytes, count, check, header, versionFlag, word29);
}

bool CheckTxcFirmwareHeader(const TAnsiCharArray &bytes, bool check, TTxcFirmwareHeader &header)
{
    return CheckTxcFirmwareHeader(bytes.data(), bytes.size(), check, header);
}

// Checks the type and version, an XOR over the header, the image length against the file, then the
// sum of header and image against the word after the image.
TRelParseResult ParseRelFile(const Byte *bytes, std::size_t count, tag_RELfileinfo &info)
{
    if (bytes == nullptr || count < RelMinLen)
        return RelTooShort;

    tag_RELfileinfo parsed;
    parsed.Filetype = bytes[0];
    parsed.FileVersion = bytes[1];
    auto reject = [&](TRelParseResult result) {
        info = tag_RELfileinfo{};
        info.Filetype = parsed.Filetype;
        info.FileVersion = parsed.FileVersion;
        return result;
    };
    if (parsed.Filetype != 4 || parsed.FileVersion != 16)
        return reject(RelWrongType);

    parsed.ProductType = bytes[2];
    parsed.ChipType = bytes[3];
    parsed.Reserved0 = bytes[4];
    parsed.Reserved1 = bytes[5];
    parsed.Reserved2 = bytes[6];
    parsed.Reserved3 = bytes[7];
    parsed.ControllerType = readWord(bytes + 8);
    parsed.FirmwareVersion = byteText(bytes + 10, 8);
    parsed.Firmwaredatetime = byteText(bytes + 18, 19);
    parsed.EncryptSeed = bytes[37];
    parsed.HeaderCheckSum = bytes[38];

    // The XOR of bytes 0 to 37 must equal byte 38.
    Byte x = 0;
    for (std::size_t i = 0; i < 38; ++i)
        x ^= bytes[i];
    if (x != parsed.HeaderCheckSum)
        return reject(RelHeaderCheckErr);

    // Image length from bytes 39 to 42; the image starts at 43 and a four-byte checksum follows
    // it.
    const std::uint32_t n = readLong(bytes + 39);
    // Summed in 64 bits so a length near 2^32 cannot wrap: n of 100 needs at least 43 + 100 + 4 =
    // 147 bytes.
    if (count < std::uint64_t(n) + RelHeaderLen + 4)
        return reject(RelTruncated);
    parsed.Bin_f_Len = n;
    parsed.Bin_data.assign(bytes + RelHeaderLen, bytes + RelHeaderLen + n);
    parsed.REL_CheckSum = readLong(bytes + RelHeaderLen + n);
    // The sum covers everything before the checksum word, header and image together.
    if (ByteSum(bytes, RelHeaderLen + n) != parsed.REL_CheckSum)
        return reject(RelCheckSumErr);

    // The whole file is kept, including any bytes after the checksum word.
    parsed.REL_f_Len = static_cast<std::uint32_t>(count);
    parsed.REL_data.assign(bytes, bytes + count);
    info = std::move(parsed);
    return RelParseOK;
}

TRelParseResult ParseRelFile(const TAnsiCharArray &bytes, std::size_t count, tag_RELfileinfo &info)
{
    return ParseRelFile(bytes.data(), std::min(count, bytes.size()), info);
}

std::uint32_t ByteSum(const Byte *bytes, std::size_t count)
{
    // Bytes are added as unsigned values, and the 32-bit sum wraps on overflow.
    std::uint32_t sum = 0;
    if (bytes == nullptr)
        return 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += bytes[i];
    return sum;
}

std::uint32_t ByteSum(const TAnsiCharArray &bytes)
{
    return ByteSum(bytes.data(), bytes.size());
}
