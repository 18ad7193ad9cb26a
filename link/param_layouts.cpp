/*
 * Turns raw reply bytes into parameter records and works out how many parameters a read must
 * cover. The count helpers size the requests of the reading routines, and the decoders take the
 * bytes those requests return. Each decoder checks the length before it indexes and sets the count
 * field from the size of the rebuilt list. SetUserModeFlag edits the last entry of a list, so it
 * relies on AppendUserModeFlagEntry having run after any WordsToParams call on the same record.
 */
#include "link/param_layouts.h"

#include "model/param_number_tables.h"

#include <algorithm>

namespace {

Word le16(const TAnsiCharArray &b, std::size_t at)
{
    // Low byte first: the bytes 0x34 0x12 give 0x1234. Callers keep at + 1 inside the array.
    return Word(b[at] | (b[at + 1] << 8));
}

constexpr int FamilyZeroQueryCount = 69;
constexpr int FamilyOneTwoCount = 170;
constexpr int FamilyThreeCount = 188;
constexpr int WindowParamStride = 28; // families 1 and 2, per further window

} // namespace

std::optional<int> QueryRangeCount(int start, int count)
{
    if (start < 0 || start >= QueryNumberLimit)
        return std::nullopt;
    // Cut so that the last number asked is 255: start 200 with count 100 gives 56.
    if (start + count >= QueryNumberLimit)
        count = QueryNumberLimit - start;
    // The count travels in one byte: from number 0 the whole table cannot be
    // asked at once, and a count of 256 would go out as 0.
    return std::min(count, 0xFF);
}

int DeviceParamCount(int family, bool fromRam, int windowCount)
{
    switch (family) {
    case 0:
        return fromRam ? 0 : FamilyZeroQueryCount;
    case 1:
    case 2:
        if (!fromRam || windowCount < 2)
            return FamilyOneTwoCount;
        // Each window past the first adds 28 parameters, and the window count is capped at
        // ParamWindowCount. Three windows give 170 + 28 x 2 = 226.
        return FamilyOneTwoCount + WindowParamStride * (std::min(windowCount, int(ParamWindowCount)) - 1);
    case 3: {
        if (!fromRam || windowCount < 2)
            return FamilyThreeCount;
        const std::size_t row = std::size_t(std::min(windowCount, int(ParamWindowCount))) - 1;
        // The highest parameter number of the last source and last K in this window row, plus one,
        // is the count from number 0.
        return CropParamNumbersP3[row][CropSourceCount - 1][CropK_Count - 1] + 1;
    }
    default:
        return 0;
    }
}

void WordsToParams(const TAnsiCharArray &bytes, int firstNumber, tag_KSMParameters &record,
                   bool append)
{
    if (!append)
        record.Para.clear();
    // The test i + 1 < size takes whole words only, so an odd trailing byte is dropped. Six bytes
    // with firstNumber 10 give entries 10, 11 and 12.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        record.Para.push_back({Word(firstNumber + int(i / 2)), le16(bytes, i)});
    record.Paranum = Word(record.Para.size());
}

void AppendUserModeFlagEntry(tag_KSMParameters &record)
{
    record.Para.push_back({UserModeFlagNumber, 0});
    record.Paranum = Word(record.Para.size());
}

void SetUserModeFlag(tag_KSMParameters &record, int mode, bool stored)
{
    if (record.Para.empty() || mode < 1 || mode > UserModeFlagCount)
        return;
    Word &value = record.Para.back().data;
    // Mode 1 is bit 8 (0x100) and mode 8 is bit 15 (0x8000).
    const Word bit = Word(1u << (7 + mode));
    value = stored ? Word(value | bit) : Word(value & ~bit);
}

bool DecodeUserModeRam(const TAnsiCharArray &bytes, int count, int mode,
                       tag_UserParameters &record)
{
    if (count < 1 || bytes.size() != std::size_t(count) * 2)
        return false;
    record.Mode_Num = Byte(mode);
    record.Para.clear();
    // The marker is the low byte of word 0; its high byte is not looked at.
    record.Mode_Status = bytes[0] == 0xAA;
    if (record.Mode_Status)
        for (int i = 0; i < count - 1; ++i)
            record.Para.push_back({Word(i + 1), le16(bytes, 2 + std::size_t(i) * 2)});
    record.Paranum = Word(record.Para.size());
    return true;
}

UserModeFlashResult DecodeUserModeFlash(const TAnsiCharArray &bytes, int mode,
                                        tag_UserParameters &record)
{
    if (bytes.empty())
        return UserModeFlashResult::Malformed;
    // Set before any check, so a Malformed result leaves the new Mode_Num with the old list.
    record.Mode_Num = Byte(mode - 1);
    if (bytes[0] != 0xAA) {
        record.Mode_Status = false;
        record.Para.clear();
        record.Paranum = 0;
        return UserModeFlashResult::Empty;
    }
    const std::size_t rest = bytes.size() - 1;
    if (rest % 4 != 0)
        return UserModeFlashResult::Malformed;
    record.Para.clear();
    for (std::size_t i = 0; i < rest / 4; ++i)
        record.Para.push_back({Word(i), le16(bytes, 1 + i * 4)});
    record.Paranum = Word(record.Para.size());
    record.Mode_Status = true;
    return UserModeFlashResult::Stored;
}

bool DecodeEdidBlock(const TAnsiCharArray &bytes, int words, tag_KSMEDIDParas &record)
{
    // The size test runs before the marker test, and words >= 1 means at least two bytes, so
    // bytes[1] exists.
    if (words < 1 || bytes.size() != std::size_t(words) * 2 || bytes[0] != 0xAA || bytes[1] != 0xAA)
        return false;
    record.Para.clear();
    for (int j = 0; j < words - 1; ++j)
        record.Para.push_back({Word(j + 1), le16(bytes, 2 + std::size_t(j) * 2)});
    record.Paranum = Word(record.Para.size());
    return true;
}

void DecodeCropRecords(const TAnsiCharArray &bytes, tag_KSMCropParas &record)
{
    constexpr std::size_t RecordLen = 8;
    record.Crop.clear();
    // Cropnum is one byte, so the loop stops at 255 records. Twenty bytes give two records, and
    // the last four bytes are ignored.
    for (std::size_t at = 0; at + RecordLen <= bytes.size() && record.Crop.size() < 0xFF;
         at += RecordLen) {
        tag_KSMCropPara crop;
        crop.Source = Byte(record.Crop.size());
        crop.Crop_X = le16(bytes, at);
        crop.Crop_Y = le16(bytes, at + 2);
        crop.Crop_W = le16(bytes, at + 4);
        crop.Crop_H = le16(bytes, at + 6);
        record.Crop.push_back(crop);
    }
    record.Cropnum = Byte(record.Crop.size());
}
