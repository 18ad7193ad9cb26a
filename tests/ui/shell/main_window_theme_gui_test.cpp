// The colour theme of the main window: the Theme menu, a switch and back,
// the highlighted buttons and items after a switch, the rules every theme
// keeps (drop-down lists, read-only status edits, fitted group boxes), the
// canvas colours, and pictures of the window in each theme and language.

#include "ui/shell/main_window.h"

#include "link/link_settings.h"
#include "link/result_sink.h"
#include "model/session.h"
#include "model/theme_palette.h"
#include "model/timing.h"
#include "model/translation.h"
#include "ui/layout/input_info.h"
#include "ui/common/choice_button_style.h"
#include "ui/common/control_colors.h"
#include "ui/shell/desktop_environment.h"
#include "ui/common/interface_color_table.h"
#include "ui/common/interface_colors.h"
#include "ui/common/quiet_write.h"
#include "ui/common/selection_mark_button.h"
#include "ui/common/theme_colors.h"
#include "ui/shell/group_bar.h"
#include "ui/support/main_window_harness.h"
#include "ui/support/painted_text.h"
#include "ui/support/snapshot.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

const char *const ThemeNames[] = {"dark", "gray", "classical"};
const int Themes[] = {ThemeDark, ThemeGray, ThemeClassical};
// English, Simplified Chinese, Russian.
const struct {
    int index;
    const char *name;
} Languages[] = {{1, "en"}, {2, "zh"}, {7, "ru"}};

// The look of the last row of the theme table that names control.
const ControlLook &lookOf(const char *control)
{
    const ControlLook *found = nullptr;
    for (const ThemeRow &row : InterfaceColorTable())
        if (row.names.contains(QLatin1String(control)))
            found = &row.look;
    static const ControlLook none;
    return found ? *found : none;
}

// A widget as the window draws it, in its parent's colours.
QImage drawn(QWidget *window, QWidget *w)
{
    return window->grab(QRect(w->mapTo(window, QPoint(0, 0)), w->size())).toImage();
}

// Where the style draws a slider's handle.
QRect handleRect(QSlider *slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.upsideDown = slider->invertedAppearance();
    option.subControls = QStyle::SC_All;
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
}

// The largest difference of a colour channel between two pictures of a size.
int largestChange(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            largest = std::max({largest, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                std::abs(p.blue() - q.blue())});
        }
    }
    return largest;
}

// How far the most visible pixel of a picture stands out from a colour.
double strongestContrast(const QImage &image, const QColor &back)
{
    double strongest = 1.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            strongest = std::max(strongest, contrastRatio(image.pixelColor(x, y), back));
    return strongest;
}

bool nearly(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 4 && std::abs(a.green() - b.green()) <= 4
           && std::abs(a.blue() - b.blue()) <= 4;
}

class MainWindowThemeTest : public testing::Test
{
protected:
    void TearDown() override
    {
        SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    }

