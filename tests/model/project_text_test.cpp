// The document read from a settings or parameter file is the one nlohmann's
// own parser builds from the same text, member order and repeated names
// included, for small objects and for objects wide enough to be read
// through name tables; each string is read in the encoding it holds.

#include "model/device_records.h"
#include "model/json_values.h"
#include "model/project_text.h"

#include <gtest/gtest.h>

#include <string>

namespace projecttext {

// An object of count members "m0", "m1", ... in reverse order of their
// numbers, each holding its number, with what follows the last one.
std::string wideObject(int count, const std::string &tail = std::string())
{
    // Members are written from the highest number down, with a comma after each but the last, so
    // wideObject(3, ",\"x\":1") gives {"m2":2,"m1":1,"m0":0,"x":1}. Unless count is 0, a tail must
    // begin with its own comma.
    std::string text = "{";
    for (int i = count - 1; i >= 0; --i)
        text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + (i > 0 ? "," : "");
    return text + tail + "}";
}

// Each text is read twice, by ParseProjectText and by TJson::parse, and the two must agree as
// values and as indented dumps. The dumps are written text, so they also match member order.
TEST(ProjectTextDocument, IsTheDocumentTheLibraryParserBuilds)
{
    struct Case {
        const char *name;
        std::string text;
    };
    // The wide cases repeat "m299", which is written first, and "m0", which is written last, so a
    // repeat reaches both ends of a name table. "m0" is repeated twice, and the later value,
    // {"last":true}, is the one expected.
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
        // The outcome comes back in read and the document in json. read.detail is printed when the
        // read fails, so the reason shows in the failure message.
        const FileReadResult read = ParseProjectText(QByteArray::fromStdString(c.text), json);
        ASSERT_TRUE(read.ok()) << read.detail.toStdString();
        ASSERT_TRUE(json.has_value());
        // Every text in the table is valid, so TJson::parse should not throw here; if it did, the
        // exception would fail the test.
        const TJson expected = TJson::parse(c.text);
        EXPECT_EQ(*json, expected);
        // Written as the program writes its files: the same text, member order included.
        EXPECT_EQ(json->dump(2, ' ', true), expected.dump(2, ' ', true));
    }
}

// The expected message is whatever the library's exception says for each text. ParseProjectText
// must report Damaged with exactly that detail and must not fill in json. The texts are: nothing
// at all, an unclosed object, text after the end, a missing value, an error after a repeated name,
// and a lone high-surrogate escape.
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
        // If the library accepted a text, the failure has already been added and there is no
        // message, so the case stops here rather than comparing against an empty detail.
        ASSERT_FALSE(expected.empty());
        std::optional<TJson> json;
        // QByteArray built from a const char * takes the bytes up to the first NUL, so the empty
        // text gives an empty array.
        const FileReadResult read = ParseProjectText(QByteArray(text), json);
        EXPECT_EQ(read.problem, FileProblem::Damaged);
        EXPECT_EQ(read.detail.toStdString(), expected);
        EXPECT_FALSE(json.has_value());
    }
}

