#pragma once

// The firmware page's version list: one block of lines per device a version
// read reports (device type and ID, bar code, and the version and firmware
// area of the MCU and of every chip the model has), and the note under the
// list when the device's functions are newer than this program or than the
// device's firmware. Plain rules, no widgets.

#include "model/types.h"

#include <QString>
#include <QStringList>

// What the catalogue says of a device's model for its version block.
struct VersionModelInfo {
    QString name;            // the catalogue name, or the translated "Unknown"
    bool dsp2 = false;       // Enable_DSP2
    bool fpga1 = false;      // Enable_FPGA1 .. Enable_FPGA3
    bool fpga2 = false;
    bool fpga3 = false;
    bool txc1 = false;       // Enable_TXC1, Enable_TXC2: sending cards
    bool txc2 = false;
    bool barCode = false;    // Enable_BarCode
    int funCodePC = 0;       // bit 7 check on, bits 0-2 supported bits minus 1
    int funCodeMCU = 0;      // function bits of the newest firmware
};

// The model of the device's MCU reply, read from the program's catalogue.
// A device whose MCU did not answer, or a model the catalogue lacks, gives
// the name "Unknown" (translated) and nothing else.
VersionModelInfo versionModelInfoOf(const tag_KSMFirmware &firmware);

struct VersionBlock {
    QStringList lines; // appended to the list, in order
    QString note;      // the note label's caption; empty: the label is hidden
};

// The block of one device; protocol is the protocol family of the connected
// model (it decides the DSP's software and hardware lines and the title of
// the first sending card).
VersionBlock buildVersionBlock(const tag_KSMFirmware &firmware, const VersionModelInfo &model,
                               Word protocol);
