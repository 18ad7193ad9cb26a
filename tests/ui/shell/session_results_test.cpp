// The main window's result messages as the session core handles them: the
// records of each job group, the forwarding to open dialogs, the read-back
// cycle, the close put off until a job's end, what a signal's close lets
// start and tell, the automatic connection and the two timers.

#include "ui/shell/session_core.h"

#include "jobs/job_common.h"
#include "link/link_settings.h"
#include "link/link_shared.h"
#include "link/pty_pair.h"
#include "model/catalog.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/common/caption.h"
#include "ui/support/main_window_harness.h"
#include "ui/support/recording_session_window.h"

#include <QCoreApplication>
#include <QStringList>
#include <QtGlobal>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The warnings of its scope, as the standard error output would get them.
class CapturedWarnings
{
public:
    // Installs take as Qt's message handler and keeps the previous handler, which the destructor
    // puts back before clearing the target list.
    CapturedWarnings() : m_previous(qInstallMessageHandler(&take)) { s_into = &texts; }
    ~CapturedWarnings()
    {
        qInstallMessageHandler(m_previous);
        s_into = nullptr;
    }
    QStringList texts;

private:
    // Only warnings are collected, and only while an instance has set the target; every other
    // message type is dropped here rather than passed on.
    static void take(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type == QtWarningMsg && s_into)
            *s_into << text;
    }
    // Shared by all instances: the most recently constructed one receives the texts until any
    // destructor clears it.
    static inline QStringList *s_into = nullptr;
    QtMessageHandler m_previous;
};

// A one-model catalogue (type 1000, named Cascader) whose package length 256 and send unit 64 let
// tests check that the model's block sizes reach the worker's shared state.
const char *const kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="1"><KSM_List>
  <KSM KSM_Type="1000" KSM_Name="Cascader" KSM_Protocol="1" Cascade_Enable="1" Cascade_MaxNum="6"
       Range_LED_W_Max="3840" Range_LED_H_Max="1920" Enable_FPGA1="1" Package_Data_Len="256"
       SendUnit_Len="64"/>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)";

// Matches the KSM_Type in the catalogue, so every record built here names the catalogue's only
// model.
constexpr Word Model = 1000;

// A dialog in a slot: what reached it, and its enable calls.
struct TestDialog : QObject, ResultSink
{
    // With a shell given, each message also records how many shell routines had run when it
    // arrived, which shows ordering against the main window.
    explicit TestDialog(const RecordingShell *shell = nullptr) : m_shell(shell) {}
    void WMCommunicate(const tag_SendStatus &, const TJobRecord &record) override
    {
        // A record with no kind (a plain status) is logged as -1.
        const std::optional<TReadDataKind> kind = KindOf(record);
        kinds.push_back(kind ? int(*kind) : -1);
        callsSeen.push_back(m_shell ? m_shell->calls.size() : 0u);
    }
    void attach(DialogSlot &slot)
    {
        // The dialog fills the slot both as the QObject whose lifetime the slot tracks and as the
        // sink for messages, and it records each enable pair.
        slot.set(this, this, [this](bool e, bool s) { enables.emplace_back(e, s); });
    }
    std::vector<int> kinds;              // -1: a status message
    std::vector<std::size_t> callsSeen;  // shell routines run before each message
    std::vector<std::pair<bool, bool>> enables;

private:
    const RecordingShell *m_shell;
};

class SessionResultsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SwitchLanguage(nullptr, DefaultLanguageIndex, false);
        ASSERT_NO_FATAL_FAILURE(makeCore());
    }

    // A core of its own, as at the program's start (a signal's close is
    // for good: a case that follows one needs a new core).
    void makeCore()
    {
        // A previous core is shut down before it is freed, so each new core starts from a finished
        // one.
        if (core)
            core->shutdown();
        core.reset();
        SessionServices services;
        services.environment = &harness.desktop;
        services.prompts = &harness.prompts;
        services.makeWorker = [this](ControlEnabler *, TSession &) { return borrowWorker(harness.worker); };
        core = std::make_unique<SessionCore>(std::move(services));
        core->setWindow(&window);
        ASSERT_TRUE(core->start().ok);
        // The test catalogue is installed after start, so it replaces whatever catalogue start
        // loaded; the mismatch flag, read-back status and abort request are then reset so every
        // case begins alike.
        InstallModelCatalogue(LoadModelCatalogueFromText(kCatalogue, QStringLiteral("test")));
        core->session().DeviceMismatch = false;
        core->session().ReadBackStatus = tag_ReadBackStatus();
        harness.worker.shared.LinkAbortRequest = false;
    }

    void TearDown() override
    {
        core->shutdown();
        harness.worker.shared.LinkAbortRequest = false;
    }

    RecordingShell &shell() { return window.recorder; }

    void message(TSendType job, const TJobRecord &record)
    {
        // The job is set on the link first because the core reads a record according to the
        // current job; bReadData marks the status as carrying a record.
        core->linkSettings()->FSendType = job;
        tag_SendStatus status;
        status.bReadData = true;
        core->WMCommunicate(status, record);
    }

    void statusOnly(TSendType job)
    {
        core->linkSettings()->FSendType = job;
        // A default status with an empty record reaches dialogs as kind -1.
        core->WMCommunicate(tag_SendStatus(), {});
    }

    void finish(TSendType job, TSendResult result = seOK)
    {
        // The result itself is passed as the record, which dialogs see as ReadData_SendResult.
        message(job, result);
    }

    void version(Byte kind, Word address)
    {
        tag_KSMVersion v;
        v.KSM_Type = Model;
        v.Address = address;
        v.Setup_Enable = true;
        // The first device arrives as a plain version record; any further one is wrapped as a
        // cascade version.
        if (kind == ReadData_Version)
            message(SendType_KSM_Connecting, v);
        else
            message(SendType_KSM_Connecting, TCascadeVersion{v});
    }

    tag_KSMParameters parameters(Byte address, Word brightness, bool refresh = false)
    {
        tag_KSMParameters record;
        record.KSM_Type = Model;
        record.Address_No = address;
        record.bRefreshEnable = refresh;
        // One parameter pair, numbered 6 with the given value, and Paranum 1 to match.
        record.Para = {{6, brightness}};
        record.Paranum = 1;
        return record;
    }

    // A connection that found the devices at these addresses.
    void connect(std::initializer_list<Word> addresses)
    {
        // For example, connect({1, 2}) sends a version for address 1, a cascade version for
        // address 2, parameters with value 10 for each, and an seOK end; the shell record is then
        // cleared so a test sees only its own calls.
        bool first = true;
        for (Word address : addresses) {
            version(first ? ReadData_Version : ReadData_CascadeVersion, address);
            first = false;
        }
        for (Word address : addresses) {
            const tag_KSMParameters p = parameters(Byte(address), 10);
            message(SendType_KSM_Connecting, p);
        }
        finish(SendType_KSM_Connecting);
        shell().calls.clear();
    }

    bool edited() const
    {
        const TKSM_Data &d = core->session().DeviceList->GetKSM_Datas(0);
        // The first device counts as edited while its edited set differs from its state set.
        return !(d.KSM_FilePara == d.KSM_Para);
    }

    // The device's state set differs from its edited set (a committed set
    // reads equal again).
    void editDevice() { core->session().DeviceList->GetKSM_Datas(0).KSM_FilePara.Brightness ^= 1; }

    MainWindowHarness harness;
    RecordingSessionWindow window;
    std::unique_ptr<SessionCore> core;
};

