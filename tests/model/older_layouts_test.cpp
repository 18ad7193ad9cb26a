/*
 * Checks that saved device lists in older layouts come out as current records: flat window, crop
 * and EDID members, crops kept at device level, task lists at the document root with dates as
 * text, and the oldest layout imported into one device. Each test loads a fixture document, passes
 * its "Ksm" array to ReadSavedDevices or ImportDevices, and compares the resulting TKSM_para
 * fields with the values that fixture must give. Task lists are read in a second pass over the
 * same document, after the devices are in the list. The last test reads the same document again
 * through ReadSettings to show that path gives the same tasks.
 */
#include "settings_test_support.h"

#include "model/device_records.h"
#include "model/ksm_data.h"
#include "model/older_layouts.h"

namespace {

// Fills a newly made list from the document's "Ksm" array, so each test sees only what its fixture
// supplies on top of the list's defaults.
std::unique_ptr<Tksm> readFixtureDevices(const TJson &doc)
{
    auto list = std::make_unique<Tksm>();
    ReadSavedDevices(JsonArray(doc, "Ksm"), *list);
    return list;
}

} // namespace

TEST(OlderLayouts, FlatWindowMembersWinOverTheWindowArray)
{
    const auto list = readFixtureDevices(loadFixture("flat_windows.sc"));
    const TKSM_para &p = list->GetKSM_Datas(0).KSM_Para;
    EXPECT_EQ(p.LED_W, 1920);
    ASSERT_EQ(p.Window_ParaCount(), 4);
    const TKSM_para_Window &w1 = p.GetWindow_Paras(0);
    EXPECT_EQ(w1.Win_Type, 1);
    EXPECT_EQ(w1.Win_W, 1920); // the flat default, not the new set's 3840
    EXPECT_EQ(w1.Win_H, 1080);
    EXPECT_EQ(w1.Win_Cut_Switch, 3);
    EXPECT_TRUE(w1.Win_Custom_Name.isEmpty());
    // Windows 2 to 4 must all come out with type 256, height 1080, X 0 and crop switch 0; only
    // their source and width differ, and those are checked after the loop.
    for (int n = 1; n < 4; ++n) {
        const TKSM_para_Window &w = p.GetWindow_Paras(n);
        EXPECT_EQ(w.Win_Type, 256) << n;
        EXPECT_EQ(w.Win_H, 1080) << n;
        EXPECT_EQ(w.Win_X, 0) << n;
        EXPECT_EQ(w.Win_Cut_Switch, 0) << n;
    }
    EXPECT_EQ(p.GetWindow_Paras(2).Win_Source, 4);
    EXPECT_EQ(p.GetWindow_Paras(2).Win_W, 800);
    EXPECT_EQ(p.GetWindow_Paras(1).Win_W, 1920);
}

TEST(OlderLayouts, FlatCropAndEdidMembersNeedTheirSign)
{
    // The first device expects seven crops, one for each source 0..6, and six EDID entries for
    // sources 0..5. Every field the fixture does not set stays 0, e.g. only source 2 gets Crop_W
    // 1280 and only source 6 gets Crop_Y 17.
    const auto list = readFixtureDevices(loadFixture("flat_crops_edids.sc"));
    ASSERT_EQ(list->KSM_DataCount(), 2);
    const TKSM_para &p = list->GetKSM_Datas(0).KSM_Para;
    const TKSM_para_Window &w1 = p.GetWindow_Paras(0);
    ASSERT_EQ(w1.Crop_ParaCount(), 7);
    for (int i = 0; i < 7; ++i) {
        const TKSM_para_Crop &c = w1.GetCrop_Paras(i);
        EXPECT_EQ(c.Source_ID, i);
        EXPECT_EQ(c.Crop_W, i == 2 ? 1280 : 0) << i;
        EXPECT_EQ(c.Crop_Y, i == 6 ? 17 : 0) << i;
        EXPECT_EQ(c.Crop_H, 0) << i;
    }
    ASSERT_EQ(p.EDID_ParaCount(), 6); // the flat members win over "EDID_Paras"
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(p.GetEDID_Paras(i).Source_ID, i);
        EXPECT_EQ(p.GetEDID_Paras(i).EDID_W, i == 2 ? 3840 : 0) << i;
        EXPECT_EQ(p.GetEDID_Paras(i).EDID_Freq, i == 5 ? 50 : 0) << i;
    }
    // "DP1_..." without "HDMI1_...": nothing flat is read.
    const TKSM_para &q = list->GetKSM_Datas(1).KSM_Para;
    EXPECT_EQ(q.GetWindow_Paras(0).Crop_ParaCount(), 0);
    EXPECT_EQ(q.EDID_ParaCount(), 0);
}

