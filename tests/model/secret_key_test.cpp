// The key of the saved Wi-Fi passwords when what stands at its name cannot
// be used: it is set aside, never deleted, a new key seals the passwords,
// and the operator is told.

#include "settings_test_support.h"
#include "watched_pipe.h"

#include "model/secret_box.h"
#include "model/translation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <sys/mount.h>
#include <sys/stat.h>

namespace secretkey {

// An older settings file: both passwords in plain text.
const QByteArray PlainPasswords = R"({"WIFI_AP_Password": "plain-ap-1", "WIFI_STA_Password": "plain-sta-2"})";

class SecretKeyTest : public SettingsFolderTest
{
protected:
    // Each case in a settings folder of its own.
    QString settingsIn(const char *name) { return path(QString::fromLatin1(name) + QStringLiteral("/Config/ScreenList.sc")); }

    static QStringList asideOf(const QString &key)
    {
        const QFileInfo info(key);
        return info.dir().entryList({info.fileName() + QStringLiteral(".damaged-*")},
                                    QDir::AllEntries | QDir::Hidden | QDir::System);
    }

    // What stands at a path, told so that a kept file, folder, link or pipe
    // can be compared with what was there before.
    static std::string standing(const QString &at)
    {
        struct stat st {};
        if (::lstat(QFile::encodeName(at).constData(), &st) != 0)
            return "nothing";
        if (S_ISLNK(st.st_mode))
            return "link to " + QFile::symLinkTarget(at).toStdString();
        if (S_ISDIR(st.st_mode))
            return "folder holding " + QDir(at).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).join(',').toStdString();
        if (S_ISFIFO(st.st_mode))
            return "pipe";
        return "file of " + fileBytes(at).toHex().toStdString();
    }
};

TEST_F(SecretKeyTest, AnUnusableKeyIsSetAsideAndTheReadAndTypedPasswordsAreSealedWithANewOne)
{
    struct Case {
        const char *name;
        std::function<void(const QString &key)> make;
        const char *why;
    };
    const Case cases[] = {
        {"a folder", [](const QString &key) { writeBytes(key + QStringLiteral("/inside"), "kept"); },
         "It is not a regular file."},
        {"a file of 0 bytes", [](const QString &key) { writeBytes(key, QByteArray()); },
         "Its contents are damaged or of another kind."},
        {"a file of the wrong size", [](const QString &key) { writeBytes(key, QByteArray(31, '\x5a')); },
         "Its contents are damaged or of another kind."},
        {"a file too large for a key", [](const QString &key) { writeBytes(key, QByteArray(4096, '\x5a')); },
         "It is larger than 32 bytes, more than a file of its kind can hold."},
        // A file whose every read fails, root's as well: the memory of the
        // process that reads it, at the unmapped address 0.
        {"a link to a file that cannot be read",
         [](const QString &key) { ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), key)); },
         "It cannot be read."},
        {"a link to a device", [](const QString &key) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), key)); },
         "It is not a regular file."},
        {"a link that leads nowhere",
         [this](const QString &key) { ASSERT_TRUE(QFile::link(path(QStringLiteral("gone.key")), key)); },
         "It is not a regular file."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString settings = settingsIn(c.name);
        const QString key = secretKeyPathFor(settings);
        writeBytes(settings, PlainPasswords);
        c.make(key);
        const std::string before = standing(key);

        SavedLinkSettings link;
        SettingsStartReport report;
        EXPECT_TRUE(LoadSettingsAtStart(session, settings, {}, link, report)) << "plain passwords need no key";
        EXPECT_EQ(link.tagWireless.Wireless_AP_Password, QStringLiteral("plain-ap-1"));
        link.tagWireless.Wireless_STA_Password = QStringLiteral("typed-sta"); // as the Wi-Fi dialog stores it

        QString error;
        QString notice;
        ASSERT_TRUE(SaveSettingsFile(session, settings, link, false, &error, &notice)) << error.toStdString();
        const QStringList aside = asideOf(key);
        ASSERT_EQ(aside.size(), 1);
        const QString keptAs = QFileInfo(key).absolutePath() + QLatin1Char('/') + aside[0];
        EXPECT_EQ(standing(keptAs), before) << "set aside as it was, never deleted";
        EXPECT_EQ(notice.toStdString(),
                  QStringLiteral("The key file %1 of the Wi-Fi passwords cannot be used.\n%2\n"
                                 "It was kept as %3, and the passwords are sealed with a new key.")
                      .arg(key, QLatin1String(c.why), keptAs)
                      .toStdString());

        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(key).constData(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(st.st_size, 32);
        const QByteArray saved = fileBytes(settings);
        EXPECT_FALSE(saved.contains("plain-ap-1"));
        EXPECT_FALSE(saved.contains("typed-sta"));

        // The next start reads both back, with nothing to tell; the next
        // save has nothing to set aside.
        SavedLinkSettings back;
        EXPECT_TRUE(LoadSettingsAtStart(session, settings, {}, back, report));
        EXPECT_EQ(back.tagWireless.Wireless_AP_Password, QStringLiteral("plain-ap-1"));
        EXPECT_EQ(back.tagWireless.Wireless_STA_Password, QStringLiteral("typed-sta"));
        ASSERT_TRUE(SaveSettingsFile(session, settings, back, false, &error, &notice));
        EXPECT_TRUE(notice.isEmpty()) << notice.toStdString();
        EXPECT_EQ(asideOf(key).size(), 1);
    }
}

