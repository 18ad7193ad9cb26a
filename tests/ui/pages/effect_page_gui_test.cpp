// The picture and sound page on a recording shell: the debounced values
// (delay timers shortened), the two lists, the rows by family and the show
// step.

#include "page_gui_fixture.h"

#include "model/param_numbering.h"
#include "ui/pages/debounced_param_control.h"
#include "ui/pages/effect_page.h"
#include "ui/pages/effect_rules.h"
#include "ui/common/spin_edit.h"
#include "ui/support/operator_input.h"
#include "ui/support/widget_access.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <tuple>

namespace {

// The prompt a running job and a refused request both raise; the tests count it in the prompt
// table.
const QString Busy = QStringLiteral("Is communication, please try again later!");

class EffectPageTest : public PageGuiTest
{
protected:
    void SetUp() override
    {
        PageGuiTest::SetUp();
        useSmallModel(3, 1);
        // Every maximum is raised to 100 so the values below fit, and the delay interval of 1
        // makes `settle` wait only briefly for the writes.
        for (const DebouncedParam &p : EffectParams)
            session().CurrentModelRange.*p.maxField = 100;
        page.configureRanges(session().CurrentModelRange);
        page.setDelayInterval(1);
    }

    // Controls are found by object name: a fixed prefix per control kind followed by the
    // parameter's name.
    SpinEdit *edit(const char *name) { return child<SpinEdit>("RzSpinEditEx_Effect_", name); }
    QSlider *bar(const char *name) { return child<QSlider>("advtrckbr_Effect_", name); }
    QTimer *timer(const char *name) { return child<QTimer>("tmr_Effect_", name); }

    template <class T>
    T *child(const char *prefix, const char *name)
    {
        return page.findChild<T *>(QString::fromLatin1(prefix) + QString::fromLatin1(name));
    }

    // Every delay timer has fired (or none was started).
    bool settled()
    {
        // A timer is active only while an edit waits for its pause; all of them idle means every
        // pending edit has been written or dropped.
        for (QTimer *t : page.delayTimers)
            if (t->isActive())
                return false;
        return true;
    }

    void settle() { ASSERT_TRUE(waitFor([this] { return settled(); })); }

