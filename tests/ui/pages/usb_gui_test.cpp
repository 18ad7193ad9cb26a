// USB playback: the main window's player panel (commands from the device's
// word, play modes, the status rule, its enable rule), the picture-time
// dialog, and the USB file-list panel (rows, current file, caption, enable
// rules, playing a file, its buttons in demo mode, the first read-back).

#include "ui/pages/usb_dialog.h"
#include "ui/pages/usb_list_panel.h"
#include "ui/pages/usb_player_bar.h"
#include "ui/support/theme_in_force.h"
#include "ui/support/widget_access.h"

#include "dialog_fixture.h"

#include "ui/shell/ribbon.h"
#include "ui/common/spin_edit.h"
#include "ui/common/theme_colors.h"
#include "ui/common/widget_factory.h"

#include <QAction>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The prompt a busy link raises; tests count it among the recorded prompts.
const QString Busy = QStringLiteral("Is communication, please try again later!");

// SetUp picks family 3, the only family whose player the tests below show sending and storing.
class UsbTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        useUsbFamily(3);
    }

    // A USB model of the family whose image 1 shows the USB source.
    void useUsbFamily(Word family)
    {
        useFamily(family, 2);
        // These flags turn the USB features on for the model; picture times are limited to 1 to
        // 60.
        session().CurrentModelRange.Enable_USB = true;
        session().CurrentModelRange.Range_USBListEnable = true;
        session().CurrentModelRange.Range_USB_PicTimeMin = 1;
        session().CurrentModelRange.Range_USB_PicTimeMax = 60;
        session().CurrentModelRange.KSM_Name = QStringLiteral("Player");
        state().GetWindow_Paras(0).Win_Source = 9;
        edited().GetWindow_Paras(0).Win_Source = 9;
    }

    // Writes the same word to the device's set and the edited copy, so a test starts with both in
    // agreement.
    void setWord(Word word) { state().USB_Disk = edited().USB_Disk = word; }

    // The device's lists: video files 9, 0, 4 and picture files 5, 130.
    void setFiles()
    {
        // The list lives on the device; refresh() passes it to the panel.
        TKSM_USBList &list = device().KSM_USBList;
        list.USBList_Valid = true;
        list.USBList_Error = false;
        // Version 0 is the list format the panel shows; version 1 leaves the lists empty (see
        // ListsAPlayerCannotUseStayEmpty).
        list.USBList_Version = 0;
        // The count matches the three videos plus the two pictures.
        list.USBList_FileCount = 5;
        for (Word n : {9, 0, 4})
            list.AddUSB_VideoFile(TKSM_USBFile(n, QStringLiteral("clip%1.mp4").arg(n)));
        for (Word n : {5, 130})
            list.AddUSB_PictureFile(TKSM_USBFile(n, QStringLiteral("photo%1.jpg").arg(n)));
    }

    // Collects one column of every top-level row, in row order.
    static QStringList rows(const QTreeWidget *view, int column)
    {
        QStringList out;
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            out << view->topLevelItem(i)->text(column);
        return out;
    }
};

// --- The main window's player panel -------------------------------------------

class UsbPlayerBarTest : public UsbTest
{
protected:
    Ribbon ribbon;
    // The bar drives the ribbon's panel and menu; ribbon is declared first, so it outlives the
    // bar.
    UsbPlayerBar bar{shell, widgets(ribbon).rzpnl_USB_Background, widgets(ribbon).advpmn_USB_Play};
};