// --- The connection ---------------------------------------------------------------

TEST_F(SessionResultsTest, AConnectionBuildsTheDeviceListAndShowsTheFirstDevice)
{
    shell().state().m_ApplyAll = true;
    version(ReadData_Version, 1);
    // The first version record refreshes the configuration and shows a caption built from the
    // session, the window title and the catalogue's model name.
    EXPECT_EQ(shell().calls, (std::vector<std::string>{"Refresh_ConfigData", "Show_SendCaption"}));
    EXPECT_EQ(shell().caption, BuildCaption(core->session(), QString::fromLatin1(MainWindowTitle),
                                            QStringLiteral("Cascader"), false));
    // The rest of the connection already moves the model's blocks.
    EXPECT_EQ(harness.worker.shared.PackageDataLen.load(), 256);
    EXPECT_EQ(harness.worker.shared.SendUnitLen.load(), 64);
    version(ReadData_CascadeVersion, 2);
    tag_KSM_Info info;
    info.Address_No = 1;
    info.LED_W_Max = 5000; // wider than the model: the LED page's limits follow
    message(SendType_KSM_Connecting, info);
    for (Byte address : {1, 2}) {
        const tag_KSMParameters p = parameters(address, 20 + address);
        message(SendType_KSM_Connecting, p);
    }
    shell().calls.clear();
    // Index 1 is set before the end to show that the end resets it to 0 and shows the first
    // device.
    core->session().CurrentDeviceIndex = 1;
    finish(SendType_KSM_Connecting);

    ASSERT_EQ(core->session().DeviceList->KSM_DataCount(), 2);
    EXPECT_EQ(core->session().DeviceList->GetKSM_Datas(0).Address_No, 1);
    EXPECT_EQ(core->session().DeviceList->GetKSM_Datas(1).Address_No, 2);
    EXPECT_EQ(core->session().DeviceInfoList.size(), 2u);
    EXPECT_EQ(core->session().CurrentDeviceIndex, 0);
    EXPECT_FALSE(shell().state().m_ApplyAll);
    // At the end, the device options are filled for index 0, the LED range is set, and the first
    // device's parameters and names are shown in that order.
    EXPECT_EQ(shell().calls, (std::vector<std::string>{"Init_DeviceOptions 0", "Init_LEDRange",
                                                       "Show_Paras compare=0", "Show_CustomNames 0"}));
    EXPECT_FALSE(edited());
    EXPECT_TRUE(window.statusTexts.isEmpty());
}

TEST_F(SessionResultsTest, AConnectionEndingWithoutLinkOrModelLeavesThePages)
{
    // Only seOK and SeNoAnswer show the pages; every link, port, setup or model error leaves them
    // as they were.
    const struct {
        TSendResult result;
        bool shown;
    } cases[] = {
        {seOK, true},          {SeNoAnswer, true},        {seOpenCommError, false},
        {seSocketError, false}, {seNoneSerialProt, false}, {seUnableSetup, false},
        {seKSMTypeErr, false},
    };
    for (const auto &c : cases) {
        shell().calls.clear();
        version(ReadData_Version, 1);
        finish(SendType_KSM_Connecting, c.result);
        EXPECT_EQ(shell().count("Show_Paras"), c.shown ? 1 : 0) << int(c.result);
    }
}

