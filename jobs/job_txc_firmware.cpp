/*
 * Writes a firmware image into one flash slot of a TXC card and then records that slot in the
 * card's parameter area. ReadTxcFlashLayout gathers the block size, the verify flag, the parameter
 * area and the chosen slot's address and sector count from the model's catalogue entry and its
 * controller node, using defaults for absent attributes. UpdateTxcFirmware follows a fixed order:
 * erase the parameter area, write the image to the slot, optionally read it back and compare, then
 * write the slot number as one byte into the parameter area. Any failed step sends a failed status
 * text and returns false.
 */
#include "jobs/job_txc_firmware.h"

#include "jobs/firmware_versions.h"
#include "link/cmd_memory.h"
#include "link/command_support.h"
#include "model/catalog.h"
#include "model/translation.h"

#include <algorithm>
#include <mutex>

namespace {

// Stripped from the image's front when the card's layout says it keeps no header.
constexpr std::size_t TxcImageHeaderLen = 64;
constexpr Byte HighestSlot = 3;

struct SlotDefault {
    const char *addr;
    const char *sectors;
    std::uint32_t addrDefault;
};

// Slots 0 to 3, each with its catalogue attribute names and default address. A higher slot leaves
// the layout's slot fields at their defaults.
constexpr SlotDefault SlotDefaults[HighestSlot + 1] = {
    {"APP0_Addr", "APP0_Sector", 0x80000},
    {"APP1_Addr", "APP1_Sector", 0x100000},
    {"APP2_Addr", "APP2_Sector", 0x140000},
    {"APP3_Addr", "APP3_Sector", 0xC0000},
};
constexpr std::uint32_t SlotSectorsDefault = 64;

void sendPleaseWait(tag_SendStatus &status, TWindowHandle hdl, const TJobText &text)
{
    status.nPercentValue = 0;
    SendStatusText(status, hdl, PleaseWaitText(text));
}

bool fail(tag_SendStatus &status, TWindowHandle hdl, const TTxcStepTexts &texts)
{
    SendStatusText(status, hdl, FailedText(texts.step));
    return false;
}

} // namespace

bool ReadTxcFlashLayout(pugi::xml_node model, Word controllerType, Byte slot, bool bDeveloper,
                        TTxcFlashLayout &layout)
{
    if (!model)
        return false;
    // The catalogue is read under its recursive mutex for the whole lookup.
    std::lock_guard<std::recursive_mutex> lock(ModelCatalogMutex());
    TTxcFlashLayout read;
    // A block size of 0 could never carry the image; take the usual one.
    const int blockSize = XmlAttrInt(model, "Package_Data_Len", 512);
    // Clamped into a Word: 70000 becomes 65535, and 0 or a negative value becomes 512.
    read.BlockSize = blockSize > 0 ? static_cast<Word>(std::min(blockSize, 0xFFFF)) : Word(512);
    // Developer mode always verifies, whatever the catalogue says.
    read.Check = bDeveloper || XmlAttrBool(model, "Enable_TXCCheck", true);
    XmlAttrString(model, "KSM_Name", QStringLiteral("Unknown"));
    Byte controllerClass = 0;
    const pugi::xml_node card = FindTxControllerNode(model, controllerType, controllerClass);
    if (!card)
        return false;
    read.ParaAddr = CatalogFlashValue(card, "PARA1_Addr", 0x7F000);
    read.ParaSectors = CatalogFlashValue(card, "PARA1_Sector", 1);
    read.HeaderEnabled = XmlAttrBool(card, "FcgHeaderEnabled", true);
    if (slot <= HighestSlot) {
        const SlotDefault &d = SlotDefaults[slot];
        read.SlotAddr = CatalogFlashValue(card, d.addr, d.addrDefault);
        read.SlotSectors = CatalogFlashValue(card, d.sectors, SlotSectorsDefault);
    }
    // The caller's layout changes only when the controller node was found.
    layout = read;
    return true;
}

bool WriteFlashByte(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, std::uint32_t nAddress,
                    std::uint32_t nSectors, Byte value, const TJobText &text, tag_SendStatus &status,
                    TWindowHandle hdl, bool bKeepEthPort)
{
    // A one-byte buffer written in blocks of one, over the given sectors.
    const TAnsiCharArray data{value};
    return WriteFlashBuffer(link, request, nExpectSrc, text, text, status, hdl, 1, nAddress, data, 1, nSectors,
                            false, bKeepEthPort);
}

bool UpdateTxcFirmware(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, bool bKeepEthPort,
                       bool bDeveloper, std::uint32_t nLength, const TAnsiCharArray &image, Byte nSlot,
                       Word nControllerType, pugi::xml_node model, TWindowHandle hdl, tag_SendStatus &status,
                       const TTxcStepTexts &texts)
{
    TTxcFlashLayout layout;
    if (!ReadTxcFlashLayout(model, nControllerType, nSlot, bDeveloper, layout))
        return false;

    // Limiting to the image's size keeps an overlong nLength from reading past the buffer.
    const std::size_t length = std::min<std::size_t>(nLength, image.size());
    const std::size_t skip = layout.HeaderEnabled ? 0 : TxcImageHeaderLen;
    // With the header stripped, a length of 64 or less leaves nothing to write and fails.
    if (length <= skip)
        return false;
    const TAnsiCharArray data(image.begin() + static_cast<std::ptrdiff_t>(skip),
                              image.begin() + static_cast<std::ptrdiff_t>(length));
    const std::uint32_t dataLen = static_cast<std::uint32_t>(data.size());
    // An image larger than its slot would run into flash that was not erased
    // (or into the next slot); refuse it before the card loses its start slot.
    if (static_cast<std::uint64_t>(dataLen) > static_cast<std::uint64_t>(layout.SlotSectors) * FlashSectorSize)
        return false;

    // The parameter area is erased before the slot is written. The slot byte goes back only after
    // the image is written and, when asked, verified.
    if (!EraseFlashRegion(link, request, nExpectSrc, texts.erase, status, hdl, layout.ParaAddr,
                          layout.ParaSectors, false, bKeepEthPort))
        return fail(status, hdl, texts);

    sendPleaseWait(status, hdl, texts.step);
    if (!WriteFlashBuffer(link, request, nExpectSrc, texts.erase, texts.write, status, hdl, layout.BlockSize,
                          layout.SlotAddr, data, dataLen, layout.SlotSectors, true, bKeepEthPort))
        return fail(status, hdl, texts);

    if (layout.Check) {
        sendPleaseWait(status, hdl, TranslatedText(N_("Verify the data written to the flash")));
        TAnsiCharArray readBack;
        // Verification compares the whole read-back byte for byte with the data written.
        if (!ReadFlashRegion(link, request, nExpectSrc, readBack, dataLen, layout.SlotAddr, true, layout.BlockSize,
                             status, hdl, bKeepEthPort)
            || readBack != data)
            return fail(status, hdl, texts);
    }

    if (!WriteFlashByte(link, request, nExpectSrc, layout.ParaAddr, layout.ParaSectors, nSlot, texts.slot, status,
                        hdl, bKeepEthPort))
        return fail(status, hdl, texts);
    return true;
}
