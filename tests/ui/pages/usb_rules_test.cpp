/*
 * Tests the pure USB-player rules behind the panel: the write plans for the player buttons, the
 * play modes and the picture time, and the 16-bit device word they build. The tests also cover the
 * status and enable tables derived from that word, the mapping of list rows to file numbers, and
 * the first read-back step. Each write goes through family 3 only and uses write number 67 (69 for
 * picture time). In the cases below, bit 15 marks a present disk, bits 13–14 hold the play state,
 * bit 12 picks the picture list, bits 5–11 hold the file number and bits 3–4 hold the mode.
 */
#include "ui/pages/usb_rules.h"

#include "pages_fixture.h"

#include "model/ksm_data.h"
#include "model/session.h"

namespace {

TEST(UsbWord, PlayerButtons)
{
    // Each case pairs a button and the device word it is pressed against with the value that must
    // be written and the status text shown for it.
    const struct {
        UsbButton button;
        Word deviceWord;
        Word value;
        const char *status;
    } cases[] = {
        {UsbButton::Last, 0xB13A, 0x003C, "Switch to Last song"},
        {UsbButton::Next, 0xB13A, 0x003D, "Switch to Next song"},
        {UsbButton::Play, 0xC008, 0x000A, "Play USB file"},       // paused: play
        {UsbButton::Play, 0xA010, 0x0013, "Pause USB broadcast"}, // playing: pause
        {UsbButton::Play, 0x8000, 0x0002, "Play USB file"},       // stopped: play
        {UsbButton::Stop, 0xA1FF, 0x00F9, "Stop USB broadcast"},
    };
    for (const auto &c : cases) {
        // In every case the value is the device word's low byte with its low three bits replaced
        // by a command code, e.g. Last on 0xB13A keeps 0x38 and adds 4 to give 0x3C, while Stop on
        // 0xA1FF keeps 0xF8 and adds 1 to give 0xF9.
        const std::optional<SendPlan> plan = usbButtonRequest(3, c.button, c.deviceWord);
        ASSERT_TRUE(plan);
        EXPECT_EQ(*plan, writePlan(67, c.value, 0, c.status)) << c.status;
    }
    // Only family 3 has the USB player, so every other family gets no plan.
    for (Word family : {0, 1, 2, 4})
        EXPECT_FALSE(usbButtonRequest(family, UsbButton::Play, 0x8000)) << family;
}

TEST(UsbWord, PlayModes)
{
    // Only bits 3–4 change: Normal is 0, Single 1 (0x08), Loop 2 (0x10) and Random 3 (0x18), so
    // 0x9A2A loses 0x08 and gains 0x10 to become 0x9A32.
    EXPECT_EQ(usbModeWord(0x9A2A, UsbMode::Loop), 0x9A32);
    EXPECT_EQ(usbModeWord(0x9A32, UsbMode::Normal), 0x9A22);
    EXPECT_EQ(usbModeWord(0xFFFF, UsbMode::Single), 0xFFEF);
    const std::optional<SendPlan> plan = usbModeRequest(3, UsbMode::Loop, "Loop play");
    ASSERT_TRUE(plan);
    EXPECT_EQ(*plan, writePlan(67, 16, 1, "Switch to Loop play"));
    // Random puts 3 in bits 3–4, which gives 24.
    EXPECT_EQ(usbModeRequest(3, UsbMode::Random, "Random play")->value, 24);
    EXPECT_FALSE(usbModeRequest(2, UsbMode::Loop, "Loop play"));
}

TEST(UsbWord, PlayFileValueCarriesSevenBitsOfFileNumber)
{
    // File 5 shifted into bits 5–11 gives 0xA0, the picture flag adds 0x1000 and the low three
    // bits become 2; the top bits and mode bits of 0x8008 stay, giving 0x90AA.
    EXPECT_EQ(usbPlayFileValue(0x8008, 5, true), 0x90AA);
    EXPECT_EQ(usbPlayFileValue(0x8008, 5, false), 0x80AA);
    EXPECT_EQ(usbPlayFileValue(0xFFFF, 127, false), 0xEFFA);
    EXPECT_EQ(usbPlayFileValue(0x0000, 0, true), 0x1002);
    // File 130 would play file 2.
    EXPECT_FALSE(usbPlayFileValue(0x8008, 130, false));
    // 128 is the first number that no longer fits seven bits, so masking it would silently choose
    // a different file.
    EXPECT_FALSE(usbPlayFileValue(0x8008, 128, false));
    EXPECT_FALSE(usbPlayFileValue(0x8008, -1, false));
}

TEST(UsbWord, ExpectedStateAfterThePanelsButtons)
{
    const struct {
        UsbButton button;
        Word edited, device, expected;
    } cases[] = {
        {UsbButton::Stop, 0xE123, 0xA123, 0x8123},
        {UsbButton::Play, 0x8123, 0xA123, 0xC123}, // device playing: paused
        {UsbButton::Play, 0xC123, 0xC123, 0xA123}, // device paused: playing
        {UsbButton::Last, 0xC123, 0xC123, 0xA123}, // paused: playing
        {UsbButton::Next, 0x8123, 0x8123, 0x8123}, // stopped stays
    };
    // The result follows the device state, not the edited word, e.g. Play on a device that is
    // playing (0xA123) gives paused (0xC123) even though the edited word shows stopped.
    for (const auto &c : cases)
        EXPECT_EQ(usbExpectedWord(c.button, c.edited, c.device), c.expected) << std::hex << c.edited;
}

TEST(UsbWord, Status)
{
    // With bit 15 set, state 0xA reads as playing, 0xC as paused and 0x8 as stopped; 0xE also
    // falls back to stop, while 0x2008 lacks bit 15 and reads as still connecting.
    EXPECT_EQ(usbStatus(0xA000), (UsbStatusView{"Playing", true, false}));
    EXPECT_EQ(usbStatus(0xC008), (UsbStatusView{"Pause play", false, true}));
    EXPECT_EQ(usbStatus(0x8010), (UsbStatusView{"Stop play", false, false}));
    EXPECT_EQ(usbStatus(0xE018), (UsbStatusView{"Stop play", false, false}));
    EXPECT_EQ(usbStatus(0x2008), (UsbStatusView{"USB connection...", false, true}));
    EXPECT_TRUE(usbPlayerBarEnabled(true, 0x8000));
    // Without bit 15 the bar stays off even when allowed.
    EXPECT_FALSE(usbPlayerBarEnabled(true, 0x7FFF));
    EXPECT_FALSE(usbPlayerBarEnabled(false, 0x8000));
}

class UsbPanel : public PagesTest
{
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        useNamedModel(3, 2);
        session().CurrentModelRange.Enable_USB = true;
        para = setWith(2);
        // Image 0 shows the USB source, so the player applies to this set-up.
        para.GetWindow_Paras(0).Win_Source = UsbSourceId;
        list.USBList_Valid = true;
        list.USBList_Error = false;
        list.USBList_Version = 0;
        // The files are added out of order (9, 0, 4), and the rows below keep that order.
        for (Word n : {9, 0, 4})
            list.AddUSB_VideoFile(TKSM_USBFile(n, QStringLiteral("clip%1.mp4").arg(n)));
        for (Word n : {3, 5, 130})
            list.AddUSB_PictureFile(TKSM_USBFile(n, QStringLiteral("pic%1.jpg").arg(n)));
        list.USBList_FileCount = 6;
    }