TEST_F(UsbPlayerBarTest, ButtonsSendACommandBuiltFromTheDevicesWord)
{
    // Each case sets the device's word and gives the edited copy a different one, so the command
    // can only come from the device's word; Play sends play for one word and pause for another.
    const struct {
        QToolButton *button;
        Word word, value;
        QString status;
    } cases[] = {
        {widgets(bar).rztb_USB_Last, 0xB13A, 0x003C, "Switch to Last song"},
        {widgets(bar).rztb_USB_Next, 0xB13A, 0x003D, "Switch to Next song"},
        {widgets(bar).rztb_USB_Play, 0xC000, 0x0002, "Play USB file"},
        {widgets(bar).rztb_USB_Play, 0xA010, 0x0013, "Pause USB broadcast"},
        {widgets(bar).rztb_USB_Stop, 0x8008, 0x0009, "Stop USB broadcast"},
    };
    for (const auto &c : cases) {
        requests().clear();
        state().USB_Disk = c.word;
        edited().USB_Disk = 0x1234;
        c.button->click();
        ASSERT_EQ(requests().size(), 1u) << c.status.toStdString();
        const RecordedRequest &r = requests()[0];
        // Every button command goes to address 67 with special sign 0 and the shell's handle as
        // owner.
        EXPECT_EQ(r.form, RequestForm::ParamValueSign);
        EXPECT_EQ(r.nksm_addr, 67);
        EXPECT_EQ(r.nksm_data, c.value) << c.status.toStdString();
        EXPECT_EQ(r.nSpecialSign, 0);
        EXPECT_EQ(r.szMessagestr, c.status);
        EXPECT_EQ(r.hdl, shell.hdl());
        EXPECT_EQ(edited().USB_Disk, 0x1234) << "no copy changes";
    }
}

TEST_F(UsbPlayerBarTest, APlayModeIsStoredAndSentAlone)
{
    setWord(0x9A2A);
    // Loop mode: the edited word takes the new mode (0x9A2A becomes 0x9A32) and the device's word
    // stays as it was.
    widgets(bar).mni_USB_Full->trigger();
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].nksm_data, 16);
    // Mode commands carry special sign 1, unlike the buttons' 0.
    EXPECT_EQ(requests()[0].nSpecialSign, 1);
    EXPECT_EQ(requests()[0].szMessagestr, QStringLiteral("Switch to Loop play"));
    EXPECT_EQ(edited().USB_Disk, 0x9A32);
    EXPECT_EQ(state().USB_Disk, 0x9A2A);

    // Busy: nothing stored, and the tick goes back to the device's mode.
    shell.fakeWorker.linkBusy = true;
    state().USB_Disk = 0x8008;
    // The device's word now shows single mode, so after the refused request the menu's tick
    // returns to Single.
    widgets(bar).mni_USB_Full->trigger();
    EXPECT_EQ(edited().USB_Disk, 0x9A32);
    EXPECT_TRUE(widgets(bar).mni_USB_Single->isChecked());
}

TEST_F(UsbPlayerBarTest, OnlyFamilyThreePlaysAndDemoModeChangesBothCopies)
{
    // Families 0 to 2 have the USB flags too, yet neither the buttons nor the mode send or store
    // anything.
    for (Word family : {0, 1, 2}) {
        useUsbFamily(family);
        setWord(0x8000);
        for (QToolButton *b : {widgets(bar).rztb_USB_Last, widgets(bar).rztb_USB_Play, widgets(bar).rztb_USB_Stop})
            b->click();
        widgets(bar).mni_USB_Single->trigger();
        EXPECT_TRUE(requests().empty()) << family;
        EXPECT_EQ(edited().USB_Disk, 0x8000);
    }
    useUsbFamily(3);
    shell.sessionState.DemoMode = true;
    setWord(0xA010);
    widgets(bar).rztb_USB_Play->click(); // the main window's player does nothing in demo mode
    // In demo mode the mode change goes into both copies at once (0xA010 becomes 0xA008), the
    // status is redrawn and the shell is asked once to refresh.
    widgets(bar).mni_USB_Single->trigger();
    EXPECT_EQ(edited().USB_Disk, 0xA008);
    EXPECT_EQ(state().USB_Disk, 0xA008);
    EXPECT_EQ(widgets(bar).edt_USB_Status->text(), QStringLiteral("Playing"));
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(shell.count("Refresh_AfterChange"), 1);
}

