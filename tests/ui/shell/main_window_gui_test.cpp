/*
 * Builds the real main window through MainWindowHarness and checks it from outside. The harness
 * supplies the settings path and catalogue path, a worker that records each request, and prompts
 * that record each box asked and can be given answers. A test makes the window, shows it and runs
 * pending events. It then compares the recorded requests and prompts, the named child controls and
 * the settings and key files on disk against texts built with _() in the language in force. The
 * free helpers between the tests build expected box texts, or read back stored and reopened Wi-Fi
 * passwords. Many cases repeat for each entry of CheckedLanguages and CheckedThemes.
 */
#include "ui/shell/main_window.h"

#include "model/catalog.h"
#include "model/session.h"
#include "link/link_settings.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "model/full_disk.h"
#include "model/secret_box.h"
#include "model/settings_file.h"
#include "model/theme_palette.h"
#include "model/translation.h"
#include "model/unreadable_file.h"
#include "model/watched_pipe.h"
#include "ui/common/caption.h"
#include "ui/common/control_colors.h"
#include "ui/common/spin_edit.h"
#include "ui/shell/message_box_prompts.h"
#include "ui/support/main_window_harness.h"
#include "ui/support/page_checks.h"
#include "ui/support/snapshot.h"
#include "ui/support/theme_in_force.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <sys/stat.h>

namespace {

// Source text of the box shown when a close is refused; the test passes it through _() before
// counting, so it matches whichever language the window switched to.
const QString CloseRefused = QStringLiteral(
    "Is communication, please close the window again after the communication is complete!");

// Each test gets a fresh harness; tests that start the window in another language leave that
// language behind through SwitchLanguage, so TearDown puts the default back before the next test.
class MainWindowTest : public testing::Test
{
protected:
    void TearDown() override { SwitchLanguage(nullptr, DefaultLanguageIndex, false); }

    // Defaults to QObject so that non-widget children such as the tmr_ timers can be found by name
    // too; findChild searches recursively and yields null when no child of type T carries the
    // name.
    template <class T = QObject>
    T *child(QWidget *w, const char *name)
    {
        return w->findChild<T *>(QString::fromLatin1(name));
    }

