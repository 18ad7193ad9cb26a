// The status lines of the dialogs that run jobs, besides the connection
// dialog's: every message a job or the dialog itself puts there reads whole
// at the dialog's size, with the progress beside it where the dialog shows
// one, in each checked language; and while the IP configuration dialog's
// search runs the main window's status line says what the dialog's says.
// With LEDPROC_SNAPSHOTS set the pictures with the longest message are
// written for a person to look at.

#include "dialog_fixture.h"

#include "link/link_settings.h"
#include "ui/connection/net_config_dialog.h"
#include "ui/connection/wifi_config_dialog.h"
#include "ui/pages/custom_name_dialog.h"
#include "ui/common/dialog_status.h"
#include "ui/pages/schedule_dialog.h"
#include "ui/pages/take_dialog.h"
#include "ui/pages/usb_dialog.h"
#include "ui/common/theme_colors.h"
#include "ui/support/job_texts.h"
#include "ui/support/painted_text.h"
#include "ui/support/theme_in_force.h"

#include <QLabel>
#include <QProgressBar>

#include <functional>
#include <memory>

namespace {

class DialogStatusLinesTest : public DialogTest
{
protected:
    // One dialog: how it is made and how a message reaches its status line.
    struct Case {
        const char *name;
        std::function<std::unique_ptr<QDialog>(RecordingShell &)> make;
        QStringList (*texts)();
        // A job's message through the dialog's result route, or the
        // dialog's own text.
        bool ownText = false;
    };

    static void report(QDialog *dialog, const Case &c, const QString &message, bool withProgress)
    {
        if (c.ownText) {
            dialog->findChild<DialogStatusBar *>()->showText(message);
            return;
        }
        tag_SendStatus status;
        status.szMessagestr = message;
        status.bShowProgress = withProgress;
        status.nPercentValue = 40;
        dynamic_cast<ResultSink &>(*dialog).WMCommunicate(status, {});
    }
};

template <class Dialog>
std::unique_ptr<QDialog> made(RecordingShell &shell)
{
    auto dialog = std::make_unique<Dialog>(shell);
    dialog->m_Enabled = true;
    return dialog;
}

TEST_F(DialogStatusLinesTest, EveryMessageReadsWholeInEveryDialog)
{
    const Case cases[] = {
        {"FKSM_NetConfig", made<TFKSM_NetConfig>, longestNetworkTexts},
        {"FKSM_WIFIConfig", [](RecordingShell &s) { return std::make_unique<TFKSM_WIFIConfig>(s); },
         longestWifiTexts, true},
        {"FKSM_CustomName", made<TFKSM_CustomName>, longestJobTexts},
        {"FKSM_TAKE", made<TFKSM_TAKE>, longestJobTexts},
        {"FKSM_Schedule", made<TFKSM_Schedule>, longestJobTexts},
        {"FKSM_USB", made<TFKSM_USB>, longestJobTexts},
    };
    shell.linkSettings.FSendType = SendType_KSM_WriteComPara;
    for (const CheckedLanguage &checked : CheckedLanguages) {
        const QString language = QString::fromLatin1(checked.code);
        useLanguage(checked.index);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(checked.code) + ' ' + c.name);
            std::unique_ptr<QDialog> dialog = c.make(shell);
            dialog->show();
            QApplication::processEvents();
            auto *bar = dialog->findChild<DialogStatusBar *>();
            ASSERT_NE(bar, nullptr);
            QLabel *pane = bar->messagePane();
            QProgressBar *progress = bar->progressBar();
            EXPECT_LE(bar->geometry().bottom(), dialog->rect().bottom()) << "the status line is cut";

            QString longest;
            for (const QString &message : c.texts()) {
                for (const bool withProgress : {false, true}) {
                    if (withProgress && !progress)
                        continue;
                    report(dialog.get(), c, message, withProgress);
                    EXPECT_EQ(pane->text(), message); // nothing elided
                    if (progress) {
                        ASSERT_EQ(progress->isVisible(), withProgress);
                        if (withProgress) {
                            EXPECT_LE(pane->geometry().right(), progress->x()) << "the message runs under the progress";
                        }
                    }
                    expectShownControlsWhole(bar, language + (withProgress ? QStringLiteral(" with progress")
                                                                           : QString()));
                }
                if (pane->fontMetrics().horizontalAdvance(message) > pane->fontMetrics().horizontalAdvance(longest))
                    longest = message;
            }
            report(dialog.get(), c, longest, progress != nullptr);
            expectShownControlsWhole(dialog.get(), language);
            snapshot(dialog.get(), QStringLiteral("%1_%2_longest_message").arg(QLatin1String(c.name), language));
            dialog->close();
        }
    }
}

