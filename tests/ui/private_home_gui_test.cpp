// A window test and the process a full-disk test starts for itself (with a
// user namespace of its own, where Qt would otherwise make a runtime folder
// in the temporary folder, owned by whoever ran the tests) run in folders of
// their own; Qt's own settings (a file dialog's history) stay there.

#include "private_home.h"

#include "model/full_disk.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PrivateHome, AWindowTestAndItsFullDiskProcessRunInFoldersOfTheirOwn)
{
    // True in the process started for the test, after which this one checks.
    const bool started = InPrivateMounts();
    EXPECT_EQ(privatehome::notPrivate().toStdString(), "")
        << (started ? "in the process started for a full-disk test" : "in the window tests' process");
}

// As the main window's harness does: the configuration folder points at a
// folder of the test's for a while, the first time Qt's settings are used.
// They still go to the home, not into a folder that is gone after the test.
TEST(PrivateHome, QtsSettingsStayHomeWhileATestPointsTheConfigurationElsewhere)
{
    const QByteArray home = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    qputenv("XDG_CONFIG_HOME", elsewhere.path().toLocal8Bit());
    const QString file = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    qputenv("XDG_CONFIG_HOME", home);
    EXPECT_EQ(file.toStdString(), (QString::fromLocal8Bit(home) + QStringLiteral("/QtProject.conf")).toStdString());
}