    // A window as a new run of the program shows it: the palette of the
    // stored theme is applied at its first show.
    static std::unique_ptr<TFKSM_Main> shownIn(MainWindowHarness &harness, int colorId, int language)
    {
        harness.writeSettings(
            QStringLiteral(R"({"LanguageID": %1, "ColorID": %2})").arg(language).arg(colorId).toUtf8());
        auto window = harness.make();
        window->show();
        QApplication::processEvents();
        return window;
    }
    std::unique_ptr<TFKSM_Main> shown(int colorId, int language = 1) { return shownIn(h, colorId, language); }
    // The same in demo mode on the first demo model: the source buttons
    // and the pages show a model's controls.
    static std::unique_ptr<TFKSM_Main> demoIn(MainWindowHarness &harness, int colorId, int language)
    {
        harness.writeSettings(QStringLiteral(R"({"LanguageID": %1, "ColorID": %2, "KSM_Demo": true, "KSM_Type": %3})")
                                  .arg(language)
                                  .arg(colorId)
                                  .arg(MainWindowHarness::firstDemoModel())
                                  .toUtf8());
        auto window = harness.make();
        window->show();
        QApplication::processEvents();
        return window;
    }
    static QString pictureName(const char *what, int theme, const char *language)
    {
        return QStringLiteral("%1_%2_%3").arg(QLatin1String(what), QLatin1String(ThemeNames[theme]),
                                              QLatin1String(language));
    }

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
    EXPECT_EQ(window->session().SystemSettings.nColorID, ThemeGray);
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
    EXPECT_EQ(window->session().SystemSettings.nColorID, ThemeDark);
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
    EXPECT_EQ(window->session().SystemSettings.nColorID, ThemeClassical);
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
        QWidget *item =
            child(window.get(), i == 2 ? "rzgrp_FuncsetItems2"
                                       : QStringLiteral("rzgrp_FuncSetItems%1").arg(i).toLatin1().constData());
        EXPECT_EQ(fontColorOf(item), i == 3 ? ThemeAccentColor : ThemeTextColor) << i;
    }
    // The other ribbon page in view.
    child<QToolButton>(window.get(), "rztb_Option")->setChecked(true);
    choose(window.get(), "mni_UIColor_Dark");
    EXPECT_EQ(fontColorOf(child(window.get(), "rztb_Option")), ThemeAccentColor);
    EXPECT_EQ(fontColorOf(child(window.get(), "rztb_Source")), ThemeTextColor);
}

