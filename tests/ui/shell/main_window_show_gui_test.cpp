// The main window's device options, client area and parameter files: the
// LCD languages and user-mode buttons a device reports, the embedded USB
// file list, the prompt line, and the export, import and sending of
// parameter files.

#include "ui/shell/main_window.h"

#include "model/session.h"
#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "link/link_settings_file.h"
#include "model/model_range.h"
#include "model/settings_file.h"
#include "model/translation.h"
#include "ui/pages/usb_list_panel.h"
#include "ui/common/current_device.h"
#include "ui/common/spin_edit.h"
#include "ui/common/widget_factory.h"
#include "model/full_disk.h"
#include "ui/support/main_window_harness.h"
#include "ui/support/snapshot.h"
#include "ui/support/widget_access.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The import's first question. Tests that continue into the file dialog answer it with Ok. Without
// a recorded answer the harness does not answer Ok, and the cancel test depends on that.
const QString ImportQuestion =
    QStringLiteral("After import the config file, the parameters will be replaced, sure?");

class MainWindowShowTest : public testing::Test
{
protected:
    // window is reset first so that its close and settings save happen while the language is still
    // the one the test used.
    void TearDown() override
    {
        window.reset();
        SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    }

    // The main window in demo mode on the catalogue's first demo model, in a
    // language (1 English, 2 Chinese); its device is of that model at
    // address 1.
    void open(int language = 1)
    {
        // A zero model would mean the catalogue has no demo model, and every test here depends on
        // having one.
        model = MainWindowHarness::firstDemoModel();
        ASSERT_NE(model, 0);
        harness.writeSettings(QStringLiteral(R"({"LanguageID": %1, "KSM_Demo": true, "KSM_Type": %2})")
                                  .arg(language)
                                  .arg(model)
                                  .toUtf8());
        // The trailing slash matters because the export's proposed folder is compared against this
        // string exactly.
        harness.desktop.desktopDir = folder.path() + QLatin1Char('/');
        window = harness.make();
        window->show();
        QApplication::processEvents();
        ASSERT_TRUE(window->session().DemoMode);
        // The device is given the fixture's model and address 1, so parameter files built with
        // (model, 1, …) match it and files using another type or address do not.
        device().KSM_Type = model;
        device().Address_No = 1;
    }

