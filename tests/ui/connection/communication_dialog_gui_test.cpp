// The connection dialog: showing the link settings, changing them, the
// search it starts and the results it turns into the device list and the
// address controls, and closing while a search runs.

#include "link_dialog_fixture.h"

#include "link/pty_pair.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "ui/connection/communication_dialog.h"
#include "ui/common/control_colors.h"
#include "ui/common/spin_edit.h"
#include "ui/support/operator_input.h"
#include "ui/support/snapshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <memory>

namespace {

// The id of the one wired adapter the desktop lists, built from AdapterIdPrefix like the ids of
// listed adapters.
const QString WiredId = AdapterIdPrefix + "eth7";

// Starts each test on the serial link at "/dev/ttyUSB0", with two serial ports and one wired
// adapter listed. The model "Cascader" is connected, so a test can see a change of link turn it
// into "Unconnected".
class CommunicationDialogTest : public LinkDialogTest
{
protected:
    void SetUp() override
    {
        LinkDialogTest::SetUp();
        shell.desktop.ports = {"/dev/ttyS0", "/dev/ttyUSB0"};
        shell.desktop.wired = {{WiredId, "Wired adapter 7"}};
        shell.sessionState.WiredAdapters = shell.desktop.wired; // as listed at start
        TCommunication &link = shell.linkSettings;
        link.FKSM_Comm_Mode = Serial_connect;
        link.FtagKSMPort.FszComPort = "/dev/ttyUSB0";
        session().DeviceList->KSM_Comm_Mode = Serial_connect;
        // A model is connected: a link change makes it unconnected.
        session().CurrentModelRange.KSM_Name = "Cascader";
        session().CurrentModelRange.KSM_Connected = true;
    }

    // Makes and shows the dialog as the opener does.
    void open(bool enabled = true)
    {
        // Each open makes a new dialog; reset destroys the one from an earlier open in the same
        // test. m_Enabled is set before showing, because showing decides whether the link controls
        // start enabled.
        dialog.reset(new TFKSM_Communication(shell));
        dialog->m_Enabled = enabled;
        showActive(dialog.get());
    }

    // Finds a child of the dialog by object name with the given widget type.
    template <class W>
    W *get(const char *name) const { return child<W>(dialog.get(), name); }

    // One result message of a search, with a record or none.
    void deliver(const TJobRecord &record = {}, const QString &text = {})
    {
        // Builds the status the worker would send and posts it to the dialog's handle. bReadData
        // is true exactly when the record holds something other than std::monostate, so a
        // text-only message carries no data.
        tag_SendStatus status;
        status.szMessagestr = text;
        status.bReadData = !std::holds_alternative<std::monostate>(record);
        NotifyWindow(dialog->hdl(), status, record);
    }
    // One device found by the search at this address with this model type. ReadData_Version sends
    // the version record itself; any other kind wraps it as a cascade record.
    void found(Byte kind, Word type, Word address)
    {
        tag_KSMVersion version;
        version.KSM_Type = type;
        version.Address = address;
        version.Setup_Enable = true;
        if (kind == ReadData_Version)
            deliver(version);
        else
            deliver(TCascadeVersion{version});
    }
    void searchEnds(TSendResult result = seOK)
    {
        // The result travels as the record, so bReadData is set and the dialog gets the search's
        // outcome as data.
        deliver(result);
    }
    // A search as the worker delivers it, for devices at these addresses.
    void search(Word type, std::initializer_list<Word> addresses)
    {
        // Sets the send type a search started by Connect would have, so the records below arrive
        // as search results even when no Connect was clicked.
        shell.linkSettings.FSendType = SendType_KSM_Connecting;
        bool first = true;
        for (Word address : addresses) {
            // The first device comes as a plain version record and every further one as a cascade
            // record.
            found(first ? ReadData_Version : ReadData_CascadeVersion, type, address);
            first = false;
        }
        searchEnds();
    }

