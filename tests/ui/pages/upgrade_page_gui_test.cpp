// The firmware page on a recording shell: opening and checking packages made
// byte by byte, the update request and the version query.

#include "page_gui_fixture.h"

#include "jobs_device/package_builder.h"
#include "model/translation.h"
#include "model/theme_palette.h"
#include "model/watched_pipe.h"
#include "ui/common/theme_colors.h"
#include "ui/pages/upgrade_page.h"
#include "ui/shell/message_box_prompts.h"
#include "ui/support/page_checks.h"
#include "ui/support/snapshot.h"
#include "model/unreadable_file.h"
#include "ui/support/widget_access.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using firmwaretest::bytesOf;
using firmwaretest::makePackage;

// Runs the firmware page against a recording shell with a family-1 model current; package files go
// into a temporary directory that lives as long as the fixture.
class UpgradePageTest : public PageGuiTest
{
protected:
    void SetUp() override
    {
        PageGuiTest::SetUp();
        // Packages made with Family1Model match this current model; packages made with
        // Family0Model are refused as another type.
        useCatalogueModel(Family1Model);
        ASSERT_TRUE(dir.isValid());
    }

    // A package file for a model, with the extension given.
    QString packageFile(Word model, const char *name, const TAnsiCharArray *bytes = nullptr)
    {
        // Without bytes, a minimal package for the model is built; given bytes are written as they
        // are, so empty, cut or junk content can be offered.
        const TAnsiCharArray package = bytes ? *bytes : makePackage(1, model, true, {{0, 1, bytesOf(64, 1)}});
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
        // void; the path is returned even if writing failed.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char *>(package.data()), qint64(package.size()));
        return path;
    }

    void open(const QString &file)
    {
        // The fake desktop answers the next open-file dialog with this path; an empty answer list
        // acts as a cancelled dialog.
        shell.desktop.openAnswers = {file};
        widgets(page).rzbtbtn_Upgrade_Openfile->click();
    }

    // Requests the page handed to the fake worker, in order; nothing reaches a device.
    const std::vector<RecordedRequest> &requests() { return shell.fakeWorker.requests; }

    // Declared before page, so the directory is built first and destroyed after the page.
    QTemporaryDir dir;
    UpgradePage page{shell};
};

TEST_F(UpgradePageTest, APackageForTheSelectedModelAllowsTheUpdateAnyCase)
{
    // The extension is written .Ksm to show that the check ignores case.
    const QString file = packageFile(Family1Model, "update.Ksm");
    open(file);
    ASSERT_EQ(shell.desktop.openAsked.size(), 1u);
    EXPECT_TRUE(shell.desktop.openAsked[0].filter.contains(QStringLiteral("*.ksm")));
    EXPECT_TRUE(shell.desktop.openAsked[0].folder.endsWith(QStringLiteral("Firmware/Ksm/")));
    EXPECT_EQ(widgets(page).edt_Upgrade_FileName->text(), file);
    EXPECT_EQ(widgets(page).edt_Upgrade_ControllerType->text(), QStringLiteral("Kelmith K4"));
    EXPECT_EQ(widgets(page).edt_Upgrade_Version->text(), QStringLiteral("V1.02.03"));
    EXPECT_FALSE(widgets(page).edt_Upgrade_CreateTime->text().isEmpty());
    EXPECT_TRUE(widgets(page).rzbtbtn_Upgrade_Update->isEnabled());
    EXPECT_TRUE(widgets(page).chk_Upgrade_ResParas->isEnabled());
    EXPECT_FALSE(widgets(page).chk_Upgrade_ResParas->isChecked());
    EXPECT_TRUE(prompts.prompts.asked.empty());

    // Update sends the package's whole content as one firmware request.
    widgets(page).rzbtbtn_Upgrade_Update->click();
    ASSERT_EQ(requests().size(), 1u);
    const RecordedRequest &r = requests()[0];
    EXPECT_EQ(r.sendType, SendType_KSM_UpdateFirmware);
    EXPECT_EQ(r.form, RequestForm::Firmware);
    // The send length is the package's byte count.
    EXPECT_EQ(r.nSendLength, r.firmware.size());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Byte for byte the file as it lies on disk.
    EXPECT_EQ(r.firmware, TAnsiCharArray(bytes.begin(), bytes.end()));
    EXPECT_FALSE(r.bRestore) << "the check box is never shown";
    EXPECT_EQ(r.szMessagestr, QStringLiteral("Update Video processor firmware"));
    EXPECT_FALSE(widgets(page).rzbtbtn_Upgrade_Update->isEnabled()) << "a new update needs a new package";
    EXPECT_FALSE(widgets(page).chk_Upgrade_ResParas->isEnabled());
    EXPECT_EQ(widgets(page).edt_Upgrade_FileName->text(), file) << "the edits keep the package";
}

