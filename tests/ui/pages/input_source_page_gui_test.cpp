// The input source page on a recording shell: the VGA offsets and buttons,
// the EDID group of families 1 to 3 and the custom input timing of family 0.

#include "page_gui_fixture.h"
#include "edid_ranges.h"

#include "model/device_lookup.h"
#include "model/tables.h"
#include "model/translation.h"
#include "ui/pages/input_source_page.h"
#include "ui/common/designed_text.h"
#include "ui/common/spin_edit.h"
#include "ui/common/spin_rules.h"
#include "ui/support/widget_access.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// The prompt expected when a stored custom timing that the clock limits refuse is sent.
const QString OutOfRange = QStringLiteral("Custom input resolution beyond the available conditions!");

class InputSourcePageTest : public PageGuiTest
{
protected:
    // Both parameter copies get six EDID entries with Source_ID 0 to 5, so GetEdidEntry finds any
    // source a test picks. The delay interval of 1 keeps the pause before the delayed VGA writes
    // short.
    void SetUp() override
    {
        PageGuiTest::SetUp();
        page.setDelayInterval(1);
        for (TKSM_para *p : {&edited(), &device()}) {
            p->ClearEDID_Paras();
            for (Word id = 0; id < 6; ++id) {
                TKSM_para_EDID e;
                e.Source_ID = id;
                p->AddEDID_Para(e);
            }
        }
    }

    // Finds a child by object name; a wrong name gives null, and the test would then crash on use.
    SpinEdit *spin(const char *name) { return page.findChild<SpinEdit *>(QString::fromLatin1(name)); }
    QPushButton *button(const char *name) { return page.findChild<QPushButton *>(QString::fromLatin1(name)); }

    // Each offset's delayed write runs on its own timer. Both timers idle means every pending
    // write has fired.
    bool vgaSettled() { return !widgets(page).tmr_VGA_X->isActive() && !widgets(page).tmr_VGA_Y->isActive(); }

    // The requests the fake worker recorded, in the order they were sent.
    const std::vector<RecordedRequest> &requests() { return shell.fakeWorker.requests; }

    // Types each text an edit cannot take as it stands into each edit and
    // commits it (leaving the edit, and Enter where that commits); then what
    // the set stores is what every edit shows, inside its limits.
    void expectCommitsStoreWhatIsShown(const std::vector<SpinEdit *> &edits,
                                       const std::function<std::vector<std::int64_t>()> &stored,
                                       bool enterCommits = true)
    {
        // Copied as const pointers because the check only reads what each edit shows.
        const std::vector<const SpinEdit *> shown(edits.begin(), edits.end());
        for (SpinEdit *edit : edits)
            commitEachOutOfRangeText(edit, [&] { expectEditsShowWhatIsStored(shown, stored()); }, enterCommits);
    }

    // Built on the recording shell, so its sends land in requests() and its shell calls are
    // counted.
    InputSourcePage page{shell};
};

