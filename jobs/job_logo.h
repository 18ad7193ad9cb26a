#pragma once

// The boot-logo write: the processor's default logo, no logo, or a picture
// converted to the model's pixel format, written with its header into the
// logo region of the flash and confirmed by a 4-byte mark in front of it.

#include "link/communicate_thread.h"

#include <pugixml.hpp>

#include <cstdint>

// The logo region and pixel format of a model, from its catalogue element.
struct TLogoLayout {
    int grayType = 1;
    int width = 128;
    int height = 64;
    std::uint32_t signalAddr = 0xA7000; // the mark; the erase starts here
    std::uint32_t dataAddr = 0xA7004;   // header and pixel data
    int sectors = 1;                    // 4 KB sectors erased
    Word blockSize = 512;               // bytes per flash write
};

// Reads the layout of a model type; false when the catalogue has no such model.
bool ReadLogoLayout(Word modelType, TLogoLayout &layout);
// The same from a model element.
bool ReadLogoLayout(pugi::xml_node model, TLogoLayout &layout);

// The logo of the request's parameter set (ZRA_Paras: LOGO_Type, LOGO_File)
// into the flash of the processor the request addresses.
bool JobLOGO(TJobContext &ctx);
