/*
 * Tests the JSON device-record layer of parameter files. ProjectWriteDevices turns a Tksm list
 * into an array of device objects. ReadSavedDevices rebuilds a list from such an array and returns
 * how many entries it left out. The ProjectRead* helpers fill the windows, tasks, names and EDIDs
 * of one parameter set position by position. ImportDevices merges file records into the
 * KSM_FilePara of connected devices matched by type and address and sets a result word, and
 * ImportParameterFile does the same for a file on disk, returning an outcome report.
 */
#include "settings_test_support.h"

#include "model/device_records.h"
#include "model/ksm_data.h"
#include "model/parameter_file.h"

namespace {

// The list is cleared before the device is added, because a fresh Tksm already holds a device
// (other tests index GetKSM_Datas(0) on a new list). Without the clear, at(0) would return that
// default device rather than the given one.
TJson writtenDevice(const TKSM_Data &device)
{
    Tksm list;
    list.KSM_DatasClear();
    list.AddKSM_Data(device);
    TJson array = TJson::array();
    ProjectWriteDevices(array, list);
    return array.at(0);
}

// The skip count of ReadSavedDevices is dropped here. The list comes back by pointer so callers
// can chain readDevices(...)->GetKSM_Datas(0) on a temporary array.
std::unique_ptr<Tksm> readDevices(const TJson &array)
{
    auto list = std::make_unique<Tksm>();
    ReadSavedDevices(&array, *list);
    return list;
}

// Only type and address are set: reading uses that pair to spot repeated records, and import uses
// it to match file records to connected devices.
std::unique_ptr<TKSM_Data> device(Word type, Byte address)
{
    auto d = std::make_unique<TKSM_Data>();
    d->KSM_Type = type;
    d->Address_No = address;
    return d;
}

} // namespace

// The list is seeded with one device, and each kind of "no records" input must still leave exactly
// one device, equal to TKSM_Data(). Null pointer, empty array and a non-array object are all
// treated the same.
TEST(DeviceRecords, EmptyOrMissingArrayGivesOneDefaultDevice)
{
    const TJson empty = TJson::array();
    const TJson notArray = TJson::object();
    for (const TJson *array : {static_cast<const TJson *>(nullptr), &empty, &notArray}) {
        Tksm list;
        list.AddKSM_Data(TKSM_Data());
        ReadSavedDevices(array, list);
        ASSERT_EQ(list.KSM_DataCount(), 1);
        EXPECT_EQ(list.GetKSM_Datas(0), TKSM_Data());
    }
}

// LED_W comes from the file and every other member comes from the reading table. The read set is
// also copied into KSM_FilePara, so the edited set starts equal to the device state.
TEST(DeviceRecords, AbsentMembersTakeTheTableDefaults)
{
    const auto owned = readDevices(TJson::parse(R"([{"LED_W": 1280}])"));
    const Tksm &list = *owned;
    ASSERT_EQ(list.KSM_DataCount(), 1);
    const TKSM_Data &d = list.GetKSM_Datas(0);
    EXPECT_EQ(d.KSM_Type, 65535);
    EXPECT_EQ(d.Address_No, 255);
    const TKSM_para &p = d.KSM_Para;
    EXPECT_EQ(p.LED_W, 1280);
    EXPECT_EQ(p.LED_H, 2160);
    EXPECT_EQ(p.DeviceMode, 0); // the file's default, not the new set's 1
    EXPECT_EQ(p.Dycontrast, 50);
    EXPECT_TRUE(p.Out_Switch);
    EXPECT_TRUE(p.Audio_Status);
    EXPECT_EQ(p.FastCut_Source, 6);
    EXPECT_EQ(p.Out3_W, 2048);
    ASSERT_EQ(p.Window_ParaCount(), 1);
    EXPECT_EQ(p.GetWindow_Paras(0).Win_W, 3840);
    EXPECT_EQ(p.GetWindow_Paras(0).Win_H, 2160);
    EXPECT_EQ(d.KSM_FilePara, d.KSM_Para);
}