TEST_F(InputSourcePageTest, AnOffsetIsCommittedOnLeavingAndSentAfterThePauseAsItsWord)
{
    useSmallModel(0, 1);
    session().CurrentModelRange.Range_VGA_X_Min = -255;
    session().CurrentModelRange.Range_VGA_X_Max = 255;
    session().CurrentModelRange.Range_VGA_Y_Min = -100;
    session().CurrentModelRange.Range_VGA_Y_Max = 100;
    // Applies the limits just set (X from -255 to 255, Y from -100 to 100) to the two edits.
    page.configureVgaLimits(session().CurrentModelRange);

    // No set has been shown yet, so typing alone must not reach the edited copy.
    typeInto(widgets(page).RzSpinEdit_VGA_X, "10");
    EXPECT_EQ(edited().VGA_X, 0) << "before a set was shown, only leaving the edit commits";
    widgets(page).RzSpinEdit_VGA_X->setValue(-10);
    leave(widgets(page).RzSpinEdit_VGA_X);
    EXPECT_EQ(edited().VGA_X, -10) << "the commit stores at once";
    // The send is delayed, so the test waits for both timers before counting requests.
    ASSERT_TRUE(waitFor([this] { return vgaSettled(); }));
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].nksm_addr, 46);
    // The offset goes out as its 16-bit word: -10 becomes 65536 - 10 = 65526.
    EXPECT_EQ(requests()[0].nksm_data, 65526);
    EXPECT_EQ(requests()[0].szMessagestr, QStringLiteral("Modify the VGA horizontal start of the video processor"));

    // Once a set was shown, every change commits; a lone "-" puts the stored
    // value back.
    TKSM_para shown = edited();
    // After showVga every change commits, so a lone "-" exercises the path that puts the stored
    // value back.
    page.showVga(shown, shown, true);
    typeInto(widgets(page).RzSpinEdit_VGA_X, "-");
    EXPECT_EQ(widgets(page).RzSpinEdit_VGA_X->cleanText(), QStringLiteral("-10"));
    EXPECT_EQ(edited().VGA_X, -10);

    // Family 4: the offset still reaches the edited copy, nothing is sent.
    session().CurrentModelRange.KSM_Protocol = 4;
    widgets(page).RzSpinEdit_VGA_Y->setValue(20);
    EXPECT_EQ(edited().VGA_Y, 20);
    ASSERT_TRUE(waitFor([this] { return vgaSettled(); }));
    EXPECT_EQ(requests().size(), 1u);
}

TEST_F(InputSourcePageTest, WhatAnOffsetStoresAndSendsLiesInsideItsLimits)
{
    useSmallModel(0, 1);
    session().CurrentModelRange.Range_VGA_X_Min = -255;
    session().CurrentModelRange.Range_VGA_X_Max = 255;
    // The Y range starts at 10, so texts below it test the clamp to the minimum as well as to the
    // maximum.
    session().CurrentModelRange.Range_VGA_Y_Min = 10;
    session().CurrentModelRange.Range_VGA_Y_Max = 100;
    page.configureVgaLimits(session().CurrentModelRange);
    SpinEdit *const x = widgets(page).RzSpinEdit_VGA_X;
    SpinEdit *const y = widgets(page).RzSpinEdit_VGA_Y;
    x->setValue(-10);
    y->setValue(20);
    leave(x);
    leave(y);
    ASSERT_TRUE(waitFor([this] { return vgaSettled(); }));
    // Only leaving an offset's edit commits it.
    expectCommitsStoreWhatIsShown(
        {x, y}, [this] { return std::vector<std::int64_t>{edited().VGA_X, edited().VGA_Y}; }, false);
    // The last delayed write of each sends what the set holds.
    ASSERT_TRUE(waitFor([this] { return vgaSettled(); }));
    // Keyed by parameter number, so only the last send of each offset is kept. The cast turns the
    // word back into a signed value, for example 65526 into -10.
    std::map<Byte, std::int16_t> sent;
    for (const RecordedRequest &r : requests())
        sent[r.nksm_addr] = std::int16_t(r.nksm_data);
    EXPECT_EQ(sent[46], edited().VGA_X);
    EXPECT_EQ(sent[47], edited().VGA_Y);
}

TEST_F(InputSourcePageTest, DemoOffsetsReachBothCopiesAndTheButtonsDoNothing)
{
    // Family 3 in demo with a set shown, so a change commits at once and no send is expected.
    useSmallModel(3, 1);
    session().CurrentModelRange.Range_VGA_Y_Min = 0;
    session().CurrentModelRange.Range_VGA_Y_Max = 300;
    page.configureVgaLimits(session().CurrentModelRange);
    shell.sessionState.DemoMode = true;
    TKSM_para shown = edited();
    page.showVga(shown, shown, true);

    widgets(page).RzSpinEdit_VGA_Y->setValue(120);
    ASSERT_TRUE(waitFor([this] { return vgaSettled(); }));
    EXPECT_EQ(edited().VGA_Y, 120);
    EXPECT_EQ(device().VGA_Y, 120);
    // Demo writes both copies and asks the shell for one refresh instead of sending. None of the
    // calibration or DDC buttons sends in demo.
    EXPECT_EQ(shell.count("Refresh_AfterChange"), 1);
    for (const char *b : {"rzbtbtn_VGA_Adjust", "rzbtbtn_ADC_Check", "rzbtbtn_VGA_ADC_Check",
                          "rzbtbtn_CVBS_ADC_Check", "rzbtbtn_VGA_DDC"})
        button(b)->click();
    EXPECT_TRUE(requests().empty());
}