TEST_F(SecretKeyTest, AKeyThatIsAPipeIsSetAsideWithoutBeingOpened)
{
    const QString settings = settingsIn("pipe");
    const QString key = secretKeyPathFor(settings);
    writeBytes(settings, PlainPasswords);
    WatchedPipe pipe(key);
    ASSERT_TRUE(pipe.made());
    SavedLinkSettings link;
    SettingsStartReport report;
    EXPECT_TRUE(LoadSettingsAtStart(session, settings, {}, link, report));
    QString notice;
    ASSERT_TRUE(SaveSettingsFile(session, settings, link, false, nullptr, &notice));
    EXPECT_FALSE(pipe.opened());
    const QStringList aside = asideOf(key);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(standing(QFileInfo(key).absolutePath() + QLatin1Char('/') + aside[0]), "pipe");
    EXPECT_TRUE(notice.contains(QStringLiteral("It is not a regular file."))) << notice.toStdString();
    SavedLinkSettings back;
    EXPECT_TRUE(LoadSettingsAtStart(session, settings, {}, back, report));
    EXPECT_EQ(back.tagWireless.Wireless_STA_Password, QStringLiteral("plain-sta-2"));
}

TEST_F(SecretKeyTest, SealedPasswordsThatNoLongerOpenAreToldToBeEnteredAgainAndATypedOneIsKept)
{
    // Sealed with a key, which is then damaged or replaced by another: the
    // sealed values cannot be opened again, and the operator is told so at
    // start; what is typed afterwards is sealed and kept.
    struct Case {
        const char *name;
        std::function<void(const QString &key)> change;
        bool setAside;
    };
    const Case cases[] = {
        {"key emptied", [](const QString &key) { writeBytes(key, QByteArray()); }, true},
        {"key replaced", [this](const QString &key) {
             const QString other = path(QStringLiteral("other/ScreenList.key"));
             ASSERT_FALSE(sealSecret(QStringLiteral("x"), other).isEmpty());
             ASSERT_TRUE(QFile::remove(key));
             ASSERT_TRUE(QFile::copy(other, key));
         }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString settings = settingsIn(c.name);
        const QString key = secretKeyPathFor(settings);
        writeBytes(settings, PlainPasswords);
        SavedLinkSettings link;
        SettingsStartReport report;
        ASSERT_TRUE(LoadSettingsAtStart(session, settings, {}, link, report));
        ASSERT_TRUE(SaveSettingsFile(session, settings, link, false));
        c.change(key);

        SavedLinkSettings lost;
        EXPECT_FALSE(LoadSettingsAtStart(session, settings, {}, lost, report));
        EXPECT_TRUE(settingsStartNotice(report).startsWith(
            QStringLiteral("The saved Wi-Fi passwords could not be read back; please enter them again.")))
            << settingsStartNotice(report).toStdString();
        EXPECT_TRUE(lost.tagWireless.Wireless_AP_Password.isEmpty());
        lost.tagWireless.Wireless_STA_Password = QStringLiteral("typed-again");
        QString notice;
        ASSERT_TRUE(SaveSettingsFile(session, settings, lost, false, nullptr, &notice));
        EXPECT_EQ(asideOf(key).size(), c.setAside ? 1 : 0);
        EXPECT_EQ(notice.isEmpty(), !c.setAside) << notice.toStdString();

        SavedLinkSettings back;
        EXPECT_TRUE(LoadSettingsAtStart(session, settings, {}, back, report)) << settingsStartNotice(report).toStdString();
        EXPECT_EQ(back.tagWireless.Wireless_STA_Password, QStringLiteral("typed-again"));
    }
}

TEST_F(SecretKeyTest, AKeyFileThatCannotBeSetAsideLeavesThePasswordsUnsealedAndSaysWhy)
{
    // The settings folder can only be read (a read-only mount of it); the
    // settings file leads to a folder that can be written.
    const QString config = path(QStringLiteral("ro/Config"));
    const QString settings = config + QStringLiteral("/ScreenList.sc");
    const QString key = secretKeyPathFor(settings);
    const QString away = path(QStringLiteral("away/ScreenList.sc"));
    writeBytes(away, PlainPasswords);
    ASSERT_TRUE(QDir().mkpath(key));
    ASSERT_TRUE(QFile::link(away, settings));
    const QByteArray folder = QFile::encodeName(config);
    if (::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "a folder cannot be mounted here; it takes root";
    const bool readOnly =
        ::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;

    SavedLinkSettings link;
    SettingsStartReport report;
    QString notice;
    bool saved = false;
    if (readOnly) {
        EXPECT_TRUE(LoadSettingsAtStart(session, settings, {}, link, report));
        saved = SaveSettingsFile(session, settings, link, false, nullptr, &notice);
    }
    ::umount2(folder.constData(), MNT_DETACH);
    ASSERT_TRUE(readOnly);

    EXPECT_TRUE(saved);
    EXPECT_EQ(notice.toStdString(),
              QStringLiteral("The key file %1 of the Wi-Fi passwords cannot be used.\nIt is not a regular file.\n"
                             "The Wi-Fi passwords could not be sealed, since the key file could not be set aside "
                             "(the disk can only be read); they are stored in plain text, as older settings files "
                             "hold them.")
                  .arg(key)
                  .toStdString());
    EXPECT_EQ(standing(key), "folder holding ") << "left where it was";
    SavedLinkSettings back;
    EXPECT_TRUE(LoadSettingsAtStart(session, settings, {}, back, report));
    EXPECT_EQ(back.tagWireless.Wireless_AP_Password, QStringLiteral("plain-ap-1"));
    EXPECT_EQ(back.tagWireless.Wireless_STA_Password, QStringLiteral("plain-sta-2"));
}

} // namespace secretkey
