#include "link/link_shared.h"

#include "model/model_range.h"

const TTimingSettings &LinkTiming(const TLinkShared &shared)
{
    static const TTimingSettings productValues;
    return shared.SessionTiming ? *shared.SessionTiming : productValues;
}

void TakeTransferSizes(TLinkShared &shared, const tag_KSMRange &range)
{
    shared.PackageDataLen = range.Package_Data_Len;
    shared.SendUnitLen = range.SendUnit_Len;
}
