// The key of the saved Wi-Fi passwords when what stands at its name cannot
// be used: while sealed passwords that did not open are kept as they were,
// it is left for them; otherwise it is set aside, never deleted, and a new
// key seals the passwords. The operator is told which.

#include "full_disk.h"
#include "settings_test_support.h"
#include "unreadable_file.h"
#include "watched_pipe.h"

#include "model/secret_box.h"
#include "model/translation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/un.h>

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
        if (S_ISSOCK(st.st_mode))
            return "socket";
        return "file of mode " + QString::number(st.st_mode & 0777, 8).toStdString() + " holding "
               + fileBytes(at).toHex().toStdString();
    }

    // The three sealed members of the settings file at settings.
    static std::vector<std::string> passwordMembers(const QString &settings)
    {
        std::optional<TJson> doc;
        EXPECT_TRUE(LoadProjectFile(settings, doc));
        if (!doc)
            return {};
        std::vector<std::string> members;
        for (const char *name : {"WIFI_AP_Password", "WIFI_STA_Password", "WIFI_AP_DefaultPassword"})
            members.push_back(doc->value(name, std::string()));
        return members;
    }

    // Settings at settings whose passwords a save sealed with a new key
    // beside them; their members as stored.
    std::vector<std::string> sealedBySave(const QString &settings)
    {
        writeBytes(settings, PlainPasswords);
        SavedLinkSettings link;
        SettingsStartReport report;
        EXPECT_TRUE(LoadSettingsAtStart(session, settings, {}, link, report));
        EXPECT_TRUE(SaveSettingsFile(session, settings, link, false));
        EXPECT_EQ(fileBytes(secretKeyPathFor(settings)).size(), 32);
        return passwordMembers(settings);
    }

    // Removes whatever stands at the path, a folder too.
    static void clear(const QString &at)
    {
        struct stat st {};
        if (::lstat(QFile::encodeName(at).constData(), &st) != 0)
            return;
        if (S_ISDIR(st.st_mode))
            ASSERT_TRUE(QDir(at).removeRecursively());
        else
            ASSERT_EQ(::unlink(QFile::encodeName(at).constData()), 0) << at.toStdString();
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

// What the close says of a key left for the passwords that did not open.
const QString KeyUnusable = QStringLiteral("The key file %1 of the Wi-Fi passwords cannot be used.");
const QString KeyLeft = QStringLiteral("No new key was put in its place: the passwords that could not be read back "
                                       "are stored as they were, sealed for it, and open again once it can be used.");
const QString OthersPlain = QStringLiteral("The other Wi-Fi passwords could not be sealed without it; they are stored "
                                           "in plain text, as older settings files hold them.");

TEST_F(SecretKeyTest, PasswordsWhoseKeyCannotBeUsedForARunAreSavedBackAsTheyWereAndOpenOnceItCanAgain)
{
    // The key is made unusable after a save sealed the passwords with it,
    // and put back as it was before the next start. What stands at its name
    // meanwhile is held in Away while it must be.
    struct Away {
        QString key;
        QString spare; // where the real key waits, for the states that take its name
        QByteArray bytes;
        std::optional<UnreadableFile> locked;
        std::optional<WatchedPipe> pipe;
        void moveAside() const { ASSERT_TRUE(QFile::rename(key, spare)); }
        void putBack() const
        {
            clear(key);
            ASSERT_TRUE(QFile::rename(spare, key));
        }
    };
    struct Case {
        const char *name;
        const char *why;
        std::function<void(Away &)> make;
        std::function<void(Away &)> restore;
    };
    const auto moveBack = [](Away &away) { away.putBack(); };
    const Case cases[] = {
        {"its mode taken (chmod 000)", "It cannot be read.",
         [](Away &away) {
             away.locked.emplace(away.key, away.bytes);
             ASSERT_TRUE(away.locked->failure().isEmpty()) << away.locked->failure().toStdString();
         },
         [](Away &away) {
             away.locked.reset();
             ASSERT_TRUE(QFile::setPermissions(away.key, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
         }},
        {"a link into a folder not mounted now", "It does not exist.",
         [](Away &away) {
             const QString media = QFileInfo(away.spare).absolutePath() + QStringLiteral("/media");
             ASSERT_TRUE(QDir().mkpath(media));
             ASSERT_TRUE(QFile::rename(away.key, media + QStringLiteral("/ScreenList.key")));
             ASSERT_TRUE(QFile::link(QFileInfo(away.spare).absolutePath() + QStringLiteral("/mnt/ScreenList.key"),
                                     away.key));
         },
         [](Away &away) {
             const QString folder = QFileInfo(away.spare).absolutePath();
             ASSERT_TRUE(QDir(folder).rename(QStringLiteral("media"), QStringLiteral("mnt")));
         }},
        {"a link that leads nowhere", "It does not exist.",
         [](Away &away) {
             away.moveAside();
             ASSERT_TRUE(QFile::link(away.spare + QStringLiteral(".gone"), away.key));
         },
         moveBack},
        {"no key at all", "It does not exist.", [](Away &away) { away.moveAside(); }, moveBack},
        {"a pipe", "It is not a regular file.",
         [](Away &away) {
             away.moveAside();
             away.pipe.emplace(away.key);
             ASSERT_TRUE(away.pipe->made());
         },
         [](Away &away) {
             EXPECT_FALSE(away.pipe->opened()) << "a pipe is never opened";
             away.pipe.reset();
             away.putBack();
         }},
        {"a folder", "It is not a regular file.",
         [](Away &away) {
             away.moveAside();
             ASSERT_TRUE(QDir().mkpath(away.key));
         },
         moveBack},
        {"a socket", "It is not a regular file.",
         [](Away &away) {
             away.moveAside();
             sockaddr_un address {};
             address.sun_family = AF_UNIX;
             const QByteArray name = QFile::encodeName(away.key);
             ASSERT_LT(std::size_t(name.size()), sizeof address.sun_path) << "the test's folder has too long a path";
             std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
             const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
             ASSERT_GE(fd, 0);
             EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
             ::close(fd);
         },
         moveBack},
        {"a key of 31 bytes", "Its contents are damaged or of another kind.",
         [](Away &away) { writeBytes(away.key, away.bytes.left(31)); },
         [](Away &away) { writeBytes(away.key, away.bytes); }},
        {"a key of 34 bytes", "It is larger than 32 bytes, more than a file of its kind can hold.",
         [](Away &away) { writeBytes(away.key, away.bytes + "\r\n"); },
         [](Away &away) { writeBytes(away.key, away.bytes); }},
    };
    int folder = 0;
    for (const Case &c : cases) {
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (typed ? ", a password typed" : ", none typed"));
            // Short folder names: a socket's path has a small limit.
            const QString settings = path(QStringLiteral("%1/Config/ScreenList.sc").arg(++folder));
            Away away;
            away.key = secretKeyPathFor(settings);
            away.spare = path(QStringLiteral("%1/spare.key").arg(folder));
            const std::vector<std::string> sealed = sealedBySave(settings);
            ASSERT_EQ(sealed.size(), 3u);
            away.bytes = fileBytes(away.key);
            SettingsStartReport report;

            c.make(away);
            const std::string standingBefore = standing(away.key);
            SavedLinkSettings lost;
            EXPECT_FALSE(LoadSettingsAtStart(session, settings, {}, lost, report));
            EXPECT_EQ(settingsStartNotice(report).toStdString(),
                      QStringLiteral("The saved Wi-Fi passwords could not be read back.\n"
                                     "Their key file %1 cannot be used.\n%2")
                          .arg(away.key, QLatin1String(c.why))
                          .toStdString());
            EXPECT_TRUE(lost.tagWireless.Wireless_AP_Password.isEmpty());
            EXPECT_TRUE(lost.tagWireless.Wireless_STA_Password.isEmpty());
            if (typed)
                lost.tagWireless.Wireless_STA_Password = QStringLiteral("typed-sta"); // as the Wi-Fi dialog stores it
            QString error;
            QString notice;
            ASSERT_TRUE(SaveSettingsFile(session, settings, lost, false, &error, &notice)) << error.toStdString();
            QStringList told{KeyUnusable.arg(away.key), QLatin1String(c.why), KeyLeft};
            if (typed)
                told << OthersPlain;
            EXPECT_EQ(notice.toStdString(), told.join(QLatin1Char('\n')).toStdString());
            std::vector<std::string> kept = sealed;
            if (typed)
                kept[1] = "typed-sta";
            EXPECT_EQ(passwordMembers(settings), kept) << "the sealed values as they were, for the old key";
            EXPECT_EQ(standing(away.key), standingBefore) << "what stands at the key's name is left";
            EXPECT_TRUE(asideOf(away.key).isEmpty());

            // The key can be used again: the next start opens them all.
            c.restore(away);
            EXPECT_EQ(fileBytes(away.key), away.bytes);
            SavedLinkSettings back;
            EXPECT_TRUE(LoadSettingsAtStart(session, settings, {}, back, report))
                << settingsStartNotice(report).toStdString();
            EXPECT_EQ(back.tagWireless.Wireless_AP_Password, QStringLiteral("plain-ap-1"));
            EXPECT_EQ(back.tagWireless.Wireless_STA_Password, typed ? QStringLiteral("typed-sta")
                                                                    : QStringLiteral("plain-sta-2"));
            ASSERT_TRUE(SaveSettingsFile(session, settings, back, false, &error, &notice)) << error.toStdString();
            EXPECT_TRUE(notice.isEmpty()) << notice.toStdString();
            EXPECT_FALSE(fileBytes(settings).contains("typed-sta")) << "sealed with the old key";
            EXPECT_EQ(fileBytes(away.key), away.bytes);
        }
    }
}

TEST_F(SecretKeyTest, PasswordsThatTheirUsableKeyDoesNotOpenAreSavedBackAndATypedOneIsSealedWithIt)
{
    // Another key in the place of theirs (a settings file copied without its
    // key, then a new key made here): the old values stay as they were,
    // should their key come back; a password typed is sealed with the key
    // there.
    const QString settings = settingsIn("replaced");
    const QString key = secretKeyPathFor(settings);
    const std::vector<std::string> sealed = sealedBySave(settings);
    ASSERT_EQ(sealed.size(), 3u);
    SettingsStartReport report;
    const QString other = path(QStringLiteral("other/ScreenList.key"));
    ASSERT_FALSE(sealSecret(QStringLiteral("x"), other).isEmpty());
    ASSERT_TRUE(QFile::rename(key, key + QStringLiteral(".theirs")));
    ASSERT_TRUE(QFile::copy(other, key));

    SavedLinkSettings lost;
    EXPECT_FALSE(LoadSettingsAtStart(session, settings, {}, lost, report));
    EXPECT_EQ(settingsStartNotice(report).toStdString(),
              QStringLiteral("The saved Wi-Fi passwords could not be read back.\nThe key file %1 does not open them.")
                  .arg(key)
                  .toStdString());
    lost.tagWireless.Wireless_STA_Password = QStringLiteral("typed-again");
    QString notice;
    ASSERT_TRUE(SaveSettingsFile(session, settings, lost, false, nullptr, &notice));
    EXPECT_EQ(notice.toStdString(),
              QStringLiteral("The saved Wi-Fi passwords that could not be read back are stored as they were; the key "
                             "file %1 does not open them.")
                  .arg(key)
                  .toStdString());
    const std::vector<std::string> saved = passwordMembers(settings);
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0], sealed[0]);
    EXPECT_EQ(saved[2], sealed[2]);
    bool failed = true;
    EXPECT_EQ(openSecret(QString::fromStdString(saved[1]), key, &failed), QStringLiteral("typed-again"));
    EXPECT_FALSE(failed);
    EXPECT_TRUE(asideOf(key).isEmpty());
    EXPECT_EQ(fileBytes(key), fileBytes(other));

    // Their own key back: the kept value opens again; the typed one, sealed
    // with the other key, is now the one that does not.
    ASSERT_TRUE(QFile::remove(key));
    ASSERT_TRUE(QFile::rename(key + QStringLiteral(".theirs"), key));
    SavedLinkSettings back;
    EXPECT_FALSE(LoadSettingsAtStart(session, settings, {}, back, report));
    EXPECT_EQ(back.tagWireless.Wireless_AP_Password, QStringLiteral("plain-ap-1"));
    EXPECT_TRUE(back.tagWireless.Wireless_STA_Password.isEmpty());
}

