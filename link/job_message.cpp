/*
 * Maps each alternative of a job message's record to its kind number by the variant's index. The
 * static_assert keeps the table in step with the variant, and both schedule alternatives map to
 * ReadData_Schedule.
 */
#include "link/job_message.h"

#include <iterator>

std::optional<TReadDataKind> KindOf(const TJobRecord &record)
{
    // By alternative, in the order of TJobRecord after std::monostate.
    static constexpr TReadDataKind kinds[] = {
        ReadData_Version,       ReadData_CascadeVersion, ReadData_Firmware,   ReadData_Parameters,
        ReadData_UserParameters, ReadData_EDID,          ReadData_Crop,       ReadData_Schedule,
        ReadData_Schedule,      ReadData_CustName,       ReadData_SendResult, ReadData_IPConfig,
        ReadData_SearchInfo,    ReadData_ReadBackStatus, ReadData_USBList,    ReadData_DeviceInfo,
    };
    static_assert(std::size(kinds) + 1 == std::variant_size_v<TJobRecord>);
    if (std::holds_alternative<std::monostate>(record))
        return std::nullopt;
    // Index 0 is std::monostate, so index 1 (the version) takes kinds[0].
    return kinds[record.index() - 1];
}
