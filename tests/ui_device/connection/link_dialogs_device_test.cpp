// The connection and IP configuration dialogs against the test device, with
// the program's real worker thread: a search over the serial line, over UDP
// (the direct link, broadcast pointed at loopback) and over TCP (a typed
// fixed address), and the IP configuration written and read back.

#include "jobs_device/common_job_fixture.h"

#include "device/list_commands.h"
#include "link_device/port_holders.h"
#include "link/adapters.h"
#include "link/command_support.h"
#include "link/control_enabler.h"
#include "link/link_access.h"
#include "model/catalog.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/model_state_guard.h"
#include "model/theme_palette.h"
#include "model/timing.h"
#include "model/translation.h"
#include "ui/connection/communication_dialog.h"
#include "ui/connection/net_config_dialog.h"
#include "ui/connection/path_list.h"
#include "ui/common/shell_worker.h"
#include "ui/common/spin_edit.h"
#include "ui/support/operator_input.h"
#include "ui/support/page_checks.h"
#include "ui/support/snapshot.h"
#include "ui/support/table_prompts.h"
#include "ui/support/worker_shell.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <functional>
#include <memory>
#include <optional>

namespace {

const char *const kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="1"><KSM_List>
  <KSM KSM_Type="1000" KSM_Name="Cascader" KSM_Protocol="1" Cascade_Enable="1" Cascade_MaxNum="6"
       FunCode_Setup="131" Enable_IPConfig="1" FunCode_IPConfig="5"/>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)";

constexpr Byte SetupBit = 0x08;

const QString Busy = "Is communication, please try again later!";

// The IP configuration dialog's two sending buttons, "Retrieval" and "Send".
const char *const IpDialogSenders[] = {"rzbtbtn_Net_search", "rzbtbtn_IPConfig_Setup"};

// The worker's enable calls reach the open dialog.
class DialogEnabler : public ControlEnabler
{
public:
    std::function<void(bool)> enable;
    const TSession *session = nullptr; // the dialogs' session, copied for the jobs
    void DisableAllControls() override { call(false); }
    void EnableDeviceControls() override { call(true); }
    void EnableLinkControls() override { call(true); }
    void ResetReadBackTimer(const tag_ReadBackStatus &) override {}
    const TSession *JobSession() const override { return session; }

private:
    void call(bool on)
    {
        if (enable)
            enable(on);
    }
};

