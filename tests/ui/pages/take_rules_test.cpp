/*
 * Checks the fast-switch rules at the data level, with no window: which quick-cut sources the list
 * offers and how a list item maps to a source id, how the view picks its selected item and its
 * current and premonitor texts, how switching on and Take change the edited set and when the
 * device's set follows, and which request each model family sends. The FastSwitch fixture gives
 * every TEST_F a family-3 model and a two-window device set whose fast-cut source is 4 and image 2
 * source 5, with an edited copy equal to it. The functions under test take the model range, the
 * edited set and the device's set as arguments, so each test changes these and calls again. The
 * FastSwitchRules and DialogRefresh tests need no fixture.
 */
#include "ui/pages/take_rules.h"

#include "pages_fixture.h"

namespace {

class FastSwitch : public PagesTest
{
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        // Family 3; the quick-cut sources are the ids 2, 3, 4 and 5.
        useNamedModel(3, 2);
        // 0x3C has bits 2 to 5 set, which is the mask giving those four ids; each set bit adds one
        // list item, in id order.
        session().CurrentModelRange.Range_QuickCut_Source = 0x3C;
        device = setWith(2);
        device.FastCut_Source = 4;
        // Window index 1 is image 2; its source 5 is what switching on saves and switching off
        // puts back.
        device.GetWindow_Paras(1).Win_Source = 5;
        // edited starts equal to device, so each test can see which of the two sets a call
        // changes.
        edited = device;
    }

    TKSM_para device;
    TKSM_para edited;
    // Receives image 2's source when fast switching is turned on; 0 means nothing has been saved.
    Word win2Source = 0;
};

TEST_F(FastSwitch, SourceListItemIsTheRankAmongQuickCutSources)
{
    EXPECT_EQ(fastSwitchSourceItems(session().CurrentModelRange), QStringList({"HDMI1", "HDMI2", "DVI1", "DVI2"}));
    // Item 1 is the second set bit of 0x3C, so it maps to source 3.
    EXPECT_EQ(fastSwitchSourceOfItem(session().CurrentModelRange, 1), 3);
    // For family 3 the source request has ordinal 63 and carries the source id 3; the name only
    // goes into the status text.
    const std::optional<SendPlan> plan = fastSwitchRequest(3, FastSwitchAction::Source, 3, "HDMI2");
    ASSERT_TRUE(plan);
    EXPECT_EQ(*plan,
              writePlan(63, 3, 0, "Set the fast switch source of the video processor to HDMI2"));
    // Nothing is found past the list or with an empty mask.
    EXPECT_FALSE(fastSwitchSourceOfItem(session().CurrentModelRange, 4));
    EXPECT_FALSE(fastSwitchSourceOfItem(session().CurrentModelRange, -1));
    // With an empty mask no item maps to a source, not even item 0.
    session().CurrentModelRange.Range_QuickCut_Source = 0;
    EXPECT_FALSE(fastSwitchSourceOfItem(session().CurrentModelRange, 0));
    EXPECT_EQ(fastSwitchSourceItems(session().CurrentModelRange), QStringList());
    // With no source names at all no list is returned, so a caller keeps the items it already
    // shows.
    session().CurrentModelRange.Source_ArrayCount = 0;
    EXPECT_FALSE(fastSwitchSourceItems(session().CurrentModelRange)) << "the list keeps its own items";
}

TEST_F(FastSwitch, ViewSelectsTheSourceAndNormalisesIt)
{
    // The third argument acts as the number of items the list holds; source 4 ranks third among 2,
    // 3, 4 and 5, so item 2 is selected.
    FastSwitchView v = fastSwitchView(session().CurrentModelRange, device, 4);
    EXPECT_EQ(v.selectedItem, 2);
    EXPECT_EQ(v.fastCutSource, 4);

    // A source that is no quick-cut source selects item 0 and takes its source.
    device.FastCut_Source = 0;
    v = fastSwitchView(session().CurrentModelRange, device, 4);
    EXPECT_EQ(v.selectedItem, 0);
    // Item 0's source is 2, the lowest set bit of 0x3C.
    EXPECT_EQ(v.fastCutSource, 2);

    // A rank past the list's items selects item 0.
    v = fastSwitchView(session().CurrentModelRange, device, 1);
    EXPECT_EQ(v.selectedItem, 0);

    // No quick-cut source at all: the set's source is left alone.
    session().CurrentModelRange.Range_QuickCut_Source = 0;
    v = fastSwitchView(session().CurrentModelRange, device, 7);
    EXPECT_EQ(v.selectedItem, 0);
    // With no quick-cut source there is nothing to normalise to, so no source is returned.
    EXPECT_FALSE(v.fastCutSource);
    v = fastSwitchView(session().CurrentModelRange, device, 0);
    // A list of zero items has no item 0, so nothing is selected (-1).
    EXPECT_EQ(v.selectedItem, -1);
    EXPECT_FALSE(v.fastCutSource);
}

