// Flash, RAM and parameter reads as their routines take the replies apart:
// single blocks, regions cut into blocks, parameter ranges and whole sets,
// user modes in RAM and flash, the EDID block and the crop list.

#include "link/cmd_memory.h"
#include "link/param_reading.h"
#include "model/model_range.h"
#include "scripted_link.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // FuzzInput reads front to back and gives 0 for each byte past the end; ScriptedLink answers
    // each exchange from whatever follows these header bytes.
    FuzzInput in(data, size);
    const Byte routine = in.byte();
    const Byte a = in.byte();
    const Byte b = in.byte();
    // Little-endian: the first byte is the low half, the second the high half.
    const Word length = in.word();
    ScriptedLink scripted(in);
    FuzzCommand c;
    TAnsiCharArray bytes;
    // Addresses fall on 4096-byte steps from 0 to 0xFF000; a = 3 gives 0x3000.
    const std::uint32_t address = std::uint32_t(a) << 12;
    // Regions stay a few blocks long, so that one input stays quick.
    const std::uint32_t region = length % 4096;
    // Multiples of 16 from 0 to 1008; b = 5 gives 80, and b = 64 gives 0.
    const Word block = Word(b % 64 * 16);
    switch (routine % 10) {
    case 0:
        (void)ReadFlashBlock(c.link, c.request, 0xF101, bytes, Word(length % 1100), address, a & 1, b & 1);
        break;
    case 1:
        (void)ReadFlashRegion(c.link, c.request, 0xF101, bytes, region, address, true, block, c.status, TWindowHandle(),
                              false);
        break;
    case 2:
        (void)ReadRamBlock(c.link, c.request, 0xF101, bytes, Word(length % 1100), address, a & 1);
        break;
    case 3:
        (void)ReadRamRegion(c.link, c.request, 0xF101, bytes, region, address, block);
        break;
    case 4: {
        tag_KSMParameters record;
        (void)ReadParamRange(c.link, c.request, c.status, TWindowHandle(), 0xF101, a, b, length & 1, record, length & 2,
                             true);
        break;
    }
    case 5: {
        tag_KSMParameters record;
        (void)ReadDeviceParams(c.link, c.request, c.status, TWindowHandle(), 0xF101, a % 5, b & 1, record, (b >> 1) % 5,
                               b & 4, true);
        break;
    }
    case 6: {
        tag_UserParameters record;
        (void)ReadUserModeParams(c.link, c.request, QStringLiteral("Mode"), c.status, TWindowHandle(), 0xF101, 86,
                                 a % 24, b % 5, (b >> 3) % 5, length & 1, record);
        break;
    }
    case 7: {
        tag_UserParameters record;
        (void)ReadUserModeFlash(c.link, c.request, QStringLiteral("Mode"), c.status, TWindowHandle(), 0xF101, address,
                                Word(length % 1024), a, record);
        break;
    }
    case 8: {
        tag_KSMEDIDParas record;
        (void)ReadEdidParams(c.link, c.request, c.status, TWindowHandle(), 0xF101, 0xAA000, Word(a % 64), record, true);
        break;
    }
    default: {
        tag_KSMCropParas record;
        (void)ReadCropParams(c.link, c.request, c.status, TWindowHandle(), 0xF101, record, true);
        break;
    }
    }
    return 0;
}