    // Holds the recorded worker requests and asked prompts that the tests inspect after each step.
    MainWindowHarness harness;
};

TEST_F(MainWindowTest, EveryControlOfTheFrameCarriesItsName)
{
    auto window = harness.make();
    // The names are looked up only on a window whose start went through, so that a missing control
    // is told apart from a failed start.
    ASSERT_TRUE(window->started());
    // Grouped as the window's parts; timers and menus are in the list as well, which is why
    // child() is looked up as QObject here.
    const char *const names[] = {
        // frame
        "rzpnl_MainTitle", "rztlbr_MTools", "rztb_MTools_UIColor", "rztb_Language", "rztlbr_Mmenu",
        "rztb_Device", "rztb_Source", "rztb_Option", "rztb_Demon", "rzpgcntrl_Mmenu",
        "rztbsht_Source", "rztbsht_Option", "rzgrpbr_SMenu", "rzgrp_ParasSet", "rzgrp_Funcset",
        "rzgrp_ParasSetItems0", "rzgrp_FuncSetItems0", "rzgrp_FuncSetItems1", "rzgrp_FuncsetItems2",
        "rzgrp_FuncSetItems3", "rzgrp_FuncSetItems9", "rzpgcntrl_Settings", "pnl_Client_Background",
        "rzstsbr_Bottom", "rzstspn_CommunicationInfo", "rzstspn_Percent", "rzprgrsts_Progress",
        "tmr_ReadBack", "tmr_ReConnect",
        // menus
        "advpmn_UIColor", "mni_UIColor_Classical", "mni_UIColor_Dark", "mni_UIColor_Gray",
        "advpmn_Language", "mni_Automatic", "mni_English", "mni_SigleChinese",
        "mni_ComplexChinese", "mni_Russian", "advpmn_Demo", "advpmn_Communication",
        "mni_Communication", "advpmn_Source", "mni_Win1_Source", "mni_Win4_Source",
        "advpmn_Source_Name", "mni_Source_Name", "advpmn_USB_Play", "mni_USB_Single",
        "mni_USB_Full", "advpmn_Mode_User", "mni_Mode_User_Name", "advpmn_Other_Testpattern",
        "mni_Testpattern_8",
        // ribbon
        "rzpnl_Window", "rztb_Win_Select", "rzpgcntrl_Source", "rztbsht_Win1_Source",
        "rztlbr_Win4_Source", "rztb_Win1_Source1", "rztb_Win4_Source7", "rzpnl_Switch_Background",
        "rztb_Switch_Fast", "rzpnl_USB_Background", "rztlbr_USB", "rztb_USB_Circle", "edt_USB_Status",
        "rzpnl_USBList_Background", "rztb_USB_PicTime", "rzpnl_WIFIScreen_Background",
        "rztb_WIFIScreen", "rztb_Paras_Send", "rztb_Config_Import", "rztb_Config_Export",
        "rzpnl_Schedule_Background", "rztb_Schedule_Timing", "rztb_Schedule_Task",
        "rzpnl_Custom_Name_Background", "rztb_Custom_Name",
        // client area
        "rzpnl_DrawBoard_Title", "rztlbr_QMenu", "rztb_QMenu_Add", "rztb_QMenu_Setup",
        "scrlbx_Picture", "rzpnl_Prompt", "rzpnl_Prompt_Message", "lbl_Prompt_Message",
        "rzpnl_DrawBoard_SizeMove", "lbl_SizeMove", "advtrckbr_SizeMove",
        // the pages and a few of their controls
        "rztbsht_LEDscreen", "rzbtbtn_LEDScreen_Close", "rzpgcntrl_LED", "rztbsht_LED_H",
        "rztbsht_LED_M", "cbb_Splic_mode", "RzSpinEditEx_LED_Out4_Y", "rzbtbtn_LEDscreen",
        "cbb_M_Out_ResoOrd", "lbl_Splic_Out_Copy_Range", "img_Splic_Horizontal_4",
        "rztbsht_Winlayout", "rzpgcntrl_Winlayout", "RzSpinEditEx_layout_Win4_Y",
        "cbb_layout_Win4_status", "rztb_layout_Win1_rotation_HV", "rztb_layout_Win2_Rotation_N",
        "rzgrpbx_layout_hotspare", "cbb_layout_Graphic_BackColor", "tmr_WindowSend",
        "rztbsht_Cut", "cbb_Cut_Status", "RzSpinEditEx_Cut_Crop_Y", "rztbsht_Effect",
        "advtrckbr_Effect_Audio_Volume_H", "RzSpinEditEx_Effect_Dycontrast", "tmr_Effect_Bright",
        "rztbsht_Mode", "rztb_Mode_User_16", "lst_Mode_User", "rztb_Mode_Fixed_Horizontal_Other",
        "rzpnl_Mode_User_BackGround", "rztbsht_EDID", "cbb_EDID_Source", "RzSpinEdit_VGA_X",
        "rzpnl_CVBS_ADC", "tmr_VGA_Y", "rztbsht_Other", "cbb_Other_LOGOType",
        "btn_Other_Testpattern", "img_Other_LOGO_Custom", "rztbsht_Upgrade",
        "lst_Upgrade_VersionList", "chk_Upgrade_ResParas", "rzbtbtn_Upgrade_Single",
    };
    // The name is streamed into the failure so each absent control is reported on its own and the
    // loop goes on past it.
    for (const char *name : names)
        EXPECT_NE(child(window.get(), name), nullptr) << name;
    // Spin edits are the project's spin edit everywhere.
    EXPECT_NE(child<SpinEdit>(window.get(), "RzSpinEdit_VGA_Y"), nullptr);
    // Looked up typed: findChild<SpinEdit *> yields null when an object of that name exists but is
    // of another class, so this proves the type and not only the name.
    EXPECT_NE(child<SpinEdit>(window.get(), "RzSpinEditEx_M_Out_ResoFreq"), nullptr);
}

TEST_F(MainWindowTest, AFirstStartShowsTheLedPageAndWritesTheSettingsAtClose)
{
    auto window = harness.make();
    ASSERT_TRUE(window->started());
    // A control handler must not run while the window resets its pages.
    int handlerRuns = 0;
    for (QComboBox *list : window->findChildren<QComboBox *>())
        QObject::connect(list, &QComboBox::currentIndexChanged, [&] { ++handlerRuns; });
    for (SpinEdit *edit : window->findChildren<SpinEdit *>())
        QObject::connect(edit, &SpinEdit::changed, [&] { ++handlerRuns; });
    for (QSlider *bar : window->findChildren<QSlider *>())
        QObject::connect(bar, &QSlider::valueChanged, [&] { ++handlerRuns; });
    window->show();
    // Lets queued work from show(), such as zero-delay timers, run before anything is checked.
    QApplication::processEvents();

    // Zero means the reset during show set values without any change handler firing.
    EXPECT_EQ(handlerRuns, 0);
    EXPECT_FALSE(window->session().DemoMode);
    // No settings file was written, so the session holds the catalogue's "Unconnected" record.
    EXPECT_EQ(window->session().CurrentModelRange.KSM_Name, QStringLiteral("Unconnected"));
    EXPECT_EQ(window->windowTitle(),
              BuildCaption(window->session(), QString::fromLatin1(MainWindowTitle), QString(), false));
    auto *settings = child<QTabWidget>(window.get(), "rzpgcntrl_Settings");
    EXPECT_EQ(settings->currentWidget()->objectName(), QStringLiteral("rztbsht_LEDscreen"));
    // The first group item is marked as chosen by the accent colour and its checked state, while
    // the next item keeps the plain text colour.
    EXPECT_EQ(fontColorOf(child<QWidget>(window.get(), "rzgrp_FuncSetItems0")), ThemeAccentColor);
    EXPECT_EQ(fontColorOf(child<QWidget>(window.get(), "rzgrp_FuncSetItems1")), ThemeTextColor);
    EXPECT_TRUE(child<QToolButton>(window.get(), "rzgrp_FuncSetItems0")->isChecked());
    EXPECT_EQ(child<QTabWidget>(window.get(), "rzpgcntrl_Mmenu")->currentWidget()->objectName(),
              QStringLiteral("rztbsht_Source"));
    EXPECT_EQ(child<QTabWidget>(window.get(), "rzpgcntrl_Source")->currentWidget()->objectName(),
              QStringLiteral("rztbsht_Win1_Source"));
    EXPECT_EQ(child<QToolButton>(window.get(), "rztb_Win_Select")->text(), _("Image 1"));
    // The progress bar stays hidden while nothing is being transferred.
    EXPECT_TRUE(child<QWidget>(window.get(), "rzprgrsts_Progress")->isHidden());
    // The zoom bar stands at the canvas's fit scale and the label says so.
    TImgSizeMove *canvas = window->canvas();
    ASSERT_NE(canvas, nullptr);
    auto *bar = child<QSlider>(window.get(), "advtrckbr_SizeMove");
    // The slider can only hold values in its range, so the fit scale is clamped first; for example
    // a fit scale of 250 on a slider whose maximum is 200 is expected to read 200.
    EXPECT_EQ(bar->value(), std::clamp(canvas->fscale(), bar->minimum(), bar->maximum()));
    EXPECT_EQ(child<QLabel>(window.get(), "lbl_SizeMove")->text(),
              _("Scale: ") + QString::number(bar->value()) + QLatin1Char('%'));
    // The splice limits of the "Unconnected" record.
    EXPECT_EQ(child<QLabel>(window.get(), "lbl_Splic_Out_Field_Tip")->text(),
              _("Maximum pixel: %d0K dots").replace(QLatin1String("%d"), QLatin1String("885")));
    // With the placeholder "%d" replaced, the tip above reads "Maximum pixel: 8850K dots" in the
    // untranslated text; the LED width minimum 1024 comes from the same record.
    EXPECT_EQ(window->state().led.m_LED_W_Min, 1024u);
    // The automatic connection has started.
    ASSERT_EQ(harness.worker.requests.size(), 1u);
    // The single request is the connecting one, addressed to this window's handle.
    EXPECT_EQ(harness.worker.requests.front().sendType, SendType_KSM_Connecting);
    EXPECT_EQ(harness.worker.requests.front().hdl, window->hdl());
    EXPECT_EQ(window->session().SystemSettings.nLanguageID, 2); // a first start is in Simplified Chinese
    // Pictures are only written for a person to look at when LEDPROC_SNAPSHOTS is set.
    snapshot(window.get(), QStringLiteral("main_window_first_start"));

    // Nothing is communicating, so close() is accepted; the settings are written during it and no
    // box is asked.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(QFileInfo::exists(harness.settingsPath()));
    EXPECT_TRUE(harness.prompts.asked.empty());
    // The worker is stopped exactly once on the way down.
    EXPECT_TRUE(window->core().shutDown());
    EXPECT_EQ(harness.worker.shutdownCalls, 1);
}

TEST_F(MainWindowTest, ASavedDemoModelOpensInDemoModeWithoutTraffic)
{
    // The first demo model the catalogue offers; zero would mean the catalogue has none, and the
    // test needs one.
    const Word model = MainWindowHarness::firstDemoModel();
    ASSERT_NE(model, 0);
    // The model number is put into the JSON with arg() before it is written as the settings file.
    harness.writeSettings(QStringLiteral(R"({"LanguageID": 1, "KSM_Demo": true, "KSM_Type": %1})")
                              .arg(model)
                              .toUtf8());
    auto window = harness.make();
    window->show();
    QApplication::processEvents();
    EXPECT_TRUE(window->session().DemoMode);
    EXPECT_EQ(window->session().SelectedModelType, model);
    // On failure the whole title is printed so the wrong suffix can be seen.
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("( Demo mode )")))
        << window->windowTitle().toStdString();
    EXPECT_TRUE(window->state().m_Enabled);
    // Demo mode talks to no device: not even the connecting request is sent.
    EXPECT_TRUE(harness.worker.requests.empty());
    snapshot(window.get(), QStringLiteral("main_window_demo_english"));
}