TEST(DeviceRecords, OnlyDistinctDeviceRecordsBecomeDevices)
{
    // Entries that are no objects, and repeats of a model type and address
    // read before, are left out and counted; the first record of a pair wins.
    const TJson array = TJson::parse(R"([null, 7, "x", [], true,
        {"KSM_Type": 5, "Address_No": 1, "LED_W": 640},
        {"KSM_Type": 5, "Address_No": 1, "LED_W": 800},
        {"KSM_Type": 5, "Address_No": 2},
        {"LED_W": 1280}, {}])");
    // Seven entries are left out: the five non-objects, the second (5, 1) record, and {}, which
    // has the same default key 65535/255 as {"LED_W": 1280} before it. That leaves three devices.
    Tksm list;
    EXPECT_EQ(ReadSavedDevices(&array, list), 7);
    ASSERT_EQ(list.KSM_DataCount(), 3);
    EXPECT_EQ(list.GetKSM_Datas(0).KSM_Type, 5);
    EXPECT_EQ(list.GetKSM_Datas(0).KSM_Para.LED_W, 640);
    EXPECT_EQ(list.GetKSM_Datas(1).Address_No, 2);
    EXPECT_EQ(list.GetKSM_Datas(2).KSM_Type, 65535) << "a record without type is still a record";
    EXPECT_EQ(list.GetKSM_Datas(2).KSM_Para.LED_W, 1280);

    // Thousands of repeats: one device.
    const TJson repeated(5000, TJson{{"KSM_Type", 5}, {"Address_No", 1}});
    // The list from above is reused: reading replaces its three devices rather than appending to
    // them. The first of the 5000 equal records is kept and 4999 are counted.
    EXPECT_EQ(ReadSavedDevices(&repeated, list), 4999);
    ASSERT_EQ(list.KSM_DataCount(), 1);

    // Nothing but damage: the one default device, never a device of type 65535.
    const TJson nulls(5000, nullptr);
    // When every entry is left out, all 5000 are counted and the list falls back to the single
    // default device, as it does for empty input.
    EXPECT_EQ(ReadSavedDevices(&nulls, list), 5000);
    ASSERT_EQ(list.KSM_DataCount(), 1);
    EXPECT_EQ(list.GetKSM_Datas(0), TKSM_Data());

    // The import passes such entries over like absent ones: no type warning.
    Tksm connected;
    connected.GetKSM_Datas(0).KSM_Type = 5;
    const TJson file = TJson::parse(R"([null, 3, {"KSM_Type": 5, "Address_No": 1, "LED_W": 720}])");
    // The result starts at 0xFFFF so the test can see it overwritten. A 0 result, together with
    // LED_W 720 landing in KSM_FilePara, shows that the null and the 3 neither matched nor raised
    // a type difference.
    Word result = 0xFFFF;
    EXPECT_TRUE(ImportDevices(&file, connected, result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(connected.GetKSM_Datas(0).KSM_FilePara.LED_W, 720);
}

TEST(DeviceRecords, ValueFormsOnWritingAndReading)
{
    TKSM_Data d;
    d.KSM_Para.VGA_X = -12;
    d.KSM_Para.ResoOut_Mode = true;
    d.KSM_Para.Out_Switch = false;
    d.KSM_Para.USB_Disk = 0xFFFF;
    // On writing, signed fields stay negative, a true flag is written as -1 and a false one as 0,
    // and a full Word keeps 65535. On reading, -1 gives true again.
    const TJson object = writtenDevice(d);
    EXPECT_EQ(object["VGA_X"], -12);
    EXPECT_EQ(object["ResoOut_Mode"], -1);
    EXPECT_EQ(object["Out_Switch"], 0);
    EXPECT_EQ(object["USB_Disk"], 65535);

    const TKSM_para back = readDevices(TJson::array({object}))->GetKSM_Datas(0).KSM_Para;
    EXPECT_EQ(back.VGA_X, -12);
    EXPECT_TRUE(back.ResoOut_Mode);
    EXPECT_FALSE(back.Out_Switch);
    EXPECT_EQ(back.USB_Disk, 0x1FF8); // command, play-state and disk bits are not settings

    // Numbers wider than a field keep its low bits; wrong types take defaults.
    const TKSM_para odd = readDevices(TJson::parse(
        R"([{"LED_W": 65537, "LED_H": "1080", "Brightness": 12.9, "Out_Switch": "no", "LOGO_Type": 258,
               "Contrast": true}])"))
                              ->GetKSM_Datas(0).KSM_Para;
    // Worked values: 65537 is 0x10001, so a 16-bit LED_W keeps 1. LOGO_Type 258 (0x102) keeps its
    // low byte, 2. Brightness 12.9 is cut to 12. The string "1080", the string "no" and the
    // Boolean each fall back to their defaults: 2160, true and 50.
    EXPECT_EQ(odd.LED_W, 1);
    EXPECT_EQ(odd.LED_H, 2160);
    EXPECT_EQ(odd.Brightness, 12);
    EXPECT_TRUE(odd.Out_Switch);
    EXPECT_EQ(odd.LOGO_Type, 2);
    EXPECT_EQ(odd.Contrast, 50); // a JSON Boolean is no number
}