TEST_F(FastSwitch, OnSavesImageTwosSourceAndOffRestoresIt)
{
    // Switching on works on edited only: it saves image 2's source 5 in win2Source and puts the
    // fast-cut source 4 into image 2.
    std::optional<bool> on = fastSwitchToggle(edited, device, win2Source);
    ASSERT_EQ(on, true);
    EXPECT_TRUE(edited.FastCut_Switch);
    EXPECT_EQ(win2Source, 5);
    EXPECT_EQ(edited.GetWindow_Paras(1).Win_Source, 4);
    EXPECT_FALSE(device.FastCut_Switch) << "outside demo mode the device's set waits for the reply";

    copyFastSwitchToDevice(FastSwitchAction::OnOff, edited, device);
    EXPECT_TRUE(device.FastCut_Switch);
    EXPECT_EQ(device.GetWindow_Paras(1).Win_Source, 4);

    // With both sets now on, the same call switches off and puts the saved 5 back into image 2.
    on = fastSwitchToggle(edited, device, win2Source);
    ASSERT_EQ(on, false);
    EXPECT_EQ(edited.GetWindow_Paras(1).Win_Source, 5);
    // The value picks the text: 0 closes, 1 opens.
    EXPECT_EQ(fastSwitchRequest(1, FastSwitchAction::OnOff, 0)->status,
              "Close the fast switch mode of the video processor");
    EXPECT_EQ(fastSwitchRequest(1, FastSwitchAction::OnOff, 1)->status,
              "Open the fast switch mode of the video processor");
}

TEST_F(FastSwitch, TakeSwapsSourcesAndSignals)
{
    // Image 1 gets a source with a full signal and image 2 one without, so the swap shows in both
    // the source texts and the signal texts.
    TKSM_para_Window &a = device.GetWindow_Paras(0);
    a.Win_Source = 2;
    a.Win_Source_W = 1920;
    a.Win_Source_H = 1080;
    a.Win_Source_Freq = 60;
    device.GetWindow_Paras(1).Win_Source = 3; // no signal
    device.FastCut_Switch = true;
    edited = device;

    // Take swaps the two images' sources together with their signal values, in edited only; device
    // changes only when copied below.
    ASSERT_TRUE(takeExchange(edited, device));
    // After the swap image 1 shows source 3 (HDMI2) with no signal, and image 2, the premonitor,
    // shows source 2 with 1920*1080@60Hz.
    FastSwitchView v = fastSwitchView(session().CurrentModelRange, edited, 4);
    EXPECT_EQ(v.current, "HDMI2");
    EXPECT_EQ(v.currentInput, "No signal");
    EXPECT_EQ(v.premonitor, "HDMI1");
    EXPECT_EQ(v.premonitorInput, "1920*1080@60Hz");
    // The fast-cut source follows the source now on image 2.
    EXPECT_EQ(edited.FastCut_Source, 2);
    // Switched on, the status reads Open and the button OFF; switched off it is Close and ON (see
    // SwitchedOffShowsNoSources).
    EXPECT_EQ(v.status, "Open");
    EXPECT_EQ(v.buttonCaption, "OFF");

    // Demo mode: the device's set takes the nine values.
    copyFastSwitchToDevice(FastSwitchAction::Take, edited, device);
    EXPECT_EQ(device.GetWindow_Paras(0).Win_Source, 3);
    EXPECT_EQ(device.GetWindow_Paras(1).Win_Source_W, 1920);
    EXPECT_EQ(device.FastCut_Source, 2);
    // After the copy the two sets match in every field.
    EXPECT_EQ(edited, device);
}

TEST_F(FastSwitch, FewerThanTwoWindowsDoNothing)
{
    // A set with a single window has no image 2 to save, swap or restore.
    const TKSM_para one = setWith(1);
    TKSM_para e = one;
    EXPECT_FALSE(fastSwitchToggle(e, device, win2Source));
    EXPECT_FALSE(takeExchange(e, device));
    // One window in the device's set is enough for Take to refuse.
    EXPECT_FALSE(takeExchange(edited, one));
    EXPECT_EQ(e, one);
    EXPECT_EQ(win2Source, 0);
    // Editing the source alone needs no second window.
    fastSwitchSourceEdit(e, 3);
    EXPECT_EQ(e.FastCut_Source, 3);
    // A closed display shows nothing, an open one without image 2 no source.
    e.FastCut_Switch = true;
    const FastSwitchView v = fastSwitchView(session().CurrentModelRange, e, 4);
    EXPECT_EQ(v.premonitor, "");
    EXPECT_EQ(v.premonitorInput, "");
}