TEST(OlderLayouts, DeviceLevelCropsGoOverTheFirstWindowsOwn)
{
    // The device-level crops replace the first window's own list instead of being added to it. Two
    // entries remain, in the device-level order: source 5 first, then source 2.
    const auto list = readFixtureDevices(loadFixture("device_level_crops.sc"));
    const TKSM_para_Window &w1 = list->GetKSM_Datas(0).KSM_Para.GetWindow_Paras(0);
    ASSERT_EQ(w1.Crop_ParaCount(), 2);
    EXPECT_EQ(w1.GetCrop_Paras(0).Source_ID, 5);
    EXPECT_EQ(w1.GetCrop_Paras(0).Crop_W, 500);
    EXPECT_EQ(w1.GetCrop_Paras(0).Crop_X, 0);
    EXPECT_EQ(w1.GetCrop_Paras(1).Source_ID, 2);
    EXPECT_EQ(w1.GetCrop_Paras(1).Crop_W, 20);
}

TEST(OlderLayouts, RootTaskListsAndTextDates)
{
    const TJson doc = loadFixture("task_lists.sc");
    const auto list = readFixtureDevices(doc);
    ASSERT_EQ(list->KSM_DataCount(), 2);
    // The date is taken before and after the read because a task whose text is no date must read
    // as today. A run that crosses midnight can give either day, and the check at 344 accepts
    // both.
    const QDate before = QDate::currentDate();
    // Task lists are read only after readFixtureDevices has filled the list, so each list has a
    // device to go to.
    ASSERT_TRUE(ProjectReadTaskLists(JsonArray(doc, "KSM_TaskLists"), *list));
    const QDate after = QDate::currentDate();

    const TKSM_TaskList &first = list->GetKSM_Datas(0).KSM_TaskList;
    ASSERT_EQ(first.KSM_TaskCount(), 2);
    // The text wins over "Task_Year".
    EXPECT_EQ(dayCountToDateTime(first.GetKSM_Tasks(0).Task_DateTime),
              QDateTime(QDate(2019, 3, 4), QTime(5, 6, 7)));
    EXPECT_EQ(first.GetKSM_Tasks(0).Task_State, 1);
    // A text that is no date: the task reads as one without a date, and
    // reading goes on.
    const QDate unparsed = dayCountToDate(first.GetKSM_Tasks(1).Task_DateTime);
    EXPECT_TRUE(unparsed == before || unparsed == after);
    EXPECT_EQ(first.GetKSM_Tasks(1).Task_State, 2);

    const TKSM_TaskList &second = list->GetKSM_Datas(1).KSM_TaskList;
    ASSERT_EQ(second.KSM_TaskCount(), 1); // the third element has no device
    EXPECT_EQ(dayCountToDateTime(second.GetKSM_Tasks(0).Task_DateTime),
              QDateTime(QDate(2022, 2, 28), QTime(23, 59, 58)));
    EXPECT_EQ(second.GetKSM_Tasks(0).Task_Mode, 2);

    // Through the settings reader, the same.
    TSession session;
    // A fresh session read through ReadSettings must also give the first device its two tasks.
    SavedLinkSettings link;
    ReadSettings(session, &doc, {}, link);
    EXPECT_EQ(session.DeviceList->GetKSM_Datas(0).KSM_TaskList.KSM_TaskCount(), 2);
}

TEST(OlderLayouts, TaskDateTexts)
{
    const QDateTime expected(QDate(2019, 3, 4), QTime(5, 6, 7));
    // Three spellings must all give the same moment: dashes with the year first, slashes with
    // unpadded month, day and hour, and day.month.year.
    for (const char *text : {"2019-03-04 05:06:07", "2019/3/4 5:06:07", "4.3.2019 05:06:07"}) {
        const auto parsed = parseTaskDateTimeText(QString::fromLatin1(text));
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(*parsed, expected) << text;
    }
    // A date with no time reads as midnight. An empty text and out-of-range fields give no value.
    EXPECT_EQ(parseTaskDateTimeText(QStringLiteral("2019-03-04")), QDateTime(QDate(2019, 3, 4), QTime(0, 0)));
    EXPECT_FALSE(parseTaskDateTimeText(QString()));
    EXPECT_FALSE(parseTaskDateTimeText(QStringLiteral("2019-13-45 99:00:00")));
}

