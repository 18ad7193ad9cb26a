/*
 * Checks the text listing built from a user-mode reply. The listing starts with a head naming the
 * slot, then gives each image's status, source, size, position, output, rotation, hot spare and
 * crop, then image quality and audio. Each line comes from the edited set, the model's range and
 * the colour-temperature item names. The fixture starts every test from a family 3 model and a set
 * with image 1 open on HDMI1 and image 2 closed, and the cases change one field of the set or the
 * range and look for, or rule out, one line. A family 0 model gives the shorter form with a
 * device-wide crop.
 */
#include "ui/pages/mode_listing.h"

#include "pages_fixture.h"

#include "model/param_number_map.h"

#include <functional>

namespace {

// Colour-temperature names indexed by ColorTemp_Type; a type past the last item lists no
// temperature line.
const QStringList kColourItems = {"Custom", "Warm", "Nature", "Cool"};

// The number of a scalar field in a family's numbering.
Word numberOf(ParamFamily family, ParamField field)
{
    // Walks every number of the family up to its maximum and returns the first that maps to the
    // scalar field and is received from a reply, failing the test if none does.
    for (Word n = 0; n <= ParamFamilyMaxNumber(family); ++n) {
        const ParamTarget t = LookupParamNumber(family, n);
        if (t.kind == ParamKind::Field && t.field == field && t.receive)
            return n;
    }
    ADD_FAILURE() << "no number";
    return 0;
}

tag_UserParameters reply(Byte slot, bool stored)
{
    tag_UserParameters r;
    r.Mode_Num = slot;
    r.Mode_Status = stored;
    return r;
}

class UserModeListing : public PagesTest
{
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        prepare();
    }

    // The model and a set with image 1 open on HDMI1 and image 2 closed.
    void prepare()
    {
        // The listing under this model stops after image 2, as ImagesStopAtTheModelsWindowCount
        // checks.
        useNamedModel(3, 2);
        edited = setWith(2);
        TKSM_para_Window &w1 = edited.GetWindow_Paras(0);
        w1.Win_Type = 0x0801; // open, horizontal mirror
        // Source 2 lists as HDMI1 under this model's range.
        w1.Win_Source = 2;
        edited.ColorTemp_Type = 0;
        edited.ColorTemp_R = 128;
        edited.ColorTemp_G = 120;
        edited.ColorTemp_B = 110;
        edited.Audio_Status = true;
        edited.Audio_Volume = 15;
    }

    QStringList listing()
    {
        return userModeListing(session().CurrentModelRange, reply(3, true), edited, kColourItems);
    }

    TKSM_para edited;
};

TEST_F(UserModeListing, HeadCarriesTheSlotNameAsAnItemOfItsOwn)
{
    edited.GetUserMode_Paras(3).CustName_Str = "Stage";
    // A stored name splits the head into "User mode 4: " and the name as its own item, while
    // without a name the head is a single item. A slot holding nothing lists only "No parameters!"
    // after the blank line.
    EXPECT_EQ(userModeListing(session().CurrentModelRange, reply(3, false), edited, kColourItems),
              QStringList({"User mode 4: ", "Stage", "", "No parameters!"}));
    edited.GetUserMode_Paras(3).CustName_Str.clear();
    EXPECT_EQ(userModeListing(session().CurrentModelRange, reply(3, false), edited, kColourItems),
              QStringList({"User mode 4", "", "No parameters!"}));
    // A slot beyond the set's names lists no name.
    EXPECT_EQ(userModeListing(session().CurrentModelRange, reply(15, false), setWith(1), kColourItems).first(),
              "User mode 16");
}

TEST_F(UserModeListing, FamilyThreeListsTheWorkingCopyWithTheReplyApplied)
{
    tag_UserParameters r = reply(3, true);
    // The reply carries Brightness by its parameter number with value 77, so the listing shows 77
    // in place of the set's 50 and takes every other line from the set.
    r.Para.push_back({numberOf(ParamFamily::P3, ParamField::Brightness), 77});
    const QStringList expected = {
        "User mode 4", "", "Image 1", "Status: Open", "Signal source: HDMI1", "Width: 1920",
        "Height: 1080", "Horizontal start: 0", "Vertical start: 0", "Output status: Display signal",
        "Rotation type: H Mirror", "Hotspare: None", "", "Crop: Close", "", "Image 2",
        "Status: Close", "", "Image quality", "Brightness: 77", "Sharpness: 5", "Contrast: 50",
        "Saturation: 50", "Dynamic contrast: 1", "Color temperature: Custom", "Red: 128",
        "Green: 120", "Blue: 110", "", "Audio: Open", "Volume: 15"};
    EXPECT_EQ(userModeListing(session().CurrentModelRange, r, edited, kColourItems), expected);
    EXPECT_EQ(edited.Brightness, 50) << "the edited set itself is not changed";
}