TEST_F(FastSwitch, SwitchedOffShowsNoSources)
{
    const FastSwitchView v = fastSwitchView(session().CurrentModelRange, device, 4);
    // Switched off, only the status and caption are set; every source and signal text stays empty.
    EXPECT_EQ(v.status, "Close");
    EXPECT_EQ(v.buttonCaption, "ON");
    EXPECT_TRUE(v.current.isEmpty() && v.currentInput.isEmpty() && v.premonitor.isEmpty()
                && v.premonitorInput.isEmpty());
}

TEST(FastSwitchRules, RequestsByFamily)
{
    const struct {
        Word family;
        int onOff, source, take; // 0: none
    } cases[] = {{0, 0, 0, 0}, {1, 63, 64, 65}, {2, 63, 64, 65}, {3, 62, 63, 64}, {4, 0, 0, 0}};
    for (const auto &c : cases) {
        const auto number = [&](FastSwitchAction a) {
            const std::optional<SendPlan> p = fastSwitchRequest(c.family, a, 1);
            // A missing plan counts as ordinal 0, the table's none.
            return p ? int(p->ordinal) : 0;
        };
        EXPECT_EQ(number(FastSwitchAction::OnOff), c.onOff) << c.family;
        EXPECT_EQ(number(FastSwitchAction::Source), c.source) << c.family;
        EXPECT_EQ(number(FastSwitchAction::Take), c.take) << c.family;
    }
    EXPECT_EQ(*fastSwitchRequest(3, FastSwitchAction::Take), writePlan(64, 1, 0, "Fast switching"));
    // The read request takes no family; it queries the device's parameters.
    const SendPlan read = fastSwitchReadRequest();
    EXPECT_EQ(read.kind, SendType_KSM_ReadParas);
    EXPECT_EQ(read.form, SendForm::Device);
    EXPECT_EQ(read.status, "Query video processor parameters");
}

TEST(FastSwitchRules, InputSignalText)
{
    // Any zero among width, height and frequency gives No signal; otherwise the text is
    // width*height@frequencyHz.
    EXPECT_EQ(inputSignalText(1920, 1080, 60), "1920*1080@60Hz");
    EXPECT_EQ(inputSignalText(1920, 0, 60), "No signal");
    EXPECT_EQ(inputSignalText(0, 1080, 60), "No signal");
    EXPECT_EQ(inputSignalText(1920, 1080, 0), "No signal");
}

TEST(FastSwitchRules, EnableTable)
{
    const struct {
        bool demo, enable, setup, on;
        FastSwitchEnable expected;
    } cases[] = {
        {true, false, false, true, {true, true, false, true}},
        {true, true, true, false, {true, true, false, false}},
        {false, true, true, true, {true, true, true, true}},
        // Fast switching off disables the group even with the link free.
        {false, true, true, false, {true, true, true, false}},
        {false, true, false, true, {true, false, false, false}},
        {false, false, true, true, {false, false, false, false}},
    };
    // Outside demo mode the first flag follows enable, the second and third need enable and setup,
    // and the fourth also needs the switch on; in demo mode the first two are set, the third is
    // clear and the fourth follows the switch.
    for (const auto &c : cases)
        EXPECT_EQ(fastSwitchEnable(c.demo, c.enable, c.setup, c.on), c.expected)
            << c.demo << c.enable << c.setup << c.on;
}

TEST(DialogRefresh, FinalItemsOfParameterJobsAndTheReadBackStatus)
{
    // Parameter read and write jobs refresh on item 11, their final item; item 4 of a write
    // refreshes nothing.
    EXPECT_EQ(parameterDialogRefresh(SendType_KSM_ReadParas, true, 11), DialogRefresh::Show);
    EXPECT_EQ(parameterDialogRefresh(SendType_KSM_WriteComPara, true, 11), DialogRefresh::Show);
    EXPECT_EQ(parameterDialogRefresh(SendType_KSM_WriteComPara, true, 4), DialogRefresh::None);
    // A read-back shows and enables only when the second argument is true; a timing job never
    // refreshes.
    EXPECT_EQ(parameterDialogRefresh(SendType_KSM_ReadBack, true, 14), DialogRefresh::ShowAndEnable);
    EXPECT_EQ(parameterDialogRefresh(SendType_KSM_ReadBack, false, 14), DialogRefresh::None);
    EXPECT_EQ(parameterDialogRefresh(SendType_KSM_Timing, true, 11), DialogRefresh::None);
}

} // namespace
