/*
 * Builds payloads for the parameter command 0xB0 and the input resolution command 0x86, and
 * decodes the replies. Writes go through sendWrite: a status text, then one exchange that must
 * succeed, with a pause chosen per setting. Queries pause for the link's frame interval. They
 * check that reply byte 1 echoes the sub-code, then read 3-byte entries of [number][value LE16]
 * with decodeEntries.
 */
#include "link/cmd_params.h"

#include "link/command_support.h"
#include "link/link_settings.h"
#include "model/timing.h"
#include "model/ksm_para.h"

namespace {

constexpr Byte CmdParams = 0xB0;
constexpr Byte CmdInputResolution = 0x86;
constexpr std::size_t EntrySize = 3;

// A negative frame interval is clamped to 0, so converting it to unsigned cannot turn it into a
// huge wait.
std::uint32_t frameInterval(const TCommunication &link)
{
    return static_cast<std::uint32_t>(std::max(0, LinkTiming(link).FrameInterval.load()));
}

// A write: the announcement, then one exchange that must end with status 0.
bool sendWrite(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, tag_SendStatus &status,
               TWindowHandle hdl, const TJobText &text, Byte command, const TAnsiCharArray &payload,
               std::uint32_t pause)
{
    SendStatusText(status, hdl, PleaseWaitText(text));
    TPhy1Packet reply;
    Byte st = 0;
    TTransactOptions settings;
    settings.pause = pause;
    return RunExchange(link, request, nExpectSrc, command, payload, reply, st, settings);
}

// Payload [subCode] followed by four LE16 words: 9 bytes.
TAnsiCharArray fourWords(Byte subCode, Word a, Word b, Word c, Word d)
{
    TAnsiCharArray payload{subCode};
    for (Word w : {a, b, c, d})
        AppendLE16(payload, w);
    return payload;
}

// Entries [number][value LE16] from offset to the end of bytes.
std::vector<tag_KSMonePara> decodeEntries(std::span<const Byte> bytes, std::size_t offset)
{
    std::vector<tag_KSMonePara> entries;
    // Leftover bytes too few for a full entry are ignored. Example: 8 bytes from offset 2 give
    // entries at 2 and 5, and the loop stops at 8.
    for (std::size_t at = offset; at + EntrySize <= bytes.size(); at += EntrySize)
        entries.push_back({bytes[at], ReadLE16(bytes, at + 1)});
    return entries;
}

} // namespace

bool SetParam(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, tag_SendStatus &status,
              TWindowHandle hdl, const TJobText &text, Byte nSubCode, Byte nNumber, Word nValue)
{
    // Payload [subcode][number][value LE16], sent with no pause.
    TAnsiCharArray payload{nSubCode, nNumber};
    AppendLE16(payload, nValue);
    return sendWrite(link, request, nExpectSrc, status, hdl, text, CmdParams, payload, 0);
}

bool SetParamList(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, tag_SendStatus &status,
                  TWindowHandle hdl, const TJobText &text, Byte nSubCode, Byte nFlags, bool bBit6, bool bBit7,
                  const TAnsiCharArray &entries, Byte &nStatus, tag_KSMParameters &reply)
{
    // The bools decide bits 6 and 7 whatever nFlags carries there. The other flag bits pass
    // through unchanged.
    Byte flags = static_cast<Byte>(nFlags & ~(ParamListBit6 | ParamListBit7));
    if (bBit6)
        flags |= ParamListBit6;
    if (bBit7)
        flags |= ParamListBit7;
    TAnsiCharArray payload;
    payload.reserve(2 + entries.size());
    payload.push_back(nSubCode);
    payload.push_back(flags);
    payload.insert(payload.end(), entries.begin(), entries.end());

    SendStatusText(status, hdl, PleaseWaitText(text));
    TPhy1Packet answer;
    TSendResult result = seOK;
    // The transport result is taken separately because status 1 must still reach the echo parsing.
    // A transport failure, or any status above 1, is false.
    RunExchange(link, request, nExpectSrc, CmdParams, payload, answer, nStatus, TTransactOptions{}, &result);
    if (result != seOK || nStatus > 1)
        return false;

    const std::span<const Byte> d = ReplyBytes(answer);
    // A reply of one byte or less leaves reply untouched. A longer one must echo the sub-code and
    // hold whole entries after its two leading bytes.
    if (d.size() > 1) {
        if (d[1] != nSubCode || (d.size() - 2) % EntrySize != 0)
            return false;
        // Replaces the reply's entries rather than appending them.
        reply.Para = decodeEntries(d, 2);
        reply.Paranum = static_cast<Word>(reply.Para.size());
    }
    // Status 1: the device took only part of the list; its echo says which.
    return nStatus == 0;
}