TEST_F(MainWindowTest, ASavedDemoModelTheCatalogueLacksOpensUnconnected)
{
    // Model number 1 is taken as one the catalogue lacks, so the demo flag is dropped.
    harness.writeSettings(R"({"KSM_Demo": true, "KSM_Type": 1})");
    auto window = harness.make();
    window->show();
    QApplication::processEvents();
    EXPECT_FALSE(window->session().DemoMode);
    EXPECT_EQ(window->session().CurrentModelRange.KSM_Name, QStringLiteral("Unconnected"));
    EXPECT_EQ(window->windowTitle(),
              BuildCaption(window->session(), QString::fromLatin1(MainWindowTitle), QString(), false));
    // The fallback to "Unconnected" also sends no connecting request.
    EXPECT_TRUE(harness.worker.requests.empty());
}

TEST_F(MainWindowTest, TheUserModePanelFollowsTheDevicesUserModeCount)
{
    tag_KSM_Info info;
    info.Address_No = 1;
    // Twelve user modes for the device at address 1 decide the panel's row count.
    info.User_Count = 12;
    auto window = harness.make();
    window->session().DeviceInfoList = {info};
    window->resize(TFKSM_Main::DesignWidth, 520);
    window->show();
    auto *settings = child<QTabWidget>(window.get(), "rzpgcntrl_Settings");
    settings->setCurrentWidget(child<QWidget>(window.get(), "rztbsht_Mode"));
    // Shrunk after the Mode page is current, so the layout is redone with that page shown.
    window->resize(TFKSM_Main::DesignWidth, 500);
    QApplication::processEvents();
    const int row = child<QWidget>(window.get(), "rztb_Mode_User_1")->height();
    const int box = child<QWidget>(window.get(), "advscrlbx_Mode_User")->height();
    const int panel = child<QWidget>(window.get(), "rzpnl_Mode_User_BackGround")->height();
    // Without this the scroll box could hold all rows and the panel height would prove nothing.
    ASSERT_LT(box, 12 * row); // the window is small enough for the rule to show
    // The panel grows to every row while the scroll box shows only part; with rows 24 high it must
    // be 288.
    EXPECT_EQ(panel, 12 * row);
}

TEST_F(MainWindowTest, ClosingDuringAFirmwareUpdateIsRefusedAndDuringAReadPutOff)
{
    auto window = harness.make();
    window->show();
    QApplication::processEvents();

    // The shared flag of the worker says a transfer is running; FSendType decides how close()
    // treats it.
    harness.worker.shared.Communicating = true;
    window->link().FSendType = SendType_KSM_UpdateFirmware;
    // A firmware update cannot be interrupted: the close is refused, with one box, and not put off
    // for later.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(harness.prompts.count(_(CloseRefused)), 1);
    EXPECT_FALSE(window->closeDeferred());

    // A parameter read can finish first: the close is again refused, but remembered as deferred,
    // and no second box is asked.
    window->link().FSendType = SendType_KSM_ReadParas;
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->closeDeferred());
    EXPECT_EQ(harness.prompts.asked.size(), 1u);
    // A refused or deferred close writes no settings.
    EXPECT_FALSE(QFileInfo::exists(harness.settingsPath()));

    harness.worker.shared.Communicating = false;
    // Once the transfer is over, close() goes through and writes the settings file.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(QFileInfo::exists(harness.settingsPath()));
}

