// Saves onto a disk with no room left: a real small disk filled to the last
// byte, where the system refuses the data as it is written or flushed.

#include "full_disk.h"
#include "settings_test_support.h"

#include "model/secret_box.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fulldisksave {

class FullDiskSaveTest : public SettingsFolderTest
{
protected:
    void SetUp() override
    {
        SettingsFolderTest::SetUp();
        here = InPrivateMounts();
        if (!here)
            return;
        ASSERT_TRUE(disk.mounted()) << disk.why().toStdString();
        ReadSettings(session, nullptr, {}, link); // the defaults, with a device list
        link.tagWireless.Wireless_STA_Password = QStringLiteral("sta-secret");
    }

    // Everything in folder, hidden and temporary files too.
    static QStringList entries(const QString &folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // False where the test ran in a process of its own, whose outcome is this one's.
    bool here = false;
    FullDisk disk;
    SavedLinkSettings link;
    const QString settings = disk.filePath(QStringLiteral("Config/ScreenList.sc"));
};

TEST_F(FullDiskSaveTest, ASaveLeavesWhatWasThereAsItWasAndSaysThereIsNoRoom)
{
    if (!here)
        return;
    // An older settings file (a plain password, so no key file yet) and an
    // earlier export, both far smaller than Qt's write buffer.
    const QString earlier = disk.filePath(QStringLiteral("Desktop/earlier.rscx"));
    const QString fresh = disk.filePath(QStringLiteral("Desktop/new.rscx"));
    writeBytes(settings, R"({"LanguageID": 1, "WIFI_STA_Password": "plain"})");
    writeBytes(earlier, R"({"LanguageID": 3})");
    ASSERT_TRUE(disk.fill());
    const QStringList config = entries(disk.filePath(QStringLiteral("Config")));
    const QStringList desktop = entries(disk.filePath(QStringLiteral("Desktop")));

    const QString kept = QStringLiteral("%1 could not be written (no room is left on the disk); the previous "
                                        "file is kept.");
    struct Case {
        const char *name;
        QString path;
        bool forExport;
        QString error;
    };
    const Case cases[] = {
        {"the settings at exit, whose key cannot be made either", settings, false, kept.arg(settings)},
        {"an export over an earlier one", earlier, true, kept.arg(earlier)},
        {"an export to a new file", fresh, true,
         QStringLiteral("%1 could not be written (no room is left on the disk); nothing was written.").arg(fresh)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const bool existed = QFileInfo::exists(c.path);
        const QByteArray before = fileBytes(c.path);
        QString error;
        EXPECT_FALSE(SaveSettingsFile(session, c.path, link, c.forExport, &error));
        EXPECT_EQ(error.toStdString(), c.error.toStdString());
        EXPECT_EQ(QFileInfo::exists(c.path), existed);
        EXPECT_EQ(fileBytes(c.path), before);
        EXPECT_EQ(entries(disk.filePath(QStringLiteral("Config"))), config) << "no key, no temporary file";
        EXPECT_EQ(entries(disk.filePath(QStringLiteral("Desktop"))), desktop);
    }

    // With room again, the same save goes through.
    ASSERT_TRUE(QFile::remove(disk.filePath(QStringLiteral(".filler"))));
    ASSERT_TRUE(SaveSettingsFile(session, settings, link, false));
    EXPECT_TRUE(QFileInfo::exists(secretKeyPathFor(settings)));
    SettingsStartReport report;
    SavedLinkSettings back;
    EXPECT_TRUE(LoadSettingsAtStart(session, settings, {}, back, report));
    EXPECT_EQ(back.tagWireless.Wireless_STA_Password, QStringLiteral("sta-secret"));
}

TEST_F(FullDiskSaveTest, ADamagedSettingsFileThatCannotBeCopiedIsNotWrittenOverAndTheExitSaysWhy)
{
    if (!here)
        return;
    writeBytes(settings, "{ damaged");
    ASSERT_TRUE(disk.fill());
    SettingsStartReport report;
    EXPECT_FALSE(LoadSettingsAtStart(session, settings, {}, link, report));
    EXPECT_TRUE(report.keptCopy.isEmpty());
    EXPECT_TRUE(settingsStartNotice(report).endsWith(
        QStringLiteral("Default settings are used, and the file is left as it is.")));

    QString error;
    EXPECT_FALSE(SaveSettingsFile(session, settings, link, false, &error));
    EXPECT_EQ(error.toStdString(), QStringLiteral("The settings file %1 was left as it is, since no copy of it "
                                                  "could be kept (no room is left on the disk).")
                                       .arg(settings)
                                       .toStdString());
    EXPECT_EQ(fileBytes(settings), QByteArray("{ damaged"));
    EXPECT_EQ(entries(disk.filePath(QStringLiteral("Config"))), QStringList{QStringLiteral("ScreenList.sc")});
}

TEST_F(FullDiskSaveTest, WhereNoKeyCanBeMadeThePasswordsAreKeptUnsealedAndTheOperatorIsToldWhy)
{
    if (!here)
        return;
    // Each settings folder on the full disk; the settings file itself is a
    // link to one elsewhere with room (a managed folder), or on the full disk
    // too, where the save fails and the file stays as it was.
    const QString noKey = QStringLiteral("The Wi-Fi passwords could not be sealed, since no new key file could "
                                         "be made (no room is left on the disk); they are stored in plain text, "
                                         "as older settings files hold them.");
    const QString unusable = QStringLiteral("The key file %1 of the Wi-Fi passwords cannot be used.\n"
                                            "It is not a regular file.\nIt was kept as %2.");
    struct Case {
        const char *folder;
        bool keyFolder;  // a folder stands where the key belongs
        bool linkedAway; // the settings file leads off the full disk
    };
    const Case cases[] = {{"no-key", false, true}, {"key-folder", true, true}, {"key-folder-unsaved", true, false}};
    for (const Case &c : cases) {
        const QString settingsHere = disk.filePath(QString::fromLatin1(c.folder) + QStringLiteral("/ScreenList.sc"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsHere).absolutePath()));
        if (c.linkedAway) {
            const QString away = path(QString::fromLatin1(c.folder) + QStringLiteral("/ScreenList.sc"));
            writeBytes(away, R"({"WIFI_AP_Password": "plain-ap-1"})");
            ASSERT_TRUE(QFile::link(away, settingsHere));
        } else {
            writeBytes(settingsHere, R"({"WIFI_AP_Password": "plain-ap-1"})");
        }
        if (c.keyFolder) {
            ASSERT_TRUE(QDir().mkpath(secretKeyPathFor(settingsHere)));
        }
    }
    ASSERT_TRUE(disk.fill());

    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder);
        const QString settingsHere = disk.filePath(QString::fromLatin1(c.folder) + QStringLiteral("/ScreenList.sc"));
        const QString key = secretKeyPathFor(settingsHere);
        const QByteArray before = fileBytes(settingsHere);
        SettingsStartReport report;
        ASSERT_TRUE(LoadSettingsAtStart(session, settingsHere, {}, link, report));
        link.tagWireless.Wireless_STA_Password = QStringLiteral("typed-sta"); // as the Wi-Fi dialog stores it