// The status line follows every switch, whatever theme came before: an
// ordinary message and a failure of the running job read 4.5:1 on the status
// bar as the window paints it in the new theme, the failure in a red or
// orange.
TEST_F(MainWindowThemeTest, AfterEverySwitchTheStatusLineReadsInTheNewTheme)
{
    auto window = shown(ThemeDark);
    QWidget *bar = child(window.get(), "rzstsbr_Bottom");
    auto *pane = child<QLabel>(window.get(), "rzstspn_CommunicationInfo");
    const auto report = [&](TSendResult result) {
        window->link().FSendResult = result;
        window->link().FbBusy = true;
        tag_SendStatus status;
        status.szMessagestr = QStringLiteral("Writing parameters");
        NotifyWindow(window->hdl(), status);
        const QImage with = drawn(window.get(), bar);
        pane->setText(QString());
        const QImage without = drawn(window.get(), bar);
        pane->setText(status.szMessagestr);
        return paintedText(with, without);
    };
    // Each theme after each other one.
    const struct {
        const char *item;
        const char *theme;
    } switches[] = {{"mni_UIColor_Gray", "gray"}, {"mni_UIColor_Classical", "classical"},
                    {"mni_UIColor_Dark", "dark"}, {"mni_UIColor_Classical", "classical"},
                    {"mni_UIColor_Gray", "gray"}, {"mni_UIColor_Dark", "dark"}};
    const char *before = "dark";
    for (const auto &to : switches) {
        SCOPED_TRACE(to.item);
        report(seKSMSetupErr);
        report(seOK);
        choose(window.get(), to.item);
        const PaintedText ordinary = report(seOK);
        EXPECT_EQ(fontColorOf(pane), ThemeTextColor);
        EXPECT_GT(ordinary.fills, 0);
        EXPECT_GE(ordinary.weakest, TextContrast) << ordinary.weakestPair.toStdString();
        const PaintedText failure = report(seKSMSetupErr);
        EXPECT_EQ(fontColorOf(pane), clRed);
        EXPECT_GT(failure.fills, 0);
        EXPECT_GE(failure.weakest, TextContrast) << failure.weakestPair.toStdString();
        const QColor alert = pane->palette().color(QPalette::Active, QPalette::WindowText);
        EXPECT_LE(alert.hsvHue(), AlertHueMax) << alert.name().toStdString();
        EXPECT_GE(alert.hsvSaturationF(), AlertSaturation) << alert.name().toStdString();
        snapshot(bar, QStringLiteral("status_line_failure_%1_after_%2")
                          .arg(QLatin1String(to.theme), QLatin1String(before)));
        before = to.theme;
    }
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

// The page in view is shown twice on the group bar and the ribbon: by the
// accent colour of its item's text and by a mark on the selection fill that
// stands out from the fill by 3:1, measured on the window as drawn, in
// every theme. Items not selected carry no mark.
TEST_F(MainWindowThemeTest, TheSelectedItemAndRibbonButtonCarryAMarkThatStandsOut)
{
    for (int theme : Themes) {
        MainWindowHarness harness;
        auto window = shownIn(harness, theme, 1);
        auto *item = child<SelectionMarkButton>(window.get(), "rzgrp_FuncSetItems3");
        QTest::mouseClick(item, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(item->isChecked()) << ThemeNames[theme];
        auto *ribbon = child<SelectionMarkButton>(window.get(), "rztb_Source");
        ASSERT_TRUE(ribbon->isChecked()) << ThemeNames[theme];
        EXPECT_EQ(fontColorOf(item), ThemeAccentColor);
        EXPECT_EQ(fontColorOf(ribbon), ThemeAccentColor);

        // The mark runs along the item's left edge and the ribbon button's
        // bottom edge; the fill is taken beside it, clear of the text.
        const int m = SelectionMarkButton::MarkWidth;
        const QImage group = drawn(window.get(), item);
        const QColor groupMark = group.pixelColor(1, group.height() / 2);
        const QColor groupFill = group.pixelColor(m + 2, 2);
        EXPECT_GE(contrastRatio(groupMark, groupFill), CueContrast)
            << ThemeNames[theme] << ' ' << groupMark.name().toStdString() << " on " << groupFill.name().toStdString();
        const QImage tab = drawn(window.get(), ribbon);
        const QColor tabMark = tab.pixelColor(2, tab.height() - 2);
        const QColor tabFill = tab.pixelColor(2, tab.height() - m - 2);
        EXPECT_GE(contrastRatio(tabMark, tabFill), CueContrast)
            << ThemeNames[theme] << ' ' << tabMark.name().toStdString() << " on " << tabFill.name().toStdString();

        for (const char *other : {"rzgrp_FuncSetItems0", "rzgrp_FuncSetItems4"}) {
            const QImage plain = drawn(window.get(), child(window.get(), other));
            EXPECT_LT(contrastRatio(plain.pixelColor(1, plain.height() / 2), plain.pixelColor(m + 2, 2)), 1.1)
                << ThemeNames[theme] << ' ' << other;
        }
        const QImage option = drawn(window.get(), child(window.get(), "rztb_Option"));
        EXPECT_LT(contrastRatio(option.pixelColor(2, option.height() - 2),
                                option.pixelColor(2, option.height() - m - 2)),
                  1.1)
            << ThemeNames[theme];
        snapshot(child(window.get(), "rzgrpbr_SMenu"), pictureName("group_bar_selected", theme, "en"));
        snapshot(child(window.get(), "rzpnl_MainTitle"), pictureName("ribbon_selected", theme, "en"));
    }
}

// The texts that show the page and the image in view read 4.5:1 as the
// window paints them, on the colours really under them, thin strokes and
// all: the selected ribbon button ("Signal source"), the selected group bar
// item, and the layout page's selected image tab; in every theme and
// language.
TEST_F(MainWindowThemeTest, TheSelectedTextsReadAsPainted)
{
    // A button painted with its text and without it.
    const auto buttonText = [](QWidget *window, QToolButton *button) {
        const QImage with = drawn(window, button);
        const QString text = button->text();
        button->setText(QString());
        const QImage without = drawn(window, button);
        button->setText(text);
        return paintedText(with, without);
    };
    for (int theme : Themes) {
        for (const auto &language : Languages) {
            SCOPED_TRACE(testing::Message() << ThemeNames[theme] << ' ' << language.name);
            MainWindowHarness harness;
            auto window = demoIn(harness, theme, language.index);
            auto *item = child<SelectionMarkButton>(window.get(), "rzgrp_FuncSetItems1");
            QTest::mouseClick(item, Qt::LeftButton);
            QApplication::processEvents();
            auto *ribbon = child<SelectionMarkButton>(window.get(), "rztb_Source");
            ASSERT_TRUE(item->isChecked());
            ASSERT_TRUE(ribbon->isChecked());
            auto *tabs = child<QTabWidget>(window.get(), "rzpgcntrl_Winlayout");
            QTabBar *bar = tabs->tabBar();
            tabs->setCurrentIndex(1);
            QApplication::processEvents();
            const QColor tabText = bar->tabTextColor(1);
            const QImage tabWith = drawn(window.get(), bar);
            bar->setTabTextColor(1, Qt::transparent);
            const QImage tabWithout = drawn(window.get(), bar);
            bar->setTabTextColor(1, tabText);
            const QRect tab = bar->tabRect(1);

            const struct {
                const char *what;
                PaintedText text;
            } texts[] = {
                {"the ribbon button", buttonText(window.get(), ribbon)},
                {"the group bar item", buttonText(window.get(), item)},
                {"the image tab", paintedText(tabWith.copy(tab), tabWithout.copy(tab))},
            };
            for (const auto &t : texts) {
                EXPECT_GT(t.text.fills, 0) << t.what;
                EXPECT_GE(t.text.weakest, TextContrast) << t.what << ": " << t.text.weakestPair.toStdString();
            }
            snapshot(child(window.get(), "rzpnl_MainTitle"), pictureName("ribbon_selected", theme, language.name));
        }
    }
}

// Disabled menu items and disabled colour-temperature sliders are drawn
// dimmer than enabled ones, in every theme.
TEST_F(MainWindowThemeTest, DisabledMenuItemsAndSlidersLookDisabled)
{
    for (int theme : Themes) {
        MainWindowHarness harness;
        auto window = demoIn(harness, theme, 1);
        QTest::mouseClick(child(window.get(), "rzgrp_FuncSetItems3"), Qt::LeftButton);
        QApplication::processEvents();

        auto *slider = child<QSlider>(window.get(), "advtrckbr_Effect_ColorTemp_R");
        ASSERT_NE(slider, nullptr);
        const bool wasEnabled = slider->isEnabled();
        slider->setEnabled(true);
        const QImage enabled = drawn(window.get(), slider);
        snapshot(child(window.get(), "rzgrpbx_Effect_ColorTemp"),
                 pictureName("colour_temperature_red_enabled", theme, "en"));
        slider->setEnabled(false);
        const QImage disabled = drawn(window.get(), slider);
        EXPECT_NE(enabled, disabled) << ThemeNames[theme];
        const QPalette p = slider->palette();
        const QColor back = p.color(QPalette::Active, QPalette::Window);
        EXPECT_LT(contrastRatio(p.color(QPalette::Disabled, QPalette::Highlight), back),
                  contrastRatio(p.color(QPalette::Active, QPalette::Highlight), back))
            << ThemeNames[theme];
        // The handle as well as the groove: drawn otherwise, and nothing of
        // it stands out from the panel as much as the enabled handle does.
        // Its upper third, above the groove, shows the handle alone.
        QRect handle = handleRect(slider);
        handle.setHeight(handle.height() / 3);
        EXPECT_GT(largestChange(enabled.copy(handle), disabled.copy(handle)), 8) << ThemeNames[theme];
        EXPECT_LT(strongestContrast(disabled.copy(handle), back), strongestContrast(enabled.copy(handle), back))
            << ThemeNames[theme];
        snapshot(child(window.get(), "rzgrpbx_Effect_ColorTemp"),
                 pictureName("colour_temperature_disabled", theme, "en"));
        slider->setEnabled(wasEnabled);

        auto *menu = child<QMenu>(window.get(), "advpmn_Communication");
        const QPalette mp = menu->palette();
        const QColor menuBack = mp.color(QPalette::Active, QPalette::Base);
        const QColor text = mp.color(QPalette::Active, QPalette::Text);
        const QColor dim = mp.color(QPalette::Disabled, QPalette::Text);
        EXPECT_NE(dim, text) << ThemeNames[theme];
        EXPECT_LT(contrastRatio(dim, menuBack), contrastRatio(text, menuBack)) << ThemeNames[theme];
        ASSERT_NE(window->canvas(), nullptr);
        QMenu *canvasMenu = window->canvas()->fpopumenu();
        const QPalette cp = canvasMenu->palette();
        EXPECT_LT(contrastRatio(cp.color(QPalette::Disabled, QPalette::Text), cp.color(QPalette::Base)),
                  contrastRatio(cp.color(QPalette::Active, QPalette::Text), cp.color(QPalette::Base)))
            << ThemeNames[theme];
        // A picture of a menu with an item enabled and one disabled.
        QMenu sample;
        sample.setPalette(mp);
        sample.addAction(QStringLiteral("Communication setting"));
        sample.addAction(QStringLiteral("Signal source name"))->setEnabled(false);
        sample.adjustSize();
        snapshot(&sample, pictureName("menu_disabled_item", theme, "en"));
    }
}

// The layout page's selected tab text (the accent where it reads on the
// tab, else the text colour) follows the selected tab also when the program
// turns the tabs with the page control's signals blocked; on the tab as
// drawn it reads.
TEST_F(MainWindowThemeTest, TheLayoutTabsAccentFollowsTheSelectedTab)
{
    for (int theme : Themes) {
        for (const auto &language : Languages) {
            MainWindowHarness harness;
            auto window = demoIn(harness, theme, language.index);
            QTest::mouseClick(child(window.get(), "rzgrp_FuncSetItems1"), Qt::LeftButton);
            auto *tabs = child<QTabWidget>(window.get(), "rzpgcntrl_Winlayout");
            const QColor selected = lookColours(lookOf("rzpgcntrl_Winlayout"), CurrentTheme).selectedTabText;
            for (int image : {1, 0, 1}) {
                writeQuietly(tabs, [&] { tabs->setCurrentIndex(image); });
                QApplication::processEvents();
                for (int i = 0; i < tabs->count(); ++i)
                    EXPECT_EQ(tabs->tabBar()->tabTextColor(i), i == image ? selected : toQColor(ThemeTextColor))
                        << ThemeNames[theme] << ' ' << language.name << " image " << image << " tab " << i;
                const QImage bar = drawn(window.get(), tabs->tabBar());
                const QRect tab = tabs->tabBar()->tabRect(image);
                const QColor fill = bar.pixelColor(tab.left() + 4, tab.center().y());
                EXPECT_GE(contrastRatio(selected, fill), TextContrast)
                    << ThemeNames[theme] << ' ' << selected.name().toStdString() << " on " << fill.name().toStdString();
            }
            snapshot(child(window.get(), "rztbsht_Winlayout"), pictureName("layout_tabs_image2", theme, language.name));
        }
    }
}

// A right click on a source button (which opens image 1's source-name menu)
// leaves one source button looking chosen: the chosen one, in its double
// frame; the button under the mouse is only outlined, in another colour,
// with no fill.
TEST_F(MainWindowThemeTest, ARightClickedSourceButtonDoesNotLookChosen)
{
    for (int theme : Themes) {
        MainWindowHarness harness;
        auto window = demoIn(harness, theme, 1);
        QList<QToolButton *> buttons;
        for (int k = 1; k <= 7; ++k) {
            auto *b =
                child<QToolButton>(window.get(), QStringLiteral("rztb_Win1_Source%1").arg(k).toLatin1().constData());
            if (!b->isHidden())
                buttons << b;
        }
        ASSERT_GE(buttons.size(), 2) << ThemeNames[theme];
        QToolButton *chosen = nullptr;
        for (QToolButton *b : buttons)
            if (b->isChecked())
                chosen = b;
        if (!chosen) { // the demo set's source may have no button
            chosen = buttons[0];
            chosen->setChecked(true);
            setFontColor(chosen, ThemeAccentColor);
        }
        QToolButton *clicked = buttons[0] == chosen ? buttons[1] : buttons[0];
        // The operator's right click: the button under the mouse, pressed
        // and released with the right button, and the context-menu request.
        const QPoint inside = clicked->rect().center();
        QTest::mouseMove(clicked, inside);
        QTest::mouseClick(clicked, Qt::RightButton, {}, inside);
        QContextMenuEvent request(QContextMenuEvent::Mouse, inside, clicked->mapToGlobal(inside));
        QApplication::sendEvent(clicked, &request);
        QApplication::processEvents();
        // The click reached the button: the source-name menu keeps its position.
        auto *menu = child<QMenu>(window.get(), "advpmn_Source_Name");
        EXPECT_EQ(menu->property("Tag"), clicked->property("Tag")) << ThemeNames[theme];
        menu->hide();
        ASSERT_TRUE(clicked->underMouse()) << ThemeNames[theme];

        // The chosen frame: the accent where it stands out from the fill,
        // else the text colour.
        const QColor frame = choiceLook(chosen->palette(), toQColor(ThemeTextColor)).chosen.mark;
        QStringList lookChosen;
        for (QToolButton *b : buttons) {
            const QImage shot = drawn(window.get(), b);
            if (nearly(shot.pixelColor(1, shot.height() / 2), frame))
                lookChosen << b->objectName();
        }
        EXPECT_EQ(lookChosen, QStringList{chosen->objectName()}) << ThemeNames[theme];
        // No fill under the mouse: inside its outline the clicked button
        // shows the bar's own colour at that height.
        QWidget *bar = child(window.get(), "rztlbr_Win1_Source");
        const QImage barShot = drawn(window.get(), bar);
        const QImage clickedShot = drawn(window.get(), clicked);
        const int y = clickedShot.height() / 2;
        const QColor barColour = barShot.pixelColor(barShot.width() - 3, clicked->mapTo(bar, QPoint(0, y)).y());
        EXPECT_TRUE(nearly(clickedShot.pixelColor(2, y), barColour))
            << ThemeNames[theme] << ' ' << clickedShot.pixelColor(2, y).name().toStdString() << " on "
            << barColour.name().toStdString();
        snapshot(bar, pictureName("source_buttons_after_right_click", theme, "en"));
    }
}

// Everything the program opens wears the theme in force: a message box, a
// drop-down list's popup, tool tips and a file dialog; a switch changes
// them, and switching back restores them.
TEST_F(MainWindowThemeTest, WhatTheProgramOpensFollowsTheTheme)
{
    auto window = shown(ThemeDark);
    auto *list = child<QComboBox>(window.get(), "cbb_Effect_ColorTemp_Type");
    ASSERT_NE(list, nullptr);
    const auto expectTheme = [&](int theme) {
        const ThemePalette &t = themePalette(theme);
        const QColor panel = toQColor(t.PanelColor);
        const QColor text = toQColor(t.TextColor);
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Prompt"), QStringLiteral("A message"),
                        QMessageBox::Ok, window.get());
        EXPECT_EQ(box.palette().color(QPalette::Window), panel) << ThemeNames[theme];
        EXPECT_EQ(box.palette().color(QPalette::WindowText), text) << ThemeNames[theme];
        EXPECT_EQ(box.palette().color(QPalette::Button), toQColor(t.ButtonColor)) << ThemeNames[theme];

        EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), panel) << ThemeNames[theme];
        EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipText), text) << ThemeNames[theme];

        const std::unique_ptr<QFileDialog> files = makeFileDialog(window.get(), FileDialogRequest{}, false);
        EXPECT_TRUE(files->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(files->palette().color(QPalette::Window), panel) << ThemeNames[theme];
        EXPECT_EQ(files->palette().color(QPalette::Base), toQColor(t.EditColor)) << ThemeNames[theme];

        box.show();
        snapshot(&box, pictureName("message_box", theme, "en"));

        // The list drawn as it drops down: its rows on the theme's panel,
        // the chosen one as a selected menu item.
        list->showPopup();
        QApplication::processEvents();
        QAbstractItemView *view = list->view();
        const QImage rows = view->grab().toImage();
        const int current = list->currentIndex();
        const int other = current == 0 ? 1 : 0;
        const auto rowColour = [&](int row) {
            const QRect r = view->visualRect(view->model()->index(row, 0));
            return rows.pixelColor(r.left() + 3, r.center().y());
        };
        EXPECT_TRUE(nearly(rowColour(current), toQColor(t.SelectedStart))) << ThemeNames[theme];
        EXPECT_TRUE(nearly(rowColour(other), panel)) << ThemeNames[theme];
        snapshot(view->window(), pictureName("drop_down_list", theme, "en"));
        list->hidePopup();
    };
    expectTheme(ThemeDark);
    choose(window.get(), "mni_UIColor_Gray");
    expectTheme(ThemeGray);
    choose(window.get(), "mni_UIColor_Classical");
    expectTheme(ThemeClassical);
    choose(window.get(), "mni_UIColor_Dark");
    expectTheme(ThemeDark);
}

