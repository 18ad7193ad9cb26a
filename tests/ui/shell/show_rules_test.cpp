// Rules of showing a parameter set, of the device options and of the client
// area, without widgets.

#include "ui/shell/client_area_rules.h"
#include "ui/common/current_device.h"
#include "ui/common/list_rules.h"
#include "ui/shell/parameter_files.h"
#include "ui/shell/show_rules.h"
#include "ui/layout/area_list.h"

#include "model/model_state_guard.h"
#include "window_sets.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// Tests the display rules without widgets: how many images a parameter set shows, which image the
// device's choice selects, when the canvas is redrawn, which image area is missing, list clamping,
// device info lookup, client-area geometry, the mode prompt and the export file name. Each test
// calls one rule function with a hand-built `tag_KSMRange` from `model` and parameter sets from
// `setOf`, then compares the result. No test shares state with another except
// `DeviceOptionsRules`, which works on the session its fixture provides.
constexpr Word On = 0x0800; // image on, families 1 to 3

// Builds a range with only the family (`KSM_Protocol`) and image count (`Range_WinCount`) set;
// every other field keeps what `tag_KSMRange`'s default construction gives it.
tag_KSMRange model(Word family, Word images)
{
    tag_KSMRange r;
    r.KSM_Protocol = family;
    r.Range_WinCount = images;
    return r;
}

// The expected count is the smaller of the model's images and the set's windows, with a floor of 1
// that the set alone can lower. For example, `model(1, 0)` with four windows still gives 1, but
// `setOf(0)` gives 0.
TEST(ShowRules, ImagesShownStopAtTheFirstImageTheModelOrTheSetLacks)
{
    EXPECT_EQ(imagesShown(model(1, 4), setOf(4)), 4);
    EXPECT_EQ(imagesShown(model(1, 4), setOf(2)), 2) << "the set holds two";
    EXPECT_EQ(imagesShown(model(1, 1), setOf(4)), 1) << "the model has one";
    EXPECT_EQ(imagesShown(model(1, 0), setOf(4)), 1) << "image 1 always";
    EXPECT_EQ(imagesShown(model(1, 4), setOf(0)), 0) << "a set without windows shows none";

    // A window one set lacks differs, in both directions.
    const TKSM_para two = setOf(2);
    const TKSM_para one = setOf(1);
    const auto source = &TKSM_para_WindowFields::Win_Source;
    // With identical sets and a partial show (`true`), an equal field is not rewritten. A window
    // count that differs makes window 1 count as changed whichever set is the shown one.
    EXPECT_FALSE(windowFieldShown(two, two, true, 1, source));
    EXPECT_TRUE(windowFieldShown(two, one, true, 1, source));
    EXPECT_TRUE(windowFieldShown(one, two, true, 1, source));
    EXPECT_TRUE(windowFieldShown(two, two, false, 1, source)) << "a full show writes everything";
}

TEST(ShowRules, TheCurrentImageFollowsTheDeviceOnlyWithinTheImagesThereAre)
{
    struct Case {
        const char *what;
        Word current;
        TKSM_para set;
        Word selectWindow;
        std::optional<Word> selected;
    };
    // Traced cases: the current image is index 2 and off, so `Select_Window` 1 is returned. Index
    // 7 is not below 4 images, and index 3 is not below 3 windows, so both fall back to 0. When
    // the current image is on, is index 0, or lies beyond the set's windows, no selection is
    // proposed.
    const Case cases[] = {
        {"image 3 switched off: the device's choice", 2, setOf(4, {On, On, 0, On}), 1, 1},
        {"the device's choice past the images: image 1", 2, setOf(4, {On, On, 0, On}), 7, 0},
        {"the device's choice past the set's windows", 2, setOf(3, {On, On, 0}), 3, 0},
        {"image 3 on: nothing", 2, setOf(4, {On, On, On, On}), 1, std::nullopt},
        {"image 1 current: nothing", 0, setOf(4, {0, 0, 0, 0}), 1, std::nullopt},
        {"the set lacks the current image: nothing", 3, setOf(2, {On, 0}), 1, std::nullopt},
    };
    // The case table is const, so each set is copied before `Select_Window` is overwritten with
    // the case's value.
    for (const Case &c : cases) {
        TKSM_para set = c.set;
        set.Select_Window = c.selectWindow;
        EXPECT_EQ(imageToSelect(c.current, set, model(1, 4)), c.selected) << c.what;
    }

    // Only this combination yields 1: two windows, window 2's flag on, `Graphic_Switch` 0 and a
    // two-image model. Each following line breaks exactly one of these and gets 0.
    TKSM_para family0 = setOf(2, {1, 1});
    EXPECT_EQ(family0SelectWindow(family0, model(0, 2)), 1) << "image 2 on, overlay off";
    family0.Graphic_Switch = 1;
    EXPECT_EQ(family0SelectWindow(family0, model(0, 2)), 0) << "the overlay on";
    EXPECT_EQ(family0SelectWindow(setOf(2, {1, 0}), model(0, 2)), 0) << "image 2 off";
    EXPECT_EQ(family0SelectWindow(setOf(1, {1}), model(0, 2)), 0) << "a set with one window";
    EXPECT_EQ(family0SelectWindow(setOf(2, {1, 1}), model(0, 1)), 0) << "a one-image model";
}

