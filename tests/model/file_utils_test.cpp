/*
 * Tests the file helpers. ReadFileBytes reports a missing path, a folder, a file over the cap and
 * an unreadable file as a FileProblem, and leaves its buffer and size untouched on those failures.
 * A file of exactly the cap, or an empty one, reads whole. DesktopPath must yield a path ending in
 * '/'.
 */
#include "model/file_utils.h"

#include "msgfmt_helper.h"
#include "unreadable_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FileUtils, ReadFileBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("logo.bin"));
    writeFile(path, QByteArray("\x00\x01\xFF", 3));

    // Sentinel outputs, so the checks after the three failed reads can tell whether any of them
    // wrote.
    TAnsiCharArray data{9};
    int size = -1;
    EXPECT_EQ(ReadFileBytes(data, size, QDir(dir.path()).filePath(QStringLiteral("missing.bin")), 3).problem,
              FileProblem::Missing);
    EXPECT_EQ(ReadFileBytes(data, size, dir.path(), 3).problem, FileProblem::NotRegular);
    EXPECT_EQ(ReadFileBytes(data, size, path, 2).problem, FileProblem::TooLarge);
    EXPECT_EQ(data, TAnsiCharArray{9});
    EXPECT_EQ(size, -1);

    ASSERT_TRUE(ReadFileBytes(data, size, path, 3).ok()) << "a file of exactly the cap";
    EXPECT_EQ(data, (TAnsiCharArray{0x00, 0x01, 0xFF}));
    EXPECT_EQ(size, 3);

    // An empty file must clear the three bytes read before and set size to 0.
    writeFile(path, QByteArray());
    ASSERT_TRUE(ReadFileBytes(data, size, path, 3).ok());
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(size, 0);
}

TEST(FileUtils, UnreadableFileIsToldAsSuch)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("locked.bin"));
    const UnreadableFile locked(path, QByteArray("x"));
    ASSERT_TRUE(locked.failure().isEmpty()) << locked.failure().toStdString();
    TAnsiCharArray data;
    int size = 0;
    EXPECT_EQ(ReadFileBytes(data, size, path, 10).problem, FileProblem::Unreadable);
}

TEST(FileUtils, DesktopPathEndsWithASeparator)
{
    // The text does not end in '/', so a call that leaves it unchanged fails.
    QString path = QStringLiteral("unchanged");
    DesktopPath(path);
    EXPECT_TRUE(path.endsWith(QLatin1Char('/'))) << path.toStdString();
}

} // namespace