TEST_F(SessionResultsTest, ARecordForAnUnknownAddressEndsWithTheExceptionTextAndStillCloses)
{
    // The close is put off before the connection starts.
    core->setCloseState(true);
    version(ReadData_Version, 1);
    const tag_KSMParameters stray = parameters(5, 30);
    message(SendType_KSM_Connecting, stray);
    // Address 5 was never announced by a version, so its parameters mark a mismatch.
    EXPECT_TRUE(core->session().DeviceMismatch);
    finish(SendType_KSM_Connecting);
    EXPECT_EQ(window.statusTexts,
              QStringList{QStringLiteral("Video processor connection exception, please reconnect!")});
    EXPECT_EQ(shell().count("Show_Paras"), 0);
    EXPECT_EQ(core->session().DeviceList->KSM_DataCount(), 1); // what was built stays

    // The close put off during the connection happens once the worker ended it.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.closes, 0);
    // The event loop alone does not close; only after the worker's re-enable call and another pass
    // of the loop does the put-off close happen, once.
    core->EnableDeviceControls();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.closes, 1);
}

TEST_F(SessionResultsTest, AConnectionTheDialogTakesIsOnlyShownAtItsEnd)
{
    // With the Communication dialog open, its three messages (status, version for address 3,
    // result) go to it in order. The main list keeps only address 1, and the end shows the
    // parameters and names but no options or range; the edited set is still committed.
    connect({1});
    TestDialog dialog;
    dialog.attach(core->dialogs().FKSM_Communication);
    statusOnly(SendType_KSM_Connecting);
    tag_KSMVersion v;
    v.KSM_Type = Model;
    v.Address = 3;
    message(SendType_KSM_Connecting, v);
    editDevice();
    finish(SendType_KSM_Connecting);
    EXPECT_EQ(dialog.kinds, (std::vector<int>{-1, ReadData_Version, ReadData_SendResult}));
    // The dialog builds the device list; the main window only shows the result.
    EXPECT_EQ(core->session().DeviceList->GetKSM_Datas(0).Address_No, 1);
    EXPECT_EQ(shell().calls, (std::vector<std::string>{"Show_Paras compare=0", "Show_CustomNames 0"}));
    EXPECT_FALSE(edited());
}

// --- Forwarding and the enable calls ------------------------------------------------