TEST_F(SecretKeyTest, OnceEveryPasswordThatDidNotOpenIsEnteredAgainAnUnusableKeyIsSetAsideAndANewOneSealsThem)
{
    // Nothing stored depends on the damaged key any more: it is set aside,
    // and everything, the default password too, is sealed with a new key.
    const QString settings = settingsIn("entered");
    const QString key = secretKeyPathFor(settings);
    const std::vector<std::string> sealed = sealedBySave(settings);
    SettingsStartReport report;
    writeBytes(key, QByteArray());

    SavedLinkSettings lost;
    EXPECT_FALSE(LoadSettingsAtStart(session, settings, {}, lost, report));
    lost.tagWireless.Wireless_AP_Password = QStringLiteral("typed-ap");
    lost.tagWireless.Wireless_STA_Password = QStringLiteral("typed-sta");
    QString notice;
    ASSERT_TRUE(SaveSettingsFile(session, settings, lost, false, nullptr, &notice));
    const QStringList aside = asideOf(key);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(notice.toStdString(),
              QStringLiteral("The key file %1 of the Wi-Fi passwords cannot be used.\nIts contents are damaged or of "
                             "another kind.\nIt was kept as %2, and the passwords are sealed with a new key.")
                  .arg(key, QFileInfo(key).absolutePath() + QLatin1Char('/') + aside[0])
                  .toStdString());
    EXPECT_NE(passwordMembers(settings).at(2), sealed.at(2)) << "the default sealed anew";

    SavedLinkSettings back;
    EXPECT_TRUE(LoadSettingsAtStart(session, settings, {}, back, report)) << settingsStartNotice(report).toStdString();
    EXPECT_EQ(back.tagWireless.Wireless_AP_Password, QStringLiteral("typed-ap"));
    EXPECT_EQ(back.tagWireless.Wireless_STA_Password, QStringLiteral("typed-sta"));
    EXPECT_TRUE(session.UnopenedPasswords.apDefaultPassword.sealed.isEmpty()) << "the default opens with the new key";
    EXPECT_EQ(back.tagWireless.Wireless_AP_DefaultPassword, SavedWireless().Wireless_AP_DefaultPassword);
}

