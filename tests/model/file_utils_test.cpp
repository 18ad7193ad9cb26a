#include "model/file_utils.h"

#include "msgfmt_helper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <unistd.h>

namespace {

TEST(FileUtils, ReadFileBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("logo.bin"));
    writeFile(path, QByteArray("\x00\x01\xFF", 3));

    TAnsiCharArray data{9};
    int size = -1;
    EXPECT_FALSE(ReadFileBytes(data, size, QDir(dir.path()).filePath(QStringLiteral("missing.bin"))));
    EXPECT_FALSE(ReadFileBytes(data, size, dir.path()));
    EXPECT_EQ(data, TAnsiCharArray{9});
    EXPECT_EQ(size, -1);

    ASSERT_TRUE(ReadFileBytes(data, size, path));
    EXPECT_EQ(data, (TAnsiCharArray{0x00, 0x01, 0xFF}));
    EXPECT_EQ(size, 3);

    writeFile(path, QByteArray());
    ASSERT_TRUE(ReadFileBytes(data, size, path));
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(size, 0);
}

TEST(FileUtils, UnreadableFileRaises)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("locked.bin"));
    writeFile(path, QByteArray("x"));
    QFile::setPermissions(path, QFileDevice::Permissions());
    TAnsiCharArray data;
    int size = 0;
    EXPECT_THROW(ReadFileBytes(data, size, path), std::runtime_error);
}

TEST(FileUtils, DesktopPathEndsWithASeparator)
{
    QString path = QStringLiteral("unchanged");
    DesktopPath(path);
    EXPECT_TRUE(path.endsWith(QLatin1Char('/'))) << path.toStdString();
}

} // namespace