TEST(ShowRules, TheCanvasIsDrawnAgainWhenWhatItShowsDiffers)
{
    const tag_KSMRange two = model(1, 2);
    const TKSM_para shown = setOf(2, {On, On});
    // Copies `shown`, applies one edit and compares under a partial show, so each expectation
    // below isolates a single field.
    const auto changed = [&](auto edit) {
        TKSM_para set = shown;
        edit(set);
        return imagesRedrawn(false, true, set, shown, two);
    };
    EXPECT_FALSE(imagesRedrawn(false, true, shown, shown, two)) << "an unchanged set";
    EXPECT_TRUE(imagesRedrawn(false, false, shown, shown, two)) << "a full show";
    EXPECT_TRUE(imagesRedrawn(true, true, shown, shown, two)) << "a control was rewritten";
    EXPECT_TRUE(changed([](TKSM_para &p) { p.Select_Window = 1; }));
    EXPECT_TRUE(changed([](TKSM_para &p) { p.GetWindow_Paras(1).Win_Source_Freq = 50; }));
    EXPECT_TRUE(changed([](TKSM_para &p) { p.GetWindow_Paras(1).Win_Custom_Name = "Stage"; }));
    EXPECT_TRUE(changed([](TKSM_para &p) { p.GetWindow_Paras(0).Win_Cut_Switch = 1; }));
    EXPECT_FALSE(changed([](TKSM_para &p) { p.GetWindow_Paras(1).Win_Cut_Switch = 1; }))
        << "without a crop per image only image 1's switch counts";
    EXPECT_FALSE(changed([](TKSM_para &p) { p.Out_Switch = false; }))
        << "the output switch counts on a one-image model only";
    EXPECT_TRUE(imagesRedrawn(false, true, setOf(1, {On}), shown, two)) << "a window one set lacks";
    EXPECT_TRUE(imagesRedrawn(false, true, shown, setOf(1, {On}), two));

    tag_KSMRange perImage = two;
    perImage.Range_WinCropEnable = true;
    TKSM_para cropped = shown;
    cropped.GetWindow_Paras(1).Win_Cut_Switch = 1;
    EXPECT_TRUE(imagesRedrawn(false, true, cropped, shown, perImage));
    TKSM_para off = shown;
    off.Out_Switch = false;
    EXPECT_TRUE(imagesRedrawn(false, true, off, shown, model(1, 1)));

    // Family 0 has its own comparison. The set-level `Cut_Switch`, a window's source height and
    // the window count each force a redraw, while identical sets do not.
    const tag_KSMRange zero = model(0, 2);
    const TKSM_para family0 = setOf(2, {1, 0});
    TKSM_para crop = family0;
    crop.Cut_Switch = 2;
    EXPECT_FALSE(family0ImagesRedrawn(false, true, family0, family0, zero));
    EXPECT_TRUE(family0ImagesRedrawn(false, true, crop, family0, zero)) << "only the crop switch";
    TKSM_para input = family0;
    input.GetWindow_Paras(1).Win_Source_H = 720;
    EXPECT_TRUE(family0ImagesRedrawn(false, true, input, family0, zero));
    EXPECT_TRUE(family0ImagesRedrawn(false, true, setOf(1, {1}), family0, zero));
}

TEST(ShowRules, OnlyTheAreaOfAnImageTheSetDrawsIsMissed)
{
    struct Case {
        const char *what;
        tag_KSMRange range;
        TKSM_para set;
        std::vector<int> onCanvas;
        bool missing;
    };
    TKSM_para overlay = setOf(2, {1, 1});
    overlay.Graphic_Switch = 1;
    TKSM_para empty = setOf(1, {On});
    empty.GetWindow_Paras(0).Win_W = 0;
    // `onCanvas` lists the area ids already present, one per image index. An area counts as
    // missing only for an image the set draws: image 1 always, other images only when on and
    // within the model. An image of zero width, or image 2 shown inside image 1's caption in
    // family 0, needs no area.
    const Case cases[] = {
        {"both open, both shown", model(1, 2), setOf(2, {On, On}), {0, 1}, false},
        {"the canvas rebuilt bare", model(1, 2), setOf(2, {On, On}), {}, true},
        {"an open image 2 lacks its area", model(1, 2), setOf(2, {On, On}), {0}, true},
        {"a closed image 2 has none", model(1, 2), setOf(2, {On, 0}), {0}, false},
        {"image 1 is drawn even when off", model(1, 2), setOf(2, {0, 0}), {}, true},
        {"an image of no size has none", model(1, 1), empty, {}, false},
        {"family 0: image 2 inside image 1's caption", model(0, 2), overlay, {0}, false},
        {"family 0 without the overlay", model(0, 2), setOf(2, {1, 1}), {0}, true},
        {"an image beyond the model", model(1, 1), setOf(2, {On, On}), {0}, false},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh list, so ids from earlier cases cannot satisfy a later one.
        AreaList areas;
        for (int id : c.onCanvas)
            areas.findOrAppend(id);
        EXPECT_EQ(imageAreaMissing(c.set, c.range, areas), c.missing) << c.what;
    }
}