TEST_F(SecretKeyTest, PasswordsWhoseKeyIsGoneForGoodAreForgottenAtTheOperatorsWordAndAUsableKeySealsEveryPassword)
{
    // The settings copied without their key, the key deleted or replaced:
    // once the operator forgets the passwords that did not open, nothing
    // keeps the old key's place. The next save seals every password with a
    // key that can be used, made where there is none; what stood at its
    // name is set aside as it was.
    struct Gone {
        QString key;
        QByteArray bytes;
        std::optional<UnreadableFile> locked;
    };
    struct Case {
        const char *name;
        const char *why; // what was wrong with what is set aside; none: nothing was in the way
        std::function<void(Gone &)> make;
    };
    const QString other = path(QStringLiteral("other/ScreenList.key"));
    ASSERT_FALSE(sealSecret(QStringLiteral("x"), other).isEmpty());
    const Case cases[] = {
        {"the key deleted", nullptr, [](Gone &gone) { ASSERT_TRUE(QFile::remove(gone.key)); }},
        {"a key of 31 bytes", "Its contents are damaged or of another kind.",
         [](Gone &gone) { writeBytes(gone.key, gone.bytes.left(31)); }},
        {"its mode taken (chmod 000)", "It cannot be read.",
         [](Gone &gone) {
             gone.locked.emplace(gone.key, gone.bytes);
             ASSERT_TRUE(gone.locked->failure().isEmpty()) << gone.locked->failure().toStdString();
         }},
        {"another key in its place", nullptr,
         [&other](Gone &gone) {
             ASSERT_TRUE(QFile::remove(gone.key));
             ASSERT_TRUE(QFile::copy(other, gone.key));
         }},
    };
    int folder = 0;
    for (const Case &c : cases) {
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (typed ? ", a password typed" : ", none typed"));
            const QString settings = path(QStringLiteral("gone%1/Config/ScreenList.sc").arg(++folder));
            Gone gone;
            gone.key = secretKeyPathFor(settings);
            const std::vector<std::string> sealed = sealedBySave(settings);
            ASSERT_EQ(sealed.size(), 3u);
            gone.bytes = fileBytes(gone.key);
            c.make(gone);
            const std::string before = standing(gone.key);

            SavedLinkSettings lost;
            SettingsStartReport report;
            EXPECT_FALSE(LoadSettingsAtStart(session, settings, {}, lost, report));
            EXPECT_FALSE(settingsStartQuestion(report).isEmpty());
            ForgetUnopenedPasswords(session);
            if (typed)
                lost.tagWireless.Wireless_AP_Password = QStringLiteral("typed-ap"); // as the Wi-Fi dialog stores it
            QString error;
            QString notice;
            ASSERT_TRUE(SaveSettingsFile(session, settings, lost, false, &error, &notice)) << error.toStdString();
            const QStringList aside = asideOf(gone.key);
            if (c.why) {
                ASSERT_EQ(aside.size(), 1);
                const QString keptAs = QFileInfo(gone.key).absolutePath() + QLatin1Char('/') + aside[0];
                EXPECT_EQ(standing(keptAs), before) << "set aside as it was, never deleted";
                EXPECT_EQ(notice.toStdString(),
                          QStringLiteral("The key file %1 of the Wi-Fi passwords cannot be used.\n%2\n"
                                         "It was kept as %3, and the passwords are sealed with a new key.")
                              .arg(gone.key, QLatin1String(c.why), keptAs)
                              .toStdString());
            } else {
                EXPECT_TRUE(aside.isEmpty());
                EXPECT_TRUE(notice.isEmpty()) << notice.toStdString();
                if (before != "nothing") {
                    EXPECT_EQ(standing(gone.key), before) << "the usable key there seals them";
                }
            }
            gone.locked.reset();

            // Every member is sealed with the key now at the key's name,
            // none is what it was, and none is in plain text.
            struct stat st {};
            ASSERT_EQ(::lstat(QFile::encodeName(gone.key).constData(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_mode & 0777, 0600u);
            EXPECT_EQ(st.st_size, 32);
            const std::vector<std::string> saved = passwordMembers(settings);
            ASSERT_EQ(saved.size(), 3u);
            const QString opened[] = {typed ? QStringLiteral("typed-ap") : QString(), QString(),
                                      SavedWireless().Wireless_AP_DefaultPassword};
            for (std::size_t i = 0; i < saved.size(); ++i) {
                EXPECT_NE(saved[i], sealed[i]) << i;
                const QString stored = QString::fromStdString(saved[i]);
                EXPECT_EQ(isSealedSecret(stored), !opened[i].isEmpty()) << i;
                bool failed = true;
                EXPECT_EQ(openSecret(stored, gone.key, &failed), opened[i]) << i;
                EXPECT_FALSE(failed) << i;
            }

            // The next start opens them all and asks nothing; the next save
            // has nothing to tell or set aside.
            SavedLinkSettings back;
            EXPECT_TRUE(LoadSettingsAtStart(session, settings, {}, back, report))
                << settingsStartNotice(report).toStdString();
            EXPECT_EQ(back.tagWireless.Wireless_AP_Password, opened[0]);
            EXPECT_TRUE(back.tagWireless.Wireless_STA_Password.isEmpty());
            ASSERT_TRUE(SaveSettingsFile(session, settings, back, false, &error, &notice)) << error.toStdString();
            EXPECT_TRUE(notice.isEmpty()) << notice.toStdString();
            EXPECT_EQ(asideOf(gone.key).size(), aside.size());
        }
    }
}

