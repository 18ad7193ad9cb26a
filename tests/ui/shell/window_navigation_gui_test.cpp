// Moving between the pages with the ribbon buttons, the function group and
// the close buttons; the marks that follow the pages in view on every path;
// tab clicks that make an image current; "Check parameters".

#include "ui/shell/main_window.h"

#include "model/device_lookup.h"
#include "model/session.h"
#include "model/theme_palette.h"
#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/common/control_colors.h"
#include "ui/shell/demo_rules.h"
#include "ui/shell/navigation_rules.h"
#include "ui/common/quiet_write.h"
#include "ui/common/selection_mark_button.h"
#include "ui/common/current_device.h"
#include "ui/support/main_window_harness.h"
#include "ui/support/window_model.h"
#include "ui/support/snapshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr Word FourImages = 25682; // family 2, four images

// The main window, counting how often it lays out its client area again.
class CountingWindow : public TFKSM_Main
{
public:
    using TFKSM_Main::TFKSM_Main;
    void Refresh_ClientArea(bool settingsVisible, bool themeChanged, bool languageChanged) override
    {
        layouts.push_back(std::to_string(settingsVisible) + std::to_string(themeChanged) +
                          std::to_string(languageChanged));
        TFKSM_Main::Refresh_ClientArea(settingsVisible, themeChanged, languageChanged);
    }
    std::vector<std::string> layouts;
};

class WindowNavigationTest : public testing::Test
{
protected:
    void TearDown() override { SwitchLanguage(nullptr, DefaultLanguageIndex, false); }

    // The window connected to a model of four images, idle.
    std::unique_ptr<CountingWindow> open(int language = DefaultLanguageIndex)
    {
        harness.writeSettings(QStringLiteral(R"({"LanguageID": %1})").arg(language).toUtf8());
        SessionServices services;
        services.environment = &harness.desktop;
        services.prompts = &harness.prompts;
        services.makeWorker = [this](ControlEnabler *, TSession &) { return borrowWorker(harness.worker); };
        auto window = std::make_unique<CountingWindow>(std::move(services));
        window->show();
        QApplication::processEvents();
        harness.worker.requests.clear(); // the automatic connection of the first show
        useModelWithDevice(*window, FourImages, false, 2);
        window->link().FSendType = SendType_KSM_ReadParas;
        window->Init_Enablechange(true, true);
        window->layouts.clear();
        return window;
    }

    template <class T = QWidget>
    static T *child(QWidget *window, const char *name)
    {
        return window->findChild<T *>(QLatin1String(name));
    }

    static QToolButton *item(QWidget *window, int n)
    {
        return window->findChild<QToolButton *>(n == 2 ? QStringLiteral("rzgrp_FuncsetItems2")
                                                       : QStringLiteral("rzgrp_FuncSetItems%1").arg(n));
    }