    // selectAll before typing makes the keys replace the port instead of adding to it; moving the
    // focus away is what makes the edit take the typed value.
    void leavePort(const char *name, const char *typed)
    {
        auto *port = get<SpinEdit>(name);
        port->setFocus();
        port->selectAll();
        QTest::keyClicks(port, typed);
        get<QToolButton>("rztb_Connect")->setFocus(); // any other control
    }

    TestDialog<TFKSM_Communication> dialog;
};

} // namespace

TEST_F(CommunicationDialogTest, ShowingFillsTheControlsFromTheLinkSettings)
{
    TCommunication &link = shell.linkSettings;
    link.FtagNetwork.FAdapterID = WiredId;
    link.FtagNetwork.FNetwork_Mode = Net_connect_STA;
    link.FtagNetwork.FNetwork_IP = "192.168.1"; // two dots: not an address
    link.FtagNetwork.FNetwork_Port = 6001;
    link.FtagWireless.FWireless_Mode = Net_connect_STA;
    link.FtagWireless.FWireless_AP_IP = "192.168.001.010";
    open();

    EXPECT_EQ(get<QLineEdit>("edt_Device")->text(), "Cascader");
    EXPECT_EQ(get<QComboBox>("cbb_Serial_port")->currentText(), "/dev/ttyUSB0");
    // SerialPort takes the digits of the chosen path, so "/dev/ttyUSB0" gives 0.
    EXPECT_EQ(session().DeviceList->SerialPort, 0u);
    EXPECT_TRUE(get<QToolButton>("rztb_Serial")->isChecked());
    EXPECT_EQ(fontColorOf(get<QToolButton>("rztb_Serial")), ThemeAccentColor);
    EXPECT_EQ(get<QComboBox>("cbb_Net_card")->currentText(), "Wired adapter 7");
    EXPECT_EQ(get<QLineEdit>("edt_Net_IP_Addr")->text(), ""); // no such adapter on this computer

    // A stored device address that is no address shows, and is stored as,
    // the default.
    EXPECT_TRUE(get<QRadioButton>("radbtn_Net_Mode_STA")->isChecked());
    EXPECT_FALSE(get<QGroupBox>("rzgrpbx_Net_Device")->isHidden());
    EXPECT_EQ(link.FtagNetwork.FNetwork_IP, "192.168.192.10");
    EXPECT_EQ(octetsOf(dialog.get(), "edt_Net_IPAddress_"), (OctetTexts{"192", "168", "192", "10"}));
    EXPECT_EQ(get<SpinEdit>("RzSpinEditEx_Net_Port")->Value(), 6001);

    // The Wi-Fi link is always the direct link here.
    EXPECT_EQ(link.FtagWireless.FWireless_Mode, Net_connect_AP);
    EXPECT_EQ(link.FtagWireless.FWireless_AP_IP, "192.168.100.1");

    // Serial: only the port list of the link controls.
    EXPECT_TRUE(get<QComboBox>("cbb_Serial_port")->isEnabled());
    EXPECT_FALSE(get<QComboBox>("cbb_Net_card")->isEnabled());
    EXPECT_FALSE(get<QLineEdit>("edt_Wifi_IPAddress_1")->isEnabled());
    EXPECT_TRUE(get<QComboBox>("cbb_Serial_Addr")->isHidden());
    EXPECT_TRUE(shell.calls.empty()) << "showing changes nothing";
    snapshot(dialog.get(), "FKSM_Communication_serial");
}

