// Every reader of a file the operator hands the program (settings file,
// parameter file, firmware package, logo picture, the passwords' key) refuses what is not a
// regular file and a file larger than its kind can hold, says why, and
// changes nothing. A pipe blocks whoever opens it for reading and a device
// may never end, so a reader that opened either would never come back here.

#include "jobs/firmware_files.h"
#include "jobs/logo_image.h"
#include "model/ksm_data.h"
#include "model/parameter_file.h"
#include "model/secret_box.h"
#include "model/session.h"
#include "model/settings_file.h"
#include "model/translation.h"
#include "model/watched_pipe.h"
#include "ui/pages/firmware_page_rules.h"
#include "ui/support/model_globals_guard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <sys/stat.h>

namespace {

enum class Kind { Pipe, LinkToDevice, Folder, Oversized };

const char *kindName(Kind kind)
{
    switch (kind) {
    case Kind::Pipe:
        return "pipe";
    case Kind::LinkToDevice:
        return "link to a device";
    case Kind::Folder:
        return "folder";
    case Kind::Oversized:
        return "oversized file";
    }
    return "";
}

// Makes the thing at path; an oversized file is sparse, one byte past cap.
// The device is one that ends at once, so that a reader that took it fails
// the test instead of reading without end.
void make(Kind kind, const QString &path, qint64 cap, std::unique_ptr<WatchedPipe> &pipe)
{
    switch (kind) {
    case Kind::Pipe:
        pipe = std::make_unique<WatchedPipe>(path);
        ASSERT_TRUE(pipe->made());
        break;
    case Kind::LinkToDevice:
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path));
        break;
    case Kind::Folder:
        ASSERT_TRUE(QDir().mkdir(path));
        break;
    case Kind::Oversized: {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(cap + 1));
        break;
    }
    }
}

FileProblem expectedProblem(Kind kind)
{
    return kind == Kind::Oversized ? FileProblem::TooLarge : FileProblem::NotRegular;
}

class OutsideFileReaders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    }

    // A fresh path for one case.
    QString place(const char *reader, Kind kind, const char *suffix)
    {
        return dir.filePath(QStringLiteral("%1 %2%3")
                                .arg(QString::fromLatin1(reader), QString::number(int(kind)),
                                     QString::fromLatin1(suffix)));
    }

    ModelGlobalsGuard globals;
    TSession session;
    QTemporaryDir dir;
};

TEST_F(OutsideFileReaders, RefuseWhatIsNoRegularFileOrTooLargeAndChangeNothing)
{
    struct Reader {
        const char *name;
        const char *suffix;
        qint64 cap;
        // Reads path; checks that nothing changed; gives what the reader said.
        std::function<FileReadResult(const QString &path, Kind kind)> read;
    };
    const QString unchanged = QStringLiteral("unchanged");
    // The caps as the operator is told them, stated here so that a changed
    // cap fails.
    constexpr qint64 MiB = 1024 * 1024;
    const Reader readers[] = {
        {"settings file", ".sc", 8 * MiB,
         [&](const QString &path, Kind kind) {
             SavedLinkSettings link;
             SettingsStartReport report;
             TSession session;
             EXPECT_FALSE(LoadSettingsAtStart(session, path, {}, link, report));
             EXPECT_TRUE(session.DeviceList && session.DeviceList->KSM_DataCount() == 1) << "the defaults";
             const QStringList copies =
                 QDir(dir.path()).entryList({QFileInfo(path).fileName() + QStringLiteral(".damaged-*")},
                                            QDir::AllEntries | QDir::System);
             // Only a regular file is copied: opening a pipe to copy it would block.
             EXPECT_EQ(copies.size(), kind == Kind::Oversized ? 1 : 0) << copies.join(QLatin1Char(' ')).toStdString();
             EXPECT_TRUE(settingsStartNotice(report).contains(fileProblemText(report.file)));
             return report.file;
         }},
        {"parameter file", ".rscx", 8 * MiB,
         [&](const QString &path, Kind) {
             Tksm list;
             list.GetKSM_Datas(0).KSM_FilePara.LED_W = 1234;
             *session.SettingsJson = TJson{{"kept", 1}};
             const ImportReport report = ImportParameterFile(*session.SettingsJson, path, list, true);
             EXPECT_EQ(report.outcome, ImportOutcome::Refused);
             EXPECT_EQ(list.GetKSM_Datas(0).KSM_FilePara.LED_W, 1234);
             EXPECT_EQ(*session.SettingsJson, (TJson{{"kept", 1}}));
             EXPECT_TRUE(importReportText(report).contains(fileProblemText(report.file)));
             return report.file;
         }},
        {"firmware package", ".ksm", 64 * MiB,
         [&](const QString &path, Kind) {
             tag_KSMfileinfo info;
             info.FirmwareVersion = unchanged;
             const FirmwareOpenView view = openFirmwarePackage(path, 1, info);
             EXPECT_TRUE(view.refused);
             EXPECT_TRUE(view.fileName.isEmpty()) << "the page keeps its edits";
             EXPECT_FALSE(view.clearEdits);
             EXPECT_FALSE(view.updateEnabled);
             EXPECT_EQ(info.FirmwareVersion, unchanged);
             const FirmwareUpdate update = firmwareUpdateWrite(path, false, false, [] { return false; });
             EXPECT_EQ(update.action, WriteAction::Nothing) << "nothing is sent";
             EXPECT_EQ(update.warning, view.warning);
             int size = 0;
             TAnsiCharArray bytes;
             const FileReadResult read = ReadFileBytes(bytes, size, path, 64 * MiB);
             EXPECT_TRUE(view.warning.endsWith(fileProblemText(read)));
             return read;
         }},
        {"logo picture", ".png", 64 * MiB,
         [&](const QString &path, Kind) {
             QImage picture;
             FileReadResult read;
             EXPECT_FALSE(LoadLogoImage(picture, LogoGray_Mono, path, 64, 128, nullptr, &read));
             EXPECT_EQ(picture.size(), QSize(128, 64)) << "a black picture";
             return read;
         }},
        {"key file", ".key", 32, [](const QString &path, Kind) { return secretKeyProblem(path); }},
    };
    for (const Reader &reader : readers) {
        for (const Kind kind : {Kind::Pipe, Kind::LinkToDevice, Kind::Folder, Kind::Oversized}) {
            SCOPED_TRACE(std::string(reader.name) + ", " + kindName(kind));
            const QString path = place(reader.name, kind, reader.suffix);
            std::unique_ptr<WatchedPipe> pipe;
            make(kind, path, reader.cap, pipe);
            const FileReadResult read = reader.read(path, kind);
            EXPECT_EQ(read.problem, expectedProblem(kind));
            if (pipe) {
                EXPECT_FALSE(pipe->opened());
            }
            if (kind == Kind::Oversized) {
                EXPECT_EQ(read.limit, reader.cap);
            }
        }
    }
}

} // namespace
