/*
 * Tests TKSM_para, a parameter set made of scalar settings and lists of windows (each with its own
 * crop entries), EDID entries, source names and user-mode names. It checks the creation defaults,
 * Assign as a deep copy that leaves exactly the source's entries, self-assignment, refusal of
 * other classes, index checks on every list, and add, delete and clear. filledSet serves as the
 * reference: after a copy is changed, the original is compared with a fresh call to show nothing
 * is shared.
 */
#include "model/ksm_para.h"
#include "model/model_error.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A set that differs from a new one in scalars and in every list, with crop
// entries on two windows.
TKSM_para filledSet()
{
    // Starts from a new set, which already holds one window. That window gets a name and one crop,
    // and a second window is added with its own crop.
    TKSM_para p;
    p.LED_W = 1920;
    p.VGA_X = -12;
    p.LOGO_File = QStringLiteral("/tmp/logo.png");
    p.Out4_Y = 77;
    p.GetWindow_Paras(0).Win_Custom_Name = QStringLiteral("main");
    TKSM_para_Crop crop;
    crop.Source_ID = 2;
    crop.Crop_W = 800;
    p.GetWindow_Paras(0).AddCrop_Para(crop);
    TKSM_para_Window second;
    second.Win_X = 100;
    // The same crop object is reused with Source_ID 4 for the second window.
    crop.Source_ID = 4;
    second.AddCrop_Para(crop);
    p.AddWindow_Para(second);
    TKSM_para_EDID edid;
    edid.Source_ID = 1;
    edid.EDID_Freq = 50;
    p.AddEDID_Para(edid);
    p.AddSource_Para(TKSM_Custom_Name(0, QStringLiteral("Camera")));
    p.AddUserMode_Para(TKSM_Custom_Name(1, QStringLiteral("Show")));
    p.AddUserMode_Para(TKSM_Custom_Name(2, QStringLiteral("Rehearsal")));
    return p;
}

TEST(ParameterSet, CreationDefaultsThatOtherCodeRelies)
{
    const TKSM_para p;
    // A new set starts with exactly one window of 3840 by 2160, while a window made on its own is
    // 1920 by 1080.
    ASSERT_EQ(p.Window_ParaCount(), 1);
    const auto &w = p.GetWindow_Paras(0);
    EXPECT_EQ(w.Win_Type, 256);
    EXPECT_EQ(w.Win_W, 3840);
    EXPECT_EQ(w.Win_H, 2160);
    EXPECT_EQ(w.Win_X, 0);
    EXPECT_EQ(w.Win_Source, 0);
    EXPECT_EQ(w.Crop_ParaCount(), 0);
    EXPECT_EQ(p.EDID_ParaCount(), 0);
    EXPECT_EQ(p.Source_ParaCount(), 0);
    EXPECT_EQ(p.UserMode_ParaCount(), 0);

    EXPECT_EQ(p.LED_W, 3840);
    EXPECT_EQ(p.LED_H, 2160);
    EXPECT_EQ(p.DeviceMode, 1);
    EXPECT_EQ(p.ResoOut_Ord, 1);
    EXPECT_EQ(p.Usermode, 8); // the current mode
    EXPECT_EQ(p.FastCut_Source, 6);
    EXPECT_TRUE(p.Out_Switch);
    EXPECT_TRUE(p.Audio_Status);
    EXPECT_EQ(p.Out1_W, 2048);
    EXPECT_EQ(p.Out4_H, 1080);
    EXPECT_EQ(p.USB_PicTime, 5);

    // Parts made on their own have their own defaults.
    const TKSM_para_Window lone;
    EXPECT_EQ(lone.Win_W, 1920);
    EXPECT_EQ(lone.Win_H, 1080);
    const TKSM_para_Crop crop;
    EXPECT_EQ(crop.Crop_W, 640);
    EXPECT_EQ(crop.Crop_H, 480);
    const TKSM_para_EDID edid;
    EXPECT_EQ(edid.EDID_W, 1920);
    EXPECT_EQ(edid.EDID_Freq, 60);
}