TEST_F(SessionResultsTest, MessagesGoToTheOpenDialogsOfTheirJob)
{
    connect({1});
    std::array<TestDialog, 6> dialogs;
    // The slot order here sets the column order of each row's received counts.
    const DialogSlotId ids[] = {DialogSlotId::Communication, DialogSlotId::NetConfig,
                                DialogSlotId::TAKE, DialogSlotId::Schedule,
                                DialogSlotId::CustomName, DialogSlotId::USB};
    for (std::size_t i = 0; i < dialogs.size(); ++i)
        dialogs[i].attach(core->dialogs().at(ids[i]));
    const struct {
        TSendType job;
        std::array<int, 6> received; // by slot, in the order above
    } cases[] = {
        {SendType_KSM_Connecting, {1, 0, 0, 0, 0, 0}},
        {SendType_KSM_IPConfig, {0, 1, 0, 0, 0, 0}},
        {SendType_KSM_ReadParas, {0, 0, 1, 0, 0, 1}},
        {SendType_KSM_WriteComPara, {0, 0, 1, 0, 0, 1}},
        {SendType_KSM_ReadSchedule, {0, 0, 0, 1, 0, 0}},
        {SendType_KSM_WriteCustName, {0, 0, 0, 0, 1, 0}},
        {SendType_KSM_UpdateFirmware, {0, 0, 0, 0, 0, 0}},
        {SendType_KSM_ReadBack, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        for (TestDialog &d : dialogs)
            d.kinds.clear();
        statusOnly(c.job);
        for (std::size_t i = 0; i < dialogs.size(); ++i)
            EXPECT_EQ(int(dialogs[i].kinds.size()), c.received[i]) << int(c.job) << " slot " << i;
    }

    // A dialog that has gone is reached neither by messages nor enable calls.
    auto gone = std::make_unique<TestDialog>();
    gone->attach(core->dialogs().FKSM_TAKE);
    gone.reset();
    EXPECT_FALSE(core->dialogs().FKSM_TAKE.isOpen());
    statusOnly(SendType_KSM_ReadParas);
    core->DisableAllControls();
}

TEST_F(SessionResultsTest, TheWorkersEnableCallsReachTheOpenDialogs)
{
    TestDialog connection;
    TestDialog ipConfiguration;
    TestDialog take;
    connection.attach(core->dialogs().FKSM_Communication);
    ipConfiguration.attach(core->dialogs().FKSM_NetConfig);
    take.attach(core->dialogs().FKSM_TAKE);
    core->session().CurrentModelRange.Setup_Enable = false;
    core->DisableAllControls();
    core->EnableDeviceControls();
    core->EnableLinkControls();
    // The device dialog gets the worker's three pairs unchanged, while the link dialogs get true,
    // true for the last call; the toolbar sees false, true, true as in the main window.
    const std::vector<std::pair<bool, bool>> device = {{false, true}, {true, false}, {false, true}};
    EXPECT_EQ(take.enables, device);
    // The link dialogs are enabled again after a link failure (their
    // launchers pass the first on).
    const std::vector<std::pair<bool, bool>> link = {{false, true}, {true, false}, {true, true}};
    EXPECT_EQ(connection.enables, link);
    EXPECT_EQ(ipConfiguration.enables, link);
    EXPECT_EQ(window.tools, (std::vector<bool>{false, true, true}));
}

// --- Reads and writes -----------------------------------------------------------------

TEST_F(SessionResultsTest, ReadsAndWritesShowTheDeviceAtTheirEnd)
{
    connect({1});
    enum Shown { Nothing, Full, Compared };
    // Columns: whether the read-back cycle is on, whether parameters came before the end, whether
    // the TAKE dialog is open, which show the end produces, and whether the edited set ends up
    // committed.
    const struct {
        const char *what;
        TSendType job;
        bool cycle;     // the background read-back cycle runs
        bool data;      // parameters came (a write's reply asks for a refresh)
        bool forwarded; // the fast-switch dialog is open
        Shown shown;
        bool committed;
    } cases[] = {
        {"read", SendType_KSM_ReadParas, false, true, false, Full, true},
        {"read without data", SendType_KSM_ReadParas, false, false, false, Full, true},
        {"read while the cycle runs, no data", SendType_KSM_ReadParas, true, false, false, Nothing, false},
        {"read while the cycle runs", SendType_KSM_ReadParas, true, true, false, Full, true},
        {"read from the dialog", SendType_KSM_ReadParas, false, true, true, Nothing, true},
        {"read from the dialog, cycle", SendType_KSM_ReadParas, true, true, true, Nothing, false},
        {"write", SendType_KSM_WriteComPara, false, false, false, Compared, true},
        {"write, cycle, no refresh", SendType_ZRA_LEDscreen, true, false, false, Nothing, false},
        {"write, cycle, refresh", SendType_ZRA_Windowparas, true, true, false, Compared, true},
        {"write from the dialog", SendType_KSM_WriteComPara, false, true, true, Nothing, true},
    };
    for (const auto &c : cases) {
        TestDialog take;
        if (c.forwarded)
            take.attach(core->dialogs().FKSM_TAKE);
        core->session().ReadBackStatus.Enable = c.cycle;
        shell().calls.clear();
        if (c.data) {
            const tag_KSMParameters p = parameters(1, 40, true);
            message(c.job, p);
            EXPECT_TRUE(core->refreshEnable()) << c.what;
        }
        editDevice();
        finish(c.job);
        const int full = std::count(shell().calls.begin(), shell().calls.end(), "Show_Paras compare=0");
        const int compared = std::count(shell().calls.begin(), shell().calls.end(), "Show_Paras compare=1");
        EXPECT_EQ(full, c.shown == Full ? 1 : 0) << c.what;
        EXPECT_EQ(compared, c.shown == Compared ? 1 : 0) << c.what;
        EXPECT_EQ(!edited(), c.committed) << c.what;
        EXPECT_FALSE(core->refreshEnable()) << c.what;
        // An uncommitted edit is undone here so that the next case starts from equal sets.
        if (!c.committed) {
            TKSM_Data &device = core->session().DeviceList->GetKSM_Datas(0);
            device.KSM_FilePara.Assign(device.KSM_Para);
        }
    }
}

TEST_F(SessionResultsTest, AReadNamingAnUnknownAddressShowsTheExceptionText)
{
    connect({1});
    // Address 4 is not in the list, so the read ends with one status text and no show.
    const tag_KSMParameters stray = parameters(4, 1);
    message(SendType_KSM_ReadParas, stray);
    finish(SendType_KSM_ReadParas);
    EXPECT_EQ(window.statusTexts.size(), 1);
    EXPECT_EQ(shell().count("Show_Paras"), 0);
}

TEST_F(SessionResultsTest, UserModesListTheModeAndShowTheDeviceAtTheEnd)
{
    connect({1});
    tag_UserParameters mode;
    mode.Mode_Num = 3;
    // A user-mode record lists mode 3 at once, and the end then shows the device in full and
    // commits the edit.
    message(SendType_KSM_ReadModeUser, mode);
    editDevice();
    finish(SendType_KSM_ReadModeUser);
    EXPECT_EQ(shell().calls, (std::vector<std::string>{"Show_UserModeInfo 3", "Show_Paras compare=0"}));
    EXPECT_FALSE(edited());
}

// --- The background read-back ----------------------------------------------------------

TEST_F(SessionResultsTest, ReadBackStatusItemsKeepTheCycleGoing)
{
    connect({1});
    QTimer *timer = core->readBackTimer();
    tag_ReadBackStatus next;
    next.Enable = true;
    next.IntervalTime = 1234;
    // A status item with Enable set starts the read-back timer with its own interval (1234) and
    // replaces the session's status, even when it comes inside a write job.
    message(SendType_KSM_WriteComPara, next);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1234);
    EXPECT_EQ(core->session().ReadBackStatus, next);

    // A read-back that found nothing ends the cycle quietly.
    TestDialog take;
    take.attach(core->dialogs().FKSM_TAKE);
    next.Enable = false;
    // An item with Enable cleared, inside the read-back job, stops the timer and touches neither
    // the shell nor the open dialog.
    message(SendType_KSM_ReadBack, next);
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(shell().calls.empty());
    EXPECT_TRUE(take.kinds.empty());
}

// Once a signal's close has begun, a job's read-back status item starts no
// read-back, whichever job hands it over.
TEST_F(SessionResultsTest, NoReadBackStartsOnceASignalsCloseHasBegun)
{
    connect({1});
    QTimer *timer = core->readBackTimer();
    harness.worker.shared.Communicating = true;
    core->linkSettings()->FSendType = SendType_KSM_WriteComPara;
    // The close stops jobs while a write is communicating; every enabling item after that, inside
    // a read, a write or a read-back, leaves the timer stopped.
    core->stopJobsForClose();
    tag_ReadBackStatus next;
    next.Enable = true;
    next.IntervalTime = 1234;
    for (TSendType job : {SendType_KSM_ReadParas, SendType_KSM_WriteComPara, SendType_KSM_ReadBack}) {
        message(job, next);
        EXPECT_FALSE(timer->isActive()) << int(job);
    }
    harness.worker.shared.Communicating = false;
}

