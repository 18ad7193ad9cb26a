// The firmware page's version block of one device and its note.

#include "ui/shell/version_lines.h"

#include "model/catalog.h"
#include "model/translation.h"

#include <gtest/gtest.h>

namespace {

// Builds a firmware record as a device with address 1 answers it. Each chip gets a distinct
// version string so every expected line can be traced to one field. The type picks the model, and
// the function byte is the one the note test varies.
tag_KSMFirmware answered(Word type, Byte function = 0)
{
    tag_KSMFirmware f;
    f.Address_No = 1;
    f.MCU_Version.KSM_Type = type;
    f.MCU_Version.Firmware_Version = QStringLiteral("V1.02");
    f.MCU_Version.Firmware_Function = function;
    f.DSP1_Version.Firmware_Version = QStringLiteral("D3.04");
    f.DSP1_Version.Software_Version = 7;
    f.DSP1_Version.Hardware_Version = 2;
    f.FPGA1_Version.Firmware_Version = QStringLiteral("F1");
    f.FPGA2_Version.Firmware_Version = QStringLiteral("F2");
    f.Txc1_Version.Firmware_Version = QStringLiteral("T1");
    f.Txc2_Version.Firmware_Version = QStringLiteral("T2");
    return f;
}

class VersionLinesTest : public testing::Test
{
protected:
    // Every case compares exact English wording, so the catalogue is reset to the default language
    // whatever an earlier test switched to.
    void SetUp() override { SwitchLanguage(nullptr, DefaultLanguageIndex, false); }
};

TEST_F(VersionLinesTest, BlocksByChipsOfTheModel)
{
    // Each model starts from the plain one and turns on one set of flags. The flags alone decide
    // which chip blocks and which bar-code line appear.
    VersionModelInfo plain;
    plain.name = QStringLiteral("Box");
    VersionModelInfo twoFpgas = plain;
    twoFpgas.fpga1 = twoFpgas.fpga2 = true;
    VersionModelInfo oneFpga = plain;
    oneFpga.fpga1 = true;
    VersionModelInfo cards = plain;
    cards.txc1 = cards.txc2 = cards.dsp2 = true;
    VersionModelInfo oneCard = plain;
    oneCard.txc1 = true;
    VersionModelInfo barCode = plain;
    barCode.barCode = true;

    // A failure flag replaces that chip's version lines with the single line "Unknown". In
    // factoryCard the locations show how areas read: MCU location 1 reads as the update area where
    // answered() reads as the factory one, and Txc1 location 7 reads as the factory area where
    // Txc2's reads as the update one.
    tag_KSMFirmware mcuFailed = answered(1000);
    mcuFailed.MCU_Failed = true;
    tag_KSMFirmware fpga2Failed = answered(1000);
    fpga2Failed.FPGA2_Failed = true;
    tag_KSMFirmware factoryCard = answered(1000);
    factoryCard.Txc1_Version.Firmware_Location = 7;
    factoryCard.MCU_Version.Firmware_Location = 1;
    // The bar code is shown only at 16 characters; one fewer leaves the line out entirely.
    tag_KSMFirmware code16 = answered(1000);
    code16.BarCode_Data = QStringLiteral("ABCDEFGH12345678");
    tag_KSMFirmware code15 = answered(1000);
    code15.BarCode_Data = QStringLiteral("ABCDEFGH1234567");

    VersionModelInfo unknown;
    unknown.name = QStringLiteral("Unknown");

    // The protocol is the family number. Family 0 adds the DSP's software and hardware lines,
    // families 0 to 3 title a sending card, and a family above 3 lists its lines without a title.
    const struct {
        const char *what;
        tag_KSMFirmware firmware;
        VersionModelInfo model;
        Word protocol;
        QStringList lines;
    } cases[] = {
        {"MCU failed", mcuFailed, unknown, 1,
         {"Device type:  Unknown", "Device ID:  1", "MCU: ", "Unknown", "DSP: ", "Version:  D3.04"}},
        {"family 0 lists the DSP's software and hardware", answered(1000), plain, 0,
         {"Device type:  Box", "Device ID:  1", "MCU: ", "Version:  V1.02",
          "Firmware area:  Factory firmware area", "DSP: ", "Version:  D3.04",
          "Software Version:  7", "Hardware Version:  2"}},
        {"two FPGAs, the second silent", fpga2Failed, twoFpgas, 1,
         {"Device type:  Box", "Device ID:  1", "MCU: ", "Version:  V1.02",
          "Firmware area:  Factory firmware area", "DSP: ", "Version:  D3.04", "FPGA1: ",
          "Version:  F1", "FPGA2: ", "Unknown"}},
        {"one FPGA", answered(1000), oneFpga, 2,
         {"Device type:  Box", "Device ID:  1", "MCU: ", "Version:  V1.02",
          "Firmware area:  Factory firmware area", "DSP: ", "Version:  D3.04", "FPGA: ",
          "Version:  F1"}},
        {"two sending cards and a second DSP", factoryCard, cards, 3,
         {"Device type:  Box", "Device ID:  1", "MCU: ", "Version:  V1.02",
          "Firmware area:  Update firmware area", "DSP1: ", "Version:  D3.04", "FPGA1: ",
          "Version:  T1", "Firmware area:  Factory firmware area", "FPGA2: ", "Version:  T2",
          "Firmware area:  Update firmware area"}},
        {"a sending card on family 0", answered(1000), oneCard, 0,
         {"Device type:  Box", "Device ID:  1", "MCU: ", "Version:  V1.02",
          "Firmware area:  Factory firmware area", "DSP: ", "Version:  D3.04",
          "Software Version:  7", "Hardware Version:  2", "FPGA: ", "Version:  T1",
          "Firmware area:  Update firmware area"}},
        {"a sending card above family 3 has no title", answered(1000), oneCard, 4,
         {"Device type:  Box", "Device ID:  1", "MCU: ", "Version:  V1.02",
          "Firmware area:  Factory firmware area", "DSP: ", "Version:  D3.04", "Version:  T1",
          "Firmware area:  Update firmware area"}},
        {"a bar code of 16 characters", code16, barCode, 1,
         {"Device type:  Box", "Device ID:  1", "Device bar-code:  ABCDEFGH12345678", "MCU: ",
          "Version:  V1.02", "Firmware area:  Factory firmware area", "DSP: ", "Version:  D3.04"}},
        {"a bar code of 15 characters is left out", code15, barCode, 1,
         {"Device type:  Box", "Device ID:  1", "MCU: ", "Version:  V1.02",
          "Firmware area:  Factory firmware area", "DSP: ", "Version:  D3.04"}},
    };
    for (const auto &c : cases) {
        // The whole list is compared in order, so an added, dropped or moved line fails the case,
        // and the joined lines are printed to show what was built.
        const VersionBlock block = buildVersionBlock(c.firmware, c.model, c.protocol);
        EXPECT_EQ(block.lines, c.lines) << c.what << ":\n" << block.lines.join('\n').toStdString();
        // The block's note stays empty for every case here; only the next test varies the inputs
        // that produce one.
        EXPECT_TRUE(block.note.isEmpty()) << c.what;
    }
}

TEST_F(VersionLinesTest, NoteWhenTheDeviceIsAheadOfProgramOrFirmware)
{
    // The two notes differ: the first says the program is behind the device, the second says the
    // device's firmware is behind the model's newest.
    const QString software = QStringLiteral(
        "Note: Video processor functionality has been updated and cannot be supported by the current "
        "software. It is recommended to update the KSM Dododiz software.");
    const QString firmware = QStringLiteral(
        "Note: Video processor functionality has been updated. It is recommended to upgrade the latest "
        "Box firmware.");
    // Traced from the rows: with funCodePC 0x81, a function byte of 3 passes and 4 draws the
    // program's note. With funCodeMCU 6, a byte of 2 draws the firmware note while 6 and 7 pass.
    // When both apply, only the program's note is given.
    const struct {
        int funCodePC;
        int funCodeMCU;
        Byte function;
        QString note;
    } cases[] = {
        {0x81, 0, 4, software},  // two supported bits, the device uses the third
        {0x81, 0, 3, {}},
        {0x01, 0, 0xFF, {}},      // check off
        {0x87, 0, 0xFF, {}},      // eight supported bits: nothing is beyond them
        {0, 6, 2, firmware},      // the newest firmware has bits 1 and 2
        {0, 6, 6, {}},
        {0, 6, 7, {}},
        {0x81, 6, 4, software},   // the program's note comes first
    };
    for (const auto &c : cases) {
        VersionModelInfo model;
        model.name = QStringLiteral("Box");
        model.funCodePC = c.funCodePC;
        model.funCodeMCU = c.funCodeMCU;
        // Only the function byte, funCodePC and funCodeMCU change between rows; the type, the
        // protocol 1 and the model name stay fixed.
        const VersionBlock block = buildVersionBlock(answered(1000, c.function), model, 1);
        EXPECT_EQ(block.note, c.note) << c.funCodePC << " " << c.funCodeMCU << " " << int(c.function);
    }
}

TEST_F(VersionLinesTest, TheModelComesFromTheCatalogue)
{
    // Installs a catalogue parsed from XML text, holding one model of type 1000. FunCode_PC is
    // written in decimal, so 129 must read back as 0x81.
    InstallModelCatalogue(LoadModelCatalogueFromText(R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="1"><KSM_List>
  <KSM KSM_Type="1000" KSM_Name="Box" Enable_FPGA1="1" Enable_TXC2="1" Enable_BarCode="1"
       FunCode_PC="129" FunCode_MCU="6"/>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)", QStringLiteral("test")));
    // The model is looked up by the MCU's type, so answered(1000) finds "Box" with exactly the
    // flags the XML turns on.
    const VersionModelInfo box = versionModelInfoOf(answered(1000));
    EXPECT_EQ(box.name, QStringLiteral("Box"));
    EXPECT_TRUE(box.fpga1 && box.txc2 && box.barCode);
    EXPECT_FALSE(box.fpga2 || box.fpga3 || box.txc1 || box.dsp2);
    EXPECT_EQ(box.funCodePC, 0x81);
    EXPECT_EQ(box.funCodeMCU, 6);

    // A device whose MCU did not answer, and a model the catalogue lacks.
    tag_KSMFirmware silent = answered(1000);
    // A silent MCU and a type missing from the catalogue must both come back as "Unknown", with
    // every flag off and both function codes zero.
    silent.MCU_Failed = true;
    for (const tag_KSMFirmware &f : {silent, answered(4242)}) {
        const VersionModelInfo info = versionModelInfoOf(f);
        EXPECT_EQ(info.name, QStringLiteral("Unknown"));
        EXPECT_FALSE(info.fpga1 || info.txc2 || info.barCode);
        EXPECT_EQ(info.funCodePC, 0);
        EXPECT_EQ(info.funCodeMCU, 0);
    }
    // Releases the catalogue installed above so it does not outlast this test; only EXPECT checks
    // precede it, so it is always reached.
    ReleaseModelCatalogue();
}

} // namespace