TEST(DeviceRecords, DeviceObjectMembersAndOptionalArrays)
{
    // The test relies on iterating the object in the order the members were written. A default
    // device is enough to get every member written.
    const TJson object = writtenDevice(TKSM_Data());
    std::vector<std::string> names;
    for (auto it = object.begin(); it != object.end(); ++it)
        names.push_back(it.key());
    // 67 scalar members, then the two arrays that are always written.
    ASSERT_EQ(names.size(), 69u);
    EXPECT_EQ(names[0], "KSM_Type");
    EXPECT_EQ(names[17], "Dynamiccontrast");
    EXPECT_EQ(names[29], "Cut_Switch");
    EXPECT_EQ(names[30], "Select_Window");
    EXPECT_EQ(names[45], "Splic_Status");
    EXPECT_EQ(names[46], "Out1_W");
    EXPECT_EQ(names[47], "Out1_H");
    EXPECT_EQ(names[50], "Out2_W");
    EXPECT_EQ(names[65], "DSPRAM_ReadWirte");
    EXPECT_EQ(names[66], "LOGO_Type");
    EXPECT_EQ(names[67], "Window_Paras");
    EXPECT_EQ(names[68], "EDID_Paras");
    // A default device writes an empty EDID_Paras array, and a window with no crop entries writes
    // no Crop_Paras member at all.
    EXPECT_TRUE(object["EDID_Paras"].empty());
    EXPECT_FALSE(object["Window_Paras"][0].contains("Crop_Paras"));
}

TEST(DeviceRecords, ListsAreReadPositionByPosition)
{
    TKSM_para para;
    // windowAt leaves the set with three windows, as the count asserted after reading confirms.
    // The array holds two entries, so the third window must keep its name.
    windowAt(para, 2).Win_Custom_Name = QStringLiteral("third");
    para.GetWindow_Paras(0).AddCrop_Para(TKSM_para_Crop());
    const TJson windows = TJson::parse(R"([
        {"Win_Type": 1, "Win_Custom_Name": "one \"quoted\" \u4e2d"},
        {"Win_Type": 2, "Win_Cut_Switch": 5, "Crop_Paras": [{"Source_ID": 3}]}
    ])");
    // The second argument fills Win_Cut_Switch only for the first window when the member is
    // absent. The second call shows this: window 0 gets 4 and window 1 gets 0, where the first
    // call gave window 0 the value 9.
    ProjectReadWindows(windows, 9, para);
    ASSERT_EQ(para.Window_ParaCount(), 3);
    const TKSM_para_Window &w1 = para.GetWindow_Paras(0);
    EXPECT_EQ(w1.Win_Type, 1);
    EXPECT_EQ(w1.Win_W, 1920);
    EXPECT_EQ(w1.Win_Cut_Switch, 9); // absent: the device's crop switch
    EXPECT_EQ(w1.Win_Custom_Name, QStringLiteral("one \"quoted\" \u4E2D"));
    EXPECT_EQ(w1.Crop_ParaCount(), 1); // no "Crop_Paras": crop entries untouched
    EXPECT_EQ(w1.GetCrop_Paras(0).Crop_W, 640);
    const TKSM_para_Window &w2 = para.GetWindow_Paras(1);
    EXPECT_EQ(w2.Win_Cut_Switch, 5);
    ASSERT_EQ(w2.Crop_ParaCount(), 1);
    EXPECT_EQ(w2.GetCrop_Paras(0).Source_ID, 3);
    EXPECT_EQ(w2.GetCrop_Paras(0).Crop_W, 0); // absent crop members read 0
    EXPECT_EQ(para.GetWindow_Paras(2).Win_Custom_Name, QStringLiteral("third"));

    ProjectReadWindows(TJson::parse(R"([{}, {}])"), 4, para);
    EXPECT_EQ(para.GetWindow_Paras(0).Win_Cut_Switch, 4);
    EXPECT_EQ(para.GetWindow_Paras(1).Win_Cut_Switch, 0);
    // An absent Win_Custom_Name clears the name read earlier instead of keeping it.
    EXPECT_TRUE(para.GetWindow_Paras(0).Win_Custom_Name.isEmpty());
}

