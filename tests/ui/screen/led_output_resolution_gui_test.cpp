// The output resolution sheet of family 0 on catalogue models: presets with
// the non-standard question, the mode written at once, the custom timing and
// LED commits, the limits the output resolution leaves, the two send buttons
// and the local apply of demo mode.

#include "led_page_fixture.h"

#include "model/tables.h"
#include "ui/screen/output_resolution_rules.h"
#include "ui/common/quiet_write.h"
#include "ui/common/spin_rules.h"
#include "ui/support/operator_input.h"
#include "ui/support/widget_access.h"

using namespace ledmodels;

namespace {

// The prompt text is matched exactly to count how often a preset asks before it is used.
const QString NonStandard = QStringLiteral(
    "Non-standard signal may not be displayed on an ordinary monitor, the proposed use of the "
    "recommended liquid crystal display! whether or not to continue?");
const QString BeyondClock = QStringLiteral("Custom output resolution beyond the available conditions!");
constexpr Word SevenPresets = 22866; // family 0, numbers 1, 3 to 8, 7 standard

// Builds on the LED page fixture. The helpers put the page in manual output resolution and read
// the three custom timing edits.
class OutputResolutionTest : public LedPageTest
{
protected:
    // The device runs manual output resolution with number ord.
    void manualModel(Word ord, bool demo = false)
    {
        useModel(Family0, demo);
        TKSM_para state = device().KSM_Para;
        state.ResoOut_Mode = true;
        state.ResoOut_Ord = ord;
        // The page is shown from the changed set first, then the device state takes the same set,
        // so the edited and device states agree before each test acts.
        show(state);
        device().KSM_Para.Assign(state);
    }
    bool customEditsEnabled() const
    {
        // True only when all three custom edits are enabled.
        return widgets(page).RzSpinEditEx_M_Out_ResoL->isEnabled()
               && widgets(page).RzSpinEditEx_M_Out_ResoV->isEnabled()
               && widgets(page).RzSpinEditEx_M_Out_ResoFreq->isEnabled();
    }
    ResolutionTiming custom() const
    {
        return {Word(widgets(page).RzSpinEditEx_M_Out_ResoL->Value()),
                Word(widgets(page).RzSpinEditEx_M_Out_ResoV->Value()),
                Word(widgets(page).RzSpinEditEx_M_Out_ResoFreq->Value())};
    }
};

TEST_F(OutputResolutionTest, PresetsAskBeforeANonStandardOne)
{
    // An ordAfter of 0 marks the cancelled choice; otherwise it is the number the set must hold
    // afterwards.
    struct Case {
        Word model;
        const char *preset;
        bool asks;
        PromptAnswer answer;
        Word ordAfter; // 0: the set keeps its number
        bool custom;
    };
    const Case cases[] = {
        {Family0, "2048*1152@60Hz", false, PromptAnswer::Ok, 10, false},      // item 9, standard
        {Family0, "2304*1024@60Hz", true, PromptAnswer::Ok, 11, false},       // item 10 asks
        {Family0, "2304*1024@60Hz", true, PromptAnswer::Cancel, 0, false},    // Cancel keeps the set
        {Family0, "Custom", true, PromptAnswer::Ok, 1, true},                 // always asks
        {SevenPresets, "1920*1080@60Hz", false, PromptAnswer::Ok, 8, false},  // seven numbers: none asks
        {SevenPresets, "1024*768@60Hz", false, PromptAnswer::Ok, 3, false},
    };
    for (const Case &c : cases) {
        useModel(c.model);
        // Each case clears the recorded prompts and sets the answer to the non-standard question
        // before choosing.
        prompts.prompts.asked.clear();
        prompts.prompts.answer(NonStandard, c.answer);
        const Word before = edited().ResoOut_Ord;
        const QString shownBefore = widgets(page).cbb_M_Out_ResoOrd->currentText();
        choose(widgets(page).cbb_M_Out_ResoOrd, QString::fromLatin1(c.preset));
        EXPECT_EQ(prompts.prompts.count(NonStandard), c.asks ? 1 : 0) << c.preset;
        // A cancelled question restores the list text and leaves the set and the change flag as
        // they were.
        if (c.ordAfter == 0) {
            EXPECT_EQ(edited().ResoOut_Ord, before) << c.preset;
            EXPECT_EQ(widgets(page).cbb_M_Out_ResoOrd->currentText(), shownBefore) << "the list shows the set again";
            EXPECT_FALSE(shell.shellState.m_Reso_Changed);
        } else {
            EXPECT_EQ(edited().ResoOut_Ord, c.ordAfter) << c.preset;
            EXPECT_EQ(customEditsEnabled(), c.custom) << c.preset;
            EXPECT_TRUE(shell.shellState.m_Reso_Changed);
        }
        // Choosing a preset only stages it; nothing is sent.
        EXPECT_TRUE(shell.fakeWorker.requests.empty());
    }
}

TEST_F(OutputResolutionTest, TheModeIsWrittenAtOnce)
{
    useModel(Family0);
    ASSERT_FALSE(edited().ResoOut_Mode);
    // Unlike a preset, the mode radio sends a single-parameter write at once and then updates the
    // set and the manual controls.
    widgets(page).rzrdbtn_M_Reso_User->click();
    ASSERT_EQ(shell.fakeWorker.requests.size(), 1u);
    const RecordedRequest &r = shell.fakeWorker.requests[0];
    EXPECT_EQ(r.form, RequestForm::ParamValueSign);
    EXPECT_EQ(r.sendType, SendType_KSM_WriteComPara);
    EXPECT_EQ(std::tuple(int(r.nksm_addr), int(r.nksm_data), int(r.nSpecialSign)), std::tuple(17, 1, 0));
    EXPECT_EQ(r.szMessagestr,
              "Modify the output resolution mode of the video processor for user manual settings");
    EXPECT_TRUE(edited().ResoOut_Mode);
    EXPECT_TRUE(widgets(page).cbb_M_Out_ResoOrd->isEnabled());
    EXPECT_TRUE(widgets(page).rzbtbtn_M_Out_ResoSet->isEnabled());

    // The mode in force again: nothing written.
    widgets(page).rzrdbtn_M_Reso_User->click();
    EXPECT_EQ(shell.fakeWorker.requests.size(), 1u);

    // Busy: nothing staged, the set and the buttons keep the mode in force.
    shell.fakeWorker.linkBusy = true;
    widgets(page).rzrdbtn_M_Reso_Auto->click();
    EXPECT_EQ(shell.fakeWorker.requests.size(), 1u);
    EXPECT_TRUE(edited().ResoOut_Mode);
    EXPECT_TRUE(widgets(page).rzrdbtn_M_Reso_User->isChecked());
    EXPECT_FALSE(widgets(page).rzrdbtn_M_Reso_Auto->isChecked());
    EXPECT_TRUE(widgets(page).cbb_M_Out_ResoOrd->isEnabled());

    // Once the link is free, the same click writes data 0 and closes the preset list and the
    // custom edits.
    shell.fakeWorker.linkBusy = false;
    widgets(page).rzrdbtn_M_Reso_Auto->click();
    ASSERT_EQ(shell.fakeWorker.requests.size(), 2u);
    EXPECT_EQ(shell.fakeWorker.requests[1].nksm_data, 0);
    EXPECT_EQ(shell.fakeWorker.requests[1].szMessagestr,
              "Modify the output resolution mode of the video processor for automatic system matching");
    EXPECT_FALSE(widgets(page).cbb_M_Out_ResoOrd->isEnabled());
    EXPECT_FALSE(customEditsEnabled());
}

TEST_F(OutputResolutionTest, DemoModeKeepsTheModeInTheDeviceState)
{
    // In demo mode nothing is sent: the mode goes straight into the device state and the shell
    // refreshes once.
    useModel(Family0, true);
    widgets(page).rzrdbtn_M_Reso_User->click();
    EXPECT_TRUE(shell.fakeWorker.requests.empty());
    EXPECT_TRUE(edited().ResoOut_Mode);
    EXPECT_TRUE(device().KSM_Para.ResoOut_Mode);
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"Refresh_AfterChange"}));
}