TEST_F(MainWindowTest, AFailedSettingsWriteAtCloseIsShown)
{
    auto window = harness.make();
    window->show();
    QApplication::processEvents();
    // A file where the settings folder should be: the write cannot succeed.
    const QString folder = QFileInfo(harness.settingsPath()).absolutePath();
    // Only the parent of the settings folder is made; the folder's own name is then taken by a
    // plain file.
    QDir().mkpath(QFileInfo(folder).absolutePath());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A failed write does not stop the window from closing; it is only told, as one warning with
    // two lines.
    EXPECT_TRUE(window->close());
    ASSERT_EQ(harness.prompts.asked.size(), 1u);
    EXPECT_EQ(harness.prompts.asked[0].text, _("The settings could not be saved.") + QLatin1Char('\n')
                                                 + _("The folder %1 cannot be created.")
                                                       .arg(QDir::toNativeSeparators(folder)));
    EXPECT_EQ(harness.prompts.asked[0].icon, PromptIcon::Warning);
}

TEST_F(MainWindowTest, AnUnusableSettingsFileIsToldOnceTheWindowShowsInItsLanguage)
{
    // Text that is not a usable settings file, so the defaults are used.
    harness.writeSettings("[1, 2"); // unusable: the defaults, which start in Simplified Chinese
    auto window = harness.make();
    window->show();
    // The box is not asked during show() itself but from the event loop afterwards, by which time
    // the window's language is in force.
    EXPECT_TRUE(harness.prompts.asked.empty());
    QApplication::processEvents();
    ASSERT_EQ(currentLanguage(), QStringLiteral("zh_cn"));
    ASSERT_EQ(harness.prompts.asked.size(), 1u);
    const QString path = QDir::toNativeSeparators(harness.settingsPath());
    const QString first = _("The settings file %1 cannot be used.").arg(path);
    // Guards the check: if the text had no translation, matching it would not show which language
    // the box used.
    ASSERT_NE(first, QStringLiteral("The settings file %1 cannot be used.").arg(path)) << "translated";
    const QString &text = harness.prompts.asked[0].text;
    EXPECT_TRUE(text.startsWith(first + QLatin1Char('\n') + _("Its contents are damaged or of another kind.")))
        << text.toStdString();
    // startsWith leaves room for further lines after the two that are compared.
    EXPECT_EQ(harness.prompts.asked[0].caption, _("Prompt"));
}

TEST_F(MainWindowTest, ASettingsFileThatIsAPipeNeitherBlocksTheStartNorIsWrittenOver)
{
    const QString path = harness.settingsPath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    // Makes a FIFO at the settings path and notes whether anything opens it; a blocking open of a
    // FIFO waits for its other end, which would hang the start.
    WatchedPipe pipe(path);
    ASSERT_TRUE(pipe.made());
    auto window = harness.make();
    window->show();
    QApplication::processEvents();
    ASSERT_TRUE(window->started());
    // The start must judge the path without opening it, so the pipe is neither read nor backed up.
    EXPECT_FALSE(pipe.opened()) << "neither read nor copied";
    ASSERT_EQ(harness.prompts.asked.size(), 1u);
    EXPECT_TRUE(harness.prompts.asked[0].text.contains(_("It is not a regular file.")));
    // System is included so that the FIFO itself is listed; a single entry shows no copy was made
    // beside it.
    EXPECT_EQ(QFileInfo(path).dir().entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("ScreenList.sc")})
        << "no copy of a pipe";

    EXPECT_TRUE(window->close());
    // The close adds the second box: nothing is written to the pipe.
    ASSERT_EQ(harness.prompts.asked.size(), 2u);
    EXPECT_EQ(harness.prompts.asked[1].text,
              _("The settings could not be saved.") + QLatin1Char('\n')
                  + _("%1 is not a regular file or a link to one; nothing was written to it and it was left as it "
                      "is.")
                        .arg(QDir::toNativeSeparators(path)));
    // lstat looks at the path itself, not at any target, to show it is still the same FIFO.
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_FALSE(pipe.opened());
}

// The passwords of the settings file at path, as the next start reads them.
SavedWireless passwordsAt(const QString &path)
{
    // A fresh session and link, so the passwords come only from the file, as a new start would
    // read them.
    TSession session;
    SavedLinkSettings link;
    SettingsStartReport report;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
    // void; the start notice is printed when the load fails.
    EXPECT_TRUE(LoadSettingsAtStart(session, path, {}, link, report)) << settingsStartNotice(report).toStdString();
    return link.tagWireless;
}