TEST_F(InputSourcePageTest, CalibrationAndDdcButtonsByFamily)
{
    // One button click per case. A number of -1 marks a family where that button sends nothing,
    // such as CVBS calibration in family 1 or DDC in family 4.
    struct Case {
        Word family;
        const char *button;
        TSendType kind;
        RequestForm form;
        int number; // -1: nothing sent
        const char *text;
    } cases[] = {
        {3, "rzbtbtn_ADC_Check", SendType_KSM_WriteComPara, RequestForm::ParamValueSign, 73, "Calibration ADC"},
        {3, "rzbtbtn_VGA_ADC_Check", SendType_KSM_WriteComPara, RequestForm::ParamValueSign, 73, "Calibration ADC"},
        {3, "rzbtbtn_CVBS_ADC_Check", SendType_KSM_WriteComPara, RequestForm::ParamValueSign, 74, "Calibration ADC"},
        {1, "rzbtbtn_CVBS_ADC_Check", SendType_KSM_WriteComPara, RequestForm::ParamValueSign, -1, ""},
        {0, "rzbtbtn_VGA_Adjust", SendType_KSM_WriteComPara, RequestForm::ParamValueSign, 45,
         "VGA automatic adjustment"},
        {2, "rzbtbtn_VGA_DDC", SendType_KSM_VGADDC, RequestForm::Param, 84, "VGA-DDC writing"},
        {3, "rzbtbtn_VGA_DDC", SendType_KSM_WriteComPara, RequestForm::ParamValueSign, 75, "Writing DDC"},
        {4, "rzbtbtn_VGA_DDC", SendType_KSM_WriteComPara, RequestForm::ParamValueSign, -1, ""},
    };
    for (const Case &c : cases) {
        // Cleared for each case, so requests() holds only this click's send.
        shell.fakeWorker.requests.clear();
        session().CurrentModelRange.KSM_Protocol = c.family;
        const TKSM_para before = edited();
        button(c.button)->click();
        // No click changes the edited set, whether it sends or not.
        EXPECT_TRUE(edited() == before) << "a button stores nothing";
        if (c.number < 0) {
            EXPECT_TRUE(requests().empty()) << c.button << ' ' << c.family;
            continue;
        }
        ASSERT_EQ(requests().size(), 1u) << c.button << ' ' << c.family;
        const RecordedRequest &r = requests()[0];
        EXPECT_EQ(r.sendType, c.kind) << c.button;
        EXPECT_EQ(r.form, c.form) << c.button;
        EXPECT_EQ(r.nksm_addr, c.number) << c.button;
        // Only the value-and-sign form carries a data word, and it is expected to be 1.
        if (c.form == RequestForm::ParamValueSign) {
            EXPECT_EQ(r.nksm_data, 1) << c.button;
        }
        EXPECT_EQ(r.szMessagestr, QString::fromUtf8(c.text)) << c.button;
        EXPECT_EQ(r.nAddress_No, 2);
    }
}

class EdidPageTest : public InputSourcePageTest
{
protected:
    void SetUp() override
    {
        InputSourcePageTest::SetUp();
        // Family 1 with range300 as the only EDID range. The source list gets the model's six
        // source names, and choosing item 2 makes the shell's EDID source 2.
        useSmallModel(1, 2);
        session().CurrentModelRange.Range_EDID = {range300()};
        for (Word p = 0; p < 6; ++p)
            widgets(page).cbb_EDID_Source->addItem(session().CurrentModelRange.Source_NameArray[p]);
        choose(widgets(page).cbb_EDID_Source, 2); // HDMI1: id 2, group 1
    }
};