class LinkDialogsDeviceTest : public ModelStateTest
{
protected:
    void SetUp() override
    {
        ModelStateTest::SetUp();
        session().DeviceList = std::make_unique<Tksm>();
        enabler.session = &session();
        ApplyTheme(session(), session().SystemSettings, true);
        session().SystemSettings.nLanguageID = 1;
        session().Timing.FrameWaitTimeout = 150;
        session().Timing.FrameInterval = 0;
        session().Timing.IdlePollCount = 3;
        session().Timing.IdlePollInterval = 1;
        session().Timing.IdlePollIntervalSpecial = 1;
        session().Timing.CommandSettlePause = 0;
        session().Timing.CommandWritePause = 0;
        session().Timing.CommandCountdownStep = 0;
        thread.linkShared().LinkAbortRequest = false;
        InstallModelCatalogue(LoadModelCatalogueFromText(kCatalogue, QStringLiteral("test")));

        ASSERT_TRUE(device.start()) << device.errorString();
        testdevice::DeviceVersion v;
        v.ksmType = 1000;
        v.firmwareFunction = SetupBit;
        device.setVersion(v);
        device.presetFlash(0xAA000, TAnsiCharArray(52, 0xAA)); // a valid EDID block
        device.setAddresses(cascade({1, 2, 4}));

        for (const NetInterfaceEntry &entry : SystemInterfaces())
            if (entry.loopback && !entry.ipv4.isEmpty())
                loopback = AdapterIdPrefix + entry.name;
        ASSERT_FALSE(loopback.isEmpty()) << "no loopback interface with an IPv4 address";

        // Where the program finds the device: its serial line, loopback as
        // the adapter, the broadcast and the ports pointed at it.
        const QString pty = QString::fromStdString(device.ptyPath());
        shell.desktop.ports = {pty};
        shell.desktop.wired = {{loopback, "Loopback"}};
        session().SerialPortNames = shell.desktop.ports;
        session().WiredAdapters = shell.desktop.wired;
        link.FnReadWaitTimeOut = 300;
        link.FKSM_Comm_Mode = Serial_connect;
        link.FtagKSMPort.FszComPort = pty;
        link.FtagKSMPort.FnCloseWait = 0;
        link.FtagKSMPort.FnPollInterval = 2;
        TNetwork &net = link.FtagNetwork;
        net.FAdapterID = loopback;
        net.FBroadcast_IP = QString::fromStdString(device.address());
        net.FBroadcast_Port = device.udpPort();
        net.FLocal_Port = 0;
        net.FnPollInterval = 2;
        session().DeviceList->KSM_Comm_Mode = Serial_connect;

        dialog = std::make_unique<TFKSM_Communication>(shell);
        enabler.enable = [this](bool on) { dialog->Init_Enablechange(on); };
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    void TearDown() override
    {
        thread.shutdown();
        enabler.enable = nullptr;
        dialog.reset();
        ReleaseModelCatalogue();
        ModelStateTest::TearDown();
    }

    template <class W>
    W *get(const char *name, QObject *parent = nullptr) const
    {
        auto *w = (parent ? parent : dialog.get())->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Runs the request a click stages to its end.
    void runJob(const std::function<void()> &click)
    {
        const std::uint64_t before = thread.thread().finishedRequests();
        click();
        ASSERT_TRUE(waitForEvents([&] { return thread.thread().finishedRequests() > before; }));
        QApplication::processEvents();
    }

    void connectAndExpectTheCascade(const char *addressList)
    {
        runJob([&] { QTest::mouseClick(get<QToolButton>("rztb_Connect"), Qt::LeftButton); });
        EXPECT_EQ(link.FSendResult, seOK) << dialog->rzstspn_CommunicationInfo->text().toStdString();
        EXPECT_EQ(get<QLineEdit>("edt_Device")->text(), "Cascader");
        EXPECT_TRUE(session().CurrentModelRange.KSM_Connected);
        ASSERT_EQ(session().DeviceList->KSM_DataCount(), 3);
        EXPECT_EQ(session().DeviceList->GetKSM_Datas(2).Address_No, 4);
        auto *list = get<QComboBox>(addressList);
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(QStringList({list->itemText(0), list->itemText(1), list->itemText(2)}),
                  QStringList({"1", "2", "4"}));
        EXPECT_TRUE(list->isEnabled());
        EXPECT_TRUE(get<QToolButton>("rztb_Connect")->isEnabled()) << "enabled again after the job";
        EXPECT_EQ(shell.count("Refresh_ConfigData"), 1);
    }

    void switchToTheNetwork()
    {
        scoped.prompts.answer("Part of the video processor does not support the network connection, whether or not "
                              "to continue?",
                              PromptAnswer::Ok);
        QTest::mouseClick(get<QToolButton>("rztb_Network"), Qt::LeftButton);
        ASSERT_EQ(link.FKSM_Comm_Mode, Net_connect);
    }

    // Opens the IP configuration dialog from the connection dialog on the
    // fixed-address network, as the operator does, and runs act on it while
    // it is shown (the dialog's jobs report to it); act's dialog is closed
    // afterwards.
    void onIpConfigDialog(const std::function<void(TFKSM_NetConfig *)> &act)
    {
        switchToTheNetwork();
        QTest::mouseClick(get<QRadioButton>("radbtn_Net_Mode_STA"), Qt::LeftButton);
        scoped.prompts.answer("Make sure only one device is in the LAN when set IP address! Otherwise, it will set "
                              "all of the LAN devices as the current IP address!",
                              PromptAnswer::Ok);
        QTimer::singleShot(0, [&] {
            auto *ip = qobject_cast<TFKSM_NetConfig *>(QApplication::activeModalWidget());
            ASSERT_NE(ip, nullptr);
            QApplication::setActiveWindow(ip);
            ASSERT_TRUE(QTest::qWaitForWindowActive(ip));
            enabler.enable = [ip](bool on) { ip->Init_Enablechange(on); };
            act(ip);
            enabler.enable = [this](bool on) { dialog->Init_Enablechange(on); };
            ip->reject();
        });
        QTest::mouseClick(get<QPushButton>("rzbtbtn_Net_Config"), Qt::LeftButton);
    }

    std::uint64_t finishedJobs() { return thread.thread().finishedRequests(); }

    ScopedPrompts scoped;
    testdevice::TestDevice device;
    DialogEnabler enabler;
    ThreadWorker thread{&enabler, session()};
    TCommunication link{thread.linkShared()};
    WorkerShell shell{thread, link, session()};
    std::unique_ptr<TFKSM_Communication> dialog;
    QString loopback;
};

} // namespace

TEST_F(LinkDialogsDeviceTest, ConnectsOverTheSerialLine)
{
    connectAndExpectTheCascade("cbb_Serial_Addr");
    EXPECT_EQ(session().DeviceInfoList.size(), 3u);
    snapshot(dialog.get(), "FKSM_Communication_device_serial");
}

TEST_F(LinkDialogsDeviceTest, ConnectsOverTheDirectLink)
{
    switchToTheNetwork();
    EXPECT_EQ(link.FtagNetwork.FNetwork_Mode, Net_connect_AP);
    connectAndExpectTheCascade("cbb_Net_Addr");
}

TEST_F(LinkDialogsDeviceTest, ConnectsToATypedFixedAddress)
{
    switchToTheNetwork();
    QTest::mouseClick(get<QRadioButton>("radbtn_Net_Mode_STA"), Qt::LeftButton);
    typeFollowingFocusAndEnter(get<QLineEdit>("edt_Net_IPAddress_1"), "127.0.0.1");
    typeFollowingFocusAndEnter(get<SpinEdit>("RzSpinEditEx_Net_Port"), QString::number(device.tcpPort()));
    EXPECT_EQ(link.FtagNetwork.FNetwork_IP, "127.0.0.1");
    EXPECT_EQ(link.FtagNetwork.FNetwork_Port, device.tcpPort());
    connectAndExpectTheCascade("cbb_Net_Addr");
    for (const testdevice::DeviceRequest &r : device.requests())
        EXPECT_EQ(r.link, testdevice::DeviceLink::Tcp);
}

TEST_F(LinkDialogsDeviceTest, TheIpConfigurationIsWrittenAndReadBack)
{
    session().CurrentModelRange.KSM_Connected = true;
    onIpConfigDialog([&](TFKSM_NetConfig *ip) {
        typeFollowingFocusAndEnter(get<QLineEdit>("edt_Net_IPAddress_1", ip), "10.1.2.3");
        typeFollowingFocusAndEnter(get<QLineEdit>("edt_Net_Subnet_1", ip), "255.255.0.0");
        typeFollowingFocusAndEnter(get<SpinEdit>("RzSpinEditEx_Net_Port", ip), "5010");
        runJob([&] { QTest::mouseClick(get<QPushButton>("rzbtbtn_IPConfig_Setup", ip), Qt::LeftButton); });
        EXPECT_EQ(ip->rzstspn_CommunicationInfo->text(),
                  "Set IP configuration information of video processor successfully!");
        // The 0xA4 request carried the typed address and port.
        const TAnsiCharArray stored = testdevice::storedBytes(device, testdevice::IpConfigStore);
        const QByteArray bytes(reinterpret_cast<const char *>(stored.data()), qsizetype(stored.size()));
        EXPECT_TRUE(bytes.contains(QByteArray("\x0A\x01\x02\x03", 4))) << bytes.toHex().toStdString();
        EXPECT_TRUE(ip->m_Changed);

        // What the processor reports fills the edits again.
        for (int k = 1; k <= 4; ++k)
            get<QLineEdit>(QString("edt_Net_IPAddress_%1").arg(k).toLatin1().constData(), ip)->clear();
        runJob([&] { QTest::mouseClick(get<QPushButton>("rzbtbtn_Net_search", ip), Qt::LeftButton); });
        EXPECT_EQ(get<QLineEdit>("edt_Net_IPAddress_4", ip)->text(), "3");
        EXPECT_EQ(get<SpinEdit>("RzSpinEditEx_Net_Port", ip)->Value(), 5010);
        snapshot(ip, "FKSM_NetConfig_device");
    });

    // The connection dialog shows the new address; the device must be
    // connected again; the program's role stays the fixed address.
    const TNetwork &net = link.FtagNetwork;
    EXPECT_EQ(net.FNetwork_IP, "10.1.2.3");
    EXPECT_EQ(net.FNetwork_Port, 5010u);
    EXPECT_EQ(net.FNetwork_Mode, Net_connect_STA);
    EXPECT_EQ(get<QLineEdit>("edt_Net_IPAddress_1")->text(), "10");
    EXPECT_EQ(get<QLineEdit>("edt_Device")->text(), "Unconnected");
    EXPECT_FALSE(session().CurrentModelRange.KSM_Connected);
}

TEST_F(LinkDialogsDeviceTest, APortTypedOutOfRangeReachesTheProcessorInRange)
{
    onIpConfigDialog([&](TFKSM_NetConfig *ip) {
        const struct {
            const char *typed;
            Word port;
        } cases[] = {{"0", 1024}, {"99999", 65535}, {"", 1024}};
        for (const auto &c : cases) {
            SCOPED_TRACE(c.typed);
            auto *port = get<SpinEdit>("RzSpinEditEx_Net_Port", ip);
            port->setFocus();
            typeInto(port, c.typed);
            // Send is clicked with the typed port still in the edit.
            runJob([&] { QTest::mouseClick(get<QPushButton>("rzbtbtn_IPConfig_Setup", ip), Qt::LeftButton); });
            const TAnsiCharArray stored = testdevice::storedBytes(device, testdevice::IpConfigStore);
            ASSERT_EQ(stored.size(), 14u);
            EXPECT_EQ(Word(stored[12] | (stored[13] << 8)), c.port);
            EXPECT_EQ(ip->rzstspn_CommunicationInfo->text(),
                      "Set IP configuration information of video processor successfully!");
            EXPECT_EQ(port->cleanText().toStdString(), std::to_string(c.port));
            EXPECT_EQ(link.FtagNetwork.FNetwork_Port, c.port);
        }
    });
    EXPECT_EQ(get<SpinEdit>("RzSpinEditEx_Net_Port")->Value(), 1024);
}

// A saved serial port that a session owns, another program holds, a lock
// file keeps or that is the kernel's console: the search says so in the
// dialog's pane and the port gets no byte.
TEST_F(LinkDialogsDeviceTest, ARefusedSerialPortIsToldAndGetsNothing)
{
    using portholders::HoldingProcess;
    using portholders::Refusal;
    using Hold = HoldingProcess::Hold;
    const auto check = [&](portholders::HeldPort &held, int language, const char *told, const QString &name) {
        ASSERT_TRUE(held.ok()) << held.files.why();
        portholders::Pty &pty = held.pty;
        SwitchLanguage(nullptr, language, false);
        link.FtagKSMPort.FszComPort = pty.path();
        runJob([&] { QTest::mouseClick(get<QToolButton>("rztb_Connect"), Qt::LeftButton); });
        const QString shown = dialog->rzstspn_CommunicationInfo->text();
        snapshot(dialog.get(), QStringLiteral("FKSM_Communication_refused_%1_%2").arg(name).arg(language));
        SwitchLanguage(nullptr, 1, false);
        EXPECT_EQ(link.FSendResult, seOpenCommError);
        EXPECT_TRUE(shown.contains(pty.path())) << shown.toStdString();
        if (told) {
            EXPECT_TRUE(shown.contains(QLatin1String(told))) << shown.toStdString();
        }
        EXPECT_TRUE(pty.takeWritten().isEmpty());
        EXPECT_TRUE(held.files.same());
        EXPECT_FALSE(session().CurrentModelRange.KSM_Connected);
        EXPECT_TRUE(get<QToolButton>("rztb_Connect")->isEnabled()) << "enabled again after the job";
    };
    const struct {
        Hold hold; // Nothing: a FIFO where the lock file goes
        int language;
        const char *told; // the English text's part, or nothing: the port named
    } cases[] = {
        {Hold::SessionTerminal, 1, "is the terminal of a running session"},
        {Hold::Flock, 1, "is in use by another program"},
        {Hold::Nothing, 1, "is not a lock file"},
        {Hold::Nothing, 7, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.hold) << " in language " << c.language);
        portholders::HeldPort held(c.hold);
        check(held, c.language, c.told, QString::number(int(c.hold)));
    }
    const struct {
        Refusal refusal;
        int language;
        const char *told;
    } refusals[] = {
        {Refusal::EmptyLock, 1, "which names no program"},
        {Refusal::EmptyLock, 2, nullptr},
        {Refusal::EmptyLock, 7, nullptr},
        {Refusal::Console, 1, "is the system console"},
        {Refusal::Console, 7, nullptr},
        {Refusal::ChangingLock, 1, "kept changing while it was checked"},
        {Refusal::ChangingLock, 2, nullptr},
        {Refusal::ChangingLock, 7, nullptr},
    };
    for (const auto &r : refusals) {
        SCOPED_TRACE(testing::Message() << "refusal " << int(r.refusal) << " in language " << r.language);
        portholders::HeldPort held(r.refusal);
        check(held, r.language, r.told, portholders::refusalName(r.refusal));
    }
}