// Pictures of the parts an operator found hard to read, in every theme and
// in English, Chinese and Russian, on a family-0 model in demo mode: the
// group bar with "Device firmware upgrade" selected (each caption with room
// in its box), the ribbon, the output-resolution group and the boot-logo
// group with a custom picture (chosen, then sent).
TEST_F(MainWindowThemeTest, PicturesOfTheThemedPartsInEveryThemeAndLanguage)
{
    for (int theme : Themes) {
        for (const auto &language : Languages) {
            MainWindowHarness harness;
            harness.writeSettings(
                QStringLiteral(R"({"LanguageID": %1, "ColorID": %2, "KSM_Demo": true, "KSM_Type": 21586})")
                    .arg(language.index)
                    .arg(theme)
                    .toUtf8());
            auto window = harness.make();
            window->show();
            QApplication::processEvents();
            const auto picture = [&](const char *what) { return pictureName(what, theme, language.name); };

            auto *upgrade = child<QToolButton>(window.get(), "rzgrp_FuncSetItems9");
            QTest::mouseClick(upgrade, Qt::LeftButton);
            QApplication::processEvents();
            ASSERT_TRUE(upgrade->isChecked()) << picture("group_bar").toStdString();
            // The widest caption keeps its room inside its box.
            auto *box = child<QFrame>(window.get(), "rzgrp_Funcset");
            for (QToolButton *item : box->findChildren<QToolButton *>()) {
                if (item->isHidden())
                    continue;
                const int text = item->fontMetrics().horizontalAdvance(item->text());
                const int room = (box->contentsRect().width() - 8 - SelectionMarkButton::MarkWidth - text) / 2;
                EXPECT_GE(room, GroupBar::CaptionRoom - 1)
                    << picture("group_bar").toStdString() << ' ' << item->text().toStdString();
            }
            snapshot(child(window.get(), "rzgrpbr_SMenu"), picture("group_bar_upgrade"));
            snapshot(child(window.get(), "rzpnl_MainTitle"), picture("ribbon"));
            // An item and a ribbon button under the mouse.
            const struct {
                const char *button, *bar, *name;
            } pointed[] = {{"rzgrp_FuncSetItems1", "rzgrpbr_SMenu", "group_bar_pointed"},
                           {"rztb_Option", "rzpnl_MainTitle", "ribbon_pointed"}};
            for (const auto &p : pointed) {
                auto *button = child<QToolButton>(window.get(), p.button);
                QTest::mouseMove(button, button->rect().center());
                QApplication::processEvents();
                EXPECT_TRUE(button->underMouse()) << p.button;
                snapshot(child(window.get(), p.bar), picture(p.name));
            }

            QTest::mouseClick(child(window.get(), "rzgrp_FuncSetItems0"), Qt::LeftButton);
            QApplication::processEvents();
            // The output-resolution group's face is one colour from top to
            // bottom, its panels included: bands of a few levels show.
            auto *reso = child<QGroupBox>(window.get(), "rzgrpbx_M_Out_Reso");
            ASSERT_TRUE(reso && reso->isVisibleTo(window.get())) << picture("output_resolution").toStdString();
            const QImage face = drawn(window.get(), reso);
            const QColor first = face.pixelColor(4, reso->contentsRect().top() + 2);

            for (int y = reso->contentsRect().top() + 2; y < face.height() - 4; ++y)
                EXPECT_EQ(face.pixelColor(4, y), first)
                    << picture("output_resolution").toStdString() << " at " << y << ": "
                    << face.pixelColor(4, y).name().toStdString() << " under " << first.name().toStdString();
            snapshot(reso, picture("output_resolution"));

            QTest::mouseClick(child(window.get(), "rzgrp_FuncSetItems7"), Qt::LeftButton);
            QApplication::processEvents();
            auto *logo = child(window.get(), "rzgrpbx_Other_LOGO");
            auto *type = child<QComboBox>(window.get(), "cbb_Other_LOGOType");
            logo->show();
            type->setCurrentIndex(1);
            emit type->activated(1);
            QApplication::processEvents();
            snapshot(logo, picture("boot_logo_custom"));
            window->close();
        }
    }
}

