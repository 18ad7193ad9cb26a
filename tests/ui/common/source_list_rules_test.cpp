/*
 * Tests the planning functions behind a device's source controls. sourceListPlan turns a
 * tag_KSMRange into button looks, optional VGA and CV flags, and optional lists for the hot-spare,
 * EDID and crop combos; an optional left empty means the widget keeps what it shows.
 * usableSourceCount bounds everything by the shortest source array. customNameHints matches stored
 * custom names to positions, and redrawnWindows picks which windows to draw again. The model
 * helper builds the shared fixture.
 */
#include "ui/common/source_list_rules.h"

#include "model/ksm_para.h"
#include "model/model_range.h"

#include <gtest/gtest.h>

namespace {

// A family-3 model with n sources named S0.. whose kinds are given, two
// images, every source usable as image 1's hot spare.
tag_KSMRange model(std::vector<Word> kinds)
{
    tag_KSMRange r;
    r.KSM_Protocol = 3;
    for (Word i = 0; i < kinds.size(); ++i) {
        // Source ids start at 10, so position i has id 10 + i; the custom-name test depends on
        // this, since id 12 is position 2.
        r.Source_Array.push_back(Word(10 + i));
        r.Source_NameArray.push_back(QStringLiteral("S%1").arg(i));
    }
    r.Source_ImageArray = kinds;
    r.Source_ArrayCount = Word(kinds.size());
    // There is one window entry per image. A later case raises Range_WinCount without adding
    // entries, to check that nothing is read past them.
    r.Range_WinCount = 2;
    r.Range_Window.assign(2, tag_KSMRangeWindow{});
    return r;
}

TEST(SourceListPlan, ButtonsCarryNamePictureAndPositionOfTheFirstSevenSources)
{
    const tag_KSMRange five = model({0, 1, 2, 3, 6});
    const SourceListPlan plan = sourceListPlan(five, true);
    ASSERT_TRUE(plan.changes);
    // Buttons past the source count are left out of the plan, not blanked.
    ASSERT_EQ(plan.buttons.size(), 5u) << "buttons 6 and 7 keep their look";
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(plan.buttons[size_t(k)],
                  (SourceButtonLook{QStringLiteral("S%1").arg(k), five.Source_ImageArray[size_t(k)], k}));
    // Nine sources still give seven buttons, because only the first seven buttons are planned.
    EXPECT_EQ(sourceListPlan(model({0, 1, 2, 3, 4, 5, 6, 1, 2}), true).buttons.size(), 7u);

    tag_KSMRange none = five;
    // Only the count is cleared and the arrays stay filled, so the count alone decides whether the
    // plan changes anything.
    none.Source_ArrayCount = 0;
    EXPECT_FALSE(sourceListPlan(none, true).changes) << "a model without sources changes nothing";
}

TEST(SourceListPlan, TheVgaAndCvFlagsFollowTheSourceKindsOnlyWithPictures)
{
    const tag_KSMRange vga = model({0, 3, 2});
    const SourceListPlan with = sourceListPlan(vga, true);
    EXPECT_EQ(with.vgaSource, true);
    EXPECT_EQ(with.cvSource, false);
    EXPECT_EQ(sourceListPlan(model({4, 1}), true).cvSource, true);
    // When pictures are off, the flags stay unset, but the button captions are still planned.
    const SourceListPlan without = sourceListPlan(vga, false);
    EXPECT_FALSE(without.vgaSource.has_value());
    EXPECT_FALSE(without.cvSource.has_value());
    EXPECT_EQ(without.buttons.size(), 3u) << "the captions come back without pictures too";
}

TEST(SourceListPlan, ArraysShorterThanTheSourceCountUseTheShortest)
{
    tag_KSMRange r = model({0, 1, 2, 3, 4});
    r.Source_ArrayCount = 9;     // the catalogue claims more
    r.Source_NameArray.resize(3); // and names fewer
    r.Range_Window[0].Win_Hotspare_Source = 0xFFFF;
    r.Range_EDID_Source = 0xFFFF;
    // The usable count is the smallest of Source_ArrayCount (9), the id and kind arrays (5) and
    // the name array (3), which gives 3.
    EXPECT_EQ(usableSourceCount(r), 3);
    const SourceListPlan plan = sourceListPlan(r, true);
    EXPECT_EQ(plan.buttons.size(), 3u);
    // A mask of 0xFFFF selects every usable source. The hot-spare list puts "None" before the
    // three names; the EDID list has no "None".
    EXPECT_EQ(*plan.hotSpare[0], (QStringList{"None", "S0", "S1", "S2"}));
    EXPECT_EQ(*plan.edidSources, (QStringList{"S0", "S1", "S2"}));
}

TEST(SourceListPlan, HotSpareListsOfTheImagesTheModelHasWithAMask)
{
    tag_KSMRange r = model({0, 1, 1, 2});
    r.Source_NameArray = {"DP1", "DP2", "HDMI1", "HDMI2"};
    r.Range_Window[0].Win_Hotspare_Source = 0x05;
    r.Range_Window[1].Win_Hotspare_Source = 0;
    SourceListPlan plan = sourceListPlan(r, true);
    // Mask 0x05 sets bits 0 and 2, so positions 0 and 2 (DP1, HDMI1) follow "None".
    EXPECT_EQ(*plan.hotSpare[0], (QStringList{"None", "DP1", "HDMI1"}));
    EXPECT_FALSE(plan.hotSpare[1]) << "a mask of 0 keeps the list";
    EXPECT_FALSE(plan.hotSpare[2]);
    EXPECT_FALSE(plan.hotSpare[3]);

    // Four images claimed, two entries: nothing is read past the entries.
    r.Range_WinCount = 4;
    // Mask 0x08 sets bit 3, which is HDMI2. Image 3 still gets no list because Range_Window holds
    // only two entries, and turning pictures off does not change the hot-spare lists.
    r.Range_Window[1].Win_Hotspare_Source = 0x08;
    plan = sourceListPlan(r, false);
    EXPECT_EQ(*plan.hotSpare[1], (QStringList{"None", "HDMI2"}));
    EXPECT_FALSE(plan.hotSpare[2]);
}

TEST(SourceListPlan, TheCropSourceListBelongsToFamily3WithoutPerImageCrop)
{
    tag_KSMRange r = model({0, 1, 2});
    // Mask 0x06 sets bits 1 and 2, so the list is S1 and S2.
    r.Range_Cut_Source = 0x06;
    r.Range_EDID_Source = 0;
    EXPECT_EQ(*sourceListPlan(r, true).cropSources, (QStringList{"S1", "S2"}));
    EXPECT_FALSE(sourceListPlan(r, true).edidSources) << "no EDID mask: the list stays";
    for (Word family : {Word(1), Word(2)}) {
        r.KSM_Protocol = family;
        EXPECT_FALSE(sourceListPlan(r, true).cropSources) << family;
    }
    r.KSM_Protocol = 3;
    // Per-image crop takes the place of the shared crop-source list, even in family 3.
    r.Range_WinCropEnable = true;
    EXPECT_FALSE(sourceListPlan(r, true).cropSources);
}

TEST(CustomNameHints, UserModesByPositionSourcesOnlyAtTheirOwnPosition)
{
    const tag_KSMRange r = model({0, 1, 2});
    TKSM_para para;
    // User-mode names go by position: mode m fills slot m - 1, and every slot after the third
    // stays empty.
    for (int m = 1; m <= 3; ++m)
        para.AddUserMode_Para(TKSM_Custom_Name(Word(m), QStringLiteral("Mode %1").arg(m)));
    para.AddSource_Para(TKSM_Custom_Name(10, QStringLiteral("Stage")));
    // Two names share id 12, and the one added later ("Camera") is what position 2 shows.
    para.AddSource_Para(TKSM_Custom_Name(12, QStringLiteral("Elsewhere"))); // id of position 2
    para.AddSource_Para(TKSM_Custom_Name(12, QStringLiteral("Camera")));
    // Id 13 would be position 3, which this three-source model lacks, so that slot stays empty.
    para.AddSource_Para(TKSM_Custom_Name(13, QStringLiteral("No such position")));

    const CustomNameHints hints = customNameHints(para, r);
    EXPECT_EQ(hints.userModes[0], QStringLiteral("Mode 1"));
    EXPECT_EQ(hints.userModes[2], QStringLiteral("Mode 3"));
    for (size_t m = 3; m < hints.userModes.size(); ++m)
        EXPECT_TRUE(hints.userModes[m].isEmpty()) << m;
    EXPECT_EQ(hints.sources[0], QStringLiteral("Stage"));
    EXPECT_TRUE(hints.sources[1].isEmpty()) << "another position's name is not shown";
    EXPECT_EQ(hints.sources[2], QStringLiteral("Camera"));
    EXPECT_TRUE(hints.sources[3].isEmpty()) << "the model has no fourth source";
}

TEST(RedrawnWindows, WindowOneAndTheOthersThatAreOn)
{
    const tag_KSMRange r = model({0});
    const auto windows = [](std::vector<Word> types) {
        TKSM_para p;
        p.ClearWindow_Paras();
        for (Word type : types) {
            TKSM_para_Window w;
            w.Win_Type = type;
            p.AddWindow_Para(w);
        }
        return p;
    };
    // In these cases a Win_Type with this bit set counts as a window that is on.
    constexpr Word On = 0x0800;
    const TKSM_para shown = windows({0, 0, 0, 0});
    const TKSM_para edited = windows({0, On, On, 0});
    // Window 0 is redrawn whatever its type; the others only where the edited set marks them on,
    // and with no edited set, only window 0.
    EXPECT_EQ(redrawnWindows(shown, &edited, r), (std::vector<Word>{0, 1, 2}));
    EXPECT_EQ(redrawnWindows(shown, nullptr, r), (std::vector<Word>{0}));
    const TKSM_para shortEdited = windows({On, On});
    EXPECT_EQ(redrawnWindows(shown, &shortEdited, r), (std::vector<Word>{0, 1}))
        << "an edited set without the window draws nothing for it";
    // The shown set bounds the result: with no shown windows, nothing is redrawn even though the
    // edited set has windows that are on.
    EXPECT_TRUE(redrawnWindows(windows({}), &edited, r).empty());
}

} // namespace
