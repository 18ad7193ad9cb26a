// The parameter replies of a device (parameter words, user-mode slots in RAM
// and flash, EDID block, crop records): the memory layouts taken apart, then
// stored into the device list as the read jobs do, and also with counts that
// disagree with the entries.

#include "link/param_layouts.h"
#include "model/param_decoders.h"
#include "model_setup.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

TAnsiCharArray take(FuzzedDataProvider &in, std::size_t most)
{
    return in.ConsumeBytes<Byte>(in.ConsumeIntegralInRange<std::size_t>(0, most));
}

// Works for any record with a Paranum member; half the time it replaces the count with any 16-bit
// value, which may disagree with the entries.
template <typename Record> void maybeMiscount(FuzzedDataProvider &in, Record &record)
{
    if (in.ConsumeBool())
        record.Paranum = in.ConsumeIntegral<Word>();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    TSession session;
    // Window and protocol values from 0 to 4 and the crop flag feed the capability record that
    // every case below decodes against.
    useFuzzModel(session, in.ConsumeIntegralInRange<Word>(0, 4), in.ConsumeIntegralInRange<Word>(0, 4),
                 in.ConsumeBool());
    switch (in.ConsumeIntegralInRange<int>(0, 4)) {
    case 0: {
        tag_KSMParameters record;
        const int first = in.ConsumeIntegralInRange<int>(0, 300);
        // first runs from 0 to 300 and the block holds up to 1200 bytes; nothing is checked before
        // decoding.
        WordsToParams(take(in, 1200), first, record, false);
        if (in.ConsumeBool())
            AppendUserModeFlagEntry(record);
        if (in.ConsumeBool())
            SetUserModeFlag(record, in.ConsumeIntegralInRange<int>(0, 9), in.ConsumeBool());
        maybeMiscount(in, record);
        DecodeParameters(session.CurrentModelRange, record, 0, in.ConsumeBool());
        break;
    }
    case 1: {
        tag_UserParameters record;
        const int count = in.ConsumeIntegralInRange<int>(0, 300);
        const int mode = in.ConsumeIntegralInRange<int>(0, 12);
        // A rejected RAM block ends the case before anything reaches the device list.
        if (!DecodeUserModeRam(take(in, 700), count, mode, record))
            break;
        maybeMiscount(in, record);
        (void)DecodeUserParameters(session.CurrentModelRange, record, 0);
        break;
    }
    case 2: {
        tag_UserParameters record;
        const int mode = in.ConsumeIntegralInRange<int>(0, 12);
        // Only a Malformed result stops here; every other result of DecodeUserModeFlash goes on to
        // be decoded.
        if (DecodeUserModeFlash(take(in, 1200), mode, record) == UserModeFlashResult::Malformed)
            break;
        maybeMiscount(in, record);
        (void)DecodeUserParameters(session.CurrentModelRange, record, 0);
        break;
    }
    case 3: {
        tag_KSMEDIDParas record;
        const int words = in.ConsumeIntegralInRange<int>(0, 300);
        // words runs from 0 to 300 against a block of at most 700 bytes, so the two can disagree.
        if (!DecodeEdidBlock(take(in, 700), words, record))
            break;
        maybeMiscount(in, record);
        DecodeEdidParas(session.CurrentModelRange, record, 0);
        break;
    }
    default: {
        tag_KSMCropParas record;
        DecodeCropRecords(take(in, 2100), record);
        if (in.ConsumeBool())
            record.Cropnum = in.ConsumeIntegral<Byte>();
        DecodeCropParas(session.CurrentModelRange, record, 0);
        break;
    }
    }
    return 0;
}