TEST_F(UpgradePageTest, CancelKeepsTheEditsAnotherModelOrAnUnknownFileIsRefused)
{
    open(packageFile(Family1Model, "first.ksm"));
    shell.desktop.openAnswers.clear(); // cancelled
    // After the cancel, the edits still show the first package while the page's stored package
    // info is empty.
    widgets(page).rzbtbtn_Upgrade_Openfile->click();
    EXPECT_EQ(widgets(page).edt_Upgrade_Version->text(), QStringLiteral("V1.02.03"));
    EXPECT_TRUE(page.firmwareFileInfo().FirmwareVersion.isEmpty()) << "emptied before the dialog";

    // A package for another model is shown with its own type but cannot be sent.
    open(packageFile(Family0Model, "other.ksm"));
    EXPECT_EQ(prompts.prompts.count(QStringLiteral("Video processor type is different!")), 1);
    EXPECT_EQ(prompts.prompts.asked.back().caption, QStringLiteral("Prompt"));
    EXPECT_EQ(widgets(page).edt_Upgrade_ControllerType->text(), QStringLiteral("Orvane 210"));
    EXPECT_FALSE(widgets(page).rzbtbtn_Upgrade_Update->isEnabled());

    // Forty bytes that form no package: parsed and found unknown, not refused by name.
    const TAnsiCharArray junk(40, 0x55);
    open(packageFile(Family1Model, "junk.ksm", &junk));
    EXPECT_EQ(prompts.prompts.count(QStringLiteral("Unable to parse firmware update file!")), 1);
    EXPECT_EQ(widgets(page).edt_Upgrade_Version->text(), QStringLiteral("Unknown"));
    EXPECT_FALSE(widgets(page).rzbtbtn_Upgrade_Update->isEnabled());

    // Another extension: refused, said so; the page shows the file it showed.
    const QString bin = packageFile(Family1Model, "first.bin");
    open(bin);
    EXPECT_EQ(prompts.prompts.asked.back().text,
              QStringLiteral("The firmware package %1 cannot be opened.\nIts name does not end in .ksm.").arg(bin));
    EXPECT_TRUE(widgets(page).edt_Upgrade_FileName->text().endsWith(QStringLiteral("junk.ksm")));
    EXPECT_EQ(widgets(page).edt_Upgrade_Version->text(), QStringLiteral("Unknown"));
    EXPECT_TRUE(requests().empty());
}

