/*
 * Tests the crop page's rules: the clamping arithmetic for the crop area and for rectangle
 * commits, the status word, number and block-sign helpers, and the page functions that write a
 * status, show a source, react to the source list, commit an edit and send the crop block. The
 * arithmetic tests build a tag_KSMRange directly. The page tests use CropPageTest, which shapes a
 * model and two parameter copies (edited and device) through the PageRulesTest fixture. They then
 * pass one CutPageState and one cutChanged mask that the page functions read and update from call
 * to call. Within a test the calls build on each other, so their order matters, and a later
 * model() call reshapes both copies but leaves state untouched.
 */
#include "page_fixture.h"

#include "model/device_lookup.h"
#include "ui/pages/crop_rules.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print a failing CropRect as width x height + x + y, so {640, 480, 8, 8} shows as
// 640x480+8+8.
static std::ostream &operator<<(std::ostream &os, const CropRect &c)
{
    return os << c.w << "x" << c.h << "+" << c.x << "+" << c.y;
}

namespace {

// Limits of a model with crop sizes 64..3840 x 32..2160 and starts from 0.
tag_KSMRange cropLimits()
{
    // Only the width and height bounds are set here; the start minimums are not, and the tests
    // that need one (Range_Cut_X_Min, Range_Cut_Y_Min) set it themselves.
    tag_KSMRange r;
    r.Range_Cut_W_Min = 64;
    r.Range_Cut_W_Max = 3840;
    r.Range_Cut_H_Min = 32;
    r.Range_Cut_H_Max = 2160;
    return r;
}

TEST(CropArithmetic, AreaAndEditLimits)
{
    const tag_KSMRange r = cropLimits();
    EXPECT_EQ(cropArea(1920, 1080, r), (CropArea{1920, 1080}));
    // Without a signal the area is the largest crop the model allows, so every crop the model
    // accepts stays editable.
    EXPECT_EQ(cropArea(0, 0, r), (CropArea{3840, 2160})) << "no signal: the largest area";
    // A width above the maximum and a height below the minimum do not clamp each side to its
    // nearest bound: the whole area again becomes the largest, 3840x2160.
    EXPECT_EQ(cropArea(5000, 20, r), (CropArea{3840, 2160}));

    const CropEditLimits l = cropEditMax({1920, 1080}, r);
    // The start limits are the area less the smallest crop: xMax = 1920 - 64 = 1856 and yMax =
    // 1080 - 32 = 1048, so a start at its limit still leaves room for the smallest crop.
    EXPECT_EQ(l, (CropEditLimits{64, 1920, 32, 1080, 0, 1856, 0, 1048}));

    // With the maximum (100) below the minimum (200) the area width comes out as the maximum, and
    // a start limit of 100 - 200 must not wrap around in an unsigned Word.
    tag_KSMRange inverted = r;
    inverted.Range_Cut_W_Max = 100; // a catalogue maximum below its minimum
    inverted.Range_Cut_W_Min = 200;
    const CropArea area = cropArea(1920, 1080, inverted);
    EXPECT_EQ(area.w, 100);
    EXPECT_EQ(cropEditMax(area, inverted).xMax, 0) << "the start's room never wraps to a huge limit";
}

TEST(CropArithmetic, CommitsKeepTheRectangleInsideTheArea)
{
    const tag_KSMRange r = cropLimits();
    const CropArea area{1920, 1080};
    // A 5000 wide edit is cut to the 1920 area width, and x stays 0 so that x + w = 1920 still
    // fits.
    CropRect e = commitCropW({5000, 1080, 0, 0}, area, r);
    EXPECT_EQ(e.w, 1920);
    EXPECT_EQ(e.x, 0);
    // x = 1900 is above xMax 1856, so the start is capped there and the width shrinks to 1920 -
    // 1856 = 64, the smallest crop.
    e.x = 1900;
    e = commitCropX(e, area, r);
    EXPECT_EQ(e.x, 1856);
    EXPECT_EQ(e.w, 64);

    // The height 2000 is cut to 1080, and y drops from 500 to 0 so that y + h stays within 1080.
    e = commitCropH({64, 2000, 0, 500}, area, r);
    EXPECT_EQ(e.h, 1080);
    EXPECT_EQ(e.y, 0);
    // y = 900 lies within yMax 1048 and is kept; the height yields instead, shrinking from 500 to
    // 1080 - 900 = 180.
    e = commitCropY({64, 500, 0, 900}, area, r);
    EXPECT_EQ(e.y, 900);
    EXPECT_EQ(e.h, 180);
}

TEST(CropArithmetic, ASmallestCropWiderThanTheAreaIsCutToTheAreaByEveryCommit)
{
    // The area used below is 100x40, under the width minimum 200 and the height minimum 80, so the
    // area, not the catalogue, bounds every commit.
    tag_KSMRange r = cropLimits();
    r.Range_Cut_W_Min = 200; // a catalogue whose minimum lies above the area
    r.Range_Cut_H_Min = 80;
    // The vertical start minimum of 8 still yields to the area: the height cases expect y = 0 once
    // h fills all 40 rows.
    r.Range_Cut_Y_Min = 8;
    using Commit = CropRect (*)(CropRect, CropArea, const tag_KSMRange &);
    struct Case { const char *what; Commit commit; CropRect edits; CropRect expected; };
    const Case cases[] = {
        {"width commit", commitCropW, {150, 30, 50, 5}, {100, 30, 0, 5}},
        {"horizontal start commit", commitCropX, {150, 30, 50, 5}, {100, 30, 0, 5}},
        {"horizontal start commit, at the minimum", commitCropX, {200, 30, 0, 5}, {100, 30, 0, 5}},
        {"height commit", commitCropH, {90, 60, 20, 10}, {90, 40, 20, 0}},
        {"vertical start commit", commitCropY, {90, 60, 20, 10}, {90, 40, 20, 0}},
    };
    // Each case's label goes into the failure message to name the commit that broke.
    for (const Case &c : cases)
        EXPECT_EQ(c.commit(c.edits, CropArea{100, 40}, r), c.expected) << c.what;
}

TEST(CropArithmetic, SweepNeverLeavesTheAreaNorGoesNegative)
{
    // A start minimum of 8 makes the smallest legal rectangle 8 + 64 = 72 wide, which the 72x40
    // area below exactly holds.
    tag_KSMRange r = cropLimits();
    r.Range_Cut_X_Min = 8;
    // int64 values straddle the bounds in play (negative, around the start minimum 8, the smallest
    // width 64, xMax 1856 and the area width 1920, plus far beyond), so any overflow or sign slip
    // shows up.
    const std::int64_t values[] = {-70000, -1, 0, 7, 8, 63, 64, 65, 1000, 1855, 1856, 1857, 1911, 1920, 1921, 70000};
    // Three areas: a normal one, one that only just fits the smallest crop plus its start, and one
    // narrower than the smallest crop.
    for (const CropArea area : {CropArea{1920, 1080}, CropArea{72, 40}, CropArea{40, 40}}) {
        for (std::int64_t w : values) {
            for (std::int64_t x : values) {
                // Both the width and the start commit must hold the same invariant for every (w,
                // x) pair: the rectangle stays inside the area width, and neither x nor w goes
                // negative.
                for (const CropRect c : {commitCropW({w, 0, x, 0}, area, r), commitCropX({w, 0, x, 0}, area, r)}) {
                    EXPECT_LE(c.x + c.w, area.w) << w << "," << x;
                    EXPECT_GE(c.x, 0);
                    EXPECT_GE(c.w, 0);
                }
            }
        }
    }
    // An area smaller than the smallest crop and start: nothing negative.
    const CropRect tiny = commitCropX({500, 0, 500, 0}, CropArea{40, 40}, r);
    EXPECT_GE(tiny.x, 0);
    EXPECT_GE(tiny.w, 0);
}

TEST(CropStatus, WordNumbersAndSign)
{
    // cropStatusWord sets or clears bit id and keeps the rest: 0b1010 with bit 2 set gives 0b1110,
    // and 0b1110 with bit 3 cleared gives 0b0110.
    EXPECT_EQ(cropStatusWord(0b1010, 2, true), 0b1110) << "the other sources' bits are kept";
    EXPECT_EQ(cropStatusWord(0b1110, 3, false), 0b0110);
    EXPECT_EQ(cropStatusWord(0b1, 16, true), 0b1) << "ids above 15 have no bit";

    // Expected status numbers per image: families 1 and 2 share one table, family 3 has its own,
    // and family 0 uses 23 for every image.
    const int p12[] = {47, 48, 53, 54};
    const int p3[] = {127, 132, 133, 138};
    for (int image = 0; image < 4; ++image) {
        EXPECT_EQ(cropStatusNumber(1, image), Byte(p12[image]));
        EXPECT_EQ(cropStatusNumber(2, image), Byte(p12[image]));
        EXPECT_EQ(cropStatusNumber(3, image), Byte(p3[image]));
        EXPECT_EQ(cropStatusNumber(0, image), Byte(23));
    }
    // Image index 4 and family 4 lie outside the tables, so there is no number.
    EXPECT_EQ(cropStatusNumber(1, 4), std::nullopt);
    EXPECT_EQ(cropStatusNumber(4, 0), std::nullopt);

    // The sign packs the image index into the high byte and the source into the low byte; source
    // 0x1FF keeps only its low byte, 0xFF.
    EXPECT_EQ(cropBlockSign(2, 3), 0x0203) << "image 3, source 3";
    EXPECT_EQ(cropBlockSign(0, 0x1FF), 0x00FF);
}

class CropPageTest : public PageRulesTest
{
protected:
    // A model of `protocol` with four images and sources 0..6 named S0..S6,
    // all croppable, the first six with an EDID; both copies shaped to it
    // and every image switched on, image n showing source n.
    void model(Word protocol, bool perImage)
    {
        // Four images, with crop shared or per image as perImage asks.
        useModel(protocol, 4, perImage);
        session().CurrentModelRange.Range_Cut_W_Min = 64;
        session().CurrentModelRange.Range_Cut_W_Max = 3840;
        session().CurrentModelRange.Range_Cut_H_Min = 32;
        session().CurrentModelRange.Range_Cut_H_Max = 2160;
        session().CurrentModelRange.Source_NameArray = {"S0", "S1", "S2", "S3", "S4", "S5", "S6"};
        session().CurrentModelRange.Source_ImageArray = {0, 1, 1, 2, 3, 4, 5};
        // Both copies are shaped alike, so edited and device start equal and any later difference
        // comes from the call under test.
        for (TKSM_para *p : {&edited, &device}) {
            ShapeParaToModel(session(), *p);
            for (int i = 0; i < p->Window_ParaCount(); ++i) {
                p->GetWindow_Paras(i).Win_Type = protocol == 0 ? 1 : 0x0800;
                // Image index i shows source i, so image 2 (index 1) shows S1 and image 4 (index
                // 3) shows S3.
                p->GetWindow_Paras(i).Win_Source = static_cast<Word>(i);
            }
        }
    }