TEST_F(SecretKeyTest, AKeyFileThatCannotBeSetAsideLeavesThePasswordsUnsealedAndSaysWhy)
{
    if (!InPrivateMounts())
        return; // it ran in a process of its own, whose outcome is this test's
    // The settings folder can only be read (a read-only mount of it, seen by
    // this process alone); the settings file leads to a folder that can be
    // written.
    const QString config = path(QStringLiteral("ro/Config"));
    const QString settings = config + QStringLiteral("/ScreenList.sc");
    const QString key = secretKeyPathFor(settings);
    const QString away = path(QStringLiteral("away/ScreenList.sc"));
    writeBytes(away, PlainPasswords);
    ASSERT_TRUE(QDir().mkpath(key));
    ASSERT_TRUE(QFile::link(away, settings));
    const QByteArray folder = QFile::encodeName(config);
    ASSERT_EQ(::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr), 0) << std::strerror(errno);
    // Unmounted before the temporary folder goes, so that it can go.
    const std::unique_ptr<const char, void (*)(const char *)> unmount(
        folder.constData(), [](const char *at) { ::umount2(at, MNT_DETACH); });
    // A bind mount keeps the flags of the mount it was made from; in a user
    // namespace of its own they are locked and must be asked for again.
    struct statvfs fs {};
    ASSERT_EQ(::statvfs(folder.constData(), &fs), 0) << std::strerror(errno);
    unsigned long flags = MS_REMOUNT | MS_BIND | MS_RDONLY;
    flags |= (fs.f_flag & ST_NOSUID) ? MS_NOSUID : 0;
    flags |= (fs.f_flag & ST_NODEV) ? MS_NODEV : 0;
    flags |= (fs.f_flag & ST_NOEXEC) ? MS_NOEXEC : 0;
    ASSERT_EQ(::mount(nullptr, folder.constData(), nullptr, flags, nullptr), 0) << std::strerror(errno);

    SavedLinkSettings link;
    SettingsStartReport report;
    EXPECT_TRUE(LoadSettingsAtStart(session, settings, {}, link, report));
    QString notice;
    EXPECT_TRUE(SaveSettingsFile(session, settings, link, false, nullptr, &notice));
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
