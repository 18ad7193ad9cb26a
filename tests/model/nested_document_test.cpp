// Settings and parameter files nested deeper than a real file ever is: a
// small file of that kind used to overflow the stack while it was parsed.

#include "settings_test_support.h"

#include "model/ksm_data.h"
#include "model/parameter_file.h"

#include <QDir>

namespace nesteddoc {

// {"a": [[[ ... 1 ... ]]], "b": 1} with the array depth levels deep: the
// document nests depth + 1 deep, its root included.
QByteArray deepArrayDocument(int depth)
{
    return "{\"a\": " + QByteArray(depth, '[') + '1' + QByteArray(depth, ']') + ", \"b\": 1}";
}

// The file of the fault: some 120 KB, one member nested 60,000 deep and
// another member after it.
QByteArray deepFile()
{
    return deepArrayDocument(60000);
}

TEST(ProjectTextNesting, TextNestedDeeperThanTheBoundIsRefusedAsDamaged)
{
    struct Case {
        const char *name;
        QByteArray text;
        bool taken;
    };
    QByteArray objects;
    for (int i = 0; i < 60000; ++i)
        objects += "{\"a\": ";
    objects += '1' + QByteArray(60000, '}');
    const QByteArray brackets(100000, '[');
    const Case cases[] = {
        {"as deep as allowed", deepArrayDocument(ProjectFileMaxDepth - 1), true},
        {"one level deeper", deepArrayDocument(ProjectFileMaxDepth), false},
        {"60,000 arrays deep", deepFile(), false},
        {"60,000 objects deep", objects, false},
        {"brackets and escaped quotes inside strings",
         "{\"a\": \"" + brackets + "\\\"" + brackets + "\", \"b\": [\"{\\\\\"]}", true},
        // The backslash is escaped itself, so the quote after it ends the
        // string and what follows nests.
        {"a string that ends in a backslash, then deep arrays",
         "{\"a\": \"x\\\\\", \"b\": " + QByteArray(60000, '[') + QByteArray(60000, ']') + "}", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<TJson> json;
        const FileReadResult read = ParseProjectText(c.text, json);
        EXPECT_EQ(read.ok(), c.taken) << read.detail.toStdString();
        EXPECT_EQ(json.has_value(), c.taken);
        if (!c.taken) {
            EXPECT_EQ(read.problem, FileProblem::Damaged);
        }
    }

    std::optional<TJson> json;
    ASSERT_TRUE(ParseProjectText("{\"a\": \"" + brackets + "\\\"\", \"b\": 2}", json).ok());
    EXPECT_EQ(JsonIntDef(*json, "b", 0), 2) << "the brackets stay text";
}

class DeepFileTest : public SettingsFolderTest
{
};

TEST_F(DeepFileTest, AtStartAndOnImportADeepFileIsToldAsDamagedAndChangesNothing)
{
    const QByteArray deep = deepFile();
    ASSERT_GT(deep.size(), 110 * 1024);
    ASSERT_LT(deep.size(), 130 * 1024);

    // At start: set aside as damaged, defaults used, told as any damaged file.
    const QString file = defaultSettingsPath();
    writeBytes(file, deep);
    SavedLinkSettings link;
    SettingsStartReport report;
    EXPECT_FALSE(LoadSettingsAtStart(session, file, {}, link, report));
    EXPECT_EQ(report.file.problem, FileProblem::Damaged);
    ASSERT_FALSE(report.keptCopy.isEmpty());
    EXPECT_EQ(fileBytes(report.keptCopy), deep);
    EXPECT_EQ(settingsStartNotice(report).toStdString(),
              QStringLiteral("The settings file %1 cannot be used.\nIts contents are damaged or of another kind.\n"
                             "Default settings are used; the file was kept as %2.")
                  .arg(file, report.keptCopy)
                  .toStdString());
    EXPECT_EQ(session.SystemSettings.nLanguageID, 2);
    ASSERT_EQ(session.DeviceList->KSM_DataCount(), 1);
    // The exit writes a settings file the next start takes.
    ASSERT_TRUE(SaveSettingsFile(session, file, link, false));
    EXPECT_TRUE(LoadSettingsAtStart(session, file, {}, link, report));

    // Import: refused with the words of any damaged file; nothing changes.
    const QString imported = path(QStringLiteral("deep.rscx"));
    writeBytes(imported, deep);
    Tksm list;
    list.GetKSM_Datas(0).KSM_FilePara.LED_W = 1234;
    *session.SettingsJson = TJson{{"kept", 1}};
    const ImportReport refused = ImportParameterFile(*session.SettingsJson, imported, list, true);
    EXPECT_EQ(refused.outcome, ImportOutcome::Refused);
    EXPECT_EQ(importReportText(refused).toStdString(),
              QStringLiteral("The file %1 cannot be imported.\nIts contents are damaged or of another kind.\n"
                             "Nothing was imported.")
                  .arg(imported)
                  .toStdString());
    EXPECT_EQ(list.GetKSM_Datas(0).KSM_FilePara.LED_W, 1234);
    EXPECT_EQ(*session.SettingsJson, (TJson{{"kept", 1}}));
}

} // namespace nesteddoc