TEST_F(UsbPlayerBarTest, TheStatusRuleAndTheBarsEnableRule)
{
    const struct {
        Word word;
        QString text;
        bool single;
    } cases[] = {
        {0xA000, "Playing", false}, {0xC008, "Pause play", true}, {0x8018, "Stop play", false},
        {0x2008, "USB connection...", true},
    };
    for (const auto &c : cases) {
        TKSM_para set;
        set.USB_Disk = c.word;
        // The status text and the two mode ticks come from the given set's word alone.
        bar.Show_USBStatus(set);
        EXPECT_EQ(widgets(bar).edt_USB_Status->text(), c.text);
        EXPECT_EQ(widgets(bar).mni_USB_Single->isChecked(), c.single);
        EXPECT_EQ(widgets(bar).mni_USB_Full->isChecked(), !c.single);
    }
    // The bar's toolbar needs both the enable flag and a word with its top bit set; 0x7FFF lacks
    // that bit.
    bar.Init_USBEnable(true, 0x8000);
    EXPECT_TRUE(widgets(bar).rztlbr_USB->isEnabled());
    bar.Init_USBEnable(true, 0x7FFF);
    EXPECT_FALSE(widgets(bar).rztlbr_USB->isEnabled());
    bar.Init_USBEnable(false, 0x8000);
    EXPECT_FALSE(widgets(bar).rztlbr_USB->isEnabled());
}

// --- The picture-time dialog -------------------------------------------------------

class UsbPicTimeTest : public UsbTest
{
protected:
    // Sets what the dialog needs before it shows: enabled, and the opener's handle as owner of its
    // requests.
    void open()
    {
        dialog.m_Enabled = true;
        dialog.m_Handle = opener.hdl();
        dialog.show();
    }

    // Built on the shell, so its requests are recorded, not sent.
    TFKSM_USB dialog{shell};
};

TEST_F(UsbPicTimeTest, TheModelsLimitsHoldAndTheDelayedWriteSendsTheTime)
{
    state().USB_PicTime = 12;
    open();
    SpinEdit *edit = widgets(dialog).RzSpinEditEx_USB_PicTime;
    // The edit starts from the device's time.
    EXPECT_EQ(edit->Value(), 12);
    EXPECT_EQ(widgets(dialog).advtrckbr_USB_PicTime->maximum(), 60);
    // The write waits for the session's parameter-set interval.
    EXPECT_EQ(widgets(dialog).tmr_USB_PicTime->interval(), shell.session().Timing.ParamSetInterval.load());
    edit->selectAll();
    // Typing 75 over the selection clamps to the model's maximum 60 and moves the track bar with
    // it.
    QTest::keyClicks(edit, QStringLiteral("75"));
    EXPECT_EQ(edit->Value(), 60);
    EXPECT_EQ(widgets(dialog).advtrckbr_USB_PicTime->value(), 60);
    EXPECT_TRUE(widgets(dialog).tmr_USB_PicTime->isActive());
    // Only the timer writes, so typing alone sends nothing.
    EXPECT_TRUE(requests().empty());
    // Called directly instead of waiting out the interval.
    dialog.tmr_USB_PicTimeTimer();
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].nksm_addr, 69);
    EXPECT_EQ(requests()[0].nksm_data, 60);
    EXPECT_EQ(requests()[0].hdl, opener.hdl());
    EXPECT_EQ(requests()[0].szMessagestr,
              QStringLiteral("Modify the picture playback time of the video processor"));
    // Only the edited copy takes the new time; the device's copy keeps 12.
    EXPECT_EQ(edited().USB_PicTime, 60);
    EXPECT_EQ(state().USB_PicTime, 12);
    EXPECT_FALSE(widgets(dialog).tmr_USB_PicTime->isActive());

    // The track bar moves the edit, which restarts the delay.
    widgets(dialog).advtrckbr_USB_PicTime->setValue(7);
    EXPECT_EQ(edit->Value(), 7);
    EXPECT_TRUE(widgets(dialog).tmr_USB_PicTime->isActive());
}

