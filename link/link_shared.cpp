/*
 * Helpers on the session's shared link state: the timing in force, a non-owning timing pointer,
 * the flash-writing jobs and the model's transfer sizes.
 */
#include "link/link_shared.h"

#include "model/model_range.h"

const TTimingSettings &LinkTiming(const TLinkShared &shared)
{
    // A function-local static is built once, so the returned reference stays valid after the call.
    static const TTimingSettings productValues;
    return shared.SessionTiming ? *shared.SessionTiming : productValues;
}

std::shared_ptr<const TTimingSettings> BorrowedTiming(const TTimingSettings &timing)
{
    // An alias that owns nothing.
    return std::shared_ptr<const TTimingSettings>(std::shared_ptr<void>(), &timing);
}

bool JobWritesDeviceFlash(TSendType kind)
{
    return kind == SendType_KSM_UpdateFirmware || kind == SendType_KSM_LOGO || kind == SendType_KSM_WriteCustName;
}

void TakeTransferSizes(TLinkShared &shared, const tag_KSMRange &range)
{
    shared.PackageDataLen = range.Package_Data_Len;
    shared.SendUnitLen = range.SendUnit_Len;
}