// A port saved as a link outside /dev, as socat makes one, shows in the
// port list and connects; a saved path to a file shows as well, and a
// search is told it is no serial port, naming it, in each language. Both
// stay saved.
TEST_F(LinkDialogsDeviceTest, APortSavedAsALinkElsewhereConnectsAFileIsToldNoSerialPort)
{
    const SavedElsewhere elsewhere(QString::fromStdString(device.ptyPath()));
    ASSERT_TRUE(elsewhere.ok());
    const QString socatLink = elsewhere.link();
    link.FtagKSMPort.FszComPort = socatLink;
    connectAndExpectTheCascade("cbb_Serial_Addr");
    EXPECT_EQ(get<QComboBox>("cbb_Serial_port")->currentText(), socatLink);
    EXPECT_EQ(link.FtagKSMPort.FszComPort, socatLink);

    const QString file = elsewhere.file();
    for (const CheckedLanguage &checked : CheckedLanguages) {
        SCOPED_TRACE(checked.code);
        SwitchLanguage(nullptr, checked.index, false);
        link.FtagKSMPort.FszComPort = file;
        runJob([&] { QTest::mouseClick(get<QToolButton>("rztb_Connect"), Qt::LeftButton); });
        const QString shown = dialog->rzstspn_CommunicationInfo->text();
        snapshot(dialog.get(),
                 QStringLiteral("FKSM_Communication_not_a_port_%1").arg(QString::fromLatin1(checked.code)));
        SwitchLanguage(nullptr, 1, false);
        EXPECT_EQ(link.FSendResult, seOpenCommError);
        EXPECT_TRUE(shown.contains(file)) << shown.toStdString();
        if (checked.index == 1) {
            EXPECT_EQ(shown, file + " is not a serial port. Choose a serial port and try again!");
        }
        EXPECT_EQ(get<QComboBox>("cbb_Serial_port")->currentText(), file);
        EXPECT_EQ(link.FtagKSMPort.FszComPort, file) << "the saved port stays";
    }
}