TEST(ParameterSet, AssignMakesAnEqualCopySharingNothing)
{
    const TKSM_para original = filledSet();
    TKSM_para copy;
    // Assign into a default set: its one default window is replaced by the original's two.
    copy.Assign(original);
    ASSERT_EQ(copy, original);
    ASSERT_EQ(copy.Window_ParaCount(), 2);
    EXPECT_EQ(copy.GetWindow_Paras(1).GetCrop_Paras(0).Source_ID, 4);
    // The windows have different addresses, so they were copied rather than shared.
    EXPECT_NE(&copy.GetWindow_Paras(0), &original.GetWindow_Paras(0));

    // Change the copy at every depth; the original stays as it was.
    copy.GetWindow_Paras(0).GetCrop_Paras(0).Crop_W = 1;
    copy.GetWindow_Paras(1).ClearCrop_Paras();
    copy.DeleteWindow_Paras(0);
    copy.GetEDID_Paras(0).EDID_W = 2;
    copy.GetUserMode_Paras(1).CustName_Str = QStringLiteral("changed");
    copy.ClearSource_Paras();
    copy.LOGO_File.clear();
    EXPECT_EQ(original, filledSet());
}

TEST(ParameterSet, AssignLeavesExactlyTheSourceEntriesInOrder)
{
    // The target starts with more entries in every list than the source has.
    TKSM_para target = filledSet();
    target.AddWindow_Para(TKSM_para_Window());
    target.AddSource_Para(TKSM_Custom_Name(3, QStringLiteral("x")));

    TKSM_para source;
    // Clearing first leaves the source with exactly windows a and b, no crops, no EDID entries, no
    // source names and one mode name.
    source.ClearWindow_Paras();
    TKSM_para_Window a, b;
    a.Win_X = 1;
    b.Win_X = 2;
    source.AddWindow_Para(a);
    source.AddWindow_Para(b);
    source.AddUserMode_Para(TKSM_Custom_Name(5, QStringLiteral("five")));

    // The target held 3 windows, 1 EDID entry, 2 source names and 2 mode names. Afterwards each
    // list matches the source in count and order, and no old entry survives.
    target.Assign(source);
    EXPECT_EQ(target, source);
    ASSERT_EQ(target.Window_ParaCount(), 2);
    EXPECT_EQ(target.GetWindow_Paras(0).Win_X, 1);
    EXPECT_EQ(target.GetWindow_Paras(1).Win_X, 2);
    EXPECT_EQ(target.GetWindow_Paras(0).Crop_ParaCount(), 0);
    EXPECT_EQ(target.EDID_ParaCount(), 0);
    EXPECT_EQ(target.Source_ParaCount(), 0);
    ASSERT_EQ(target.UserMode_ParaCount(), 1);
    EXPECT_EQ(target.GetUserMode_Paras(0).CustName_ID, 5);
}

TEST(ParameterSet, CopyConstructionAndSelfAssignKeepEverything)
{
    const TKSM_para original = filledSet();
    TKSM_para copy(original);
    EXPECT_EQ(copy, original);

    // If Assign emptied the target before copying, self-assignment would lose the lists. The
    // checks after it show that the data, including the window's one crop, survives at both
    // levels.
    copy.Assign(copy);
    TKSM_para_Window &w = copy.GetWindow_Paras(0);
    w.Assign(w);
    EXPECT_EQ(copy, original);
    EXPECT_EQ(copy.GetWindow_Paras(0).Crop_ParaCount(), 1);
}