TEST(DeviceRecords, TaskTimesAreKeptToTheSecond)
{
    TKSM_Data d;
    TKSM_OneTask task;
    // 750 ms are stored in the day count. The writer splits the time into year-to-second members,
    // so the milliseconds are lost and the value read back is 14:30:59 exactly.
    task.Task_DateTime = dateTimeToDayCount(QDate(2020, 5, 8), QTime(14, 30, 59, 750));
    task.Task_Week = 0x41;
    d.KSM_TaskList.AddKSM_Task(task);
    const TJson object = writtenDevice(d);
    const TJson &t = object["KSM_TaskList"][0];
    EXPECT_EQ(t["Task_Year"], 2020);
    EXPECT_EQ(t["Task_Month"], 5);
    EXPECT_EQ(t["Task_Day"], 8);
    EXPECT_EQ(t["Task_Hour"], 14);
    EXPECT_EQ(t["Task_Minute"], 30);
    EXPECT_EQ(t["Task_Second"], 59);
    const TKSM_OneTask back = readDevices(TJson::array({object}))->GetKSM_Datas(0).KSM_TaskList.GetKSM_Tasks(0);
    EXPECT_EQ(dayCountToDateTime(back.Task_DateTime), QDateTime(QDate(2020, 5, 8), QTime(14, 30, 59)));
    EXPECT_EQ(back.Task_Week, 0x41);
}

TEST(DeviceRecords, InvalidTaskDatePartsReadAsAbsentOnes)
{
    TKSM_TaskList tasks;
    // The date is sampled before and after reading, so the check still holds if midnight passes
    // between the two.
    const QDate before = QDate::currentDate();
    ProjectReadTasks(TJson::parse(R"([
        {"Task_Year": 2021, "Task_Month": 3, "Task_Day": 4, "Task_Hour": 5, "Task_Minute": 6, "Task_Second": 7},
        {"Task_Year": 2021, "Task_Month": 13, "Task_Day": 40, "Task_Hour": 5, "Task_Minute": 6, "Task_Second": 7},
        {"Task_Year": 2021, "Task_Month": 3, "Task_Day": 4, "Task_Hour": 25, "Task_Minute": 6, "Task_Second": 7}
    ])"), tasks);
    const QDate after = QDate::currentDate();
    ASSERT_EQ(tasks.KSM_TaskCount(), 3);
    EXPECT_EQ(dayCountToDateTime(tasks.GetKSM_Tasks(0).Task_DateTime),
              QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)));
    // Not the previous task's date: today's, with the stored time.
    const QDateTime badDate = dayCountToDateTime(tasks.GetKSM_Tasks(1).Task_DateTime);
    EXPECT_TRUE(badDate.date() == before || badDate.date() == after);
    EXPECT_EQ(badDate.time(), QTime(5, 6, 7));
    // Hour 25 makes the time invalid. The stored date is still used, and the time has no
    // milliseconds.
    const QDateTime badTime = dayCountToDateTime(tasks.GetKSM_Tasks(2).Task_DateTime);
    EXPECT_EQ(badTime.date(), QDate(2021, 3, 4));
    EXPECT_EQ(badTime.time().msec(), 0);
}