    TKSM_para para;
    TKSM_USBList list;
};

TEST_F(UsbPanel, VideoListWithTheCurrentFile)
{
    para.USB_Disk = 0x8121; // present, stopped, video list, file 9
    const UsbPanelView v = usbPanelView(session().CurrentModelRange, para, list);
    EXPECT_TRUE(v.usbEnabled && v.player && v.stopFirstReadBack);
    ASSERT_EQ(v.videoRows.size(), 3u);
    // The shown row number is the file number plus one, so file 9 shows as "10" and file 0 as "1".
    EXPECT_EQ(v.videoRows[0], (UsbRow{"10", "clip9.mp4"}));
    EXPECT_EQ(v.videoRows[1].number, "1");
    EXPECT_EQ(v.videoRows[2].number, "5");
    // 0x8121 carries file 9 in bits 5–11 (0x120 >> 5), which is row 0 of the video list.
    EXPECT_EQ(v.videoCurrent, 0);
    EXPECT_EQ(v.pictureCurrent, -1);
    // The separator is a full-width colon, so the comparison must match it exactly.
    EXPECT_EQ(v.statusText, "Stop play：Video");
    EXPECT_EQ(v.page, 0);
    EXPECT_TRUE(v.videoEnabled && v.pictureEnabled);
    const UsbPanelEnable e = usbPanelEnable(false, true, para.USB_Disk, true, v);
    EXPECT_EQ(e, (UsbPanelEnable{true, true, true, true, true}));
}

