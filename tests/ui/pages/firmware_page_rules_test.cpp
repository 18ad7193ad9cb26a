/*
 * Exercises the firmware page rules against real files in a temporary directory.
 * openFirmwarePackage reads a package, fills the shared tag_KSMfileinfo and returns a view. The
 * view gives the texts the page shows and whether Update is enabled, refused, or the edits are
 * cleared. firmwareUpdateWrite reads the file again and builds the send, and versionQueryWrite and
 * firmwarePageEnables cover the query and the buttons. SetUp installs a two-entry model catalogue
 * that names the types, and TearDown releases it, so each test sees the same names.
 */
#include "ui/pages/firmware_page_rules.h"

#include "jobs_device/package_builder.h"
#include "model/catalog.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using firmwaretest::bytesOf;
using firmwaretest::makePackage;

// The device type that the catalogue names Splicer X, so a package built for it matches.
constexpr Word Model = 1003;

class FirmwarePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only types 1003 and 1004 are named, so any other type, such as 2000, shows as Unknown.
        InstallModelCatalogue(LoadModelCatalogueFromText(QByteArrayLiteral(R"(<?xml version="1.0"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="9"><KSM_List>
  <KSM KSM_Type="1003" KSM_Name="Splicer X"/>
  <KSM KSM_Type="1004" KSM_Name="Other Y"/>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)"),
                                                         "firmware page"));
        // Each write() below puts its file in this directory, so a failed directory would fail
        // every open.
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { ReleaseModelCatalogue(); }

    // Writes the raw bytes under name in the temporary directory and returns the full path. A
    // failed open is recorded as a test failure, but the path is still returned.
    QString write(const QString &name, const TAnsiCharArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
        return path;
    }

    // A version-1 package for the given model, holding a single FPGA1 part whose bytes come from
    // bytesOf(100, 2).
    static TAnsiCharArray package(Word model)
    {
        return makePackage(1, model, false, {{PartIndex_FPGA1, 1, bytesOf(100, 2)}});
    }

    QTemporaryDir dir;
    // Shared by every open in a test, so a refused open can be shown to leave its fields as they
    // were.
    tag_KSMfileinfo info;
};

TEST_F(FirmwarePageTest, OpenDecidesWhatThePageShowsAndAllows)
{
    const QString own = write(QStringLiteral("own.Ksm"), package(Model));
    FirmwareOpenView v = openFirmwarePackage(own, Model, info);
    EXPECT_TRUE(v.updateEnabled) << "a mixed-case extension is accepted";
    EXPECT_TRUE(v.warning.isEmpty());
    EXPECT_EQ(v.fileName, own);
    EXPECT_EQ(v.controllerType, QStringLiteral("Splicer X"));
    EXPECT_EQ(v.version, QStringLiteral("V1.02.03"));
    EXPECT_EQ(v.createTime, QStringLiteral("2020-05-08 12:34:56"));

    // Another model's package disables Update but still fills the texts from the package.
    v = openFirmwarePackage(write(QStringLiteral("other.ksm"), package(1004)), Model, info);
    EXPECT_FALSE(v.updateEnabled);
    EXPECT_EQ(v.warning, QStringLiteral("Video processor type is different!"));
    EXPECT_EQ(v.controllerType, QStringLiteral("Other Y")) << "the edits still show the package";

    // A type missing from the catalogue still enables Update when it equals the device type passed
    // in.
    v = openFirmwarePackage(write(QStringLiteral("unknown.ksm"), package(2000)), 2000, info);
    EXPECT_TRUE(v.updateEnabled);
    EXPECT_EQ(v.controllerType, QStringLiteral("Unknown"));

    // 300 bytes that are no package: the view and info both fall back to Unknown.
    v = openFirmwarePackage(write(QStringLiteral("broken.ksm"), bytesOf(300, 9)), Model, info);
    EXPECT_FALSE(v.updateEnabled);
    EXPECT_EQ(v.warning, QStringLiteral("Unable to parse firmware update file!"));
    EXPECT_EQ(v.controllerType, QStringLiteral("Unknown"));
    EXPECT_EQ(v.version, QStringLiteral("Unknown"));
    EXPECT_EQ(info.Firmwaredatetime, QStringLiteral("Unknown"));

    // A marker is planted first, so the check below can prove that the refused .txt open leaves
    // info untouched.
    info.FirmwareVersion = QStringLiteral("kept");
    v = openFirmwarePackage(write(QStringLiteral("notes.txt"), package(Model)), Model, info);
    EXPECT_TRUE(v.refused);
    EXPECT_TRUE(v.fileName.isEmpty()) << "the page keeps the package it shows";
    EXPECT_FALSE(v.updateEnabled);
    EXPECT_EQ(v.warning, QStringLiteral("The firmware package %1 cannot be opened.\nIts name does not end in .ksm.")
                             .arg(dir.filePath(QStringLiteral("notes.txt"))));
    EXPECT_EQ(info.FirmwareVersion, QStringLiteral("kept"));

    // A path that does not exist asks the page to clear its edits, unlike the refused name, which
    // keeps what is shown.
    v = openFirmwarePackage(dir.filePath(QStringLiteral("missing.ksm")), Model, info);
    EXPECT_TRUE(v.clearEdits);
    EXPECT_EQ(v.warning, QStringLiteral("Unable to open an invalid file, please try again!"));

    info.FirmwareVersion = QStringLiteral("x");
    clearFirmwareTexts(info);
    EXPECT_TRUE(info.FirmwareVersion.isEmpty()) << "emptied even when the dialog is then cancelled";
}