TEST(OlderLayouts, OldestLayoutIsImportedIntoTheMatchingDevice)
{
    const TJson doc = loadFixture("oldest_layout.rsc");
    Tksm list;
    TKSM_Data &d = list.GetKSM_Datas(0);
    // Type 9 and address 1 make this the device that the fixture's matching element is imported
    // into.
    d.KSM_Type = 9;
    d.Address_No = 1;
    ASSERT_EQ(d.KSM_FilePara.EDID_ParaCount(), 0);
    Word word = 0;
    // word collects the import bits and merged counts merged devices. Here the call returns false
    // with one device merged and the mismatch bit set.
    int merged = 0;
    // The first element has no "Address_No": not matched, bit 0.
    EXPECT_FALSE(ImportDevices(JsonArray(doc, "Ksm"), list, word, &merged));
    EXPECT_EQ(word, ImportTypeMismatch);
    EXPECT_EQ(merged, 1);

    const TKSM_para &p = d.KSM_FilePara;
    ASSERT_GE(p.Window_ParaCount(), 2);
    const TKSM_para_Window &main = p.GetWindow_Paras(0);
    EXPECT_EQ(main.Win_Type, 1);
    EXPECT_EQ(main.Win_Source, 2);
    EXPECT_EQ(main.Win_W, 1280);
    EXPECT_EQ(main.Win_H, 720);
    EXPECT_EQ(main.Win_HotSpare, 1);
    const TKSM_para_Window &pip = p.GetWindow_Paras(1);
    EXPECT_EQ(pip.Win_Type, 1);
    EXPECT_EQ(pip.Win_Source, 3);
    EXPECT_EQ(pip.Win_W, 640);
    EXPECT_EQ(pip.Win_H, 1080);
    ASSERT_EQ(p.EDID_ParaCount(), 2);
    EXPECT_EQ(p.GetEDID_Paras(0).Source_ID, 0);
    EXPECT_EQ(p.GetEDID_Paras(0).EDID_W, 1600);
    EXPECT_EQ(p.GetEDID_Paras(0).EDID_H, 768);
    EXPECT_EQ(p.GetEDID_Paras(1).Source_ID, 1);
    EXPECT_EQ(p.GetEDID_Paras(1).EDID_W, 1366);
    EXPECT_EQ(p.GetEDID_Paras(1).EDID_Freq, 50);
    EXPECT_FALSE(p.Out_Switch);
    EXPECT_EQ(p.LED_W, 2000);
    EXPECT_EQ(p.LED_H, 1000);
    EXPECT_EQ(p.ResoOut_Ord, 5);
    EXPECT_EQ(p.ResoOut_Freq, 50);
    EXPECT_EQ(p.Dycontrast, 3);
    EXPECT_TRUE(p.Audio_Status);
    EXPECT_EQ(p.Audio_Volume, 50);
    EXPECT_EQ(p.ColorTemp_R, 200);
    EXPECT_EQ(p.ColorTemp_G, 1);
    EXPECT_EQ(p.VGA_X, -5);
    EXPECT_EQ(p.Testpattern, 2);
    EXPECT_EQ(p.ResoIn_DVI_Ord, 1);  // custom: "Reso_InOrd" not read
    EXPECT_EQ(p.ResoIn_HDMI_Ord, 5); // 3 + 2
    EXPECT_EQ(p.LOGO_Type, 2);       // "Logo_Type", not the current name
    EXPECT_EQ(p.Cut_W, 320);
    // Only the edited copy KSM_FilePara is filled; KSM_Para must stay at its default.
    EXPECT_EQ(d.KSM_Para, TKSM_para());
}

TEST(OlderLayouts, OldestLayoutOfAnotherDeviceIsNotRead)
{
    // Element 1 has the right address but type 8. Element 2 has the right type but address 2,
    // which no device has. Both bits are set, and the device's file copy stays at its default.
    const TJson array = TJson::parse(R"([{"Address_No": 1, "ksmtype": 8, "LED_L": 5},
                                          {"Address_No": 2, "ksmtype": 9, "LED_L": 5}])");
    Tksm list;
    list.GetKSM_Datas(0).KSM_Type = 9;
    Word word = 0;
    EXPECT_FALSE(ImportDevices(&array, list, word));
    EXPECT_EQ(word, ImportTypeMismatch | ImportDeviceUnmatched);
    EXPECT_EQ(list.GetKSM_Datas(0).KSM_FilePara, TKSM_para());
}
