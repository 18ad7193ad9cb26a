// The main window's "Connect device" opens the connection dialog: the dialog
// gets the window's handle and the worker's enable calls while it is open,
// its search builds the device list, and the window takes what it left.

#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "ui/connection/communication_dialog.h"
#include "link/link_settings.h"
#include "model/saved_link_settings.h"
#include "ui/common/control_colors.h"
#include "ui/common/dialog_slots.h"
#include "ui/support/main_window_harness.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(ConnectionLaunch, TheMainWindowOpensTheConnectionDialogAndTakesItsSearch)
{
    MainWindowHarness harness;
    harness.writeSettings(R"({"LanguageID": 1})");
    auto window = harness.make();
    window->show();
    harness.worker.requests.clear(); // the automatic connection of the first show

    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TFKSM_Communication *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->m_Handle, window->hdl());
        EXPECT_TRUE(dialog->m_Enabled);
        EXPECT_EQ(window->dialogs().FKSM_Communication.dialog(), dialog);

        // The worker's enable calls reach it.
        window->core().DisableAllControls();
        auto *connect = dialog->findChild<QToolButton *>("rztb_Connect");
        EXPECT_FALSE(connect->isEnabled());
        window->core().EnableLinkControls(); // a link failure: try again
        EXPECT_TRUE(connect->isEnabled());

        // Its own search, with its own handle.
        QTest::mouseClick(connect, Qt::LeftButton);
        EXPECT_EQ(harness.worker.requests.size(), 1u);
        if (!harness.worker.requests.empty()) {
            EXPECT_EQ(harness.worker.requests[0].hdl, dialog->hdl());
        }
        tag_SendStatus status;
        status.bReadData = true;
        tag_KSMVersion version;
        version.KSM_Type = 25938;
        version.Address = 1;
        version.Setup_Enable = true;
        NotifyWindow(dialog->hdl(), status, version);
        const TSendResult result = seOK;
        status.szMessagestr = QStringLiteral("Search video processor successfully!");
        NotifyWindow(dialog->hdl(), status, result);
        checked = true;
        dialog->done(QDialog::Rejected);
    });
    QTest::mouseClick(window->findChild<QToolButton *>("rztb_Device"), Qt::LeftButton);

    ASSERT_TRUE(checked);
    EXPECT_FALSE(window->dialogs().FKSM_Communication.isOpen());
    EXPECT_TRUE(window->session().CurrentModelRange.KSM_Connected);
    EXPECT_EQ(window->session().DeviceList->GetKSM_Datas(0).KSM_Type, 25938);
    EXPECT_TRUE(window->state().m_Enabled);
    EXPECT_EQ(window->findChild<QLabel *>("rzstspn_CommunicationInfo")->text(),
              "Search video processor successfully!");
    window->close();
}

TEST(ConnectionLaunch, ADialogClosedWithoutAConnectionLeavesTheWindowUnusable)
{
    MainWindowHarness harness;
    harness.writeSettings(R"({"LanguageID": 1})");
    auto window = harness.make();
    window->show();
    ASSERT_FALSE(window->session().DemoMode);
    ASSERT_FALSE(window->session().CurrentModelRange.KSM_Connected);
    window->state().m_Enabled = true; // as a device left it before it went

    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TFKSM_Communication *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = true;
        dialog->done(QDialog::Rejected);
    });
    QTest::mouseClick(window->findChild<QToolButton *>("rztb_Device"), Qt::LeftButton);

    ASSERT_TRUE(shown);
    EXPECT_FALSE(window->state().m_Enabled);
    EXPECT_FALSE(window->findChild<QToolButton *>("rztb_Paras_Send")->isEnabled());
    window->close();
}

// While the dialog searches, the window's status line says what the
// dialog's says: a failure beside an earlier success, and the other way
// round, never stand side by side.
TEST(ConnectionLaunch, TheStatusLineFollowsTheDialogsSearch)
{
    MainWindowHarness harness;
    harness.writeSettings(R"({"LanguageID": 1})");
    auto window = harness.make();
    window->show();
    auto *windowLine = window->findChild<QLabel *>("rzstspn_CommunicationInfo");
    const QString success = QStringLiteral("Search video processor successfully!");
    const QString failure = QStringLiteral(
        "Search video processor failed! Please check whether the serial port is connected to a video "
        "processor or restart the video processor!");
    // The automatic connection found the device.
    tag_SendStatus status;
    status.szMessagestr = success;
    NotifyWindow(window->hdl(), status);
    ASSERT_EQ(windowLine->text(), success);

    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TFKSM_Communication *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        TCommunication &link = window->link();
        link.FSendType = SendType_KSM_Connecting;
        // The dialog's own search fails while it runs (red), ...
        link.FSendResult = seKSMTypeErr;
        link.FbBusy = true;
        tag_SendStatus report;
        report.szMessagestr = failure;
        NotifyWindow(dialog->hdl(), report);
        EXPECT_EQ(dialog->rzstspn_CommunicationInfo->text(), failure);
        EXPECT_EQ(windowLine->text(), failure);
        EXPECT_EQ(fontColorOf(windowLine), fontColorOf(dialog->rzstspn_CommunicationInfo));
        // ... and a second search goes well.
        link.FSendResult = seOK;
        link.FbBusy = false;
        report.szMessagestr = success;
        NotifyWindow(dialog->hdl(), report);
        EXPECT_EQ(windowLine->text(), success);
        EXPECT_EQ(fontColorOf(windowLine), fontColorOf(dialog->rzstspn_CommunicationInfo));
        checked = true;
        dialog->done(QDialog::Rejected);
    });
    QTest::mouseClick(window->findChild<QToolButton *>("rztb_Device"), Qt::LeftButton);
    ASSERT_TRUE(checked);
    window->close();
}

// Where no adapter is stored, the network list proposes the adapter that can
// reach a processor (up, with an address) even when the system lists one
// that is down first, as the start does; a stored choice stays.
TEST(ConnectionLaunch, TheNetworkListProposesTheAdapterThatIsUp)
{
    struct Case {
        const char *what;
        const char *settings; // null: the first start, no settings file
        const char *proposed;
    };
    const Case cases[] = {
        {"first start", nullptr, "eth0"},
        {"serial link, no adapter stored", R"({"LanguageID": 1})", "eth0"},
        {"network link, no adapter stored", R"({"LanguageID": 1, "Comm_Mode": 1})", "eth0"},
        {"the operator's choice", R"({"LanguageID": 1, "Nic_AdapterID": "ifb0"})", "ifb0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MainWindowHarness harness;
        harness.desktop.wired = {{AdapterIdPrefix + "ifb0", "ifb0", false, false},
                                 {AdapterIdPrefix + "eth0", "eth0", true, true}};
        if (c.settings)
            harness.writeSettings(c.settings);
        auto window = harness.make();
        window->show();

        QString proposed;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<TFKSM_Communication *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            proposed = dialog->findChild<QComboBox *>("cbb_Net_card")->currentText();
            dialog->done(QDialog::Rejected);
        });
        QTest::mouseClick(window->findChild<QToolButton *>("rztb_Device"), Qt::LeftButton);
        EXPECT_EQ(proposed, c.proposed);
        EXPECT_EQ(window->link().FtagNetwork.FAdapterID, AdapterIdPrefix + c.proposed);
        window->close();
    }
}