TEST_F(MainWindowTest, AKeyFileThatCannotBeUsedIsSetAsideAtCloseAndToldInTheInterfaceLanguage)
{
    // An older settings file with a plain password, a folder in the key's
    // place, and a password typed as the Wi-Fi dialog stores it.
    const QString settings = harness.settingsPath();
    // The key file's path is derived from the settings path, so it lies in the same folder.
    const QString key = secretKeyPathFor(settings);
    const QDir config = QFileInfo(settings).dir();
    for (const CheckedLanguage &language : CheckedLanguages) {
        SCOPED_TRACE(language.code);
        harness.prompts.asked.clear();
        // The folder is cleared each round, so no key or set-aside entry from the previous
        // language remains.
        QDir(config.path()).removeRecursively();
        harness.writeSettings(
            QStringLiteral(R"({"LanguageID": %1, "WIFI_AP_Password": "plain-ap-1"})").arg(language.index).toUtf8());
        // A folder where the key file should be, which the close cannot use as a key.
        ASSERT_TRUE(QDir().mkpath(key));
        auto window = harness.make();
        window->show();
        QApplication::processEvents();
        // A password stored in plain text is read without the key, so the start asks nothing.
        EXPECT_TRUE(harness.prompts.asked.empty()) << "a plain password needs no key to be read";
        window->link().FtagWireless.FWireless_STA_Password = QStringLiteral("typed-sta");

        const QString first = _("The key file %1 of the Wi-Fi passwords cannot be used.").arg(key);
        // Index 1 is skipped because its text is expected to equal the source; every other
        // language must give a different text.
        if (language.index != 1) {
            EXPECT_NE(first, QStringLiteral("The key file %1 of the Wi-Fi passwords cannot be used.").arg(key));
        }
        const QString why = _("It is not a regular file.");
        const QString kept = _("It was kept as %1, and the passwords are sealed with a new key.");
        EXPECT_TRUE(window->close());
        // Whatever stood at the key's name is kept under a damaged- name; the pattern and System
        // flag find it whatever kind of entry it is.
        const QStringList aside =
            config.entryList({QStringLiteral("ScreenList.key.damaged-*")}, QDir::AllEntries | QDir::System);
        ASSERT_EQ(aside.size(), 1);
        ASSERT_EQ(harness.prompts.asked.size(), 1u);
        EXPECT_EQ(harness.prompts.asked[0].text.toStdString(),
                  (first + QLatin1Char('\n') + why + QLatin1Char('\n') + kept.arg(config.filePath(aside[0])))
                      .toStdString());
        EXPECT_EQ(harness.prompts.asked[0].icon, PromptIcon::Warning);
        // The window is destroyed before the file is read back, so nothing more is written to it.
        window.reset();

        QFile saved(settings);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        // The plain AP password must no longer appear in the file: it is now stored sealed.
        EXPECT_FALSE(saved.readAll().contains("plain-ap-1"));
        const SavedWireless back = passwordsAt(settings);
        EXPECT_EQ(back.Wireless_AP_Password, QStringLiteral("plain-ap-1"));
        EXPECT_EQ(back.Wireless_STA_Password, QStringLiteral("typed-sta"));
        // Reset inside the loop as well, so the next round's expected texts are not built in this
        // round's language.
        SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    }
}

// The two passwords of the settings file at path as it stores them.
std::pair<std::string, std::string> storedPasswords(const QString &path)
{
    // Reads the file as JSON and returns the two fields as stored, sealed or plain, without
    // opening them.
    std::optional<TJson> doc;
    EXPECT_TRUE(LoadProjectFile(path, doc));
    // A load failure yields an empty pair; an absent field yields an empty string through
    // value()'s default.
    if (!doc)
        return {};
    return {doc->value("WIFI_AP_Password", std::string()), doc->value("WIFI_STA_Password", std::string())};
}

// Settings in the language of languageIndex whose two passwords an earlier
// close sealed with a key beside them, in a settings folder made anew.
void sealedAtAnEarlierClose(const MainWindowHarness &harness, int languageIndex)
{
    const QString settings = harness.settingsPath();
    // Removes the whole settings folder, key included, so each call starts without one.
    QDir(QFileInfo(settings).absolutePath()).removeRecursively();
    harness.writeSettings(
        QStringLiteral(R"({"LanguageID": %1, "WIFI_AP_Password": "plain-ap-1", "WIFI_STA_Password": "plain-sta-2"})")
            .arg(languageIndex)
            .toUtf8());
    TSession earlier;
    SavedLinkSettings link;
    SettingsStartReport report;
    // Loading and saving as an earlier run would: the save seals both plain passwords and makes a
    // key beside the file.
    ASSERT_TRUE(LoadSettingsAtStart(earlier, settings, {}, link, report));
    ASSERT_TRUE(SaveSettingsFile(earlier, settings, link, false));
}

// The start's box of sealed passwords that did not open, as the interface
// language says it: the key file at key cannot be used (why), or, with why
// empty, it does not open them.
QString lostPasswordsQuestion(const QString &key, const QString &why)
{
    // Two forms: with why, the key is unusable; with why empty, the key is there but does not open
    // them.
    QStringList lines{_("The saved Wi-Fi passwords could not be read back.")};
    // The blank QString() turns into an empty line when joined, so with a reason the text has
    // seven lines and without one six.
    if (!why.isEmpty())
        lines << _("Their key file %1 cannot be used.").arg(key) << why << QString() << _("Forget them for good?")
              << _("Yes: they are dropped, and the Wi-Fi passwords are sealed with a new key from now on; what "
                   "stands at the key file's name is kept aside, not deleted.")
              << _("No: they are kept as they were and open again once their key file can be used; a Wi-Fi "
                   "password entered meanwhile is stored in plain text until then.");
    else
        lines << _("The key file %1 does not open them.").arg(key) << QString() << _("Forget them for good?")
              << _("Yes: they are dropped, and the Wi-Fi passwords are sealed with the key file there from now on.")
              << _("No: they are kept as they were and open again once their own key file is back in its place; a "
                   "Wi-Fi password entered meanwhile is sealed with the key file there now.");
    return lines.join(QLatin1Char('\n'));
}