// A saved path longer than the port field (a link of its own, a by-id name)
// shows cut in the middle, its folder and its device's name in view, and
// whole when pointed at; the open list is wide enough for it.
TEST_F(LinkDialogsDeviceTest, ALongSavedPortShowsCutInTheMiddleAndWholeWhenPointedAt)
{
    const SavedElsewhere elsewhere(QString::fromStdString(device.ptyPath()));
    ASSERT_TRUE(elsewhere.ok());
    const QString longLink = elsewhere.path("usb-serial-adapter-of-the-left-wall-of-the-main-hall-ttyV1");
    ASSERT_TRUE(QFile::link(QString::fromStdString(device.ptyPath()), longLink));
    link.FtagKSMPort.FszComPort = longLink;
    connectAndExpectTheCascade("cbb_Serial_Addr");

    auto *ports = dynamic_cast<PathList *>(get<QComboBox>("cbb_Serial_port"));
    ASSERT_NE(ports, nullptr);
    ASSERT_EQ(ports->currentText(), longLink);
    const QString shown = ports->shownText();
    EXPECT_NE(shown, longLink) << "the path is longer than the field";
    EXPECT_TRUE(shown.startsWith(longLink.left(4))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("ttyV1"))) << shown.toStdString();
    expectShownControlsWhole(dialog.get(), QStringLiteral("a long saved port"));
    snapshot(dialog.get(), QStringLiteral("FKSM_Communication_long_port"));

    QHelpEvent pointedAt(QEvent::ToolTip, QPoint(4, 4), ports->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(ports, &pointedAt);
    EXPECT_EQ(QToolTip::text(), longLink);
    QToolTip::hideText();

    ports->showPopup();
    EXPECT_GE(ports->view()->width(), ports->view()->fontMetrics().horizontalAdvance(longLink));
    ports->hidePopup();
}