    EffectPage page{shell};
};

TEST_F(EffectPageTest, ABurstOfTrackBarMovesSendsOneRequestWithTheFinalValue)
{
    shell.shellState.m_ApplyAll = true;
    device().Brightness = 7;
    // Eight moves restart the same delay timer, so only the last value, 80, reaches the worker
    // once the timer fires.
    for (int v = 10; v <= 80; v += 10)
        bar("Bright")->setValue(v);
    EXPECT_EQ(edit("Bright")->Value(), 80) << "the spin edit follows the bar";
    EXPECT_TRUE(timer("Bright")->isActive());
    EXPECT_TRUE(shell.fakeWorker.requests.empty()) << "nothing before the pause";
    settle();

    ASSERT_EQ(shell.fakeWorker.requests.size(), 1u);
    const RecordedRequest &r = shell.fakeWorker.requests.front();
    EXPECT_EQ(r.form, RequestForm::ParamValueSign);
    EXPECT_EQ(r.sendType, SendType_KSM_WriteComPara);
    EXPECT_EQ(r.nksm_addr, 6);
    EXPECT_EQ(r.nksm_data, 80);
    EXPECT_EQ(r.nSpecialSign, 0);
    EXPECT_EQ(r.nksmtype, 1000);
    EXPECT_EQ(r.nAddress_No, 2);
    EXPECT_TRUE(r.bApplyAll);
    EXPECT_EQ(r.hdl, shell.handle);
    EXPECT_EQ(r.szMessagestr, QStringLiteral("Modify the brightness of the video processor"));
    // The edited copy takes the value as soon as the request is staged; the device copy keeps 7.
    EXPECT_EQ(edited().Brightness, 80);
    EXPECT_EQ(device().Brightness, 7) << "the device copy waits for the read-back";
}

TEST_F(EffectPageTest, TypingAboveMaxShowsMaxAtOnceBelowMinIsRaisedWhenTheTimerFires)
{
    // Family 0 with a red gain minimum of 10, so typing below 10 can be checked.
    session().CurrentModelRange.KSM_Protocol = 0;
    session().CurrentModelRange.Range_ColorTemp_R_Min = 10;
    page.configureRanges(session().CurrentModelRange);

    SpinEdit *red = edit("ColorTemp_R");
    red->selectAll();
    // Typing 150 into a range that ends at 100 is cut to 100 while typing, and the write uses
    // family 0's red-gain number 35.
    QTest::keyClicks(red, "150");
    EXPECT_EQ(red->Value(), 100) << "above Max: Max at once";
    EXPECT_EQ(bar("ColorTemp_R")->value(), 100);
    settle();
    ASSERT_EQ(shell.fakeWorker.requests.size(), 1u);
    EXPECT_EQ(shell.fakeWorker.requests[0].nksm_addr, 35);
    EXPECT_EQ(shell.fakeWorker.requests[0].nksm_data, 100);

    red->selectAll();
    // A value below the minimum stays in the text while it is typed but already reads as 10; when
    // the timer fires the text is raised to 10, and 10 is sent and stored.
    QTest::keyClicks(red, "5");
    EXPECT_EQ(red->cleanText(), "5") << "below Min is shown while the operator types";
    EXPECT_EQ(red->Value(), 10) << "but reads Min";
    settle();
    EXPECT_EQ(red->cleanText(), "10");
    EXPECT_EQ(bar("ColorTemp_R")->value(), 10);
    ASSERT_EQ(shell.fakeWorker.requests.size(), 2u);
    EXPECT_EQ(shell.fakeWorker.requests[1].nksm_data, 10);
    EXPECT_EQ(edited().ColorTemp_R, 10);
}

TEST_F(EffectPageTest, WhatEveryEditSendsAndStoresLiesInsideItsLimits)
{
    session().CurrentModelRange.KSM_Protocol = 1; // every value has a number
    for (const DebouncedParam &p : EffectParams) {
        session().CurrentModelRange.*p.minField = 10;
        session().CurrentModelRange.*p.maxField = 90;
    }
    page.configureRanges(session().CurrentModelRange);
    for (const DebouncedParam &p : EffectParams) {
        SpinEdit *e = edit(p.name);
        // Each case starts from a settled 50 with the request list emptied, so only what the typed
        // text causes is counted.
        for (const OutOfRangeText &c : outOfRangeTexts(e)) {
            SCOPED_TRACE(std::string(p.name) + ' ' + c.what);
            e->setValue(50);
            settle();
            shell.fakeWorker.requests.clear();
            e->setFocus();
            typeInto(e, c.text);
            settle(); // the delay timer writes, the operator still in the edit
            // The shown text, the control's value and the stored field must all agree and lie in
            // 10..90.
            const std::int64_t shown = e->cleanText().toLongLong();
            EXPECT_GE(shown, 10);
            EXPECT_LE(shown, 90);
            EXPECT_EQ(e->Value(), shown);
            EXPECT_EQ(ReadParamField(edited(), p.field), shown);
            // What was typed and refused (letters, or any key where typing
            // is off) sends nothing; anything else sends what is shown.
            if (e->cleanText() == "50" && c.text != "50") {
                EXPECT_TRUE(shell.fakeWorker.requests.empty());
            } else {
                ASSERT_EQ(shell.fakeWorker.requests.size(), 1u);
                EXPECT_EQ(shell.fakeWorker.requests[0].nksm_data, shown);
            }
        }
    }
}

TEST_F(EffectPageTest, ColourGainNumbersByFamily)
{
    struct Case {
        Word family;
        const char *name;
        Byte number;
    } cases[] = {{3, "ColorTemp_R", 11}, {0, "ColorTemp_R", 35}, {0, "ColorTemp_G", 37},
                 {0, "ColorTemp_B", 36}, {1, "ColorTemp_B", 13}, {0, "Audio_Volume_H", 31}};
    for (const Case &c : cases) {
        shell.fakeWorker.requests.clear();
        session().CurrentModelRange.KSM_Protocol = c.family;
        // Switching between 5 and 6 makes sure the value changes, so each case sends exactly one
        // request.
        edit(c.name)->setValue(edit(c.name)->Value() == 5 ? 6 : 5);
        settle();
        ASSERT_EQ(shell.fakeWorker.requests.size(), 1u) << c.name;
        EXPECT_EQ(shell.fakeWorker.requests[0].nksm_addr, c.number) << c.name << " family " << c.family;
    }
}

TEST_F(EffectPageTest, NothingLeavesTheControlWithoutANumberABusyLinkOrARefusal)
{
    // A family without numbers: silently nothing.
    session().CurrentModelRange.KSM_Protocol = 4;
    edited().Contrast = 50;
    edit("Contrast")->setValue(60);
    settle();
    EXPECT_TRUE(shell.fakeWorker.requests.empty());
    EXPECT_EQ(edited().Contrast, 50);
    EXPECT_EQ(edit("Contrast")->Value(), 60) << "the control keeps the edit";
    EXPECT_TRUE(prompts.prompts.asked.empty());

    // Sharpness has no family-0 number.
    session().CurrentModelRange.KSM_Protocol = 0;
    edit("Sharpness")->setValue(3);
    settle();
    EXPECT_TRUE(shell.fakeWorker.requests.empty());

    // A running job: one message, nothing stored.
    session().CurrentModelRange.KSM_Protocol = 1;
    // With the link busy the edit stays on the control, nothing is stored and the busy prompt is
    // shown once.
    shell.fakeWorker.linkBusy = true;
    edit("Contrast")->setValue(70);
    settle();
    EXPECT_EQ(prompts.prompts.count(Busy), 1);
    EXPECT_EQ(edited().Contrast, 50);
    EXPECT_EQ(edit("Contrast")->Value(), 70);

    // The worker already holds a request: the same message, and the stored
    // value goes back.
    shell.fakeWorker.linkBusy = false;
    // The worker refuses to take the request: the prompt count rises to 2 and the stored contrast
    // stays 50.
    shell.fakeWorker.refuseStaging = true;
    edit("Contrast")->setValue(80);
    settle();
    EXPECT_EQ(prompts.prompts.count(Busy), 2);
    EXPECT_EQ(edited().Contrast, 50) << "a refused request leaves the old value";
    EXPECT_TRUE(shell.fakeWorker.requests.empty());
}

TEST_F(EffectPageTest, DemoModeChangesBothCopiesWhateverTheFamily)
{
    // In demo mode family 4, which has no numbers, still changes both copies, sends nothing and
    // asks the shell for one refresh.
    shell.sessionState.DemoMode = true;
    session().CurrentModelRange.KSM_Protocol = 4;
    session().CurrentModelRange.Range_Saturation_Max = 100;
    session().CurrentModelRange.Range_Saturation_Min = 20;
    page.configureRanges(session().CurrentModelRange);
    edit("Saturation")->setValue(0); // clamped by the edit itself to 20
    edit("Saturation")->setValue(30);
    settle();
    EXPECT_EQ(edited().Saturation, 30);
    EXPECT_EQ(device().Saturation, 30);
    EXPECT_TRUE(shell.fakeWorker.requests.empty());
    EXPECT_EQ(shell.count("Refresh_AfterChange"), 1);
}

TEST_F(EffectPageTest, ListsWriteAtOnceAndFollowTheirEnableRules)
{
    page.Init_EffectEnable(true);
    page.Init_AudioEnable(true);
    // With audio off, setting up the audio controls again leaves the volume edit disabled.
    edited().Audio_Status = false;
    page.Init_AudioEnable(true);
    EXPECT_FALSE(edit("Audio_Volume")->isEnabled());

    // The audio on/off number by family: 29 for family 0, 89 for family 2, 93 for family 3.
    for (auto [family, number] : {std::pair{0, 29}, {2, 89}, {3, 93}}) {
        shell.fakeWorker.requests.clear();
        edited().Audio_Status = false;
        session().CurrentModelRange.KSM_Protocol = Word(family);
        choose(widgets(page).cbb_Effect_Audio_Status, 1);
        ASSERT_EQ(shell.fakeWorker.requests.size(), 1u);
        EXPECT_EQ(shell.fakeWorker.requests[0].nksm_addr, number);
        EXPECT_EQ(shell.fakeWorker.requests[0].nksm_data, 1);
        EXPECT_EQ(shell.fakeWorker.requests[0].szMessagestr, QStringLiteral("Open the audio of the video processor"));
        EXPECT_TRUE(edited().Audio_Status);
        // The choice is only staged here, so the volume stays disabled until the job ends.
        EXPECT_FALSE(edit("Audio_Volume")->isEnabled()) << "enabled when the job has ended";
    }

    // Choosing list entry 1 stores type 1 and disables all three gain edits and bars; the message
    // names that entry "Warm".
    choose(widgets(page).cbb_Effect_ColorTemp_Type, 1);
    EXPECT_EQ(edited().ColorTemp_Type, 1);
    for (const char *gain : {"ColorTemp_R", "ColorTemp_G", "ColorTemp_B"}) {
        EXPECT_FALSE(edit(gain)->isEnabled()) << gain;
        EXPECT_FALSE(bar(gain)->isEnabled()) << gain;
    }
    EXPECT_EQ(shell.fakeWorker.requests.back().szMessagestr,
              QStringLiteral("Set the color temperature type of the video processor to Warm"));
    choose(widgets(page).cbb_Effect_ColorTemp_Type, 0);
    EXPECT_TRUE(edit("ColorTemp_R")->isEnabled());

    // Refused: the type goes back, and the gains follow it.
    shell.fakeWorker.refuseStaging = true;
    // A refused choice puts the type back to 0, so the gains stay enabled.
    choose(widgets(page).cbb_Effect_ColorTemp_Type, 3);
    EXPECT_EQ(edited().ColorTemp_Type, 0);
    EXPECT_TRUE(edit("ColorTemp_R")->isEnabled());

    // Demo: volume, treble and bass follow the choice at once, whichever way.
    shell.fakeWorker.refuseStaging = false;
    shell.sessionState.DemoMode = true;
    int refreshes = 0;
    // In demo each choice updates the device copy and the level controls at once, and each choice
    // adds exactly one refresh.
    for (const bool open : {false, true, false}) {
        choose(widgets(page).cbb_Effect_Audio_Status, open ? 1 : 0);
        EXPECT_EQ(device().Audio_Status, open);
        for (const char *level : {"Audio_Volume", "Audio_Volume_H", "Audio_Volume_L"}) {
            EXPECT_EQ(edit(level)->isEnabled(), open) << level << ' ' << open;
            EXPECT_EQ(bar(level)->isEnabled(), open) << level << ' ' << open;
        }
        EXPECT_EQ(shell.count("Refresh_AfterChange"), ++refreshes);
    }
}

TEST_F(EffectPageTest, ShowingClampsDropsChangedPendingEditsAndNeverWrites)
{
    session().CurrentModelRange.Range_Bright_Max = 60;
    page.configureRanges(session().CurrentModelRange);
    // A minute-long interval keeps the pending edits pending while `showParas` runs.
    page.setDelayInterval(60000); // pending edits stay pending here

    edit("Bright")->setValue(20);
    edit("Contrast")->setValue(20);
    ASSERT_TRUE(timer("Bright")->isActive());
    // Contrast is 33 in both the shown and the previous set, so it counts as unchanged, while
    // brightness 90 changes and is above the maximum of 60.
    TKSM_para shown, previous;
    previous.Contrast = 33;
    shown.Contrast = 33;
    shown.Brightness = 90; // above the model's maximum
    shown.ColorTemp_Type = 2;
    shown.Audio_Status = false;
    page.showParas(shown, previous, false);

    EXPECT_EQ(shown.Brightness, 60) << "the shown set takes the clamped value";
    EXPECT_EQ(edit("Bright")->Value(), 60);
    EXPECT_EQ(bar("Bright")->value(), 60);
    EXPECT_FALSE(timer("Bright")->isActive()) << "a changed value drops the pending edit";
    EXPECT_TRUE(timer("Contrast")->isActive()) << "an unchanged value keeps it";
    EXPECT_EQ(edit("Contrast")->Value(), 20);
    EXPECT_EQ(widgets(page).cbb_Effect_ColorTemp_Type->currentIndex(), 2);
    EXPECT_EQ(widgets(page).cbb_Effect_Audio_Status->currentIndex(), 0);

    // A forced show replaces even unchanged values and drops their pending edits; showing never
    // sends a request or calls the shell.
    page.showParas(shown, previous, true);
    EXPECT_EQ(edit("Contrast")->Value(), 33) << "a forced show shows everything";
    EXPECT_FALSE(timer("Contrast")->isActive());
    EXPECT_TRUE(shell.fakeWorker.requests.empty());
    EXPECT_TRUE(shell.calls.empty());
}

TEST_F(EffectPageTest, OnlyBrightnessSharpnessRedAndVolumeTakeTyping)
{
    for (const DebouncedParam &p : EffectParams) {
        SpinEdit *e = edit(p.name);
        ASSERT_NE(e, nullptr) << p.name;
        EXPECT_EQ(e->typing(), p.typing) << p.name;
    }
    // Dynamic contrast has a spin edit but no track bar.
    EXPECT_EQ(bar("Dycontrast"), nullptr) << "dynamic contrast has no track bar";
}

} // namespace

