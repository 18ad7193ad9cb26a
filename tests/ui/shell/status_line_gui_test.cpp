// The main window's status bar with the longest texts it is given, and the
// window on screens smaller than its design: nothing of a message, no digit
// of a progress text, and none of the controls is lost, in each checked
// language. The pictures are written for a person to look at when
// LEDPROC_SNAPSHOTS is set.

#include "model/text_utils.h"
#include "model/transfer_text.h"
#include "model/translation.h"
#include "ui/common/frame_rules.h"
#include "ui/support/job_texts.h"
#include "ui/support/main_window_harness.h"
#include "ui/support/page_checks.h"
#include "ui/support/snapshot.h"
#include "ui/support/theme_in_force.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

class StatusLineTest : public testing::Test
{
protected:
    void TearDown() override { SwitchLanguage(nullptr, DefaultLanguageIndex, false); }

    // A window started in the checked language.
    static std::unique_ptr<TFKSM_Main> start(MainWindowHarness &h, const CheckedLanguage &language)
    {
        h.writeSettings(QByteArray(R"({"LanguageID": )") + QByteArray::number(language.index) + '}');
        return h.make();
    }

    static void report(TFKSM_Main &window, const QString &message, const QString &percent)
    {
        tag_SendStatus status;
        status.szMessagestr = message;
        status.bPercentEnable = !percent.isEmpty();
        status.szPercentstr = percent;
        status.bShowProgress = !percent.isEmpty();
        status.nPercentValue = 21;
        NotifyWindow(window.hdl(), status);
        QApplication::processEvents(); // the window's layout follows the status bar's height
    }

    // The progress texts: 14.0 of 64.1 KBytes with 12 s to go (the one seen
    // losing its leading digits), the longest of the format, and one whose
    // estimate the format never bounds.
    static QStringList progressTexts()
    {
        constexpr double Start = 46000.5;
        return {FormatTransferProgress(14336, 65638, Start, Start + 3.7 / 86400.0), LongestTransferProgress(),
                FormatTransferProgress(1, 4294967295u, Start, Start + 30.0)};
    }

    // The notice of a close that waits for a write of the device's flash,
    // with the longest name of a flash the jobs write, as it reads in the
    // language in force.
    static QString longestEndAfterWriteNotice()
    {
        QString longest;
        for (const char *part : {"DSP1", "FPGA1", "LCD", "Font", "HDMI", "MCU", "sending card (FPGA)",
                                 "sending card 1 (FPGA1)", "sending card 2 (FPGA2)", "LOGO", "custom-name table"})
            if (const QString notice = endAfterFlashWriteText(part); notice.size() > longest.size())
                longest = notice;
        return longest;
    }

    // Every text of the status bar whole: the message wraps within its pane
    // and above no other pane, the percent text keeps every digit, and the
    // progress bar starts where the percent pane ends.
    static void expectStatusWhole(QWidget *window, const QString &where)
    {
        auto *bar = window->findChild<QWidget *>(QStringLiteral("rzstsbr_Bottom"));
        auto *message = window->findChild<QLabel *>(QStringLiteral("rzstspn_CommunicationInfo"));
        auto *percent = window->findChild<QLabel *>(QStringLiteral("rzstspn_Percent"));
        auto *progress = window->findChild<QProgressBar *>(QStringLiteral("rzprgrsts_Progress"));
        ASSERT_TRUE(bar && message && percent && progress);
        expectShownControlsWhole(bar, where);
        const std::string context = where.toStdString();
        EXPECT_LE(bar->geometry().bottom(), window->rect().bottom()) << context << ": the status bar is cut";
        if (percent->isVisible()) {
            EXPECT_LE(message->geometry().right(), percent->x()) << context;
            EXPECT_LE(percent->fontMetrics().horizontalAdvance(percent->text()), percent->contentsRect().width())
                << context << " \"" << percent->text().toStdString() << "\" loses digits";
        }
        if (progress->isVisible()) {
            EXPECT_LE(progress->geometry().right(), bar->rect().right()) << context;
            if (percent->isVisible()) {
                EXPECT_EQ(progress->x(), percent->x() + percent->width()) << context;
            }
        }
    }
};