TEST(DeviceRecords, NamesAndEdidsOverwriteAndAppend)
{
    TKSM_para para;
    para.AddSource_Para(TKSM_Custom_Name(1, QStringLiteral("old")));
    para.AddSource_Para(TKSM_Custom_Name(2, QStringLiteral("kept")));
    // Names are overwritten by position: source entry 0 becomes (7, "new") and entry 1 stays. In a
    // user-mode record, an absent ID reads as 0 and an absent string as empty.
    ProjectReadSourceNames(TJson::parse(R"([{"Source_ID": 7, "Source_Name_Str": "new"}])"), para);
    ProjectReadUserModeNames(TJson::parse(R"([{"UserMode_ID": 1}, {"UserMode_Name_Str": "b"}])"), para);
    ProjectReadEdids(TJson::parse(R"([{"Source_ID": 2, "EDID_W": 1280}])"), para);
    ASSERT_EQ(para.Source_ParaCount(), 2);
    EXPECT_EQ(para.GetSource_Paras(0), TKSM_Custom_Name(7, QStringLiteral("new")));
    EXPECT_EQ(para.GetSource_Paras(1), TKSM_Custom_Name(2, QStringLiteral("kept")));
    ASSERT_EQ(para.UserMode_ParaCount(), 2);
    EXPECT_EQ(para.GetUserMode_Paras(0), TKSM_Custom_Name(1, QString()));
    EXPECT_EQ(para.GetUserMode_Paras(1), TKSM_Custom_Name(0, QStringLiteral("b")));
    ASSERT_EQ(para.EDID_ParaCount(), 1);
    EXPECT_EQ(para.GetEDID_Paras(0).EDID_W, 1280);
    // An absent EDID_H reads 0, as crop members do.
    EXPECT_EQ(para.GetEDID_Paras(0).EDID_H, 0);
}

// ------------------------------------------------------------------ import

namespace {

// One import scenario. connected holds (type, address) pairs for the list, and array holds the
// file's JSON text, or null for no array. word and ok are the expected result word and return
// value. merged says, per connected device, whether the file's LED_W of 1 should reach its
// KSM_FilePara.
struct ImportCase {
    const char *name;
    std::vector<std::pair<Word, Byte>> connected;
    const char *array;
    Word word;
    bool ok;
    std::vector<bool> merged; // per connected device
};

} // namespace

TEST(ImportDevices, ResultWordCases)
{
    // The table fixes the result words. 0 means every connected device matched. 1 is the "other
    // type first" case, where ok is false even though the match was merged. 2 means some devices
    // were unmatched, or there was no array. 3 means nothing matched.
    const ImportCase cases[] = {
        {"other address first",
         {{5, 1}},
         R"([{"KSM_Type":5,"Address_No":2,"LED_W":2},{"KSM_Type":5,"Address_No":1,"LED_W":1}])",
         0,
         true,
         {true}},
        {"other type first",
         {{5, 1}},
         R"([{"KSM_Type":6,"Address_No":1,"LED_W":6},{"KSM_Type":5,"Address_No":1,"LED_W":1}])",
         1,
         false,
         {true}},
        {"one of two devices",
         {{5, 1}, {5, 2}},
         R"([{"KSM_Type":5,"Address_No":1,"LED_W":1}])",
         2,
         true,
         {true, false}},
        {"nothing matches", {{5, 1}}, R"([{"KSM_Type":6,"Address_No":1}])", 3, false, {false}},
        {"no array", {{5, 1}}, nullptr, 2, true, {false}},
        {"matched before the other type",
         {{5, 1}},
         R"([{"KSM_Type":5,"Address_No":1,"LED_W":1},{"KSM_Type":6}])",
         0,
         true,
         {true}},
    };
    for (const ImportCase &c : cases) {
        SCOPED_TRACE(c.name);
        Tksm list;
        list.KSM_DatasClear();
        for (const auto &[type, address] : c.connected)
            list.AddKSM_Data(device(type, address));
        const Tksm *before = &list;
        // Every device is compared with the state of device 0. This works because all of them are
        // built by device() and differ only in type and address.
        const TKSM_para stateBefore = before->GetKSM_Datas(0).KSM_Para;
        std::optional<TJson> array;
        if (c.array)
            array = TJson::parse(c.array);
        Word word = 0xFFFF;
        int merged = -1;
        EXPECT_EQ(ImportDevices(array ? &*array : nullptr, list, word, &merged), c.ok);
        EXPECT_EQ(word, c.word);
        ASSERT_EQ(list.KSM_DataCount(), static_cast<int>(c.connected.size()));
        int expectedMerged = 0;
        for (std::size_t i = 0; i < c.merged.size(); ++i) {
            const TKSM_Data &d = list.GetKSM_Datas(static_cast<int>(i));
            // 3840 is the LED_W that a fresh device's file set already holds, so it shows that no
            // merge took place.
            EXPECT_EQ(d.KSM_FilePara.LED_W, c.merged[i] ? 1 : 3840) << i;
            EXPECT_EQ(d.KSM_Para, stateBefore); // the device's state is never touched
            EXPECT_EQ(d.KSM_Type, c.connected[i].first);
            expectedMerged += c.merged[i];
        }
        EXPECT_EQ(merged, expectedMerged);
    }
}

