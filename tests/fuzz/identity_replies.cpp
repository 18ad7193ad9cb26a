// Identity data read back from a device: the function record in RAM and the
// mark of an LCD or font image in flash.

#include "jobs/firmware_versions.h"
#include "jobs/job_connect.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const Byte address = in.ConsumeIntegral<Byte>();
    const QString version = QString::fromLatin1(in.ConsumeBytesAsString(in.ConsumeIntegralInRange<int>(0, 12)));
    const TAnsiCharArray bytes = in.ConsumeRemainingBytes<Byte>();
    tag_KSM_Info record;
    (void)DecodeFunctionData(bytes, address, record);
    (void)MarkedPartIsCurrent(bytes, version);
    return 0;
}
