// The IP configuration dialog: what it shows, the two requests it sends on
// its own copy of the link settings, the results it takes over, closing
// while a request runs, and its opener in the connection dialog.

#include "link_dialog_fixture.h"

#include "ui/connection/communication_dialog.h"
#include "ui/connection/net_config_dialog.h"
#include "ui/common/control_colors.h"
#include "ui/common/dialog_slots.h"
#include "ui/common/spin_edit.h"
#include "ui/support/operator_input.h"
#include "ui/support/snapshot.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace {

// The question Send asks before it writes. Until the table answers it Ok, Send sends nothing.
const QString Confirm = "Make sure only one device is in the LAN when set IP address! Otherwise, it will set all of "
                        "the LAN devices as the current IP address!";
// The second of the two wired adapters below, so finding it shows the stored id was looked up.
const QString WiredId = AdapterIdPrefix + "eth7";

// Starts from a known STA network on eth7, so each test can tell what the dialog changes in its
// copy and what stays in the program's settings.
class NetConfigTest : public LinkDialogTest
{
protected:
    void SetUp() override
    {
        LinkDialogTest::SetUp();
        // The stored adapter comes second, so m_NicOrd 1 is the stored one and not simply the
        // first.
        shell.desktop.wired = {{AdapterIdPrefix + "eth6", "Wired adapter 6"}, {WiredId, "Wired adapter 7"}};
        TNetwork &net = shell.linkSettings.FtagNetwork;
        net.FAdapterID = WiredId;
        net.FNetwork_Mode = Net_connect_STA;
        net.FNetwork_IP = "10.1.2.3";
        net.FNetwork_Subnet = "255.255.0.0";
        net.FNetwork_Gateway = "10.1.0.1";
        net.FNetwork_Port = 5010;
    }

    void open()
    {
        // Each call builds a new dialog; reset frees the one before through HiddenFirst, which
        // hides it first.
        dialog.reset(new TFKSM_NetConfig(shell));
        // The copy is filled before showing, because showing reads it and replaces addresses that
        // are none.
        dialog->m_tagCommunication.Assign(shell.linkSettings);
        showActive(dialog.get());
    }

    template <class W>
    W *get(const char *name) const { return child<W>(dialog.get(), name); }

    OctetTexts octets(const char *prefix) const { return octetsOf(dialog.get(), prefix); }

    // Hands a record to the dialog through its handle, as the worker sends results, marked as data
    // read; the text is what the status line is to show.
    void deliver(const TJobRecord &record, const QString &text = {})
    {
        tag_SendStatus status;
        status.szMessagestr = text;
        status.bReadData = true;
        NotifyWindow(dialog->hdl(), status, record);
    }
    // An seOK result ends the running request, which lets a deferred close go through.
    void requestEnds()
    {
        const TSendResult result = seOK;
        deliver(result);
    }

    TestDialog<TFKSM_NetConfig> dialog;
};

TEST_F(NetConfigTest, ShowingReplacesAddressesThatAreNoneByTheirDefaults)
{
    TNetwork &net = shell.linkSettings.FtagNetwork;
    net.FNetwork_IP = "255.255.255.255";
    net.FNetwork_Subnet = "255.255.255.255";
    net.FNetwork_Gateway = "10.1.0";
    open();
    const TNetwork &copy = dialog->m_tagCommunication.FtagNetwork;
    EXPECT_EQ(copy.FNetwork_IP, "192.168.192.10");
    EXPECT_EQ(copy.FNetwork_Subnet, "255.255.255.0");
    EXPECT_EQ(copy.FNetwork_Gateway, "192.168.192.1");
    EXPECT_EQ(octets("edt_Net_Subnet_"), (OctetTexts{"255", "255", "255", "0"}));
    EXPECT_EQ(octets("edt_Net_Gateway_"), (OctetTexts{"192", "168", "192", "1"}));
    // The copy becomes AP whatever the stored role, while the program's settings keep STA.
    EXPECT_EQ(copy.FNetwork_Mode, Net_connect_AP); // requests go by broadcast
    EXPECT_EQ(get<QComboBox>("cbb_Net_card")->currentText(), "Wired adapter 7");
    // Index 1 of the wired list, the eth7 of the stored id.
    EXPECT_EQ(dialog->m_NicOrd, 1);
    EXPECT_EQ(get<SpinEdit>("RzSpinEditEx_Net_Port")->Value(), 5010);
    // The program's settings are not touched by showing.
    EXPECT_EQ(net.FNetwork_IP, "255.255.255.255");
    EXPECT_EQ(net.FNetwork_Mode, Net_connect_STA);
    snapshot(dialog.get(), "FKSM_NetConfig");
}

