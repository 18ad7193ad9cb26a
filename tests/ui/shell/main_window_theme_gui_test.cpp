// The colour theme of the main window: the Theme menu, a switch and back,
// the highlighted buttons and items after a switch, the rules every theme
// keeps (drop-down lists, read-only status edits, fitted group boxes), the
// canvas colours, and pictures of the window in each theme and language.

#include "ui/shell/main_window.h"

#include "model/globals.h"
#include "model/theme_palette.h"
#include "model/timing.h"
#include "model/translation.h"
#include "ui/layout/input_info.h"
#include "ui/shell/control_colors.h"
#include "ui/shell/interface_color_table.h"
#include "ui/shell/interface_colors.h"
#include "ui/shell/theme_colors.h"
#include "ui/support/main_window_harness.h"
#include "ui/support/snapshot.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

const char *const ThemeNames[] = {"dark", "gray", "classical"};

class MainWindowThemeTest : public testing::Test
{
protected:
    void TearDown() override
    {
        SwitchLanguage(nullptr, DefaultLanguageIndex, false);
        m_timing.restore();
    }

    // A window as a new run of the program shows it: the palette of the
    // stored theme is applied at its first show.
    static std::unique_ptr<TFKSM_Main> shownIn(MainWindowHarness &harness, int colorId, int language)
    {
        harness.writeSettings(
            QStringLiteral(R"({"LanguageID": %1, "ColorID": %2})").arg(language).arg(colorId).toUtf8());
        TimingDefaultsSet = false;
        auto window = harness.make();
        window->show();
        QApplication::processEvents();
        return window;
    }
    std::unique_ptr<TFKSM_Main> shown(int colorId, int language = 1) { return shownIn(h, colorId, language); }

    template <class T = QWidget>
    static T *child(QWidget *w, const char *name)
    {
        return w->findChild<T *>(QString::fromLatin1(name));
    }
    static void choose(QWidget *w, const char *item) { child<QAction>(w, item)->trigger(); }
    static QStringList ticked(TFKSM_Main *w)
    {
        w->rztb_MTools_UIColorDropDown();
        QStringList names;
        for (QAction *a : child<QMenu>(w, "advpmn_UIColor")->actions())
            if (a->isChecked())
                names << a->objectName();
        return names;
    }

    // What the window's named controls look like: their colour roles, fill
    // and the font colour kept for tests.
    static QMap<QString, QString> colours(QWidget *window)
    {
        QMap<QString, QString> out;
        const QPalette::ColorRole roles[] = {QPalette::Window,     QPalette::WindowText, QPalette::Base,
                                             QPalette::Text,       QPalette::Button,     QPalette::ButtonText,
                                             QPalette::Highlight,  QPalette::Shadow,     QPalette::AlternateBase};
        QList<QObject *> all = window->findChildren<QObject *>();
        all << window;
        for (QObject *o : all) {
            QPalette p;
            QString fill;
            if (auto *w = qobject_cast<QWidget *>(o)) {
                p = w->palette();
                fill = QStringLiteral("%1/%2/%3")
                           .arg(w->autoFillBackground())
                           .arg(int(w->backgroundRole()))
                           .arg(fontColorOf(w));
            } else {
                continue;
            }
            if (o->objectName().isEmpty())
                continue;
            QString text = fill;
            for (QPalette::ColorRole role : roles) {
                const QBrush brush = p.brush(role);
                text += QLatin1Char(' ') + brush.color().name();
                if (const QGradient *g = brush.gradient())
                    for (const QGradientStop &stop : g->stops())
                        text += QLatin1Char(':') + stop.second.name();
                text += QLatin1Char('|') + p.color(QPalette::Disabled, role).name();
            }
            out.insert(o->objectName(), text);
        }
        return out;
    }

    MainWindowHarness h;

private:
    // A new run sets the timing defaults again; the tests' own settings come
    // back afterwards.
    struct SavedTiming {
        bool set = TimingDefaultsSet;
        TTimingValues values = Timing.values();
        void restore() const
        {
            Timing.set(values);
            TimingDefaultsSet = set;
        }
    } m_timing;
};

TEST_F(MainWindowThemeTest, EveryNamedControlOfTheThemeTableExists)
{
    auto window = shown(ThemeDark);
    for (const ThemeRow &row : InterfaceColorTable()) {
        for (const QString &name : row.names) {
            if (name == QLatin1String("advpmn_Device")) // the device menu has no items to show
                continue;
            EXPECT_NE(window->findChild<QObject *>(name), nullptr) << name.toStdString();
        }
    }
}

