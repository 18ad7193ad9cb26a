/*
 * Tests the other page's rule functions without any widgets. Each write function takes the user's
 * choice, a target built from a family number and an optional demo flag, and the fixture's gate.
 * It returns an action (Nothing, Send or Demo), the request to send, and a notice or warning where
 * one applies. Writes update the fixture's edited set, and in demo mode the device set as well.
 * gateCalls counts how often the gate was consulted, and setting busy stops a send. The show,
 * preview, group and enable functions map stored values to list items, sizes and flags; they are
 * checked with worked numbers.
 */
#include "page_fixture.h"

#include "ui/pages/other_settings_rules.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class OtherSettingsTest : public PageRulesTest
{
};

TEST_F(OtherSettingsTest, ListsWithoutAFamilyNumberDoNothingOutsideDemo)
{
    // Clearing the three words first lets the demo write below show up as the value 1.
    edited.PreMonitor_Reso = edited.MCURAM_ReadWrite = edited.DSPRAM_ReadWrite = 0;
    const TKSM_para before = edited;
    // Family 0 gives Nothing for all three lists, and so does pixel under family 2. gateCalls
    // stays 0, so the family check comes before the gate.
    EXPECT_EQ(preMonitorWrite(1, QStringLiteral("1024*768@60Hz"), target(0), gate()).action, WriteAction::Nothing);
    EXPECT_EQ(sendCardWrite(1, QStringLiteral("Other"), target(0), gate()).action, WriteAction::Nothing);
    EXPECT_EQ(pixelWrite(true, QStringLiteral("Open"), target(0), gate()).action, WriteAction::Nothing);
    EXPECT_EQ(pixelWrite(true, QStringLiteral("Open"), target(2), gate()).action, WriteAction::Nothing);
    EXPECT_TRUE(edited == before);
    EXPECT_EQ(gateCalls, 0);

    // Demo mode stores whatever the family, without the send-card notice.
    const OtherWrite demo = sendCardWrite(1, QStringLiteral("Other"), target(0, true), gate());
    // Demo stores 1 in both the edited and the device set, and skips the notice that the Send path
    // under family 3 carries.
    EXPECT_EQ(demo.action, WriteAction::Demo);
    EXPECT_EQ(demo.notice, nullptr);
    EXPECT_EQ(edited.MCURAM_ReadWrite, 1);
    EXPECT_EQ(device.MCURAM_ReadWrite, 1);
}

TEST_F(OtherSettingsTest, BitZeroWordsKeepTheOtherBits)
{
    // 0xABCC | 1 = 0xABCD: only bit 0 is set, and the edited set takes the value that is sent.
    edited.DSPRAM_ReadWrite = 0xABCC;
    const OtherWrite pixel = pixelWrite(true, QStringLiteral("Open"), target(3), gate());
    ASSERT_EQ(pixel.action, WriteAction::Send);
    EXPECT_EQ(pixel.request.number, 5);
    EXPECT_EQ(pixel.request.value, 0xABCD);
    EXPECT_EQ(edited.DSPRAM_ReadWrite, 0xABCD);
    EXPECT_EQ(pixel.request.text, QStringLiteral("Open the pixel to pixel output of video processor"));

    edited.MCURAM_ReadWrite = 0x8001;
    // "Default" clears bit 0 (0x8001 → 0x8000) under family 1's number 169. "Other" under family 3
    // sets it under number 4 and carries the notice.
    const OtherWrite card = sendCardWrite(0, QStringLiteral("Default"), target(1), gate());
    EXPECT_EQ(card.request.number, 169);
    EXPECT_EQ(card.request.value, 0x8000);
    EXPECT_EQ(card.notice, nullptr);
    const OtherWrite other = sendCardWrite(1, QStringLiteral("Other"), target(3), gate());
    EXPECT_EQ(other.request.number, 4);
    EXPECT_EQ(other.request.value, 0x8001);
    EXPECT_STREQ(other.notice, SendCardNoticeText);

    // With busy set nothing is sent, and the notice is dropped with it.
    busy = true;
    EXPECT_EQ(sendCardWrite(1, QStringLiteral("Other"), target(3), gate()).notice, nullptr)
        << "no notice when nothing is sent";
}