TEST_F(SessionResultsTest, AReadBackThatFoundChangesShowsThemAndThenTellsTheDialogs)
{
    connect({1});
    TestDialog take(&shell());
    TestDialog usb(&shell());
    take.attach(core->dialogs().FKSM_TAKE);
    usb.attach(core->dialogs().FKSM_USB);
    statusOnly(SendType_KSM_ReadBack);
    // Parameters with value 55 inside the read-back mark the face data for refreshing.
    const tag_KSMParameters p = parameters(1, 55);
    message(SendType_KSM_ReadBack, p);
    EXPECT_TRUE(core->refreshFaceData());
    editDevice();
    tag_ReadBackStatus last;
    last.Enable = false;
    message(SendType_KSM_ReadBack, last);

    // The closing item (Enable cleared) shows the compared view and re-enables the controls, then
    // commits the edit.
    EXPECT_EQ(shell().calls, (std::vector<std::string>{"Show_Paras compare=1", "Init_Enablechange 1 1"}));
    EXPECT_FALSE(edited());
    // Only the last read-back status item reaches them, after the re-show.
    EXPECT_EQ(take.kinds, std::vector<int>{ReadData_ReadBackStatus});
    EXPECT_EQ(usb.kinds, std::vector<int>{ReadData_ReadBackStatus});
    // Both shell routines had already run when the TAKE dialog received the item.
    EXPECT_EQ(take.callsSeen, std::vector<std::size_t>{2});
}

TEST_F(SessionResultsTest, TheReadBackTimerStartsAReadBackOnlyOnAFreeLink)
{
    connect({1});
    QTimer *timer = core->readBackTimer();
    core->session().ReadBackStatus.Enable = true;
    core->session().ReadBackStatus.Address_No = 1;
    const struct {
        const char *what;
        bool demo;
        bool abort;
        bool busy;
        bool refused;
        bool staged;
        // Only a free link stages a request, and staging stops the timer; demo mode also stops it
        // without a request, while an abort request, a busy link or a refused staging keep it
        // running for the next tick.
        bool running; // the timer after the tick
    } cases[] = {
        {"free link", false, false, false, false, true, false},
        {"demo mode", true, false, false, false, false, false},
        {"a request is stopping the job", false, true, false, false, false, true},
        {"a job runs", false, false, true, false, false, true},
        {"the worker holds a request", false, false, false, true, false, true},
    };
    for (const auto &c : cases) {
        harness.worker.requests.clear();
        core->session().DemoMode = c.demo;
        harness.worker.shared.LinkAbortRequest = c.abort;
        harness.worker.linkBusy = c.busy;
        harness.worker.refuseStaging = c.refused;
        timer->start();
        core->tmr_ReadBackTimer();
        EXPECT_EQ(harness.worker.requests.size(), c.staged ? 1u : 0u) << c.what;
        EXPECT_EQ(timer->isActive(), c.running) << c.what;
        if (c.staged) {
            const RecordedRequest &r = harness.worker.requests.front();
            EXPECT_EQ(r.form, RequestForm::ReadBack);
            EXPECT_EQ(r.sendType, SendType_KSM_ReadBack);
            ASSERT_TRUE(r.readBack.has_value());
            // The staged read-back carries the session's status, and staging clears the face-data
            // refresh flag.
            EXPECT_EQ(*r.readBack, core->session().ReadBackStatus);
            EXPECT_FALSE(core->refreshFaceData());
        }
    }
    EXPECT_TRUE(harness.prompts.asked.empty()); // a busy tick says nothing
}

// --- Other jobs ---------------------------------------------------------------------

TEST_F(SessionResultsTest, NetworkJobsStoreWhatTheyFound)
{
    tag_Network_IPConfig mac;
    // Command 0 stores the MAC, command 1 the IP, subnet, gateway and port; a search result then
    // overwrites the IP, MAC and port it found.
    mac.Network_cmd = 0;
    mac.Network_MACAddr = QStringLiteral("00-11-22-33-44-55");
    message(SendType_KSM_IPConfig, mac);
    tag_Network_IPConfig address;
    address.Network_cmd = 1;
    address.Network_IP = QStringLiteral("192.168.1.20");
    address.Network_Subnet = QStringLiteral("255.255.255.0");
    address.Network_Gateway = QStringLiteral("192.168.1.1");
    address.Network_Port = 5100;
    message(SendType_KSM_IPConfig, address);
    const TNetwork &net = core->linkSettings()->FtagNetwork;
    EXPECT_EQ(net.FNetwork_MACAddr, mac.Network_MACAddr);
    EXPECT_EQ(net.FNetwork_IP, address.Network_IP);
    EXPECT_EQ(net.FNetwork_Gateway, address.Network_Gateway);
    EXPECT_EQ(net.FNetwork_Port, 5100u);

    tag_Net_SearchInfo found;
    found.szRead_Network_IP = QStringLiteral("10.0.0.7");
    found.szRead_Network_Mac = QStringLiteral("AA-BB-CC-DD-EE-FF");
    found.nRead_Network_Port = 5200;
    message(SendType_KSM_Netsearch, found);
    EXPECT_EQ(net.FNetwork_IP, found.szRead_Network_IP);
    EXPECT_EQ(net.FNetwork_MACAddr, found.szRead_Network_Mac);
    EXPECT_EQ(net.FNetwork_Port, 5200u);

    // A record of another job's kind changes nothing.
    address.Network_IP = QStringLiteral("1.2.3.4");
    message(SendType_KSM_ReadParas, address);
    EXPECT_EQ(net.FNetwork_IP, found.szRead_Network_IP);
}

