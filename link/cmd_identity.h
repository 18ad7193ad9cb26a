#pragma once

// Identity, register, readiness and reboot commands of a processor.
//
// Every routine takes the link, a request frame the caller has addressed
// (unless said otherwise) and the source address the reply must come from,
// runs one or more exchanges and decodes the reply. Success means a sound
// reply with status byte 0. A reply too short for its layout, or one that
// contradicts itself, is a read error: the routine fails and leaves
// seKSMReadErr on the link, and reads no byte that did not arrive.
// Worker thread only.

#include "link/frame.h"
#include "link/result_sink.h"
#include "model/job_text.h"
#include "model/types.h"

#include <QString>

#include <cstdint>

class TCommunication;

// Device registers the jobs use (0xA0 writes under a mask, 0xA1 reads).
namespace DeviceRegister {
constexpr Byte Trigger = 4;      // write: a flash image or user-mode erase is in place
constexpr Byte Refresh = 5;      // write 0x02: refresh the LCD names
constexpr Byte ModeLoadState = 6; // read: 0x40 loading, 0x80 | mode loaded
constexpr Byte ModeLoad = 7;     // write: load user mode (mask 0x0F)
constexpr Byte ModeSave = 8;     // write: save user mode (mask 0x0F)
constexpr Byte Status = 9;       // read: 0x01 idle, 0x08 update done; write: mode bits
constexpr Byte ModeBits2 = 10;   // write: more mode bits
constexpr Byte UsbListChanged = 11;
constexpr Byte FunctionLow = 12;
constexpr Byte FunctionHigh = 13;
} // namespace DeviceRegister

// Bits of register 9 that the readiness poll waits for.
constexpr int ReadyBitIdle = 0;
constexpr int ReadyBitUpdateDone = 3;

// The sub-code that the chip-version commands carry and their replies echo.
constexpr Byte ChipVersionSubCode = 56;
// The kind of the bar-code read.
constexpr Byte BarCodeKind = 0x1F;
constexpr Word BarCodeLength = 16;

// Error codes of QueryRecord.
enum TQueryRecordError : int {
    QueryRecordOK = 0,
    QueryRecordExchangeFailed = 1, // no sound reply, or a status other than 0
    QueryRecordIdMismatch = 2,
    QueryRecordAddressMismatch = 3, // the second byte (b) differs
    QueryRecordBadLength = 4,       // the reply is shorter than its layout or its own length field
};

// 0x82, protocol family 0 layout: fills version from the reply and the
// model's catalogue flags. With bReport it sends text + ", please wait ..."
// before and text + " successfully!" or " failed!" after. version is changed
// only on success.
bool ReadDeviceVersion(TCommunication &link, TPhy1Packet &request, tag_SendStatus &status,
                       TWindowHandle hdl, std::uint32_t nExpectSrc, const TJobText &text,
                       tag_KSMVersion &version, bool bReport, Word nRetry, bool bKeepEthPort);
// 0x82, layout of protocol families 1 to 3: the version text carries the
// century of the computer's clock; only Setup_Enable of the flags is set.
bool ReadDeviceVersionExt(TCommunication &link, TPhy1Packet &request, tag_SendStatus &status,
                          TWindowHandle hdl, std::uint32_t nExpectSrc, const TJobText &text,
                          tag_KSMVersion &version, bool bReport, Word nRetry, bool bKeepEthPort);

// A chip's version: nCommand 0xB0 (DSP1), 0xB2 (FPGA1), 0xB3 (FPGA2), 0xB4
// (DSP2) or 0xB5 (FPGA3). Sends text + ", please wait ..." before and
// text + " failed!" on failure.
bool ReadChipVersion(TCommunication &link, TPhy1Packet &request, tag_SendStatus &status,
                     TWindowHandle hdl, std::uint32_t nExpectSrc, const TJobText &text, Byte nCommand,
                     tag_KSMVersion &version);
bool ReadChipVersionExt(TCommunication &link, TPhy1Packet &request, tag_SendStatus &status,
                        TWindowHandle hdl, std::uint32_t nExpectSrc, const TJobText &text, Byte nCommand,
                        tag_KSMVersion &version);

// 0xA2: the 16-character bar code. On failure the bar code is emptied and
// text + " failed!" is sent.
bool ReadBarCode(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                 tag_SendStatus &status, TWindowHandle hdl, const TJobText &text, Byte nKind,
                 QString &barCode);

// 0xB1: asks the device that holds record (id, b) to answer; replyData gets
// the data of the answer and nError a TQueryRecordError. Sends
// text + ", please wait ..." before; the caller words a failure.
bool QueryRecord(TCommunication &link, TPhy1Packet &request, tag_SendStatus &status,
                 std::uint32_t nExpectSrc, TWindowHandle hdl, const TJobText &text, Word nId, Byte b,
                 Byte c, Byte d, Byte e, const TAnsiCharArray &data, TAnsiCharArray &replyData,
                 int &nError);

