// Room for captions, judged by what shows: a fitted control is never
// narrower than designed nor over a control beside it, a fitted button's
// caption lies inside its contents, and a switch of language gives what a
// start in that language gives; on a window made to provoke the faults and on
// the pages and dialogs that use the fits, in English, Chinese and Russian.

#include "ui/common/caption_room.h"

#include "model/translation.h"
#include "ui/connection/wifi_config_dialog.h"
#include "ui/pages/effect_page.h"
#include "ui/pages/other_page.h"
#include "ui/pages/schedule_dialog.h"
#include "ui/pages/upgrade_page.h"
#include "ui/support/page_checks.h"
#include "ui/support/recording_shell.h"
#include "ui/support/test_catalogue.h"
#include "ui/common/designed_text.h"
#include "ui/common/text_marker.h"
#include "ui/common/widget_factory.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// What the fits promise below root: every control a fit places keeps at
// least its designed width, lies inside its parent and over no shown control
// beside it; where captionsWhole, a fitted button's caption (and menu arrow)
// lies inside its contents rectangle, CaptionPadding clear of its edges.
void expectRoomKept(const QWidget *root, const std::string &where, bool captionsWhole = true)
{
    for (const QWidget *w : root->findChildren<QWidget *>()) {
        const int least = fittedLeastWidth(w);
        if (least == 0)
            continue;
        const std::string name = where + ' ' + w->objectName().toStdString();
        EXPECT_GE(w->width(), least) << name;
        const QWidget *parent = w->parentWidget();
        EXPECT_GE(w->x(), 0) << name;
        EXPECT_LT(w->geometry().right(), parent->width()) << name;
        for (const QObject *o : parent->children()) {
            const auto *other = qobject_cast<const QWidget *>(o);
            if (other && other != w && !other->isHidden() && !other->isWindow()) {
                EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                    << name << " is over " << other->objectName().toStdString();
            }
        }
        const auto *button = qobject_cast<const QPushButton *>(w);
        if (!button || !captionsWhole)
            continue;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        if (button->menu())
            option.features |= QStyleOptionButton::HasMenu;
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        int caption = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
        if (button->menu())
            caption += button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button);
        const std::string shown = name + ": \"" + button->text().toStdString() + '"';
        EXPECT_LE(caption, contents.width()) << shown << " in contents of " << contents.width() << " px";
        EXPECT_LE(caption + 2 * CaptionPadding, button->width()) << shown << " in " << button->width() << " px";
    }
}

// Where every fitted control below root lies.
std::string fittedGeometry(const QWidget *root)
{
    std::string out;
    for (const QWidget *w : root->findChildren<QWidget *>()) {
        if (fittedLeastWidth(w) == 0)
            continue;
        const QRect g = w->geometry();
        out += w->objectName().toStdString() + ' ' + std::to_string(g.x()) + ',' + std::to_string(g.y()) + ' '
               + std::to_string(g.width()) + 'x' + std::to_string(g.height()) + '\n';
    }
    return out;
}

// Captions far longer in Russian than the window below leaves room for, and
// one a little longer.
const char *const CaptionRoomPo = R"(msgid ""
msgstr ""
"Language: ru\n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"

msgid "Check version"
msgstr "Проверить версию прошивки модуля беспроводной сети"

msgid "Readback schedule"
msgstr "Прочитать расписание с устройства"

msgid "Cycle"
msgstr "Цикл повтора"
)";

// Three rows designed for English in a 400 px wide window: a button whose
// caption the list beside it makes way for (as the Wi-Fi page's version
// button), a button beside a button that stays, and a caption with its list.
struct CaptionWindow : QWidget, TranslatableComponent
{
    CaptionWindow()
    {
        resize(400, 160);
        check = makeButton(this, "check", N_("Check version"), QRect(10, 10, 120, 28));
        versions = makeList(this, "versions", {}, QRect(140, 10, 200, 28));
        fitButtonToCaption(check);
        fitRowToCaption(check, versions);
        read = makeButton(this, "read", N_("Readback schedule"), QRect(10, 50, 150, 28));
        setup = makeButton(this, "setup", N_("Setup schedule"), QRect(170, 50, 150, 28));
        fitButtonToCaption(read);
        cycle = makeLabel(this, "cycle", N_("Cycle"), QRect(10, 90, 90, 22));
        cycleList = makeList(this, "cycleList", {}, QRect(100, 90, 150, 26));
        fitRowToCaption(cycle, cycleList);
    }
    void retranslateComponent() override { retranslateDesignedTexts(this); }

    QPushButton *check, *read, *setup;
    QComboBox *versions, *cycleList;
    QLabel *cycle;
};