    static void clickTab(QTabWidget *pages, int index)
    {
        QTabBar *bar = pages->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    MainWindowHarness harness;
};

TEST_F(WindowNavigationTest, TheFunctionGroupOpensThePaneOnceAndSwitchesItsPages)
{
    auto window = open();
    auto *pane = child<QTabWidget>(window.get(), "rzpgcntrl_Settings");
    QWidget *client = child(window.get(), "pnl_Client_Background");
    const int clientWidth = client->width();

    // Closing: nothing selected, the last page keeps its highlight, the
    // client area takes the pane's width.
    QTest::mouseClick(child<QPushButton>(window.get(), "rzbtbtn_LEDScreen_Close"), Qt::LeftButton);
    EXPECT_TRUE(pane->isHidden());
    EXPECT_EQ(window->layouts, (std::vector<std::string>{"000"}));
    EXPECT_GT(client->width(), clientWidth);
    for (int n : {0, 1, 2, 3, 4, 5, 7, 9})
        EXPECT_FALSE(item(window.get(), n)->isChecked()) << n;
    EXPECT_EQ(fontColorOf(item(window.get(), 0)), ThemeAccentColor);
    snapshot(window.get(), QStringLiteral("main_window_pane_closed"));

    window->layouts.clear();
    QTest::mouseClick(item(window.get(), 2), Qt::LeftButton);
    EXPECT_FALSE(pane->isHidden());
    EXPECT_EQ(window->layouts, (std::vector<std::string>{"100"}));
    EXPECT_EQ(client->width(), clientWidth);
    EXPECT_EQ(pane->currentWidget()->objectName(), QStringLiteral("rztbsht_Cut"));
    EXPECT_TRUE(item(window.get(), 2)->isChecked());
    EXPECT_EQ(fontColorOf(item(window.get(), 2)), ThemeAccentColor);
    EXPECT_EQ(fontColorOf(item(window.get(), 0)), ThemeTextColor);

    // With the pane open a click only switches the page and the highlight.
    QTest::mouseClick(item(window.get(), 5), Qt::LeftButton);
    QTest::mouseClick(item(window.get(), 5), Qt::LeftButton);
    EXPECT_EQ(window->layouts.size(), 1u);
    EXPECT_EQ(pane->currentWidget()->objectName(), QStringLiteral("rztbsht_EDID"));
    EXPECT_TRUE(item(window.get(), 5)->isChecked()) << "a second click keeps the item selected";
    EXPECT_FALSE(item(window.get(), 2)->isChecked());
    EXPECT_EQ(fontColorOf(item(window.get(), 2)), ThemeTextColor);

    // Every page's close button closes the pane.
    QTest::mouseClick(child<QPushButton>(window.get(), "rzbtbtn_EDID_Close"), Qt::LeftButton);
    EXPECT_TRUE(pane->isHidden());

    // After a theme change only the item of the page last shown is marked.
    window->Reset_GroupItemColor();
    window->Show_GroupItemColor();
    EXPECT_EQ(fontColorOf(item(window.get(), 5)), ThemeAccentColor);
    EXPECT_EQ(fontColorOf(item(window.get(), 3)), ThemeTextColor);
    window->close();
}

TEST_F(WindowNavigationTest, OpeningTheFirmwarePageUnticksTheFactoryReset)
{
    auto window = open();
    auto *restore = child<QCheckBox>(window.get(), "chk_Upgrade_ResParas");
    for (int pass = 0; pass < 2; ++pass) { // also when it is shown already
        restore->setChecked(true);
        QTest::mouseClick(item(window.get(), 9), Qt::LeftButton);
        EXPECT_FALSE(restore->isChecked()) << pass;
    }
    EXPECT_EQ(child<QTabWidget>(window.get(), "rzpgcntrl_Settings")->currentWidget()->objectName(),
              QStringLiteral("rztbsht_Upgrade"));
    window->close();
}

TEST_F(WindowNavigationTest, TheRibbonButtonsChooseTheRibbonPage)
{
    auto window = open();
    auto *ribbon = child<QTabWidget>(window.get(), "rzpgcntrl_Mmenu");
    auto *source = child<QToolButton>(window.get(), "rztb_Source");
    auto *option = child<QToolButton>(window.get(), "rztb_Option");
    QTest::mouseClick(option, Qt::LeftButton);
    EXPECT_EQ(ribbon->currentWidget()->objectName(), QStringLiteral("rztbsht_Option"));
    EXPECT_TRUE(option->isChecked());
    EXPECT_FALSE(source->isChecked());
    EXPECT_EQ(fontColorOf(option), ThemeAccentColor);
    EXPECT_EQ(fontColorOf(source), ThemeTextColor);
    EXPECT_EQ(fontColorOf(child<QToolButton>(window.get(), "rztb_Demon")), ThemeTextColor);
    QTest::mouseClick(source, Qt::LeftButton);
    EXPECT_EQ(ribbon->currentWidget()->objectName(), QStringLiteral("rztbsht_Source"));
    EXPECT_EQ(fontColorOf(source), ThemeAccentColor);
    EXPECT_EQ(fontColorOf(option), ThemeTextColor);
    window->close();
}

TEST_F(WindowNavigationTest, TabClicksMakeTheLayoutPagesImageCurrent)
{
    auto window = open();
    QTest::mouseClick(item(window.get(), 1), Qt::LeftButton);
    QApplication::processEvents();
    auto *layoutTabs = child<QTabWidget>(window.get(), "rzpgcntrl_Winlayout");
    clickTab(layoutTabs, 2);
    EXPECT_EQ(window->state().m_Current_WinNum, 2);
    EXPECT_EQ(layoutTabs->currentIndex(), 2);
    EXPECT_EQ(child<QTabWidget>(window.get(), "rzpgcntrl_Source")->currentIndex(), 2);

    // A mode tab: the layout page's image becomes current again.
    QTest::mouseClick(item(window.get(), 4), Qt::LeftButton);
    QApplication::processEvents();
    window->state().m_Current_WinNum = 0;
    clickTab(child<QTabWidget>(window.get(), "rzpgcntrl_Mode"), 1);
    EXPECT_EQ(window->state().m_Current_WinNum, 2);
    EXPECT_TRUE(harness.worker.requests.empty());
    window->close();
}

TEST_F(WindowNavigationTest, CheckParametersReadsTheCurrentDevice)
{
    auto window = open();
    window->state().m_ApplyAll = true;
    QTest::mouseClick(child<QToolButton>(window.get(), "rzgrp_ParasSetItems0"), Qt::LeftButton);
    ASSERT_EQ(harness.worker.requests.size(), 1u);
    const RecordedRequest &r = harness.worker.requests[0];
    EXPECT_EQ(r.sendType, SendType_KSM_ReadParas);
    EXPECT_EQ(r.form, RequestForm::Device);
    EXPECT_EQ(r.szMessagestr, QStringLiteral("Query video processor parameters"));
    EXPECT_EQ(r.nksmtype, FourImages);
    EXPECT_EQ(r.nAddress_No, 2);
    EXPECT_TRUE(r.bApplyAll);
    EXPECT_EQ(r.hdl, window->hdl());

    // Another job runs: the operator is told, nothing goes out.
    harness.worker.linkBusy = true;
    QTest::mouseClick(child<QToolButton>(window.get(), "rzgrp_ParasSetItems0"), Qt::LeftButton);
    EXPECT_EQ(harness.worker.requests.size(), 1u);
    EXPECT_EQ(harness.prompts.count(QStringLiteral("Is communication, please try again later!")), 1);
    window->close();
}

// The job makes the request text each time it shows it: after a language
// switch while the read runs, the window's request text reads in the new
// language, as the job's own words do.
TEST_F(WindowNavigationTest, CheckParametersRequestTextFollowsTheLanguage)
{
    auto window = open();
    QTest::mouseClick(child<QToolButton>(window.get(), "rzgrp_ParasSetItems0"), Qt::LeftButton);
    ASSERT_EQ(harness.worker.requests.size(), 1u);
    const RecordedRequest &r = harness.worker.requests[0];
    EXPECT_EQ(r.szMessagestr, QStringLiteral("Query video processor parameters"));
    SwitchLanguage(window.get(), 7, false); // Russian
    EXPECT_EQ(r.text(), QStringLiteral("Запрос параметров видеопроцессора"));
    SwitchLanguage(window.get(), 2, false); // Chinese (simplified)
    EXPECT_EQ(r.text(), QStringLiteral("查询视频处理器参数"));
    window->close();
}

TEST_F(WindowNavigationTest, CheckParametersInDemoModeBringsBackTheCommittedValues)
{
    auto window = open();
    window->session().DemoMode = true;
    window->session().CurrentModelRange.KSM_Connected = false;
    TKSM_Data &device = *CurrentDevice(window->session());
    device.KSM_Para.Brightness = 30;
    device.KSM_FilePara.Brightness = 90; // changed on a page, never committed
    window->state().m_Cut_Changed = 1;
    QWidget *config = child(window.get(), "rztlbr_Config");
    config->setEnabled(false);

    QTest::mouseClick(child<QToolButton>(window.get(), "rzgrp_ParasSetItems0"), Qt::LeftButton);
    EXPECT_TRUE(harness.worker.requests.empty());
    EXPECT_EQ(device.KSM_FilePara.Brightness, 30);
    EXPECT_EQ(window->state().m_Cut_Changed, 0);
    EXPECT_TRUE(config->isEnabled()) << "the enable rules ran";
    window->close();
}

// The group bar's selected item (its mark drawn) and the marked ribbon
// button are those of the pages in view after every path that turns the
// pages or shows and closes the pane: the operator's clicks, a language
// switch, demo mode, results that bring the firmware page or the signal
// sources, and the program turning a page control quietly.
TEST_F(WindowNavigationTest, TheMarksFollowThePagesInViewOnEveryPath)
{
    auto window = open();
    auto *pane = child<QTabWidget>(window.get(), "rzpgcntrl_Settings");
    auto *ribbon = child<QTabWidget>(window.get(), "rzpgcntrl_Mmenu");
    const auto expectMarks = [&](const char *where) {
        QApplication::processEvents();
        const int shown = pane->isHidden() ? -1 : functionItemOfPage(pane->currentWidget()->objectName());
        for (int n : {0, 1, 2, 3, 4, 5, 7, 9}) {
            auto *button = static_cast<SelectionMarkButton *>(item(window.get(), n));
            EXPECT_EQ(button->isChecked(), n == shown) << where << " item " << n;
            if (!pane->isHidden()) {
                const QImage drawn = button->grab().toImage();
                EXPECT_EQ(drawn.pixelColor(button->markRect().center()) == button->markColor(), n == shown)
                    << where << " the mark of item " << n;
            }
        }
        if (shown >= 0) {
            EXPECT_EQ(fontColorOf(item(window.get(), shown)), ThemeAccentColor) << where;
        }
        const bool option = ribbon->currentWidget()->objectName() == QLatin1String("rztbsht_Option");
        for (const char *name : {"rztb_Source", "rztb_Option"}) {
            auto *button = child<SelectionMarkButton>(window.get(), name);
            const bool inView = option == (QLatin1String(name) == QLatin1String("rztb_Option"));
            EXPECT_EQ(button->isChecked(), inView) << where << ' ' << name;
            EXPECT_EQ(fontColorOf(button), inView ? ThemeAccentColor : ThemeTextColor) << where << ' ' << name;
            const QImage drawn = button->grab().toImage();
            EXPECT_EQ(drawn.pixelColor(button->markRect().center()) == button->markColor(), inView)
                << where << " the mark of " << name;
        }
    };
    expectMarks("at the start");

    // The operator's clicks.
    QTest::mouseClick(child<QToolButton>(window.get(), "rztb_Option"), Qt::LeftButton);
    QTest::mouseClick(item(window.get(), 3), Qt::LeftButton);
    expectMarks("after clicks");

    // The program turns the page controls with their signals blocked.
    writeQuietly(pane, [&] { pane->setCurrentWidget(child(window.get(), "rztbsht_Mode")); });
    writeQuietly(ribbon, [&] { ribbon->setCurrentWidget(child(window.get(), "rztbsht_Source")); });
    expectMarks("after quiet turns");

    // A language switch and back.
    window->mni_RussianClick();
    expectMarks("in Russian");
    window->mni_EnglishClick();
    expectMarks("in English");

    // A device without set-up brings the firmware page; with the pane closed
    // the page is turned but nothing is selected until the pane shows.
    QTest::mouseClick(child<QToolButton>(window.get(), "rztb_Option"), Qt::LeftButton);
    window->Init_Enablechange(true, false);
    expectMarks("firmware page");
    QTest::mouseClick(child<QPushButton>(window.get(), "rzbtbtn_Upgrade_Close"), Qt::LeftButton);
    expectMarks("pane closed");
    QTest::mouseClick(item(window.get(), 1), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(window.get(), "rzbtbtn_Winlayout_Close"), Qt::LeftButton);
    window->Init_Enablechange(true, false);
    expectMarks("firmware page, pane closed");
    QTest::mouseClick(item(window.get(), 4), Qt::LeftButton);
    expectMarks("pane opened again");

    // After a connection the ribbon shows the signal sources.
    QTest::mouseClick(child<QToolButton>(window.get(), "rztb_Option"), Qt::LeftButton);
    window->link().FSendType = SendType_KSM_Connecting;
    window->Init_Enablechange(true, true);
    expectMarks("after a connection");

    // Demo mode of another model, the question answered.
    harness.prompts.answer(demoQuestionText(window->session().CurrentModelRange.KSM_Name), PromptAnswer::Ok);
    QTest::mouseClick(item(window.get(), 7), Qt::LeftButton);
    window->DemoItemClick(MainWindowHarness::firstDemoModel());
    ASSERT_TRUE(window->session().DemoMode);
    expectMarks("in demo mode");
    snapshot(child(window.get(), "rzgrpbr_SMenu"), QStringLiteral("group_bar_after_demo"));
    window->close();
}

} // namespace
