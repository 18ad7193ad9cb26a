/*
 * Carries out each parameter read against one device. It sets the destination of the request,
 * chooses a query or a RAM or flash read from the model family and the caller's flags, and hands
 * the returned bytes to the param_layouts decoders. Texts reach the window only where the routine
 * reports; the user-mode routines always report and also set the link's result on failure. A range
 * or whole-set read may be followed by the flash read of the user-mode validity flags, which
 * appends entry 255 to the same record.
 */
#include "link/param_reading.h"

#include "link/cmd_memory.h"
#include "link/cmd_params.h"
#include "link/command_support.h"
#include "link/link_settings.h"
#include "link/link_shared.h"
#include "link/param_layouts.h"
#include "model/format_text.h"
#include "model/job_view.h"
#include "model/model_range.h"
#include "model/translation.h"

namespace {

TJobText queryParamsText()
{
    return DeviceText(N_("Query %s parameters"));
}

// Step 4 of a range read: the validity of user modes 1 to 8 from the first
// byte of each flash slot. A failed read fails the whole but the others are
// still read.
bool readUserModeFlags(TCommunication &link, TPhy1Packet &request, Word address,
                       tag_KSMParameters &record)
{
    // The entry starts at 0 and is appended before any read, so a mode whose marker could not be
    // read keeps its bit clear.
    AppendUserModeFlagEntry(record);
    bool ok = true;
    for (int mode = 1; mode <= UserModeFlagCount; ++mode) {
        TAnsiCharArray mark;
        // Each mode's marker is the first byte of its own flash sector past Mode_Firmware_Signal:
        // mode 2 is at Mode_Firmware_Signal + 2 x FlashSectorSize.
        const std::uint32_t slot = ActiveModelRange().Mode_Firmware_Signal + std::uint32_t(mode) * FlashSectorSize;
        if (!ReadFlashBlock(link, request, address, mark, 1, slot, false, false) || mark.size() != 1) {
            ok = false;
            continue;
        }
        SetUserModeFlag(record, mode, mark[0] == DeviceMemory::ValidMark);
    }
    return ok;
}

bool finish(bool ok, bool report, tag_SendStatus &status, TWindowHandle hdl, const TJobText &text)
{
    // A message is sent only for a failure the caller asked to report; success sends nothing here.
    if (!ok && report)
        SendStatusText(status, hdl, FailedText(text));
    return ok;
}

} // namespace

bool ReadParamsFromRam(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                       tag_SendStatus &, TWindowHandle, Word nStart, Word nCount,
                       tag_KSMParameters &record, bool bAppend)
{
    const std::uint32_t length = std::uint32_t(nCount) * 2;
    TAnsiCharArray data;
    // Word n lives at RamParameters + 2n, and the read goes in chunks of the link's packet data
    // length. Start 5 with count 3 reads six bytes from RamParameters + 10 and gives entries 5, 6
    // and 7.
    if (!ReadRamRegion(link, request, nExpectSrc, data, length, DeviceMemory::RamParameters + std::uint32_t(nStart) * 2,
                       link.Shared().PackageDataLen.load())
        || data.size() != length)
        return false;
    WordsToParams(data, nStart, record, bAppend);
    return true;
}

bool ReadParamRange(TCommunication &link, TPhy1Packet &request, tag_SendStatus &status,
                    TWindowHandle hdl, Word nAddress, int nStart, int nCount, bool bFromRam,
                    tag_KSMParameters &record, bool bUserModeFlags, bool bReport)
{
    const TJobText text = queryParamsText();
    if (bReport)
        SendStatusText(status, hdl, PleaseWaitText(text));
    request.setDst_addr(nAddress);
    bool ok = false;
    if (bFromRam) {
        // The sum is checked against 0xFFFF so that neither Word cast wraps.
        ok = nStart >= 0 && nCount >= 0 && nStart + nCount <= 0xFFFF
          && ReadParamsFromRam(link, request, nAddress, status, hdl, Word(nStart), Word(nCount), record, false);
    } else {
        const auto count = QueryRangeCount(nStart, nCount);
        // A start past 255, or a count cut to nothing, fails without any exchange.
        ok = count && *count > 0
          && QueryParams(link, request, nAddress, SubCodeQueryParams, Byte(nStart), Byte(*count), record, false);
    }
    // The flags are read only after the parameters have come, and their entry follows them in the
    // same record.
    if (ok && bUserModeFlags)
        ok = readUserModeFlags(link, request, nAddress, record);
    return finish(ok, bReport, status, hdl, text);
}

bool ReadDeviceParams(TCommunication &link, TPhy1Packet &request, tag_SendStatus &status,
                      TWindowHandle hdl, Word nAddress, int nProtocol, bool bFromRam,
                      tag_KSMParameters &record, int nWindowCount, bool bUserModeFlags,
                      bool bReport)
{
    const TJobText text = queryParamsText();
    if (bReport)
        SendStatusText(status, hdl, PleaseWaitText(text));
    request.setDst_addr(nAddress);
    bool ok = false;
    if (nProtocol == 0) {
        // Family 0 has no RAM parameter area: always by query.
        ok = QueryParams(link, request, nAddress, SubCodeQueryParams, 0,
                         Byte(DeviceParamCount(0, false, nWindowCount)), record, false);
        if (ok && bUserModeFlags)
            ok = readUserModeFlags(link, request, nAddress, record);
    } else if (nProtocol >= 1 && nProtocol <= 3) {
        const int count = DeviceParamCount(nProtocol, bFromRam, nWindowCount);
        // The query counts (170 or 188) fit the count byte. A RAM read uses the window-dependent
        // count, such as 226 for family 1 with three windows. Only family 0 reads the user-mode
        // flags, and any other protocol number leaves ok false and is reported as a failure.
        ok = bFromRam ? ReadParamsFromRam(link, request, nAddress, status, hdl, 0, Word(count), record, false)
                      : QueryParams(link, request, nAddress, SubCodeQueryParams, 0, Byte(count), record, false);
    }
    return finish(ok, bReport, status, hdl, text);
}