TEST_F(MainWindowTest, PasswordsWhoseKeyCannotBeReadForARunAreKeptAtCloseAndToldInTheInterfaceLanguage)
{
    // Passwords sealed at an earlier close; for this run the key's mode is
    // taken (chmod 000). The start's question gets its cautious answer,
    // which keeps them. In Russian a password is typed meanwhile.
    const QString settings = harness.settingsPath();
    // The same key path that sealedAtAnEarlierClose wrote beside the settings file.
    const QString key = secretKeyPathFor(settings);
    const QDir config = QFileInfo(settings).dir();
    for (const CheckedLanguage &language : CheckedLanguages) {
        SCOPED_TRACE(language.code);
        // Only in Russian is a password typed during the run, which adds a fourth line to the
        // close's box.
        const bool typed = language.index == 7;
        sealedAtAnEarlierClose(harness, language.index);
        const auto sealed = storedPasswords(settings);
        QFile keyFile(key);
        ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly));
        // The key's contents are read before its mode is taken and handed to UnreadableFile.
        const QByteArray keyBytes = keyFile.readAll();
        keyFile.close();
        harness.prompts.asked.clear();
        {
            // failure() names what went wrong when the key could not be made unreadable; the rest
            // is only meaningful when it is empty.
            UnreadableFile locked(key, keyBytes);
            ASSERT_TRUE(locked.failure().isEmpty()) << locked.failure().toStdString();
            auto window = harness.make();
            window->show();
            QApplication::processEvents();
            const QString why = _("It cannot be read.");
            ASSERT_EQ(harness.prompts.asked.size(), 1u);
            // The start's question; the harness gives it the cautious answer, so the passwords are
            // kept.
            EXPECT_EQ(harness.prompts.asked[0].text.toStdString(), lostPasswordsQuestion(key, why).toStdString());
            EXPECT_EQ(harness.prompts.asked[0].buttons, PromptButtons::YesNo);
            if (typed)
                window->link().FtagWireless.FWireless_STA_Password = QStringLiteral("typed-sta");

            // What the close tells: the key is unusable, why, and that the unread passwords stay
            // sealed for it.
            QStringList told{_("The key file %1 of the Wi-Fi passwords cannot be used.").arg(key), why,
                             _("No new key was put in its place: the passwords that could not be read back are "
                               "stored as they were, sealed for it, and open again once it can be used.")};
            if (typed)
                told << _("The other Wi-Fi passwords could not be sealed without it; they are stored in plain text, "
                          "as older settings files hold them.");
            if (language.index != 1) {
                // The third line must not read as the source text when another language is in
                // force.
                EXPECT_FALSE(told[2].startsWith(QStringLiteral("No new key"))) << "said in the interface language";
            }
            EXPECT_TRUE(window->close());
            ASSERT_EQ(harness.prompts.asked.size(), 2u);
            EXPECT_EQ(harness.prompts.asked[1].text.toStdString(), told.join(QLatin1Char('\n')).toStdString());
            EXPECT_EQ(harness.prompts.asked[1].icon, PromptIcon::Warning);
            window.reset();
        }

        // The AP password is stored exactly as sealed before; the STA password is either unchanged
        // or, when typed, the plain typed text.
        EXPECT_EQ(storedPasswords(settings),
                  std::make_pair(sealed.first, typed ? std::string("typed-sta") : sealed.second));
        // The key's mode bits are still 000, which proves the close neither replaced nor repaired
        // it.
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(key).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0u) << "the key left as it was";
        // No ScreenList.key.* entry exists, so nothing was set aside and no new key was made.
        EXPECT_TRUE(config.entryList({QStringLiteral("ScreenList.key.*")}, QDir::AllEntries | QDir::System).isEmpty());

        // Its mode given back, the next start opens them.
        ASSERT_TRUE(QFile::setPermissions(key, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // With the owner's read and write restored, a new start opens both, the typed one as
        // stored plain.
        const SavedWireless back = passwordsAt(settings);
        EXPECT_EQ(back.Wireless_AP_Password, QStringLiteral("plain-ap-1"));
        EXPECT_EQ(back.Wireless_STA_Password, typed ? QStringLiteral("typed-sta") : QStringLiteral("plain-sta-2"));
        SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    }
}

TEST_F(MainWindowTest, PasswordsWhoseKeyIsGoneForGoodAreForgottenFromTheStartsBoxAndANewKeySealsThem)
{
    // Passwords sealed at an earlier close; their key was deleted since (or
    // the settings came from another account without it). The operator
    // answers the start's question with Yes and types the access point's
    // password again: the close seals it with a new key, and the next start
    // asks nothing.
    const QString settings = harness.settingsPath();
    const QString key = secretKeyPathFor(settings);
    for (const CheckedLanguage &language : CheckedLanguages) {
        SCOPED_TRACE(language.code);
        // Each round starts from freshly sealed passwords in that round's language.
        sealedAtAnEarlierClose(harness, language.index);
        const auto sealed = storedPasswords(settings);
        // With the key gone, the start's question uses the reason that it does not exist.
        ASSERT_TRUE(QFile::remove(key));
        harness.prompts.asked.clear();
        auto window = harness.make();
        // show() alone does not ask; the box appears from the event loop that follows.
        window->show(); // the box comes once the window shows, in its language
        const QString question = lostPasswordsQuestion(key, _("It does not exist."));
        // Checks that the question is in the interface language, not the source text.
        if (language.index != 1) {
            EXPECT_FALSE(question.contains(QStringLiteral("Forget them"))) << "asked in the interface language";
        }
        // Registers Yes for this exact text; the harness gives it when the box with that text is
        // asked.
        harness.prompts.answer(question, PromptAnswer::Yes);
        QApplication::processEvents();
        ASSERT_EQ(harness.prompts.asked.size(), 1u);
        EXPECT_EQ(harness.prompts.asked[0].text.toStdString(), question.toStdString());
        EXPECT_EQ(harness.prompts.asked[0].buttons, PromptButtons::YesNo);
        // Forgotten on Yes, so the STA password is empty for the rest of the run.
        EXPECT_TRUE(window->link().FtagWireless.FWireless_STA_Password.isEmpty());
        window->link().FtagWireless.FWireless_AP_Password = QStringLiteral("typed-ap");
        EXPECT_TRUE(window->close());
        // A new key could be made, so the close has nothing to tell.
        EXPECT_EQ(harness.prompts.asked.size(), 1u) << "nothing to tell at close";
        window.reset();

        const auto stored = storedPasswords(settings);
        // The AP password is sealed again, with a new key, so its stored form differs from before.
        EXPECT_NE(stored.first, sealed.first);
        // The STA password is stored empty, not kept sealed for the lost key.
        EXPECT_TRUE(stored.second.empty()) << "forgotten, not kept";
        // Starts true so that the check below proves openSecret cleared it.
        bool failed = true;
        // The new key at the same path opens the stored AP password back to the typed text.
        EXPECT_EQ(openSecret(QString::fromStdString(stored.first), key, &failed), QStringLiteral("typed-ap"));
        EXPECT_FALSE(failed);
        harness.prompts.asked.clear();
        window = harness.make();
        window->show();
        QApplication::processEvents();
        // The next start finds key and passwords matching, so no box is asked.
        EXPECT_TRUE(harness.prompts.asked.empty());
        EXPECT_EQ(window->link().FtagWireless.FWireless_AP_Password, QStringLiteral("typed-ap"));
        EXPECT_TRUE(window->close());
        window.reset();
        SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    }
}