// Families 1 and 2 use the per-image request under 62, with the pattern in the high byte (3 → 768)
// and the zero-based image as the sign. Family 0 writes the pattern plainly under 43 with sign 0,
// and family 3 under 68 keeping the image. Family 4, pattern 9 and image −1 give no request.
TEST(TestPattern, RequestByFamily)
{
    struct Case {
        Word family;
        int image, pattern;
        std::optional<TestPatternRequest> expected;
    } cases[] = {
        {1, 2, 3, TestPatternRequest{SendType_ZRA_Testpattern, 62, 768, 2, QStringLiteral("Image 3")}},
        {2, 0, 0, TestPatternRequest{SendType_ZRA_Testpattern, 62, 0, 0, QStringLiteral("Image 1")}},
        {0, 1, 3, TestPatternRequest{SendType_KSM_WriteComPara, 43, 3, 0, QStringLiteral("video processor")}},
        {3, 2, 8, TestPatternRequest{SendType_KSM_WriteComPara, 68, 8, 2, QStringLiteral("video processor")}},
        {4, 0, 1, std::nullopt},
        {1, 0, 9, std::nullopt},
        {1, -1, 1, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(testPatternRequest(c.family, c.image, c.pattern), c.expected)
            << c.family << "/" << c.image << "/" << c.pattern;
}

TEST_F(OtherSettingsTest, TestPatternWriteTextsAndDemo)
{
    // The text uses image + 1 and the pattern as given: 2 and 3 become "Image 3 to Pattern 3".
    const WriteOutcome set = testPatternWrite(2, 3, target(1), gate());
    ASSERT_EQ(set.action, WriteAction::Send);
    EXPECT_EQ(set.request.sendType, SendType_ZRA_Testpattern);
    EXPECT_EQ(set.request.text, QStringLiteral("Set the test pattern of Image 3 to Pattern 3"));
    EXPECT_EQ(testPatternWrite(0, 0, target(0), gate()).request.text,
              QStringLiteral("Close the test pattern of video processor"));
    // gateCalls is reset so only the demo call is counted. That call returns Nothing without
    // consulting the gate.
    gateCalls = 0;
    EXPECT_EQ(testPatternWrite(0, 1, target(1, true), gate()).action, WriteAction::Nothing);
    EXPECT_EQ(gateCalls, 0);
}

TEST_F(OtherSettingsTest, FactoryResetWifiScreenAndOutput)
{
    // The reset value is 0 for family 0 and 1 for family 2. In demo mode the reset reports Demo,
    // while the wireless screen in demo mode gives Nothing.
    const OtherWrite p0 = factoryResetWrite(target(0), gate());
    EXPECT_EQ(p0.request.number, 51);
    EXPECT_EQ(p0.request.value, 0);
    const OtherWrite p2 = factoryResetWrite(target(2), gate());
    EXPECT_EQ(p2.request.number, 72);
    EXPECT_EQ(p2.request.value, 1);
    EXPECT_EQ(p2.request.text, QStringLiteral("Restore the video processor factory Settings"));
    EXPECT_EQ(factoryResetWrite(target(0, true), gate()).action, WriteAction::Demo);

    const OtherWrite wifi = wifiScreenWrite(target(2), gate());
    EXPECT_EQ(wifi.request.number, 168);
    EXPECT_EQ(wifi.request.value, 1);
    EXPECT_EQ(wifiScreenWrite(target(0), gate()).action, WriteAction::Nothing);
    EXPECT_EQ(wifiScreenWrite(target(3, true), gate()).action, WriteAction::Nothing);

    edited.Out_Switch = true;
    // Under family 3 the output status goes to number 60, and the edited flag follows the choice.
    const OtherWrite off = outputStatusWrite(0, target(3), gate());
    EXPECT_EQ(off.request.number, 60);
    EXPECT_EQ(off.request.value, 0);
    EXPECT_FALSE(edited.Out_Switch);
}

TEST_F(OtherSettingsTest, LcdLanguageByName)
{
    // The mask 0b1011 has bits 0, 1 and 3 set and yields three names; item 2 is "Tiếng việt".
    const QStringList items = lcdLanguageItems(0, 0b1011);
    ASSERT_EQ(items, (QStringList{QStringLiteral("English"), QStringLiteral("中文"), QStringLiteral("Tiếng việt")}));
    // Under family 1 the language is written to number 73, with the value found from the name.
    const OtherWrite out = languageWrite(items[2], target(1), gate());
    EXPECT_EQ(out.request.number, 73);
    EXPECT_EQ(out.request.value, 3) << "the name's entry, not the item index";
    EXPECT_EQ(edited.Language, 3);
    // lcdLanguageIndex returns the value it was given when no name matches.
    EXPECT_EQ(lcdLanguageIndex(QStringLiteral("Deutsch"), 1), 1) << "no equal name: the value stays";

    EXPECT_EQ(lcdLanguageItems(0b0100, 0b1011), (QStringList{QStringLiteral("русский язык")}));
    EXPECT_EQ(lcdLanguageItems(0, 0), (QStringList{QStringLiteral("English"), QStringLiteral("中文")}));
    // lcdLanguageItem maps a value back to its item: 3 → 2. A value not in the list falls to item
    // 0.
    EXPECT_EQ(lcdLanguageItem(3, items), 2);
    EXPECT_EQ(lcdLanguageItem(2, items), 0) << "not listed";
    EXPECT_EQ(lcdLanguageItem(4, items), 0);
}

TEST_F(OtherSettingsTest, ShownSetSelectsTheItems)
{
    edited.Out_Switch = false;
    edited.Switch_Effect = 2;
    edited.Language = 3;
    const QStringList languages{QStringLiteral("English"), QStringLiteral("Tiếng việt")};
    // Out_Switch false gives item 0, Switch_Effect 2 gives 0 and 1 gives 1, and Language 3 finds
    // "Tiếng việt" at index 1. An empty language list gives 0.
    EXPECT_EQ(otherShowItems(edited, 2, languages), (OtherShowItems{0, 0, 1}));
    edited.Out_Switch = true;
    edited.Switch_Effect = 1;
    EXPECT_EQ(otherShowItems(edited, 2, {}), (OtherShowItems{1, 1, 0}));

    // The send-card type and pixel-to-pixel output are bit 0 of their words
    // alone; the other bits are the device's own.
    edited.MCURAM_ReadWrite = 0x8001;
    edited.DSPRAM_ReadWrite = 0x0002;
    // 0x8001 has bit 0 set and gives item 1, while 0x0002 gives 0. 0xFFFE gives 0 and 0x0001 gives
    // 1.
    EXPECT_EQ(sendCardPixelItems(edited, 2, 2), (SendCardPixelItems{1, 0}));
    edited.MCURAM_ReadWrite = 0xFFFE;
    edited.DSPRAM_ReadWrite = 0x0001;
    EXPECT_EQ(sendCardPixelItems(edited, 2, 2), (SendCardPixelItems{0, 1}));
    // The item is limited to count − 1: a count of 1 gives 0, and a count of 0 gives −1.
    EXPECT_EQ(sendCardPixelItems(edited, 2, 1), (SendCardPixelItems{0, 0})) << "a list without its second item";
    EXPECT_EQ(sendCardPixelItems(edited, 0, 0), (SendCardPixelItems{-1, -1})) << "an empty list: no item to select";
}

TEST_F(OtherSettingsTest, BootLogoTypeFileAndSendCheck)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("logo.png"));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // Switching to custom returns true. An existing empty file with a default read result and true
    // is taken without a warning.
    EXPECT_TRUE(logoTypeChange(1, edited));
    LogoOpen open = logoOpenResult(picture, FileReadResult(), true, edited);
    EXPECT_TRUE(open.warning.isEmpty());
    EXPECT_TRUE(open.changed);
    EXPECT_EQ(edited.LOGO_File, picture);
    EXPECT_EQ(logoSendWrite(1, edited, false, gate()).action, WriteAction::Send);

    // Missing and non-regular files warn and leave LOGO_File alone. A damaged read warns, reports
    // a change and empties it.
    open = logoOpenResult(QStringLiteral("/nowhere.png"), FileReadResult{FileProblem::Missing, 0, {}}, false, edited);
    EXPECT_EQ(open.warning, QStringLiteral("Unable to open an invalid file, please try again!"));
    EXPECT_FALSE(open.changed);
    EXPECT_EQ(edited.LOGO_File, picture) << "a missing file changes nothing";
    const QString pipe = QStringLiteral("/tmp/pipe.png");
    open = logoOpenResult(pipe, FileReadResult{FileProblem::NotRegular, 0, {}}, false, edited);
    EXPECT_EQ(open.warning, QStringLiteral("The picture /tmp/pipe.png cannot be opened.\nIt is not a regular file."));
    EXPECT_FALSE(open.changed);
    EXPECT_EQ(edited.LOGO_File, picture) << "nor does a file that is no regular file";
    open = logoOpenResult(picture, FileReadResult{FileProblem::Damaged, 0, QStringLiteral("cut")}, false, edited);
    EXPECT_EQ(
        open.warning,
        QStringLiteral("The picture %1 cannot be opened.\nIts contents are damaged or of another kind.").arg(picture));
    EXPECT_TRUE(open.changed);
    EXPECT_TRUE(edited.LOGO_File.isEmpty()) << "a picture that does not load empties the file";

    // The custom type with no file gives Nothing and the NoLogo warning. A space-padded path to a
    // missing file also warns.
    const LogoSend none = logoSendWrite(1, edited, false, gate());
    EXPECT_EQ(none.action, WriteAction::Nothing);
    EXPECT_STREQ(none.warning, "Please select a valid LOGO picture file.");
    edited.LOGO_File = QStringLiteral("  ") + dir.filePath(QStringLiteral("gone.png"));
    EXPECT_NE(logoSendWrite(1, edited, false, gate()).warning, nullptr);

    edited.LOGO_File = picture;
    // Switching to "Default" returns false, empties the file and sets type 0. The send then goes
    // out as a ParaSet request without any file check; with a third argument of true it gives
    // Nothing.
    EXPECT_FALSE(logoTypeChange(0, edited));
    EXPECT_TRUE(edited.LOGO_File.isEmpty());
    EXPECT_EQ(edited.LOGO_Type, 0);
    const LogoSend plain = logoSendWrite(0, edited, false, gate());
    EXPECT_EQ(plain.action, WriteAction::Send) << "\"Default\" goes out without a file check";
    EXPECT_EQ(plain.request.sendType, SendType_KSM_LOGO);
    EXPECT_EQ(plain.request.payload, RequestPayload::ParaSet);
    EXPECT_EQ(logoSendWrite(0, edited, true, gate()).action, WriteAction::Nothing);
}