// 0xA0 [register, mask, third byte, value]: the device takes the bits of value
// under mask. No messages.
bool WriteControlBits(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                      tag_SendStatus &status, TWindowHandle hdl, Byte nRegister, Byte nMask,
                      Byte nThird, Byte nValue, bool bCanAbort, bool bReRead);

// 0xA1 [register]: value := 0, then the register's byte. A reply that is not
// exactly the status byte and the value is a read error, not the value 0.
bool ReadStatusRegister(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                        bool bCheckSrc, tag_SendStatus &status, TWindowHandle hdl, Byte nRegister,
                        Byte &value, bool bReRead, Word nRetry);
// Registers first to first + count - 1, one read each; values gets count bytes
// (0 where a read failed). True when every read succeeded.
bool ReadStatusRegisters(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                         bool bCheckSrc, tag_SendStatus &status, TWindowHandle hdl, Byte nFirst,
                         Byte nCount, TAnsiCharArray &values, bool bReRead, Word nRetry);

// Addresses the request to the processor at address and writes mode bits
// (value = mask sets them, value 0 clears them). When setting 0x02 or 0x04
// fails the device is busy: seKSMBusyErr and the busy message.
bool SetModeBits(TCommunication &link, TPhy1Packet &request, tag_SendStatus &status,
                 TWindowHandle hdl, Byte nRegister, Byte nMask, Byte nThird, Byte nValue, Byte address);

// What a readiness wait does when its polls run out without the bit.
enum class TRunOut {
    // A plain false; the link's result and the messages are left alone (the
    // update-done waits whose result the jobs do not test).
    Quiet,
    // The wait tells what it found. A device that answered at least once is
    // busy: seKSMBusyErr and the busy message. When no poll got any reply it
    // is a link failure: the link's result stays the transport's (SeNoAnswer
    // for silence) and the message is NoAnswerText of text.
    Told,
};

// The readiness poll: reads register 9 of the processor at address up to
// count times, interval ms apart, until bit nBit is set. Each poll accounts
// for one unit of the caller's progress total, and a poll that succeeds early
// uses up the rest, so done always advances by count. runOut says what
// running out does. value is the last register byte.
bool WaitDeviceReady(TCommunication &link, TPhy1Packet &request, const TJobText &text,
                     tag_SendStatus &status, TWindowHandle hdl, std::uint32_t nTotal,
                     std::uint32_t &nDone, Byte address, int nCount, int nInterval, int nBit,
                     Byte &value, TRunOut runOut);
// The form the jobs call: an idle wait (bit 0) runs out Told, an update-done
// wait (bit 3) Quiet.
bool PollDeviceReady(TCommunication &link, TPhy1Packet &request, const TJobText &text,
                     tag_SendStatus &status, TWindowHandle hdl, std::uint32_t nTotal,
                     std::uint32_t &nDone, Byte address, int nCount, int nInterval, int nBit);
// After a wait that ran out Told: true when the device answered busy, false
// when it did not answer at all (the wait has said so).
bool WaitFoundBusy(const TCommunication &link);
// The same poll without messages and progress (the background read-back).
// Running out on bit 0 sets the link's result by the rule of a wait that runs
// out Told, busy or gone, and says nothing; on bit 3 it is a plain false.
bool PollDeviceReadySilent(TCommunication &link, TPhy1Packet &request, tag_SendStatus &status,
                           TWindowHandle hdl, Byte address, int nCount, int nInterval, int nBit);

// 0x84 [argument] to the processor the request names, then the count-down
// of CountDownRestart.
bool RebootDevice(TCommunication &link, TPhy1Packet &request, const TJobText &text,
                  tag_SendStatus &status, TWindowHandle hdl, std::uint32_t nWaitMs, Byte nArgument);
// 0x84 without payload to a target behind the processor (a sending card is
// reached through the request's Ethernet port when bKeepEthPort).
bool RebootTarget(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                  const TJobText &text, tag_SendStatus &status, TWindowHandle hdl,
                  std::uint32_t nWaitMs, bool bKeepEthPort);
// The wait for a target told to restart: a count-down of wait div 1000
// seconds with a message and progress each second, each message made from
// text anew, in the language in force then. A job asked to stop only stops
// waiting. Called by the two above; a job that must tell the restart's
// request from the wait for it sends the request with a wait of 0 and calls
// this after.
void CountDownRestart(TCommunication &link, const TJobText &text, tag_SendStatus &status, TWindowHandle hdl,
                      std::uint32_t nWaitMs);