// UnreadableFile takes its content as a QByteArray, so the package bytes are copied into one.
QByteArray bytesFrom(const TAnsiCharArray &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

// What the page shows: one package's name, type, version and date, and Update
// as that package allows.
std::vector<std::string> shownPackage(const UpgradePage &page)
{
    // Four edit texts and then the Update button's state, so one comparison covers the whole shown
    // package.
    std::vector<std::string> shown;
    for (const QLineEdit *edit : {widgets(page).edt_Upgrade_FileName, widgets(page).edt_Upgrade_ControllerType,
                                  widgets(page).edt_Upgrade_Version, widgets(page).edt_Upgrade_CreateTime})
        shown.push_back(edit->text().toStdString());
    shown.push_back(widgets(page).rzbtbtn_Upgrade_Update->isEnabled() ? "Update on" : "Update off");
    return shown;
}

TEST_F(UpgradePageTest, ABadPackageIsToldAndThePageShowsOnePackage)
{
    const QString good = packageFile(Family1Model, "good.ksm");
    const TAnsiCharArray whole = makePackage(1, Family1Model, true, {{0, 1, bytesOf(64, 1)}});
    // The first half of a valid package, which cannot be parsed.
    const TAnsiCharArray cut(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 2));
    const QString unparsed = QStringLiteral("Unable to parse firmware update file!");
    const auto refusal = [](const QString &file, const char *reason) {
        return QStringLiteral("The firmware package %1 cannot be opened.\n%2").arg(file, QString::fromLatin1(reason));
    };
    struct Row {
        const char *name;
        TAnsiCharArray bytes;
        const char *reason; // refused with this; null: taken as a package that does not parse
        bool unreadable = false;
    };
    const Row rows[] = {
        {"empty.ksm", {}, nullptr},
        {"cut.ksm", cut, nullptr},
        {"package.bin", whole, "Its name does not end in .ksm."},
        // Last: where no unreadable file can be made, the test ends here.
        {"locked.ksm", whole, "It cannot be read.", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // good is reopened before every row, so each bad file is judged against a page that shows
        // a package with Update on.
        open(good);
        const std::vector<std::string> before = shownPackage(page);
        ASSERT_EQ(before.back(), "Update on");
        // Only the prompt raised by this row's file is counted.
        prompts.prompts.asked.clear();

        QString file = dir.filePath(QString::fromLatin1(row.name));
        std::optional<UnreadableFile> locked;
        if (row.unreadable) {
            // The file is unreadable only while locked lives; failure() is not empty when that
            // could not be arranged.
            locked.emplace(file, bytesFrom(row.bytes));
            if (!locked->failure().isEmpty())
                GTEST_SKIP() << "no unreadable file for this row: " << locked->failure().toStdString();
        } else {
            // The other rows are written as ordinary files with the row's bytes.
            file = packageFile(Family1Model, row.name, &row.bytes);
        }
        open(file);
        // Releases the unreadable file as soon as the page has tried it.
        locked.reset();
        ASSERT_EQ(prompts.prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.prompts.asked[0].caption, QStringLiteral("Prompt"));
        // A refused file leaves the earlier package shown whole; a file that is read but does not
        // parse replaces it with its own name and Unknown, with Update off.
        if (row.reason) {
            EXPECT_EQ(prompts.prompts.asked[0].text, refusal(file, row.reason));
            EXPECT_EQ(shownPackage(page), before) << "the package shown before, whole";
        } else {
            EXPECT_EQ(prompts.prompts.asked[0].text, unparsed);
            EXPECT_EQ(shownPackage(page),
                      (std::vector<std::string>{file.toStdString(), "Unknown", "Unknown", "Unknown", "Update off"}));
        }
    }
}

TEST_F(UpgradePageTest, UpdateOnAPackageNoLongerThereOrUnreadableSaysWhy)
{
    const QString good = packageFile(Family1Model, "good.ksm");
    open(good);
    // A missing file chosen next: the page shows no package, and allows no update.
    open(dir.filePath(QStringLiteral("missing.ksm")));
    EXPECT_EQ(shownPackage(page), (std::vector<std::string>{"", "", "", "", "Update off"}));

    // Reopened so that Update is on again before the file is locked.
    open(good);
    prompts.prompts.asked.clear();
    {
        const TAnsiCharArray bytes = makePackage(1, Family1Model, true, {{0, 1, bytesOf(64, 1)}});
        // The good package's path is locked with the same content, so only its readability
        // differs.
        UnreadableFile locked(good, bytesFrom(bytes));
        if (!locked.failure().isEmpty())
            GTEST_SKIP() << "no unreadable file: " << locked.failure().toStdString();
        // Clicked while the file is unreadable: the file is checked again at Update, not only when
        // it was opened.
        widgets(page).rzbtbtn_Upgrade_Update->click();
    }
    EXPECT_TRUE(requests().empty());
    EXPECT_FALSE(widgets(page).rzbtbtn_Upgrade_Update->isEnabled());
    ASSERT_EQ(prompts.prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.prompts.asked[0].text,
              QStringLiteral("The firmware package %1 cannot be opened.\nIt cannot be read.").arg(good));
}

TEST_F(UpgradePageTest, AFileGoneBeforeUpdateSendsNothingAndDisablesUpdate)
{
    const QString file = packageFile(Family1Model, "moved.ksm");
    open(file);
    // The package vanishes between opening it and Update.
    ASSERT_TRUE(QFile::remove(file));
    widgets(page).rzbtbtn_Upgrade_Update->click();
    EXPECT_TRUE(requests().empty());
    EXPECT_FALSE(widgets(page).rzbtbtn_Upgrade_Update->isEnabled());
    ASSERT_EQ(prompts.prompts.asked.size(), 1u) << "said why";
    EXPECT_EQ(prompts.prompts.asked[0].text,
              QStringLiteral("The firmware package %1 cannot be opened.\nIt does not exist.").arg(file));

    // A busy link keeps the buttons as they are.
    open(packageFile(Family1Model, "again.ksm"));
    shell.fakeWorker.linkBusy = true;
    widgets(page).rzbtbtn_Upgrade_Update->click();
    EXPECT_TRUE(widgets(page).rzbtbtn_Upgrade_Update->isEnabled());
}

TEST_F(UpgradePageTest, APipeOrADeviceAsAPackageIsRefusedAndThePageStaysAsItWas)
{
    const QString good = packageFile(Family1Model, "good.ksm");
    open(good);
    // A named pipe: opening one for reading waits for a writer, so the page has to refuse it
    // without opening it.
    const QString pipe = dir.filePath(QStringLiteral("pipe.ksm"));
    WatchedPipe watchedPipe(pipe);
    ASSERT_TRUE(watchedPipe.made());
    // A device that ends at once: a page that read it would fail, not read without end.
    const QString device = dir.filePath(QStringLiteral("device.ksm"));
    // /dev/null is a character device; the link gives it a package's name.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), device));
    for (const QString &file : {pipe, device}) {
        SCOPED_TRACE(file.toStdString());
        prompts.prompts.asked.clear();
        open(file); // would block the window, or read without end
        ASSERT_EQ(prompts.prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.prompts.asked[0].text,
                  QStringLiteral("The firmware package %1 cannot be opened.\nIt is not a regular file.").arg(file));
        EXPECT_EQ(prompts.prompts.asked[0].caption, QStringLiteral("Prompt"));
        // The good package stays shown and Update stays on.
        EXPECT_EQ(widgets(page).edt_Upgrade_FileName->text(), good);
        EXPECT_EQ(widgets(page).edt_Upgrade_ControllerType->text(), QStringLiteral("Kelmith K4"));
        EXPECT_TRUE(widgets(page).rzbtbtn_Upgrade_Update->isEnabled());
    }

    // The package swapped for a pipe before Update: nothing sent, said so.
    ASSERT_TRUE(QFile::remove(good));
    // The good package's path now names a pipe, not a file.
    WatchedPipe swapped(good);
    ASSERT_TRUE(swapped.made());
    prompts.prompts.asked.clear();
    widgets(page).rzbtbtn_Upgrade_Update->click();
    // Neither pipe was opened: the page refuses them by their type alone.
    EXPECT_FALSE(watchedPipe.opened());
    EXPECT_FALSE(swapped.opened());
    EXPECT_TRUE(requests().empty());
    EXPECT_FALSE(widgets(page).rzbtbtn_Upgrade_Update->isEnabled());
    ASSERT_EQ(prompts.prompts.asked.size(), 1u);
    EXPECT_TRUE(prompts.prompts.asked[0].text.endsWith(QStringLiteral("It is not a regular file.")));
}

TEST_F(UpgradePageTest, ItsMessageBoxesCarryTheProgramsCaptionInTheInterfaceLanguage)
{
    const int russian = 7;
    ASSERT_STREQ(LanguageCodes[russian], "ru");
    SwitchLanguage(nullptr, russian, false);
    // Each of the three opens raises one prompt: another model, a file that does not parse, and a
    // missing file.
    open(packageFile(Family0Model, "other.ksm"));
    const TAnsiCharArray junk(40, 0x55);
    open(packageFile(Family1Model, "junk.ksm", &junk));
    open(dir.filePath(QStringLiteral("missing.ksm")));
    // Read while Russian is in force, so it holds the translated caption.
    const QString caption = _("Prompt");
    // The default language comes back before any assert can end the test early.
    SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    // An untranslated caption would make the loop below pass trivially.
    ASSERT_NE(caption, QStringLiteral("Prompt"));
    ASSERT_EQ(prompts.prompts.asked.size(), 3u);
    for (const AskedPrompt &p : prompts.prompts.asked)
        EXPECT_EQ(p.caption, caption) << p.text.toStdString();
}

// The page and its warning box after each bad file, as the operator sees
// them, in each language the window tests look at.
TEST_F(UpgradePageTest, SnapshotsAfterBadFiles)
{
    // The unreadable row needs content to lock: a full package.
    const TAnsiCharArray whole = makePackage(1, Family1Model, true, {{0, 1, bytesOf(64, 1)}});
    const QString good = packageFile(Family1Model, "good.ksm");
    struct Bad {
        const char *name;
        QString file;
        bool unreadable = false;
    } bads[] = {
        {"unreadable", dir.filePath(QStringLiteral("locked.ksm")), true},
        {"other_name", packageFile(Family1Model, "package.bin")},
        {"missing", dir.filePath(QStringLiteral("missing.ksm"))},
    };
    // The Classical theme's colours, as at every start; put back afterwards.
    const ThemePalette theme = CurrentTheme;
    ApplyTheme(shell.session(), tag_SysParameter{}, false);
    for (const CheckedLanguage &language : CheckedLanguages) {
        SwitchLanguage(nullptr, language.index, false);
        // A fresh page for each language, so its texts are built in that language.
        UpgradePage shown(shell);
        shown.resize(SettingsPage::PaneWidth, 560);
        shown.setPalette(themedPalette(shown.palette()));
        shown.show();
        for (const Bad &bad : bads) {
            const QString name = QStringLiteral("upgrade_page_%1_%2").arg(QLatin1String(bad.name),
                                                                         QLatin1String(language.code));
            SCOPED_TRACE(name.toStdString());
            shell.desktop.openAnswers = {good};
            // Opening good first means every bad file replaces a shown package.
            widgets(shown).rzbtbtn_Upgrade_Openfile->click();
            prompts.prompts.asked.clear();
            std::optional<UnreadableFile> locked;
            if (bad.unreadable) {
                locked.emplace(bad.file, bytesFrom(whole));
                if (!locked->failure().isEmpty())
                    continue;
            }
            shell.desktop.openAnswers = {bad.file};
            widgets(shown).rzbtbtn_Upgrade_Openfile->click();
            locked.reset();
            // Lets pending paint and layout events run, so the snapshot shows the settled page.
            QApplication::processEvents();
            expectShownControlsWhole(&shown, name);
            snapshot(&shown, name);
            // The prompt the page raised is then replayed through a real message box for its
            // snapshot.
            ASSERT_EQ(prompts.prompts.asked.size(), 1u);

            // The box as the program shows it, closed once drawn.
            QTimer::singleShot(0, [&] {
                for (QWidget *top : QApplication::topLevelWidgets()) {
                    if (auto *box = qobject_cast<QMessageBox *>(top); box && box->isVisible()) {
                        snapshot(box, name + QStringLiteral("_box"));
                        box->accept();
                    }
                }
            });
            MessageBoxPrompts boxes;
            boxes.showPrompt(TWindowHandle(), prompts.prompts.asked[0].text, prompts.prompts.asked[0].caption,
                             PromptIcon::Warning, PromptButtons::Ok);
        }
    }
    // Language and theme go back, so later tests start as usual.
    SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    CurrentTheme = theme;
}

TEST_F(UpgradePageTest, CheckVersionEmptiesTheListAndAsksTheDevice)
{
    // A stale row the version query has to clear.
    widgets(page).lst_Upgrade_VersionList->addItem(QStringLiteral("old"));
    widgets(page).rzbtbtn_Upgrade_CheckVersion->click();
    EXPECT_EQ(widgets(page).lst_Upgrade_VersionList->count(), 0);
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].sendType, SendType_KSM_ReadVersion);
    EXPECT_EQ(requests()[0].form, RequestForm::Device);
    EXPECT_EQ(requests()[0].szMessagestr, QStringLiteral("Query the video processor firmware information"));

    // In demo mode Check version sends nothing.
    shell.sessionState.DemoMode = true;
    widgets(page).rzbtbtn_Upgrade_CheckVersion->click();
    EXPECT_EQ(requests().size(), 1u);
    // applyEnables is called directly to recompute the buttons.
    page.applyEnables(true);
    EXPECT_FALSE(widgets(page).rzbtbtn_Upgrade_Openfile->isEnabled()) << "demo mode";
    shell.sessionState.DemoMode = false;
    page.applyEnables(true);
    EXPECT_FALSE(widgets(page).rzbtbtn_Upgrade_Update->isEnabled()) << "no package shown yet";
    open(packageFile(Family1Model, "k4.ksm"));
    page.applyEnables(true);
    EXPECT_TRUE(widgets(page).rzbtbtn_Upgrade_Update->isEnabled()) << "the package's model is the current one";
}

} // namespace
