#pragma once

// What every device command routine shares: the exchange settings it hands to
// Transact, the texts it reports with, the pauses it keeps, the clock it reads
// and the little-endian packing of payloads and replies.
//
// Replies are outside input. A routine reads a reply only through ReplyBytes,
// which never reaches past the bytes that arrived, and checks the length
// against the layout before it reads a field.

#include "link/frame.h"
#include "link/result_sink.h"
#include "link/transact_options.h"
#include "model/job_text.h"
#include "model/timing.h"
#include "model/types.h"

#include <QDateTime>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>

class TCommunication;

// Address of the computer on the link, and the base of the processors' own
// addresses (0xF100 + cascade address) with their controller class.
constexpr Word ComputerAddress = 0xF010;
constexpr Word ProcessorAddressBase = 0xF100;
// The processors of a cascade together: the one a request's record names answers.
constexpr Word ProcessorBroadcast = ProcessorAddressBase;
constexpr Byte ProcessorControllerClass = 8;

// The pauses of the command layer are timing settings (model/timing.h).

// The computer's clock as the commands read it (the century of the version
// texts). Tests put a fixed clock here; an empty function restores the
// system clock.
QDateTime CommandClockNow();
void SetCommandClock(std::function<QDateTime()> clock);

// One exchange through Transact, the reply expected from nExpectSrc (the
// options' own expectSrc is not read). Returns true when the reply passed the
// transport checks and its status byte is 0. nStatus receives the status byte
// (0 when no reply came). A payload too long for one frame is not sent: the
// result is false with seSendError on the link.
bool RunExchange(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, Byte nCommand,
                 const TAnsiCharArray &payload, TPhy1Packet &reply, Byte &nStatus,
                 const TTransactOptions &settings, TSendResult *transportResult = nullptr);

// The reply payload that arrived, status byte first; never longer than the
// bytes the frame holds.
std::span<const Byte> ReplyBytes(const TPhy1Packet &reply);

// Marks a reply that passed the exchange but does not fit its layout: the
// link's result becomes seKSMReadErr so that no caller takes it as success.
void MarkReadError(TCommunication &link);

// Addresses the request to the processor at a cascade address, from the
// computer, and sets the link's reply wait to FrameWaitTimeout.
void AddressProcessor(TCommunication &link, TPhy1Packet &request, Byte address);

// Texts of the reports, made (and translated) when shown: text + ", please
// wait ...", and so on. A step's text is a recipe too, so that a routine
// that shows it more than once shows it in the language then in force.
TJobText PleaseWaitText(TJobText text);
TJobText SuccessText(TJobText text);
TJobText FailedText(TJobText text);
// "The video processor is busy, please try again later!"
TJobText BusyText();
// What to check when the device did not answer, worded for the link's
// medium: "Please check whether the serial port is connected to a video
// processor or restart the video processor!"
TJobText ConnectHintText(KSM_Comm_Mode mode);
// A step that got no answer at all: text + " failed!" + " " + the hint.
TJobText NoAnswerText(TJobText text, KSM_Comm_Mode mode);

// Whether an exchange's transport result means that a frame came back,
// accepted or not. Silence, a link that could not carry the request and an
// aborted exchange brought none.
bool ReplyArrived(TSendResult transport);

// Sets the message of the status record, made now in one language, and
// sends it to the window.
void SendStatusText(tag_SendStatus &status, TWindowHandle hdl, const TJobText &text);

// Whether the link's users asked the running job to stop (the abort request
// of link/link_shared.h): its exchanges fail at once, and its waits end.
bool StopRequested(const TCommunication &link);

// A pause of a job on the calling (worker) thread; 0 returns at once. It ends
// as soon as the job is asked to stop (StopRequested): false then, true when
// the whole pause was waited.
bool PauseMs(const TCommunication &link, std::uint32_t ms);

// Little-endian packing.
void AppendLE16(TAnsiCharArray &bytes, Word value);
void AppendLE32(TAnsiCharArray &bytes, std::uint32_t value);
// The word at offset; the caller has checked that offset + 1 is inside.
Word ReadLE16(std::span<const Byte> bytes, std::size_t offset);

// Two upper-case hexadecimal digits; decimal with a leading 0 below 10.
QString Hex2(Byte value);
QString Dec2(Byte value);