TEST_F(FirmwarePageTest, UpdateSendsTheFileAgainAndDisablesItself)
{
    const TAnsiCharArray bytes = package(Model);
    const QString file = write(QStringLiteral("own.ksm"), bytes);
    int calls = 0;
    bool busy = false;
    // Counts gate calls and reports busy. The missing-file and no-package cases must return before
    // asking it.
    const LinkGate gate = [&] {
        ++calls;
        return busy;
    };

    FirmwareUpdate u = firmwareUpdateWrite(file, false, false, gate);
    ASSERT_EQ(u.action, WriteAction::Send);
    EXPECT_TRUE(u.disableUpdate);
    EXPECT_EQ(u.request.sendType, SendType_KSM_UpdateFirmware);
    EXPECT_EQ(u.request.payload, RequestPayload::FileBytes);
    EXPECT_EQ(u.request.bytes, bytes);
    EXPECT_FALSE(u.request.restore);
    EXPECT_EQ(u.request.text, QStringLiteral("Update Video processor firmware"));

    busy = true;
    u = firmwareUpdateWrite(file, false, false, gate);
    EXPECT_EQ(u.action, WriteAction::Busy);
    EXPECT_FALSE(u.disableUpdate) << "a busy link leaves the buttons as they are";

    // Removing the file after it was opened shows that the write reads it at send time. The
    // missing file is reported, nothing is sent and Update is disabled.
    QFile::remove(file);
    calls = 0;
    u = firmwareUpdateWrite(file, false, false, gate);
    EXPECT_EQ(u.action, WriteAction::Nothing);
    EXPECT_TRUE(u.disableUpdate) << "a file gone since opening: nothing sent, Update disabled";
    EXPECT_EQ(u.warning, QStringLiteral("The firmware package %1 cannot be opened.\nIt does not exist.").arg(file));
    EXPECT_EQ(calls, 0);
    u = firmwareUpdateWrite(QString(), false, false, gate);
    EXPECT_EQ(u.action, WriteAction::Nothing);
    EXPECT_TRUE(u.disableUpdate);
    EXPECT_EQ(u.warning, QStringLiteral("Open a firmware package first.")) << "no package: said so";
    EXPECT_EQ(calls, 0);
    // With demo set, the outcome leaves disableUpdate false.
    EXPECT_EQ(firmwareUpdateWrite(file, false, true, gate).disableUpdate, false) << "demo: nothing happens";

    busy = false;
    const WriteOutcome q = versionQueryWrite(false, gate);
    EXPECT_EQ(q.request.sendType, SendType_KSM_ReadVersion);
    EXPECT_EQ(q.request.payload, RequestPayload::Device);
    EXPECT_EQ(q.request.text, QStringLiteral("Query the video processor firmware information"));
    EXPECT_EQ(versionQueryWrite(true, gate).action, WriteAction::Nothing);
}

TEST(FirmwarePageEnables, UpdateFollowsTheShownModel)
{
    const QString name = QStringLiteral("Splicer X");
    // Update, the third flag, is on only when the shown controller name equals the device's. Demo,
    // or an unusable link, gives the default FirmwareEnables.
    EXPECT_EQ(firmwarePageEnables(true, false, name, name), (FirmwareEnables{true, true, true}));
    EXPECT_EQ(firmwarePageEnables(true, false, QStringLiteral("Unknown"), name), (FirmwareEnables{true, true, false}));
    EXPECT_EQ(firmwarePageEnables(true, true, name, name), FirmwareEnables{});
    EXPECT_EQ(firmwarePageEnables(false, false, name, name), FirmwareEnables{});
}

} // namespace
