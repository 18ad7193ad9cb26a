// Lock files of serial ports, as any program may have written them.

#include "link/serial_lock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)ParseSerialLockFile(content);
    return 0;
}