TEST(ImportDevices, OverwritesTheEditedSetByPosition)
{
    Tksm list;
    // d refers into the list and is read after the import. The test therefore also relies on the
    // import updating the existing device in place.
    TKSM_Data &d = list.GetKSM_Datas(0);
    d.KSM_Type = 5;
    windowAt(d.KSM_FilePara, 2).Win_Type = 77;
    d.KSM_FilePara.AddEDID_Para(TKSM_para_EDID());
    d.KSM_FilePara.AddEDID_Para(TKSM_para_EDID());
    d.KSM_FilePara.GetEDID_Paras(1).EDID_W = 1366;
    d.KSM_TaskList.AddKSM_Task(TKSM_OneTask());
    d.KSM_TaskList.AddKSM_Task(TKSM_OneTask());
    d.KSM_TaskList.GetKSM_Tasks(1).Task_Mode = 4;
    const TJson array = TJson::parse(R"([{"KSM_Type": 5, "Address_No": 1, "Brightness": 70,
        "Window_Paras": [{"Win_Type": 9}], "EDID_Paras": [{"Source_ID": 1, "EDID_W": 800}],
        "KSM_TaskList": [{"Task_Number": 6}], "Source_Paras": [{"Source_ID": 2, "Source_Name_Str": "Cam"}]}])");
    Word word = 0;
    ASSERT_TRUE(ImportDevices(&array, list, word));
    EXPECT_EQ(word, 0);
    const TKSM_para &p = d.KSM_FilePara;
    EXPECT_EQ(p.Brightness, 70);
    // Lists are overwritten entry by entry and longer existing lists keep their tail. The three
    // windows stay, with window 2 still type 77. The second EDID entry keeps 1366, and the second
    // task keeps Task_Mode 4.
    ASSERT_EQ(p.Window_ParaCount(), 3);
    EXPECT_EQ(p.GetWindow_Paras(0).Win_Type, 9);
    EXPECT_EQ(p.GetWindow_Paras(2).Win_Type, 77);
    ASSERT_EQ(p.EDID_ParaCount(), 2);
    EXPECT_EQ(p.GetEDID_Paras(0).EDID_W, 800);
    EXPECT_EQ(p.GetEDID_Paras(1).EDID_W, 1366);
    ASSERT_EQ(d.KSM_TaskList.KSM_TaskCount(), 2);
    EXPECT_EQ(d.KSM_TaskList.GetKSM_Tasks(0).Task_Number, 6);
    EXPECT_EQ(d.KSM_TaskList.GetKSM_Tasks(1).Task_Mode, 4);
    ASSERT_EQ(p.Source_ParaCount(), 1);
    EXPECT_EQ(p.GetSource_Paras(0).CustName_Str, QStringLiteral("Cam"));
    EXPECT_EQ(d.KSM_Para, TKSM_para());
}

// Uses the fixture's session settings JSON and its folder helpers path, fixturePath and
// writeBytes.
class ImportFileTest : public SettingsFolderTest
{
};