TEST_F(SessionResultsTest, AFirmwareUpdateThatLeftNoDeviceConnectedReconnectsOnce)
{
    QTimer *timer = core->reconnectTimer();
    // The end of an update starts the reconnect timer only when no device is connected; with a
    // device connected the timer stays stopped.
    for (bool connected : {true, false}) {
        core->session().CurrentModelRange.KSM_Connected = connected;
        finish(SendType_KSM_UpdateFirmware);
        EXPECT_EQ(timer->isActive(), !connected);
    }
    EXPECT_EQ(timer->interval(), 500);
    EXPECT_TRUE(timer->isSingleShot());

    // Firing: a connection starts when still unconnected and not in demo mode.
    for (bool demo : {true, false}) {
        harness.worker.requests.clear();
        core->session().DemoMode = demo;
        timer->start();
        // Each firing stops the single-shot timer; outside demo mode it stages one connection
        // request, in demo mode none.
        core->tmr_ReConnectTimer();
        EXPECT_FALSE(timer->isActive());
        ASSERT_EQ(harness.worker.requests.size(), demo ? 0u : 1u) << demo;
        if (!demo) {
            EXPECT_EQ(harness.worker.requests.front().sendType, SendType_KSM_Connecting);
        }
    }
}

// How a firmware update ended is told once: a failure in a box, and under a
// signal's close, whatever the update's end, on the standard error output
// (nobody may be there to close a box), with no reconnection after it. The
// close that waited for the update may run as soon as the worker is
// through: its retry can come before what the core put off until then, and
// the signal can come after the update ended, before the box that tells it.
// A stop's code is also a failure's and a thrown job's: the job says which.
TEST_F(SessionResultsTest, AnUpdatesEndIsToldOnceWhicheverComesFirstOfItAndASignalsClose)
{
    // Where the end is expected to be told: nowhere, in an error box, or as exactly one warning.
    enum class Signal { None, DuringUpdate, AfterItsEnd };
    enum class Told { Nowhere, InBox, OnStandardError };
    const QString mcuFailed = QStringLiteral("Writing data to MCU flash failed!");
    const QString updateFailed = QStringLiteral("Update Video processor firmware failed!\n") + mcuFailed;
    const QString stopped = QStringLiteral("The firmware update was stopped: the program was asked to end. Parts "
                                           "written: DSP1. Parts not written: MCU. Run the update again.");
    const QString completed = QStringLiteral("Update Video processor firmware successfully!");
    const QString writing = QStringLiteral("Writing data to DSP1 flash, please wait ...");
    const struct {
        const char *what;
        Signal signal;
        QString last;       // the job's last message
        TSendResult result; // and its result
        bool stopped;       // the job told itself stopped
        Told where;
        QString told;
    } cases[] = {
        {"a failure without a signal", Signal::None, mcuFailed, seCommandGroupError, false, Told::InBox, updateFailed},
        {"a completed update without a signal", Signal::None, completed, seOK, false, Told::Nowhere, {}},
        {"a failure under a signal's close", Signal::DuringUpdate, mcuFailed, seCommandGroupError, false,
         Told::OnStandardError, updateFailed},
        {"an update that the signal's close stopped", Signal::DuringUpdate, stopped, StoppedJobResult, true,
         Told::OnStandardError, stopped},
        {"an update that completed under a signal's close", Signal::DuringUpdate, completed, seOK, false,
         Told::OnStandardError, completed},
        {"an update whose job threw under a signal's close", Signal::DuringUpdate, writing, seSendError, false,
         Told::OnStandardError, QStringLiteral("Update Video processor firmware failed!\n") + writing},
        {"a failure, the signal after its end", Signal::AfterItsEnd, mcuFailed, seCommandGroupError, false,
         Told::OnStandardError, updateFailed},
    };
    for (const auto &c : cases) {
        for (const bool closeFirst : {false, true}) {
            // Ordering the close first only means something when a signal is involved.
            if (closeFirst && c.signal == Signal::None)
                continue;
            SCOPED_TRACE(testing::Message() << c.what << (closeFirst ? ", the close first" : ", the core's own first"));
            // A new core for every run, because a signal's close cannot be undone.
            ASSERT_NO_FATAL_FAILURE(makeCore());
            harness.prompts.asked.clear();
            CapturedWarnings warnings;
            // No device connected, so an end without a signal starts the reconnect timer.
            core->session().CurrentModelRange.KSM_Connected = false;
            TLinkShared &shared = harness.worker.shared;
            core->linkSettings()->FSendType = SendType_KSM_UpdateFirmware;
            // The shared flags make the update look as if it were still writing flash; JobStopped
            // tells whether the job reported itself stopped.
            shared.Communicating = true;
            shared.FlashJobRunning = true;
            shared.JobStopped = c.stopped;
            if (c.signal == Signal::DuringUpdate) {
                core->stopJobsForClose();
                // A close begun during the update must wait for the flash write.
                ASSERT_TRUE(core->closeWaitsForFlashWrite());
            }
            // The job's last message and the worker's re-enable call.
            tag_SendStatus last;
            last.bReadData = true;
            last.szMessagestr = c.last;
            // The result is delivered as the record of the job's last message.
            core->WMCommunicate(last, c.result);
            shared.Communicating = false;
            shared.FlashJobRunning = false;
            core->EnableDeviceControls();
            if (c.signal == Signal::AfterItsEnd)
                core->stopJobsForClose();
            // A signal at any point rules out the reconnection.
            EXPECT_EQ(core->reconnectTimer()->isActive(), c.signal == Signal::None);
            if (closeFirst) {
                // The close's retry before what the core put off until the
                // event loop: the close is the last the program runs.
                core->shutdown();
            } else {
                QCoreApplication::processEvents();
                if (c.signal != Signal::None)
                    core->shutdown();
            }

            const QString warned = warnings.texts.join(QLatin1Char('|'));
            // The expected text is counted exactly once, and no firmware warning appears when the
            // end belongs in a box or nowhere.
            EXPECT_EQ(warnings.texts.count(c.told), c.where == Told::OnStandardError ? 1 : 0) << warned.toStdString();
            EXPECT_FALSE(warned.contains(QLatin1String("firmware")) && c.where != Told::OnStandardError)
                << warned.toStdString();
            // A further pass of the event loop must not tell the end a second time.
            QCoreApplication::processEvents();
            EXPECT_EQ(warnings.texts.count(c.told), c.where == Told::OnStandardError ? 1 : 0) << "told once";
            if (c.where == Told::InBox) {
                ASSERT_EQ(harness.prompts.asked.size(), 1u);
                EXPECT_EQ(harness.prompts.asked[0].text, c.told);
                EXPECT_EQ(harness.prompts.asked[0].icon, PromptIcon::Error);
            } else {
                EXPECT_TRUE(harness.prompts.asked.empty());
            }
            // Cleared so the next run starts without an abort or a stop.
            shared.LinkAbortRequest = false;
            shared.JobStopped = false;
        }
    }
}

