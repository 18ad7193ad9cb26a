// The other-settings page on a recording shell: its list writes, the factory
// reset, the test patterns, the wireless screen and the boot logo.

#include "page_gui_fixture.h"

#include "model/tables.h"
#include "model/translation.h"
#include "ui/pages/other_page.h"
#include "ui/pages/other_settings_rules.h"
#include "model/unreadable_file.h"
#include "ui/support/widget_access.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// These are exact prompt texts. prompts.count matches them against each text the page asked, so a
// reworded prompt makes the count zero.
const QString SendCardNotice = QStringLiteral(
    "If an exception is displayed when not the default QV send card type, please properly reduce the LED pixels!");
const QString NoLogo = QStringLiteral("Please select a valid LOGO picture file.");

// The page runs on the recording shell from PageGuiTest. Requests the page would send are recorded
// in shell.fakeWorker.requests, and boxes it would show are recorded in prompts, so nothing leaves
// the test.
class OtherPageTest : public PageGuiTest
{
protected:
    void SetUp() override
    {
        PageGuiTest::SetUp();
        // Every test starts from the small model. Tests that need another family overwrite
        // KSM_Protocol in the session's range afterwards, and the page picks the new family up at
        // its next write.
        useSmallModel(3, 4);
    }

    // This returns a reference, so size checks made later see the requests recorded after the
    // call.
    const std::vector<RecordedRequest> &requests() { return shell.fakeWorker.requests; }
    // The button is looked up by object name. If no child has that name the result is null.
    QPushButton *button(const char *name) { return page.findChild<QPushButton *>(QString::fromLatin1(name)); }
    // A model with a 64 x 32 monochrome boot logo, the page configured for it.
    void useLogoModel()
    {
        session().CurrentModelRange.LOGO_Image_W = 64;
        session().CurrentModelRange.LOGO_Image_H = 32;
        session().CurrentModelRange.LOGO_Multiple = 1;
        session().CurrentModelRange.Enable_LOGO = true;
        // configureBootLogo must come after the range fields are set, because the page sizes the
        // logo from the range it is handed.
        page.configureBootLogo(session().CurrentModelRange);
    }

    // The page is built with the fixture, from the shell that PageGuiTest provides, before SetUp
    // picks the model.
    OtherPage page{shell};
};

TEST_F(OtherPageTest, ListsWriteByFamilyAndKeepTheOtherBitsOfTheirWords)
{
    // Family 0 has no monitor, send-card or pixel parameter.
    session().CurrentModelRange.KSM_Protocol = 0;
    // This snapshot, compared with TKSM_para's equality, proves that none of the three choices
    // under family 0 stored anything.
    const TKSM_para before = edited();
    choose(widgets(page).cbb_Other_PreMonitor, 1);
    choose(widgets(page).cbb_Other_DVIOutput, 1);
    choose(widgets(page).cbb_Other_Pixel, 1);
    EXPECT_TRUE(requests().empty());
    EXPECT_TRUE(edited() == before) << "nothing stored";
    EXPECT_TRUE(prompts.prompts.asked.empty());

    // Under family 3 the pixel choice writes number 5 with only bit 0 changed: 0xABC0 | 1 =
    // 0xABC1. The upper bits of the word go out unchanged.
    session().CurrentModelRange.KSM_Protocol = 3;
    edited().DSPRAM_ReadWrite = 0xABC0;
    choose(widgets(page).cbb_Other_Pixel, 1);
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].nksm_addr, 5);
    EXPECT_EQ(requests()[0].nksm_data, 0xABC1);
    EXPECT_EQ(requests()[0].szMessagestr, QStringLiteral("Open the pixel to pixel output of video processor"));

    // "Other" send card: the notice first, then the request.
    edited().MCURAM_ReadWrite = 0x0100;
    // The result is 0x0100 | 1 = 0x0101, so bit 8 is kept. The notice is asked once, and the
    // request is still recorded after it.
    choose(widgets(page).cbb_Other_DVIOutput, 1);
    EXPECT_EQ(prompts.prompts.count(SendCardNotice), 1);
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_EQ(requests()[1].nksm_addr, 4);
    EXPECT_EQ(requests()[1].nksm_data, 0x0101);

    // Family 1 uses other numbers: output status goes to 14 and also clears Out_Switch in the
    // edited set, while the switch effect goes to 166.
    session().CurrentModelRange.KSM_Protocol = 1;
    choose(widgets(page).cbb_Other_Output_Status, 0);
    choose(widgets(page).cbb_Other_SwitchEffect, 1);
    ASSERT_EQ(requests().size(), 4u);
    EXPECT_EQ(requests()[2].nksm_addr, 14);
    EXPECT_EQ(requests()[2].nksm_data, 0);
    EXPECT_FALSE(edited().Out_Switch);
    EXPECT_EQ(requests()[3].nksm_addr, 166);
    EXPECT_EQ(requests()[3].szMessagestr, QStringLiteral("Set the switch mode of the video processor to Fade"));
}

