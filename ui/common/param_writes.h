#pragma once

// The steps every one-parameter write of the function pages shares: the
// parameter number by protocol family, the integer clamp of a spin edit with
// floating limits, storing into the edited copy (and the device copy in demo
// mode) and the description of the request the window then stages.
//
// No widget is touched here. A handler reads its controls, calls one of these
// functions, writes what comes back into its controls with their signals
// blocked, and hands the request description to the window's request helper.
// The link check sits between choosing the number and storing the value, so
// the functions take it as a callback (LinkGate) and call it at that point.

#include "link/job_request.h"
#include "model/model_range.h"
#include "model/param_number_map.h"
#include "model/types.h"
#include "ui/common/text_marker.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class TKSM_Data;
class TKSM_para;

// "Is communication, please try again later!": shown when a request finds
// the link taken, also when the worker refuses to stage it.
inline constexpr const char *LinkBusyText = N_("Is communication, please try again later!");

inline constexpr int NoNumber = -1;

// One parameter's numbers in the three numberings: family 0, families 1 and
// 2, family 3. NoNumber: the family has no such parameter.
struct FamilyNumbers {
    int p0 = NoNumber;
    int p12 = NoNumber;
    int p3 = NoNumber;
};

// The number for a protocol family; none for a family outside 0 to 3, for a
// family without the parameter, and for a number that does not fit the
// request's byte.
std::optional<Byte> paramNumber(Word family, int n0, int n12, int n3);
std::optional<Byte> paramNumber(Word family, const FamilyNumbers &numbers);

// A spin edit's integer value brought into its floating limits: raised to
// Ceil(min) first, then lowered to Floor(max), so the upper limit wins when
// min > max. Signed 64-bit throughout; limits beyond the 64-bit range count
// as that range's ends.
std::int64_t clampAndMirror(std::int64_t value, double min, double max);

// The change rule of a debounced spin edit: a value above max becomes
// Floor(max) at once; nothing is raised here.
std::int64_t clampAbove(std::int64_t value, double max);

// The value lowered to high, then raised to low: low wins when they cross.
constexpr std::int64_t clampLowWins(std::int64_t value, std::int64_t low, std::int64_t high)
{
    if (value > high)
        value = high;
    if (value < low)
        value = low;
    return value;
}

// A spin edit's integer value brought into its floating limits the other way
// round: lowered to Floor(max) first, then raised to Ceil(min), so the lower
// limit wins when min > max.
std::int64_t clampToLimitsLowWins(std::int64_t value, double min, double max);

// A signed value kept inside 0..65535 for a Word field.
Word saturatedWord(std::int64_t value);

// A value to show, brought into the edit's limits and kept a Word.
Word showClamp(Word value, double min, double max);

// Which request shape a page's request needs.
enum class RequestPayload : Byte {
    Param,         // number, value, special sign
    Ordinal,       // number only (DDC writing)
    ParaSet,       // a copy of the edited set (boot logo)
    ParaSetSigned, // a copy of the edited set and a special sign (crop, EDID, input timing)
    Device,        // model type, address and apply-to-all only (version query)
    FileBytes,     // file bytes and the restore flag (firmware update)
};

// What a page hands to the window's request helper, which adds the link, the
// device's model type and address, the apply-to-all flag and the window
// handle, and passes the edited set where the payload takes one.
struct PageRequest {
    TSendType sendType = SendType_KSM_WriteComPara;
    RequestPayload payload = RequestPayload::Param;
    Byte number = 0;
    Word value = 0;
    Word specialSign = 0;
    TJobText text; // the status text, made when shown
    TAnsiCharArray bytes;
    bool restore = false;
    bool operator==(const PageRequest &) const = default;
};

PageRequest paramRequest(Byte number, Word value, Word specialSign, const TJobText &text);
PageRequest pageRequest(TSendType kind, RequestPayload payload, const TJobText &text, Word specialSign = 0);

// The page's request for device, results to hdl: the form of its payload
// with its fields, a copy of the device's edited set for the set payloads
// and the file bytes, copied into the one buffer the job shares.
TJobRequest jobRequest(const PageRequest &request, TWindowHandle hdl, const TKSM_Data &device, bool applyAll);

// How a write ended.
enum class WriteAction : Byte {
    Nothing, // no number for the family, no item, nothing to do
    Busy,    // the link check refused; it has shown its message
    Demo,    // demo mode: the copies were changed; the handler refreshes
    Send,    // stage the request
};

// What a write stored in the edited copy before its request: put back with
// undoStoredField when the worker refuses to stage the request.
struct StoredField {
    ParamField field = ParamField::None;
    int window = -1; // >= 0: that window's crop-status word instead of a field
    Word previous = 0;
    bool operator==(const StoredField &) const = default;
};

void undoStoredField(TKSM_para &edited, const StoredField &stored);

struct WriteOutcome {
    WriteAction action = WriteAction::Nothing;
    PageRequest request;
    std::optional<StoredField> stored;
};

// The current device's two copies and the page's situation.
struct PageTarget {
    TKSM_para &edited; // KSM_FilePara
    TKSM_para &device; // KSM_Para
    Word family = 0;   // the KSM_Protocol of the session's CurrentModelRange
    bool demo = false; // the session's DemoMode
};

// The link check (RequestLinkAccess): true when busy and nothing may be sent.
using LinkGate = std::function<bool()>;

// The link check, then the request: Busy when the link is taken, Send with
// the request otherwise.
WriteOutcome gatedRequest(const LinkGate &linkBusy, PageRequest request);

// A one-shot write of one field.
struct FieldWrite {
    FamilyNumbers numbers;
    ParamField field = ParamField::None; // None: nothing is stored
    Word stored = 0;
    std::optional<Word> sent; // default: the field as stored, read back
    TJobText text;
    Word specialSign = 0;
};

// Demo mode: the field goes into both copies whatever the family (the device
// copy takes it read back from the edited copy). Otherwise: no number for the
// family -> Nothing; link busy -> Busy with nothing stored; else the field is
// stored and the request returned.
WriteOutcome writeField(const PageTarget &target, const FieldWrite &write, const LinkGate &linkBusy);

// A command button that stores nothing: Nothing in demo mode and for a
// family without the number, Busy, or the request of value.
WriteOutcome writeCommand(const PageTarget &target, const FamilyNumbers &numbers, Word value,
                          const TJobText &text, const LinkGate &linkBusy);

// One continuous value behind a debounced control (spin edit, track bar and
// delay timer).
struct DebouncedParam {
    const char *name; // object names: RzSpinEditEx_<page>_<name>, advtrckbr_..., tmr_...
    ParamField field;
    FamilyNumbers numbers;
    const char *pattern; // status text with one "%s"
    Word tag_KSMRange::*maxField;
    Word tag_KSMRange::*minField;
    bool trackBar; // mirrored by a track bar
    bool typing;   // the spin edit accepts typing
};

struct DebouncedOutcome : WriteOutcome {
    // The clamped value for the spin edit and the track bar; written back
    // only for Demo and Send (a refused write leaves the edit as typed).
    std::int64_t shown = 0;
};

// The delay timer's write: demo mode clamps and stores into both copies
// whatever the family; otherwise the family's number (none: Nothing), the
// link check (busy: Busy), the clamp, the store (low 16 bits) and a request
// with the stored value and "%s" = "video processor".
DebouncedOutcome debouncedTimerWrite(const DebouncedParam &param, std::int64_t value, double min, double max,
                                     const PageTarget &target, const LinkGate &linkBusy);

// _(pattern) with its "%s" replaced by first and then its "%d" by n.
QString formatSD(const char *pattern, const QString &first, int n);