// The group bar is as wide as its captions need, in English or in the
// language shown: wider than its designed width, and as wide after a live
// switch as after a start in the language.
TEST_F(MainWindowThemeTest, TheGroupBarIsAsWideAsItsCaptionsNeed)
{
    int english = 0;
    {
        MainWindowHarness harness;
        english = child(shownIn(harness, ThemeDark, 1).get(), "rzgrpbr_SMenu")->width();
    }
    EXPECT_GT(english, GroupBar::DesignedWidth);
    auto window = shown(ThemeDark, 7);
    QWidget *bar = child(window.get(), "rzgrpbr_SMenu");
    EXPECT_EQ(bar->width(), english);
    choose(window.get(), "mni_English");
    QApplication::processEvents();
    EXPECT_EQ(bar->width(), english);
}

// Pictures of the window in every theme, in English, Chinese and Russian.
TEST_F(MainWindowThemeTest, PicturesInEveryThemeAndLanguage)
{
    for (int theme : Themes) {
        for (const auto &lang : Languages) {
            const int language = lang.index;
            MainWindowHarness harness;
            auto window = shownIn(harness, theme, language);
            const QString suffix =
                QStringLiteral("%1_%2").arg(QLatin1String(ThemeNames[theme]), QLatin1String(lang.name));
            snapshot(window.get(), QStringLiteral("main_window_theme_source_") + suffix);
            auto *menu = child<QMenu>(window.get(), "advpmn_UIColor");
            window->rztb_MTools_UIColorDropDown();
            menu->adjustSize();
            snapshot(menu, QStringLiteral("main_window_theme_menu_") + suffix);
            // The operator opens the layout page and the option ribbon.
            QTest::mouseClick(child(window.get(), "rzgrp_FuncSetItems1"), Qt::LeftButton);
            QTest::mouseClick(child(window.get(), "rztb_Option"), Qt::LeftButton);
            QTest::mouseMove(child(window.get(), "rzpnl_MainTitle"), QPoint(600, 5));
            QApplication::processEvents();
            snapshot(window.get(), QStringLiteral("main_window_theme_option_") + suffix);
            window->close();
        }
    }
}

} // namespace
