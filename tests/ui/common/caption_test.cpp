/*
 * Checks how a dotted four-part file version becomes the shown version text, and how the main
 * window caption is put together from the title, that text, the model text, the demo flag and an
 * optional file text. A fixture fixes the language, the version and the demo name so the English
 * captions compare exactly.
 */
#include "ui/common/caption.h"

#include "model/model_range.h"
#include "model/translation.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionText, FromTheFileVersion)
{
    // Each part is cut to its last two digits and zero padded, and a part that is missing or not a
    // number shows as 00, so 2020.x.8 gives V20.00.08.00.
    const struct {
        const char *version;
        const char *text;
    } cases[] = {
        {"2020.5.8.0", "V20.05.08.00"},
        {"5.5.8.0", "V.05.08.00"},      // a year below 100 gives an empty first part
        {"2026.12.0.0", "V26.12.00.00"},
        {"2021.10.11.12", "V21.10.11.12"},
        {"70000.1.2.3", "V64.01.02.03"}, // each part is a 16-bit field: 70000 is 4464
        {"", "V.00.00.00"},              // no version information
        {"2020.x.8", "V20.00.08.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VersionTextOf(QString::fromLatin1(c.version)), QString::fromLatin1(c.text))
            << c.version;
}

TEST(VersionText, TheProgramShowsItsBuildVersion)
{
    // The build's own version goes through the same formatting as the cases above, so the
    // caption's version follows the same rules.
    EXPECT_EQ(ProgramVersionText(), VersionTextOf(ProgramVersion()));
    EXPECT_TRUE(ProgramVersion().startsWith(QStringLiteral("20")));
}

class CaptionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SwitchLanguage(nullptr, DefaultLanguageIndex, false);
        session.VersionText = VersionTextOf(QStringLiteral("2020.5.8.0"));
        session.CurrentModelRange.Demo_Name = QStringLiteral("Orvane 210");
    }

    TSession session;
};

TEST_F(CaptionTest, BareWithModelAndInDemoMode)
{
    const QString title = QString::fromLatin1(MainWindowTitle);
    EXPECT_EQ(BuildCaption(session, title, QString(), false), QStringLiteral("KSM Dododiz  V20.05.08.00"));
    EXPECT_EQ(BuildCaption(session, title, QString(), true), QStringLiteral("KSM Dododiz  V20.05.08.00"));
    EXPECT_EQ(BuildCaption(session, title, QStringLiteral("KSM-500"), false),
              QStringLiteral("KSM Dododiz  V20.05.08.00  KSM-500"));
    // In demo mode the model text only decides whether the demo name follows.
    EXPECT_EQ(BuildCaption(session, title, QStringLiteral("KSM-500"), true),
              QStringLiteral("KSM Dododiz  V20.05.08.00  Orvane 210 ( Demo mode )"));
}

TEST_F(CaptionTest, WithTheFileTextOfThePlayer)
{
    const QString title = QString::fromLatin1(MainWindowTitle);
    EXPECT_EQ(BuildCaptionWithFile(session, title, QStringLiteral("KSM-500"), QStringLiteral("x"), false),
              QStringLiteral("KSM Dododiz  V20.05.08.00  KSM-500  --  [x]"));
    // Empty model and file texts still leave the double dash and the empty brackets, with only one
    // pair of spaces before the dash.
    EXPECT_EQ(BuildCaptionWithFile(session, title, QString(), QString(), false),
              QStringLiteral("KSM Dododiz  V20.05.08.00  --  []"));
}

} // namespace