        QString error;
        QString notice;
        EXPECT_EQ(SaveSettingsFile(session, settingsHere, link, false, &error, &notice), c.linkedAway);
        const QStringList aside = entries(QFileInfo(key).absolutePath()).filter(QStringLiteral(".damaged-"));
        ASSERT_EQ(aside.size(), c.keyFolder ? 1 : 0);
        EXPECT_FALSE(QFileInfo::exists(key)) << "no key could be made";
        QStringList told;
        if (c.keyFolder)
            told << unusable.arg(key, QFileInfo(key).absolutePath() + QLatin1Char('/') + aside[0]);
        if (c.linkedAway)
            told << noKey;
        EXPECT_EQ(notice.toStdString(), told.join(QLatin1Char('\n')).toStdString());
        if (!c.linkedAway) {
            EXPECT_FALSE(error.isEmpty());
            EXPECT_EQ(fileBytes(settingsHere), before);
            continue;
        }
        std::optional<TJson> doc;
        ASSERT_TRUE(LoadProjectFile(settingsHere, doc));
        ASSERT_TRUE(doc);
        EXPECT_EQ((*doc)["WIFI_AP_Password"], "plain-ap-1");
        EXPECT_EQ((*doc)["WIFI_STA_Password"], "typed-sta");

        // The next start reads them as an older file; with room again, the
        // save seals them.
        SavedLinkSettings back;
        EXPECT_TRUE(LoadSettingsAtStart(session, settingsHere, {}, back, report));
        EXPECT_EQ(back.tagWireless.Wireless_AP_Password, QStringLiteral("plain-ap-1"));
        EXPECT_EQ(back.tagWireless.Wireless_STA_Password, QStringLiteral("typed-sta"));
    }

    ASSERT_TRUE(QFile::remove(disk.filePath(QStringLiteral(".filler"))));
    const QString settingsHere = disk.filePath(QStringLiteral("no-key/ScreenList.sc"));
    QString notice;
    ASSERT_TRUE(SaveSettingsFile(session, settingsHere, link, false, nullptr, &notice));
    EXPECT_TRUE(notice.isEmpty()) << notice.toStdString();
    EXPECT_FALSE(fileBytes(settingsHere).contains("typed-sta"));
    SavedLinkSettings back;
    SettingsStartReport report;
    EXPECT_TRUE(LoadSettingsAtStart(session, settingsHere, {}, back, report));
    EXPECT_EQ(back.tagWireless.Wireless_STA_Password, QStringLiteral("typed-sta"));
}

} // namespace fulldisksave