// Without an answer the question leaves nothing sent and the copy's send type at Connecting. After
// Ok comes one Sign request with special sign 1, carrying the copy and the dialog's handle so that
// its results come back to this dialog.
TEST_F(NetConfigTest, SendAsksFirstAndSendsTheCopyWithTheDialogsHandle)
{
    open();
    QTest::mouseClick(get<QPushButton>("rzbtbtn_IPConfig_Setup"), Qt::LeftButton); // Cancel
    EXPECT_EQ(scoped.prompts.count(Confirm), 1);
    EXPECT_TRUE(shell.fakeWorker.requests.empty());
    EXPECT_EQ(dialog->m_tagCommunication.FSendType, SendType_KSM_Connecting);

    scoped.prompts.answer(Confirm, PromptAnswer::Ok);
    QTest::mouseClick(get<QPushButton>("rzbtbtn_IPConfig_Setup"), Qt::LeftButton);
    ASSERT_EQ(shell.fakeWorker.requests.size(), 1u);
    const RecordedRequest &r = shell.fakeWorker.requests[0];
    EXPECT_EQ(r.form, RequestForm::Sign);
    EXPECT_EQ(r.nSpecialSign, 1);
    EXPECT_EQ(r.sendType, SendType_KSM_IPConfig);
    EXPECT_EQ(r.linkObject, &dialog->m_tagCommunication);
    EXPECT_EQ(r.hdl, dialog->hdl());
    EXPECT_EQ(r.szMessagestr, "Set IP configuration information of video processor");
    // The program's settings take the send type as well, though the request carries the copy.
    EXPECT_EQ(shell.linkSettings.FSendType, SendType_KSM_IPConfig);
}

TEST_F(NetConfigTest, SendSendsWhatTheEditsShow)
{
    scoped.prompts.answer(Confirm, PromptAnswer::Ok);
    open();
    auto *octet = get<QLineEdit>("edt_Net_IPAddress_4");
    octet->setFocus();
    octet->selectAll();
    QTest::keyClicks(octet, "9");
    get<QLineEdit>("edt_Net_Gateway_2")->clear();
    QTest::mouseClick(get<QPushButton>("rzbtbtn_IPConfig_Setup"), Qt::LeftButton);
    EXPECT_EQ(scoped.prompts.count("Invalid gateway, please re-enter!"), 1);
    EXPECT_TRUE(shell.fakeWorker.requests.empty());
    EXPECT_EQ(QApplication::focusWidget(), get<QLineEdit>("edt_Net_Gateway_2"));

    QTest::keyClicks(get<QLineEdit>("edt_Net_Gateway_2"), "1");
    QTest::mouseClick(get<QPushButton>("rzbtbtn_IPConfig_Setup"), Qt::LeftButton);
    EXPECT_EQ(shell.fakeWorker.requests.size(), 1u);
    EXPECT_EQ(dialog->m_tagCommunication.FtagNetwork.FNetwork_IP, "10.1.2.9");
    EXPECT_EQ(dialog->m_tagCommunication.FtagNetwork.FNetwork_Gateway, "10.1.0.1");
}

// For each way a port is taken and each text of typedPorts with Min 1024 and 5010 before ("0"
// gives 1024, "99999" gives 65535, "abc" keeps 5010, "" gives 1024), the copy's port and the
// edit's text end at that value. Only the button also sends.
TEST_F(NetConfigTest, ATypedPortIsBroughtIntoRangeBeforeItIsStoredOrSent)
{
    scoped.prompts.answer(Confirm, PromptAnswer::Ok);
    for (const PortTaken how : {PortTaken::Leave, PortTaken::Enter, PortTaken::Button}) {
        for (const TypedPort &c : typedPorts(1024, 5010)) {
            SCOPED_TRACE(std::string(portTakenName(how)) + " \"" + c.typed.toStdString() + '"');
            shell.fakeWorker.requests.clear();
            // A fresh dialog for each case, so each starts from port 5010.
            open();
            auto *port = get<SpinEdit>("RzSpinEditEx_Net_Port");
            // Leaving moves the focus to the adapter list.
            typePortAndTake(port, c.typed, how, get<QComboBox>("cbb_Net_card"), [&] {
                QTest::mouseClick(get<QPushButton>("rzbtbtn_IPConfig_Setup"), Qt::LeftButton);
            });
            EXPECT_EQ(dialog->m_tagCommunication.FtagNetwork.FNetwork_Port, c.port);
            EXPECT_EQ(port->cleanText().toStdString(), std::to_string(c.port));
            // Send writes the copy's port, as stored here, to the processor.
            EXPECT_EQ(shell.fakeWorker.requests.size(), how == PortTaken::Button ? 1u : 0u);
        }
    }
}