    template <class T = QWidget>
    T *child(const char *name)
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    // Dereferences CurrentDevice without a check, so it assumes open() has run and a device
    // exists.
    TKSM_Data &device() { return *CurrentDevice(window->session()); }
    QStringList items(const char *list)
    {
        QStringList texts;
        auto *box = child<QComboBox>(list);
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    bool asked(const QString &text) const { return harness.prompts.count(text) > 0; }
    // Returns an empty array if the file cannot be opened, so a missing file compares unequal to
    // any saved contents that are not empty.
    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool askedStartingWith(const QString &start) const
    {
        for (const AskedPrompt &p : harness.prompts.asked)
            if (p.text.startsWith(start))
                return true;
        return false;
    }
    void click(const char *button) { child<QToolButton>(button)->click(); }

    // A parameter file holding devices (type, address, brightness) of its own.
    QString writeParameterFile(const QString &name, std::initializer_list<std::tuple<Word, Byte, Word>> devices,
                               const char *extra = nullptr)
    {
        // The list is cleared first so the file holds only the given devices. Each device's
        // brightness is set in both KSM_Para and KSM_FilePara.
        Tksm list;
        list.KSM_DatasClear();
        for (const auto &[type, address, brightness] : devices) {
            TKSM_Data d;
            d.KSM_Type = type;
            d.Address_No = address;
            d.KSM_Para.Brightness = brightness;
            d.KSM_FilePara.Brightness = brightness;
            list.AddKSM_Data(d);
        }
        TJson json;
        const TSession &session = window->session();
        // Written like a real settings document, but with empty saved link settings and the
        // fixture's model.
        WriteSettings(session, json, session.SystemSettings, list, SavedLinkSettings{}, model, false, true);
        if (extra)
            json.update(TJson::parse(extra));
        const QString path = folder.filePath(name);
        // SaveProjectFile must succeed, otherwise the import under test would read a missing file.
        EXPECT_TRUE(SaveProjectFile(path, json));
        return path;
    }

    MainWindowHarness harness;
    QTemporaryDir folder;
    std::unique_ptr<TFKSM_Main> window;
    Word model = 0;
};

// --- Device options ---------------------------------------------------------------

TEST_F(MainWindowShowTest, TheDevicesReportChoosesLanguagesAndUserModes)
{
    open();
    struct Case {
        const char *what;
        Word address, lanType, userCount, modelLanType, modelUserCount;
        QStringList languages;
        int buttons;
        Word keptLanType, keptUserCount;
    };
    const QString english = QStringLiteral("English"), chinese = QStringLiteral("中文"),
                  russian = QStringLiteral("русский язык"), vietnamese = QStringLiteral("Tiếng việt");
    // With a matching address, the device's report wins when it is non-zero (2 gives Chinese alone
    // and 12 buttons). When the report is zero, the model's values are used and written back into
    // the entry (15 gives all four languages and 16 buttons; 7 gives three and 8). An entry at
    // address 5 does not match the device at 1: it is left as it was and the page falls back to
    // English and Chinese with 8 buttons.
    const Case cases[] = {
        {"twelve user modes", 1, 2, 12, 15, 16, {chinese}, 12, 2, 12},
        {"nothing reported: the model's", 1, 0, 0, 15, 16, {english, chinese, russian, vietnamese}, 16, 15, 16},
        {"three languages", 1, 0, 0, 7, 8, {english, chinese, russian}, 8, 7, 8},
        {"the entry of another device", 5, 15, 16, 15, 16, {english, chinese}, 8, 15, 16},
    };
    // The height of one user-mode button. The background panel is expected to be that many rows
    // tall, for example 12 rows for twelve buttons.
    const int row = child("rztb_Mode_User_1")->height();
    for (const Case &c : cases) {
        window->session().CurrentModelRange.Range_LCD_LanType = c.modelLanType;
        window->session().CurrentModelRange.Range_User_Count = c.modelUserCount;
        tag_KSM_Info entry;
        entry.Address_No = c.address;
        entry.LCD_LanType = c.lanType;
        entry.User_Count = c.userCount;
        window->session().DeviceInfoList = {entry};
        window->Init_DeviceOptions(0);
        EXPECT_EQ(items("cbb_Other_Language"), c.languages) << c.what;
        for (int k = 1; k <= 16; ++k)
            EXPECT_EQ(!child(QStringLiteral("rztb_Mode_User_%1").arg(k).toLatin1())->isHidden(),
                      k <= c.buttons)
                << c.what << " button " << k;
        // Hidden buttons take no space: the panel's height follows the visible count only.
        EXPECT_EQ(child("rzpnl_Mode_User_BackGround")->height(), row * c.buttons) << c.what;
        EXPECT_EQ(window->session().DeviceInfoList[0].LCD_LanType, c.keptLanType) << c.what;
        EXPECT_EQ(window->session().DeviceInfoList[0].User_Count, c.keptUserCount) << c.what;
        if (c.buttons == 12) {
            auto *settings = child<QTabWidget>("rzpgcntrl_Settings");
            settings->setCurrentWidget(child("rztbsht_Mode"));
            QApplication::processEvents();
            snapshot(window.get(), QStringLiteral("main_window_twelve_user_modes"));
        }
    }
}

// --- The embedded USB file list ------------------------------------------------------

TEST_F(MainWindowShowTest, TheUsbFileListTakesTheCanvasPlaceOnceAndGivesItBack)
{
    open();
    window->session().CurrentModelRange.KSM_Protocol = 3;
    window->session().CurrentModelRange.Enable_USB = true;
    window->session().CurrentModelRange.Range_USBListEnable = true;
    TKSM_USBList &files = device().KSM_USBList;
    files.USBList_Valid = true;
    files.USBList_Error = false;
    files.USBList_FileCount = 2;
    files.AddUSB_VideoFile(TKSM_USBFile(0, QStringLiteral("intro.mp4")));
    TKSM_para shown;
    shown.GetWindow_Paras(0).Win_Source = 9; // the USB source
    shown.USB_Disk = 0x8000;
    QWidget *client = child("pnl_Client_Background");
    // The canvas's rectangle in window coordinates. The embedded list must take exactly this
    // place.
    const QRect canvasPlace(client->mapTo(window.get(), QPoint(0, 0)), client->size());

    // Showing the list creates the panel over the canvas's place, hides the canvas, shows the list
    // background and hides the USB player background. The panel takes the window's handle.
    window->Show_USBList(true, shown);
    TFKSM_USBList *panel = window->usbListForm();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), canvasPlace);
    EXPECT_TRUE(client->isHidden());
    EXPECT_FALSE(child("rzpnl_USBList_Background")->isHidden());
    EXPECT_TRUE(child("rzpnl_USB_Background")->isHidden());
    EXPECT_EQ(panel->m_Handle, window->hdl());
    snapshot(window.get(), QStringLiteral("main_window_usb_list_english"));

    // Shown again: the same panel, its lists refreshed from the device.
    files.AddUSB_VideoFile(TKSM_USBFile(1, QStringLiteral("show.mp4")));
    window->Show_USBList(true, shown);
    EXPECT_EQ(window->usbListForm(), panel) << "made once";
    EXPECT_EQ(window->findChildren<TFKSM_USBList *>().size(), 1);
    EXPECT_EQ(widgets(panel).AdvListView_USB_Video->topLevelItemCount(), 2);

    // The settings pane closed: the panel moves to the group bar and widens.
    window->Refresh_ClientArea(false, true, true);
    const QWidget *groups = child("rzgrpbr_SMenu");
    // The panel starts right after the group bar. Its right edge stays where the canvas's was, so
    // width = canvas right − new x. Its top does not move.
    EXPECT_EQ(panel->x(), groups->mapTo(window.get(), QPoint(0, 0)).x() + groups->width());
    EXPECT_EQ(panel->width(), canvasPlace.width() + canvasPlace.x() - panel->x());
    EXPECT_EQ(panel->y(), canvasPlace.y());

    // Hiding destroys the panel and brings the canvas back.
    window->Show_USBList(false, shown);
    EXPECT_EQ(window->usbListForm(), nullptr);
    EXPECT_TRUE(window->findChildren<TFKSM_USBList *>().isEmpty());
    EXPECT_FALSE(client->isHidden());
    EXPECT_NE(window->canvas(), nullptr);
}