TEST_F(OtherPageTest, TheLcdLanguageIsFoundByItsName)
{
    // The list is refilled with a gap (entries 0, 1 and 3), so item index and language value
    // differ. This proves the page looks the value up by name.
    widgets(page).cbb_Other_Language->clear();
    widgets(page).cbb_Other_Language->addItems({LcdLanguageNames[0], LcdLanguageNames[1], LcdLanguageNames[3]});
    choose(widgets(page).cbb_Other_Language, 2);
    EXPECT_EQ(edited().Language, 3) << "\"Tiếng việt\" is entry 3 of the names, item 2 of the list";
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].nksm_addr, 66);
    EXPECT_EQ(requests()[0].nksm_data, 3);

    TKSM_para shown;
    shown.Language = 3;
    shown.PreMonitor_Reso = 9; // past the list: its last item
    page.showParas(shown);
    // An index past the list is shown as the last item, and the clamped value is written back into
    // the set that was passed in: 9 becomes 1 for this two-item list.
    page.showMonitorOutput(shown, TKSM_para{}, false);
    EXPECT_EQ(widgets(page).cbb_Other_Language->currentIndex(), 2);
    EXPECT_EQ(widgets(page).cbb_Other_PreMonitor->currentIndex(), 1);
    EXPECT_EQ(shown.PreMonitor_Reso, 1);
    // Neither show call may write, so the count stays at the single language request.
    EXPECT_EQ(requests().size(), 1u) << "showing never writes";
}

TEST_F(OtherPageTest, FactoryResetAndWirelessScreenStoreNothing)
{
    // The request list is cleared for each row, so each row checks exactly one reset request and
    // sees the edited set unchanged.
    for (auto [family, number, value] : {std::tuple{0, 51, 0}, {2, 72, 1}, {3, 65, 1}}) {
        shell.fakeWorker.requests.clear();
        session().CurrentModelRange.KSM_Protocol = Word(family);
        const TKSM_para before = edited();
        button("rzbtbtn_Other_Factory")->click();
        ASSERT_EQ(requests().size(), 1u) << family;
        EXPECT_EQ(requests()[0].nksm_addr, number);
        EXPECT_EQ(requests()[0].nksm_data, value);
        EXPECT_TRUE(edited() == before);
    }
    EXPECT_EQ(prompts.prompts.asked.size(), 0u) << "the reset asks nothing";

    shell.fakeWorker.requests.clear();
    session().CurrentModelRange.KSM_Protocol = 2;
    // The wireless screen writes 168 with value 1 under family 2. Under family 0 it writes
    // nothing, so the count stays at 1.
    page.rztb_WIFIScreenClick();
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].nksm_addr, 168);
    EXPECT_EQ(requests()[0].nksm_data, 1);
    session().CurrentModelRange.KSM_Protocol = 0;
    page.rztb_WIFIScreenClick();
    EXPECT_EQ(requests().size(), 1u);
}

TEST_F(OtherPageTest, DemoFactoryResetShowsTheFactorySet)
{
    // In demo mode nothing is sent. The Brightness of 3 set beforehand must not survive: after the
    // click the device's file set and edited set compare equal.
    useCatalogueModel(Family1Model);
    shell.sessionState.DemoMode = true;
    edited().Brightness = 3;
    button("rzbtbtn_Other_Factory")->click();
    EXPECT_TRUE(requests().empty());
    // The order is exact: the redraw without comparison comes before the enable update.
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"Show_Paras compare=0", "Init_Enablechange 1 1"}));
    ASSERT_EQ(session().DeviceList->KSM_DataCount(), 1);
    EXPECT_TRUE(current().KSM_FilePara == current().KSM_Para) << "the edited set is the factory set";
}