TEST_F(EdidPageTest, TheSourceListIsLabelledTheEdidSignalSource)
{
    auto *label = page.findChild<QLabel *>(QStringLiteral("lbl_EDID_Source"));
    ASSERT_NE(label, nullptr);
    const struct {
        int language;
        const char *text;
    } cases[] = {{2, "EDID信号源"}, {7, "Источник сигнала EDID"}, {DefaultLanguageIndex, "EDID signal source"}};
    EXPECT_EQ(label->text(), QStringLiteral("EDID signal source"));
    for (const auto &c : cases) {
        SwitchLanguage(nullptr, c.language, false);
        // The label only changes once the page's designed texts are retranslated after the switch.
        retranslateDesignedTexts(&page);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.text)) << c.language;
    }
}

TEST_F(EdidPageTest, CommitsOnLeavingOrEnterLimitByLevelsAndSendTheSourcesEntry)
{
    EXPECT_EQ(shell.shellState.cut.edidSource, 2);
    // The width maximum of 3840 comes from the chosen source's range. The rate edit is read-only
    // here, so only width and height drive it.
    EXPECT_EQ(widgets(page).RzSpinEditEx_EDID_All_W->Max(), 3840) << "the source's range limits the edits";
    EXPECT_TRUE(widgets(page).RzSpinEditEx_EDID_All_Freq->isReadOnly());

    widgets(page).RzSpinEditEx_EDID_All_W->stepUp();
    widgets(page).RzSpinEditEx_EDID_All_W->stepUp();
    // Steps by the spin buttons do not commit, so the changed mask stays 0.
    EXPECT_EQ(shell.shellState.m_EDID_Changed, 0) << "the spin buttons alone store nothing";

    typeInto(widgets(page).RzSpinEditEx_EDID_All_W, "3840");
    // Enter commits. With a height of 1080, the width of 3840 pulls the rate down to 30. Source 2
    // sets bit 1 << 2 = 4 in the changed mask.
    QTest::keyClick(widgets(page).RzSpinEditEx_EDID_All_W, Qt::Key_Return);
    EXPECT_EQ(widgets(page).RzSpinEditEx_EDID_All_Freq->Value(), 30);
    Word w = 0, h = 0, rate = 0;
    ASSERT_TRUE(GetEdidEntry(edited(), 2, w, h, rate));
    EXPECT_EQ((std::array<Word, 3>{w, h, rate}), (std::array<Word, 3>{3840, 1080, 30}));
    EXPECT_EQ(shell.shellState.m_EDID_Changed, 1 << 2);

    typeInto(widgets(page).RzSpinEditEx_EDID_All_W, "1920");
    // Leaving the edit commits too, and at 1920 wide the rate shown is 60.
    leave(widgets(page).RzSpinEditEx_EDID_All_W);
    EXPECT_EQ(widgets(page).RzSpinEditEx_EDID_All_Freq->Value(), 60);

    // Setup sends a copy of the set that carries source 2's entry, and names HDMI1 in the message
    // text.
    widgets(page).rzbtbtn_EDID_All_Setup->click();
    ASSERT_EQ(requests().size(), 1u);
    const RecordedRequest &r = requests()[0];
    EXPECT_EQ(r.sendType, SendType_ZRA_EDIDparas);
    EXPECT_EQ(r.form, RequestForm::ParaSetSign);
    EXPECT_EQ(r.nSpecialSign, 2);
    EXPECT_EQ(r.szMessagestr, QStringLiteral("Modify the EDID parameters of HDMI1"));
    ASSERT_TRUE(r.paras);
    ASSERT_TRUE(GetEdidEntry(*r.paras, 2, w, h, rate));
    EXPECT_EQ((std::array<Word, 3>{w, h, rate}), (std::array<Word, 3>{1920, 1080, 60}));
}

TEST_F(EdidPageTest, WhatTheCommitsStoreLiesInsideTheEditsLimitsAndIsShown)
{
    const auto &w = widgets(page);
    // Enter first commits 1920, so the entry and the edits agree before the out-of-range texts are
    // tried.
    typeAndEnter(w.RzSpinEditEx_EDID_All_W, "1920"); // the entry holds what the edits show
    expectCommitsStoreWhatIsShown({w.RzSpinEditEx_EDID_All_W, w.RzSpinEditEx_EDID_All_H,
                                   w.RzSpinEditEx_EDID_All_Freq},
                                  [this] {
                                      Word width = 0, height = 0, rate = 0;
                                      EXPECT_TRUE(GetEdidEntry(edited(), 2, width, height, rate));
                                      return std::vector<std::int64_t>{width, height, rate};
                                  });
}