TEST_F(MainWindowShowTest, TheWorkersEnableCallsReachTheEmbeddedList)
{
    open();
    window->session().DemoMode = false; // connected to a device of the model
    window->session().CurrentModelRange.KSM_Connected = true;
    window->session().CurrentModelRange.Setup_Enable = true;
    window->session().CurrentModelRange.KSM_Protocol = 3;
    window->session().CurrentModelRange.Enable_USB = true;
    window->session().CurrentModelRange.Range_USBListEnable = true;
    TKSM_USBList &files = device().KSM_USBList;
    files.USBList_Valid = true;
    files.USBList_Error = false;
    files.USBList_FileCount = 1;
    files.AddUSB_PictureFile(TKSM_USBFile(5, QStringLiteral("photo5.jpg")));
    TKSM_para &state = device().KSM_Para;
    state.GetWindow_Paras(0).Win_Source = 9;
    state.USB_Disk = 0x8000; // a disk is in
    // Shown while a job runs, as at a read's end.
    window->core().DisableAllControls();
    window->state().m_USBEnabled = true; // the image shows the USB source
    window->Show_USBList(true, state);
    TFKSM_USBList *panel = window->usbListForm();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->m_Enabled);

    // Each step calls a SessionCore member through a pointer, in order. After each one, the
    // panel's enabled state, its picture playing and its play bar must all follow the step's flag.
    // Losing the link (EnableLinkControls) counts as off.
    struct Step {
        const char *what;
        void (SessionCore::*call)();
        bool on;
    };
    const Step steps[] = {
        {"the job ended with a device", &SessionCore::EnableDeviceControls, true},
        {"the next job starts", &SessionCore::DisableAllControls, false},
        {"that job lost the link", &SessionCore::EnableLinkControls, false},
        {"a device again", &SessionCore::EnableDeviceControls, true},
    };
    for (const Step &s : steps) {
        (window->core().*s.call)();
        EXPECT_EQ(panel->m_Enabled, s.on) << s.what;
        EXPECT_EQ(panel->picturePlays(), s.on) << s.what;
        EXPECT_EQ(widgets(panel).rztlbr_USB_PlayBar->isEnabled(), s.on) << s.what;
    }

    // Without a disk the player stays off, the list usable.
    state.USB_Disk = 0;
    window->core().EnableDeviceControls();
    EXPECT_TRUE(panel->m_Enabled);
    EXPECT_FALSE(widgets(panel).rztlbr_USB_PlayBar->isEnabled());

    // Once the panel has gone, the calls reach nothing.
    window->Show_USBList(false, state);
    ASSERT_EQ(window->usbListForm(), nullptr);
    EXPECT_FALSE(window->dialogs().FKSM_USBList.isOpen());
    window->core().DisableAllControls();
    window->core().EnableDeviceControls();
}

