#pragma once

// The device requests of the image-window operations: job kind, parameter
// number, value, special sign and status text, by protocol family. A request
// is computed from the edited set as it stands before the operation changes
// it (the values do not depend on that), except the whole-set writes, which
// carry a copy of the set they were computed from.

#include "link/job_request.h"
#include "model/types.h"

#include <QString>

#include <memory>
#include <optional>

class TKSM_Data;
class TKSM_para;
struct tag_KSMRange;

enum class WindowOp {
    Open,          // value unused
    Close,         // value unused
    OutputStatus,  // value: 1 black screen, 0 display signal
    Rotation,      // value: rotation type 0 to 3
    Freeze,        // value: 1 static frame on
    HotSpare,      // value: 0 none, k the k-th hot-spare source of the image (family 0: 1, 2)
    Source,        // value: position among the image's sources
    SelectWindow,  // value unused
    GraphicStatus, // value: 0 off, 1 on
    TextColor,     // value: 0 blue, 1 white, 2 black
    Fullscreen,    // whole set; value unused
    SendImage,     // whole set, an image's "Send" button; value unused
    SendAll,       // whole set, the title-bar "Send"; n and value unused
    DelayedSend,   // whole set; n is the sign of changedWindows (0..3 or 0xFFFF)
};

inline constexpr Word AllImagesSign = 0xFFFF;

struct WindowRequest {
    TSendType kind = SendType_KSM_WriteComPara;
    Byte parameter = 0; // one-parameter writes: the low byte of the parameter number
    Word value = 0;     // one-parameter writes
    Word sign = 0;      // nSpecialSign
    TJobText text;      // status text, made when shown
    std::shared_ptr<const TKSM_para> set; // whole-set writes: the set to send

    bool wholeSet() const { return kind != SendType_KSM_WriteComPara; }
};

// The request for device, results to hdl: one parameter with its value and
// sign, or a copy of the request's set with its sign; none for a whole-set
// request that carries no set.
std::optional<TJobRequest> jobRequest(const WindowRequest &request, TWindowHandle hdl, const TKSM_Data &device,
                                      bool applyAll);

// The request of operation op on image n (0-based) of para, or none when the
// family, the image or the value has nothing to send.
std::optional<WindowRequest> windowWriteRequest(WindowOp op, Word n, Word value,
                                                const TKSM_para &para, const tag_KSMRange &range);

// Which images the delayed send must write: none, one image (its index) or
// AllImagesSign. An image counts when it is open in the edited set but closed
// on the device, or, for image 1 and images open on the device, when its X, Y,
// W or H differ. Images either set lacks are skipped.
std::optional<Word> changedWindows(const TKSM_para &edited, const TKSM_para &device,
                                   const tag_KSMRange &range);

// The hot-spare field a choice stores: 0 for none, else the source id + 1
// (family 0: the choice itself). None when the choice names no source.
std::optional<Word> hotSpareStoredValue(Word n, Word choice, const tag_KSMRange &range);

// The source id at a position among image n's sources, with its position in
// the model's list.
struct MaskedSource {
    Word id = 0;
    Word position = 0;
};
std::optional<MaskedSource> imageSource(Word n, Word k, const tag_KSMRange &range);
std::optional<MaskedSource> imageHotSpareSource(Word n, Word k, const tag_KSMRange &range);