class CaptionRoomTest : public RussianCatalogueTest
{
protected:
    CaptionRoomTest() : RussianCatalogueTest(CaptionRoomPo) {}
};

TEST_F(CaptionRoomTest, LongerCaptionsTakeOnlyTheRoomTheirRowsLeave)
{
    CaptionWindow english;
    // The design leaves the English captions room: nothing moves.
    EXPECT_EQ(english.versions->geometry(), QRect(140, 10, 200, 28));
    EXPECT_EQ(english.check->geometry(), QRect(10, 10, 120, 28));
    EXPECT_EQ(english.read->width(), 150);
    EXPECT_EQ(english.cycleList->geometry(), QRect(100, 90, 150, 26));
    expectRoomKept(&english, "en");

    SwitchLanguage(nullptr, 7, false);
    CaptionWindow russian;
    expectRoomKept(&russian, "ru", false);
    // The list makes way as far as the window's edge (less the gap) with its
    // width, and the button takes what that leaves.
    EXPECT_EQ(russian.versions->geometry(), QRect(400 - CaptionGap - 200, 10, 200, 28));
    EXPECT_EQ(russian.check->geometry().right(), russian.versions->x() - CaptionGap - 1);
    // A button beside one that stays grows up to the gap before it.
    EXPECT_EQ(russian.read->geometry().right(), 170 - CaptionGap - 1);
    EXPECT_EQ(russian.setup->geometry(), QRect(170, 50, 150, 28));
    // A list moves clear of its longer caption, keeping its width.
    const int cycleText = russian.cycle->fontMetrics().horizontalAdvance(russian.cycle->text());
    ASSERT_LE(cycleText, russian.cycle->width());
    ASSERT_GT(russian.cycle->x() + cycleText + CaptionGap, 100) << "longer than the design leaves room for";
    EXPECT_GE(russian.cycleList->x(), russian.cycle->x() + cycleText + CaptionGap);
    EXPECT_EQ(russian.cycleList->width(), 150);

    // A switch gives what a start in the language gives, both ways.
    SwitchLanguage(&english, 7, false);
    EXPECT_EQ(fittedGeometry(&english), fittedGeometry(&russian));
    SwitchLanguage(&russian, DefaultLanguageIndex, false);
    const CaptionWindow fresh;
    EXPECT_EQ(fittedGeometry(&russian), fittedGeometry(&fresh));
}

// The pages and dialogs that fit controls to their captions, with the
// program's own catalogues.
class CaptionRoomPagesTest : public testing::Test
{
protected:
    void TearDown() override { SwitchLanguage(nullptr, DefaultLanguageIndex, false); }

    RecordingShell shell;
};

TEST_F(CaptionRoomPagesTest, EveryFittedControlKeepsItsRoomInEveryLanguage)
{
    const std::pair<const char *, std::function<std::unique_ptr<QWidget>(MainShell &)>> makers[] = {
        {"effect", [](MainShell &s) { return std::make_unique<EffectPage>(s); }},
        {"other", [](MainShell &s) { return std::make_unique<OtherPage>(s); }},
        {"upgrade", [](MainShell &s) { return std::make_unique<UpgradePage>(s); }},
        {"schedule", [](MainShell &s) { return std::make_unique<TFKSM_Schedule>(s); }},
        {"wifi", [](MainShell &s) { return std::make_unique<TFKSM_WIFIConfig>(s); }},
    };
    for (const auto &[name, make] : makers) {
        // The dialogs show themselves in the language of the settings.
        shell.sessionState.SystemSettings.nLanguageID = DefaultLanguageIndex;
        SwitchLanguage(nullptr, DefaultLanguageIndex, false);
        const std::unique_ptr<QWidget> switched = make(shell);
        switched->show();
        for (const CheckedLanguage &language : CheckedLanguages) {
            const std::string where = std::string(name) + ' ' + language.code;
            shell.sessionState.SystemSettings.nLanguageID = language.index;
            SwitchLanguage(nullptr, language.index, false);
            const std::unique_ptr<QWidget> page = make(shell);
            page->show();
            expectRoomKept(page.get(), where);
            // As the main window switches its pages, or a dialog itself.
            auto *component = dynamic_cast<TranslatableComponent *>(switched.get());
            SwitchLanguage(component, language.index, false);
            if (!component)
                retranslateDesignedTexts(switched.get());
            QApplication::processEvents(); // the layouts place what changed
            EXPECT_EQ(fittedGeometry(switched.get()), fittedGeometry(page.get())) << where << " after a switch";
        }
    }
}

} // namespace
