/*
 * Tests windowEnables and win2SourceEnables, which decide which per-image and canvas controls are
 * usable from the session's current model range and a set. Results are optional booleans: true or
 * false sets a control's state, and an empty optional leaves it as it is. The fixture chooses a
 * model through ModelStateTest, gives all four window ranges a hot spare mask of positions 0 and
 * 1, and fills the set before each rule is asked.
 */
#include "model/model_state_guard.h"

#include "model/ksm_para.h"
#include "ui/layout/window_enable_rules.h"
#include "ui/support/window_model.h"

#include <gtest/gtest.h>

namespace {

class WindowEnableRules : public ModelStateTest
{
protected:
    // n windows, the first `open` of them on, each showing source position i.
    void windows(Word family, int models, int n, int open)
    {
        useModel(family, Word(models));
        session().CurrentModelRange.Range_Window.assign(4, tag_KSMRangeWindow{});
        for (tag_KSMRangeWindow &w : session().CurrentModelRange.Range_Window)
            w.Win_Hotspare_Source = 0x03; // positions 0 and 1 may stand in
        setWindows(set, family, n, open);
    }
    WindowEnables rules(bool on = true) { return windowEnables(on, session().CurrentModelRange, set); }

    TKSM_para set;
};

TEST_F(WindowEnableRules, OpenImagesAreUsableClosedOnesOnlyThroughTheirStatus)
{
    windows(1, 4, 4, 2); // images 3 and 4 closed
    const WindowEnables e = rules();
    // The first of the seven flags is status, and a closed image keeps only that one.
    EXPECT_EQ(e.images[0], (ImageControlEnables{true, true, true, true, true, true, true}));
    EXPECT_EQ(e.images[1], (ImageControlEnables{true, true, true, true, true, true, true}));
    EXPECT_EQ(e.images[2], (ImageControlEnables{true, false, false, false, false, false, false}))
        << "a closed image keeps its status list so that it can be opened";
    EXPECT_EQ(e.images[3], e.images[2]);
    EXPECT_EQ(e.graphicSwitch, false);
    EXPECT_EQ(e.graphicBackColor, false);
    EXPECT_TRUE(e.canvas && e.deviceHotSpare);
}

TEST_F(WindowEnableRules, HotSpareNeedsTheImagesSourceAmongTheModelsStandIns)
{
    windows(1, 4, 4, 4); // images 3 and 4 show positions 2 and 3
    const WindowEnables e = rules();
    EXPECT_EQ(e.images[1].hotSpare, true);
    EXPECT_EQ(e.images[2].hotSpare, false);
    EXPECT_EQ(e.images[2].geometry, true);
}

TEST_F(WindowEnableRules, ImagesTheModelOrTheSetLackAreOff)
{
    // On a model with two images, image 3 loses even its status.
    windows(1, 2, 4, 4); // the model has two images
    EXPECT_EQ(rules().images[2].status, false);
    windows(1, 4, 2, 2); // the set has two windows
    const WindowEnables e = rules();
    EXPECT_EQ(e.images[2].status, false);
    EXPECT_EQ(e.images[3].geometry, false);
    // With no windows in the set, even image 1's hot spare is off.
    windows(1, 4, 0, 0); // a set without windows
    EXPECT_EQ(rules().images[0].hotSpare, false);
}

TEST_F(WindowEnableRules, Family0SharesImage2WithTheGraphicOverlay)
{
    struct Case {
        int open;
        Word overlay;
        bool geometry, backColor;
    };
    // In family 0, image 2's geometry and send are on only while the overlay is off. The graphic
    // back colour is on only when the overlay is on and image 2 is open.
    for (const Case c : {Case{2, 0, true, false}, Case{2, 1, false, true}, Case{1, 1, false, false}}) {
        windows(0, 2, 2, c.open);
        set.Graphic_Switch = c.overlay;
        const WindowEnables e = rules();
        SCOPED_TRACE(testing::Message() << "open " << c.open << " overlay " << c.overlay);
        EXPECT_EQ(e.images[1].status, true);
        EXPECT_EQ(e.images[1].geometry, c.geometry);
        EXPECT_EQ(e.images[1].send, c.geometry);
        EXPECT_EQ(e.graphicBackColor, c.backColor);
        EXPECT_EQ(e.graphicSwitch, true);
        EXPECT_EQ(e.images[1].output, false);
        EXPECT_EQ(e.images[1].hotSpare, false);
    }
    // A one-window family 0 set turns every image 2 control off.
    windows(0, 2, 1, 1); // the set lacks image 2: closed, not read
    EXPECT_EQ(rules().images[1], (ImageControlEnables{false, false, false, false, false, false, false}));
}

TEST_F(WindowEnableRules, OffTurnsEveryControlOffAndAnUnknownFamilyLeavesImage2)
{
    windows(1, 4, 4, 4);
    const WindowEnables off = rules(false);
    for (const ImageControlEnables &image : off.images)
        EXPECT_EQ(image, (ImageControlEnables{false, false, false, false, false, false, false}));
    EXPECT_FALSE(off.canvas || off.deviceHotSpare);

    // Family 4 is not handled: image 2 keeps only its status, and the rest and the graphic switch
    // are left as they are.
    windows(4, 4, 4, 4);
    const WindowEnables e = rules();
    EXPECT_EQ(e.images[1], (ImageControlEnables{true, std::nullopt, std::nullopt, std::nullopt,
                                                std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(e.graphicSwitch, std::nullopt);
}

TEST_F(WindowEnableRules, Image2CannotTakeThePartnerInputOfImage1)
{
    windows(0, 2, 2, 2);
    struct Case {
        Word source;
        int off; // button 1..7 kept off; 0: none; -1: nothing changes
    };
    // Image 1's source decides which of image 2's seven buttons is off. Source 0 blocks button 2,
    // 1 blocks button 1, 3 blocks button 5 and 4 blocks button 4. Sources 2 and 5 leave every
    // button unchanged.
    for (const Case c : {Case{0, 2}, Case{1, 1}, Case{3, 5}, Case{4, 4}, Case{2, -1}, Case{5, -1}}) {
        set.GetWindow_Paras(0).Win_Source = c.source;
        const auto buttons = win2SourceEnables(session().CurrentModelRange, set);
        for (int k = 0; k < 7; ++k) {
            const std::optional<bool> expected = c.off < 0 ? std::nullopt : std::optional<bool>(k + 1 != c.off);
            EXPECT_EQ(buttons[std::size_t(k)], expected) << "source " << c.source << " button " << k + 1;
        }
    }
    // Without windows nothing changes, while protocol 2 enables all seven buttons.
    set.ClearWindow_Paras();
    EXPECT_EQ(win2SourceEnables(session().CurrentModelRange, set)[0], std::nullopt);
    session().CurrentModelRange.KSM_Protocol = 2;
    for (const std::optional<bool> &b : win2SourceEnables(session().CurrentModelRange, set))
        EXPECT_EQ(b, true);
}

} // namespace
