#pragma once

// What the test device keeps beyond its registers, RAM and flash to answer
// the identity, register, memory and parameter commands like a processor.
//
// Parameters live where the device keeps them: one 16-bit word per number in
// RAM from 0x10000000, user modes in RAM from 0x10010000 (4 KiB each, word 0
// low byte 0xAA when stored). Register 9 reads 0x01 (idle) from the start;
// writing the trigger, load or save registers (4, 7, 8) starts an operation
// that reports done (bit 3 of register 9) after `operationReads` reads.
// Saving user mode n (register 8) copies the live parameters 1..count into
// its RAM area and the family 0 staging image (RAM 0, 244 bytes) into flash
// at 0x98000 + n x 4096 behind a 0xAA; loading (register 7) a stored mode
// makes its parameters live and register 6 read 0x80 | n when done.

#include "model/types.h"

#include <deque>
#include <map>
#include <set>
#include <string>

namespace testdevice {

// A chip's version reply after the echo 56: three date bytes (decimal),
// software and hardware version, function byte.
struct ChipVersion
{
    Byte date1 = 20;
    Byte date2 = 5;
    Byte date3 = 8;
    Byte softwareVersion = 2;
    Byte hardwareVersion = 1;
    Byte function = 0;
};

struct ProcessorState
{
    // By command code: 0xB0 (DSP1), 0xB2 (FPGA1), 0xB3 (FPGA2), 0xB4 (DSP2),
    // 0xB5 (FPGA3). A chip without an entry answers with status 2.
    std::map<Byte, ChipVersion> chips{{0xB0, {}}, {0xB2, {}}, {0xB3, {}}, {0xB4, {}}, {0xB5, {}}};
    std::string barCode = "KSM0000000000001"; // 16 characters
    TAnsiCharArray recordData;                // data of the 0xB1 answer

    // Scripted register reads: each read takes the next byte; when none are
    // left the register's own value is read.
    std::map<Byte, std::deque<Byte>> registerReads;
    int operationReads = 1;
    int pendingReads = -1; // reads left of the running operation; -1 = none
    Byte pendingMode = 0;  // user mode being loaded
    // Mode bits written to registers 9 and 10 (they are not what reads show).
    std::map<Byte, Byte> modeBits;

    // Parameter numbers that a list write refuses: answered with status 1 and
    // an echo of the others.
    std::set<Byte> refusedParams;
    TAnsiCharArray cropData;     // the answer of sub-code 51 after its echo
    int userModeParamCount = 60; // entries of a stored user mode (numbers 1..n)
};

class TestDevice;
// Puts the handlers of the register, memory, identity and parameter commands
// into the device's table; the device's constructor calls it.
void installProcessorCommands(TestDevice &device);

} // namespace testdevice