TEST_F(EdidPageTest, DemoSendMovesTheEntryIntoTheDeviceCopy)
{
    // In demo, setup moves the committed entry into the device copy, leaves the changed mask at 0
    // and asks for one refresh instead of sending.
    shell.sessionState.DemoMode = true;
    typeInto(widgets(page).RzSpinEditEx_EDID_All_W, "2000");
    QTest::keyClick(widgets(page).RzSpinEditEx_EDID_All_W, Qt::Key_Return);
    widgets(page).rzbtbtn_EDID_All_Setup->click();
    Word w = 0, h = 0, rate = 0;
    ASSERT_TRUE(GetEdidEntry(device(), 2, w, h, rate));
    EXPECT_EQ(w, 2000);
    EXPECT_EQ(shell.shellState.m_EDID_Changed, 0);
    EXPECT_EQ(shell.count("Refresh_AfterChange"), 1);
    EXPECT_TRUE(requests().empty());
}

class TimingPageTest : public InputSourcePageTest
{
protected:
    void SetUp() override
    {
        InputSourcePageTest::SetUp();
        useSmallModel(0, 2);
        // Family 0 with range165, and increments of 1 so any whole width or height lies on a step.
        // Configuring the panels applies these before the lists are filled.
        session().CurrentModelRange.Range_EDID = {range165()};
        session().CurrentModelRange.Range_LED_W_Increment = 1;
        session().CurrentModelRange.Range_LED_H_Increment = 1;
        page.configurePanels(session().CurrentModelRange);
        // Both preset lists offer resolution numbers 1, 3 and 8, so an item's index and its stored
        // number differ.
        for (QComboBox *list : {widgets(page).cbb_M_DVI_ResoOrd, widgets(page).cbb_M_HDMI_ResoOrd}) {
            list->clear();
            for (int n : {1, 3, 8})
                list->addItem(_(resolutionName(n)));
        }
    }

    // Builds the name of a DVI custom edit: dvi("W") finds RzSpinEditEx_M_DVI_W.
    SpinEdit *dvi(const char *what) { return spin((std::string("RzSpinEditEx_M_DVI_") + what).c_str()); }
};

TEST_F(TimingPageTest, APresetDisablesTheCustomEditsAndSendsNothing)
{
    // Item 2 stores its number 8 as well as the index 2. Any item but item 0 turns the three
    // custom edits off.
    choose(widgets(page).cbb_M_DVI_ResoOrd, 2);
    EXPECT_EQ(edited().ResoIn_DVI_Ord, 8);
    EXPECT_EQ(page.m_ResoOrd_DVI, 2);
    for (const char *e : {"W", "H", "Freq"})
        EXPECT_FALSE(dvi(e)->isEnabled()) << e;
    choose(widgets(page).cbb_M_DVI_ResoOrd, 0);
    EXPECT_EQ(edited().ResoIn_DVI_Ord, 1);
    EXPECT_TRUE(dvi("W")->isEnabled());
    EXPECT_TRUE(requests().empty());
}