// A search on a busy link is refused with a prompt and sends nothing. When staging is refused the
// same prompt shows again, the send type stays Connecting, and close succeeds because nothing
// runs.
TEST_F(NetConfigTest, RetrievalSearchesWithoutAQuestionAndABusyLinkSendsNothing)
{
    open();
    shell.fakeWorker.linkBusy = true;
    QTest::mouseClick(get<QPushButton>("rzbtbtn_Net_search"), Qt::LeftButton);
    EXPECT_TRUE(shell.fakeWorker.requests.empty());
    EXPECT_EQ(scoped.prompts.count("Is communication, please try again later!"), 1);

    // Staging refused: told, and the copy is as it was.
    shell.fakeWorker.linkBusy = false;
    shell.fakeWorker.refuseStaging = true;
    QTest::mouseClick(get<QPushButton>("rzbtbtn_Net_search"), Qt::LeftButton);
    EXPECT_EQ(scoped.prompts.count("Is communication, please try again later!"), 2);
    EXPECT_EQ(dialog->m_tagCommunication.FSendType, SendType_KSM_Connecting);
    EXPECT_TRUE(dialog->close()) << "nothing runs";

    // The close above hid the dialog, so a new one is opened for the search that goes through.
    open();
    shell.fakeWorker.refuseStaging = false;
    QTest::mouseClick(get<QPushButton>("rzbtbtn_Net_search"), Qt::LeftButton);
    ASSERT_EQ(shell.fakeWorker.requests.size(), 1u);
    // A search is special sign 3 and asks no question first.
    EXPECT_EQ(shell.fakeWorker.requests[0].nSpecialSign, 3);
    EXPECT_EQ(shell.fakeWorker.requests[0].sendType, SendType_KSM_Netsearch);
    EXPECT_TRUE(scoped.prompts.count(Confirm) == 0);
}

// With the send type at IPConfig, a delivered write goes into the program's settings, subnet and
// port included. It sets m_Changed, keeps the STA role, and its text fills the status line.
TEST_F(NetConfigTest, AConfirmedWriteGoesIntoTheProgramsSettingsKeepingTheirRole)
{
    open();
    // Set as a sent IP write leaves it, so the record is taken as that write's result.
    dialog->m_tagCommunication.FSendType = SendType_KSM_IPConfig;
    tag_Network_IPConfig written;
    written.Network_cmd = 1;
    written.Network_IP = "10.9.8.7";
    written.Network_Subnet = "255.0.0.0";
    written.Network_Gateway = "10.0.0.1";
    written.Network_Port = 6000;
    deliver(written, "Set IP configuration information of video processor successfully!");
    const TNetwork &program = shell.linkSettings.FtagNetwork;
    EXPECT_TRUE(dialog->m_Changed);
    EXPECT_EQ(program.FNetwork_IP, "10.9.8.7");
    EXPECT_EQ(program.FNetwork_Subnet, "255.0.0.0");
    EXPECT_EQ(program.FNetwork_Port, 6000u);
    EXPECT_EQ(program.FNetwork_Mode, Net_connect_STA);
    EXPECT_EQ(dialog->rzstspn_CommunicationInfo->text(),
              "Set IP configuration information of video processor successfully!");
}