// A box shows its whole text (a path breaks after a slash, so no line of
// it runs past the label) and each button its whole caption.
void expectBoxWhole(QMessageBox &box, const std::string &where)
{
    // qt_msgbox_label is the object name QMessageBox gives the label that holds its text.
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr) << where;
    const QRect room = label->contentsRect();
    // The width is that of the label and the height is large, so only the width limits the
    // wrapping; the resulting height must then fit the label.
    const QRect used = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap,
                                                         label->text());
    EXPECT_LE(used.width(), room.width()) << where;
    EXPECT_LE(used.height(), room.height()) << where;
    // The label must also lie inside the box, so none of it is cut off by the box's edge.
    EXPECT_TRUE(box.rect().contains(label->geometry())) << where;
    for (QAbstractButton *button : box.buttons()) {
        // 24 pixels are kept free inside each button for its frame and padding.
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 24)
            << where << ' ' << button->text().toStdString();
        // The button's rectangle is mapped into box coordinates before testing it lies inside the
        // box.
        EXPECT_TRUE(box.rect().contains(QRect(button->mapTo(&box, QPoint()), button->size()))) << where;
    }
}

// The start's question as the program's box shows it: the text whole in
// every language and theme, and only a click on Yes forgets; Escape, the
// title bar's close and Enter give the cautious answer, which keeps them.
TEST_F(MainWindowTest, TheStartsQuestionOfLostPasswordsReadsWholeAndOnlyItsYesForgetsThem)
{
    const QString key = secretKeyPathFor(harness.settingsPath());
    // Answers the box once it shows, after a look at it; the answer given.
    const auto answered = [](const QString &text, const QString &picture,
                             const std::function<void(QMessageBox &)> &answer) {
        // Queued before showPrompt opens its box; the box's modal loop runs it. Capturing by
        // reference holds because showPrompt does not return until the box is answered.
        QTimer::singleShot(0, [&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                // Only a visible message box is looked at, not any other top-level window.
                if (auto *box = qobject_cast<QMessageBox *>(top); box && box->isVisible()) {
                    // An empty picture name skips the layout check and the snapshot and only
                    // answers.
                    if (!picture.isEmpty()) {
                        expectBoxWhole(*box, picture.toStdString());
                        snapshot(box, picture);
                    }
                    answer(*box);
                }
            }
        });
        MessageBoxPrompts boxes;
        // The real box implementation rather than the harness's recorder, with the same caption,
        // icon and buttons the start uses.
        return boxes.showPrompt(TWindowHandle(), text, _("Prompt"), PromptIcon::Warning, PromptButtons::YesNo);
    };
    const auto click = [](const QString &caption) {
        // Captures the caption by value because the returned functor outlives this call.
        return [caption](QMessageBox &box) {
            for (QAbstractButton *button : box.buttons()) {
                // Matched on the translated caption, so a caption in the wrong language would
                // click nothing.
                if (button->text() == caption)
                    button->click();
            }
        };
    };
    // ThemeInForce keeps the theme for one round of this loop; every language and both wordings
    // are checked under it.
    for (const CheckedTheme &theme : CheckedThemes) {
        const ThemeInForce inForce(theme.id);
        for (const CheckedLanguage &language : CheckedLanguages) {
            SwitchLanguage(nullptr, language.index, false);
            // False gives the unusable-key wording with a reason; true gives the empty reason used
            // when the key is there but does not open them.
            for (const bool usable : {false, true}) {
                const QString picture = QStringLiteral("start_lost_passwords_%1_%2_%3")
                                            .arg(QLatin1String(usable ? "not_their_key" : "key_unusable"),
                                                 QLatin1String(theme.name), QLatin1String(language.code));
                SCOPED_TRACE(picture.toStdString());
                const QString text = lostPasswordsQuestion(key, usable ? QString() : _("It cannot be read."));
                // In every theme and language a click on No gives No.
                EXPECT_EQ(answered(text, picture, click(_("No"))), PromptAnswer::No);
            }
        }
    }
    SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    const QString text = lostPasswordsQuestion(key, _("It cannot be read."));
    // Yes is given only by a click on Yes.
    EXPECT_EQ(answered(text, QString(), click(_("Yes"))), PromptAnswer::Yes);
    // Escape, the title bar's close and Enter all give No.
    EXPECT_EQ(answered(text, QString(), [](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Escape); }),
              PromptAnswer::No);
    EXPECT_EQ(answered(text, QString(), [](QMessageBox &box) { box.close(); }), PromptAnswer::No);
    EXPECT_EQ(answered(text, QString(), [](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Return); }),
              PromptAnswer::No);
}