// A pseudo-terminal that a line-sharing tool keeps open in another process
// is a serial line like any other.
TEST_F(LinkDialogsDeviceTest, ConnectsThroughAPtyAnotherProcessKeepsOpen)
{
    portholders::RelayProcess relay(QString::fromStdString(device.ptyPath()));
    ASSERT_TRUE(relay.ok());
    link.FtagKSMPort.FszComPort = relay.path();
    connectAndExpectTheCascade("cbb_Serial_Addr");
}

// Both sending buttons clicked one right after the other, in every order,
// then Escape or the close box, before the worker has had a chance to run the
// first request: the second is refused, and the dialog stays open on the
// first one's settings until it has ended, then closes by itself.
TEST_F(LinkDialogsDeviceTest, AQuickSecondClickKeepsTheIpDialogOpenUntilTheFirstRequestEnds)
{
    for (const char *first : IpDialogSenders) {
        for (const char *second : IpDialogSenders) {
            for (const bool escape : {true, false}) {
                SCOPED_TRACE(std::string(first) + " then " + second + (escape ? ", Escape" : ", close box"));
                const std::uint64_t before = finishedJobs();
                const int refused = scoped.prompts.count(Busy);
                bool keptOpen = false;
                onIpConfigDialog([&](TFKSM_NetConfig *ip) {
                    QTest::mouseClick(get<QPushButton>(first, ip), Qt::LeftButton);
                    QTest::mouseClick(get<QPushButton>(second, ip), Qt::LeftButton);
                    if (escape)
                        QTest::keyClick(ip, Qt::Key_Escape);
                    else
                        ip->close();
                    keptOpen = ip->isVisible() && ip->closeDeferred();
                });
                EXPECT_TRUE(keptOpen);
                EXPECT_EQ(scoped.prompts.count(Busy), refused + 1);
                ASSERT_TRUE(waitForEvents([&] { return finishedJobs() > before && !LinkIsBusy(link); }));
                EXPECT_EQ(finishedJobs(), before + 1) << "the refused request never ran";
            }
        }
    }
}

