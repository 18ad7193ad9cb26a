#pragma once

// The regions of a processor's flash that a catalogue model names, each as
// far as this program erases or writes it: the boot logo, the EDID block,
// the custom-name table, the family-0 user-mode slots and the firmware
// images. Two of them sharing a sector means that writing one destroys the
// other, so the catalogue must keep them apart.

#include "model/types.h"

#include <QString>

#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct TFlashRegion {
    QString name;
    std::uint32_t begin = 0; // first byte
    std::uint64_t end = 0;   // one past the last byte
};

// The regions of a model element; a region of an image whose size the
// catalogue leaves to the package counts from its first sector. Takes the
// catalogue lock.
std::vector<TFlashRegion> ModelFlashRegions(pugi::xml_node model);

// The first two regions that share a byte, in list order.
std::optional<std::pair<TFlashRegion, TFlashRegion>> FirstOverlap(const std::vector<TFlashRegion> &regions);
