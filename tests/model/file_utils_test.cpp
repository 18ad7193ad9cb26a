#include "model/file_utils.h"

#include "msgfmt_helper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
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
    EXPECT_EQ(ReadFileBytes(data, size, QDir(dir.path()).filePath(QStringLiteral("missing.bin")), 3).problem,
              FileProblem::Missing);
    EXPECT_EQ(ReadFileBytes(data, size, dir.path(), 3).problem, FileProblem::NotRegular);
    EXPECT_EQ(ReadFileBytes(data, size, path, 2).problem, FileProblem::TooLarge);
    EXPECT_EQ(data, TAnsiCharArray{9});
    EXPECT_EQ(size, -1);

    ASSERT_TRUE(ReadFileBytes(data, size, path, 3).ok()) << "a file of exactly the cap";
    EXPECT_EQ(data, (TAnsiCharArray{0x00, 0x01, 0xFF}));
    EXPECT_EQ(size, 3);

    writeFile(path, QByteArray());
    ASSERT_TRUE(ReadFileBytes(data, size, path, 3).ok());
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(size, 0);
}

// Root reads every file: the read then runs in a child that has given up
// root for an account that owns nothing here, so that the file's mode is what
// refuses it, for every user alike.
TEST(FileUtils, UnreadableFileIsToldAsSuch)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ExeGroup | QFileDevice::ExeOther);
    const QString path = QDir(dir.path()).filePath(QStringLiteral("locked.bin"));
    writeFile(path, QByteArray("x"));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));

    enum : int { Unreadable = 0, OtherProblem = 1, Read = 2, NoUnprivilegedAccount = 3 };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0) {
            const gid_t nogroup = 65534;
            const uid_t nobody = 65534;
            if (::setgroups(0, nullptr) != 0 || ::setresgid(nogroup, nogroup, nogroup) != 0
                || ::setresuid(nobody, nobody, nobody) != 0)
                ::_exit(NoUnprivilegedAccount);
        }
        TAnsiCharArray data;
        int size = 0;
        const FileReadResult read = ReadFileBytes(data, size, path, 10);
        ::_exit(read.ok() ? Read : read.problem == FileProblem::Unreadable ? Unreadable : OtherProblem);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the reading child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), Unreadable)
        << "1: another problem was told, 2: the file was read, 3: root could not be given up";
}

TEST(FileUtils, DesktopPathEndsWithASeparator)
{
    QString path = QStringLiteral("unchanged");
    DesktopPath(path);
    EXPECT_TRUE(path.endsWith(QLatin1Char('/'))) << path.toStdString();
}

} // namespace
