// Lock files of serial ports, as any program may have written them, and the
// lines of /proc that tell who holds a device, which are the kernel's
// consoles and which devices are terminals.

#include "link/serial_holders.h"
#include "link/serial_lock.h"

#include <sys/sysmacros.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)ParseSerialLockFile(content);
    (void)ParseProcStat(content);
    (void)FindFlockInProcLocks(content, makedev(0, 5), 87);
    (void)ParseConsoleDevices(content);
    (void)ParseTerminalDrivers(content);
    return 0;
}
