#pragma once

// What a job hands its window with a message: nothing (a status or progress
// message), one record it read or wrote, the job's final result, or the
// data-less success of a schedule write. The record is held by reference:
// it lives on the job's stack, and the delivery is synchronous, so it stays
// valid and unchanged until the window's handler returns. Handlers copy what
// they keep.
//
// A producer names the record and the alternative follows from its type
// (job.SendData(params)); a temporary cannot be handed over, so no message
// ever refers to a record that is gone. The two records that share a type
// with another kind say which they are: TCascadeVersion for a version of a
// cascaded device, TScheduleWritten for the write that carries no schedule.
// Consumers take the alternatives with VisitRecord; KindOf gives the kind
// number a record has always had, for the rules that speak in kinds and for
// logs and tests.

#include "model/types.h"

#include <functional>
#include <optional>
#include <type_traits>
#include <variant>

// Data kinds of a job's messages, kept as labels of the alternatives.
enum TReadDataKind : Byte {
    ReadData_Version = 0,          // tag_KSMVersion, cascade address 1
    ReadData_CascadeVersion = 1,   // tag_KSMVersion, a further cascaded device
    ReadData_Firmware = 2,         // tag_KSMFirmware
    ReadData_Parameters = 4,       // tag_KSMParameters
    ReadData_UserParameters = 6,   // tag_UserParameters
    ReadData_EDID = 7,             // tag_KSMEDIDParas
    ReadData_Crop = 8,             // tag_KSMCropParas
    ReadData_Schedule = 9,         // tag_KSMSchedule, or a schedule write's success
    ReadData_CustName = 10,        // tag_KSMCustName
    ReadData_SendResult = 11,      // TSendResult, the job's final result
    ReadData_IPConfig = 12,        // tag_Network_IPConfig
    ReadData_SearchInfo = 13,      // tag_Net_SearchInfo
    ReadData_ReadBackStatus = 14,  // tag_ReadBackStatus
    ReadData_USBList = 15,         // tag_KSMUSBList
    ReadData_DeviceInfo = 16,      // tag_KSM_Info
};

// The version of a cascaded device (address above 1).
struct TCascadeVersion {
    const tag_KSMVersion &version;
};

// A schedule write succeeded; it carries no record.
struct TScheduleWritten {};

template <class Record>
using TRecordRef = std::reference_wrapper<const Record>;

using TJobRecord = std::variant<std::monostate,                   // status or progress only
                                TRecordRef<tag_KSMVersion>,       // 0
                                TCascadeVersion,                  // 1
                                TRecordRef<tag_KSMFirmware>,      // 2
                                TRecordRef<tag_KSMParameters>,    // 4
                                TRecordRef<tag_UserParameters>,   // 6
                                TRecordRef<tag_KSMEDIDParas>,     // 7
                                TRecordRef<tag_KSMCropParas>,     // 8
                                TRecordRef<tag_KSMSchedule>,      // 9
                                TScheduleWritten,                 // 9
                                TRecordRef<tag_KSMCustName>,      // 10
                                TSendResult,                      // 11
                                TRecordRef<tag_Network_IPConfig>, // 12
                                TRecordRef<tag_Net_SearchInfo>,   // 13
                                TRecordRef<tag_ReadBackStatus>,   // 14
                                TRecordRef<tag_KSMUSBList>,       // 15
                                TRecordRef<tag_KSM_Info>>;        // 16

// The kind number of a record; none for a status or progress message.
std::optional<TReadDataKind> KindOf(const TJobRecord &record);

// Lambdas as one visitor: VisitRecord(record, TOverloaded{[](A) {...}, [](B) {...}}).
template <class... Fn>
struct TOverloaded : Fn... {
    using Fn::operator()...;
};
// Spelled out: not every compiler deduces an aggregate's arguments from its
// initialiser yet.
template <class... Fn>
TOverloaded(Fn...) -> TOverloaded<Fn...>;

template <class T>
inline constexpr bool IsRecordRef = false;
template <class T>
inline constexpr bool IsRecordRef<std::reference_wrapper<T>> = true;

// Calls fn with what the message carries: the record itself (const T &) for
// the referenced records, else the TCascadeVersion, TScheduleWritten,
// TSendResult or std::monostate value. A visitor may end with a catch-all
// [](const auto &) {}: the typed calls still match exactly and win.
template <class Fn>
void VisitRecord(const TJobRecord &record, Fn &&fn)
{
    std::visit(
        [&fn](const auto &alternative) {
            if constexpr (IsRecordRef<std::decay_t<decltype(alternative)>>)
                fn(alternative.get());
            else
                fn(alternative);
        },
        record);
}