TEST_F(MainWindowTest, WhereNoKeyCanBeMadeTheCloseTellsThePasswordsAreStoredUnsealed)
{
    // Runs only inside its own private mount namespace.
    if (!InPrivateMounts())
        return; // it ran in a process of its own, whose outcome is this test's
    // The settings folder is a small disk of its own; the settings file
    // leads off it (a managed folder), so it can still be written there.
    QTemporaryDir away;
    // The older settings file lies outside the small disk, in Russian with a plain AP password.
    const QString file = away.filePath(QStringLiteral("ScreenList.sc"));
    QFile older(file);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write(R"({"LanguageID": 7, "WIFI_AP_Password": "plain-ap-1"})");
    older.close();
    const QString settings = harness.settingsPath();
    // A small disk mounted on the settings folder; why() names what went wrong when mounting
    // fails.
    FullDisk disk(256, QFileInfo(settings).absolutePath());
    ASSERT_TRUE(disk.mounted()) << disk.why().toStdString();
    // The settings path becomes a link to the file away from the disk, so the file itself can
    // still be written while the key, made in the folder, cannot.
    ASSERT_TRUE(QFile::link(file, settings));
    auto window = harness.make();
    window->show();
    QApplication::processEvents();
    ASSERT_EQ(currentLanguage(), QStringLiteral("ru"));
    window->link().FtagWireless.FWireless_STA_Password = QStringLiteral("typed-sta");
    // Filled only after the start, so the start goes normally and only the close's key making
    // meets a full disk.
    ASSERT_TRUE(disk.fill());

    const QString told = _("The Wi-Fi passwords could not be sealed, since no new key file could be made (%1); "
                           "they are stored in plain text, as older settings files hold them.")
                             .arg(_("no room is left on the disk"));
    // Checks that the text is in Russian rather than the source.
    EXPECT_FALSE(told.startsWith(QStringLiteral("The Wi-Fi"))) << "said in Russian";
    EXPECT_TRUE(window->close());
    ASSERT_EQ(harness.prompts.asked.size(), 1u);
    EXPECT_EQ(harness.prompts.asked[0].text.toStdString(), told.toStdString());
    window.reset();
    // Both passwords are read back without a key, as plain text.
    const SavedWireless back = passwordsAt(settings);
    EXPECT_EQ(back.Wireless_AP_Password, QStringLiteral("plain-ap-1"));
    EXPECT_EQ(back.Wireless_STA_Password, QStringLiteral("typed-sta"));
}

TEST_F(MainWindowTest, WithoutACatalogueTheProgramSaysWhyAndDoesNotStart)
{
    // A path that does not exist, so the catalogue cannot be loaded.
    harness.cataloguePath = QStringLiteral("/nonexistent/ksm_list.xml");
    auto window = harness.make();
    // The start fails and one error box tells why.
    EXPECT_FALSE(window->started());
    ASSERT_EQ(harness.prompts.asked.size(), 1u);
    EXPECT_EQ(harness.prompts.asked[0].icon, PromptIcon::Error);
    // A window that did not start closes at once and writes no settings file.
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(QFileInfo::exists(harness.settingsPath()));
}

// Every page in each checked language: each shown control lies inside its
// parent and shows its whole caption at the designed size. The pictures are
// written for a person to look at when LEDPROC_SNAPSHOTS is set.
TEST_F(MainWindowTest, EveryPageShowsItsControlsWhole)
{
    for (const CheckedLanguage &checked : CheckedLanguages) {
        const char *language = checked.code;
        // A harness of its own per language, so each round starts from an empty settings folder.
        MainWindowHarness h;
        // The language index is written into the settings as a number.
        h.writeSettings(QByteArray(R"({"LanguageID": )") + QByteArray::number(checked.index) + '}');
        auto window = h.make();
        window->show();
        QApplication::processEvents();
        auto *settings = child<QTabWidget>(window.get(), "rzpgcntrl_Settings");
        auto *ribbon = child<QTabWidget>(window.get(), "rzpgcntrl_Mmenu");
        const auto check = [&](QWidget *page) {
            expectShownControlsWhole(page, QString::fromLatin1(language));
        };
        // Settings pages first; events run after each switch so the page is laid out before it is
        // measured.
        for (int i = 0; i < settings->count(); ++i) {
            settings->setCurrentIndex(i);
            QApplication::processEvents();
            check(settings->widget(i));
            // The picture is named after language code and page, ending for the Mode page in
            // _rztbsht_Mode.
            snapshot(window.get(), QStringLiteral("main_window_%1_%2")
                                       .arg(QString::fromLatin1(language),
                                            settings->widget(i)->objectName()));
        }
        // The frame is checked once, after the pages, whichever settings page is shown.
        check(window.get()); // the frame: title bar, group bar, status bar
        // The ribbon pages next, each measured after its layout is done.
        for (int i = 0; i < ribbon->count(); ++i) {
            ribbon->setCurrentIndex(i);
            QApplication::processEvents();
            check(ribbon->widget(i));
            snapshot(window.get(), QStringLiteral("main_window_%1_%2")
                                       .arg(QString::fromLatin1(language),
                                            ribbon->widget(i)->objectName()));
        }
        // Closed at the end of each round so the next language begins with a new window.
        window->close();
    }
}

} // namespace