TEST_F(UserModeListing, LinesFollowTheSet)
{
    // Each case changes one thing. Type 5 has no colour item, so no temperature line appears;
    // rotation 6 has no name, so its line ends after the colon; and the warm type drops the Red
    // line, which appears while the type is Custom (0).
    const struct {
        const char *what;
        std::function<void(TKSM_para &)> change;
        const char *line; // expected line
        bool present;
    } cases[] = {
        {"custom type 5", [](TKSM_para &p) { p.ColorTemp_Type = 5; }, "Color temperature: ", false},
        {"rotation 6", [](TKSM_para &p) { p.GetWindow_Paras(0).Win_Type = 0x0806; },
         "Rotation type: ", true},
        {"source outside its mask",
         [this](TKSM_para &) { session().CurrentModelRange.Range_Window[0].Win_Source = 0x01; },
         "Signal source: Unknown", true},
        {"hot spare", [](TKSM_para &p) { p.GetWindow_Paras(0).Win_HotSpare = 4; }, "Hotspare: HDMI2",
         true},
        {"black screen", [](TKSM_para &p) { p.GetWindow_Paras(0).Win_Type = 0x0900; },
         "Output status: Black screen", true},
        {"no rotation mask",
         [this](TKSM_para &) { session().CurrentModelRange.Range_Window[0].Win_Rotation = 0; },
         "Rotation type: H Mirror", false},
        {"warm", [](TKSM_para &p) { p.ColorTemp_Type = 1; }, "Red: 128", false},
        {"sound off", [](TKSM_para &p) { p.Audio_Status = false; }, "Audio: Close", true},
        {"image 2 open", [](TKSM_para &p) {
             p.GetWindow_Paras(1).Win_Type = 0x0800;
             p.GetWindow_Paras(1).Win_Source = 4;
         },
         "Signal source: DVI1", true},
    };
    for (const auto &c : cases) {
        // Rebuilding the edited set first keeps one case's change to the set out of the next case.
        prepare();
        c.change(edited);
        const QStringList lines = listing();
        // present true needs the exact line; present false needs no line starting with the prefix
        // at all.
        const bool found = c.present ? lines.contains(c.line)
                                     : std::any_of(lines.begin(), lines.end(), [&](const QString &l) {
                                           return l.startsWith(c.line);
                                       });
        EXPECT_EQ(found, c.present) << c.what << "\n" << lines.join('|').toStdString();
    }
}

TEST_F(UserModeListing, CropLinesOfAPerImageCrop)
{
    session().CurrentModelRange.Range_WinCropEnable = true;
    TKSM_para_Window &w1 = edited.GetWindow_Paras(0);
    w1.Win_Cut_Switch = 0x0004; // source 2 cropped
    TKSM_para_Crop crop;
    crop.Source_ID = 2;
    crop.Crop_W = 800;
    crop.Crop_H = 600;
    crop.Crop_X = 10;
    crop.Crop_Y = 20;
    // The crop entry carries source 2, image 1's source, and the listing places its four values
    // straight after "Crop: Open" in the order width, height, horizontal start and vertical start.
    w1.AddCrop_Para(crop);
    const QStringList lines = listing();
    const qsizetype at = lines.indexOf("Crop: Open");
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines.mid(at + 1, 4),
              QStringList({"Width: 800", "Height: 600", "Horizontal start: 10", "Vertical start: 20"}));
}

TEST_F(UserModeListing, ImagesStopAtTheModelsWindowCount)
{
    // All four images are open, yet the listing stops at image 2.
    edited = setWith(4);
    for (int i = 0; i < 4; ++i)
        edited.GetWindow_Paras(i).Win_Type = 0x0800;
    const QStringList lines = listing();
    EXPECT_TRUE(lines.contains("Image 2"));
    EXPECT_FALSE(lines.contains("Image 3"));
    EXPECT_FALSE(lines.contains("Image 4"));
}

TEST_F(UserModeListing, ModelWithoutWindowLimitsListsUnknownSources)
{
    // With no window limits the sources can't be named and the output-status line drops out, while
    // WinCount 1 keeps image 2 off the listing.
    session().CurrentModelRange.Range_Window.clear();
    session().CurrentModelRange.Range_WinCount = 1;
    const QStringList lines = listing();
    EXPECT_TRUE(lines.contains("Signal source: Unknown"));
    EXPECT_FALSE(lines.contains("Output status: Display signal"));
    EXPECT_FALSE(lines.contains("Image 2"));
}

TEST_F(UserModeListing, FamilyZeroListsTheDeviceWideCrop)
{
    // On family 0, Win_Type 1 lists as Open and source 1 as DP2. The crop lines come from the
    // set-wide Cut_ fields, and image quality ends at the temperature name, Nature for type 2.
    // There are no sharpness, colour, output, rotation, hot spare or audio lines.
    useNamedModel(0, 2);
    TKSM_para p = setWith(2);
    p.GetWindow_Paras(0).Win_Type = 1;
    p.GetWindow_Paras(0).Win_Source = 1;
    p.Cut_Switch = 1;
    p.Cut_W = 640;
    p.Cut_H = 480;
    p.Cut_X = 8;
    p.Cut_Y = 16;
    p.ColorTemp_Type = 2;
    const QStringList expected = {
        "User mode 1", "", "Image 1", "Status: Open", "Signal source: DP2", "Width: 1920",
        "Height: 1080", "Horizontal start: 0", "Vertical start: 0", "", "Crop: Open", "Width: 640",
        "Height: 480", "Horizontal start: 8", "Vertical start: 16", "", "Image 2", "Status: Close",
        "", "Image quality", "Brightness: 50", "Contrast: 50", "Saturation: 50",
        "Dynamic contrast: 1", "Color temperature: Nature"};
    EXPECT_EQ(userModeListing(session().CurrentModelRange, reply(0, true), p, kColourItems), expected);
}

TEST(RotationName, ByTheLowFourBits)
{
    // Only the low four bits pick the name: 0x0102 gives V Mirror as 2 does, and 6 has no name.
    EXPECT_EQ(rotationName(0x0800), "Normal");
    EXPECT_EQ(rotationName(0x0801), "H Mirror");
    EXPECT_EQ(rotationName(0x0102), "V Mirror");
    EXPECT_EQ(rotationName(0x0003), "H+V Mirror");
    EXPECT_EQ(rotationName(0x0006), "");
}

} // namespace
