#pragma once

// Writing a new image into a sending card behind a processor's output.
//
// The processor passes on requests addressed to its sending cards (0xF000 +
// cascade address - 1, controller class 0, the card chosen by Eth_Port). A
// card has four application slots in its flash and a parameter sector that
// names the slot it starts from. An update writes the image into a slot,
// reads it back, and only then names the slot in the parameter sector, so
// that a card whose image did not arrive whole is never told to start it.
// Worker thread only.

#include "link/frame.h"
#include "link/result_sink.h"
#include "model/job_text.h"
#include "model/types.h"

#include <QString>

#include <pugixml.hpp>

#include <cstdint>

class TCommunication;

// Where a card of one controller type keeps its parameter sector and its
// application slots, as the model catalogue says (a KSM_TXC element of the
// model's KSM_TX_List).
struct TTxcFlashLayout {
    std::uint32_t ParaAddr = 0x7F000; // holds the number of the slot to start
    std::uint32_t ParaSectors = 1;
    bool HeaderEnabled = true; // the card takes the whole part, its 64-byte header included
    std::uint32_t SlotAddr = 0x80000;
    std::uint32_t SlotSectors = 64;
    Word BlockSize = 512;  // Package_Data_Len of the model
    bool Check = true;     // read the image back and compare
    bool operator==(const TTxcFlashLayout &) const = default;
};

// Reads the layout of the card of controllerType for the application slot
// slot from the model element (taking the catalogue lock). False, with layout
// untouched, when model is null or has no element for that controller type.
// A slot above 3 uses 0x80000 and 64 sectors without reading a slot attribute.
// bDeveloper forces the read-back check on.
bool ReadTxcFlashLayout(pugi::xml_node model, Word controllerType, Byte slot, bool bDeveloper,
                        TTxcFlashLayout &layout);

// The texts an update reports with, made when shown: the step (its failure
// is step + " failed!"), the texts of the erase and write progress, and that
// of the write of the slot the card is to start.
struct TTxcStepTexts {
    TJobText step;
    TJobText erase;
    TJobText write;
    TJobText slot;
};

// Erases nSectors sectors from nAddress and writes the one byte value at
// nAddress, to the target the request is addressed to; text is the step's,
// shown while it runs.
bool WriteFlashByte(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                    std::uint32_t nAddress, std::uint32_t nSectors, Byte value, const TJobText &text,
                    tag_SendStatus &status, TWindowHandle hdl, bool bKeepEthPort);

// Writes the first nLength bytes of image (the sending-card part of a
// package, header included) into application slot nSlot of the card that the
// request is addressed to, checks it by reading it back (when the catalogue
// asks for it or bDeveloper is set), then names the slot in the card's
// parameter sector. Every command goes to the request's destination, with
// its Eth_Port kept when bKeepEthPort is set.
//
// False without touching the card when the model or its card element is
// missing, or when the image is empty or larger than its slot. Once the
// parameter sector has been erased, any failure sends texts.step + " failed!"
// and returns false; the card then has no slot to start from until an update
// succeeds, and must not be rebooted.
bool UpdateTxcFirmware(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                       bool bKeepEthPort, bool bDeveloper, std::uint32_t nLength,
                       const TAnsiCharArray &image, Byte nSlot, Word nControllerType,
                       pugi::xml_node model, TWindowHandle hdl, tag_SendStatus &status,
                       const TTxcStepTexts &texts);