TEST_F(OtherPageTest, TestPatternsFromTheMenuAndFromTheCanvas)
{
    session().CurrentModelRange.KSM_Protocol = 1;
    // The menu always addresses image 1 (nSpecialSign 0). The canvas passes a zero-based image, so
    // 2 is shown as "Image 3", and the pattern goes into the high byte under number 62: 3 × 256 =
    // 768.
    page.findChild<QAction *>(QStringLiteral("mni_Testpattern_3"))->trigger();
    page.SendSet_Testpattern(2, 3); // image 3, as the canvas asks
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_EQ(requests()[0].sendType, SendType_ZRA_Testpattern);
    EXPECT_EQ(requests()[0].nSpecialSign, 0) << "the menu addresses image 1";
    EXPECT_EQ(requests()[0].szMessagestr, QStringLiteral("Set the test pattern of Image 1 to Pattern 3"));
    const RecordedRequest &canvas = requests()[1];
    EXPECT_EQ(canvas.nksm_addr, 62);
    EXPECT_EQ(canvas.nksm_data, 3 * 256);
    EXPECT_EQ(canvas.nSpecialSign, 2);
    EXPECT_EQ(canvas.szMessagestr, QStringLiteral("Set the test pattern of Image 3 to Pattern 3"));

    // Under family 0 the close goes through the general parameter write, under number 43, instead
    // of the per-image request.
    session().CurrentModelRange.KSM_Protocol = 0;
    page.findChild<QAction *>(QStringLiteral("mni_Testpattern_Close"))->trigger();
    ASSERT_EQ(requests().size(), 3u);
    EXPECT_EQ(requests()[2].sendType, SendType_KSM_WriteComPara);
    EXPECT_EQ(requests()[2].nksm_addr, 43);
    EXPECT_EQ(requests()[2].szMessagestr, QStringLiteral("Close the test pattern of video processor"));

    // In demo mode a test pattern is not sent at all, so the count stays at 3.
    shell.sessionState.DemoMode = true;
    page.SendSet_Testpattern(0, 1);
    EXPECT_EQ(requests().size(), 3u);

}

