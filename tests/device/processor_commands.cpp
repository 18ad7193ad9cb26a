// The commands a processor answers beyond its version: registers, flash and
// RAM, bar code, record query, reboot and the parameter family. Requests that
// do not fit their layout are answered with status 2 and recorded as faults,
// so a test sees a product that sends malformed payloads.

#include "processor_state.h"
#include "test_device.h"

#include <cstdio>

namespace testdevice {

namespace {

using Reply = std::optional<TAnsiCharArray>;

// Status for a malformed request; refuse() records a fault as well.
constexpr Byte StatusRefused = 2;
// Parameter n lives at RamParameters + 2n as LE16.
constexpr std::uint32_t RamParameters = 0x10000000;
// Mode m's saved area starts at RamUserModes + m * 0x1000; its first byte reads 0xAA once saved.
constexpr std::uint32_t RamUserModes = 0x10010000;
// Sub-code 56 of 0xB0 and the first payload byte of a chip version read; the reply echoes it.
constexpr Byte ChipEcho = 56;

// No bounds check: callers check the payload size first.
Word le16(const TAnsiCharArray &b, std::size_t at)
{
    return static_cast<Word>(b[at] | (b[at + 1] << 8));
}

std::uint32_t le32(const TAnsiCharArray &b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8)
           | (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

void putLe16(TAnsiCharArray &b, Word value)
{
    b.push_back(static_cast<Byte>(value & 0xFF));
    b.push_back(static_cast<Byte>(value >> 8));
}

Reply refuse(TestDevice &device, const DeviceRequest &request, const char *why)
{
    char text[128];
    // e.g. "command 0xA0: register write is not [register, mask, 0, value] (3 payload bytes)";
    // snprintf cuts longer text to fit 128 bytes.
    std::snprintf(text, sizeof text, "command 0x%02X: %s (%zu payload bytes)", request.command, why,
                  request.payload.size());
    device.recordFault(text);
    return TAnsiCharArray{StatusRefused};
}

Word parameter(TestDevice &device, Byte number)
{
    const TAnsiCharArray word = device.readRam(RamParameters + 2u * number, 2);
    return le16(word, 0);
}

void setParameter(TestDevice &device, Byte number, Word value)
{
    TAnsiCharArray word;
    putLe16(word, value);
    device.writeRam(RamParameters + 2u * number, word);
}

Byte cascadeAddress(const TestDevice &device)
{
    // The first address from 0xF101 to 0xF106 gives 1 to 6, e.g. 0xF103 gives 3; with none, 1.
    for (Word a : device.addresses())
        if (a > 0xF100 && a <= 0xF106)
            return static_cast<Byte>(a - 0xF100);
    return 1;
}

// ---- user modes -------------------------------------------------------------

constexpr std::uint32_t RamModeStaging = 0;        // family 0: 61 entries [value LE16][0][0]
// Each slot is one 4 KiB erase unit, erased before saveUserMode rewrites it.
constexpr std::uint32_t FlashModeSlots = 0x98000;  // + mode x 4096: 0xAA, then the staging image
// 61 entries of 4 bytes each.
constexpr std::size_t StagingImageSize = 244;

// Saving keeps the live parameters in the mode's RAM area (word 0 = 0xAA)
// and the staging image in the mode's flash slot, as both layouts read them.
void saveUserMode(TestDevice &device, Byte mode)
{
    const int count = device.processor().userModeParamCount;
    TAnsiCharArray area;
    putLe16(area, 0x00AA);
    // Parameters 1 to count, starting at +2, so parameter 0 is not saved; the 0x00AA word before
    // them is the saved marker.
    const TAnsiCharArray live = device.readRam(RamParameters + 2, 2u * count);
    area.insert(area.end(), live.begin(), live.end());
    device.writeRam(RamUserModes + mode * 0x1000u, area);

    TAnsiCharArray slot{0xAA};
    const TAnsiCharArray staging = device.readRam(RamModeStaging, StagingImageSize);
    slot.insert(slot.end(), staging.begin(), staging.end());
    // The slot holds 0xAA and then the 244 staging bytes: 245 in all.
    device.eraseFlash(FlashModeSlots + mode * 0x1000u, 0x1000);
    device.writeFlash(FlashModeSlots + mode * 0x1000u, slot);
}

// Loading a stored mode makes its parameters the live ones.
void loadUserMode(TestDevice &device, Byte mode)
{
    const std::uint32_t base = RamUserModes + mode * 0x1000u;
    // A mode never saved leaves the live parameters as they are.
    if (device.readRam(base, 1)[0] != 0xAA)
        return;
    const int count = device.processor().userModeParamCount;
    device.writeRam(RamParameters + 2, device.readRam(base + 2, 2u * count));
}

// ---- registers --------------------------------------------------------------

Reply writeRegister(TestDevice &device, const DeviceRequest &request)
{
    const TAnsiCharArray &p = request.payload;
    if (p.size() != 4)
        return refuse(device, request, "register write is not [register, mask, 0, value]");
    const Byte reg = p[0], mask = p[1], value = p[3];
    // Keeps the bits outside mask: old 0x5A, mask 0x0F, value 0x03 gives 0x53.
    const auto merged = [&](Byte old) { return static_cast<Byte>((old & ~mask) | (value & mask)); };
    // Registers 9 and 10 go to modeBits, not to reg(), so such a write does not change what reads
    // of register 9 return.
    if (reg == 9 || reg == 10) {
        device.updateProcessor([&](ProcessorState &s) { s.modeBits[reg] = merged(s.modeBits[reg]); });
        return TAnsiCharArray{0};
    }
    device.setReg(reg, merged(device.reg(reg)));
    // Registers 7 and 8 take the mode from the low nibble of value itself, not of the merged byte,
    // so modes run 0 to 15.
    if (reg == 8)
        saveUserMode(device, static_cast<Byte>(value & 0x0F));
    if (reg == 7)
        loadUserMode(device, static_cast<Byte>(value & 0x0F));
    if (reg == 4 || reg == 7 || reg == 8) {
        // A flash or mode operation: not done until it has been polled a while.
        device.setReg(9, static_cast<Byte>(device.reg(9) & ~0x08));
        if (reg == 7)
            device.setReg(6, 0x40);
        device.updateProcessor([&](ProcessorState &s) {
            s.pendingReads = s.operationReads;
            s.pendingMode = static_cast<Byte>(value & 0x0F);
        });
    }
    return TAnsiCharArray{0};
}

Reply readRegister(TestDevice &device, const DeviceRequest &request)
{
    if (request.payload.size() != 1)
        return refuse(device, request, "register read is not [register]");
    const Byte reg = request.payload[0];
    std::optional<Byte> scripted;
    bool finished = false;
    Byte mode = 0;
    device.updateProcessor([&](ProcessorState &s) {
        auto it = s.registerReads.find(reg);
        // A scripted value queued for this register is returned once, in place of the stored one.
        if (it != s.registerReads.end() && !it->second.empty()) {
            scripted = it->second.front();
            it->second.pop_front();
        }
        // Post-decrement tests the old count: with operationReads 2, reads of register 9 go 2 to
        // 1, then 1 to 0, and the third finishes.
        if (reg == 9 && s.pendingReads >= 0 && s.pendingReads-- == 0) {
            finished = true;
            mode = s.pendingMode;
            s.pendingReads = -1;
        }
    });
    if (finished) {
        device.setReg(9, static_cast<Byte>(device.reg(9) | 0x08));
        device.setReg(6, static_cast<Byte>(0x80 | mode));
    }
    // Read after the update, so the finishing read already shows bit 0x08 unless a scripted value
    // overrides it.
    return TAnsiCharArray{0, scripted ? *scripted : device.reg(reg)};
}

// ---- flash and RAM ----------------------------------------------------------

Reply eraseFlash(TestDevice &device, const DeviceRequest &request)
{
    const TAnsiCharArray &p = request.payload;
    if (p.size() != 8)
        return refuse(device, request, "erase is not [address][unit][0][0][0]");
    std::uint32_t size = 0;
    // Unit byte p[4]: 1 is 4 KiB, 2 is 32 KiB, 4 is 64 KiB; bytes 5 to 7 are not checked.
    switch (p[4]) {
    case 1: size = 0x1000; break;
    case 2: size = 0x8000; break;
    case 4: size = 0x10000; break;
    default: return refuse(device, request, "unknown erase unit");
    }
    const std::uint32_t address = le32(p, 0);
    // An unaligned address is only recorded: 0x12345 with unit 1 still erases 0x12000 to 0x12FFF.
    if (address % size != 0)
        device.recordFault("erase address not aligned to its unit");
    // Like a NOR flash: the unit that holds the address goes.
    device.eraseFlash(address - address % size, size);
    return TAnsiCharArray{0};
}

// [address][length][0][0] (+ data for writes), checked against its length.
bool blockRequest(const DeviceRequest &request, bool withData, std::uint32_t &address, Word &length)
{
    const TAnsiCharArray &p = request.payload;
    if (p.size() < 8)
        return false;
    address = le32(p, 0);
    length = le16(p, 4);
    // Bytes 6 and 7 are not checked; a 3-byte write needs an 11-byte payload, and a read may ask
    // for up to 65535 bytes.
    return withData ? p.size() == 8u + length : p.size() == 8;
}

Reply writeFlash(TestDevice &device, const DeviceRequest &request)
{
    std::uint32_t address = 0;
    Word length = 0;
    if (!blockRequest(request, true, address, length))
        return refuse(device, request, "flash write length does not match its data");
    device.writeFlash(address, TAnsiCharArray(request.payload.begin() + 8, request.payload.end()));
    return TAnsiCharArray{0};
}

Reply readMemory(TestDevice &device, const DeviceRequest &request, bool flash)
{
    std::uint32_t address = 0;
    Word length = 0;
    if (!blockRequest(request, false, address, length))
        return refuse(device, request, "read is not [address][length][0][0]");
    TAnsiCharArray reply{0};
    const TAnsiCharArray bytes = flash ? device.readFlash(address, length) : device.readRam(address, length);
    reply.insert(reply.end(), bytes.begin(), bytes.end());
    return reply;
}

Reply writeRam(TestDevice &device, const DeviceRequest &request)
{
    std::uint32_t address = 0;
    Word length = 0;
    if (!blockRequest(request, true, address, length))
        return refuse(device, request, "RAM write count does not match its data");
    device.writeRam(address, TAnsiCharArray(request.payload.begin() + 8, request.payload.end()));
    return TAnsiCharArray{0};
}

// ---- identity ---------------------------------------------------------------

Reply chipVersion(TestDevice &device, const DeviceRequest &request)
{
    const TAnsiCharArray expected{ChipEcho, 0, 0, 0};
    if (request.payload != expected)
        return refuse(device, request, "chip version read is not [56, 0, 0, 0]");
    const std::optional<ChipVersion> chip = [&]() -> std::optional<ChipVersion> {
        const ProcessorState s = device.processor();
        // Keyed by the request's command, so under 0xB0 sub-code 56 the key is 0xB0, not 0xB2 to
        // 0xB5.
        const auto it = s.chips.find(request.command);
        if (it == s.chips.end())
            return std::nullopt;
        return it->second;
    }();
    // An unknown chip gets status 2 without a fault, since the request itself was well formed.
    if (!chip)
        return TAnsiCharArray{StatusRefused};
    return TAnsiCharArray{0,           ChipEcho,
                          chip->date1, chip->date2,
                          chip->date3, chip->softwareVersion,
                          chip->hardwareVersion, chip->function};
}

Reply barCode(TestDevice &device, const DeviceRequest &request)
{
    const TAnsiCharArray expected{0x1F, 0, 0};
    if (request.payload != expected)
        return refuse(device, request, "bar code read is not [0x1F, 0, 0]");
    const std::string code = device.processor().barCode;
    // [0][0x1F][length LE16][code].
    TAnsiCharArray reply{0, 0x1F};
    putLe16(reply, static_cast<Word>(code.size()));
    reply.insert(reply.end(), code.begin(), code.end());
    return reply;
}

Reply queryRecord(TestDevice &device, const DeviceRequest &request)
{
    const TAnsiCharArray &p = request.payload;
    // The LE16 at bytes 6 and 7 must equal the number of bytes after byte 8; those bytes are not
    // used.
    if (p.size() < 8 || p.size() != 8u + le16(p, 6))
        return refuse(device, request, "record query length does not match its data");
    const TAnsiCharArray data = device.processor().recordData;
    // [0][ksmType LE16][cascade address][length LE16][recordData].
    TAnsiCharArray reply{0};
    putLe16(reply, device.version().ksmType);
    reply.push_back(cascadeAddress(device));
    putLe16(reply, static_cast<Word>(data.size()));
    reply.insert(reply.end(), data.begin(), data.end());
    return reply;
}

// ---- parameters (0xB0) ------------------------------------------------------

Reply writeParameters(TestDevice &device, const DeviceRequest &request)
{
    const TAnsiCharArray &p = request.payload;
    // Short form: sets one parameter and replies [0]; a list can never be 4 bytes, since (4 - 2) %
    // 3 is 2.
    if (p.size() == 4) { // [49][number][value]
        setParameter(device, p[1], le16(p, 2));
        return TAnsiCharArray{0};
    }
    if (p.size() < 2 || (p.size() - 2) % 3 != 0)
        return refuse(device, request, "parameter list is not [49][flags][entries]");
    const std::set<Byte> refused = device.processor().refusedParams;
    // Echoes sub-code and flags, then each accepted 3-byte entry; a refused number turns the
    // status to 1 and is left out, e.g. entries for 5 and 7 with 7 refused reply
    // [1][49][flags][5][value].
    TAnsiCharArray reply{0, p[0]};
    for (std::size_t at = 2; at < p.size(); at += 3) {
        if (refused.count(p[at])) {
            reply[0] = 1;
            continue;
        }
        setParameter(device, p[at], le16(p, at + 1));
        reply.insert(reply.end(), p.begin() + static_cast<std::ptrdiff_t>(at),
                     p.begin() + static_cast<std::ptrdiff_t>(at + 3));
    }
    return reply;
}

Reply writeParameterBlock(TestDevice &device, const DeviceRequest &request)
{
    const TAnsiCharArray &p = request.payload;
    // parameterFamily has already made sure p is not empty; [87] alone passes and sets nothing.
    if ((p.size() - 1) % 3 != 0)
        return refuse(device, request, "parameter block is not [87][entries]");
    for (std::size_t at = 1; at < p.size(); at += 3)
        setParameter(device, p[at], le16(p, at + 1));
    return TAnsiCharArray{0};
}

Reply queryParameters(TestDevice &device, const DeviceRequest &request)
{
    const TAnsiCharArray &p = request.payload;
    // start + count at most 256 keeps every number within 0 to 255; count 0 replies [0][54].
    if (p.size() != 4 || p[1] + p[2] > 256)
        return refuse(device, request, "parameter query is not [54][start][count][0]");
    TAnsiCharArray reply{0, p[0]};
    for (int i = 0; i < p[2]; ++i) {
        const Byte number = static_cast<Byte>(p[1] + i);
        reply.push_back(number);
        putLe16(reply, parameter(device, number));
    }
    return reply;
}

Reply queryUserMode(TestDevice &device, const DeviceRequest &request)
{
    const TAnsiCharArray &p = request.payload;
    if (p.size() != 2)
        return refuse(device, request, "user-mode query is not [86][mode]");
    const Byte mode = p[1];
    const std::uint32_t base = RamUserModes + mode * 0x1000u;
    TAnsiCharArray reply{0, p[0], mode};
    // An unsaved mode replies [0][86][mode][0]; mode is not masked, so any byte 0 to 255 selects
    // an area.
    if (device.readRam(base, 1)[0] != 0xAA) {
        reply.push_back(0);
        return reply;
    }
    reply.push_back(1);
    const int count = device.processor().userModeParamCount;
    const TAnsiCharArray words = device.readRam(base, 2u * (count + 1));
    // Word 0 is the marker, so entries run 1 to count as [k][value LE16].
    for (int k = 1; k <= count; ++k) {
        reply.push_back(static_cast<Byte>(k));
        putLe16(reply, le16(words, 2u * k));
    }
    return reply;
}

Reply parameterFamily(TestDevice &device, const DeviceRequest &request)
{
    const TAnsiCharArray &p = request.payload;
    if (p.empty())
        return refuse(device, request, "no sub-code");
    // Geometry records here are checked only by size and accepted without being stored;
    // installGeometryWrites wraps this handler to store them.
    const auto expectSize = [&](std::initializer_list<std::size_t> sizes) -> Reply {
        for (std::size_t s : sizes)
            if (p.size() == s)
                return TAnsiCharArray{0};
        return refuse(device, request, "geometry record of the wrong size");
    };
    switch (p[0]) {
    case 49: return writeParameters(device, request);
    case 51: {
        TAnsiCharArray reply{0, 51};
        const TAnsiCharArray crops = device.processor().cropData;
        reply.insert(reply.end(), crops.begin(), crops.end());
        return reply;
    }
    case 54: return queryParameters(device, request);
    case ChipEcho: return chipVersion(device, request);
    case 57:
    case 69:
    case 83: return expectSize({9});
    case 80: return expectSize({9, 39});
    case 81:
    case 82: return expectSize({9, 10});
    case 86: return queryUserMode(device, request);
    case 87: return writeParameterBlock(device, request);
    // Any other sub-code is accepted whatever its length.
    default: return TAnsiCharArray{0}; // VGA DDC, test pattern and other job codes
    }
}

} // namespace

void installProcessorCommands(TestDevice &device)
{
    // Register 9 starts at 0x01 with bit 0x08 clear.
    device.setReg(9, 0x01); // idle
    const auto accept = [](TestDevice &, const DeviceRequest &) -> Reply { return TAnsiCharArray{0}; };
    device.setHandler(0x60, writeRam);
    device.setHandler(0x61, [](TestDevice &d, const DeviceRequest &r) { return readMemory(d, r, false); });
    device.setHandler(0x70, eraseFlash);
    device.setHandler(0x71, writeFlash);
    device.setHandler(0x72, [](TestDevice &d, const DeviceRequest &r) { return readMemory(d, r, true); });
    device.setHandler(0x84, accept); // reboot
    device.setHandler(0x86, [](TestDevice &d, const DeviceRequest &r) -> Reply {
        // Checked only for its 10-byte length; nothing is stored.
        if (r.payload.size() != 10)
            return refuse(d, r, "input resolution is not 10 bytes");
        return TAnsiCharArray{0};
    });
    device.setHandler(0xA0, writeRegister);
    device.setHandler(0xA1, readRegister);
    device.setHandler(0xA2, barCode);
    device.setHandler(0xB0, parameterFamily);
    device.setHandler(0xB1, queryRecord);
    // Chip version reads on 0xB2 to 0xB5 share one handler, each looked up by its own command
    // byte.
    for (Byte chip : {Byte(0xB2), Byte(0xB3), Byte(0xB4), Byte(0xB5)})
        device.setHandler(chip, chipVersion);
}

} // namespace testdevice