TEST_F(MainWindowShowTest, AModelWithoutFileListsFreesAnEmbeddedListAndShowsThePlayer)
{
    open();
    window->session().CurrentModelRange.Range_USBListEnable = true;
    window->Show_USBList(true, TKSM_para{});
    ASSERT_NE(window->usbListForm(), nullptr);
    window->session().CurrentModelRange.Range_USBListEnable = false;
    // When the model no longer offers file lists, the existing panel is freed, the canvas returns
    // and the player background shows instead of the list. Hiding afterwards hides the player too.
    window->Show_USBList(true, TKSM_para{});
    EXPECT_EQ(window->usbListForm(), nullptr);
    EXPECT_FALSE(child("pnl_Client_Background")->isHidden());
    EXPECT_TRUE(child("rzpnl_USBList_Background")->isHidden());
    EXPECT_FALSE(child("rzpnl_USB_Background")->isHidden());
    window->Show_USBList(false, TKSM_para{});
    EXPECT_TRUE(child("rzpnl_USB_Background")->isHidden());
}

TEST_F(MainWindowShowTest, TheResizedWindowPlacesTheEmbeddedListAgain)
{
    open();
    window->session().CurrentModelRange.Range_USBListEnable = true;
    window->Show_USBList(true, TKSM_para{});
    window->resize(TFKSM_Main::DesignWidth + 100, TFKSM_Main::DesignHeight);
    QApplication::processEvents();
    const QWidget *ribbon = child("rzpgcntrl_Mmenu");
    const TFKSM_USBList *panel = window->usbListForm();
    // After the resize, the panel's right edge lines up with the ribbon's right edge.
    EXPECT_EQ(panel->x() + panel->width(), ribbon->mapTo(window.get(), QPoint(0, 0)).x() + ribbon->width());
}