    // Page state carried between calls within one test; model() does not reset it.
    CutPageState state;
    // Mask of sources with a pending crop edit, bit n for source n: source 2 sets 0b100, source 0
    // sets 1.
    Word cutChanged = 0;
};

TEST_F(CropPageTest, StatusChangeSendsTheWholeWordOfTheCropImage)
{
    model(1, false);
    // With shared crop the status word lives on image index 0; moving image index 2 to source 3
    // makes two images (indexes 2 and 3) show S3.
    edited.GetWindow_Paras(0).Win_Cut_Switch = 0b0001;
    edited.GetWindow_Paras(2).Win_Source = 3;
    state.selectSource = 3;
    const CropStatusWrite out = cropStatusWrite(1, QStringLiteral("Open"), state, 1, target(1),
                                                session().CurrentModelRange, gate());
    // Opening S3 while image 2 is current still writes image index 0's word: 0b0001 | 1 << 3 =
    // 0b1001, with the source as the sign.
    ASSERT_EQ(out.action, WriteAction::Send);
    EXPECT_EQ(out.request.number, 47) << "shared crop: image 1's number";
    EXPECT_EQ(out.request.value, 0b1001);
    EXPECT_EQ(out.request.specialSign, 3);
    EXPECT_EQ(out.request.text, QStringLiteral("Open the crop status of the S3 signal source"));
    EXPECT_EQ(edited.GetWindow_Paras(0).Win_Cut_Switch, 0b1001);
    EXPECT_EQ(device.GetWindow_Paras(0).Win_Cut_Switch, 0) << "the device copy waits for the device";
    EXPECT_EQ(out.redraw, (std::vector<int>{2, 3})) << "every image showing the source";
    // out.stored records the field that was written, which is enough to roll the edit back.
    undoStoredField(edited, *out.stored);
    EXPECT_EQ(edited.GetWindow_Paras(0).Win_Cut_Switch, 0b0001);

    // Per-image crop on family 3: image index 2's own word 0b1111 loses bit 3 and becomes 0b0111,
    // and only that image needs a redraw; state.selectSource is still 3 from the first part.
    model(3, true);
    edited.GetWindow_Paras(2).Win_Cut_Switch = 0b1111;
    const CropStatusWrite p3 =
        cropStatusWrite(0, QStringLiteral("Close"), state, 2, target(3), session().CurrentModelRange, gate());
    EXPECT_EQ(p3.request.number, 133);
    EXPECT_EQ(p3.request.value, 0b0111);
    EXPECT_EQ(p3.request.text, QStringLiteral("Close the crop status of the S3 signal source of image 3"));
    EXPECT_EQ(p3.redraw, (std::vector<int>{2}));

    // A busy gate refuses the write before anything is stored, so the 0b0111 from the close above
    // remains.
    busy = true;
    const CropStatusWrite refused =
        cropStatusWrite(1, QStringLiteral("Open"), state, 2, target(3), session().CurrentModelRange, gate());
    EXPECT_EQ(refused.action, WriteAction::Busy);
    EXPECT_EQ(edited.GetWindow_Paras(2).Win_Cut_Switch, 0b0111) << "busy: nothing stored";
}

TEST_F(CropPageTest, StatusChangeInDemoAndOnFamilyZero)
{
    model(0, false);
    state.selectSource = 0;
    // In demo mode there is no request: family 0's single Cut_Switch is set in both copies at
    // once.
    const CropStatusWrite demo = cropStatusWrite(1, QStringLiteral("Open"), state, 0, target(0, true),
                                                 session().CurrentModelRange, gate());
    EXPECT_EQ(demo.action, WriteAction::Demo);
    EXPECT_EQ(edited.Cut_Switch, 1);
    EXPECT_EQ(device.Cut_Switch, 1);
    EXPECT_EQ(demo.enableWord, 1);
    EXPECT_EQ(demo.redraw, (std::vector<int>{0}));

    const CropStatusWrite p0 =
        cropStatusWrite(0, QStringLiteral("Close"), state, 0, target(0), session().CurrentModelRange, gate());
    // Family 0 has one crop for the whole processor, so the number is 23 and the sign is 0, and
    // the text names no source.
    EXPECT_EQ(p0.request.number, 23);
    EXPECT_EQ(p0.request.value, 0);
    EXPECT_EQ(p0.request.specialSign, 0);
    EXPECT_EQ(p0.request.text, QStringLiteral("Close the crop status of the video processor"));
    // Family 4 has no status number (see cropStatusNumber(4, 0)), so no write happens.
    EXPECT_EQ(
        cropStatusWrite(1, QStringLiteral("Open"), state, 0, target(4), session().CurrentModelRange, gate()).action,
        WriteAction::Nothing);
}

TEST_F(CropPageTest, ShowFamilyZeroCropsImageOneOnly)
{
    model(0, false);
    state.cutSourceStr = QStringLiteral("S0");
    // On family 0 only image 1 can be cropped; with image index 1 current, the state is disabled
    // and cleared whatever the set holds.
    CutSourceView v = showCutSource(edited, nullptr, false, 1, {}, 0, 0, state, session().CurrentModelRange);
    EXPECT_FALSE(state.cutEnable) << "image 2 current: the crop is disabled whatever it shows";
    EXPECT_TRUE(state.cutSourceStr.isEmpty());
    EXPECT_FALSE(v.statusItem);
    // With the crop disabled, only the first of the three controls stays enabled.
    EXPECT_EQ(cutControlsEnabled(true, state, 0, 1), (CutEnables{true, false, false}));

    edited.Cut_Switch = 1;
    edited.GetWindow_Paras(0).Win_Source_W = 1920;
    edited.GetWindow_Paras(0).Win_Source_H = 1080;
    // With the switch on and a 1920x1080 signal on image index 0, the area is the signal and the
    // width edit shows the set's single Cut_W.
    v = showCutSource(edited, nullptr, false, 0, {}, 0, 0, state, session().CurrentModelRange);
    EXPECT_TRUE(state.cutEnable);
    EXPECT_EQ(state.cutSourceStr, QStringLiteral("S0"));
    EXPECT_EQ(v.statusItem, 1);
    EXPECT_EQ(state.area, (CropArea{1920, 1080}));
    EXPECT_EQ(v.edits[0], edited.Cut_W);
    EXPECT_EQ(cutControlsEnabled(true, state, 0, edited.Cut_Switch), (CutEnables{true, true, true}));
}

TEST_F(CropPageTest, ShowFamiliesOneToThree)
{
    model(1, false);
    // Image 2 is off: its source is named but not croppable.
    edited.GetWindow_Paras(1).Win_Type = 0;
    // An image whose Win_Type is 0 still names its source, but gives no crop and no limits.
    CutSourceView v = showCutSource(edited, nullptr, false, 1, {}, 0, 0, state, session().CurrentModelRange);
    EXPECT_EQ(v.windowText, QStringLiteral("Image 2"));
    EXPECT_EQ(v.sourceText, QStringLiteral("S1"));
    EXPECT_FALSE(state.cutEnable);
    EXPECT_FALSE(v.limits);

    // Image 1 without a signal: the largest area; the entry into the edits
    // and the set's mirror; the EDID list follows the image's source.
    edited.GetWindow_Paras(0).Win_Cut_Switch = 0b1;
    bool changed = false;
    // A crop entry for image 0 and source 0; the show below copies it into the edits and mirrors
    // it into the set's Cut_W..Cut_Y.
    SetCropEntry(session().CurrentModelRange, edited, 0, 0, 800, 600, 10, 20, changed);
    v = showCutSource(edited, nullptr, false, 0, {}, 0, 6, state, session().CurrentModelRange);
    EXPECT_TRUE(state.cutEnable);
    EXPECT_EQ(state.selectSource, 0);
    EXPECT_EQ(v.statusItem, 1);
    // No source size was set, so the area is the largest and xMax = 3840 - 64 = 3776.
    EXPECT_EQ(state.area, (CropArea{3840, 2160}));
    EXPECT_EQ(v.limits->xMax, 3840 - 64);
    EXPECT_EQ(v.edits, (std::array<std::optional<Word>, 4>{800, 600, 10, 20}));
    EXPECT_EQ(edited.Cut_W, 800);
    EXPECT_EQ(edited.Cut_Y, 20);
    EXPECT_EQ(v.edidListItem, 0);
    EXPECT_EQ(v.edidEdits, (std::array<std::optional<Word>, 3>{1920, 1080, 60}));

    // Compared with a previous set, only the changed edits are set; the
    // others keep what the page shows.
    TKSM_para previous = edited;
    bool entryChanged = false;
    SetCropEntry(session().CurrentModelRange, edited, 0, 0, 800, 600, 30, 20, entryChanged);
    // Against previous, only the changed X edit (30) is pushed; W, H and Y keep the page's 700,
    // 500 and 15, and the set's mirror takes those page values along with the new X.
    v = showCutSource(edited, &previous, true, 0, {700, 500, 0, 15}, 0, 6, state, session().CurrentModelRange);
    EXPECT_EQ(v.edits, (std::array<std::optional<Word>, 4>{std::nullopt, std::nullopt, 30, std::nullopt}));
    EXPECT_EQ(edited.Cut_W, 700);
    EXPECT_EQ(edited.Cut_X, 30);
    EXPECT_EQ(edited.Cut_Y, 15);
}

TEST_F(CropPageTest, FamilyThreeListAndPerImageCrop)
{
    model(3, false);
    // On family 3 with shared crop the source list, not the current image, chooses the source:
    // 0b0101 lets sources 0 and 2 be cropped.
    session().CurrentModelRange.Range_Cut_Source = 0b0101; // sources 0 and 2
    state.selectSource = 2;
    state.cutEnable = true;
    // The source list's choice stands for a source that is not croppable.
    showCutSource(edited, nullptr, false, 1, {}, 2, 0, state, session().CurrentModelRange);
    EXPECT_EQ(state.selectSource, 2);
    EXPECT_TRUE(state.cutEnable);
    const CutSourceView v = showCutSource(edited, nullptr, false, 2, {}, 2, 0, state, session().CurrentModelRange);
    // Source 2 is the second croppable source (bits 0 and 2), so it is list item 1.
    EXPECT_EQ(v.sourceListItem, 1);

    // With per-image crop the image's source rules, as on families 1 and 2.
    model(3, true);
    session().CurrentModelRange.Range_Cut_Source = 0b0101;
    state.selectSource = 2;
    state.cutEnable = true;
    showCutSource(edited, nullptr, false, 1, {}, 0, 0, state, session().CurrentModelRange);
    // With per-image crop the selection follows the shown image's source, and a source outside the
    // mask disables the crop.
    EXPECT_EQ(state.selectSource, 1);
    EXPECT_FALSE(state.cutEnable) << "never edits another source's crop";
    showCutSource(edited, nullptr, false, 2, {}, 0, 0, state, session().CurrentModelRange);
    EXPECT_TRUE(state.cutEnable) << "enabled again although the hidden list is empty";
}

TEST_F(CropPageTest, ModelLoadResetsTheCropState)
{
    model(3, false);
    session().CurrentModelRange.Range_Cut_Source = 0b0110; // sources 1 and 2
    state.cutEnable = false;
    // List item 1 is the second set bit of 0b0110, source 2; a model load also resets the area to
    // the largest.
    cutStateForModel(state, 1, session().CurrentModelRange);
    EXPECT_TRUE(state.cutEnable);
    EXPECT_EQ(state.selectSource, 2);
    EXPECT_EQ(state.area, (CropArea{3840, 2160}));
    // Item -1 disables the crop on family 3 but keeps the last selection.
    cutStateForModel(state, -1, session().CurrentModelRange);
    EXPECT_FALSE(state.cutEnable) << "no selection in the source list";
    EXPECT_EQ(state.selectSource, 2);
    session().CurrentModelRange.KSM_Protocol = 2;
    // On family 2 the crop does not depend on a list selection.
    cutStateForModel(state, -1, session().CurrentModelRange);
    EXPECT_TRUE(state.cutEnable);
}

TEST_F(CropPageTest, SourceListChoice)
{
    model(3, false);
    session().CurrentModelRange.Range_Cut_Source = 0b0110; // sources 1 and 2
    device.GetWindow_Paras(0).Win_Cut_Switch = 0b0100;
    device.GetWindow_Paras(2).Win_Source_W = 1280;
    device.GetWindow_Paras(2).Win_Source_H = 720;
    bool changed = false;
    SetCropEntry(session().CurrentModelRange, edited, 0, 2, 640, 360, 4, 8, changed);
    // List item 1 picks source 2. The status comes from the device's image 0 word (bit 2 set, so
    // item 1), the area from the device's image 2 signal, and the edits from edited's entry for
    // source 2.
    const CutSourceListChange c = cutSourceListChange(1, 0, device, edited, state, session().CurrentModelRange);
    ASSERT_TRUE(c.found);
    EXPECT_EQ(state.selectSource, 2);
    EXPECT_EQ(c.statusWord, 0b0100);
    EXPECT_EQ(c.statusItem, 1);
    EXPECT_EQ(state.area, (CropArea{1280, 720}));
    EXPECT_EQ(c.edits, (CropRect{640, 360, 4, 8}));

    // Only two sources are croppable, so item 2 is not found and the crop is disabled.
    EXPECT_FALSE(cutSourceListChange(2, 0, device, edited, state, session().CurrentModelRange).found);
    EXPECT_FALSE(state.cutEnable);
}

TEST_F(CropPageTest, CommitStoresAndMarksThePendingCrop)
{
    model(1, true);
    state.selectSource = 2;
    state.area = {1920, 1080};
    // The width 5000 is cut to the 1920 area and x 100 drops to 0 so the rectangle fits; the
    // result is stored in the entry for image 2 and source 2, mirrored in Cut_W, and bit 2 is
    // marked.
    const CropRect r =
        checkCrop(CropEdit::W, {5000, 500, 100, 0}, state, 2, 1, edited, cutChanged, session().CurrentModelRange);
    EXPECT_EQ(r, (CropRect{1920, 500, 0, 0}));
    Word w = 0, h = 0, x = 0, y = 0;
    ASSERT_TRUE(GetCropEntry(session().CurrentModelRange, edited, 2, 2, w, h, x, y));
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(edited.Cut_W, 1920);
    EXPECT_EQ(cutChanged, 0b100);

    cutChanged = 0;
    // The model has seven sources, so source 9 has no entry and nothing is marked.
    saveCutParas(edited, 1, 2, 9, r, cutChanged, session().CurrentModelRange); // no entry for source 9
    EXPECT_EQ(cutChanged, 0);
    saveCutParas(edited, 0, 0, 0, {100, 100, 0, 0}, cutChanged, session().CurrentModelRange);
    EXPECT_EQ(cutChanged, 1);
    EXPECT_EQ(edited.Cut_W, 100);
}

TEST_F(CropPageTest, BlockSendByFamily)
{
    model(3, true);
    state.selectSource = 3;
    // Family 3 sends the crop block as a signed parameter set, with image index 2 and source 3
    // packed into 0x0203.
    const WriteOutcome p3 = cropBlockSend(2, state, {}, target(3), cutChanged, session().CurrentModelRange, gate());
    EXPECT_EQ(p3.request.sendType, SendType_ZRA_Cropparas);
    EXPECT_EQ(p3.request.payload, RequestPayload::ParaSetSigned);
    EXPECT_EQ(p3.request.specialSign, 0x0203);
    EXPECT_EQ(p3.request.text, QStringLiteral("Modify the crop parameter of the video processor"));
    EXPECT_EQ(edited.Select_Window, 0) << "family 3 leaves Select_Window";

    // Family 1 uses the same sign but also points Select_Window at the image.
    const WriteOutcome p1 = cropBlockSend(2, state, {}, target(1), cutChanged, session().CurrentModelRange, gate());
    EXPECT_EQ(p1.request.specialSign, 0x0203);
    EXPECT_EQ(edited.Select_Window, 2);

    // Family 0 sends through the setup parameters with sign 256; family 4 sends nothing.
    const WriteOutcome p0 = cropBlockSend(0, state, {}, target(0), cutChanged, session().CurrentModelRange, gate());
    EXPECT_EQ(p0.request.sendType, SendType_KSM_SetupParas);
    EXPECT_EQ(p0.request.specialSign, 256);
    EXPECT_EQ(cropBlockSend(0, state, {}, target(4), cutChanged, session().CurrentModelRange, gate()).action,
              WriteAction::Nothing);

    // Bits 0 and 3 are pending; the demo send for source 3 clears only bit 3 and writes the page's
    // edits straight into the device copy's entry.
    cutChanged = 0b1001;
    const WriteOutcome demo =
        cropBlockSend(2, state, {640, 480, 8, 8}, target(3, true), cutChanged, session().CurrentModelRange, gate());
    EXPECT_EQ(demo.action, WriteAction::Demo);
    EXPECT_EQ(cutChanged, 0b0001);
    Word w = 0, h = 0, x = 0, y = 0;
    ASSERT_TRUE(GetCropEntry(session().CurrentModelRange, device, 2, 3, w, h, x, y));
    EXPECT_EQ(w, 640);
}

} // namespace