TEST_F(OutputResolutionTest, CustomTimingCommitsKeepItInTheClock)
{
    manualModel(1);
    TKSM_para &p = edited();
    // Height and rate are set quietly, so only the width commit below runs the clock fit.
    setValueQuietly(widgets(page).RzSpinEditEx_M_Out_ResoV, 1080);
    setValueQuietly(widgets(page).RzSpinEditEx_M_Out_ResoFreq, 60);
    typeInto(widgets(page).RzSpinEditEx_M_Out_ResoL, QStringLiteral("3840"));
    pressEnter(widgets(page).RzSpinEditEx_M_Out_ResoL);
    // The width commit keeps 3840 and cuts the height to 642, writing all three fields and marking
    // the resolution changed.
    EXPECT_EQ(custom(), (ResolutionTiming{3840, 642, 60}));
    EXPECT_EQ((ResolutionTiming{p.ResoOut_L, p.ResoOut_V, p.ResoOut_Freq}), (ResolutionTiming{3840, 642, 60}));
    EXPECT_TRUE(shell.shellState.m_Reso_Changed);

    // A height committed at 60 Hz narrows the width to what the clock leaves.
    typeInto(widgets(page).RzSpinEditEx_M_Out_ResoV, QStringLiteral("1080"));
    leave(widgets(page).RzSpinEditEx_M_Out_ResoV);
    // This time the typed height stays and the width is cut instead, so the field just committed
    // is the one kept.
    EXPECT_EQ(custom(), (ResolutionTiming{2284, 1080, 60}));
    EXPECT_EQ(p.ResoOut_L, 2284);
}