TEST_F(MainWindowShowTest, ThePromptLineSpeaksOfFastSwitchingBeforeUsb)
{
    for (const int language : {1, 2}) {
        // Each pass opens a new window in that language. The window is closed and the default
        // language restored at the end of each pass, because TearDown only handles the last one.
        open(language);
        window->session().CurrentModelRange.Enable_QuickCut = true;
        window->state().m_USBEnabled = true;
        TKSM_para para;
        para.FastCut_Switch = true;
        window->Show_ModePrompt(para);
        auto *prompt = child<QLabel>("lbl_Prompt_Message");
        // _() translates into the current language, so the expected text follows the pass.
        EXPECT_EQ(prompt->text(), _("Fast mode has been turned on and the screen parameters cannot be "
                                    "manipulated at this time. To modify other parameters, please "
                                    "turn off the fast mode first!"));
        // The whole text fits its line.
        EXPECT_LE(prompt->heightForWidth(prompt->width()), prompt->height()) << language;
        snapshot(window.get(), QStringLiteral("main_window_mode_prompt_%1").arg(language == 1 ? "english" : "chinese"));
        para.FastCut_Switch = false;
        window->Show_ModePrompt(para);
        // With fast switching off and the USB source enabled, the prompt line switches to a USB
        // text.
        EXPECT_TRUE(prompt->text().startsWith(QStringLiteral("USB"))) << prompt->text().toStdString();
        window.reset();
        SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    }
}

// --- Parameter files ---------------------------------------------------------------

TEST_F(MainWindowShowTest, TheExportProposesModelAndTimeAndWritesNoPassword)
{
    open();
    window->session().CurrentModelRange.KSM_Name = QStringLiteral("M");
    window->link().FtagWireless.FWireless_AP_Password = QStringLiteral("ap-secret");
    window->link().FtagWireless.FWireless_STA_Password = QStringLiteral("sta-secret");
    const QString path = folder.filePath(QStringLiteral("export.rscx"));
    // The queued answer is the path the harness's save dialog returns.
    harness.desktop.saveAnswers.push_back(path);
    click("rztb_Config_Export");

    ASSERT_EQ(harness.desktop.saveAsked.size(), 1u);
    const FileDialogRequest &request = harness.desktop.saveAsked.front();
    // The proposed name is the model name "M", a space, a stamp from the harness, and the .rscx
    // extension. It is proposed in the harness's desktop folder.
    EXPECT_EQ(request.fileName, QStringLiteral("M 20200508153007.rscx"));
    EXPECT_EQ(request.folder, harness.desktop.desktopDir);
    EXPECT_TRUE(request.filter.contains(QStringLiteral("(*.rscx)")));
    EXPECT_TRUE(asked(QStringLiteral("Export config to file successfully!")));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The file text must not contain the passwords set above.
    EXPECT_FALSE(text.contains("secret"));
    TJson expected;
    // The exported file must equal a settings document built from the live session and link
    // settings. In that document the station password is empty.
    WriteSettings(window->session(), expected, window->session().SystemSettings, *window->session().DeviceList,
                  SavedLinkSettingsOf(window->link()), window->session().SelectedModelType, window->session().DemoMode,
                  true);
    EXPECT_EQ(TJson::parse(text.toStdString()), expected) << "the settings document";
    EXPECT_EQ(expected["WIFI_STA_Password"], "");
}

