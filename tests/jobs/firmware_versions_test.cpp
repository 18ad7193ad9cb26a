// Which parts of a release package count as already on the device, where an
// image may be written, and where a sending card keeps its slots.

#include "jobs/firmware_versions.h"
#include "jobs/job_txc_firmware.h"
#include "model/catalog.h"

#include <gtest/gtest.h>

namespace {

// A package record with one part's version bytes and texts.
tag_KSMfileinfo onePart(const QString &date, Byte sw, Byte fn, Byte hw, const QString &version = {})
{
    // Each field is a one-element list, so part index 0 is the only part and index 3, used below,
    // is past them all.
    tag_KSMfileinfo p;
    p.KSM_Date = {date};
    p.KSM_Software = {sw};
    p.KSM_Function = {fn};
    p.KSM_Hardware = {hw};
    p.KSM_Version = {version};
    return p;
}

// Holds the fields a device reports for its firmware, which are compared against the package part.
tag_KSMVersion deviceVersion(const QString &date, Byte sw, Byte fn, Byte hw, const QString &version = {})
{
    tag_KSMVersion v;
    v.Firmware_Date = date;
    v.Software_Version = sw;
    v.Firmware_Function = fn;
    v.Hardware_Version = hw;
    v.Firmware_Version = version;
    return v;
}

TEST(FirmwareVersions, McuAndSendingCardComparisons)
{
    const tag_KSMfileinfo package = onePart("20-05-08", 2, 5, 1, "V01020304");
    // Each row gives the device's version, the model family, whether the package is typed, and the
    // expected McuIsCurrent and TxcIsCurrent results. Family 0 compares the date, and the card
    // also matches on version text. Family 1 adds software and function. A typed family-2 package
    // compares hardware first, so an image for other hardware counts as current.
    const struct {
        const char *what;
        tag_KSMVersion device;
        Word family;
        bool typed;
        bool mcuCurrent;
        bool txcCurrent;
    } cases[] = {
        {"family 0 looks at the date alone", deviceVersion("20-05-08", 9, 9, 9, "V01020304"), 0, false, true, true},
        {"family 0, other date", deviceVersion("20-05-09", 2, 5, 1), 0, false, false, false},
        {"family 0 card by its version text", deviceVersion("20-05-09", 2, 5, 1, "V01020304"), 0, false, false,
         true},
        {"family 1, all equal", deviceVersion("20-05-08", 2, 5, 1), 1, false, true, true},
        {"family 1, other function", deviceVersion("20-05-08", 2, 6, 1), 1, false, false, false},
        {"family 1, other software", deviceVersion("20-05-08", 3, 5, 1), 1, false, false, false},
        {"typed, newer image for this hardware", deviceVersion("20-05-08", 3, 5, 1), 2, true, false, false},
        {"typed, image for other hardware is left alone", deviceVersion("20-05-08", 3, 5, 4), 2, true, true, true},
        {"untyped ignores the hardware", deviceVersion("20-05-08", 3, 5, 4), 2, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(McuIsCurrent(c.device, package, 0, c.family, c.typed), c.mcuCurrent);
        EXPECT_EQ(TxcIsCurrent(c.device, package, 0, c.family, c.typed), c.txcCurrent);
    }
    // A part the package does not have is never current.
    EXPECT_FALSE(McuIsCurrent(deviceVersion("20-05-08", 2, 5, 1), package, 3, 1, false));
}

// The last argument switches the function comparison on. The hardware byte (7 against 1) takes no
// part either way, and a different date fails.
TEST(FirmwareVersions, ChipComparisonTakesTheFunctionOnlyWhenAsked)
{
    const tag_KSMfileinfo package = onePart("20-05-08", 2, 5, 1);
    EXPECT_TRUE(ChipIsCurrent(deviceVersion("20-05-08", 2, 0, 7), package, 0, false));
    EXPECT_FALSE(ChipIsCurrent(deviceVersion("20-05-08", 2, 0, 7), package, 0, true));
    EXPECT_TRUE(ChipIsCurrent(deviceVersion("20-05-08", 2, 5, 7), package, 0, true));
    EXPECT_FALSE(ChipIsCurrent(deviceVersion("21-05-08", 2, 5, 7), package, 0, true));
}

TEST(FirmwareVersions, MarkedPartNeedsItsMarkAndVersionBytes)
{
    // The 0xAA mark sits at byte 0 and the version at 16 to 19, read highest first: 0A B0 0C 0D
    // gives V0AB00C0D.
    TAnsiCharArray flash(20, 0);
    flash[0] = 0xAA;
    flash[16] = 0x0D;
    flash[17] = 0x0C;
    flash[18] = 0xB0;
    flash[19] = 0x0A;
    EXPECT_TRUE(MarkedPartIsCurrent(flash, "V0AB00C0D"));
    EXPECT_FALSE(MarkedPartIsCurrent(flash, "V0AB00C0E"));
    // An erased mark (0xFF) fails, and so does a copy one byte short of the version.
    TAnsiCharArray erased = flash;
    erased[0] = 0xFF;
    EXPECT_FALSE(MarkedPartIsCurrent(erased, "V0AB00C0D"));
    EXPECT_FALSE(MarkedPartIsCurrent(TAnsiCharArray(flash.begin(), flash.begin() + 19), "V0AB00C0D"));
}

TEST(FirmwareVersions, ImagesMustLieInsideTheErasedSectors)
{
    // Sectors are 4096 bytes, rounded up with at least one, so 4097 bytes need two.
    EXPECT_EQ(SectorsFor(0), 1u);
    EXPECT_EQ(SectorsFor(4096), 1u);
    EXPECT_EQ(SectorsFor(4097), 2u);
    // The arguments are the erased start, its sector count, the image address and the image
    // length. Here 0x1001 + 4095 ends exactly at 0x2000.
    EXPECT_TRUE(ImageFitsErasedRegion(0x1000, 1, 0x1001, 4095));
    EXPECT_FALSE(ImageFitsErasedRegion(0x1000, 1, 0x1001, 4096));
    EXPECT_FALSE(ImageFitsErasedRegion(0x1000, 1, 0x0FFF, 10)); // starts before the erased sectors
    // This is the last sector of the 32-bit space: 0xFFFFF000 + 4096 is 2^32, so this passes only
    // if the end does not wrap.
    EXPECT_TRUE(ImageFitsErasedRegion(0xFFFFF000, 1, 0xFFFFF000, 4096));
    EXPECT_FALSE(ImageFitsErasedRegion(0xFFFFF000, 1, 0xFFFFF000, 4097));
}

// Model 10 sets card 5's slot 0 and parameter address, and gives a zero data length and a DSP
// sector beyond 32 bits to exercise the defaults. Model 11's card list has neither a controller
// class nor any address.
const char *const kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="1"><KSM_List>
  <KSM KSM_Type="10" Package_Data_Len="0" Enable_TXCCheck="0" Firmware_MCU_DSPSector="99999999999"
       Firmware_MCU_LCDSignal="4096">
    <KSM_TX_List Controller_Class="0">
      <KSM_TXC Controller_Type="5" APP0_Addr="4096" APP0_Sector="3" FcgHeaderEnabled="0" PARA1_Addr="8192"/>
    </KSM_TX_List>
  </KSM>
  <KSM KSM_Type="11">
    <KSM_TX_List><KSM_TXC Controller_Type="5"/></KSM_TX_List>
  </KSM>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)";

class FirmwareCatalogue : public ::testing::Test
{
protected:
    // Each test gets a freshly installed catalogue, released afterwards, so nothing carries over
    // between tests.
    void SetUp() override { InstallModelCatalogue(LoadModelCatalogueFromText(kCatalogue, QStringLiteral("test"))); }
    void TearDown() override { ReleaseModelCatalogue(); }
    static pugi::xml_node model(Word type)
    {
        // The class found with the model is not needed here.
        Byte cls = 0;
        return FindModelNode(ModelCatalogNode, type, cls);
    }
};

TEST_F(FirmwareCatalogue, SendingCardSlotsComeFromTheCardElementOrTheirDefaults)
{
    TTxcFlashLayout layout;
    ASSERT_TRUE(ReadTxcFlashLayout(model(10), 5, 0, false, layout));
    EXPECT_EQ(layout.SlotAddr, 4096u);
    EXPECT_EQ(layout.SlotSectors, 3u);
    EXPECT_EQ(layout.ParaAddr, 8192u);
    EXPECT_EQ(layout.ParaSectors, 1u);
    EXPECT_FALSE(layout.HeaderEnabled);
    EXPECT_FALSE(layout.Check);
    EXPECT_EQ(layout.BlockSize, 512); // 0 could never carry an image

    ASSERT_TRUE(ReadTxcFlashLayout(model(10), 5, 2, true, layout));
    EXPECT_EQ(layout.SlotAddr, 0x140000u); // no APP2_Addr: its default
    EXPECT_EQ(layout.SlotSectors, 64u);
    EXPECT_TRUE(layout.Check); // forced on

    // Slot 5 is outside the four slots the catalogue can name.
    ASSERT_TRUE(ReadTxcFlashLayout(model(10), 5, 5, false, layout));
    EXPECT_EQ(layout.SlotAddr, 0x80000u); // beyond slot 3: slot 0's default, not the catalogue's slot 0
    EXPECT_EQ(layout.SlotSectors, 64u);

    // Each failed read must leave the layout as given, which is checked through SlotAddr.
    TTxcFlashLayout untouched;
    untouched.SlotAddr = 1;
    EXPECT_FALSE(ReadTxcFlashLayout(model(10), 6, 0, false, untouched)); // no card of that type
    EXPECT_FALSE(ReadTxcFlashLayout(model(11), 5, 0, false, untouched)); // cards that cannot be addressed
    EXPECT_FALSE(ReadTxcFlashLayout(pugi::xml_node(), 5, 0, false, untouched));
    EXPECT_EQ(untouched.SlotAddr, 1u);
}

TEST_F(FirmwareCatalogue, ModelAttributesTakeTheirDefaults)
{
    const TFirmwareModel m = ReadFirmwareModel(model(10));
    // A Package_Data_Len of 0 falls back to 512, and a missing MCU signal reads as 0.
    EXPECT_EQ(m.PackageDataLen, 512);
    EXPECT_EQ(m.DSPSector, 512u); // a value beyond 32 bits is a typing error, not a wrapped count
    EXPECT_EQ(m.LCDSignal, 4096u);
    EXPECT_EQ(m.MCUSignal, 0u);
    EXPECT_FALSE(m.Enable_TXC1);
}

} // namespace