TEST_F(UsbPanel, PictureListPlaying)
{
    para.USB_Disk = 0xB0A0; // present, playing, picture list, file 5
    const UsbPanelView v = usbPanelView(session().CurrentModelRange, para, list);
    EXPECT_EQ(v.page, 1);
    EXPECT_EQ(v.pictureCurrent, 1);
    EXPECT_EQ(v.videoCurrent, -1);
    EXPECT_EQ(v.statusText, "Playing：Picture (5s)");
    EXPECT_TRUE(v.pausePicture);
    const UsbPanelEnable e = usbPanelEnable(false, true, para.USB_Disk, true, v);
    EXPECT_TRUE(e.playBar);
    EXPECT_FALSE(e.lastNext);
}

TEST_F(UsbPanel, UnusableListsAndAbsentDisk)
{
    para.USB_Disk = 0x8121;
    // A list version other than 0 makes both lists unusable: no rows, and the last two enables
    // stay off.
    list.USBList_Version = 1;
    UsbPanelView v = usbPanelView(session().CurrentModelRange, para, list);
    EXPECT_TRUE(v.videoRows.empty() && v.pictureRows.empty());
    EXPECT_FALSE(v.videoEnabled || v.pictureEnabled);
    EXPECT_EQ(usbPanelEnable(false, true, para.USB_Disk, true, v),
              (UsbPanelEnable{true, true, true, false, false}));

    list.USBList_Version = 0;
    // Clearing bit 15 means no disk is present, so no rows show, the page stays at video and the
    // play bar is off.
    para.USB_Disk = 0x0121;
    v = usbPanelView(session().CurrentModelRange, para, list);
    EXPECT_EQ(v.statusText, "USB connection...");
    EXPECT_TRUE(v.player);
    EXPECT_FALSE(v.stopFirstReadBack);
    EXPECT_TRUE(v.videoRows.empty());
    EXPECT_FALSE(v.page);
    EXPECT_FALSE(usbPanelEnable(false, true, para.USB_Disk, true, v).playBar);

    // No image shows the USB source: nothing of the player applies.
    para.GetWindow_Paras(0).Win_Source = 2;
    v = usbPanelView(session().CurrentModelRange, para, list);
    EXPECT_FALSE(v.usbEnabled || v.player);
    EXPECT_EQ(v.statusText, "");
    session().CurrentModelRange.KSM_Protocol = 2;
    para.GetWindow_Paras(0).Win_Source = UsbSourceId;
    // Protocol 2 rules USB out even though image 0 shows the USB source.
    EXPECT_FALSE(usbAllowed(session().CurrentModelRange, para));
}