TEST_F(MainWindowThemeTest, ASwitchAndBackGivesTheSameColours)
{
    auto window = shown(ThemeDark);
    const QMap<QString, QString> dark = colours(window.get());
    choose(window.get(), "mni_UIColor_Gray");
    EXPECT_EQ(SystemSettings.nColorID, ThemeGray);
    EXPECT_EQ(CurrentTheme, themePalette(ThemeGray));
    const QMap<QString, QString> gray = colours(window.get());
    EXPECT_NE(gray, dark);
    EXPECT_EQ(fontColorOf(child(window.get(), "rzpnl_MainTitle")), 0x000000u);
    EXPECT_EQ(fontColorOf(child(window.get(), "rzgrpbx_Effect_Audio")), 0x000000u);

    choose(window.get(), "mni_UIColor_Dark");
    const QMap<QString, QString> again = colours(window.get());
    for (auto it = dark.cbegin(); it != dark.cend(); ++it)
        EXPECT_EQ(again.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(ticked(window.get()), QStringList{QStringLiteral("mni_UIColor_Dark")});
    window->close();
    EXPECT_EQ(SystemSettings.nColorID, ThemeDark);
}

// Choosing the theme in use does nothing: a colour the program set since
// stays and the canvas is not built again; another theme rebuilds the
// canvas in its colours.
TEST_F(MainWindowThemeTest, ChoosingTheThemeInUseChangesNothing)
{
    auto window = shown(ThemeGray);
    ASSERT_NE(window->canvas(), nullptr);
    QWidget *item = child(window.get(), "rzgrp_FuncSetItems3");
    setFontColor(item, 0x123456);
    window->inputInfo().backcolor = 0x123456;
    choose(window.get(), "mni_UIColor_Gray");
    EXPECT_EQ(fontColorOf(item), 0x123456u);
    EXPECT_EQ(TColor(window->canvas()->finputinfo().backcolor), themePalette(ThemeGray).CanvasColor);

    choose(window.get(), "mni_UIColor_Classical");
    EXPECT_EQ(fontColorOf(item), ThemeTextColor);
    ASSERT_NE(window->canvas(), nullptr);
    EXPECT_EQ(TColor(window->canvas()->finputinfo().backcolor), themePalette(ThemeClassical).CanvasColor);
    EXPECT_EQ(TColor(window->canvas()->finputinfo().fareafontcolor), themePalette(ThemeClassical).TextColor);
}

// A stored theme without an item of its own shows the Classical colours and
// ticks nothing; choosing Classical then runs the whole switch.
TEST_F(MainWindowThemeTest, AnUnknownStoredThemeShowsTheClassicalColours)
{
    auto window = shown(3);
    EXPECT_EQ(CurrentTheme, themePalette(ThemeClassical));
    EXPECT_TRUE(ticked(window.get()).isEmpty());
    const QMap<QString, QString> before = colours(window.get());
    QWidget *item = child(window.get(), "rzgrp_FuncSetItems3");
    setFontColor(item, 0x123456);
    choose(window.get(), "mni_UIColor_Classical");
    EXPECT_EQ(SystemSettings.nColorID, ThemeClassical);
    EXPECT_EQ(fontColorOf(item), ThemeTextColor);
    EXPECT_EQ(colours(window.get()), before);
    EXPECT_EQ(ticked(window.get()), QStringList{QStringLiteral("mni_UIColor_Classical")});
}

TEST_F(MainWindowThemeTest, AfterASwitchThePageAndRibbonInViewAreHighlighted)
{
    auto window = shown(ThemeDark);
    auto *settings = child<QTabWidget>(window.get(), "rzpgcntrl_Settings");
    settings->setCurrentWidget(child(window.get(), "rztbsht_Effect"));
    ASSERT_TRUE(child<QToolButton>(window.get(), "rztb_Source")->isChecked());
    choose(window.get(), "mni_UIColor_Gray");

    for (const char *b : {"rztb_Device", "rztb_Option", "rztb_Demon"})
        EXPECT_EQ(fontColorOf(child(window.get(), b)), ThemeTextColor) << b;
    EXPECT_EQ(fontColorOf(child(window.get(), "rztb_Source")), ThemeAccentColor);
    for (int i = 0; i < 10; ++i) {
        QWidget *item = child(window.get(), i == 2 ? "rzgrp_FuncsetItems2"
                                                    : QStringLiteral("rzgrp_FuncSetItems%1").arg(i).toLatin1().constData());
        EXPECT_EQ(fontColorOf(item), i == 3 ? ThemeAccentColor : ThemeTextColor) << i;
    }
    // The other ribbon page in view.
    child<QToolButton>(window.get(), "rztb_Option")->setChecked(true);
    choose(window.get(), "mni_UIColor_Dark");
    EXPECT_EQ(fontColorOf(child(window.get(), "rztb_Option")), ThemeAccentColor);
    EXPECT_EQ(fontColorOf(child(window.get(), "rztb_Source")), ThemeTextColor);
}

TEST_F(MainWindowThemeTest, EveryThemeKeepsListsChosenStatusReadOnlyAndGroupsFitted)
{
    for (int theme : {ThemeDark, ThemeGray, ThemeClassical}) {
        MainWindowHarness harness;
        auto window = shownIn(harness, theme, 1);
        for (QComboBox *list : window->findChildren<QComboBox *>())
            EXPECT_FALSE(list->isEditable()) << theme << ' ' << list->objectName().toStdString();
        for (const char *name : {"edt_USB_Status", "edt_layout_Win1_Status", "edt_Cut_Window", "edt_Cut_Source",
                                 "edt_Mode_Current", "edt_Upgrade_FileName", "edt_Upgrade_ControllerType",
                                 "edt_Upgrade_Version", "edt_Upgrade_CreateTime"})
            EXPECT_TRUE(child<QLineEdit>(window.get(), name)->isReadOnly()) << theme << ' ' << name;
        EXPECT_EQ(child(window.get(), "rzstsbr_Bottom")->height(), StatusBarHeight) << theme;
        // The canvas takes the theme's six colours when it is built.
        const ThemePalette &p = themePalette(theme);
        const tinputinfo &info = window->inputInfo();
        EXPECT_EQ(TColor(info.backcolor), p.CanvasColor) << theme;
        EXPECT_EQ(TColor(info.framecolor), p.FrameColor) << theme;
        EXPECT_EQ(TColor(info.fareabackcolor), p.FlatColor) << theme;
        EXPECT_EQ(TColor(info.fareaframecolor), p.FlatColor) << theme;
        EXPECT_EQ(TColor(info.fareafontcolor), p.TextColor) << theme;
        EXPECT_EQ(TColor(info.fareafontnosignalcolor), p.DisabledColor) << theme;
    }
}

// The group boxes follow the pages' width at every switch, also when the
// pages became wider since.
TEST_F(MainWindowThemeTest, GroupBoxesFitThePageWidthAfterASwitch)
{
    auto window = shown(ThemeDark);
    auto *settings = child<QTabWidget>(window.get(), "rzpgcntrl_Settings");
    settings->setFixedWidth(settings->width() + 60);
    QApplication::processEvents();
    choose(window.get(), "mni_UIColor_Gray");
    const int width = fittedGroupWidth(settings->currentWidget()->width());
    EXPECT_GT(width, 340);
    for (QGroupBox *box : settings->findChildren<QGroupBox *>())
        EXPECT_EQ(box->width(), width) << box->objectName().toStdString();
    EXPECT_EQ(child(window.get(), "lst_Upgrade_VersionList")->width(), width);
}

TEST_F(MainWindowThemeTest, MenusTakeTheMenuStylersColours)
{
    auto window = shown(ThemeDark);
    choose(window.get(), "mni_UIColor_Gray");
    const QPalette styler = menuStylerPalette(CurrentTheme);
    for (const char *name : {"advpmn_UIColor", "advpmn_Language", "advpmn_Demo", "advpmn_USB_Play"}) {
        const QPalette p = child<QMenu>(window.get(), name)->palette();
        EXPECT_EQ(p.color(QPalette::Window), styler.color(QPalette::Window)) << name;
        EXPECT_EQ(p.color(QPalette::Text), styler.color(QPalette::Text)) << name;
    }
    ASSERT_NE(window->canvas(), nullptr);
    QMenu *canvasMenu = window->canvas()->fpopumenu();
    ASSERT_NE(canvasMenu, nullptr);
    EXPECT_EQ(canvasMenu->palette().color(QPalette::Window), styler.color(QPalette::Window));
    EXPECT_EQ(canvasMenu->palette().color(QPalette::Highlight), toQColor(ThemeSelectedStart));
}

// Pictures of the window in every theme, in English and in Chinese.
TEST_F(MainWindowThemeTest, PicturesInEveryThemeAndLanguage)
{
    for (int theme : {ThemeDark, ThemeGray, ThemeClassical}) {
        for (int language : {1, 2}) {
            MainWindowHarness harness;
            auto window = shownIn(harness, theme, language);
            const QString suffix = QStringLiteral("%1_%2").arg(QLatin1String(ThemeNames[theme]),
                                                               language == 1 ? QStringLiteral("en")
                                                                             : QStringLiteral("zh"));
            snapshot(window.get(), QStringLiteral("main_window_theme_source_") + suffix);
            auto *menu = child<QMenu>(window.get(), "advpmn_UIColor");
            window->rztb_MTools_UIColorDropDown();
            menu->adjustSize();
            snapshot(menu, QStringLiteral("main_window_theme_menu_") + suffix);
            auto *settings = child<QTabWidget>(window.get(), "rzpgcntrl_Settings");
            settings->setCurrentWidget(child(window.get(), "rztbsht_Winlayout"));
            child<QToolButton>(window.get(), "rztb_Option")->setChecked(true);
            child<QTabWidget>(window.get(), "rzpgcntrl_Mmenu")->setCurrentWidget(child(window.get(), "rztbsht_Option"));
            QApplication::processEvents();
            snapshot(window.get(), QStringLiteral("main_window_theme_option_") + suffix);
            window->close();
        }
    }
}

} // namespace