// A search result fills the IP octets and the port edit and keeps the adapter at eth7. It writes
// the MAC into the program's settings, leaves their role STA, and sets m_Changed.
TEST_F(NetConfigTest, AFoundProcessorFillsTheEdits)
{
    open();
    // Set as a sent search leaves it, so the record is taken as a found processor.
    dialog->m_tagCommunication.FSendType = SendType_KSM_Netsearch;
    tag_Net_SearchInfo found;
    found.szRead_Network_IP = "172.16.0.9";
    found.szRead_Network_Subnet = "255.255.255.0";
    found.szRead_Network_Gateway = "172.16.0.1";
    found.szRead_Network_Mac = "00-11-22-33-44-55";
    found.nRead_Network_Port = 5012;
    deliver(found);
    EXPECT_EQ(octets("edt_Net_IPAddress_"), (OctetTexts{"172", "16", "0", "9"}));
    EXPECT_EQ(get<SpinEdit>("RzSpinEditEx_Net_Port")->Value(), 5012);
    EXPECT_EQ(get<QComboBox>("cbb_Net_card")->currentText(), "Wired adapter 7");
    EXPECT_EQ(shell.linkSettings.FtagNetwork.FNetwork_MACAddr, "00-11-22-33-44-55");
    EXPECT_EQ(shell.linkSettings.FtagNetwork.FNetwork_Mode, Net_connect_STA);
    EXPECT_TRUE(dialog->m_Changed);
}

// While the search runs, close() and Escape both leave the dialog shown and only note a deferred
// close; the request's end then closes it.
TEST_F(NetConfigTest, ClosingIsRefusedUntilTheRequestEnds)
{
    open();
    QTest::mouseClick(get<QPushButton>("rzbtbtn_Net_search"), Qt::LeftButton);
    EXPECT_FALSE(dialog->close());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->closeDeferred());

    // A model error shows red while the request runs.
    dialog->m_tagCommunication.FbBusy = true;
    dialog->m_tagCommunication.FSendResult = seKSMTypeErr;
    deliver({}, "Unable to identify the video processor model, please update the software!");
    EXPECT_EQ(fontColorOf(dialog->rzstspn_CommunicationInfo), TColor(0x0000FF));

    // The end carries out the deferred close noted above.
    requestEnds();
    EXPECT_FALSE(dialog->isVisible());
}

// The table covers every order of the two buttons, each closed by Escape or close().
TEST_F(NetConfigTest, ASecondRequestRefusedWhileTheFirstRunsLeavesTheFirstHeld)
{
    // The operator clicks both buttons in any order, one right after the
    // other: the second is refused because the first holds the link.
    scoped.prompts.answer(Confirm, PromptAnswer::Ok);
    const struct {
        const char *first, *second;
        TSendType firstKind;
    } pairs[] = {
        {"rzbtbtn_IPConfig_Setup", "rzbtbtn_Net_search", SendType_KSM_IPConfig},
        {"rzbtbtn_Net_search", "rzbtbtn_IPConfig_Setup", SendType_KSM_Netsearch},
        {"rzbtbtn_Net_search", "rzbtbtn_Net_search", SendType_KSM_Netsearch},
        {"rzbtbtn_IPConfig_Setup", "rzbtbtn_IPConfig_Setup", SendType_KSM_IPConfig},
    };
    // The first click sends. The second finds the link held and is refused with one more prompt,
    // leaving one request, and closing is deferred. The request's shared copy is the dialog's own,
    // and it still holds the first kind after the dialog is freed.
    for (const auto &pair : pairs) {
        for (const bool escape : {true, false}) {
            SCOPED_TRACE(std::string(pair.first) + " then " + pair.second + (escape ? ", Escape" : ", close"));
            shell.fakeWorker.requests.clear();
            shell.fakeWorker.linkBusy = false;
            // Prompts add up over the loop, so the count is taken before each round.
            const int refusedBefore = scoped.prompts.count("Is communication, please try again later!");
            open();
            QTest::mouseClick(get<QPushButton>(pair.first), Qt::LeftButton);
            // Set between the clicks, so only the second click finds the link held.
            shell.fakeWorker.linkBusy = true;
            QTest::mouseClick(get<QPushButton>(pair.second), Qt::LeftButton);
            EXPECT_EQ(scoped.prompts.count("Is communication, please try again later!"), refusedBefore + 1);
            ASSERT_EQ(shell.fakeWorker.requests.size(), 1u);

            if (escape)
                QTest::keyClick(dialog.get(), Qt::Key_Escape);
            else
                dialog->close();
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_TRUE(dialog->closeDeferred());

            // The worker holds its own share of the copy: freeing the
            // dialog leaves the running job its settings.
            const std::shared_ptr<TCommunication> lent = shell.fakeWorker.requests[0].lent;
            ASSERT_NE(lent, nullptr);
            EXPECT_EQ(lent.get(), &dialog->m_tagCommunication);
            requestEnds();
            EXPECT_FALSE(dialog->isVisible()) << "it closes itself at the first request's end";
            dialog.reset();
            // Read after the dialog is freed. The refused second click did not overwrite the first
            // request's send type.
            EXPECT_EQ(lent->FSendType, pair.firstKind);
        }
    }
}