TEST_F(UsbPanel, EnableTable)
{
    para.USB_Disk = 0x8000;
    const UsbPanelView v = usbPanelView(session().CurrentModelRange, para, list);
    // Demo mode plays locally; without set-up rights or while a job runs the
    // play bar is off.
    EXPECT_TRUE(usbPanelEnable(true, false, 0x8000, false, v).playBar);
    EXPECT_EQ(usbPanelEnable(false, true, 0x8000, false, v),
              (UsbPanelEnable{true, false, false, false, false}));
    // With neither demo nor set-up rights, every enable is false.
    EXPECT_EQ(usbPanelEnable(false, false, 0, true, v), (UsbPanelEnable{}));
}

TEST_F(UsbPanel, DoubleClickPlaysAFile)
{
    const std::optional<UsbPlayFile> play = usbPlayFile(3, 0x8008, list, true, 5);
    ASSERT_TRUE(play);
    EXPECT_EQ(play->request, writePlan(67, 0x90AA, 5, "pic5.jpg"));
    // The edited word is the written value with 0x2000 added, so the panel already shows playing
    // before the device reports back.
    EXPECT_EQ(play->editedWord, 0xB0AA);

    // Row 2 of the picture list holds file 130, the number that cannot be played.
    EXPECT_EQ(usbFileAtRow(list, true, 2), 130);
    EXPECT_FALSE(usbPlayFile(3, 0x8008, list, true, 130)) << "a number the word cannot carry";
    EXPECT_FALSE(usbPlayFile(3, 0x0008, list, true, 5)) << "no disk";
    EXPECT_FALSE(usbPlayFile(2, 0x8008, list, true, 5));
    EXPECT_FALSE(usbPlayFile(3, 0x8008, list, false, 5)) << "not in the video list";
    EXPECT_FALSE(usbFileAtRow(list, false, 3));
    EXPECT_FALSE(usbFileAtRow(list, false, -1));
    EXPECT_EQ(usbFileAtRow(list, false, 0), 9);
}

TEST_F(UsbPanel, FirstReadBackAndPictureTime)
{
    // The first flag always stops the read-back; otherwise the second flag waits, and with both
    // flags false the read-back runs.
    EXPECT_EQ(firstReadBackStep(true, false), FirstReadBackStep::Stop);
    EXPECT_EQ(firstReadBackStep(true, true), FirstReadBackStep::Stop);
    EXPECT_EQ(firstReadBackStep(false, true), FirstReadBackStep::Wait);
    EXPECT_EQ(firstReadBackStep(false, false), FirstReadBackStep::Read);

    session().Timing.IdlePollIntervalSpecial = 37;
    const tag_ReadBackStatus r = usbFirstReadBack(0x1234, 2, true, session().Timing.IdlePollIntervalSpecial);
    EXPECT_TRUE(r.Enable);
    EXPECT_EQ(r.KSM_Type, 0x1234);
    EXPECT_EQ(r.Address_No, 2);
    EXPECT_FALSE(r.CycleType || r.CheckSignEnable);
    // One try, with the idle interval as the gap, applied to every address.
    EXPECT_EQ(r.RetryCount, 1);
    EXPECT_EQ(r.IntervalTime, session().Timing.IdlePollIntervalSpecial.load());
    EXPECT_TRUE(r.ApplyAll);

    session().CurrentModelRange.Range_USB_PicTimeMin = 1;
    session().CurrentModelRange.Range_USB_PicTimeMax = 60;
    EXPECT_EQ(usbPicTimeLimits(session().CurrentModelRange).min, 1);
    EXPECT_EQ(usbPicTimeLimits(session().CurrentModelRange).max, 60);
    // The picture time goes out as write 69 for family 3 only; family 1 gets no plan.
    EXPECT_EQ(*usbPicTimeRequest(3, 60),
              writePlan(69, 60, 0, "Modify the picture playback time of the video processor"));
    EXPECT_FALSE(usbPicTimeRequest(1, 60));
    // Only the first flag enables the picture time, and either of the other two turns it off.
    EXPECT_TRUE(usbPicTimeEnabled(true, false, false));
    EXPECT_FALSE(usbPicTimeEnabled(false, true, false));
    EXPECT_FALSE(usbPicTimeEnabled(false, false, true));
}

} // namespace