TEST_F(UsbPicTimeTest, WhatTheTimeSendsAndStoresLiesInsideItsLimits)
{
    // A raised minimum tests the lower clamp as well as the upper one.
    session().CurrentModelRange.Range_USB_PicTimeMin = 5;
    state().USB_PicTime = 12;
    edited().USB_PicTime = 12;
    open();
    SpinEdit *edit = widgets(dialog).RzSpinEditEx_USB_PicTime;
    ASSERT_EQ(edit->Min(), 5);
    // Each case is a text outside the edit's range, tagged by what it is.
    for (const OutOfRangeText &c : outOfRangeTexts(edit)) {
        SCOPED_TRACE(c.what);
        // Back to 12 with the timer flushed, so each case starts from a written, in-range value
        // and only its own request is counted.
        edit->setValue(12);
        dialog.tmr_USB_PicTimeTimer();
        requests().clear();
        edit->setFocus();
        typeInto(edit, c.text);
        if (widgets(dialog).tmr_USB_PicTime->isActive())
            dialog.tmr_USB_PicTimeTimer(); // the operator still in the edit
        // Reads the value the operator sees in the edit.
        const std::int64_t shown = edit->cleanText().toLongLong();
        EXPECT_GE(shown, 5);
        EXPECT_LE(shown, 60);
        EXPECT_EQ(edited().USB_PicTime, shown);
        EXPECT_EQ(widgets(dialog).advtrckbr_USB_PicTime->value(), shown);
        // Letters leave the last written value, so nothing new is sent; the other texts clamp to a
        // limit and send it.
        if (std::string(c.what) == "letters") {
            EXPECT_TRUE(requests().empty());
        } else {
            ASSERT_EQ(requests().size(), 1u);
            EXPECT_EQ(requests()[0].nksm_data, shown);
        }
    }
}

TEST_F(UsbPicTimeTest, DemoStoresBothCopiesAndOtherFamiliesNothing)
{
    // In demo mode no request goes out; the time is stored in both copies at once.
    shell.sessionState.DemoMode = true;
    open();
    widgets(dialog).advtrckbr_USB_PicTime->setValue(30);
    dialog.tmr_USB_PicTimeTimer();
    EXPECT_EQ(edited().USB_PicTime, 30);
    EXPECT_EQ(state().USB_PicTime, 30);
    // Family 1 keeps its edited time and sends nothing.
    useUsbFamily(1);
    edited().USB_PicTime = 30;
    widgets(dialog).advtrckbr_USB_PicTime->setValue(20);
    dialog.tmr_USB_PicTimeTimer();
    EXPECT_EQ(edited().USB_PicTime, 30);
    EXPECT_TRUE(requests().empty());
}

TEST_F(UsbPicTimeTest, ABusyLinkStoresNothing)
{
    open();
    // The busy link refuses the write: the edited time keeps its earlier value and the prompt is
    // owned by the dialog.
    shell.fakeWorker.linkBusy = true;
    widgets(dialog).advtrckbr_USB_PicTime->setValue(30);
    dialog.tmr_USB_PicTimeTimer();
    EXPECT_EQ(edited().USB_PicTime, 5);
    EXPECT_EQ(prompts.prompts.count(Busy), 1);
    EXPECT_EQ(prompts.prompts.asked.back().owner, dialog.hdl());
}

TEST_F(UsbPicTimeTest, ResultsShowTheDevicesTimeAndTheEnableTable)
{
    open();
    state().USB_PicTime = 44;
    // The link reports a finished parameter write, after which the dialog shows the device's time.
    shell.linkSettings.FSendType = SendType_KSM_WriteComPara;
    const TSendResult ok = seOK;
    // A successful final item, as the worker posts it.
    const ResultMessage final = ResultMessage::item(ok);
    dialog.WMCommunicate(final.status, final.record);
    EXPECT_EQ(widgets(dialog).RzSpinEditEx_USB_PicTime->Value(), 44);
    EXPECT_EQ(widgets(dialog).advtrckbr_USB_PicTime->value(), 44);

    const struct {
        bool demo, enable, setup, enabled, controls;
    } cases[] = {
        {true, false, false, true, true}, {false, true, true, true, true},
        {false, true, false, true, false}, {false, false, true, false, false},
    };
    // In demo mode both the dialog and its controls are on; otherwise m_Enabled follows enable and
    // the controls need enable and setup.
    for (const auto &c : cases) {
        shell.sessionState.DemoMode = c.demo;
        dialog.Init_Enablechange(c.enable, c.setup);
        EXPECT_EQ(dialog.m_Enabled, c.enabled);
        EXPECT_EQ(widgets(dialog).RzSpinEditEx_USB_PicTime->isEnabled(), c.controls);
        EXPECT_EQ(widgets(dialog).advtrckbr_USB_PicTime->isEnabled(), c.controls);
    }
}

