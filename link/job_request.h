#pragma once

// One device request, as a window builds it and as the job it starts reads
// it. The window fills the fields its request names (designated initialisers)
// and moves the record into SendCommand; the worker thread keeps it as it is
// and hands it to the job, which reads ctx.<field> (communicate_thread.h).
// Nobody unpacks it into another record on the way.
//
// A field the request does not name stays at its rest value below: no job
// reads a field that the form its windows use leaves out, so a request
// carries nothing over from the one before it.

#include "link/result_sink.h"
#include "model/job_text.h"
#include "model/ksm_data.h"
#include "model/ksm_para.h"
#include "model/types.h"

#include <QString>

#include <cstdint>
#include <memory>

// Which fields a request names, after the link, the text and the window
// handle. The worker does not look at it; it tells a reader (and a recording
// worker in the tests) which of the twelve request shapes a window used.
enum class RequestForm {
    Plain,          // (szMessagestr, hdl): connect
    Sign,           // + nSpecialSign: the IP configuration dialog
    Device,         // + nksmtype, nAddress_No, bApplyAll
    ReadBack,       // (hdl, ReadBackStatus): the background read-back
    Param,          // + nksm_addr, nksmtype, nAddress_No, bApplyAll
    ParamValue,     // + nksm_addr, nksm_data, nksmtype, nAddress_No, bApplyAll
    ParamValueSign, // ParamValue + nSpecialSign
    ModeValue,      // + nksm_data, nksmtype, nAddress_No, bApplyAll, nSpecialSign
    Firmware,       // + SendChar, nSendLength, nksmtype, nAddress_No, bRestore, bApplyAll
    ParaSet,        // + ZRA_Paras, nksmtype, nAddress_No, bApplyAll
    ParaSetSign,    // ParaSet + nSpecialSign
    TaskList,       // + KSM_TaskList, nksmtype, nAddress_No, bApplyAll
};

struct TJobRequest {
    RequestForm form = RequestForm::Plain;
    TJobText szMessagestr{};   // the request text the window chose, made when shown
    TWindowHandle hdl;         // receiver of the messages; default: none
    Word nksmtype = 0;         // model type the request was made for
    Byte nAddress_No = 0;      // cascade address 1 to 6
    bool bApplyAll = false;
    Byte nksm_addr = 0;        // parameter number or mode number
    Word nksm_data = 0;        // parameter value
    Word nSpecialSign = 0;     // job-specific selector
    bool bRestore = false;     // firmware update: restore flag
    // Firmware file bytes, shared with whoever made them, who must not
    // change them any more. SendCommand cuts nSendLength to their size.
    std::shared_ptr<const TAnsiCharArray> SendChar{};
    std::uint32_t nSendLength = 0;
    // The request's own copies (CopyParaSet, CopyTaskList), so that the
    // window may change or free its objects at once; null: none.
    std::unique_ptr<TKSM_para> ZRA_Paras{};
    std::unique_ptr<TKSM_TaskList> KSM_TaskList{};
    tag_ReadBackStatus ReadBackStatus{}; // read-back request; the job updates it in place
};

// A request's own copy of a set or task list, made with Assign.
std::unique_ptr<TKSM_para> CopyParaSet(const TKSM_para &set);
std::unique_ptr<TKSM_TaskList> CopyTaskList(const TKSM_TaskList &tasks);

// The fields of a request for one device (with bApplyAll, for every device of
// the cascade): its form, the text, the result window, the device's model
// type and cascade address. The caller adds what the form names besides.
TJobRequest RequestForDevice(RequestForm form, TJobText text, TWindowHandle hdl, const TKSM_Data &device,
                             bool applyAll);