// The colour-temperature and audio lists stand in the column of their
// group's rows: from the track bars' left edge to the spin edits' right.
TEST_F(EffectPageTest, TheListsStandInTheColumnOfTheirRows)
{
    // The page must be shown for the layout to place the widgets; a missing widget gives an empty
    // rectangle, so its edges fail the comparison.
    page.show();
    const auto place = [this](const char *name) {
        auto *w = page.findChild<QWidget *>(QString::fromLatin1(name));
        return w ? QRect(w->mapTo(&page, QPoint(0, 0)), w->size()) : QRect();
    };
    for (const auto &[list, bar, edit] :
         {std::tuple{"cbb_Effect_ColorTemp_Type", "advtrckbr_Effect_ColorTemp_R", "RzSpinEditEx_Effect_ColorTemp_R"},
          std::tuple{"cbb_Effect_Audio_Status", "advtrckbr_Effect_Audio_Volume", "RzSpinEditEx_Effect_Audio_Volume"},
          std::tuple{"cbb_Effect_ColorTemp_Type", "advtrckbr_Effect_Bright", "RzSpinEditEx_Effect_Bright"}}) {
        EXPECT_EQ(place(list).left(), place(bar).left()) << list;
        EXPECT_EQ(place(list).right(), place(edit).right()) << list;
    }
}
