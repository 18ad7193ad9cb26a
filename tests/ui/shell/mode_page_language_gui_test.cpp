// The mode page after a language switch has the shape a start in that
// language gives it: the user-mode buttons, their panel, the listing beside
// them and the scroll box around them, for every switch among the languages
// the pages are checked in.

#include "ui/shell/main_window.h"

#include "model/translation.h"
#include "ui/support/main_window_harness.h"
#include "ui/support/snapshot.h"

#include <QAction>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

const char *const ModePageShapeParts[] = {
    "advscrlbx_Mode_User", "rzpnl_Mode_User_BackGround", "lst_Mode_User", "rztb_Mode_User_1", "rztb_Mode_User_8",
};

// Where each part of the user-mode sheet lies, and whether its scroll box
// shows a scroll bar, a line each.
std::string modePageShape(TFKSM_Main &window)
{
    QStringList shape;
    for (const char *name : ModePageShapeParts) {
        const QWidget *part = window.findChild<QWidget *>(QLatin1String(name));
        if (!part) {
            shape << QStringLiteral("%1 missing").arg(QLatin1String(name));
            continue;
        }
        const QRect g = part->geometry();
        shape << QStringLiteral("%1 %2,%3 %4x%5").arg(QLatin1String(name)).arg(g.x()).arg(g.y()).arg(g.width())
                     .arg(g.height());
    }
    const auto *box = window.findChild<QScrollArea *>(QStringLiteral("advscrlbx_Mode_User"));
    shape << QStringLiteral("scroll bar %1").arg(box && box->verticalScrollBar()->isVisible() ? "shown" : "hidden");
    return shape.join(QLatin1Char('\n')).toStdString();
}

// Lets the layouts settle after a switch: a caption's new size reaches its
// bar's layout in one round of events, the bar's the window's in the next.
void settleLayouts()
{
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
}

class ModePageLanguageTest : public testing::Test
{
protected:
    void TearDown() override { SwitchLanguage(nullptr, DefaultLanguageIndex, false); }

    // The window started in the language, its mode page in view.
    std::unique_ptr<TFKSM_Main> startOnModePage(int languageIndex)
    {
        h.writeSettings(QStringLiteral(R"({"LanguageID": %1})").arg(languageIndex).toUtf8());
        auto window = h.make();
        window->show();
        QApplication::processEvents();
        auto *pages = window->findChild<QTabWidget *>(QStringLiteral("rzpgcntrl_Settings"));
        pages->setCurrentWidget(window->findChild<QWidget *>(QStringLiteral("rztbsht_Mode")));
        settleLayouts();
        return window;
    }

    MainWindowHarness h;
};

TEST_F(ModePageLanguageTest, ASwitchGivesTheShapeOfAStartInTheLanguage)
{
    struct Language {
        int index;
        const char *code, *item;
    };
    const Language languages[] = {{1, "en", "mni_English"}, {2, "zh", "mni_SigleChinese"}, {7, "ru", "mni_Russian"}};
    for (const Language &to : languages) {
        std::string fresh;
        {
            auto window = startOnModePage(to.index);
            fresh = modePageShape(*window);
            snapshot(window.get(), QStringLiteral("mode_page_start_%1").arg(QLatin1String(to.code)));
        }
        for (const Language &from : languages) {
            auto window = startOnModePage(from.index);
            window->findChild<QAction *>(QLatin1String(to.item))->trigger();
            settleLayouts();
            EXPECT_EQ(modePageShape(*window), fresh) << from.code << " to " << to.code;
            snapshot(window.get(),
                     QStringLiteral("mode_page_switch_%1_%2").arg(QLatin1String(from.code), QLatin1String(to.code)));
        }
    }
}

} // namespace