TEST_F(UsbPicTimeTest, ClosingShowsAllPagesAgain)
{
    QPointer<TFKSM_USB> slot;
    bool shown = false;
    // Runs once the dialog is modal: records that it shows, then closes it as Cancel would.
    whenModal([&] {
        shown = slot && slot->isVisible();
        slot->reject();
    });
    // The slot points to the running dialog; it is null afterwards, so the dialog is gone once
    // closed.
    RunUsbPicTimeDialog(shell, slot, nullptr);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(slot);
    // Closing asks the shell once to show all pages' parameters, with compare 0.
    EXPECT_EQ(shell.calls, std::vector<std::string>{"Show_Paras compare=0"});
}

// --- The USB file-list panel -------------------------------------------------------

class UsbListTest : public UsbTest
{
protected:
    void SetUp() override
    {
        UsbTest::SetUp();
        // Every list test starts with the device's file lists filled and the panel enabled for the
        // opener.
        setFiles();
        panel.m_Enabled = true;
        panel.m_Handle = opener.hdl();
        panel.resize(800, 500);
    }

    void refresh()
    {
        // Fills the panel from the device's set and list, then applies the enable rule with the
        // device's word and both other flags allowing.
        panel.Refresh_FaceDatas(state(), device().KSM_USBList);
        panel.Init_Enablechange(true, state().USB_Disk, true);
    }

    bool currentIcon(QTreeWidget *view, int row)
    {
        // The current file is the row that carries an icon and is selected.
        return !view->topLevelItem(row)->icon(0).isNull() && view->topLevelItem(row)->isSelected();
    }

    TFKSM_USBList panel{shell};
};

TEST_F(UsbListTest, TheCurrentVideoFileIsSelectedAndTheCaptionTellsTheState)
{
    setWord(0x8121);
    refresh();
    // Numbers show one higher than the file's: files 9, 0 and 4 appear as 10, 1 and 5, in the
    // order the list holds them.
    EXPECT_EQ(rows(widgets(panel).AdvListView_USB_Video, 0), (QStringList{"10", "1", "5"}));
    EXPECT_EQ(rows(widgets(panel).AdvListView_USB_Video, 1),
              (QStringList{"clip9.mp4", "clip0.mp4", "clip4.mp4"}));
    EXPECT_TRUE(currentIcon(widgets(panel).AdvListView_USB_Video, 0));
    EXPECT_EQ(widgets(panel).AdvListView_USB_Picture->selectedItems().size(), 0);
    EXPECT_EQ(widgets(panel).rzpgcntrl_USB->currentIndex(), 0);
    // The shell's caption ends with the play state and the list in use.
    EXPECT_TRUE(shell.caption.endsWith(QStringLiteral("  --  [Stop play：Video]")));
    EXPECT_TRUE(widgets(panel).rztb_USB_Last->isEnabled());
    EXPECT_TRUE(panel.videoPlays());
}

