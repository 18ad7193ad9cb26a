#pragma once

// A test process lives in folders of its own: a home, the XDG configuration,
// data, cache and state folders inside it, and a runtime folder (mode 0700),
// all in one new temporary folder that goes when the process ends. Qt writes
// where these point (a file dialog's history into QtProject.conf, the runtime
// folder it makes when none is named), and so would every process the tests
// start, which inherits them; nothing of the account's or the machine's is
// touched, whoever runs the tests.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace privatehome {

// The variables set, and where below the temporary folder each points.
struct Place {
    const char *variable;
    const char *folder;
};
inline constexpr Place Places[] = {
    {"HOME", "home"},
    {"XDG_CONFIG_HOME", "home/.config"},
    {"XDG_DATA_HOME", "home/.local/share"},
    {"XDG_STATE_HOME", "home/.local/state"},
    {"XDG_CACHE_HOME", "home/.cache"},
    {"XDG_RUNTIME_DIR", "runtime"},
};

// The account's own home, as the system knows it; empty when it has none.
inline QString accountHome()
{
    const passwd *entry = getpwuid(getuid());
    return entry && entry->pw_dir ? QString::fromLocal8Bit(entry->pw_dir) : QString();
}

// Empty when this process runs in folders of its own; otherwise what is
// still the machine's.
inline QString notPrivate()
{
    QStringList problems;
    const QString home = qEnvironmentVariable("HOME");
    const QString root = QFileInfo(home).absolutePath();
    if (home.isEmpty() || QDir(home).canonicalPath() == QDir(accountHome()).canonicalPath())
        problems << QStringLiteral("HOME is the account's home (%1)").arg(home);
    for (const Place &place : Places) {
        if (std::strcmp(place.variable, "HOME") == 0)
            continue; // the folder that holds it is the test's
        const QString path = qEnvironmentVariable(place.variable);
        if (path.isEmpty() || !QFileInfo(path).isDir()
            || !QFileInfo(path).absoluteFilePath().startsWith(root + QLatin1Char('/')))
            problems << QStringLiteral("%1 (%2) is no folder of the test's own").arg(
                QString::fromLatin1(place.variable), path);
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    struct stat st {};
    if (!runtime.isEmpty()
        && (::stat(QFile::encodeName(runtime).constData(), &st) != 0 || (st.st_mode & 0777) != 0700
            || st.st_uid != geteuid()))
        problems << QStringLiteral("the runtime folder %1 is not this user's alone (mode 0700)").arg(runtime);
    if (QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) != runtime)
        problems << QStringLiteral("Qt's runtime folder is %1")
                        .arg(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    const QString qtSettings = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    if (!qtSettings.startsWith(home + QLatin1Char('/')))
        problems << QStringLiteral("Qt's own settings go to %1").arg(qtSettings);
    if (!QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).startsWith(home + QLatin1Char('/')))
        problems << QStringLiteral("Qt's configuration folder is %1")
                        .arg(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    return problems.join(QStringLiteral("; "));
}

} // namespace privatehome

// Made first thing in a test main, before Qt reads any of the variables.
class PrivateHome
{
public:
    PrivateHome()
    {
        const char *tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ledproc-tests-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            m_problem = std::string("no temporary folder for the tests' home in ") + pattern + ": "
                        + std::strerror(errno);
            return;
        }
        m_root = pattern;
        for (const privatehome::Place &place : privatehome::Places) {
            const std::string path = m_root + '/' + place.folder;
            if (!QDir().mkpath(QString::fromStdString(path))) {
                m_problem = "cannot make " + path;
                return;
            }
            ::setenv(place.variable, path.c_str(), 1);
        }
        ::chmod((m_root + "/runtime").c_str(), 0700);
        // Qt's settings (a file dialog's history) take their folder once per
        // process, from the first use; a test that points XDG_CONFIG_HOME
        // at a folder of its own for a while must not decide it.
        const QString config = QString::fromStdString(m_root + "/home/.config");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
    }
    ~PrivateHome()
    {
        if (!m_root.empty())
            QDir(QString::fromStdString(m_root)).removeRecursively();
    }
    PrivateHome(const PrivateHome &) = delete;
    PrivateHome &operator=(const PrivateHome &) = delete;

    // Empty when the folders are in place.
    const std::string &problem() const { return m_problem; }

private:
    std::string m_root;
    std::string m_problem;
};