bool SetParamBlock(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, tag_SendStatus &status,
                   TWindowHandle hdl, const TJobText &text, Byte nSubCode, const TAnsiCharArray &entries)
{
    TAnsiCharArray payload;
    // The caller's entry bytes follow the sub-code unchanged, with no count or flags byte.
    payload.reserve(1 + entries.size());
    payload.push_back(nSubCode);
    payload.insert(payload.end(), entries.begin(), entries.end());
    return sendWrite(link, request, nExpectSrc, status, hdl, text, CmdParams, payload, 0);
}

bool QueryParams(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, Byte nSubCode,
                 Byte nStart, Byte nCount, tag_KSMParameters &record, bool bAppend)
{
    TPhy1Packet reply;
    Byte st = 0;
    TTransactOptions settings;
    settings.pause = frameInterval(link);
    // Request [subcode][start][count][0].
    if (!RunExchange(link, request, nExpectSrc, CmdParams, {nSubCode, nStart, nCount, 0}, reply, st, settings))
        return false;
    const std::span<const Byte> d = ReplyBytes(reply);
    // Example: count 4 needs exactly 2 + 12 = 14 bytes, and the first entry's number must equal
    // nStart. A count of 0 needs just the 2 leading bytes.
    if (d.size() != 2 + EntrySize * nCount || d[1] != nSubCode || (nCount > 0 && d[2] != nStart))
        return false;
    std::vector<tag_KSMonePara> entries = decodeEntries(d, 2);
    // With bAppend, several queries over ranges build up one list, and Paranum counts all of them.
    if (!bAppend)
        record.Para.clear();
    record.Para.insert(record.Para.end(), entries.begin(), entries.end());
    record.Paranum = static_cast<Word>(record.Para.size());
    return true;
}

bool QueryParamData(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, Byte nSubCode,
                    TAnsiCharArray &data)
{
    // data is cleared first. A successful exchange whose reply is short or echoes another sub-code
    // still returns true, with empty data.
    data.clear();
    TPhy1Packet reply;
    Byte st = 0;
    TTransactOptions settings;
    settings.pause = frameInterval(link);
    if (!RunExchange(link, request, nExpectSrc, CmdParams, {nSubCode}, reply, st, settings))
        return false;
    const std::span<const Byte> d = ReplyBytes(reply);
    if (d.size() >= 2 && d[1] == nSubCode)
        data.assign(d.begin() + 2, d.end());
    return true;
}

bool QueryUserModeParams(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, Byte nSubCode,
                         Byte nMode, tag_UserParameters &record)
{
    TPhy1Packet reply;
    Byte st = 0;
    TTransactOptions settings;
    settings.pause = frameInterval(link);
    // Request [subcode][mode]. The reply echoes both, then a flag byte at 3, then the entries.
    if (!RunExchange(link, request, nExpectSrc, CmdParams, {nSubCode, nMode}, reply, st, settings))
        return false;
    const std::span<const Byte> d = ReplyBytes(reply);
    if (d.size() < 4 || d[1] != nSubCode || d[2] != nMode)
        return false;
    // Flag 1 with whole entries is a stored mode. Flag 0 with nothing after it is an empty mode.
    // Anything else is false and leaves the record as it was.
    const std::size_t n = d.size() - 4;
    // Example: a 10-byte reply has n = 6, which gives two entries starting at offset 4.
    if (d[3] == 1 && n > 0 && n % EntrySize == 0) {
        record.Para = decodeEntries(d, 4);
        record.Paranum = static_cast<Word>(record.Para.size());
        record.Mode_Num = nMode;
        record.Mode_Status = true;
        return true;
    }
    if (d[3] == 0 && n == 0) {
        record.Para.clear();
        record.Paranum = 0;
        record.Mode_Num = nMode;
        record.Mode_Status = false;
        return true;
    }
    return false;
}