TEST_F(UsbListTest, APlayingPictureListShowsItsPageAndTime)
{
    // This word selects the picture page and its first row.
    setWord(0xB0A0);
    refresh();
    EXPECT_EQ(widgets(panel).rzpgcntrl_USB->currentIndex(), 1);
    EXPECT_TRUE(currentIcon(widgets(panel).AdvListView_USB_Picture, 0));
    // Last and Next are off while pictures play; the bar itself stays on.
    EXPECT_FALSE(widgets(panel).rztb_USB_Last->isEnabled());
    EXPECT_FALSE(widgets(panel).rztb_USB_Next->isEnabled());
    EXPECT_TRUE(widgets(panel).rztlbr_USB_PlayBar->isEnabled());
    // For pictures the caption adds the picture time in seconds.
    EXPECT_TRUE(shell.caption.endsWith(QStringLiteral("[Playing：Picture (5s)]")));
}

TEST_F(UsbListTest, ListsAPlayerCannotUseStayEmpty)
{
    const struct {
        const char *what;
        Word word;
        Byte version;
        QString caption;
    } cases[] = {
        {"newer list", 0x8121, 1, "[Stop play：Video]"},
        {"no disk", 0x0121, 0, "[USB connection...]"},
    };
    // A list of an unknown version and a word without a disk both give empty lists, though the
    // device's list is full.
    for (const auto &c : cases) {
        device().KSM_USBList.USBList_Version = c.version;
        setWord(c.word);
        refresh();
        EXPECT_EQ(widgets(panel).AdvListView_USB_Video->topLevelItemCount(), 0) << c.what;
        EXPECT_EQ(widgets(panel).AdvListView_USB_Picture->topLevelItemCount(), 0) << c.what;
        EXPECT_FALSE(panel.videoPlays()) << c.what;
        EXPECT_TRUE(shell.caption.endsWith(c.caption)) << c.what;
    }
    // After the no-disk case the play bar is off.
    EXPECT_FALSE(widgets(panel).rztlbr_USB_PlayBar->isEnabled());
}

TEST_F(UsbListTest, ADoubleClickPlaysTheFileAndRefusesNumbersTheWordCannotCarry)
{
    setWord(0x8008);
    refresh();
    QTreeWidget *pictures = widgets(panel).AdvListView_USB_Picture;
    // Row 0 is picture file 5.
    pictures->setCurrentItem(pictures->topLevelItem(0));
    panel.AdvListView_USB_PictureDblClick();
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].nksm_addr, 67);
    EXPECT_EQ(requests()[0].nksm_data, 0x90AA);
    // Special sign 5 is the file's number, and the status text is its name.
    EXPECT_EQ(requests()[0].nSpecialSign, 5);
    EXPECT_EQ(requests()[0].szMessagestr, QStringLiteral("photo5.jpg"));
    EXPECT_EQ(requests()[0].hdl, opener.hdl());
    // Only the edited word takes the expected state (0x8008 becomes 0xB0AA).
    EXPECT_EQ(edited().USB_Disk, 0xB0AA);
    EXPECT_EQ(state().USB_Disk, 0x8008);

    // File 130 would play file 2: refused, nothing stored.
    pictures->setCurrentItem(pictures->topLevelItem(1));
    panel.AdvListView_USB_PictureDblClick();
    // Play_USBFile called with 130 directly is refused the same way, so the count stays 1.
    panel.Play_USBFile(true, 130);
    EXPECT_EQ(requests().size(), 1u);
    EXPECT_EQ(edited().USB_Disk, 0xB0AA);
}

TEST_F(UsbListTest, ADoubleClickDoesNothingWhileThePlayerIsNotAllowed)
{
    setWord(0x8008);
    refresh(); // the lists are full
    QTreeWidget *pictures = widgets(panel).AdvListView_USB_Picture;
    pictures->setCurrentItem(pictures->topLevelItem(0));
    const struct {
        const char *what;
        bool enable;
        Word word;
        bool setup;
    } cases[] = {
        {"the device cannot be addressed", false, 0x8008, true},
        {"the device allows no set-up", true, 0x8008, false},
        {"no disk in the enable call's word", true, 0x0008, true},
    };
    // Each case breaks one part of the enable rule: the device flag, set-up, or the disk bit in
    // the word.
    for (const auto &c : cases) {
        panel.Init_Enablechange(c.enable, c.word, c.setup);
        panel.AdvListView_USB_PictureDblClick();
        EXPECT_TRUE(requests().empty()) << c.what;
        EXPECT_EQ(edited().USB_Disk, 0x8008) << c.what;
    }

    // Allowed, but the worker refuses the request: the edited word goes back.
    panel.Init_Enablechange(true, 0x8008, true);
    shell.fakeWorker.refuseStaging = true;
    panel.AdvListView_USB_PictureDblClick();
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(edited().USB_Disk, 0x8008);
    EXPECT_EQ(state().USB_Disk, 0x8008);
}

