// Every test run works in lock folders and a list of kernel consoles of its
// own: no test depends on what the machine's lock folders hold or which of
// its terminals is a console, and none writes or removes anything there. A
// test that wants a console writes the list (link/serial_files.h).

#include "link/serial_lock.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

class PrivateSerialFiles : public testing::Environment
{
public:
    void SetUp() override
    {
        m_root = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_root->isValid()) << "no folder for the tests' lock folders: "
                                       << m_root->errorString().toStdString();
        const QString root = m_root->path();
        // As a machine has them: /run/lock open to every user (sticky, as
        // the tests run as an ordinary user or as root for one want it) and
        // /var/lock a link to it.
        const auto local = [&](const char *name) { return QFile::encodeName(root + QLatin1String(name)); };
        QFile consoles(root + QStringLiteral("/consoles"));
        const bool made = ::chmod(local("").constData(), 0755) == 0 && ::mkdir(local("/run").constData(), 0755) == 0
                          && ::mkdir(local("/run/lock").constData(), 0755) == 0
                          && ::chmod(local("/run/lock").constData(), 01777) == 0
                          && ::mkdir(local("/var").constData(), 0755) == 0
                          && ::symlink("../run/lock", local("/var/lock").constData()) == 0
                          && consoles.open(QIODevice::WriteOnly);
        ASSERT_TRUE(made) << "the tests' lock folders cannot be made in " << root.toStdString();
        consoles.close();
        SerialSystemFiles files;
        files.lockRoot = root;
        files.consoles = consoles.fileName();
        SetSerialSystemFiles(files);
    }

    void TearDown() override
    {
        SetSerialSystemFiles({});
        m_root.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> m_root;
};

[[maybe_unused]] const testing::Environment *const registered =
    testing::AddGlobalTestEnvironment(new PrivateSerialFiles);

} // namespace
