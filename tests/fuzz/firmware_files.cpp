// Update files chosen by the operator: firmware package, sending-card image
// header, Wi-Fi module REL file.

#include "jobs/firmware_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    tag_KSMfileinfo package;
    (void)ParseFirmwarePackage(data, size, package);
    // A count beyond the bytes given is cut to them.
    const TAnsiCharArray bytes(data, data + size);
    (void)ParseFirmwarePackage(bytes, size + 100, package);

    TTxcFirmwareHeader header;
    bool flag = false;
    Word word29 = 0;
    (void)ParseTxcFirmwareHeader(data, size, true, header, flag, word29);
    (void)ParseTxcFirmwareHeader(data, size, false, header, flag, word29);

    tag_RELfileinfo rel;
    (void)ParseRelFile(data, size, rel);
    (void)ParseRelFile(bytes, size + 100, rel);
    return 0;
}