TEST_F(MainWindowShowTest, AnExportThatCannotBeWrittenSaysSoAndNothingElse)
{
    open();
    // A regular file named "a file" stands where the export needs a folder, so "a
    // file/export.rscx" cannot be created.
    QFile blocker(folder.filePath(QStringLiteral("a file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    harness.desktop.saveAnswers.push_back(folder.filePath(QStringLiteral("a file/export.rscx")));
    click("rztb_Config_Export");
    ASSERT_EQ(harness.prompts.asked.size(), 1u);
    EXPECT_EQ(harness.prompts.asked.front().icon, PromptIcon::Warning);
    // Exactly one prompt is asked: a warning, with no success message after it.
    EXPECT_FALSE(harness.prompts.asked.front().text.contains(QStringLiteral("successfully")));

    harness.prompts.asked.clear();
    // No answer is queued, so the save dialog counts as cancelled and no prompt follows.
    click("rztb_Config_Export"); // the dialog cancelled
    EXPECT_TRUE(harness.prompts.asked.empty());
}

TEST_F(MainWindowShowTest, OntoAFullDiskTheExportAndTheCloseKeepTheOldFilesAndSayWhyInTheInterfaceLanguage)
{
    if (!InPrivateMounts())
        return; // it ran in a process of its own, whose outcome is this test's
    // The settings folder is a small disk of its own; the export goes there too.
    const QString settings = harness.settingsPath();
    // The disk is 256 in the unit FullDisk takes, mounted over the settings folder. The earlier
    // file written below also lands on it.
    FullDisk disk(256, QFileInfo(settings).absolutePath());
    ASSERT_TRUE(disk.mounted()) << disk.why().toStdString();
    open(2);
    const QString earlier = disk.filePath(QStringLiteral("earlier.rscx"));
    QFile file(earlier);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The earlier file's 17 bytes are written before the disk is filled, so there is something to
    // keep.
    ASSERT_EQ(file.write(R"({"LanguageID": 3})"), 17);
    file.close();
    const QByteArray earlierBytes = readAll(earlier);
    const QByteArray settingsBytes = readAll(settings);
    ASSERT_FALSE(settingsBytes.isEmpty());
    ASSERT_TRUE(disk.fill());

    const QString noRoom = _("no room is left on the disk");
    // In the Chinese interface, the reason must come back translated.
    EXPECT_NE(noRoom, QStringLiteral("no room is left on the disk")) << "said in Chinese";
    harness.desktop.saveAnswers.push_back(earlier);
    click("rztb_Config_Export");
    ASSERT_EQ(harness.prompts.asked.size(), 1u);
    EXPECT_EQ(harness.prompts.asked.front().icon, PromptIcon::Warning);
    // Exporting over the existing file fails with a warning that names the file and the translated
    // reason. The old bytes stay unchanged.
    EXPECT_EQ(harness.prompts.asked.front().text.toStdString(),
              _("%1 could not be written (%2); the previous file is kept.").arg(earlier, noRoom).toStdString());
    EXPECT_EQ(readAll(earlier), earlierBytes);

    harness.prompts.asked.clear();
    // The close still succeeds. Its failed settings save is reported in one warning, the heading
    // and the file line separated by a newline, and the settings file keeps its earlier bytes.
    EXPECT_TRUE(window->close());
    ASSERT_EQ(harness.prompts.asked.size(), 1u);
    EXPECT_EQ(harness.prompts.asked.front().icon, PromptIcon::Warning);
    EXPECT_EQ(harness.prompts.asked.front().text.toStdString(),
              (_("The settings could not be saved.") + QLatin1Char('\n')
               + _("%1 could not be written (%2); the previous file is kept.").arg(settings, noRoom))
                  .toStdString());
    EXPECT_EQ(readAll(settings), settingsBytes);
}

TEST_F(MainWindowShowTest, AnImportCancelledAtTheQuestionOpensNoDialog)
{
    open();
    click("rztb_Config_Import");
    // The question is asked, but without an Ok answer no file dialog is opened.
    EXPECT_TRUE(asked(ImportQuestion));
    EXPECT_TRUE(harness.desktop.openAsked.empty());
}

TEST_F(MainWindowShowTest, AnOlderSettingsFileMergesAndThePagesShowIt)
{
    open();
    harness.prompts.answer(ImportQuestion, PromptAnswer::Ok);
    harness.desktop.openAnswers.push_back(writeParameterFile("older.sc", {{model, 1, 33}}));
    click("rztb_Config_Import");

    ASSERT_EQ(harness.desktop.openAsked.size(), 1u);
    // The open dialog's filter accepts the older .sc extension as well.
    EXPECT_TRUE(harness.desktop.openAsked.front().filter.contains(QStringLiteral("*.sc")));
    EXPECT_EQ(device().KSM_FilePara.Brightness, 33);
    // The imported brightness of 33 reaches both the device's file parameters and the brightness
    // control on the page.
    EXPECT_EQ(child<SpinEdit>("RzSpinEditEx_Effect_Bright")->Value(), 33);
    EXPECT_TRUE(asked(QStringLiteral("Import config from file successfully!\nYou can set the parameters by "
                                     "its load buttons!")));
    EXPECT_TRUE(harness.worker.requests.empty()) << "an import sends nothing";
}

TEST_F(MainWindowShowTest, AFileWithAStrayByteImportsItsUtfEightNamesAndTellsWhatWasReadPerByte)
{
    open();
    harness.prompts.answer(ImportQuestion, PromptAnswer::Ok);
    QFile file(folder.filePath(QStringLiteral("stray.rscx")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte that is not UTF-8 in the access point's name, a Chinese name in UTF-8.
    file.write("{\"WIFI_AP_SSID\": \"AP\xFF\", \"Ksm\": [{\"KSM_Type\": " + QByteArray::number(model)
               + ", \"Address_No\": 1, \"Brightness\": 33, \"Source_Paras\": [{\"Source_ID\": 1, "
                 "\"Source_Name_Str\": \"\xE5\x90\x8D\xE5\xAD\x97\"}]}]}");
    file.close();
    harness.desktop.openAnswers.push_back(file.fileName());
    click("rztb_Config_Import");

    EXPECT_EQ(device().KSM_FilePara.Brightness, 33);
    ASSERT_EQ(device().KSM_FilePara.Source_ParaCount(), 1);
    EXPECT_EQ(device().KSM_FilePara.GetSource_Paras(0).CustName_Str, QStringLiteral("\u540D\u5B57"));
    // Two prompts are asked: the import question first, then the report. The report is a warning
    // that adds the names of the keys whose text was read one character per byte.
    ASSERT_EQ(harness.prompts.asked.size(), 2u);
    EXPECT_EQ(harness.prompts.asked[1].text.toStdString(),
              "Import config from file successfully!\nYou can set the parameters by its load buttons!\n"
              "Texts of the file that are not UTF-8 (\"WIFI_AP_SSID\") were read one character per byte; please "
              "check them.");
    EXPECT_EQ(harness.prompts.asked[1].icon, PromptIcon::Warning);
}

TEST_F(MainWindowShowTest, AFileOfAnotherModelIsToldAndChangesNothing)
{
    open();
    harness.prompts.answer(ImportQuestion, PromptAnswer::Ok);
    const Word bright = Word(child<SpinEdit>("RzSpinEditEx_Effect_Bright")->Value());
    // The file's device has type model + 1, so it does not match the device's type.
    harness.desktop.openAnswers.push_back(writeParameterFile("other.rscx", {{Word(model + 1), 1, 33}}));
    click("rztb_Config_Import");
    EXPECT_TRUE(asked(QStringLiteral("Video processor type is different!")));
    EXPECT_FALSE(askedStartingWith(QStringLiteral("Import config from file successfully")));
    // Nothing is imported, and the brightness control keeps its earlier value.
    EXPECT_EQ(child<SpinEdit>("RzSpinEditEx_Effect_Bright")->Value(), bright);
}

TEST_F(MainWindowShowTest, AFileThatIsNoSettingsDocumentOrMatchesNoDeviceIsToldPlainly)
{
    open();
    harness.prompts.answer(ImportQuestion, PromptAnswer::Ok);
    QFile broken(folder.filePath(QStringLiteral("broken.rscx")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{ not json");
    broken.close();
    harness.desktop.openAnswers.push_back(broken.fileName());
    click("rztb_Config_Import");
    EXPECT_TRUE(asked(QStringLiteral("The file %1 cannot be imported.\nIts contents are damaged or of another kind.\n"
                                     "Nothing was imported.")
                          .arg(broken.fileName())));

    // The device is at address 4, while the window's device is at address 1, so nothing in the
    // file matches it.
    harness.desktop.openAnswers.push_back(writeParameterFile("elsewhere.rscx", {{model, 4, 33}}));
    click("rztb_Config_Import");
    EXPECT_TRUE(askedStartingWith(QStringLiteral("No device in the file matches")));
    EXPECT_FALSE(askedStartingWith(QStringLiteral("Import config from file successfully")));
    EXPECT_NE(device().KSM_FilePara.Brightness, 33);
}

TEST_F(MainWindowShowTest, TaskListsOfAFileAreReadOnlyForAModelWithASchedule)
{
    const char *tasks = R"({"KSM_TaskLists": [{"KSM_TaskList": [{"Task_Number": 0, "Task_State": 1}]}]})";
    // A fresh window for each pass. Without a schedule the file's task list is ignored (0 tasks);
    // with one, the device ends up with 8 tasks.
    for (const bool schedule : {false, true}) {
        open();
        window->session().CurrentModelRange.Enable_Schedule = schedule;
        device().KSM_TaskList.ClearKSM_Tasks();
        harness.prompts.answer(ImportQuestion, PromptAnswer::Ok);
        harness.desktop.openAnswers.push_back(writeParameterFile("tasks.rscx", {{model, 1, 33}}, tasks));
        click("rztb_Config_Import");
        EXPECT_EQ(device().KSM_TaskList.KSM_TaskCount(), schedule ? 8 : 0) << schedule;
        window.reset();
    }
}

TEST_F(MainWindowShowTest, LoadingTheParametersSendsTheWholeEditedSetOutsideDemoMode)
{
    open();
    // Demo mode disables the button; its handler, reached all the same, holds
    // back as well.
    auto *load = child<QToolButton>("rztb_Paras_Send");
    EXPECT_FALSE(load->isEnabled());
    window->session().CurrentModelRange.KSM_Protocol = 1;
    // Emitting the signal directly reaches the handler even though the button is disabled.
    emit load->clicked();
    EXPECT_TRUE(harness.worker.requests.empty()) << "demo mode sends nothing";
    EXPECT_TRUE(harness.prompts.asked.empty());

    window->session().DemoMode = false;
    window->session().CurrentModelRange.KSM_Protocol = 1;
    device().KSM_FilePara.Brightness = 61;
    window->state().m_ApplyAll = true;
    // Enables the window's controls, including the send button, as a finished connection would.
    window->Init_Enablechange(true, true); // as a connection leaves the window
    click("rztb_Paras_Send");
    ASSERT_EQ(harness.worker.requests.size(), 1u);
    const RecordedRequest &r = harness.worker.requests.front();
    // One request is sent: the setup job, in the ParaSetSign form with the special sign 0xFFFF. It
    // carries the device's type and address, the apply-all flag, and the edited parameter set with
    // brightness 61.
    EXPECT_EQ(r.sendType, SendType_KSM_SetupParas);
    EXPECT_EQ(r.form, RequestForm::ParaSetSign);
    EXPECT_EQ(r.nSpecialSign, 0xFFFF);
    EXPECT_EQ(r.szMessagestr, QStringLiteral("Setting video processor parameters"));
    EXPECT_EQ(std::tuple(r.nksmtype, r.nAddress_No, r.bApplyAll), std::tuple(model, Byte(1), true));
    ASSERT_TRUE(r.paras);
    EXPECT_EQ(r.paras->Brightness, 61);

    // Protocol 4 leads to no request.
    window->session().CurrentModelRange.KSM_Protocol = 4;
    click("rztb_Paras_Send");
    EXPECT_EQ(harness.worker.requests.size(), 1u) << "no family of the protocol";
    window->session().CurrentModelRange.KSM_Protocol = 1;
    // A busy link also leads to no request, so the count stays at one.
    harness.worker.linkBusy = true;
    click("rztb_Paras_Send");
    EXPECT_EQ(harness.worker.requests.size(), 1u) << "a busy link";
}

} // namespace