// A dialog's status line in the theme in force, whichever theme coloured a
// status line last: an ordinary message and a failure of the running job
// read 4.5:1 on the dialog's status bar as painted, the failure in a red or
// orange.
TEST_F(DialogStatusLinesTest, MessagesReadInTheThemeInForce)
{
    shell.linkSettings.FSendType = SendType_KSM_WriteCustName;
    shell.linkSettings.FbBusy = true;
    const auto report = [this](TFKSM_CustomName &dialog, TSendResult result) {
        shell.linkSettings.FSendResult = result;
        tag_SendStatus status;
        status.szMessagestr = QStringLiteral("Setup custom name");
        dialog.WMCommunicate(status, {});
        auto *bar = dialog.findChild<DialogStatusBar *>();
        const QRect place(bar->mapTo(&dialog, QPoint(0, 0)), bar->size());
        const QImage with = dialog.grab(place).toImage();
        bar->messagePane()->setText(QString());
        const QImage without = dialog.grab(place).toImage();
        bar->messagePane()->setText(status.szMessagestr);
        return paintedText(with, without);
    };
    for (const CheckedTheme &theme : CheckedThemes) {
        SCOPED_TRACE(theme.name);
        {
            // Messages in the theme before.
            TFKSM_CustomName before(shell);
            before.show();
            report(before, seOK);
            report(before, seKSMSetupErr);
        }
        const ThemeInForce inForce(theme.id);
        TFKSM_CustomName dialog(shell);
        dialog.show();
        QApplication::processEvents();
        const PaintedText ordinary = report(dialog, seOK);
        EXPECT_GT(ordinary.fills, 0);
        EXPECT_GE(ordinary.weakest, TextContrast) << ordinary.weakestPair.toStdString();
        const PaintedText failure = report(dialog, seKSMSetupErr);
        EXPECT_GT(failure.fills, 0);
        EXPECT_GE(failure.weakest, TextContrast) << failure.weakestPair.toStdString();
        const QColor alert =
            dialog.findChild<DialogStatusBar *>()->messagePane()->palette().color(QPalette::Active, QPalette::WindowText);
        EXPECT_LE(alert.hsvHue(), AlertHueMax) << alert.name().toStdString();
        EXPECT_GE(alert.hsvSaturationF(), AlertSaturation) << alert.name().toStdString();
        snapshot(&dialog, QStringLiteral("FKSM_CustomName_failure_%1").arg(QLatin1String(theme.name)));
    }
}

// While the dialog's search runs, the main window's status line says what
// the dialog's status line says: a failure beside an earlier success never
// stands.
TEST_F(DialogStatusLinesTest, TheIpConfigurationSearchReportsToTheWindowsStatusLineToo)
{
    TFKSM_NetConfig dialog(shell);
    dialog.show();
    shell.statusLine = QStringLiteral("Search video processor successfully!");
    dialog.m_tagCommunication.FSendType = SendType_KSM_Netsearch;
    dialog.m_tagCommunication.FSendResult = seKSMTypeErr;
    dialog.m_tagCommunication.FbBusy = true;
    const QString failure = longestNetworkTexts().value(1);
    tag_SendStatus status;
    status.szMessagestr = failure;
    dialog.WMCommunicate(status, {});
    EXPECT_EQ(dialog.rzstspn_CommunicationInfo->text(), failure);
    EXPECT_EQ(shell.statusLine, failure);
}

} // namespace
