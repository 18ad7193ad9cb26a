/*
 * Checks two helpers of the file pages: turning "name|pattern" strings into file-dialog filters,
 * and picking a program folder beside the executable only once that folder exists.
 */
#include "ui/pages/page_files.h"

#include "model/session.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FileDialogFilter, NamePatternPairsBecomeTheDialogsFilters)
{
    const struct {
        const char *pairs;
        const char *filter;
    } cases[] = {
        {"KSM Files(*.ksm)|*.ksm", "KSM Files (*.ksm)"},
        {"Pictures (*.bmp;*.jpg;*.jpeg;*.png)|*.bmp;*.jpg;*.jpeg;*.png", "Pictures (*.bmp *.jpg *.jpeg *.png)"},
        {"A|*.a|B|*.b;*.c", "A (*.a);;B (*.b *.c)"},
        {"Only a name", "Only a name"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fileDialogFilter(QString::fromUtf8(c.pairs)), QString::fromUtf8(c.filter)) << c.pairs;
}

TEST(ProgramFilesFolder, BesideTheProgramWhenItIsThere)
{
    QTemporaryDir dir;
    TSession session;
    session.ExeDir = dir.path() + QStringLiteral("/");
    // Without a Logo folder under ExeDir the answer lies elsewhere.
    EXPECT_FALSE(programFilesFolder(session.ExeDir, QStringLiteral("Logo/")).startsWith(session.ExeDir))
        << "not there: the data folder";
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Logo")));
    EXPECT_EQ(programFilesFolder(session.ExeDir, QStringLiteral("Logo/")), session.ExeDir + QStringLiteral("Logo/"));
}

} // namespace