// The failed update's result stays before the messages of the search that
// follows it and of the background read-back, in the alert colour, until a
// job the operator starts (a search of their own too) shows its own text.
TEST_F(SessionResultsTest, AnUpdatesResultStaysUntilTheOperatorStartsAJob)
{
    // Posts one message for a job, with a result record when one is given, and returns the view
    // the window shows last.
    const auto say = [&](TSendType job, const char *text, std::optional<TSendResult> result = {}) {
        core->linkSettings()->FSendType = job;
        tag_SendStatus status;
        status.szMessagestr = QString::fromLatin1(text);
        status.bReadData = result.has_value();
        core->WMCommunicate(status, result ? TJobRecord(*result) : TJobRecord());
        return window.views.back();
    };
    const QString failed = QStringLiteral("Writing data to MCU flash failed!");
    core->session().CurrentModelRange.KSM_Connected = false;
    say(SendType_KSM_UpdateFirmware, "Writing data to MCU flash, please wait ...");
    // The failed write shows in the alert colour, and a firing reconnect timer stages one
    // connection.
    EXPECT_EQ(say(SendType_KSM_UpdateFirmware, "Writing data to MCU flash failed!", seCommandGroupError).colour,
              StatusColour::Alert);
    core->tmr_ReConnectTimer();
    ASSERT_EQ(harness.worker.requests.size(), 1u);

    const StatusView searching = say(SendType_KSM_Connecting, "Search video processor, please wait ...");
    // The reconnection's messages, and an empty read-back, keep the failure text in front of their
    // own, joined by a space.
    EXPECT_EQ(searching.text, failed + " Search video processor, please wait ...");
    EXPECT_EQ(searching.colour, StatusColour::Alert);
    EXPECT_EQ(say(SendType_KSM_Connecting, "Search video processor successfully!", seOK).text,
              failed + " Search video processor successfully!");
    EXPECT_EQ(say(SendType_KSM_ReadBack, "").text, failed);

    // Once the reconnection's search has ended, the next search counts as the operator's own: it
    // shows its own text out of alert, and read-back texts show on their own too.
    const StatusView own = say(SendType_KSM_Connecting, "Search video processor, please wait ...");
    EXPECT_EQ(own.text, QStringLiteral("Search video processor, please wait ..."));
    EXPECT_NE(own.colour, StatusColour::Alert);
    EXPECT_EQ(say(SendType_KSM_ReadBack, "Read-back data").text, QStringLiteral("Read-back data"));
}

TEST_F(SessionResultsTest, AVersionReadAddsOneBlockPerDevice)
{
    // Protocol 1 is set for the version read; the same record inside a read job adds no block.
    core->session().CurrentModelRange.KSM_Protocol = 1;
    tag_KSMFirmware firmware;
    firmware.Address_No = 2;
    firmware.MCU_Version.KSM_Type = Model;
    message(SendType_KSM_ReadVersion, firmware);
    message(SendType_KSM_ReadParas, firmware); // not a version read
    ASSERT_EQ(window.versionBlocks.size(), 1u);
    const QStringList &lines = window.versionBlocks.front().lines;
    // The block starts with the catalogue's model name and the device address and includes an FPGA
    // line.
    EXPECT_EQ(lines.value(0), QStringLiteral("Device type:  Cascader"));
    EXPECT_EQ(lines.value(1), QStringLiteral("Device ID:  2"));
    EXPECT_TRUE(lines.contains(QStringLiteral("FPGA: ")));
}

// --- The close put off while a job ran ----------------------------------------------

TEST_F(SessionResultsTest, APutOffCloseHappensOnlyAfterTheWorkerEndedTheJob)
{
    connect({1});
    const struct {
        TSendType job;
        bool closes;
    } cases[] = {
        {SendType_KSM_ReadParas, true},    {SendType_KSM_WriteComPara, true},
        {SendType_KSM_Connecting, true},   {SendType_KSM_IPConfig, true},
        {SendType_KSM_ReadVersion, true},  {SendType_KSM_Timing, true},
        {SendType_KSM_ReadModeUser, true}, {SendType_KSM_UpdateFirmware, false},
    };
    for (const auto &c : cases) {
        window.closes = 0;
        core->setCloseState(true);
        finish(c.job);
        QCoreApplication::processEvents();
        // Nothing closes during the delivery itself; only the worker's re-enable call followed by
        // the event loop does.
        EXPECT_EQ(window.closes, 0) << "inside the delivery, job " << int(c.job);
        core->EnableLinkControls();
        QCoreApplication::processEvents();
        EXPECT_EQ(window.closes, c.closes ? 1 : 0) << int(c.job);
    }
    // Without a put-off close, a job's end closes nothing.
    window.closes = 0;
    core->setCloseState(false);
    finish(SendType_KSM_ReadParas);
    core->EnableDeviceControls();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.closes, 0);
}