TEST_F(UsbListTest, ButtonsActLocallyInDemoMode)
{
    // In demo mode each button changes both copies and sends nothing.
    shell.sessionState.DemoMode = true;
    setWord(0xA121);
    refresh();
    // Stop turns 0xA121 into 0x8121, and the caption follows at once.
    widgets(panel).rztb_USB_Stop->click();
    EXPECT_EQ(edited().USB_Disk, 0x8121);
    EXPECT_EQ(state().USB_Disk, 0x8121);
    EXPECT_TRUE(shell.caption.endsWith(QStringLiteral("[Stop play：Video]")));
    widgets(panel).rztb_USB_Play->click();
    EXPECT_EQ(state().USB_Disk, 0xA121);
    widgets(panel).mni_USB_Single->trigger();
    // Single turns 0xA121 into 0xA129.
    EXPECT_EQ(state().USB_Disk, 0xA129);
    EXPECT_TRUE(requests().empty());

    // Outside demo mode the expected state is recorded as the command goes.
    shell.sessionState.DemoMode = false;
    setWord(0xC121);
    // Next records 0xA121 in the edited copy as the expected state and sends 0x0025.
    widgets(panel).rztb_USB_Next->click();
    EXPECT_EQ(edited().USB_Disk, 0xA121);
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].nksm_data, 0x0025);
}

TEST_F(UsbListTest, TheFirstReadBackRunsOnceWhenTheLinkIsFree)
{
    // A pending link abort counts as a request waiting for the link.
    shell.fakeWorker.shared.LinkAbortRequest = true;
    widgets(panel).tmr_FirstReadBack->start();
    panel.tmr_FirstReadBackTimer();
    EXPECT_TRUE(widgets(panel).tmr_FirstReadBack->isActive()) << "a request waits for the link: it tries again later";
    EXPECT_TRUE(requests().empty());
    shell.fakeWorker.shared.LinkAbortRequest = false;

    shell.fakeWorker.linkBusy = true;
    // A busy link stops the timer with no request sent.
    panel.tmr_FirstReadBackTimer();
    EXPECT_FALSE(widgets(panel).tmr_FirstReadBack->isActive());
    EXPECT_TRUE(requests().empty());
    EXPECT_TRUE(prompts.prompts.asked.empty()) << "a background read asks nothing";

    shell.fakeWorker.linkBusy = false;
    // m_ApplyAll is passed on in the read-back request.
    panel.m_ApplyAll = true;
    panel.tmr_FirstReadBackTimer();
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].sendType, SendType_KSM_ReadBack);
    ASSERT_TRUE(requests()[0].readBack);
    EXPECT_TRUE(requests()[0].readBack->Enable);
    // The read-back starts at address number 2 with one retry and is owned by the opener's handle.
    EXPECT_EQ(requests()[0].readBack->Address_No, 2);
    EXPECT_EQ(requests()[0].readBack->RetryCount, 1);
    EXPECT_TRUE(requests()[0].readBack->ApplyAll);
    EXPECT_EQ(requests()[0].hdl, opener.hdl());

    // In demo mode the timer stops and nothing is read.
    shell.sessionState.DemoMode = true;
    widgets(panel).tmr_FirstReadBack->start();
    panel.tmr_FirstReadBackTimer();
    EXPECT_FALSE(widgets(panel).tmr_FirstReadBack->isActive());
    EXPECT_EQ(requests().size(), 1u);
}