// Disabled, the adapter list, the octets, the port and both buttons are all off; enabled again,
// Send is on and m_Enabled is true.
TEST_F(NetConfigTest, TheEnableRule)
{
    open();
    dialog->Init_Enablechange(false);
    for (const char *name : {"cbb_Net_card", "edt_Net_IPAddress_1", "edt_Net_Gateway_4", "RzSpinEditEx_Net_Port",
                             "rzbtbtn_Net_search", "rzbtbtn_IPConfig_Setup"})
        EXPECT_FALSE(get<QWidget>(name)->isEnabled()) << name;
    dialog->Init_Enablechange(true);
    EXPECT_TRUE(get<QWidget>("rzbtbtn_IPConfig_Setup")->isEnabled());
    EXPECT_TRUE(dialog->m_Enabled);
}

// The opener: the connection dialog's "IP configuration" button.
TEST_F(NetConfigTest, AfterAChangeTheConnectionDialogShowsTheNewAddressAndTheDeviceUnconnected)
{
    // Net mode in both the link settings and the device list, with a named model marked connected,
    // so each run can tell whether the device ends unconnected.
    shell.sessionState.WiredAdapters = shell.desktop.wired;
    shell.linkSettings.FKSM_Comm_Mode = Net_connect;
    session().DeviceList->KSM_Comm_Mode = Net_connect;
    session().CurrentModelRange.KSM_Name = "Cascader";
    session().CurrentModelRange.KSM_Connected = true;
    TFKSM_Communication communication(shell);
    showActive(&communication);

    struct Run {
        bool change;
        bool unconnected;
    };
    // A run closed without a change leaves the device connected; a run after a confirmed write
    // leaves it unconnected.
    for (const Run run : {Run{false, false}, Run{true, true}}) {
        // The click below opens the IP dialog modally and does not return until it closes. This
        // zero timer runs inside that modal loop, drives the dialog, and rejects it so the click
        // returns.
        QTimer::singleShot(0, [&] {
            auto *ip = qobject_cast<TFKSM_NetConfig *>(QApplication::activeModalWidget());
            ASSERT_NE(ip, nullptr);
            // Its form variable: the worker's enable calls reach it.
            EXPECT_EQ(shell.dialogs().FKSM_NetConfig.dialog(), ip);
            // enable(false, true) turns Send off; it is turned on again before the write.
            shell.dialogs().FKSM_NetConfig.enable(false, true);
            EXPECT_FALSE(child<QPushButton>(ip, "rzbtbtn_IPConfig_Setup")->isEnabled());
            shell.dialogs().FKSM_NetConfig.enable(true, true);
            if (run.change) {
                ip->m_tagCommunication.FSendType = SendType_KSM_IPConfig;
                tag_Network_IPConfig written;
                written.Network_cmd = 1;
                written.Network_IP = "10.9.8.7";
                written.Network_Port = 6000;
                tag_SendStatus status;
                status.bReadData = true;
                ip->WMCommunicate(status, written);
            }
            // The modal call returns here, whether or not a write was taken.
            ip->reject();
        });
        QTest::mouseClick(child<QPushButton>(&communication, "rzbtbtn_Net_Config"), Qt::LeftButton);
        EXPECT_EQ(!session().CurrentModelRange.KSM_Connected, run.unconnected);
        // The form variable no longer counts as open once the dialog returned.
        EXPECT_FALSE(shell.dialogs().FKSM_NetConfig.isOpen());
    }
    // After the second run the connection dialog shows the written address (last octet 7) and port
    // 6000, with the device "Unconnected".
    EXPECT_EQ(child<QLineEdit>(&communication, "edt_Net_IPAddress_4")->text(), "7");
    EXPECT_EQ(child<SpinEdit>(&communication, "RzSpinEditEx_Net_Port")->Value(), 6000);
    EXPECT_EQ(child<QLineEdit>(&communication, "edt_Device")->text(), "Unconnected");
    // Taking over the new address leaves the program's role at STA.
    EXPECT_EQ(shell.linkSettings.FtagNetwork.FNetwork_Mode, Net_connect_STA);
}

} // namespace