// The custom output timing and the LED size of family 0: a commit stores
// what the six edits show, each inside its limits, whatever was typed.
TEST_F(OutputResolutionTest, WhatACommitStoresLiesInsideTheEditsLimitsAndIsShown)
{
    manualModel(1);
    const auto &w = widgets(page);
    // The LED rate edit is looked up by name, while the other five come from widgets().
    SpinEdit *const edits[6] = {w.RzSpinEditEx_M_Out_ResoL, w.RzSpinEditEx_M_Out_ResoV,
                                w.RzSpinEditEx_M_Out_ResoFreq, w.RzSpinEditEx_M_LED_W,
                                w.RzSpinEditEx_M_LED_H, control("RzSpinEditEx_M_LED_Freq")};
    const TKSM_para &p = edited();
    for (SpinEdit *edit : edits) {
        // Each out-of-range text is committed in turn. After every commit, all six edits, not only
        // the one typed into, must show the six stored fields.
        commitEachOutOfRangeText(edit, [&] {
            expectEditsShowWhatIsStored({edits, edits + 6},
                                        {p.ResoOut_L, p.ResoOut_V, p.ResoOut_Freq, p.LED_W, p.LED_H, p.LED_Freq});
        });
    }
}

TEST_F(OutputResolutionTest, ShowingACustomTimingBringsItIntoTheClock)
{
    useModel(Family0);
    TKSM_para state = device().KSM_Para;
    state.ResoOut_Mode = true;
    state.ResoOut_Ord = 1;
    state.ResoOut_L = 3840;
    state.ResoOut_V = 1080;
    state.ResoOut_Freq = 60;
    // Init_ResoOutRange fits the passed state in place, turning 1080 lines into 642, and the LED
    // limits and edit bounds follow the fitted output.
    page->Init_ResoOutRange(state);
    EXPECT_EQ((ResolutionTiming{state.ResoOut_L, state.ResoOut_V, state.ResoOut_Freq}),
              (ResolutionTiming{3840, 642, 60}));
    const LedLimits &led = shell.shellState.led;
    EXPECT_EQ(std::tuple(led.m_LED_W_Max, led.m_LED_H_Max, led.m_LED_Freq_Max), std::tuple(3840u, 642u, 60u));
    EXPECT_EQ(std::tuple(led.m_LED_W_Min, led.m_LED_H_Min), std::tuple(62u, 48u)) << "image 1's minimum";
    EXPECT_EQ(widgets(page).RzSpinEditEx_M_LED_H->Max(), 642);
    EXPECT_EQ(widgets(page).RzSpinEditEx_M_LED_W->Min(), 62);
    // The window ranges are set up once, with the fitted size.
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"Init_WindowOutRange 3840 642"}));

    state.ResoOut_Mode = false;
    // In automatic mode the LED minimum no longer comes from image 1.
    page->Init_ResoOutRange(state);
    EXPECT_EQ(std::tuple(led.m_LED_W_Min, led.m_LED_H_Min), std::tuple(1024u, 320u));
}