TEST_F(CommunicationDialogTest, TheSerialPortChoice)
{
    // One opening: the ports the system lists, the port saved in the link settings, then the port
    // the list shows and the port stored afterwards.
    struct Case {
        const char *name;
        QStringList ports;
        QString saved;
        QString selected;
        QString stored;
    };
    // With no ports the list selects nothing, and the saved "/dev/ttyUSB0" stays stored rather
    // than being cleared.
    const Case cases[] = {
        {"the saved port is still there", {"/dev/ttyS0", "/dev/ttyUSB1", "/dev/pts/7"}, "/dev/pts/7", "/dev/pts/7",
         "/dev/pts/7"},
        {"a port that is gone gives the first added port", {"/dev/ttyS0", "/dev/ttyUSB1"}, "/dev/ttyACM3",
         "/dev/ttyUSB1", "/dev/ttyUSB1"},
        {"no port selects and stores nothing", {}, "/dev/ttyUSB0", "", "/dev/ttyUSB0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        shell.desktop.ports = c.ports;
        shell.linkSettings.FtagKSMPort.FszComPort = c.saved;
        open();
        EXPECT_EQ(get<QComboBox>("cbb_Serial_port")->currentText(), c.selected);
        EXPECT_EQ(shell.linkSettings.FtagKSMPort.FszComPort, c.stored);
    }
    // The last row selected no port, so SerialPort still holds 1 from "/dev/ttyUSB1" in the row
    // before.
    EXPECT_EQ(session().DeviceList->SerialPort, 1u); // the digits of the path
}

// A saved pseudo-terminal that the system does not list stays the port: the
// list shows it in its place among the listed ports, selected, through a
// refused change of port and through a search started from the dialog.
TEST_F(CommunicationDialogTest, ASavedPortTheSystemDoesNotListStaysInTheList)
{
    // A real pseudo-terminal, so the saved path exists on the system but is missing from the
    // listed ports.
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    shell.desktop.ports = {"/dev/ttyS0", "/dev/ttyUSB1"};
    shell.linkSettings.FtagKSMPort.FszComPort = pty.path();
    open();
    auto *list = get<QComboBox>("cbb_Serial_port");
    // Collects the item texts of the port list in order.
    const auto items = [list] {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    };
    // The saved port comes first, ahead of the two listed ports.
    EXPECT_EQ(items(), (QStringList{pty.path(), "/dev/ttyS0", "/dev/ttyUSB1"}));
    EXPECT_EQ(list->currentText(), pty.path());
    EXPECT_EQ(shell.linkSettings.FtagKSMPort.FszComPort, pty.path());

    // With the link busy, choosing "/dev/ttyUSB1" (index 2) is refused.
    shell.fakeWorker.linkBusy = true;
    choose(list, 2);
    EXPECT_EQ(list->currentText(), pty.path()) << "a refused change shows the port in use again";
    shell.fakeWorker.linkBusy = false;

    // Connect lists the ports again, as the search test shows with two ports, yet the saved
    // pseudo-terminal is kept in the list and stays selected, making three items.
    QTest::mouseClick(get<QToolButton>("rztb_Connect"), Qt::LeftButton);
    ASSERT_EQ(shell.fakeWorker.requests.size(), 1u);
    EXPECT_EQ(shell.linkSettings.FtagKSMPort.FszComPort, pty.path());
    EXPECT_EQ(list->currentText(), pty.path());
    EXPECT_EQ(list->count(), 3);
}

TEST_F(CommunicationDialogTest, OpeningDuringAJobTellsOnceAndLeavesTheLinkControlsOff)
{
    // A job runs while the dialog opens, and the session still holds the one port listed at start,
    // while the desktop would now list two.
    shell.fakeWorker.linkBusy = true;
    shell.sessionState.SerialPortNames = {"/dev/ttyUSB0"};
    shell.desktop.ports = {"/dev/ttyUSB0", "/dev/ttyUSB1"};
    open(false);
    EXPECT_EQ(scoped.prompts.count("Is communication, please try again later!"), 1);
    EXPECT_EQ(get<QComboBox>("cbb_Serial_port")->count(), 1); // the ports were not listed again
    for (const char *name : {"rztb_Serial", "rztb_Network", "rztb_WIFI", "rztb_Connect"})
        EXPECT_FALSE(get<QWidget>(name)->isEnabled()) << name;
    EXPECT_FALSE(get<QComboBox>("cbb_Serial_port")->isEnabled());

    // Re-enables the link controls once the job is over and sets m_Enabled again.
    dialog->Init_Enablechange(true); // the job ended
    EXPECT_TRUE(get<QToolButton>("rztb_Connect")->isEnabled());
    EXPECT_TRUE(get<QComboBox>("cbb_Serial_port")->isEnabled());
    EXPECT_TRUE(dialog->m_Enabled);
}

TEST_F(CommunicationDialogTest, ClickingTheSelectedMediumChangesNothing)
{
    // Serial is already the medium, so the click asks nothing, calls nothing and leaves the model
    // connected.
    open();
    QTest::mouseClick(get<QToolButton>("rztb_Serial"), Qt::LeftButton);
    EXPECT_TRUE(session().CurrentModelRange.KSM_Connected);
    EXPECT_EQ(get<QLineEdit>("edt_Device")->text(), "Cascader");
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_TRUE(scoped.prompts.asked.empty());
}

TEST_F(CommunicationDialogTest, SwitchingToTheNetworkAsksFirst)
{
    const QString question = "Part of the video processor does not support the network connection, whether or not "
                             "to continue?";
    // With no wired adapter the switch is refused with a message before the question is asked, and
    // serial stays checked.
    shell.desktop.wired.clear();
    open();
    QTest::mouseClick(get<QToolButton>("rztb_Network"), Qt::LeftButton);
    EXPECT_EQ(scoped.prompts.count("Not found network card can be used, and can not switch to network connection."), 1);
    EXPECT_TRUE(get<QToolButton>("rztb_Serial")->isChecked());
    EXPECT_EQ(shell.linkSettings.FKSM_Comm_Mode, Serial_connect);

    shell.desktop.wired = {{WiredId, "Wired adapter 7"}};
    QTest::mouseClick(get<QToolButton>("rztb_Network"), Qt::LeftButton); // Cancel
    EXPECT_EQ(scoped.prompts.count(question), 1);
    // The question was asked once and not answered Ok, so serial stays checked and the model stays
    // connected.
    EXPECT_TRUE(get<QToolButton>("rztb_Serial")->isChecked());
    EXPECT_TRUE(session().CurrentModelRange.KSM_Connected);

    // Once the question is answered Ok, the third click switches both the link settings and the
    // device list to the network. It takes the only wired adapter, swaps the accent colour between
    // the two buttons, marks the model unconnected and clears the prompt message once.
    scoped.prompts.answer(question, PromptAnswer::Ok);
    QTest::mouseClick(get<QToolButton>("rztb_Network"), Qt::LeftButton);
    EXPECT_EQ(shell.linkSettings.FKSM_Comm_Mode, Net_connect);
    EXPECT_EQ(session().DeviceList->KSM_Comm_Mode, Net_connect);
    EXPECT_EQ(shell.linkSettings.FtagNetwork.FAdapterID, WiredId);
    EXPECT_EQ(fontColorOf(get<QToolButton>("rztb_Network")), ThemeAccentColor);
    EXPECT_EQ(fontColorOf(get<QToolButton>("rztb_Serial")), ThemeTextColor);
    EXPECT_EQ(get<QLineEdit>("edt_Device")->text(), "Unconnected");
    EXPECT_FALSE(session().CurrentModelRange.KSM_Connected);
    EXPECT_EQ(shell.count("clearPromptMessage"), 1);
    EXPECT_TRUE(get<QComboBox>("cbb_Net_card")->isEnabled());
    EXPECT_FALSE(get<QComboBox>("cbb_Serial_port")->isEnabled());
    // The direct link hides the device end.
    EXPECT_TRUE(get<QGroupBox>("rzgrpbx_Net_Device")->isHidden());

    // Choosing STA shows the device group with its address and config controls enabled.
    QTest::mouseClick(get<QRadioButton>("radbtn_Net_Mode_STA"), Qt::LeftButton);
    EXPECT_EQ(shell.linkSettings.FtagNetwork.FNetwork_Mode, Net_connect_STA);
    EXPECT_FALSE(get<QGroupBox>("rzgrpbx_Net_Device")->isHidden());
    EXPECT_TRUE(get<QLineEdit>("edt_Net_IPAddress_1")->isEnabled());
    EXPECT_TRUE(get<QWidget>("rzbtbtn_Net_Config")->isEnabled());
    snapshot(dialog.get(), "FKSM_Communication_network");
}

TEST_F(CommunicationDialogTest, ALeftPortIsStoredAndTheDeviceCountsAsUnconnected)
{
    shell.linkSettings.FKSM_Comm_Mode = Net_connect;
    session().DeviceList->KSM_Comm_Mode = Net_connect;
    shell.linkSettings.FtagNetwork.FNetwork_Mode = Net_connect_STA;
    shell.linkSettings.FtagNetwork.FNetwork_Port = 5008;
    open();

    // Typing the stored 5008 again and leaving changes nothing, so the model stays connected.
    leavePort("RzSpinEditEx_Net_Port", "5008");
    EXPECT_TRUE(session().CurrentModelRange.KSM_Connected) << "leaving it unchanged does nothing";

    // A different port is stored when the edit is left; the model becomes unconnected and the
    // prompt message is cleared once.
    leavePort("RzSpinEditEx_Net_Port", "6000");
    EXPECT_EQ(shell.linkSettings.FtagNetwork.FNetwork_Port, 6000u);
    EXPECT_EQ(get<QLineEdit>("edt_Device")->text(), "Unconnected");
    EXPECT_EQ(session().CurrentModelRange.KSM_Name, "Unconnected");
    EXPECT_EQ(shell.count("clearPromptMessage"), 1);

    // Refused by a running job: the edit shows the stored port again.
    shell.fakeWorker.linkBusy = true;
    leavePort("RzSpinEditEx_Net_Port", "7000");
    EXPECT_EQ(shell.linkSettings.FtagNetwork.FNetwork_Port, 6000u);
    EXPECT_EQ(get<SpinEdit>("RzSpinEditEx_Net_Port")->Value(), 6000);
}

TEST_F(CommunicationDialogTest, ATypedPortIsBroughtIntoRangeBeforeItIsStoredOrUsed)
{
    // The Ethernet port in the fixed-IP role (1024 up), the Wi-Fi port
    // (5000 up); "Connect" takes no focus and takes the port itself.
    const struct {
        KSM_Comm_Mode mode;
        const char *edit;
        std::uint32_t min;
    } sides[] = {{Net_connect, "RzSpinEditEx_Net_Port", 1024}, {WIFI_connect, "RzSpinEditEx_WIFI_Port", 5000}};
    for (const auto &side : sides) {
        // Each side is tried with the port taken in three ways: leaving the edit, Enter, or
        // Connect. typedPorts supplies typed texts with the port each must become within min to
        // 5010. The link is reset and a fresh dialog opened for every run, so no run sees
        // another's stored port or requests.
        for (const PortTaken how : {PortTaken::Leave, PortTaken::Enter, PortTaken::Button}) {
            for (const TypedPort &c : typedPorts(side.min, 5010)) {
                SCOPED_TRACE(std::string(side.edit) + ' ' + portTakenName(how) + " \"" + c.typed.toStdString() + '"');
                TCommunication &link = shell.linkSettings;
                link.FKSM_Comm_Mode = side.mode;
                session().DeviceList->KSM_Comm_Mode = side.mode;
                link.FtagNetwork.FNetwork_Mode = Net_connect_STA;
                link.FtagNetwork.FNetwork_IP = "10.1.2.3";
                link.FtagNetwork.FNetwork_Port = 5010;
                link.FtagWireless.FWireless_AP_Port = 5010;
                shell.fakeWorker.requests.clear();
                open();
                auto *port = get<SpinEdit>(side.edit);
                // The callback is what the Button way uses to take the port, by clicking Connect.
                typePortAndTake(port, c.typed, how, get<QToolButton>("rztb_Connect"), [&] {
                    QTest::mouseClick(get<QToolButton>("rztb_Connect"), Qt::LeftButton);
                });
                const std::uint32_t stored =
                    side.mode == Net_connect ? link.FtagNetwork.FNetwork_Port : link.FtagWireless.FWireless_AP_Port;
                EXPECT_EQ(stored, c.port);
                EXPECT_EQ(port->cleanText().toStdString(), std::to_string(c.port));
                // Only Connect sends a search; leaving the edit or pressing Enter only stores.
                EXPECT_EQ(shell.fakeWorker.requests.size(), how == PortTaken::Button ? 1u : 0u);
                // Destroys the dialog before the next run opens a new one.
                dialog.reset();
            }
        }
    }
}

TEST_F(CommunicationDialogTest, TheDeviceAddressGroupsStoreIntoTheLinkSettings)
{
    shell.linkSettings.FKSM_Comm_Mode = WIFI_connect;
    session().DeviceList->KSM_Comm_Mode = WIFI_connect;
    open();
    auto *octet = get<QLineEdit>("edt_Wifi_IPAddress_4");
    octet->setFocus();
    octet->selectAll();
    QTest::keyClicks(octet, "20");
    QTest::keyClick(octet, Qt::Key_Return);
    EXPECT_EQ(shell.linkSettings.FtagWireless.FWireless_AP_IP, "192.168.100.20");
    EXPECT_EQ(get<QLineEdit>("edt_Device")->text(), "Unconnected");

    // In demo mode a change is stored but the model stays.
    shell.sessionState.DemoMode = true;
    session().CurrentModelRange.KSM_Connected = true;
    octet->selectAll();
    QTest::keyClicks(octet, "21");
    QTest::keyClick(octet, Qt::Key_Return);
    EXPECT_EQ(shell.linkSettings.FtagWireless.FWireless_AP_IP, "192.168.100.21");
    EXPECT_TRUE(session().CurrentModelRange.KSM_Connected);
}

TEST_F(CommunicationDialogTest, ConnectSendsTheSearchWithTheDialogsOwnHandle)
{
    open();
    // The ports change only after opening, so the count of 2 at the end shows that Connect listed
    // them again.
    shell.desktop.ports = {"/dev/ttyUSB0", "/dev/ttyUSB3"};
    // Set so the test can see Connect clear it.
    session().DeviceMismatch = true;
    QTest::mouseClick(get<QToolButton>("rztb_Connect"), Qt::LeftButton);
    ASSERT_EQ(shell.fakeWorker.requests.size(), 1u);
    const RecordedRequest &r = shell.fakeWorker.requests[0];
    EXPECT_EQ(r.form, RequestForm::Plain);
    EXPECT_EQ(r.sendType, SendType_KSM_Connecting);
    // The request names the dialog's own handle, so the search's results come back to the dialog.
    EXPECT_EQ(r.hdl, dialog->hdl());
    EXPECT_EQ(r.linkObject, &shell.linkSettings);
    EXPECT_EQ(r.szMessagestr, "Search video processor");
    EXPECT_FALSE(session().DeviceMismatch);
    EXPECT_EQ(get<QComboBox>("cbb_Serial_port")->count(), 2); // the ports were listed again

    // A busy link sends nothing.
    shell.fakeWorker.linkBusy = true;
    QTest::mouseClick(get<QToolButton>("rztb_Connect"), Qt::LeftButton);
    EXPECT_EQ(shell.fakeWorker.requests.size(), 1u);
}

TEST_F(CommunicationDialogTest, ConnectGoesWhereTheDeviceEndSaysEvenWhenNotLeft)
{
    TCommunication &link = shell.linkSettings;
    link.FKSM_Comm_Mode = Net_connect;
    session().DeviceList->KSM_Comm_Mode = Net_connect;
    link.FtagNetwork.FNetwork_Mode = Net_connect_STA;
    link.FtagNetwork.FNetwork_IP = "10.0.0.1";
    open();
    auto *octet = get<QLineEdit>("edt_Net_IPAddress_4");
    octet->setFocus();
    octet->selectAll();
    QTest::keyClicks(octet, "9");
    auto *port = get<SpinEdit>("RzSpinEditEx_Net_Port");
    port->selectAll();
    QTest::keyClicks(port, "6100");
    QTest::mouseClick(get<QToolButton>("rztb_Connect"), Qt::LeftButton);
    EXPECT_EQ(link.FtagNetwork.FNetwork_IP, "10.0.0.9");
    EXPECT_EQ(link.FtagNetwork.FNetwork_Port, 6100u);
    EXPECT_EQ(shell.fakeWorker.requests.size(), 1u);

    // An incomplete address is warned about and nothing is sent.
    octet->clear();
    QTest::mouseClick(get<QToolButton>("rztb_Connect"), Qt::LeftButton);
    EXPECT_EQ(scoped.prompts.count("Invalid IP address, please re-enter!"), 1);
    EXPECT_EQ(shell.fakeWorker.requests.size(), 1u);
    EXPECT_EQ(link.FtagNetwork.FNetwork_IP, "10.0.0.9");
}

TEST_F(CommunicationDialogTest, ASearchBuildsTheDeviceListAndTheAddressControls)
{
    open();
    // Devices at 1, 2 and 4 of the cascading model; the config data is refreshed once and the name
    // of the model shows.
    search(CascadingModel, {1, 2, 4});
    EXPECT_EQ(shell.count("Refresh_ConfigData"), 1);
    EXPECT_EQ(get<QLineEdit>("edt_Device")->text(), "Cascader");
    // The link moves the connected model's blocks from then on.
    EXPECT_EQ(shell.fakeWorker.shared.PackageDataLen.load(), 256);
    EXPECT_EQ(shell.fakeWorker.shared.SendUnitLen.load(), 64);
    ASSERT_EQ(session().DeviceList->KSM_DataCount(), 3);
    auto *list = get<QComboBox>("cbb_Serial_Addr");
    auto *box = get<QCheckBox>("chk_Serial_ApplyAll");
    EXPECT_FALSE(list->isHidden());
    EXPECT_FALSE(get<QLabel>("lbl_Serial_Addr")->isHidden());
    EXPECT_EQ(list->count(), 3);
    // The list holds the found addresses as text in the order found, so the third item is "4" and
    // the first is selected.
    EXPECT_EQ(list->itemText(2), "4");
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_FALSE(box->isHidden());
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(get<QComboBox>("cbb_Net_Addr")->isHidden());

    list->setFocus();
    // End chooses the last item, address 4, which becomes device index 2.
    QTest::keyClick(list, Qt::Key_End); // the operator chooses "4"
    EXPECT_EQ(session().CurrentDeviceIndex, 2);
    // Ticking the box sets m_ApplyAll on the dialog.
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(dialog->m_ApplyAll);
    snapshot(dialog.get(), "FKSM_Communication_cascade");

    // The next search replaces the devices and unticks the box.
    search(CascadingModel, {1});
    EXPECT_EQ(session().DeviceList->KSM_DataCount(), 1);
    EXPECT_FALSE(dialog->m_ApplyAll);
    EXPECT_EQ(list->count(), 1);
    // With one device the list is disabled and the box hidden and unticked, and the device index
    // goes back to 0.
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(box->isHidden());
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(session().CurrentDeviceIndex, 0);

    // A model without cascading shows no address controls.
    search(SingleModel, {1});
    EXPECT_TRUE(list->isHidden());
}

TEST_F(CommunicationDialogTest, ASearchNobodyAnsweredLeavesTheModelUnconnected)
{
    open();
    QTest::mouseClick(get<QToolButton>("rztb_Connect"), Qt::LeftButton);
    // A search that ends with no answer marks the model unconnected.
    searchEnds(SeNoAnswer);
    EXPECT_EQ(get<QLineEdit>("edt_Device")->text(), "Unconnected");
    EXPECT_FALSE(session().CurrentModelRange.KSM_Connected);

    // A search passed on by the main window after it took the first
    // device's record did find a device.
    session().CurrentModelRange.KSM_Connected = true;
    found(ReadData_CascadeVersion, CascadingModel, 2);
    searchEnds();
    EXPECT_TRUE(session().CurrentModelRange.KSM_Connected);
}

TEST_F(CommunicationDialogTest, ARecordForAnUnknownAddressAsksForAReconnection)
{
    open();
    QTest::mouseClick(get<QToolButton>("rztb_Connect"), Qt::LeftButton);
    dialog->close(); // refused, remembered
    found(ReadData_Version, CascadingModel, 1);
    tag_KSMParameters parameters;
    // A parameters record for address 5, where the search found only address 1.
    parameters.Address_No = 5;
    deliver(parameters);
    searchEnds();
    // The status pane asks for a reconnection, and the dialog stays open although a close was
    // asked for during the search.
    EXPECT_EQ(dialog->rzstspn_CommunicationInfo->text(), "Video processor connection exception, please reconnect!");
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(CommunicationDialogTest, ClosingIsRefusedDuringTheSearchAndHappensAtItsEnd)
{
    open();
    QTest::mouseClick(get<QToolButton>("rztb_Connect"), Qt::LeftButton);
    // The search is staged but has not started yet: it counts as running.
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    // The refused close is remembered and carried out when the search ends.
    EXPECT_TRUE(dialog->closeDeferred());

    // A progress message without a record does not end the search, so the dialog stays open.
    deliver({}, "Search video processor, please wait ...");
    EXPECT_TRUE(dialog->isVisible());
    found(ReadData_Version, CascadingModel, 1);
    searchEnds();
    EXPECT_FALSE(dialog->isVisible());
    // The remembered close happens at the end of the search and accepts the dialog.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(CommunicationDialogTest, ASecondConnectRefusedDuringTheSearchLeavesTheDialogOpen)
{
    open();
    QTest::mouseClick(get<QToolButton>("rztb_Connect"), Qt::LeftButton);
    // The second Connect meets a busy link: it tells so once, and the first search still counts as
    // running, so neither Escape nor close() closes.
    shell.fakeWorker.linkBusy = true;
    QTest::mouseClick(get<QToolButton>("rztb_Connect"), Qt::LeftButton);
    EXPECT_EQ(scoped.prompts.count("Is communication, please try again later!"), 1);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->close());

    // The first search's records still come in and build the device list.
    found(ReadData_Version, CascadingModel, 1);
    searchEnds();
    EXPECT_EQ(session().DeviceList->KSM_DataCount(), 1);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(CommunicationDialogTest, AForwardedSearchAlsoKeepsTheDialogOpen)
{
    open();
    // The search comes from elsewhere: no Connect was clicked here, but the worker is
    // communicating with a search send type, and that alone keeps Escape from closing.
    shell.fakeWorker.shared.Communicating = true;
    shell.linkSettings.FSendType = SendType_KSM_Connecting;
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    found(ReadData_Version, SingleModel, 1);
    searchEnds();
    EXPECT_FALSE(dialog->isVisible());

    // Without a search Escape closes at once.
    shell.fakeWorker.shared.Communicating = false;
    open();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(CommunicationDialogTest, TheStatusPaneFollowsTheResultColourRule)
{
    open();
    TCommunication &link = shell.linkSettings;
    // A busy search whose result is a model type error shows its message in the colour 0x0000FF.
    link.FSendType = SendType_KSM_Connecting;
    link.FbBusy = true;
    link.FSendResult = seKSMTypeErr;
    deliver({}, "Unable to identify the video processor model, please update the software!");
    EXPECT_EQ(fontColorOf(dialog->rzstspn_CommunicationInfo), TColor(0x0000FF));
    EXPECT_EQ(dialog->rzstspn_CommunicationInfo->text(),
              "Unable to identify the video processor model, please update the software!");
    // The search's end tells its failure as one.
    link.FbBusy = false;
    deliver({}, "Search video processor failed!");
    EXPECT_EQ(fontColorOf(dialog->rzstspn_CommunicationInfo), TColor(0x0000FF));
    // With seOK the success message goes back to the theme's text colour.
    link.FSendResult = seOK;
    deliver({}, "Search video processor successfully!");
    EXPECT_EQ(fontColorOf(dialog->rzstspn_CommunicationInfo), ThemeTextColor);
}
