#include "ui/pages/page_files.h"

#include "model/globals.h"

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
    const QString saved = ExeDir;
    ExeDir = dir.path() + QStringLiteral("/");
    EXPECT_FALSE(programFilesFolder(QStringLiteral("Logo/")).startsWith(ExeDir)) << "not there: the data folder";
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Logo")));
    EXPECT_EQ(programFilesFolder(QStringLiteral("Logo/")), ExeDir + QStringLiteral("Logo/"));
    ExeDir = saved;
}

} // namespace
