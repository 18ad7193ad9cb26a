#pragma once

// Connecting: finds the processor at cascade address 1, identifies its model,
// scans the further cascaded processors of the same model and reads from each
// everything the pages show. Every record goes to the requesting window as a
// data message; the window builds its device list and the capability record
// from them.

#include "link/communicate_thread.h"
#include "model/types.h"

#include <QString>

#include <cstdint>

// The highest cascade address a processor can have.
constexpr Byte MaxCascadeAddress = 6;

// Where the function data lies in a processor's RAM, and its size.
constexpr std::uint32_t FunctionDataRamAddress = 0x800;
constexpr Word FunctionDataLength = 128;

// The function record from the function RAM: seven little-endian words and a
// double word from byte 0. False (record untouched) when fewer than 16 bytes
// came.
bool DecodeFunctionData(const TAnsiCharArray &bytes, Byte address, tag_KSM_Info &record);
// The function record of a model without function RAM: only the LCD
// languages, from status registers 12 (low) and 13 (high).
tag_KSM_Info FunctionDataFromRegisters(Byte low, Byte high, Byte address);

// What the connect job takes from the catalogue entry of address 1's model.
struct TConnectModel {
    QString KSM_Name;
    Word KSM_Type = 0;
    int KSM_Protocol = 1;
    bool Cascade_Enable = false;
    int Cascade_MaxNum = 1;
    bool Enable_Schedule = false;
    bool Enable_LCD = true;
    Word Package_Data_Len = 0;
    std::uint32_t Firmware_MCU_CustNameSignal = 0;
};

// The catalogue entry of a model type; false when the catalogue lacks it.
// transferLen is the block size in use, taken when the entry names none the
// frame can carry.
bool ReadConnectModel(Word type, Word transferLen, TConnectModel &model);

// The job of SendType_KSM_Connecting. True when every read succeeded.
bool JobConnecting(TJobContext &ctx);

// Registers the connect and the read-version jobs.
void RegisterConnectJobs(TCommunicateThread &thread);