// --- The automatic connection ---------------------------------------------------------

TEST_F(SessionResultsTest, TheConnectionChoosesTheSerialPortAgain)
{
    const struct {
        QStringList listed;
        const char *saved;
        const char *used;
        std::uint32_t number;
    } cases[] = {
        {{"/dev/ttyS0", "/dev/ttyUSB5", "/dev/ttyUSB7"}, "/dev/ttyUSB5", "/dev/ttyUSB5", 5},
        {{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB7"}, "/dev/ttyUSB9", "/dev/ttyUSB7", 7},
        {{"/dev/ttyS0", "/dev/ttyS1"}, "", "/dev/ttyS0", 0},
        {{}, "/dev/ttyUSB3", "/dev/ttyUSB3", 3}, // no port: the saved one stays
    };
    core->linkSettings()->FKSM_Comm_Mode = Serial_connect;
    for (const auto &c : cases) {
        harness.worker.requests.clear();
        harness.desktop.ports = c.listed;
        core->linkSettings()->FtagKSMPort.FszComPort = QString::fromLatin1(c.saved);
        // The mismatch is set so that the connection's clearing of it shows.
        core->session().DeviceMismatch = true;
        core->Init_ConnectDevice();
        EXPECT_EQ(core->session().SerialPortNames, c.listed);
        EXPECT_EQ(core->linkSettings()->FtagKSMPort.FszComPort, QString::fromLatin1(c.used));
        EXPECT_EQ(core->session().DeviceList->SerialPort, c.number) << c.saved;
        EXPECT_FALSE(core->session().DeviceMismatch);
        ASSERT_EQ(harness.worker.requests.size(), 1u);
        EXPECT_EQ(harness.worker.requests.front().sendType, SendType_KSM_Connecting);
        EXPECT_EQ(harness.worker.requests.front().form, RequestForm::Plain);
        // Each connection stages one plain Connecting request with the search text, addressed to
        // the core's handle.
        EXPECT_EQ(harness.worker.requests.front().szMessagestr, QStringLiteral("Search video processor"));
        EXPECT_EQ(harness.worker.requests.front().hdl, core->hdl());
    }

    // A saved pseudo-terminal that the system does not list stays, and the
    // session's list offers it.
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    harness.desktop.ports = {"/dev/ttyS0", "/dev/ttyUSB7"};
    core->linkSettings()->FtagKSMPort.FszComPort = pty.path();
    core->Init_ConnectDevice();
    EXPECT_EQ(core->linkSettings()->FtagKSMPort.FszComPort, pty.path());
    // A saved pseudo-terminal that exists is kept and put at the head of the session's port list.
    EXPECT_EQ(core->session().SerialPortNames, (QStringList{pty.path(), "/dev/ttyS0", "/dev/ttyUSB7"}));
}

TEST_F(SessionResultsTest, TheConnectionChoosesTheAdapterAgain)
{
    // Two adapters share id-b, so the chosen order shows which of them wins.
    const Ttag_adapterInfos adapters = {{"id-a", "first"}, {"id-b", "second"}, {"id-b", "third"}};
    const struct {
        KSM_Comm_Mode medium;
        Ttag_adapterInfos listed;
        const char *saved;
        const char *used;
        Byte order;
    } cases[] = {
        {Net_connect, adapters, "id-b", "id-b", 2},  // the last one with the saved id
        {Net_connect, adapters, "gone", "id-a", 0},
        {Net_connect, {}, "gone", "gone", 0},         // none listed: the saved id stays
        {WIFI_connect, adapters, "id-b", "id-b", 2},
    };
    for (const auto &c : cases) {
        core->linkSettings()->FKSM_Comm_Mode = c.medium;
        // Both orders are reset so that the checked value comes from this call.
        core->session().DeviceList->Nic_Ord = core->session().DeviceList->Wifi_Ord = 0;
        if (c.medium == Net_connect) {
            harness.desktop.wired = c.listed;
            core->linkSettings()->FtagNetwork.FAdapterID = QString::fromLatin1(c.saved);
        } else {
            harness.desktop.wireless = c.listed;
            core->linkSettings()->FtagWireless.FAdapterID = QString::fromLatin1(c.saved);
        }
        core->Init_ConnectDevice();
        const bool wired = c.medium == Net_connect;
        EXPECT_EQ(wired ? core->linkSettings()->FtagNetwork.FAdapterID : core->linkSettings()->FtagWireless.FAdapterID,
                  QString::fromLatin1(c.used));
        const Tksm &devices = *core->session().DeviceList;
        EXPECT_EQ(wired ? devices.Nic_Ord : devices.Wifi_Ord, c.order) << c.saved;
        const TSession &session = core->session();
        EXPECT_EQ(wired ? session.WiredAdapters : session.WirelessAdapters, c.listed);
    }
}

TEST_F(SessionResultsTest, NoConnectionStartsWhileAnotherJobRuns)
{
    // A busy link starts no connection and shows one notice asking to try again later.
    harness.worker.linkBusy = true;
    core->Init_ConnectDevice();
    EXPECT_TRUE(harness.worker.requests.empty());
    EXPECT_EQ(harness.prompts.count(QStringLiteral("Is communication, please try again later!")), 1);
}

} // namespace