TEST(ParameterSet, AssignFromAnotherClassRaisesAndChangesNothing)
{
    TKSM_para para = filledSet();
    TKSM_para_Window window;
    window.Win_W = 5;
    TKSM_para_Crop crop;
    TKSM_Custom_Name name(1, QStringLiteral("n"));

    // Mismatches run in both directions, including a container paired with its own part type, and
    // each goes through the base-class pointer.
    const std::pair<TPersistent *, const TPersistent *> cases[] = {
        {&para, &window}, {&window, &para}, {&window, &crop}, {&crop, &name}, {&name, &crop},
    };
    for (const auto &[target, source] : cases) {
        SCOPED_TRACE(std::string(target->ClassName()) + " <- " + source->ClassName());
        EXPECT_THROW(target->Assign(*source), AssignError);
    }
    EXPECT_EQ(para, filledSet());
    EXPECT_EQ(window.Win_W, 5);
    EXPECT_EQ(name.CustName_Str, QStringLiteral("n"));

    // Through the base class, a source of the same class is accepted.
    TPersistent &base = window;
    TKSM_para_Window other;
    other.Win_H = 9;
    // The argument is also typed as the base class, so only the runtime classes decide. They match
    // here, so the copy happens and Win_H becomes 9.
    base.Assign(static_cast<const TPersistent &>(other));
    EXPECT_EQ(window.Win_H, 9);
}

TEST(ParameterSet, EveryListRaisesOnAnIndexOutsideIt)
{
    TKSM_para p = filledSet(); // 2 windows, 1 EDID, 1 source name, 2 mode names
    TKSM_para_Window &w = p.GetWindow_Paras(0); // 1 crop entry
    struct Case
    {
        const char *what;
        std::function<void(int)> op;
        int count;
    };
    // There are ten operations. Each is tried at -1, at its count and far past its count, and
    // every try must raise.
    const Case cases[] = {
        {"window read", [&](int i) { p.GetWindow_Paras(i); }, 2},
        {"window delete", [&](int i) { p.DeleteWindow_Paras(i); }, 2},
        {"EDID read", [&](int i) { p.GetEDID_Paras(i); }, 1},
        {"EDID delete", [&](int i) { p.DeleteEDID_Paras(i); }, 1},
        {"source name read", [&](int i) { p.GetSource_Paras(i); }, 1},
        {"source name delete", [&](int i) { p.DeleteSource_Paras(i); }, 1},
        {"mode name read", [&](int i) { p.GetUserMode_Paras(i); }, 2},
        {"mode name delete", [&](int i) { p.DeleteUserMode_Paras(i); }, 2},
        {"crop read", [&](int i) { w.GetCrop_Paras(i); }, 1},
        {"crop delete", [&](int i) { w.DeleteCrop_Paras(i); }, 1},
    };
    for (const auto &c : cases) {
        for (int bad : {-1, c.count, c.count + 100}) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(bad));
            EXPECT_THROW(c.op(bad), ListIndexError);
        }
    }
    // Nothing was removed by the refused deletes.
    EXPECT_EQ(p, filledSet());
}

TEST(ParameterSet, ListOperationsAddDeleteClear)
{
    TKSM_para p;
    TKSM_para_EDID e;
    // Three EDID entries get Source_ID 0, 1 and 2. Deleting index 1 shifts the last entry down,
    // leaving 0 then 2.
    for (Word id : {0, 1, 2}) {
        e.Source_ID = id;
        p.AddEDID_Para(e);
    }
    p.DeleteEDID_Paras(1);
    ASSERT_EQ(p.EDID_ParaCount(), 2);
    EXPECT_EQ(p.GetEDID_Paras(0).Source_ID, 0);
    EXPECT_EQ(p.GetEDID_Paras(1).Source_ID, 2);

    // Adding hands over the very object; a null entry is refused.
    auto owned = std::make_unique<TKSM_Custom_Name>(7, QStringLiteral("seven"));
    TKSM_Custom_Name *raw = owned.get();
    EXPECT_EQ(&p.AddSource_Para(std::move(owned)), raw);
    EXPECT_THROW(p.AddSource_Para(std::unique_ptr<TKSM_Custom_Name>()), ModelError);
    // The refused null add left the count at 1.
    EXPECT_EQ(p.Source_ParaCount(), 1);

    p.ClearEDID_Paras();
    EXPECT_EQ(p.EDID_ParaCount(), 0);

    // Deleting the last window leaves an empty list whose entry 0 raises.
    p.DeleteWindow_Paras(0);
    EXPECT_EQ(p.Window_ParaCount(), 0);
    EXPECT_THROW(p.GetWindow_Paras(0), ListIndexError);
}

} // namespace
