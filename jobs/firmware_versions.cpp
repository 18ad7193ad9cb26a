/*
 * Reads a model's flash layout from the catalogue into TFirmwareModel, measures flash writes in
 * 4096-byte sectors, and decides whether each part of a release package is already on the device.
 * Every version check first confirms that all five per-part text lists of the package (date,
 * software, function, hardware, version) reach the given index, so a short package never counts as
 * current. The checks then compare the device's reply fields by protocol family and by whether the
 * package is typed. TxcIsCurrent defers to McuIsCurrent for typed packages. CatalogFlashValue
 * relies on the catalogue lock that ReadFirmwareModel takes.
 */
#include "jobs/firmware_versions.h"

#include "model/catalog.h"

#include <algorithm>
#include <mutex>

namespace {

QString hex2(Byte value)
{
    // Zero-padded, upper-case two-digit hex: 5 gives "05", 171 gives "AB".
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

template <typename T>
bool inside(const std::vector<T> &list, std::size_t index)
{
    // An empty list gives false for every index.
    return index < list.size();
}

bool hasVersionTexts(const tag_KSMfileinfo &p, std::size_t i)
{
    // All five lists must reach i, because the checks below index several of them directly without
    // their own bounds test.
    return inside(p.KSM_Date, i) && inside(p.KSM_Software, i) && inside(p.KSM_Function, i)
        && inside(p.KSM_Hardware, i) && inside(p.KSM_Version, i);
}

bool dateSoftwareFunctionEqual(const tag_KSMVersion &v, const tag_KSMfileinfo &p, std::size_t i)
{
    return v.Firmware_Date == p.KSM_Date[i] && v.Software_Version == p.KSM_Software[i]
        && v.Firmware_Function == p.KSM_Function[i];
}

} // namespace

std::uint32_t CatalogFlashValue(pugi::xml_node element, const char *name, std::uint32_t defaultValue)
{
    // The value is read as 64 bits so that out-of-range input is visible: -1 or 0x100000000 return
    // defaultValue rather than wrapping to 0xFFFFFFFF or 0.
    const std::int64_t value = XmlAttrInt64(element, name, defaultValue);
    if (value < 0 || value > static_cast<std::int64_t>(UINT32_MAX))
        return defaultValue;
    return static_cast<std::uint32_t>(value);
}

TFirmwareModel ReadFirmwareModel(pugi::xml_node model)
{
    // The lock is held for the whole read. It is recursive, so a caller that already holds it does
    // not deadlock.
    std::lock_guard<std::recursive_mutex> lock(ModelCatalogMutex());
    TFirmwareModel m;
    // A block size of 0 could never carry an image; keep the usual one.
    const int block = XmlAttrInt(model, "Package_Data_Len", 512);
    // Values above 0xFFFF are clamped so that the cast to Word cannot wrap: 70000 gives 65535, and
    // 0 or a negative value gives 512.
    m.PackageDataLen = block > 0 ? static_cast<Word>(std::min(block, 0xFFFF)) : Word(512);
    XmlAttrString(model, "KSM_Name", QStringLiteral("Unknown"));
    m.Cascade_Enable = XmlAttrBool(model, "Cascade_Enable", false);
    m.Enable_LCD = XmlAttrBool(model, "Enable_LCD", false);
    m.Enable_DSP2 = XmlAttrBool(model, "Enable_DSP2", false);
    m.Enable_FPGA1 = XmlAttrBool(model, "Enable_FPGA1", false);
    m.Enable_FPGA2 = XmlAttrBool(model, "Enable_FPGA2", false);
    m.Enable_FPGA3 = XmlAttrBool(model, "Enable_FPGA3", false);
    m.Enable_TXC1 = XmlAttrBool(model, "Enable_TXC1", false);
    m.Enable_TXC2 = XmlAttrBool(model, "Enable_TXC2", false);
    m.Enable_Font = XmlAttrBool(model, "Enable_Font", false);
    // Absent addresses default to 0, which ModelFlashRegions treats as no region.
    m.MCUSignal = CatalogFlashValue(model, "Firmware_MCU_MCUSignal", 0);
    m.MCUAddr = CatalogFlashValue(model, "Firmware_MCU_MCUAddr", 0);
    m.LCDSignal = CatalogFlashValue(model, "Firmware_MCU_LCDSignal", 0);
    m.LCDAddr = CatalogFlashValue(model, "Firmware_MCU_LCDAddr", 0);
    m.DSP1Addr = CatalogFlashValue(model, "Firmware_MCU_DSP1Addr", 0);
    m.DSP2Addr = CatalogFlashValue(model, "Firmware_MCU_DSP2Addr", 0);
    m.DSPSector = CatalogFlashValue(model, "Firmware_MCU_DSPSector", 512);
    m.FPGA1Addr = CatalogFlashValue(model, "Firmware_MCU_FPGA1Addr", 0);
    m.FPGA2Addr = CatalogFlashValue(model, "Firmware_MCU_FPGA2Addr", 0);
    m.FPGA3Addr = CatalogFlashValue(model, "Firmware_MCU_FPGA3Addr", 0);
    m.VGASignal = CatalogFlashValue(model, "Firmware_MCU_VGASignal", 0);
    m.VGAAddr = CatalogFlashValue(model, "Firmware_MCU_VGAAddr", 0);
    m.DVISignal = CatalogFlashValue(model, "Firmware_MCU_DVISignal", 0);
    m.DVIAddr = CatalogFlashValue(model, "Firmware_MCU_DVIAddr", 0);
    m.HDMISignal = CatalogFlashValue(model, "Firmware_MCU_HDMISignal", 0);
    m.HDMIAddr = CatalogFlashValue(model, "Firmware_MCU_HDMIAddr", 0);
    m.FontSignal = CatalogFlashValue(model, "Firmware_MCU_FontSignal", 0);
    m.FontAddr = CatalogFlashValue(model, "Firmware_MCU_FontAddr", 0);
    return m;
}

std::uint32_t SectorsFor(std::uint32_t length)
{
    // Rounds up in 64 bits so that adding 4095 cannot overflow near UINT32_MAX: 0 gives 1, 4096
    // gives 1, 4097 gives 2.
    return std::max<std::uint32_t>(1, static_cast<std::uint32_t>((std::uint64_t(length) + 4095) / 4096));
}

bool ImageFitsErasedRegion(std::uint32_t eraseAddress, std::uint32_t sectors, std::uint32_t writeAddress,
                           std::size_t length)
{
    // The end is computed in 64 bits so that it cannot wrap. For example, erasing 2 sectors from
    // 0x10000 ends at 0x12000: a write of 0x1000 bytes at 0x11000 fits, while 0x1001 bytes does
    // not.
    const std::uint64_t erasedEnd = std::uint64_t(eraseAddress) + std::uint64_t(sectors) * 4096;
    return writeAddress >= eraseAddress && std::uint64_t(writeAddress) + length <= erasedEnd;
}

bool McuIsCurrent(const tag_KSMVersion &device, const tag_KSMfileinfo &package, std::size_t index, Word family,
                  bool typed)
{
    if (!hasVersionTexts(package, index))
        return false;
    // Family 0 compares only the firmware date.
    if (family == 0)
        return device.Firmware_Date == package.KSM_Date[index];
    // In other families, date, software and function must all match.
    if (dateSoftwareFunctionEqual(device, package, index))
        return true;
    // On a mismatch, a typed package still counts as current when the hardware version differs, so
    // the part is left alone. An untyped package gives false.
    return typed && device.Hardware_Version != package.KSM_Hardware[index];
}

bool ChipIsCurrent(const tag_KSMVersion &chip, const tag_KSMfileinfo &package, std::size_t index,
                   bool withFunction)
{
    if (!hasVersionTexts(package, index))
        return false;
    // With withFunction false, the function field is ignored and only the date and software
    // version decide.
    return chip.Firmware_Date == package.KSM_Date[index] && chip.Software_Version == package.KSM_Software[index]
        && (!withFunction || chip.Firmware_Function == package.KSM_Function[index]);
}

bool MarkedPartIsCurrent(const TAnsiCharArray &flash, const QString &packageVersion)
{
    // Needs at least MarkedVersionReadLen (20) bytes and the mark at byte 0; anything shorter or
    // unmarked is not current.
    if (flash.size() < MarkedVersionReadLen || flash[0] != 0xAA)
        return false;
    // Bytes 19 down to 16 follow the "V" in that order: bytes 16..19 of 01 02 03 04 give
    // "V04030201".
    const QString onDevice = QStringLiteral("V") + hex2(flash[19]) + hex2(flash[18]) + hex2(flash[17])
        + hex2(flash[16]);
    return onDevice == packageVersion;
}

bool TxcIsCurrent(const tag_KSMVersion &card, const tag_KSMfileinfo &package, std::size_t index, Word family,
                  bool typed)
{
    // Typed packages use the controller rule, including a hardware mismatch counting as current.
    if (typed)
        return McuIsCurrent(card, package, index, family, true);
    if (!hasVersionTexts(package, index))
        return false;
    // Family 0 compares Firmware_Version with KSM_Version rather than the date.
    if (family == 0)
        return card.Firmware_Version == package.KSM_Version[index];
    return dateSoftwareFunctionEqual(card, package, index);
}