TEST_F(UsbListTest, ShowingThePanelStartsTheFirstReadBackUntilADiskShows)
{
    setWord(0x0000);
    // No disk in the word, so showing the panel starts the first read-back.
    panel.show();
    EXPECT_TRUE(widgets(panel).tmr_FirstReadBack->isActive());
    setWord(0x8121);
    // A refresh with a disk in the word stops it.
    panel.Refresh_FaceDatas(state(), device().KSM_USBList);
    EXPECT_FALSE(widgets(panel).tmr_FirstReadBack->isActive());
}

// The player's pictures stand out from the bar they lie on as a cue must
// (3:1), in every theme.
TEST_F(UsbListTest, ThePlayersPicturesStandOutFromTheirBarInEveryTheme)
{
    // A playing word, so the buttons are enabled and drawn as in use.
    setWord(0xA121);
    for (const CheckedTheme &theme : CheckedThemes) {
        const ThemeInForce inForce(theme.id);
        // Each pass builds and draws a fresh panel under the theme in force.
        TFKSM_USBList shown(shell);
        shown.m_Enabled = true;
        shown.resize(900, 520);
        shown.show();
        QApplication::processEvents();
        for (const char *name :
             {"rztb_USB_Last", "rztb_USB_Play", "rztb_USB_Next", "rztb_USB_Stop", "rztb_USB_Circle"}) {
            auto *b = shown.findChild<QToolButton *>(QLatin1String(name));
            ASSERT_NE(b, nullptr) << name;
            ASSERT_TRUE(b->isEnabled()) << theme.name << ' ' << name;
            // Grabs only the button's area of the drawn panel.
            const QImage drawn = shown.grab(QRect(b->mapTo(&shown, QPoint(0, 0)), b->size())).toImage();
            // The pixel at (1, 1) is taken as the colour of the bar behind the picture.
            const QColor bar = drawn.pixelColor(1, 1);
            // 1.0 is the ratio of a colour to itself, the lowest a contrast ratio can be.
            double strongest = 1.0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    strongest = std::max(strongest, contrastRatio(drawn.pixelColor(x, y), bar));
            // One pixel reaching CueContrast against the bar is enough.
            EXPECT_GE(strongest, CueContrast) << theme.name << ' ' << name;
        }
    }
}

TEST_F(UsbListTest, SnapshotsInBothLanguages)
{
    // A playing word for all three windows' snapshots.
    setWord(0xA121);
    for (const CheckedTheme &theme : CheckedThemes) {
        const ThemeInForce inForce(theme.id);
        for (const CheckedLanguage &language : CheckedLanguages) {
            // The language is set before each window is built, so its texts are in that language.
            useLanguage(language.index);
            TFKSM_USBList shown(shell);
            shown.m_Enabled = true;
            shown.resize(900, 520);
            shown.show();
            QApplication::processEvents();
            // The suffix names the language and the theme, so each snapshot file is unique.
            const QString suffix = QString::fromLatin1(language.code) + QLatin1Char('_') + QLatin1String(theme.name);
            expectShownControlsWhole(&shown, suffix);
            snapshot(&shown, QStringLiteral("usb_list_") + suffix);

            TFKSM_USB picTime(shell);
            picTime.m_Enabled = true;
            picTime.show();
            QApplication::processEvents();
            expectShownControlsWhole(&picTime, suffix);
            snapshot(&picTime, QStringLiteral("usb_pictime_") + suffix);

            Ribbon ribbon;
            // The bar draws into a ribbon's panel and menu, so a ribbon is built for it here.
            UsbPlayerBar bar(shell, widgets(ribbon).rzpnl_USB_Background, widgets(ribbon).advpmn_USB_Play);
            widgets(ribbon).rzpnl_USB_Background->show();
            // The status is drawn from the device's set.
            bar.Show_USBStatus(state());
            ribbon.resize(1100, 64);
            ribbon.show();
            QApplication::processEvents();
            expectShownControlsWhole(&ribbon, suffix);
            snapshot(&ribbon, QStringLiteral("usb_player_") + suffix);
        }
    }
}

} // namespace