TEST_F(StatusLineTest, EveryMessageAndEveryDigitOfTheProgressShows)
{
    for (const CheckedLanguage &checked : CheckedLanguages) {
        SCOPED_TRACE(checked.code);
        MainWindowHarness h;
        auto window = start(h, checked);
        window->show();
        QApplication::processEvents();
        const QString language = QString::fromLatin1(checked.code);
        for (const QString &percent : progressTexts()) {
            report(*window, QStringLiteral("Update DSP1 firmware, please wait ..."), percent);
            expectStatusWhole(window.get(), language + QStringLiteral(" progress ") + percent);
        }
        for (const QString &message : longestJobTexts()) {
            report(*window, message, QString());
            expectStatusWhole(window.get(), language);
            report(*window, message, LongestTransferProgress());
            expectStatusWhole(window.get(), language + QStringLiteral(" with progress"));
        }
        report(*window, longestJobTexts().constFirst(), progressTexts().constFirst());
        snapshot(window.get(), QStringLiteral("main_window_%1_status_progress").arg(language));
        report(*window, longestJobTexts().constFirst(), QString());
        snapshot(window.get(), QStringLiteral("main_window_%1_status_message").arg(language));
        window->close();

        // A close for a signal that waits for a write of the device's flash
        // adds its notice to each message of that job, in every theme.
        for (const CheckedTheme &theme : CheckedThemes) {
            MainWindowHarness th;
            th.writeSettings(QStringLiteral(R"({"LanguageID": %1, "ColorID": %2})")
                                 .arg(checked.index)
                                 .arg(theme.id)
                                 .toUtf8());
            auto themed = th.make();
            themed->show();
            QApplication::processEvents();
            const QString where = language + QLatin1Char(' ') + QString::fromLatin1(theme.name);
            report(*themed, JoinSentences(longestJobTexts().constFirst(), longestEndAfterWriteNotice()),
                   LongestTransferProgress());
            expectStatusWhole(themed.get(), where + QStringLiteral(" waiting for a write"));
            snapshot(themed.get(), QStringLiteral("main_window_%1_%2_status_end_after_write")
                                       .arg(language, QString::fromLatin1(theme.name)));
            themed->close();
        }
    }
}

// A 1366 x 768 laptop and a 1920 x 1080 screen at 150 %: the window opens
// inside the free area with its status bar on the screen, and shrunk to its
// smallest it still shows every control and every text whole.
TEST_F(StatusLineTest, OnASmallScreenTheWindowFitsAndCutsNothing)
{
    const struct {
        const char *screen;
        QRect available;
    } screens[] = {{"1366x768", QRect(0, 0, 1366, 728)}, {"1920x1080@1.5", QRect(0, 0, 1280, 688)}};
    for (const CheckedLanguage &checked : CheckedLanguages) {
        SCOPED_TRACE(checked.code);
        for (const auto &screen : screens) {
            SCOPED_TRACE(screen.screen);
            MainWindowHarness h;
            auto window = start(h, checked);
            window->placeOnScreen(screen.available);
            window->show();
            QApplication::processEvents();
            // The window with a title bar and borders stays inside.
            EXPECT_TRUE(screen.available.contains(window->geometry().adjusted(-4, -30, 4, 4)))
                << window->geometry().width() << 'x' << window->geometry().height();
            const QSize smallest = window->minimumSizeHint();
            EXPECT_LE(smallest.width(), screen.available.width() - 8);
            EXPECT_LE(smallest.height(), screen.available.height() - 34);
            report(*window, longestJobTexts().constFirst(), LongestTransferProgress());
            expectStatusWhole(window.get(), QString::fromLatin1(checked.code));
        }

        MainWindowHarness h;
        auto window = start(h, checked);
        window->show();
        window->resize(window->minimumSizeHint());
        QApplication::processEvents();
        const QString where = QStringLiteral("%1 at %2x%3")
                                  .arg(QString::fromLatin1(checked.code))
                                  .arg(window->width())
                                  .arg(window->height());
        auto *settings = window->findChild<QTabWidget *>(QStringLiteral("rzpgcntrl_Settings"));
        for (int i = 0; i < settings->count(); ++i) {
            settings->setCurrentIndex(i);
            QApplication::processEvents();
            expectShownControlsWhole(settings->widget(i), where);
        }
        expectShownControlsWhole(window.get(), where);
        for (const QString &message : longestJobTexts()) {
            report(*window, message, LongestTransferProgress());
            expectStatusWhole(window.get(), where);
        }
        snapshot(window.get(), QStringLiteral("main_window_%1_smallest").arg(QString::fromLatin1(checked.code)));
        window->close();
    }
}

} // namespace