bool SetLedLayout(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, tag_SendStatus &status,
                  TWindowHandle hdl, const TJobText &text, Byte nSubCode, const TKSM_para &para)
{
    // Payload: sub-code, LED width and height (LE16), the low byte of DeviceMode, a zero byte,
    // then X, Y, W, H of outputs 1 to 4 as sixteen LE16 words: 39 bytes.
    TAnsiCharArray payload{nSubCode};
    AppendLE16(payload, para.LED_W);
    AppendLE16(payload, para.LED_H);
    payload.push_back(static_cast<Byte>(para.DeviceMode & 0xFF));
    payload.push_back(0);
    for (Word w : {para.Out1_X, para.Out1_Y, para.Out1_W, para.Out1_H, para.Out2_X, para.Out2_Y, para.Out2_W,
                   para.Out2_H, para.Out3_X, para.Out3_Y, para.Out3_W, para.Out3_H, para.Out4_X, para.Out4_Y,
                   para.Out4_W, para.Out4_H})
        AppendLE16(payload, w);
    return sendWrite(link, request, nExpectSrc, status, hdl, text, CmdParams, payload, frameInterval(link));
}

bool SetWindowRect(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, tag_SendStatus &status,
                   TWindowHandle hdl, const TJobText &text, Byte nSubCode, Byte nWindowIndex, Word nW, Word nH,
                   Word nX, Word nY)
{
    // The window is sent 1-based: index 0 goes out as 1.
    TAnsiCharArray payload{nSubCode, static_cast<Byte>(nWindowIndex + 1)};
    for (Word w : {nW, nH, nX, nY})
        AppendLE16(payload, w);
    return sendWrite(link, request, nExpectSrc, status, hdl, text, CmdParams, payload, frameInterval(link));
}

bool SetCropRect(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, tag_SendStatus &status,
                 TWindowHandle hdl, const TJobText &text, Byte nSubCode, Byte nSourceId, Word nW, Word nH, Word nX,
                 Word nY)
{
    // The source id is sent as given. Unlike the window rectangle, the pause is CommandWritePause
    // rather than the frame interval.
    TAnsiCharArray payload{nSubCode, nSourceId};
    for (Word w : {nW, nH, nX, nY})
        AppendLE16(payload, w);
    return sendWrite(link, request, nExpectSrc, status, hdl, text, CmdParams, payload,
                     LinkTiming(link).CommandWritePause);
}

bool SetEdidTiming(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, tag_SendStatus &status,
                   TWindowHandle hdl, const TJobText &text, Byte nSubCode, Word nValue1, Word nValue2,
                   Word nValue3, Word nValue4)
{
    // Same 9-byte layout as SetGeometry. The two differ only in the pause before the exchange.
    return sendWrite(link, request, nExpectSrc, status, hdl, text, CmdParams,
                     fourWords(nSubCode, nValue1, nValue2, nValue3, nValue4), frameInterval(link));
}

bool SetGeometry(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, tag_SendStatus &status,
                 TWindowHandle hdl, const TJobText &text, Byte nSubCode, Word nValue1, Word nValue2, Word nValue3,
                 Word nValue4)
{
    return sendWrite(link, request, nExpectSrc, status, hdl, text, CmdParams,
                     fourWords(nSubCode, nValue1, nValue2, nValue3, nValue4), LinkTiming(link).CommandWritePause);
}

bool SetInputResolution(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                        tag_SendStatus &status, TWindowHandle hdl, const TJobText &text, Byte nFlags,
                        Word nResolution, Word nWidth, Word nHeight, Word nRate)
{
    // Only the low byte of nResolution is sent. Payload: flags, resolution byte, width, height and
    // rate (LE16), then two zero bytes: 10 bytes, under command 0x86.
    TAnsiCharArray payload{nFlags, static_cast<Byte>(nResolution & 0xFF)};
    for (Word w : {nWidth, nHeight, nRate})
        AppendLE16(payload, w);
    payload.push_back(0);
    payload.push_back(0);
    return sendWrite(link, request, nExpectSrc, status, hdl, text, CmdInputResolution, payload,
                     LinkTiming(link).CommandWritePause);
}

bool WriteVgaDdc(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, tag_SendStatus &status,
                 TWindowHandle hdl, const TJobText &text, Byte nCode)
{
    // A payload of the single code byte under 0xB0.
    return sendWrite(link, request, nExpectSrc, status, hdl, text, CmdParams, {nCode},
                     LinkTiming(link).CommandWritePause);
}

bool SetTestPattern(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, tag_SendStatus &status,
                    TWindowHandle hdl, const TJobText &text, Byte nCode, Word nValue)
{
    // Payload [code][value LE16], paused like the other 0xB0 writes that use CommandWritePause.
    TAnsiCharArray payload{nCode};
    AppendLE16(payload, nValue);
    return sendWrite(link, request, nExpectSrc, status, hdl, text, CmdParams, payload,
                     LinkTiming(link).CommandWritePause);
}