TEST_F(OutputResolutionTest, LedCommitsFollowTheModeTheDeviceRuns)
{
    manualModel(8); // 1920 x 1080
    TKSM_para &p = edited();
    const Word h = p.LED_H, f = p.LED_Freq;
    // A width of 3000 is clamped to the 1920 of the running output. Height and rate stay, the edit
    // shows the clamped value, and the canvas is rebuilt once.
    typeInto(widgets(page).RzSpinEditEx_M_LED_W, QStringLiteral("3000"));
    leave(widgets(page).RzSpinEditEx_M_LED_W);
    EXPECT_EQ(p.LED_W, 1920) << "no wider than the output";
    EXPECT_EQ(std::tuple(p.LED_H, p.LED_Freq), std::tuple(h, f));
    EXPECT_EQ(widgets(page).RzSpinEditEx_M_LED_W->Value(), 1920);
    EXPECT_TRUE(shell.shellState.m_LED_Changed);
    EXPECT_EQ(shell.count("rebuildCanvas"), 1);
}

TEST_F(OutputResolutionTest, DemoHeightCommitCopiesPendingOutputFields)
{
    manualModel(8, true);
    edited().ResoOut_Ord = 3; // chosen, not sent
    // A width commit leaves the device's output number at 8. The height commit then copies the
    // pending number 3 across, and the resolution change flag ends cleared.
    pressEnter(widgets(page).RzSpinEditEx_M_LED_W);
    EXPECT_EQ(device().KSM_Para.ResoOut_Ord, 8) << "the width commit copies nothing";
    pressEnter(widgets(page).RzSpinEditEx_M_LED_H);
    EXPECT_EQ(device().KSM_Para.ResoOut_Ord, 3);
    EXPECT_FALSE(shell.shellState.m_Reso_Changed);
}

TEST_F(OutputResolutionTest, SendButtonsStageTheirGroups)
{
    manualModel(8);
    // Both buttons stage the whole edited set as one parameter-set request. Only nSpecialSign and
    // the message tell them apart: 8 for the LED group and 1 for the output resolution.
    widgets(page).rzbtbtn_M_LED_Setup->click();
    widgets(page).rzbtbtn_M_Out_ResoSet->click();
    ASSERT_EQ(shell.fakeWorker.requests.size(), 2u);
    const RecordedRequest &led = shell.fakeWorker.requests[0];
    const RecordedRequest &reso = shell.fakeWorker.requests[1];
    for (const RecordedRequest *r : {&led, &reso}) {
        EXPECT_EQ(r->form, RequestForm::ParaSetSign);
        EXPECT_EQ(r->sendType, SendType_KSM_SetupParas);
        ASSERT_TRUE(r->paras);
        EXPECT_TRUE(*r->paras == edited());
    }
    EXPECT_EQ(led.nSpecialSign, 8);
    EXPECT_EQ(led.szMessagestr, "Modify the LED screen parameters of the video processor");
    EXPECT_EQ(reso.nSpecialSign, 1);
    EXPECT_EQ(reso.szMessagestr, "Set video processor output resolution");
}