TEST_F(OtherPageTest, BootLogoTypePictureAndSend)
{
    useLogoModel();

    // "Custom" without a picture: the box, nothing sent.
    choose(widgets(page).cbb_Other_LOGOType, 1);
    EXPECT_FALSE(widgets(page).rzpnl_Other_LOGO_File->isHidden());
    EXPECT_FALSE(widgets(page).rzbtbtn_Other_LOGO_Open->isHidden());
    // In the order of use: the file and Open... on one row, then Send below
    // the picture panel, the group ending 5 pixels below it.
    const QRect filePanel = widgets(page).rzpnl_Other_LOGO_File->geometry();
    const QRect send = widgets(page).rzpnl_Other_LOGO_Send->geometry();
    EXPECT_EQ(send.top(), filePanel.bottom() + 1);
    // The edit's geometry is relative to the file panel, so it is translated by the panel's
    // top-left before its centre is compared with Open's. Centres within 4 pixels count as one
    // row.
    EXPECT_LT(qAbs(widgets(page).rzbtbtn_Other_LOGO_Open->geometry().center().y()
                   - widgets(page).edt_Other_LOGO_File->geometry().translated(filePanel.topLeft()).center().y()),
              4);
    EXPECT_EQ(widgets(page).rzgrpbx_Other_LOGO->height(), send.bottom() + 1 + 5);
    button("rzbtbtn_Other_LOGO_Send")->click();
    EXPECT_EQ(prompts.prompts.count(NoLogo), 1);
    EXPECT_TRUE(requests().empty());

    // A picture: its name is kept and the preview shows it.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("logo.png"));
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(file));
    // openAnswers scripts the next answer of the file dialog, and openAsked records the filter and
    // starting folder the page asked with.
    shell.desktop.openAnswers = {file};
    page.rzbtbtn_Other_LOGO_OpenClick();
    ASSERT_EQ(shell.desktop.openAsked.size(), 1u);
    EXPECT_TRUE(shell.desktop.openAsked[0].filter.contains(QStringLiteral("*.png")));
    EXPECT_TRUE(shell.desktop.openAsked[0].folder.endsWith(QStringLiteral("Logo/")));
    EXPECT_EQ(edited().LOGO_File, file);
    EXPECT_EQ(widgets(page).edt_Other_LOGO_File->text(), file);
    // A white pixel at (10, 10) shows the preview holds the loaded picture rather than the black
    // one a rejected file leaves.
    const QImage shown = widgets(page).img_Other_LOGO_Custom->pixmap().toImage();
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(Qt::white));

    button("rzbtbtn_Other_LOGO_Send")->click();
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].sendType, SendType_KSM_LOGO);
    EXPECT_EQ(requests()[0].form, RequestForm::ParaSet);
    // The request carries the whole parameter set, so the file name reaches the worker inside
    // paras.
    EXPECT_EQ(requests()[0].paras->LOGO_File, file);
    EXPECT_EQ(requests()[0].szMessagestr, QStringLiteral("Setting boot LOGO command"));

    // A missing file: the box, nothing changed.
    shell.desktop.openAnswers = {dir.filePath(QStringLiteral("gone.png"))};
    // A missing file keeps the picture accepted earlier. A damaged one, by contrast, empties it
    // (see the next test).
    page.rzbtbtn_Other_LOGO_OpenClick();
    EXPECT_EQ(prompts.prompts.count(QStringLiteral("Unable to open an invalid file, please try again!")), 1);
    EXPECT_EQ(edited().LOGO_File, file);

    // "Default" empties the file, and Send goes out without a check.
    choose(widgets(page).cbb_Other_LOGOType, 0);
    EXPECT_TRUE(edited().LOGO_File.isEmpty());
    EXPECT_TRUE(widgets(page).rzpnl_Other_LOGO_File->isHidden());
    // With the file panel hidden, Send moves up into the file panel's place, and the group shrinks
    // to keep its 5-pixel margin.
    EXPECT_EQ(widgets(page).rzpnl_Other_LOGO_Send->y(), filePanel.top());
    EXPECT_EQ(widgets(page).rzgrpbx_Other_LOGO->height(),
              widgets(page).rzpnl_Other_LOGO_Send->geometry().bottom() + 1 + 5);
    button("rzbtbtn_Other_LOGO_Send")->click();
    // "Default" sends with an empty file name and raises no NoLogo prompt.
    EXPECT_EQ(requests().size(), 2u);
}