// However the dialog goes while its request runs, the request keeps the
// settings it runs on to its end.
TEST_F(LinkDialogsDeviceTest, AnIpDialogFreedWhileItsRequestRunsLeavesTheRequestItsSettings)
{
    switchToTheNetwork();
    scoped.prompts.answer("Make sure only one device is in the LAN when set IP address! Otherwise, it will set "
                          "all of the LAN devices as the current IP address!",
                          PromptAnswer::Ok);
    for (const char *first : IpDialogSenders) {
        for (const char *second : IpDialogSenders) {
            SCOPED_TRACE(std::string(first) + " then " + second);
            device.clearRequests();
            auto ip = std::make_unique<TFKSM_NetConfig>(shell, dialog.get());
            ip->m_tagCommunication.Assign(link);
            ip->show();
            const std::uint64_t before = finishedJobs();
            QTest::mouseClick(get<QPushButton>(first, ip.get()), Qt::LeftButton);
            QTest::mouseClick(get<QPushButton>(second, ip.get()), Qt::LeftButton);
            ip->hide();
            ip.reset();
            ASSERT_TRUE(waitForEvents([&] { return finishedJobs() > before && !LinkIsBusy(link); }));
            EXPECT_FALSE(device.requests().empty()) << "the request reached the processor";
        }
    }
}
