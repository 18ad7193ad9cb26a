/*
 * Lists the flash byte ranges a catalogue model occupies and finds the first pair that overlap.
 * ModelFlashRegions reads the firmware addresses through ReadFirmwareModel, then reads the logo,
 * custom-name and user-mode settings under the catalogue lock. Each region is its begin address
 * plus a number of FlashSectorSize sectors; a begin of 0 adds nothing. FirstOverlap compares every
 * pair in list order.
 */
#include "jobs/flash_regions.h"

#include "jobs/firmware_versions.h"
#include "jobs/job_logo.h"
#include "jobs/job_user_modes.h"
#include "link/cmd_memory.h"
#include "link/list_layouts.h"
#include "model/catalog.h"

#include <mutex>

namespace {

std::uint64_t sectorsEnd(std::uint32_t begin, std::uint64_t sectors)
{
    // Computed in 64 bits so that an end past the top of the 32-bit address space does not wrap.
    return std::uint64_t(begin) + sectors * FlashSectorSize;
}

} // namespace

std::vector<TFlashRegion> ModelFlashRegions(pugi::xml_node model)
{
    std::vector<TFlashRegion> regions;
    // A null element gives an empty list.
    if (!model)
        return regions;
    const auto add = [&regions](const char *name, std::uint32_t begin, std::uint64_t sectors) {
        // Address 0 means the part is not configured, so no region is added.
        if (begin != 0)
            regions.push_back({QString::fromLatin1(name), begin, sectorsEnd(begin, sectors)});
    };

    // Read before the lock below is taken, since ReadFirmwareModel takes and releases it itself.
    const TFirmwareModel firmware = ReadFirmwareModel(model);
    std::lock_guard lock(ModelCatalogMutex());
    TLogoLayout logo;
    if (XmlAttrBool(model, "Enable_LOGO", false) && ReadLogoLayout(model, logo))
        add("logo", logo.signalAddr, std::uint64_t(std::max(logo.sectors, 1)));
    add("EDID block", DeviceMemory::FlashEdidBlock, 1);
    if (XmlAttrBool(model, "Enable_CustName", false))
        add("custom names", CatalogFlashValue(model, "Firmware_MCU_CustNameSignal", 0),
            (std::uint64_t(CustNameTableMaxLen) + FlashSectorSize - 1) / FlashSectorSize);
    if (XmlAttrInt(model, "KSM_Protocol", 1) == 0) {
        // Slots 1 to n follow the sector of the signal address.
        const int count = XmlAttrInt(model, "Range_User_Count", 0);
        // Range_User_Count counts only when it lies between 1 and ModeNumberMask - 1; otherwise,
        // for example with the default 0, ModeNumberMask slots are assumed, one sector each.
        const int slotCount = count > 0 && count < ModeNumberMask ? count : ModeNumberMask;
        const std::uint32_t signal = CatalogFlashValue(model, "Mode_Firmware_Signal", 0x98000);
        add("user modes", signal + FlashSectorSize, std::uint64_t(slotCount));
    }

    add("MCU", firmware.MCUSignal, FirmwareSectors::Mcu);
    if (firmware.Enable_LCD)
        add("LCD", firmware.LCDSignal, FirmwareSectors::Lcd);
    // DSP1 spans the larger of FirmwareSectors::Dsp (512) and the model's DSPSector.
    add("DSP1", firmware.DSP1Addr, std::max(FirmwareSectors::Dsp, firmware.DSPSector));
    if (firmware.Enable_DSP2)
        add("DSP2", firmware.DSP2Addr, 1);
    if (firmware.Enable_FPGA1)
        add("FPGA1", firmware.FPGA1Addr, 1);
    if (firmware.Enable_FPGA2)
        add("FPGA2", firmware.FPGA2Addr, 1);
    if (firmware.Enable_FPGA3)
        add("FPGA3", firmware.FPGA3Addr, 1);
    if (firmware.Enable_Font)
        add("font", firmware.FontSignal, 1);
    add("VGA EDID image", firmware.VGASignal, FirmwareSectors::Edid);
    add("DVI EDID image", firmware.DVISignal, FirmwareSectors::Edid);
    add("HDMI EDID image", firmware.HDMISignal, FirmwareSectors::Edid);
    return regions;
}

std::optional<std::pair<TFlashRegion, TFlashRegion>> FirstOverlap(const std::vector<TFlashRegion> &regions)
{
    for (std::size_t i = 0; i < regions.size(); ++i)
        for (std::size_t j = i + 1; j < regions.size(); ++j)
            if (regions[i].begin < regions[j].end && regions[j].begin < regions[i].end)
                return std::make_pair(regions[i], regions[j]);
    return std::nullopt;
}
