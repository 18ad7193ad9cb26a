// The LED screen sheet of families 1 to 3 on catalogue models: typing fits at
// once, leaving and Enter commit, the splice mode and type lay the outputs out
// again and rebuild the canvas, the checks show what they correct, and both
// send buttons stage the LED screen request (or apply locally in demo mode).

#include "led_page_fixture.h"

#include "model/model_ops.h"
#include "ui/screen/led_budget.h"
#include "ui/common/quiet_write.h"
#include "ui/support/widget_access.h"

#include <QGroupBox>

using namespace ledmodels;

namespace {

// Copies the output rectangles of the set's layout, in layout order, into a vector so a whole
// layout is compared with one equality.
std::vector<LedRect> rects(const TKSM_para &p)
{
    const LedLayout l = ledLayoutOf(p);
    return {l.out.begin(), l.out.end()};
}

// The two asserts pin the precondition: cross mode with equal splicing, so a width edit divides
// the screen into quarters.
TEST_F(LedPageTest, TypingTheWidthFitsAtOnceAndLeavingOrEnterCommits)
{
    useModel(CrossVertical);
    ASSERT_EQ(edited().DeviceMode, 1);
    ASSERT_EQ(edited().Splic_Status, 0);

    typeInto(widgets(page).RzSpinEditEx_LED_W, QStringLiteral("2880"));
    // Fitted and laid out at each key: four quarters, stored, nothing rebuilt.
    EXPECT_EQ(edited().LED_W, 2880);
    // The half height comes from the stored set, so the expectation holds for any factory height;
    // for example, LED_H 1080 gives quarters 540 high at y 0 and 540, each 1440 wide for the typed
    // 2880.
    const Word halfH = Word(edited().LED_H / 2);
    EXPECT_EQ(rects(edited()), (std::vector<LedRect>{{0, 0, 1440, halfH}, {1440, 0, 1440, halfH},
                                                    {0, halfH, 1440, halfH}, {1440, halfH, 1440, halfH}}));
    expectEditsShowTheSet();
    EXPECT_EQ(shell.count("rebuildCanvas"), 0);
    // Typing alone leaves the change flag clear; only a commit marks the page as holding an unsent
    // edit.
    EXPECT_FALSE(shell.shellState.m_LED_Changed);

    // Enter commits (the canvas follows, the page holds an unsent edit), and
    // leaving the edit afterwards commits again.
    pressEnter(widgets(page).RzSpinEditEx_LED_W);
    EXPECT_EQ(shell.count("rebuildCanvas"), 1);
    EXPECT_TRUE(shell.shellState.m_LED_Changed);
    leave(widgets(page).RzSpinEditEx_LED_W);
    EXPECT_EQ(shell.count("rebuildCanvas"), 2);
    // One Init_InputInfo per commit, matching the two rebuilds, although the second commit finds
    // the width already stored.
    EXPECT_EQ(shell.count("Init_InputInfo"), 2);
    expectEditsShowTheSet();
    // Commits stay on the page; only the send buttons stage a worker request.
    EXPECT_TRUE(shell.fakeWorker.requests.empty());
}

// Every family 1-3 model of the catalogue: its set shows fitted (a second
// check finds nothing to correct), and typing then Enter in the LED width
// keeps edits and set in agreement and rebuilds the canvas once.
TEST_F(LedPageTest, EveryCatalogueModelShowsItsSetFittedAndCommitsTyping)
{
    // Each pass calls useModel, which builds a new page on the model's factory set, and show()
    // clears the recorded calls, so the counts below are per model.
    for (const Word model : {Word(23378), Word(23634), Word(23890), Word(24146), Word(25682),
                             Word(25938), Word(26194)}) {
        SCOPED_TRACE(model);
        useModel(model);
        ASSERT_NE(shell.sessionState.CurrentModelRange.KSM_Protocol, 0);
        expectEditsShowTheSet();
        TKSM_para again = edited();
        bool changed = false;
        const tag_KSMRange &r = shell.sessionState.CurrentModelRange;
        // Models with splice modes, and models without sending cards, are checked by
        // Check_LEDSplicParas; only a card model without splice modes goes through Check_LEDParas.
        const bool cards = r.Enable_Txc1 || r.Enable_Txc2;
        const bool valid = hasSpliceModes(r) || !cards
                               ? page->Check_LEDSplicParas(again, edited(), true, changed)
                               : page->Check_LEDParas(again, edited(), true, changed);
        EXPECT_TRUE(valid) << model;
        EXPECT_FALSE(changed) << model;
        EXPECT_TRUE(again == edited()) << model;

        typeInto(widgets(page).RzSpinEditEx_LED_W, QStringLiteral("1280"));
        pressEnter(widgets(page).RzSpinEditEx_LED_W);
        expectEditsShowTheSet();
        // Enter rebuilds the canvas only under equal splicing; with Splic_Status nonzero, no
        // commit is expected, as with the refused edits tested below.
        EXPECT_EQ(shell.count("rebuildCanvas"), edited().Splic_Status == 0 ? 1 : 0) << model;
    }
}

TEST_F(LedPageTest, CommittingAnEmptyWidthRaisesItToTheSpliceMinimum)
{
    useModel(CrossVertical);
    // Clearing directly rather than by keys leaves the edit empty without any per-key fitting; the
    // focus-out then commits the empty text.
    widgets(page).RzSpinEditEx_LED_W->clear();
    leave(widgets(page).RzSpinEditEx_LED_W);
    const tag_KSMRange &r = shell.sessionState.CurrentModelRange;
    // Two outputs must fit side by side, so the floor is the larger of the LED minimum and twice
    // the output minimum. For example, LED minimum 512 and output minimum 320 give 640; fitting to
    // a common step of 16 may leave the width anywhere from 624 to 640.
    const int least = std::max<int>(r.Range_LED_W_Min, 2 * r.Splic_Out_W_Min);
    EXPECT_GE(edited().LED_W, least - commonStep(r.Range_LED_W_Increment, 2 * r.Splic_Out_W_Increment));
    EXPECT_LE(edited().LED_W, least);
    // Equal halves: OUT2 starts half the width to the right of OUT1.
    EXPECT_EQ(edited().Out2_X, edited().Out1_X + edited().LED_W / 2);
    expectEditsShowTheSet();
    EXPECT_TRUE(shell.shellState.m_LED_Changed);
}

TEST_F(LedPageTest, PlainFittingAndCommitsLeaveTheOutputs)
{
    // A sending-card model without splicing: a width commit changes only LED_W, yet still rebuilds
    // the canvas once.
    useModel(SendingCard);
    const std::vector<LedRect> outputs = rects(edited());
    typeInto(widgets(page).RzSpinEditEx_LED_W, QStringLiteral("1000"));
    leave(widgets(page).RzSpinEditEx_LED_W);
    EXPECT_EQ(edited().LED_W, 1000);
    EXPECT_EQ(rects(edited()), outputs);
    EXPECT_EQ(shell.count("rebuildCanvas"), 1);
}

TEST_F(LedPageTest, RefusedEditsPutTheStoredValueBack)
{
    useModel(CrossVertical);
    widgets(page).rzrdbtn_Splic_Unequal->click();
    ASSERT_EQ(edited().Splic_Status, 1);
    const TKSM_para before = edited();
    // Calls are cleared after the type switch, so the rebuild count below measures only the
    // refused edits.
    shell.calls.clear();

    // Unequal cross: the LED size follows the outputs; OUT2 follows OUT1/OUT4.
    typeInto(widgets(page).RzSpinEditEx_LED_W, QStringLiteral("1000"));
    // Both typed values are refused: the set stays equal to before, and the edits show the stored
    // values again.
    typeInto(control("RzSpinEditEx_LED_Out2_W"), QStringLiteral("500"));
    EXPECT_TRUE(edited() == before);
    expectEditsShowTheSet();
    // Neither commits: leaving does not rebuild.
    leave(widgets(page).RzSpinEditEx_LED_W);
    leave(control("RzSpinEditEx_LED_Out2_W"));
    EXPECT_EQ(shell.count("rebuildCanvas"), 0);
}

TEST_F(LedPageTest, UnequalOutputEditsTileTheScreenAndCommitOnEnter)
{
    useModel(AllModes);
    widgets(page).rzrdbtn_Splic_Unequal->click();
    shell.calls.clear();
    // The flag is cleared after the type switch, so the later true can come only from the Enter
    // commit.
    shell.shellState.m_LED_Changed = false;

    SpinEdit *out1H = control("RzSpinEditEx_LED_Out1_H");
    // The set is re-laid at each key. For example, OUT1 height 700 puts OUT2 on the same row, with
    // the same height; OUT3 and OUT4 start at OUT1_Y + 700; and the LED size reaches the right and
    // bottom edges of OUT4.
    typeInto(out1H, QStringLiteral("700"));
    const TKSM_para &p = edited();
    EXPECT_EQ(p.Out1_H, 700);
    EXPECT_EQ(p.Out2_H, p.Out1_H);
    EXPECT_EQ(p.Out3_Y, p.Out1_Y + p.Out1_H);
    EXPECT_EQ(p.Out4_Y, p.Out3_Y);
    EXPECT_EQ(p.LED_H, p.Out4_Y + p.Out4_H);
    EXPECT_EQ(p.LED_W, p.Out4_X + p.Out4_W);
    expectEditsShowTheSet();
    EXPECT_EQ(shell.count("rebuildCanvas"), 0);

    pressEnter(out1H);
    EXPECT_EQ(shell.count("rebuildCanvas"), 1);
    EXPECT_TRUE(shell.shellState.m_LED_Changed);
}

TEST_F(LedPageTest, ChoosingASpliceModeLaysTheScreenOutAgain)
{
    useModel(CrossVertical);
    widgets(page).rzrdbtn_Splic_Unequal->click();
    shell.calls.clear();
    shell.shellState.m_LED_Changed = false;

    // choose also emits activated, as an operator's pick would, so the page's mode handler runs.
    choose(widgets(page).cbb_Splic_mode, QStringLiteral("Vertical splicing"));
    const TKSM_para &p = edited();
    EXPECT_EQ(p.DeviceMode, 2);
    EXPECT_EQ(p.Splic_Status, 0) << "a new mode starts equal";
    EXPECT_TRUE(widgets(page).rzrdbtn_Splic_Equal->isChecked());
    EXPECT_EQ(widgets(page).rzpgcntrl_Splicing->currentWidget()->objectName(), "rztbsht_Splic_Vertical");
    // Four strips of the full width, one below the other.
    for (const LedRect &r : rects(p)) {
        EXPECT_EQ(r.x, 0);
        EXPECT_EQ(r.w, p.LED_W);
        // Integer quarters: for example, LED_H 1081 gives strips 270 high, with OUT4 at y 810, and
        // the last row is left below OUT4.
        EXPECT_EQ(r.h, p.LED_H / 4);
    }
    EXPECT_EQ(p.Out4_Y, 3 * (p.LED_H / 4));
    expectEditsShowTheSet();
    EXPECT_EQ(shell.count("Init_LEDEnable"), 1);
    EXPECT_EQ(shell.count("rebuildCanvas"), 1);
    // A model with fixed modes also gets one Show_FixedMode call on a mode change.
    EXPECT_EQ(shell.count("Show_FixedMode"), 1) << "the model has fixed modes";
    EXPECT_TRUE(shell.shellState.m_LED_Changed);

    // The mode in force chosen again: nothing.
    shell.calls.clear();
    // Emitting the signal with the current index simulates choosing the mode in force again; the
    // handler must compare with the stored mode and record no shell call.
    emit widgets(page).cbb_Splic_mode->currentIndexChanged(widgets(page).cbb_Splic_mode->currentIndex());
    EXPECT_TRUE(shell.calls.empty());
}

// Comparing with the set shown before: the splice mode is shown again when
// the list no longer shows it, and the mode's limits are taken again from the
// catalogue then and whenever the LED width changed.
TEST_F(LedPageTest, ComparingShowsTheModeAndItsLimitsAgainWhereTheyMayHaveChanged)
{
    useModel(CrossVertical);
    const TKSM_para old = edited();
    const QString mode = widgets(page).cbb_Splic_mode->currentText();
    const Word winCount = shell.sessionState.CurrentModelRange.Splic_WinCount;
    ASSERT_NE(winCount, 0);
    // The set is taken by value, so the showing may fit it without touching old. Zeroing
    // Splic_WinCount first makes a nonzero result show that the limits were read from the
    // catalogue again.
    const auto compareWith = [&](TKSM_para shown) {
        shell.sessionState.CurrentModelRange.Splic_WinCount = 0; // stands for limits not taken again
        showLedSetForTest(*page, shell.sessionState.CurrentModelRange, shown, old, true);
        return shell.sessionState.CurrentModelRange.Splic_WinCount;
    };

    EXPECT_EQ(compareWith(old), 0) << "an unchanged set shown as it is";

    // setIndexQuietly moves the list without running its handlers, so the list no longer shows the
    // set's mode; comparing must restore the mode text.
    setIndexQuietly(widgets(page).cbb_Splic_mode, widgets(page).cbb_Splic_mode->currentIndex() == 0 ? 1 : 0);
    ASSERT_NE(widgets(page).cbb_Splic_mode->currentText(), mode);
    EXPECT_EQ(compareWith(old), winCount);
    EXPECT_EQ(widgets(page).cbb_Splic_mode->currentText(), mode);

    TKSM_para narrower = old;
    narrower.LED_W = Word(old.LED_W - 64);
    // A width 64 narrower with the same mode still makes the page read the limits again.
    EXPECT_EQ(compareWith(narrower), winCount) << "only the width changed";
    EXPECT_EQ(widgets(page).cbb_Splic_mode->currentText(), mode);
}

TEST_F(LedPageTest, SpliceTypeButtonsActOnlyOnAnotherType)
{
    useModel(CrossVertical);
    const std::vector<LedRect> even = rects(edited());

    // Clicking the type already in force records no call and leaves the change flag clear.
    widgets(page).rzrdbtn_Splic_Equal->click();
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_FALSE(shell.shellState.m_LED_Changed);

    widgets(page).rzrdbtn_Splic_Unequal->click();
    EXPECT_EQ(edited().Splic_Status, 1);
    EXPECT_EQ(rects(edited()), even) << "unequal keeps the rectangles";
    EXPECT_EQ(shell.count("rebuildCanvas"), 1);
    // The switch begins with Init_LEDEnable called with the arguments recorded as 0 1 1.
    EXPECT_EQ(shell.calls.front(), "Init_LEDEnable 0 1 1");
    EXPECT_TRUE(shell.shellState.m_LED_Changed);

    widgets(page).rzrdbtn_Splic_Equal->click();
    EXPECT_EQ(edited().Splic_Status, 0);
    EXPECT_TRUE(widgets(page).rzrdbtn_Splic_Equal->isChecked());
}

TEST_F(LedPageTest, CrossWithoutFourOutputsShowsTheHorizontalItemAndSheet)
{
    // A model whose list offers cross splicing but that drives two outputs.
    useModel(AllModes, false, [](tag_KSMRange &r) { r.Range_LED_OutCount = 2; });
    TKSM_para state = device().KSM_Para;
    state.DeviceMode = 1;
    state.Splic_Status = 1;
    show(state);
    // A cross set shown on a two-output model is changed to horizontal splicing (mode 3) and reset
    // to equal splicing.
    EXPECT_EQ(edited().DeviceMode, 3);
    EXPECT_EQ(edited().Splic_Status, 0);
    EXPECT_EQ(widgets(page).cbb_Splic_mode->currentText(), "Horizontal splicing");
    EXPECT_EQ(widgets(page).rzpgcntrl_Splicing->currentWidget()->objectName(), "rztbsht_Splic_Horizontal");
    EXPECT_TRUE(widgets(page).rzrdbtn_Splic_Equal->isChecked());
}

TEST_F(LedPageTest, ShowingAModeTheListLacksTakesTheFirstItem)
{
    useModel(CrossVertical);
    TKSM_para state = device().KSM_Para;
    state.DeviceMode = 3; // horizontal: not offered
    bool changed = false;
    // Called directly: a mode the list lacks is replaced by the first item, here mode 1, and
    // reported through changed.
    page->Show_SplicMode(state, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(state.DeviceMode, 1);
    EXPECT_EQ(widgets(page).cbb_Splic_mode->currentIndex(), 0);
    EXPECT_EQ(widgets(page).rzpgcntrl_Splicing->currentWidget(), widgets(page).rztbsht_Splic_Field);
}

TEST_F(LedPageTest, ACheckOfAnUnchangedSetWritesNothing)
{
    useModel(CrossVertical);
    TKSM_para state = edited();
    // An edit that would show a write.
    SpinEdit *out1H = control("RzSpinEditEx_LED_Out1_H");
    // A value put in without handlers, so any later write by the check is visible.
    setValueQuietly(out1H, 7);
    bool changed = false;
    // With the third argument true the check compares with the set shown, finds no difference and
    // writes nothing: the wrong value stays and nothing is rebuilt.
    EXPECT_TRUE(page->Check_LEDSplicParas(state, edited(), true, changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(out1H->Value(), 7);
    EXPECT_EQ(shell.count("rebuildCanvas"), 0);
    // Shown in full, it is written.
    EXPECT_TRUE(page->Check_LEDSplicParas(state, edited(), false, changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(out1H->Value(), state.Out1_H);
    EXPECT_EQ(shell.count("rebuildCanvas"), 1);
}

TEST_F(LedPageTest, EditRangesFollowTheSpliceMode)
{
    useModel(AllModes);
    const tag_KSMRange &r = shell.sessionState.CurrentModelRange;
    SpinEdit *out3H = control("RzSpinEditEx_LED_Out3_H");
    // The OUT3 height maximum depends on the mode passed: the LED height maximum for mode 3, the
    // splice output maximum for mode 2, with a minimum of 0.
    page->Init_LEDSplicRange(3);
    EXPECT_EQ(out3H->Max(), r.Range_LED_H_Max);
    page->Init_LEDSplicRange(2);
    EXPECT_EQ(out3H->Max(), r.Splic_Out_H_Max);
    EXPECT_EQ(out3H->Min(), 0);

    // The base ranges leave hidden outputs alone.
    widgets(page).rzgrpbx_LED_Output[2]->hide();
    writeQuietly(out3H, [&] { out3H->setMax(77); });
    page->Init_LEDRange();
    EXPECT_EQ(out3H->Max(), 77);
    EXPECT_EQ(control("RzSpinEditEx_LED_Out2_W")->Max(),
              std::min<int>(r.Splic_Out_W_Max, r.Range_LED_W_Max));
}

TEST_F(LedPageTest, DetachedHandlersIgnoreTyping)
{
    useModel(CrossVertical);
    page->Set_LEDOnChange(2, 1); // any value but 1 detaches
    const Word before = edited().LED_W;
    typeInto(widgets(page).RzSpinEditEx_LED_W, QStringLiteral("2000"));
    EXPECT_EQ(edited().LED_W, before);
    // Reattaching a subset does not reach the LED size edits, so the second typing is ignored too.
    page->Set_LEDOnChange(1, 6); // OUT1 and OUT2 only: the LED edits stay detached
    typeInto(widgets(page).RzSpinEditEx_LED_W, QStringLiteral("2048"));
    EXPECT_EQ(edited().LED_W, before);
    // The range routines end with the handlers of their edits attached.
    page->Init_LEDSplicRange(edited().DeviceMode);
    typeInto(widgets(page).RzSpinEditEx_LED_W, QStringLiteral("2048"));
    EXPECT_EQ(edited().LED_W, 2048);
}

TEST_F(LedPageTest, SavingCopiesEveryOutputWhateverTheCount)
{
    useModel(TwoOutputs);
    SpinEdit *out4Y = control("RzSpinEditEx_LED_Out4_Y");
    // OUT4 exists on the page even for a two-output model, and Save_LEDParas copies it regardless
    // of the count.
    setValueQuietly(out4Y, 123);
    page->Save_LEDParas();
    EXPECT_EQ(edited().Out4_Y, 123);
}

TEST_F(LedPageTest, RefreshChoiceRevalidatesOnlyWithoutSendingCards)
{
    struct Case { Word model; bool rebuilds; };
    for (const Case c : {Case{CrossVertical, true}, Case{SendingCard, false}}) {
        useModel(c.model);
        ASSERT_FALSE(widgets(page).cbb_LED_Freq->isHidden());
        const TKSM_para before = edited();
        // Choosing 50 stores the refresh rate; the cross model then checks the set again and
        // rebuilds once, while the sending-card model changes nothing else and rebuilds nothing.
        choose(widgets(page).cbb_LED_Freq, QStringLiteral("50"));
        EXPECT_EQ(edited().LED_Freq, 50) << c.model;
        EXPECT_EQ(shell.count("rebuildCanvas"), c.rebuilds ? 1 : 0) << c.model;
        if (!c.rebuilds) {
            TKSM_para only = before;
            only.LED_Freq = 50;
            EXPECT_TRUE(edited() == only) << "only the refresh changes";
        }
        expectEditsShowTheSet();
    }
}

TEST_F(LedPageTest, BothSendButtonsStageTheLedScreen)
{
    for (const Word model : {CrossVertical, SendingCard}) {
        useModel(model);
        shell.fakeWorker.requests.clear();
        // Models with splice modes send with the LED screen button, the others with the setup
        // button; each click must stage exactly one request.
        QPushButton *send = hasSpliceModes(shell.sessionState.CurrentModelRange) ? widgets(page).rzbtbtn_LEDscreen
                                                              : widgets(page).rzbtbtn_LED_Setup;
        ASSERT_FALSE(send->isHidden()) << model;
        send->click();
        ASSERT_EQ(shell.fakeWorker.requests.size(), 1u) << model;
        const RecordedRequest &r = shell.fakeWorker.requests[0];
        EXPECT_EQ(r.form, RequestForm::ParaSet);
        EXPECT_EQ(r.sendType, SendType_ZRA_LEDscreen);
        EXPECT_EQ(r.szMessagestr, "Modify the LED screen parameters of the video processor");
        EXPECT_EQ(r.nksmtype, model);
        EXPECT_EQ(r.nAddress_No, 1);
        ASSERT_TRUE(r.paras);
        // The request carries LED screen parameters for address 1, equal to the edited set at the
        // moment of the click.
        EXPECT_TRUE(*r.paras == edited());
    }
    // A busy link stages nothing.
    shell.fakeWorker.requests.clear();
    // A busy link stops the click before anything is staged.
    shell.fakeWorker.linkBusy = true;
    widgets(page).rzbtbtn_LED_Setup->click();
    EXPECT_TRUE(shell.fakeWorker.requests.empty());
}

TEST_F(LedPageTest, DemoSendAppliesTheScreenLocally)
{
    // In demo mode nothing is staged: the shell shows the parameters without comparing and
    // re-enables the controls.
    useModel(CrossVertical, true);
    typeInto(widgets(page).RzSpinEditEx_LED_W, QStringLiteral("2880"));
    leave(widgets(page).RzSpinEditEx_LED_W);
    shell.calls.clear();
    widgets(page).rzbtbtn_LEDscreen->click();
    EXPECT_TRUE(shell.fakeWorker.requests.empty());
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"Show_Paras compare=0", "Init_Enablechange 1 1"}));
    EXPECT_EQ(edited().LED_W, 2880);
    // The device state takes the edited set, and the first image window spans the new 2880 width.
    EXPECT_TRUE(device().KSM_Para == edited());
    EXPECT_EQ(edited().GetWindow_Paras(0).Win_W, 2880) << "image 1 over the whole screen";
}

} // namespace
