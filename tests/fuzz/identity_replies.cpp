// Identity data from a device: the replies of the version, chip version, bar
// code, record query and register commands as their routines take them
// apart, the function record in RAM and the mark of an LCD or font image in
// flash.

#include "jobs/firmware_versions.h"
#include "jobs/job_connect.h"
#include "link/cmd_identity.h"
#include "scripted_link.h"

// The first two input bytes choose the routine and an argument that shapes its parameters; the
// same input then goes to ScriptedLink before the routine runs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const Byte routine = in.byte();
    const Byte argument = in.byte();
    ScriptedLink scripted(in);
    FuzzCommand c;
    tag_KSMVersion version;
    const QString text = QStringLiteral("Read");
    // Only nine cases are listed, so routine values ending in 9 (9, 19, up to 249) reach the
    // default.
    switch (routine % 10) {
    case 0:
        (void)ReadDeviceVersion(c.link, c.request, c.status, TWindowHandle(), 0xF101, text, version, true, 1, false);
        break;
    case 1:
        (void)ReadDeviceVersionExt(c.link, c.request, c.status, TWindowHandle(), 0xF101, text, version, true, 1, false);
        break;
    // Keeps the chip code within 0xB0 to 0xB5; argument 8 gives 0xB2.
    case 2:
        (void)ReadChipVersion(c.link, c.request, c.status, TWindowHandle(), 0xF101, text, Byte(0xB0 + argument % 6),
                              version);
        break;
    case 3:
        (void)ReadChipVersionExt(c.link, c.request, c.status, TWindowHandle(), 0xF101, text, Byte(0xB0 + argument % 6),
                                 version);
        break;
    case 4: {
        QString barCode;
        (void)ReadBarCode(c.link, c.request, 0xF101, c.status, TWindowHandle(), text, argument, barCode);
        break;
    }
    // Word(argument * 257) repeats the byte in both halves, e.g. 0x12 gives 0x1212.
    case 5: {
        TAnsiCharArray reply;
        int error = 0;
        (void)QueryRecord(c.link, c.request, c.status, 0xF100, TWindowHandle(), text, Word(argument * 257), argument, 0,
                          0, 0, {argument}, reply, error);
        break;
    }
    case 6: {
        Byte value = 0;
        (void)ReadStatusRegister(c.link, c.request, 0xF101, true, c.status, TWindowHandle(), argument, value, true, 1);
        break;
    }
    // The count argument % 16 stays within 0 to 15.
    case 7: {
        TAnsiCharArray values;
        (void)ReadStatusRegisters(c.link, c.request, 0xF101, true, c.status, TWindowHandle(), argument,
                                  Byte(argument % 16), values, false, 1);
        break;
    }
    // One argument feeds three parameters: 13 gives 13 % 5 = 3, 13 % 8 = 5 and, since bit 3 is
    // set, TRunOut::Told.
    case 8: {
        std::uint32_t done = 0;
        Byte value = 0;
        (void)WaitDeviceReady(c.link, c.request, text, c.status, TWindowHandle(), 10, done, 1, argument % 5, 0,
                              argument % 8, value, (argument / 8) % 2 ? TRunOut::Told : TRunOut::Quiet);
        break;
    }
    default: {
        // Up to 11 bytes become the version text, read as Latin-1 so every byte maps to a
        // character; the rest of the input goes to both decoders.
        const TAnsiCharArray textBytes = in.bytes(argument % 12);
        const QString versionText =
            QString::fromLatin1(reinterpret_cast<const char *>(textBytes.data()), qsizetype(textBytes.size()));
        const TAnsiCharArray bytes = in.rest();
        tag_KSM_Info record;
        (void)DecodeFunctionData(bytes, argument, record);
        (void)MarkedPartIsCurrent(bytes, versionText);
        break;
    }
    }
    return 0;
}