bool ReadUserModeParams(TCommunication &link, TPhy1Packet &request, const TJobText &text,
                        tag_SendStatus &status, TWindowHandle hdl, Word nAddress, Byte nSubCode,
                        Byte nMode, int nProtocol, int nWindowCount, bool bFromRam,
                        tag_UserParameters &record)
{
    // Sent whether or not the window wants progress, as is the failure text below.
    SendStatusText(status, hdl, PleaseWaitText(text));
    request.setDst_addr(nAddress);
    bool ok = false;
    if (!bFromRam) {
        ok = QueryUserModeParams(link, request, nAddress, nSubCode, nMode, record);
    } else {
        // For family 0 this count is 0, so a RAM read fails without an exchange.
        const int count = DeviceParamCount(nProtocol, true, nWindowCount);
        ok = count > 0 && ReadUserModeRam(link, request, nAddress, status, hdl, count, nMode, record);
    }
    if (!ok) {
        // Whatever failed, whether the exchange or the decoding, the link's result is
        // seKSMReadErr.
        link.FSendResult = seKSMReadErr;
        SendStatusText(status, hdl, FailedText(text));
    }
    return ok;
}

bool ReadUserModeRam(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                     tag_SendStatus &, TWindowHandle, int nCount, Byte nMode,
                     tag_UserParameters &record)
{
    if (nCount < 1)
        return false;
    const std::uint32_t length = std::uint32_t(nCount) * 2;
    TAnsiCharArray data;
    // Mode n's slot starts n x RamUserModeStride past RamUserModes. The length of the reply is
    // left to DecodeUserModeRam, which fails unless exactly 2 x count bytes came.
    if (!ReadRamRegion(link, request, nExpectSrc, data, length,
                       DeviceMemory::RamUserModes + std::uint32_t(nMode) * DeviceMemory::RamUserModeStride,
                       link.Shared().PackageDataLen.load()))
        return false;
    return DecodeUserModeRam(data, nCount, nMode, record);
}

bool ReadUserModeFlash(TCommunication &link, TPhy1Packet &request, const TJobText &text,
                       tag_SendStatus &status, TWindowHandle hdl, Word nAddress,
                       std::uint32_t nFlashAddress, Word nLength, Byte nMode,
                       tag_UserParameters &record)
{
    SendStatusText(status, hdl, PleaseWaitText(text));
    request.setDst_addr(nAddress);
    TAnsiCharArray data;
    TSendResult failure = seOK;
    // A slot that did not come back whole cannot be judged by its marker.
    if (!ReadFlashBlock(link, request, nAddress, data, nLength, nFlashAddress, false, false)
        || data.size() != nLength || data.empty())
        failure = seKSMReadErr;
    else if (DecodeUserModeFlash(data, nMode, record) == UserModeFlashResult::Malformed)
        failure = seSequenceNumberError;
    if (failure == seOK)
        return true;
    link.FSendResult = failure;
    SendStatusText(status, hdl, FailedText(text));
    return false;
}

bool ReadEdidParams(TCommunication &link, TPhy1Packet &request, tag_SendStatus &status,
                    TWindowHandle hdl, std::uint32_t nExpectSrc, std::uint32_t nFlashAddress,
                    Word nWordCount, tag_KSMEDIDParas &record, bool bReport)
{
    const TJobText text = DeviceText(N_("Query %s EDID parameters"));
    if (bReport)
        SendStatusText(status, hdl, PleaseWaitText(text));
    TAnsiCharArray data;
    // The byte length is twice the word count, cast to Word: 64 words read 128 bytes.
    if (!ReadFlashBlock(link, request, nExpectSrc, data, Word(nWordCount * 2), nFlashAddress, false, false))
        return finish(false, bReport, status, hdl, text);
    // An unmarked (or short) block is simply not there: no message.
    return DecodeEdidBlock(data, nWordCount, record);
}

bool ReadCropParams(TCommunication &link, TPhy1Packet &request, tag_SendStatus &status,
                    TWindowHandle hdl, Word nAddress, tag_KSMCropParas &record, bool bReport)
{
    const TJobText text = DeviceText(N_("Query %s crop parameters"));
    if (bReport)
        SendStatusText(status, hdl, PleaseWaitText(text));
    request.setDst_addr(nAddress);
    TAnsiCharArray data;
    if (!QueryParamData(link, request, nAddress, SubCodeQueryCrop, data))
        return finish(false, bReport, status, hdl, text);
    // Decoding cannot fail. A reply shorter than one eight-byte record gives an empty list and
    // still returns true.
    DecodeCropRecords(data, record);
    return true;
}