TEST_F(OutputResolutionTest, ACustomTimingBeyondTheClockIsRefused)
{
    // Checked both live and in demo mode. 3840 x 1080 at 60 Hz is beyond the clock, which fits
    // only 642 lines at that width, so the send asks the refusal question and changes nothing.
    for (const bool demo : {false, true}) {
        manualModel(1, demo);
        TKSM_para &p = edited();
        p.ResoOut_L = 3840;
        p.ResoOut_V = 1080;
        p.ResoOut_Freq = 60;
        const TKSM_para state = device().KSM_Para;
        prompts.prompts.asked.clear();
        widgets(page).rzbtbtn_M_Out_ResoSet->click();
        EXPECT_EQ(prompts.prompts.count(BeyondClock), 1) << demo;
        EXPECT_TRUE(shell.fakeWorker.requests.empty()) << demo;
        EXPECT_TRUE(shell.calls.empty()) << demo;
        EXPECT_TRUE(device().KSM_Para == state) << demo;
    }
}

TEST_F(OutputResolutionTest, DemoOutputSendAppliesOrCopies)
{
    // The screen does not fit the smaller output: applied as the device would.
    manualModel(8, true);
    // Moving from 1920 x 1080 to 1024 x 768 leaves the LED screen larger than the output.
    choose(widgets(page).cbb_M_Out_ResoOrd, QStringLiteral("1024*768@60Hz"));
    widgets(page).rzbtbtn_M_Out_ResoSet->click();
    TKSM_para &p = edited();
    // The LED size and rate take the output's values, and window 1 is resized and switched to
    // source 1. The whole set reaches the device state, which the page then shows again.
    EXPECT_EQ((ResolutionTiming{p.LED_W, p.LED_H, p.LED_Freq}), (ResolutionTiming{1024, 768, 60}));
    EXPECT_EQ(p.GetWindow_Paras(0).Win_Source, 1);
    EXPECT_EQ(std::tuple(p.GetWindow_Paras(0).Win_W, p.GetWindow_Paras(0).Win_H), std::tuple(1024, 768));
    EXPECT_TRUE(device().KSM_Para == p);
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"Show_Paras compare=0", "Init_Enablechange 1 1"}));

    // It fits a larger one: only the output fields reach the device state.
    shell.calls.clear();
    choose(widgets(page).cbb_M_Out_ResoOrd, QStringLiteral("1920*1080@60Hz"));
    p.LED_W = 1000; // an unsent LED edit stays out of the device state
    widgets(page).rzbtbtn_M_Out_ResoSet->click();
    // The output now fits the 1024 x 768 screen left by the first send, so only the number changes
    // in the device state, where the LED width stays 1024.
    EXPECT_EQ(device().KSM_Para.ResoOut_Ord, 8);
    EXPECT_EQ(device().KSM_Para.LED_W, 1024);
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"Refresh_AfterChange"}));
}

TEST_F(OutputResolutionTest, DemoLedSendAppliesTheOutputSize)
{
    manualModel(3, true); // 1024 x 768
    // A demo LED send adopts the running output's size, sets DeviceMode to 0 and copies the whole
    // set to the device state, without sending any request.
    widgets(page).rzbtbtn_M_LED_Setup->click();
    EXPECT_TRUE(shell.fakeWorker.requests.empty());
    EXPECT_EQ(std::tuple(edited().LED_W, edited().LED_H), std::tuple(1024, 768));
    EXPECT_EQ(edited().DeviceMode, 0);
    EXPECT_TRUE(device().KSM_Para == edited());
}

} // namespace