TEST_F(TimingPageTest, TheClockLimitsTheCommitsAndAnUnfitStoredTimingIsRefused)
{
    // Number 1, the number of item 0, keeps the custom edits enabled.
    edited().ResoIn_DVI_Ord = 1;
    typeInto(dvi("W"), "1920");
    dvi("Freq")->setValue(60);
    dvi("H")->setValue(1920);
    // Committing a width of 1920 with a height of 1920 and a rate of 60 makes the clock limit pull
    // the rate to at most 60 and the height to at most 1277. Source 0 sets bit 1 in the changed
    // mask.
    QTest::keyClick(dvi("W"), Qt::Key_Return);
    EXPECT_LE(dvi("Freq")->Value(), 60);
    EXPECT_LE(dvi("H")->Value(), 1277);
    EXPECT_EQ(shell.shellState.m_EDID_Changed, 1);

    // A stored custom timing that does not fit, sent without a commit.
    SetEdidEntry(edited(), 0, 1920, 1920, 60);
    // Called directly, so the unfit entry stored just before is sent with no commit. The check
    // refuses it with one prompt and nothing is sent.
    page.rzbtbtn_M_DVI_SetupClick();
    EXPECT_EQ(prompts.prompts.count(OutOfRange), 1);
    EXPECT_TRUE(requests().empty());

    // A fitting 1920 by 1080 at 60 then lets both setup buttons send, DVI first and HDMI second.
    SetEdidEntry(edited(), 0, 1920, 1080, 60);
    page.findChild<QPushButton *>(QStringLiteral("rzbtbtn_M_DVI_Setup"))->click();
    page.findChild<QPushButton *>(QStringLiteral("rzbtbtn_M_HDMI_Setup"))->click();
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_EQ(requests()[0].sendType, SendType_KSM_SetupParas);
    EXPECT_EQ(requests()[0].nSpecialSign, 2);
    EXPECT_EQ(requests()[0].szMessagestr, QStringLiteral("Modify the DVI EDID parameters of the video processor"));
    EXPECT_EQ(requests()[1].nSpecialSign, 4);
}

TEST_F(TimingPageTest, WhatTheCommitsStoreLiesInsideTheEditsLimitsAndIsShown)
{
    edited().ResoIn_DVI_Ord = 1;
    edited().ResoIn_HDMI_Ord = 1;
    // Source 0 is DVI and source 1 is HDMI. Each input's edits store into the entry of that
    // source.
    for (const Word source : {0, 1}) {
        const QString input = source == 0 ? QStringLiteral("DVI") : QStringLiteral("HDMI");
        const auto edit = [&](const char *what) {
            return spin(QStringLiteral("RzSpinEditEx_M_%1_%2").arg(input, what).toLatin1().constData());
        };
        // Enter first commits 1280, so the entry holds what the edits show before the out-of-range
        // texts are typed.
        typeAndEnter(edit("W"), "1280"); // the entry holds what the edits show
        expectCommitsStoreWhatIsShown({edit("W"), edit("H"), edit("Freq")}, [this, source] {
            Word width = 0, height = 0, rate = 0;
            EXPECT_TRUE(GetEdidEntry(edited(), source, width, height, rate));
            return std::vector<std::int64_t>{width, height, rate};
        });
    }
}

TEST_F(TimingPageTest, ShowingSelectsThePresetOrStoresItemZerosNumber)
{
    // The device's two sets hold a listed number; the set shown is another.
    edited().ResoIn_HDMI_Ord = device().ResoIn_HDMI_Ord = 8;
    TKSM_para shown = device();
    shown.ResoIn_DVI_Ord = 3;
    // 12 is not among 1, 3 and 8, so the HDMI list falls back to item 0, and its number 1 is
    // written into the shown set and both device copies. Number 3 selects item 1 in the DVI list.
    shown.ResoIn_HDMI_Ord = 12; // not offered: item 0 and its number
    SetEdidEntry(shown, 1, 1280, 720, 50);
    page.showTimings(shown, TKSM_para{}, false);
    EXPECT_EQ(widgets(page).cbb_M_DVI_ResoOrd->currentIndex(), 1);
    EXPECT_EQ(widgets(page).cbb_M_HDMI_ResoOrd->currentIndex(), 0);
    EXPECT_EQ(shown.ResoIn_HDMI_Ord, 1);
    EXPECT_EQ(edited().ResoIn_HDMI_Ord, 1) << "the number of item 0 in both sets of the device";
    EXPECT_EQ(device().ResoIn_HDMI_Ord, 1);
    // The stored 720 lies outside the height edit's limits, which show 768 instead.
    EXPECT_EQ(spin("RzSpinEditEx_M_HDMI_H")->Value(), 768) << "shown inside the edit's limits";
    // Showing the set, even when it rewrites a number, makes no shell call.
    EXPECT_TRUE(shell.calls.empty());
}

} // namespace