TEST_F(OtherPageTest, ABadPictureIsToldInTheInterfaceLanguageAndNotTaken)
{
    useLogoModel();
    choose(widgets(page).cbb_Other_LOGOType, 1);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QString good = dir.filePath(QStringLiteral("good.png"));
    ASSERT_TRUE(picture.save(good));
    // This writes raw bytes under any name, so the extension need not match the contents. A failed
    // open is reported, but the path is still returned.
    const auto write = [&](const char *name, const QByteArray &bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    // The white picture is encoded into memory in the given format, so the cut rows are genuine
    // files of that kind with their last 20 bytes removed.
    const auto encoded = [&](const char *format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(picture.save(&buffer, format));
        return bytes;
    };
    const auto open = [&](const QString &file) {
        shell.desktop.openAnswers = {file};
        page.rzbtbtn_Other_LOGO_OpenClick();
    };
    const QString damaged = QStringLiteral("Its contents are damaged or of another kind.");

    struct Row {
        const char *name;
        QByteArray bytes;
        QString reason;
        bool unreadable = false;
    };
    // Each row breaks the picture one way: it is empty, plain text, an 8-byte PNG header followed
    // by filler, or a file truncated in one of three formats.
    const Row rows[] = {
        {"empty.png", QByteArray(), QStringLiteral("It is empty.")},
        {"text.png", QByteArray("a picture, said the name"), damaged},
        {"damaged.png", encoded("PNG").left(8) + QByteArray(200, '\x5A'), damaged},
        {"cut.png", encoded("PNG").chopped(20), damaged},
        {"cut.jpg", encoded("JPEG").chopped(20), damaged},
        {"cut.bmp", encoded("BMP").chopped(20), damaged},
        // Last: where no unreadable file can be made, the test ends here.
        {"locked.png", encoded("PNG"), QStringLiteral("It cannot be read."), true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Opening the good picture first makes LOGO_File non-empty, so an empty name afterwards
        // proves the bad file also cleared the earlier choice.
        open(good);
        ASSERT_EQ(edited().LOGO_File, good);
        // Prompts and requests are cleared after the good open, so only this row's prompt and Send
        // are counted.
        prompts.prompts.asked.clear();
        shell.fakeWorker.requests.clear();

        QString file = dir.filePath(QString::fromLatin1(row.name));
        std::optional<UnreadableFile> locked;
        if (row.unreadable) {
            // GTEST_SKIP returns from the whole test, not just this row, which is why the
            // unreadable row must come last.
            locked.emplace(file, row.bytes);
            if (!locked->failure().isEmpty())
                GTEST_SKIP() << "no unreadable file for this row: " << locked->failure().toStdString();
        } else {
            file = write(row.name, row.bytes);
        }
        open(file);
        // locked holds the file only for the open. Resetting it right after ends its hold before
        // the checks run.
        locked.reset();
        // There must be exactly one prompt: the file name, a newline, then the row's reason.
        ASSERT_EQ(prompts.prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.prompts.asked[0].text,
                  QStringLiteral("The picture %1 cannot be opened.\n").arg(file) + row.reason);
        EXPECT_EQ(prompts.prompts.asked[0].caption, QStringLiteral("Prompt"));
        EXPECT_TRUE(edited().LOGO_File.isEmpty()) << "not taken";
        EXPECT_TRUE(widgets(page).edt_Other_LOGO_File->text().isEmpty());
        // A black pixel at (10, 10) shows the preview was cleared and not left on the good
        // picture.
        EXPECT_EQ(widgets(page).img_Other_LOGO_Custom->pixmap().toImage().pixelColor(10, 10), QColor(Qt::black));
        button("rzbtbtn_Other_LOGO_Send")->click();
        EXPECT_EQ(prompts.prompts.count(NoLogo), 1);
        EXPECT_TRUE(requests().empty());
    }
}

TEST_F(OtherPageTest, ABadPictureIsToldInRussian)
{
    // Index 7 is checked to be "ru" first, so a reordered language table fails here instead of in
    // the comparison.
    const int russian = 7;
    ASSERT_STREQ(LanguageCodes[russian], "ru");
    session().CurrentModelRange.LOGO_Image_W = 64;
    session().CurrentModelRange.LOGO_Image_H = 32;
    session().CurrentModelRange.Enable_LOGO = true;
    page.configureBootLogo(session().CurrentModelRange);
    choose(widgets(page).cbb_Other_LOGOType, 1);
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.png"));
    QFile file(empty);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    SwitchLanguage(nullptr, russian, false);
    shell.desktop.openAnswers = {empty};
    page.rzbtbtn_Other_LOGO_OpenClick();
    // The expected text is built with _() while Russian is active, so it holds the translated
    // sentences.
    const QString expected = _("The picture %1 cannot be opened.").arg(empty) + QLatin1Char('\n') + _("It is empty.");
    // The language is switched back before any assertion, because a failing ASSERT returns early
    // and would leave later tests in Russian.
    SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    // The English fragments must be absent; otherwise an untranslated text would match itself and
    // pass.
    EXPECT_FALSE(expected.contains(QStringLiteral("It is empty."))) << "the Russian texts";
    EXPECT_FALSE(expected.contains(QStringLiteral("cannot be opened"))) << "the Russian texts";
    ASSERT_EQ(prompts.prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.prompts.asked[0].text, expected);
}

TEST_F(OtherPageTest, EnableRulesKeepTheOutputWithFastSwitching)
{
    // With fast switching on, the output combo stays usable while the pattern button and pixel
    // list are locked.
    page.applyEnables(otherPageEnables(true, false, 3, false)); // fast switching on
    EXPECT_TRUE(widgets(page).cbb_Other_Output_Status->isEnabled());
    EXPECT_FALSE(widgets(page).btn_Other_Testpattern->isEnabled());
    EXPECT_FALSE(widgets(page).cbb_Other_Pixel->isEnabled());
    // In demo mode the logo type can still be chosen, but Send is disabled.
    page.applyEnables(otherPageEnables(false, true, 3, true)); // demo
    EXPECT_TRUE(widgets(page).cbb_Other_LOGOType->isEnabled());
    EXPECT_FALSE(button("rzbtbtn_Other_LOGO_Send")->isEnabled());
}

} // namespace
