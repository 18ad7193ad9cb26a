// The three link dialogs as a person sees them, in the program's own
// catalogues of the checked languages: every control inside its parent and
// every caption whole. With LEDPROC_SNAPSHOTS set the pictures are written
// for a person to look at.

#include "link_dialog_fixture.h"

#include "ui/connection/communication_dialog.h"
#include "ui/connection/net_config_dialog.h"
#include "ui/connection/wifi_config_dialog.h"
#include "ui/support/job_texts.h"
#include "ui/support/page_checks.h"
#include "ui/support/snapshot.h"
#include "ui/support/theme_in_force.h"

#include <QLabel>
#include <QProgressBar>

namespace {

class LinkDialogsLayoutTest : public LinkDialogTest
{
protected:
    void TearDown() override
    {
        SwitchLanguage(nullptr, 1, false);
        LinkDialogTest::TearDown();
    }

    // The language the dialogs switch to when they show.
    void useLanguage(int index)
    {
        shell.sessionState.SystemSettings.nLanguageID = index;
        SwitchLanguage(nullptr, index, false);
    }

    static void look(QWidget *dialog, const QString &language)
    {
        showActive(dialog);
        expectShownControlsWhole(dialog, language);
        snapshot(dialog, QStringLiteral("%1_%2").arg(dialog->objectName(), language));
    }
};

TEST_F(LinkDialogsLayoutTest, EveryDialogShowsItsControlsWhole)
{
    const QString wifi = loopbackAdapterId();
    // The names Linux gives its interfaces (the list shows them as they come).
    shell.desktop.wired = {{AdapterIdPrefix + "enp0s31f6", "enp0s31f6"}};
    shell.desktop.wireless = {{wifi, "Loopback"}};
    shell.sessionState.WiredAdapters = shell.desktop.wired;
    shell.sessionState.WirelessAdapters = shell.desktop.wireless;
    shell.desktop.ports = {"/dev/ttyUSB0"};
    TCommunication &link = shell.linkSettings;
    link.FKSM_Comm_Mode = Net_connect;
    session().DeviceList->KSM_Comm_Mode = Net_connect;
    link.FtagNetwork.FNetwork_Mode = Net_connect_STA;
    link.FtagWireless.FAdapterID = wifi;

    for (const CheckedTheme &theme : CheckedThemes) {
        const ThemeInForce inForce(theme.id);
        for (const CheckedLanguage &checked : CheckedLanguages) {
            const QString language = QString::fromLatin1(checked.code) + QLatin1Char('_') + QLatin1String(theme.name);
            SCOPED_TRACE(language.toStdString());
            useLanguage(checked.index);

            TFKSM_Communication communication(shell);
            look(&communication, language);
            // After a search of three cascaded devices the address row shows.
            link.FSendType = SendType_KSM_Connecting;
            tag_SendStatus status;
            status.bReadData = true;
            for (Word address : {1, 2, 4}) {
                tag_KSMVersion version;
                version.KSM_Type = CascadingModel;
                version.Address = address;
                if (address == 1)
                    communication.WMCommunicate(status, version);
                else
                    communication.WMCommunicate(status, TCascadeVersion{version});
            }
            const TSendResult result = seOK;
            status.szMessagestr = "Search video processor successfully!";
            communication.WMCommunicate(status, result);
            expectShownControlsWhole(&communication, language);
            snapshot(&communication, QStringLiteral("FKSM_Communication_%1_cascade").arg(language));

            TFKSM_NetConfig ip(shell);
            ip.m_tagCommunication.Assign(link);
            look(&ip, language);

            TFKSM_WIFIConfig module(shell);
            module.m_tagCommunication.Assign(link);
            look(&module, language);
        }
    }
}

// Whatever the search reports, the dialog's status line shows it whole, with
// the progress beside it or not, in each checked language; and the main
// window's status line says the same.
TEST_F(LinkDialogsLayoutTest, EveryMessageOfTheSearchIsReadableWhole)
{
    for (const CheckedLanguage &checked : CheckedLanguages) {
        const QString language = QString::fromLatin1(checked.code);
        SCOPED_TRACE(checked.code);
        useLanguage(checked.index);
        TFKSM_Communication communication(shell);
        showActive(&communication);
        QLabel *pane = communication.rzstspn_CommunicationInfo;
        auto *progress = communication.findChild<QProgressBar *>(QStringLiteral("rzprgrsts_Progress"));
        ASSERT_TRUE(progress);

        QString longest;
        for (const QString &message : longestSearchTexts()) {
            for (const bool withProgress : {false, true}) {
                tag_SendStatus status;
                status.szMessagestr = message;
                status.bShowProgress = withProgress;
                status.nPercentValue = 50;
                communication.WMCommunicate(status, {});
                ASSERT_EQ(progress->isVisible(), withProgress);
                EXPECT_EQ(pane->text(), message); // nothing elided
                if (withProgress) {
                    EXPECT_LE(pane->geometry().right(), progress->x()) << "the message runs under the progress";
                }
                expectShownControlsWhole(&communication,
                                         language + (withProgress ? QStringLiteral(" with progress") : QString()));
                EXPECT_EQ(shell.statusLine, message);
            }
            if (pane->fontMetrics().horizontalAdvance(message) > pane->fontMetrics().horizontalAdvance(longest))
                longest = message;
        }
        tag_SendStatus status;
        status.szMessagestr = longest;
        status.bShowProgress = true;
        status.nPercentValue = 60;
        communication.WMCommunicate(status, {});
        snapshot(&communication, QStringLiteral("FKSM_Communication_%1_longest_message").arg(language));
    }
}

} // namespace