TEST_F(ImportFileTest, OutcomesOfTheImportCommand)
{
    Tksm list;
    list.GetKSM_Datas(0).KSM_Type = 5;

    // Not JSON: refused, nothing changes.
    *session.SettingsJson = TJson{{"keep", 1}};
    ImportReport report = ImportParameterFile(*session.SettingsJson, fixturePath("not_json.sc"), list, true);
    EXPECT_EQ(report.outcome, ImportOutcome::Refused);
    EXPECT_FALSE(importReportText(report).isEmpty());
    // A refused import leaves both the settings JSON and the device's file set untouched.
    EXPECT_EQ(*session.SettingsJson, (TJson{{"keep", 1}}));
    EXPECT_EQ(list.GetKSM_Datas(0).KSM_FilePara, TKSM_para());
    EXPECT_EQ(
        ImportParameterFile(*session.SettingsJson, path(QStringLiteral("missing.rscx")), list, true).outcome,
        ImportOutcome::Refused);

    // Devices of the file for other addresses only: nothing imported, said so.
    const QString other = path(QStringLiteral("other.rscx"));
    writeBytes(other, R"({"Ksm": [{"KSM_Type": 5, "Address_No": 3, "LED_W": 1}]})");
    report = ImportParameterFile(*session.SettingsJson, other, list, false);
    // The only record has address 3, which matches no connected device, so nothing is imported.
    // The report still carries text explaining this.
    EXPECT_EQ(report.outcome, ImportOutcome::NothingImported);
    EXPECT_EQ(report.resultWord, ImportDeviceUnmatched);
    EXPECT_FALSE(importReportText(report).isEmpty());

    const QString typed = path(QStringLiteral("typed.rscx"));
    writeBytes(typed, R"({"Ksm": [{"KSM_Type": 6, "Address_No": 1}, {"KSM_Type": 5, "Address_No": 1, "LED_W": 2}]})");
    report = ImportParameterFile(*session.SettingsJson, typed, list, false);
    // A record of another type before the match gives TypeDifferent with a fixed message. The
    // matching record is merged anyway.
    EXPECT_EQ(report.outcome, ImportOutcome::TypeDifferent);
    EXPECT_EQ(importReportText(report), QStringLiteral("Video processor type is different!"));
    EXPECT_EQ(list.GetKSM_Datas(0).KSM_FilePara.LED_W, 2); // merged all the same

    const QString good = path(QStringLiteral("good.rscx"));
    writeBytes(good, R"({"Ksm": [{"KSM_Type": 5, "Address_No": 1, "LED_W": 3}]})");
    report = ImportParameterFile(*session.SettingsJson, good, list, false);
    EXPECT_EQ(report.outcome, ImportOutcome::Imported);
    EXPECT_TRUE(importReportText(report).isEmpty());
    EXPECT_EQ(list.GetKSM_Datas(0).KSM_FilePara.LED_W, 3);
}

TEST(DeviceRecords, ListsOfAFileAreBounded)
{
    TJson device = {{"KSM_Type", 1}, {"Window_Paras", TJson::array()}, {"KSM_TaskList", TJson::array()}};
    // Each list gets 40 entries more than the cap. Entries past the cap are dropped without being
    // counted, so only the 10 extra devices make up the returned count.
    for (int i = 0; i < MaxFileListEntries + 40; ++i) {
        device["Window_Paras"].push_back({{"Win_X", i}});
        device["KSM_TaskList"].push_back({{"Task_Number", i}});
    }
    TJson array = TJson::array();
    for (int d = 0; d < MaxFileDevices + 10; ++d)
        array.push_back(d == 0 ? device : TJson{{"Address_No", d}});
    Tksm bounded;
    EXPECT_EQ(ReadSavedDevices(&array, bounded), 10);
    const auto list = readDevices(array);
    ASSERT_EQ(list->KSM_DataCount(), MaxFileDevices);
    const TKSM_Data &first = list->GetKSM_Datas(0);
    ASSERT_EQ(first.KSM_Para.Window_ParaCount(), MaxFileListEntries);
    // The first MaxFileListEntries windows are the ones kept, so the last one kept has Win_X of
    // the cap minus one.
    EXPECT_EQ(first.KSM_Para.GetWindow_Paras(MaxFileListEntries - 1).Win_X, MaxFileListEntries - 1);
    EXPECT_EQ(first.KSM_TaskList.KSM_TaskCount(), MaxFileListEntries);
}