// Each string is read in its own encoding: UTF-8 where it is UTF-8, one
// character per byte where it is not, and what follows a NUL is never read.
TEST(ProjectTextDocument, EachStringIsReadInTheEncodingItHolds)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        // This field is the expected document in UTF-8. A string read per byte appears in it with
        // each byte in its two-byte UTF-8 form, for example \xFF as \xC3\xBF and \xE9 as \xC3\xA9.
        const char *document; // as UTF-8 JSON
        QStringList singleByte;
    };
    using namespace std::string_literals;
    // The s suffix makes each literal a std::string, which keeps its embedded NULs; a const char *
    // would end at the first one.
    const auto bytes = [](const std::string &text) { return QByteArray::fromStdString(text); };
    const Case cases[] = {
        {"UTF-8 followed by NULs and bytes that are not UTF-8",
         bytes("{\"WIFI_STA_SSID\":\"\xE6\xB5\x8B\xE8\xAF\x95-AP\"}\n\0\0\xFF\xFE"s),
         "{\"WIFI_STA_SSID\":\"\xE6\xB5\x8B\xE8\xAF\x95-AP\"}", {}},
        {"what follows a NUL nests as deep as it likes", bytes("{\"a\":\"\xC3\xA9\"}\0"s + std::string(100, '[')),
         "{\"a\":\"\xC3\xA9\"}", {}},
        {"a stray byte in one name beside UTF-8 names",
         bytes("{\"Source_Name_Str\":\"\xE5\x90\x8D\xE5\xAD\x97\",\"WIFI_AP_SSID\":\"AP\xFF-1\","
               "\"WIFI_STA_SSID\":\"Caf\xC3\xA9\"}"s),
         "{\"Source_Name_Str\":\"\xE5\x90\x8D\xE5\xAD\x97\",\"WIFI_AP_SSID\":\"AP\xC3\xBF-1\","
         "\"WIFI_STA_SSID\":\"Caf\xC3\xA9\"}",
         {"WIFI_AP_SSID"}},
        {"an older file in a single-byte code page",
         bytes("{\"WIFI_AP_SSID\":\"Caf\xE9\",\"Ksm\":[{\"Source_Paras\":[{\"Source_Name_Str\":\"M\xFCller\"},"
               "{\"Source_Name_Str\":\"\xC4\"}]}]}"s),
         "{\"WIFI_AP_SSID\":\"Caf\xC3\xA9\",\"Ksm\":[{\"Source_Paras\":[{\"Source_Name_Str\":\"M\xC3\xBCller\"},"
         "{\"Source_Name_Str\":\"\xC3\x84\"}]}]}",
         {"WIFI_AP_SSID", "Source_Name_Str"}},
        {"a name, and strings of an array", bytes("{\"Caf\xE9\":[\"ok\",\"x\xFF\"],\"b\":[[\"\xA0\"]]}"s),
         "{\"Caf\xC3\xA9\":[\"ok\",\"x\xC3\xBF\"],\"b\":[[\"\xC2\xA0\"]]}", {"Caf\xC3\xA9", "b"}},
        {"forms a loose decoder might take: overlong, surrogate half, past U+10FFFF, cut short",
         bytes("{\"a\":\"\xC0\xAF\",\"b\":\"\xED\xA0\x80\",\"c\":\"\xF4\x90\x80\x80\",\"d\":\"\xE6\xB5\"}"s),
         "{\"a\":\"\xC3\x80\xC2\xAF\",\"b\":\"\xC3\xAD\xC2\xA0\xC2\x80\",\"c\":\"\xC3\xB4\xC2\x90\xC2\x80\xC2\x80\","
         "\"d\":\"\xC3\xA6\xC2\xB5\"}",
         {"a", "b", "c", "d"}},
        {"escapes in a string read per byte", bytes("{\"a\":\"\\\"\xE9\\\\\",\"b\":\"\\u00e9\xE6\x88\x91\"}"s),
         "{\"a\":\"\\\"\xC3\xA9\\\\\",\"b\":\"\xC3\xA9\xE6\x88\x91\"}", {"a"}},
        {"a byte order mark before a file with a stray byte",
         bytes("\xEF\xBB\xBF{\"a\":\"\xE6\x88\x91\",\"b\":\"\xE9\"}"s),
         "{\"a\":\"\xE6\x88\x91\",\"b\":\"\xC3\xA9\"}", {"b"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<TJson> json;
        SingleByteTexts singleByte;
        // Passing &singleByte asks ParseProjectText to record the members whose texts it read per
        // byte. A member name read per byte is listed as itself, and a string is listed under the
        // member holding it, even inside nested arrays.
        const FileReadResult read = ParseProjectText(c.bytes, json, &singleByte);
        ASSERT_TRUE(read.ok()) << read.detail.toStdString();
        ASSERT_TRUE(json.has_value());
        const TJson expected = TJson::parse(c.document);
        // The dumps are compared rather than the values, so the string contents must match byte
        // for byte.
        EXPECT_EQ(json->dump(), expected.dump());
        EXPECT_EQ(singleByte.names, c.singleByte);
        // any() must agree with whether any name was recorded.
        EXPECT_EQ(singleByte.any(), !c.singleByte.isEmpty());
    }
}

// Many strings read per byte name a few members, and the names stay fit to show.
TEST(ProjectTextDocument, TextsReadPerByteAreToldByAFewNames)
{
    // The names cycle through n0 to n9 (i % 10), each over one "\xFF" string. The final member's
    // name, made of \x7F, 60 'x' and \xE9, adds one more, giving the 2001 counted below.
    std::string text = "{\"list\":[";
    for (int i = 0; i < 2000; ++i)
        text += std::string(i ? "," : "") + "{\"n" + std::to_string(i % 10) + "\":\"\xFF\"}";
    text += "],\"\x7F" + std::string(60, 'x') + "\xE9\":0}";
    std::optional<TJson> json;
    SingleByteTexts singleByte;
    ASSERT_TRUE(ParseProjectText(QByteArray::fromStdString(text), json, &singleByte).ok());
    EXPECT_EQ(singleByte.count, 2001);
    // Only eight names are kept, in order of first meeting. moreNames tells that others were
    // dropped, and shownNames then quotes each name and ends with an ellipsis.
    EXPECT_EQ(singleByte.names,
              (QStringList{"n0", "n1", "n2", "n3", "n4", "n5", "n6", "n7"}));
    EXPECT_TRUE(singleByte.moreNames);
    EXPECT_EQ(singleByte.shownNames(), QStringLiteral("\"n0\", \"n1\", \"n2\", \"n3\", \"n4\", \"n5\", \"n6\", "
                                                      "\"n7\", \u2026"));

    // The same singleByte is passed again and afterwards holds only this read's one name. The
    // 62-byte name is shown as 40 characters: a replacement character for \x7F, then 39 'x', then
    // an ellipsis.
    ASSERT_TRUE(ParseProjectText(QByteArray::fromStdString("{\"\x7F" + std::string(60, 'x') + "\xE9\":0}"), json,
                                 &singleByte)
                    .ok());
    EXPECT_EQ(singleByte.names, QStringList{QStringLiteral("\uFFFD") + QString(39, QLatin1Char('x')) + QChar(0x2026)});
}

// A device entry wide enough to be read through a name table gives the
// device that the same members give in a small entry.
TEST(ProjectTextDocument, WideDeviceEntryReadsAsItsMembersAlone)
{
    // The members include a negative value, a null and nested arrays. The 600 padding members go
    // into both the device entry and the root, which makes both wide, while the small text has
    // none.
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
    // Both reads must return 0.
    ASSERT_EQ(ReadSavedDevices(JsonArray(*smallJson, "Ksm"), fromSmall), 0);
    ASSERT_EQ(ReadSavedDevices(JsonArray(*wideJson, "Ksm"), fromWide), 0);
    ASSERT_EQ(fromWide.KSM_DataCount(), 1);
    const TKSM_Data &device = fromWide.GetKSM_Datas(0);
    EXPECT_EQ(device.KSM_Type, 7);
    EXPECT_EQ(device.Address_No, 2);
    EXPECT_EQ(device.KSM_Para.Brightness, 31);
    EXPECT_EQ(device.KSM_Para.VGA_X, -4);
    EXPECT_EQ(device.KSM_Para.GetWindow_Paras(0).Win_W, 640);
    // The whole KSM_Para from the wide entry must equal the one from the small entry, so the
    // padding changes nothing that is read.
    EXPECT_TRUE(device.KSM_Para == fromSmall.GetKSM_Datas(0).KSM_Para);

    // Every kind of value through the name table, an absent name and a null
    // one among them.
    const JsonMembers root(*wideJson);
    // The first device object is wrapped in a name table. Each lookup through the table must match
    // the same lookup on the plain object, with -99 as the default. The names cover the first
    // member, a negative value, the last and first padding members, a null and an absent name.
    const TJson &entry = (*JsonArray(*wideJson, "Ksm"))[0];
    const JsonMembers indexed(entry);
    for (const char *name : {"KSM_Type", "VGA_X", "pad599", "pad0", "Win1_Type", "absent"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(JsonIntDef(indexed, name, -99), JsonIntDef(entry, name, -99));
        EXPECT_EQ(JsonHas(indexed, name), JsonHas(entry, name));
    }
    // An array reached through a name table, and a string member of one of its elements.
    EXPECT_EQ(JsonStrDef(JsonMembers((*JsonArray(indexed, "Window_Paras"))[0]), "Win_Custom_Name", QString()),
              QStringLiteral("left"));
    EXPECT_EQ(JsonIntDef(root, "LanguageID", 0), 1);
    // The root table reaches members that stand on either side of the padding.
    EXPECT_EQ(JsonIntDef(root, "pad300", 0), 300);
}

} // namespace projecttext
