#pragma once

// The description of one request that a handler of the mode page, the
// fast-switch, custom-name and schedule dialogs or the USB controls stages
// with the worker thread. The rules below build it without touching the link;
// the handler hands it to the request helper, which asks for the link, runs
// the local edits the rule returned and stages the plan's TJobRequest
// (jobRequest below).
//
// The current device's type, cascade address, the window's apply-to-all flag
// and its result window are not part of the description: jobRequest adds
// them, as every request carries them.

#include "link/job_request.h"
#include "model/types.h"

#include <QString>

class TKSM_Data;

// Which request shape carries the plan.
enum class SendForm : Byte {
    Device,       // (type, address, apply-all): parameter read, schedule read, clock
    Ordinal,      // (ordinal, type, address, apply-all)
    OneParameter, // (number, value, type, address, apply-all, sign)
    ValueSign,    // (value, type, address, apply-all, sign)
    ParaSet,      // (copy of a parameter set, type, address, apply-all)
    ParaSetSign,  // (copy of a parameter set, type, address, apply-all, sign)
    TaskList,     // (copy of the device's task list, type, address, apply-all)
};

// The parameter set the set forms copy.
enum class ParaSource : Byte {
    None,
    Edited,      // KSM_FilePara of the current device
    DeviceState, // KSM_Para of the current device
};

struct SendPlan {
    TSendType kind = SendType_KSM_WriteComPara;
    SendForm form = SendForm::OneParameter;
    Byte ordinal = 0; // parameter number, mode ordinal or mode number
    Word value = 0;
    Word sign = 0; // special sign
    ParaSource para = ParaSource::None;
    TJobText status; // status text, made when shown
    bool operator==(const SendPlan &) const = default;
};

// The plan's request for device, results to hdl: the form of the plan's
// shape with its fields, and for the set and task-list shapes a copy of the
// device's set the plan names or of its task list, as they stand now.
TJobRequest jobRequest(const SendPlan &plan, TWindowHandle hdl, const TKSM_Data &device, bool applyAll);

// A single-parameter write (job kind 9, special sign as given).
SendPlan writePlan(Byte number, Word value, Word sign, const TJobText &status);


// What a result message that the main window forwards asks of the
// fast-switch and picture-time dialogs: re-show the device's set after the
// final item (kind 11) of a parameter read or write, and re-show it and
// re-apply the enable rules after a background read-back's status item
// (kind 14).
enum class DialogRefresh : Byte { None, Show, ShowAndEnable };
DialogRefresh parameterDialogRefresh(TSendType sendType, bool hasData, Byte dataKind);
