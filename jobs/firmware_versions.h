#pragma once

// What a firmware update needs to know before it talks to the device: where
// the model keeps each image in flash (from the model catalogue), and whether
// a part of a release package is already on the device. Plain routines, so
// that the rules can be checked without a device.

#include "jobs/firmware_files.h"
#include "model/types.h"

#include <QString>

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>

// Sectors erased for the images of a Filetype 1 package, whose sizes the
// catalogue does not give (the DSP gets at least DSPSector in a restoring
// update).
namespace FirmwareSectors {
inline constexpr std::uint32_t Dsp = 512;
inline constexpr std::uint32_t Lcd = 341;
inline constexpr std::uint32_t Edid = 1;
inline constexpr std::uint32_t Mcu = 64;
} // namespace FirmwareSectors

// The attributes of a model element that the update reads; an absent
// attribute takes the default shown (and is added to the catalogue).
struct TFirmwareModel {
    Word PackageDataLen = 512; // block size of the flash writes
    bool Cascade_Enable = false;
    bool Enable_LCD = false;
    bool Enable_DSP2 = false;
    bool Enable_FPGA1 = false;
    bool Enable_FPGA2 = false;
    bool Enable_FPGA3 = false;
    bool Enable_TXC1 = false;
    bool Enable_TXC2 = false;
    bool Enable_Font = false;
    std::uint32_t MCUSignal = 0, MCUAddr = 0;
    std::uint32_t LCDSignal = 0, LCDAddr = 0;
    std::uint32_t DSP1Addr = 0, DSP2Addr = 0;
    std::uint32_t DSPSector = 512; // least DSP sectors erased in a restoring update
    std::uint32_t FPGA1Addr = 0, FPGA2Addr = 0, FPGA3Addr = 0;
    std::uint32_t VGASignal = 0, VGAAddr = 0;
    std::uint32_t DVISignal = 0, DVIAddr = 0;
    std::uint32_t HDMISignal = 0, HDMIAddr = 0;
    std::uint32_t FontSignal = 0, FontAddr = 0;
    bool operator==(const TFirmwareModel &) const = default;
};

// Reads the attributes from a model element, taking the catalogue lock.
TFirmwareModel ReadFirmwareModel(pugi::xml_node model);

// A flash address or count of the catalogue; a value outside 32 bits (a
// typing error in the catalogue) gives the default rather than a wrapped
// number. The caller holds the catalogue lock.
std::uint32_t CatalogFlashValue(pugi::xml_node element, const char *name, std::uint32_t defaultValue);

// Sectors of 4 KB that hold length bytes (at least 1).
std::uint32_t SectorsFor(std::uint32_t length);

// True when an image of length bytes written from writeAddress lies inside
// the sectors erased from eraseAddress, so that no byte lands on flash that
// was not erased.
bool ImageFitsErasedRegion(std::uint32_t eraseAddress, std::uint32_t sectors, std::uint32_t writeAddress,
                           std::size_t length);

// Whether part index of a release package is already on the device; an index
// the package does not have is never current.
//
// The main controller, by the device's own version reply. family is the
// model's protocol family; typed is set for packages with a type byte per
// part, where an image built for other hardware counts as current too (it is
// not for this device, so it is left alone).
bool McuIsCurrent(const tag_KSMVersion &device, const tag_KSMfileinfo &package, std::size_t index, Word family,
                  bool typed);
// A DSP or FPGA chip by its chip version reply; withFunction adds the
// function byte to date and software version (DSPs of protocol families 1 to
// 3, every FPGA).
bool ChipIsCurrent(const tag_KSMVersion &chip, const tag_KSMfileinfo &package, std::size_t index,
                   bool withFunction);
// An LCD or font image by the bytes read back from its mark address: the mark
// 0xAA and, from bytes 19 down to 16, the version the package names.
bool MarkedPartIsCurrent(const TAnsiCharArray &flash, const QString &packageVersion);
// A sending card by its version reply.
bool TxcIsCurrent(const tag_KSMVersion &card, const tag_KSMfileinfo &package, std::size_t index, Word family,
                  bool typed);

// Bytes read back from a mark address for the comparison.
inline constexpr Word MarkedVersionReadLen = 20;