TEST(BootLogoPreview, SizePromptAndDrawRect)
{
    // Each side is divided by the multiple and rounded to the nearest integer, a half to the even
    // one: 129/2 = 64.5 → 64, 131/2 = 65.5 → 66, 128/3 ≈ 42.67 → 43, 64/3 ≈ 21.33 → 21. A multiple
    // of 0 or less leaves the size unchanged.
    EXPECT_EQ(logoPreviewSize(1024, 768, 2), QSize(512, 384));
    EXPECT_EQ(logoPreviewSize(1024, 768, 0), QSize(1024, 768)) << "no division by zero";
    EXPECT_EQ(logoPreviewSize(1024, 768, -3), QSize(1024, 768));
    // The nearest pixel, a half to the even one.
    EXPECT_EQ(logoPreviewSize(129, 131, 2), QSize(64, 66));
    EXPECT_EQ(logoPreviewSize(128, 64, 3), QSize(43, 21));
    EXPECT_EQ(logoPreviewSize(128, 64, 1), QSize(128, 64));
    // The draw rectangle sits at the origin with the smaller width and the smaller height:
    // min(512, 600) × min(384, 100).
    EXPECT_EQ(logoDrawRect(QSize(512, 384), QSize(600, 100)), QRect(0, 0, 512, 100));
    EXPECT_EQ(logoPromptText(1, 1024, 768), QStringLiteral("Monochrome picture: 1024 x 768"));
    EXPECT_EQ(logoPromptText(0, 64, 32), QStringLiteral("Colour picture: 64 x 32"));
}

