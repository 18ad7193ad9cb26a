// The document read from a settings or parameter file is the one nlohmann's
// own parser builds from the same text, member order and repeated names
// included, for small objects and for objects wide enough to be read
// through name tables.

#include "model/device_records.h"
#include "model/json_values.h"
#include "model/settings_file.h"

#include <gtest/gtest.h>

#include <string>

namespace projecttext {

// An object of count members "m0", "m1", ... in reverse order of their
// numbers, each holding its number, with what follows the last one.
std::string wideObject(int count, const std::string &tail = std::string())
{
    std::string text = "{";
    for (int i = count - 1; i >= 0; --i)
        text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + (i > 0 ? "," : "");
    return text + tail + "}";
}

TEST(ProjectTextDocument, IsTheDocumentTheLibraryParserBuilds)
{
    struct Case {
        const char *name;
        std::string text;
    };
    const Case cases[] = {
        {"members out of alphabetical order", R"({"b": 1, "a": 2, "c": {"z": 1, "y": [3, {"x": 1, "w": 2}]}})"},
        {"a repeated name keeps its first place and takes the later value", R"({"a": 1, "b": 2, "a": 3})"},
        {"an object replaced by an array, an array by a number",
         R"({"a": {"x": 1}, "b": [1, 2], "a": [4, {"y": 1}], "b": 7, "c": null})"},
        {"repeats inside an array element and a nested object",
         R"({"k": [{"x": 1, "x": {"y": 2, "y": 3}}, {"x": 1}], "k2": {"k": 1, "k": 2, "k": 3}})"},
        {"names equal once escapes are read", R"({"\u0041": 1, "A": 2, "\u00e9": 3, "é": 4, "": 5, "": 6})"},
        {"numbers of every kind", R"({"i": -5, "u": 18446744073709551615, "f": 1.5e300, "z": -0.0, "t": true})"},
        {"empty object", "{}"},
        {"a wide object", wideObject(300)},
        {"a wide object repeating names of its first and later members",
         wideObject(300, R"(,"m299":"first","m0":[1],"m150":{"a":1},"m0":{"last":true})")},
        {"a wide object repeating a name many times", wideObject(40, R"(,"m3":1,"m3":2,"m3":3,"m3":4)")},
        {"wide objects nested in a wide object",
         wideObject(50, ",\"in\":" + wideObject(60, ",\"m1\":\"again\"") + ",\"list\":[" + wideObject(20) + ","
                            + wideObject(70) + "]")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<TJson> json;
        const FileReadResult read = ParseProjectText(QByteArray::fromStdString(c.text), json);
        ASSERT_TRUE(read.ok()) << read.detail.toStdString();
        ASSERT_TRUE(json.has_value());
        const TJson expected = TJson::parse(c.text);
        EXPECT_EQ(*json, expected);
        // Written as the program writes its files: the same text, member order included.
        EXPECT_EQ(json->dump(2, ' ', true), expected.dump(2, ' ', true));
    }
}

TEST(ProjectTextDocument, BrokenTextIsToldAsTheLibraryParserTellsIt)
{
    const char *const texts[] = {
        "",
        "{",
        R"({"a": 1} x)",
        R"({"a": })",
        R"({"a": 1, "a": [1, })",
        R"({"a": "\ud800"})",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        std::string expected;
        try {
            const TJson parsed = TJson::parse(text);
            ADD_FAILURE() << parsed.dump();
        } catch (const TJson::exception &e) {
            expected = e.what();
        }
        ASSERT_FALSE(expected.empty());
        std::optional<TJson> json;
        const FileReadResult read = ParseProjectText(QByteArray(text), json);
        EXPECT_EQ(read.problem, FileProblem::Damaged);
        EXPECT_EQ(read.detail.toStdString(), expected);
        EXPECT_FALSE(json.has_value());
    }
}

// A device entry wide enough to be read through a name table gives the
// device that the same members give in a small entry.
TEST(ProjectTextDocument, WideDeviceEntryReadsAsItsMembersAlone)
{
    const std::string members =
        R"("KSM_Type": 7, "Address_No": 2, "Brightness": 31, "VGA_X": -4, "Out_Switch": 0, "LED_W": 1000,)"
        R"("Window_Paras": [{"Win_W": 640, "Win_Custom_Name": "left"}], "Win1_Type": null,)"
        R"("Source_Paras": [{"Source_ID": 3, "Source_Name_Str": "cam"}])";
    std::string padding;
    for (int i = 0; i < 600; ++i)
        padding += ",\"pad" + std::to_string(i) + "\":" + std::to_string(i);
    const std::string small = "{\"Ksm\": [{" + members + "}], \"LanguageID\": 1}";
    const std::string wide = "{\"Ksm\": [{" + members + padding + "}], \"LanguageID\": 1" + padding + "}";

    std::optional<TJson> smallJson;
    std::optional<TJson> wideJson;
    ASSERT_TRUE(ParseProjectText(QByteArray::fromStdString(small), smallJson).ok());
    ASSERT_TRUE(ParseProjectText(QByteArray::fromStdString(wide), wideJson).ok());
    Tksm fromSmall;
    Tksm fromWide;
    ASSERT_EQ(ReadSavedDevices(JsonArray(*smallJson, "Ksm"), fromSmall), 0);
    ASSERT_EQ(ReadSavedDevices(JsonArray(*wideJson, "Ksm"), fromWide), 0);
    ASSERT_EQ(fromWide.KSM_DataCount(), 1);
    const TKSM_Data &device = fromWide.GetKSM_Datas(0);
    EXPECT_EQ(device.KSM_Type, 7);
    EXPECT_EQ(device.Address_No, 2);
    EXPECT_EQ(device.KSM_Para.Brightness, 31);
    EXPECT_EQ(device.KSM_Para.VGA_X, -4);
    EXPECT_EQ(device.KSM_Para.GetWindow_Paras(0).Win_W, 640);
    EXPECT_TRUE(device.KSM_Para == fromSmall.GetKSM_Datas(0).KSM_Para);

    // Every kind of value through the name table, an absent name and a null
    // one among them.
    const JsonMembers root(*wideJson);
    const TJson &entry = (*JsonArray(*wideJson, "Ksm"))[0];
    const JsonMembers indexed(entry);
    for (const char *name : {"KSM_Type", "VGA_X", "pad599", "pad0", "Win1_Type", "absent"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(JsonIntDef(indexed, name, -99), JsonIntDef(entry, name, -99));
        EXPECT_EQ(JsonHas(indexed, name), JsonHas(entry, name));
    }
    EXPECT_EQ(JsonStrDef(JsonMembers((*JsonArray(indexed, "Window_Paras"))[0]), "Win_Custom_Name", QString()),
              QStringLiteral("left"));
    EXPECT_EQ(JsonIntDef(root, "LanguageID", 0), 1);
    EXPECT_EQ(JsonIntDef(root, "pad300", 0), 300);
}

} // namespace projecttext