// An index below the count is kept, any other index becomes 0, and an empty list yields -1. For
// example, 65535 with 3 items gives 0.
TEST(ShowRules, AListShowsAnItemItHas)
{
    EXPECT_EQ(shownItem(1, 2), 1);
    EXPECT_EQ(shownItem(2, 2), 0) << "the item count: the first item";
    EXPECT_EQ(shownItem(65535, 3), 0);
    EXPECT_EQ(shownItem(0, 0), -1);
}

// The empty subclass only names the test group; `session()` and its state come from
// `ModelStateTest`.
class DeviceOptionsRules : public ModelStateTest
{
};

TEST_F(DeviceOptionsRules, OnlyTheDevicesOwnEntryIsUsedAndCompletedFromTheModel)
{
    // `DeviceInfoOf` matches an info entry by the device's `Address_No` and returns a pointer into
    // `DeviceInfoList`. It returns null when the index has no device or no entry carries that
    // address.
    session().DeviceList->GetKSM_Datas(0).Address_No = 2; // a new list holds one device
    tag_KSM_Info info;
    info.Address_No = 2;
    session().DeviceInfoList = {info};
    EXPECT_EQ(DeviceInfoOf(session(), 0), &session().DeviceInfoList[0]);
    EXPECT_EQ(DeviceInfoOf(session(), 1), nullptr) << "no such device";
    session().DeviceInfoList[0].Address_No = 3;
    EXPECT_EQ(DeviceInfoOf(session(), 0), nullptr) << "the entry of another device";
    session().DeviceInfoList.clear();
    EXPECT_EQ(DeviceInfoOf(session(), 0), nullptr) << "no entry";

    tag_KSMRange r;
    r.Range_LCD_LanType = 15;
    r.Range_User_Count = 16;
    tag_KSM_Info reported;
    reported.LCD_LanType = 3;
    reported.User_Count = 12;
    completeDeviceInfo(reported, r);
    EXPECT_EQ(std::pair(reported.LCD_LanType, reported.User_Count), std::pair(Word(3), Word(12)));
    tag_KSM_Info silent;
    completeDeviceInfo(silent, r);
    EXPECT_EQ(std::pair(silent.LCD_LanType, silent.User_Count), std::pair(Word(15), Word(16)));
}

TEST(ClientAreaRules, TheEmbeddedListLiesRightOfTheAnchorUpToTheRibbonsEdge)
{
    // The list spans from the anchor's right edge to the ribbon's right edge, keeping the anchor's
    // top and height. Here 180 + 380 = 560 and 1280 − 560 = 720. An anchor starting at 1300, past
    // the ribbon, gives width 0.
    const QRect ribbon(0, 40, 1280, 110);
    EXPECT_EQ(embeddedListRect(QRect(180, 150, 380, 600), ribbon), QRect(560, 150, 720, 600));
    EXPECT_EQ(embeddedListRect(QRect(0, 150, 180, 600), ribbon), QRect(180, 150, 1100, 600))
        << "the settings pane closed: from the group bar, wider by the pane";
    EXPECT_EQ(embeddedListRect(QRect(1300, 150, 40, 600), ribbon).width(), 0);
}

TEST(ClientAreaRules, FastSwitchingWinsThePromptLine)
{
    // The fast-mode text needs both `Enable_QuickCut` in the range and `FastCut_Switch` in the
    // set. Otherwise the third argument alone decides between the USB text and an empty string.
    tag_KSMRange r;
    r.Enable_QuickCut = true;
    TKSM_para para;
    para.FastCut_Switch = true;
    const QString fast = modePromptText(r, para, true);
    EXPECT_TRUE(fast.startsWith("Fast mode has been turned on")) << fast.toStdString();
    EXPECT_EQ(modePromptText(r, TKSM_para{}, true),
              "USB mode has been turned on and the screen parameters cannot be manipulated at this "
              "time. To modify other parameters, please turn off the USB mode first!");
    r.Enable_QuickCut = false;
    EXPECT_TRUE(modePromptText(r, para, true).startsWith("USB mode")) << "no fast switching here";
    EXPECT_EQ(modePromptText(r, TKSM_para{}, false), QString());
}

TEST(ParameterFileRules, TheExportProposesTheModelAndTheTime)
{
    // The name is the model, a space, the time as `yyyyMMddHHmmss` with zero padding (9:05:00
    // becomes 090500), and `.rscx`.
    const QDateTime when(QDate(2020, 5, 8), QTime(15, 30, 7));
    EXPECT_EQ(exportFileName("M", when), "M 20200508153007.rscx");
    EXPECT_EQ(exportFileName("X1", QDateTime(QDate(2021, 12, 31), QTime(9, 5, 0))),
              "X1 20211231090500.rscx");
}

} // namespace