TEST_F(OtherSettingsTest, GroupsAndEnables)
{
    tag_KSMRange r;
    r.KSM_Protocol = 0;
    r.Enable_PreMonitor = r.Range_PointEnable = true;
    // Family 0 with the monitor and point enables shows only the first group. Family 3 with the
    // logo shows three others.
    EXPECT_EQ(otherGroupsFor(r), (OtherGroups{true, false, false, false, false, false}));
    r.KSM_Protocol = 3;
    r.Enable_LOGO = true;
    EXPECT_EQ(otherGroupsFor(r), (OtherGroups{false, true, true, false, false, true}));

    // Both the session's range and r get the family, so whichever of the two the function reads
    // agrees.
    session().CurrentModelRange.KSM_Protocol = 2;
    r.KSM_Protocol = 2;
    r.Range_WifiScreenEnable = true;
    addWindows(2);
    // Two windows without source 5 hide the panel; window 1 at source 5 shows it under family 2.
    EXPECT_FALSE(wirelessPanelShown(r, edited));
    edited.GetWindow_Paras(1).Win_Source = 5;
    EXPECT_TRUE(wirelessPanelShown(r, edited));
    // Image 1 shows the wireless screen: the family decides.
    edited.GetWindow_Paras(0).Win_Source = 5;
    // With image 1 also at source 5, families 2 and 3 show the panel and families 0, 1 and 4 hide
    // it.
    for (const auto &[family, shown] : {std::pair{0, false}, {1, false}, {2, true}, {3, true}, {4, false}}) {
        session().CurrentModelRange.KSM_Protocol = r.KSM_Protocol = Word(family);
        EXPECT_EQ(wirelessPanelShown(r, edited), shown) << family;
    }
    r.Range_WifiScreenEnable = false;
    EXPECT_FALSE(wirelessPanelShown(r, edited)) << "a model without the wireless screen";

    // The first call equals a default-constructed OtherEnables. The other two calls each turn on a
    // different set of fields.
    EXPECT_EQ(otherPageEnables(false, false, 1, true), OtherEnables{});
    EXPECT_EQ(otherPageEnables(false, true, 1, false), (OtherEnables{true, false, true, false}));
    EXPECT_EQ(otherPageEnables(true, false, 0, false), (OtherEnables{true, true, true, true}));
}

} // namespace
