// The transaction and the worker thread against the test device on its
// serial line: the product's own transport, framing and checks end to end.

#include "device/test_device.h"
#include "link/port_lock_holder.h"
#include "link/recording_sink.h"
#include "link/serial_files.h"

#include "link/communicate_thread.h"
#include "link/link_access.h"
#include "link/link_settings.h"
#include "link/transaction.h"
#include "model/session.h"
#include "link/session_enabler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace testdevice;

namespace {

constexpr Word Device1 = 0xF101;
constexpr Byte CmdVersion = 0x82;
constexpr Byte CmdParameters = 0xB0;

// Calls done every few milliseconds while handling Qt events, so signals queued to the test's
// thread are delivered; returns false once limitMs has passed, so a hung worker fails the test
// instead of blocking it.
bool waitUntil(const std::function<bool()> &done, int limitMs = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limitMs)
            return false;
        // Without this, messages posted from the worker to this thread would never be handled and
        // done could not turn true.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

class DeviceTransact : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The abort flag and the sequence counter live in shared and are used by every
        // TCommunication built on it; starting the counter at zero makes the numbers sent
        // predictable.
        shared.LinkAbortRequest = false;
        shared.FrameSeqCounter = 0;
        ASSERT_TRUE(device.start()) << device.errorString();
        link.FKSM_Comm_Mode = Serial_connect;
        link.FtagKSMPort.FszComPort = QString::fromStdString(device.ptyPath());
        // No close wait and short poll and read timeouts keep a silent device from slowing the
        // tests.
        link.FtagKSMPort.FnCloseWait = 0;
        link.FtagKSMPort.FnPollInterval = 2;
        link.FnReadWaitTimeOut = 200;
        // The request always goes from the computer's address to device 1; Transact fills in the
        // sequence number and command.
        request.setSrc_addr(0xF010);
        request.setDst_addr(Device1);
        request.setController_Class(8);
    }
    void TearDown() override
    {
        // Closes the line and clears the abort flag so a test that set it leaves nothing behind.
        CloseLink(link);
        shared.LinkAbortRequest = false;
    }

    // Sends a command with no payload and wants the reply from Device1; retry is passed as the
    // retry count, and canAbort decides whether the abort flag is obeyed, as AbortFlagSendsNothing
    // shows.
    TSendResult transact(Byte command, Word retry = 1, bool canAbort = true)
    {
        return Transact(link, request, command, {}, 0, reply, status,
                        {.expectSrc = Device1, .canAbort = canAbort, .retries = retry});
    }

    TestDevice device;
    TLinkShared shared;
    // Built from shared, which is declared above it and so constructed first.
    TCommunication link{shared};
    TPhy1Packet request;
    TPhy1Packet reply;
    // Starts at 0xEE so a test can tell whether Transact wrote a status.
    Byte status = 0xEE;
};

} // namespace

TEST_F(DeviceTransact, NumbersWrapFrom127ToOne)
{
    ASSERT_TRUE(OpenLink(link));
    // From 126 the next numbers are 127 and then 1: the counter skips 0 when it wraps.
    shared.FrameSeqCounter = 126;
    EXPECT_EQ(transact(CmdVersion), seOK);
    EXPECT_EQ(transact(CmdVersion), seOK);
    const auto seen = device.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].seq, 127);
    EXPECT_EQ(seen[1].seq, 1);
}

TEST_F(DeviceTransact, BusyStatusIsAskedTwiceWithTheSameNumber)
{
    ASSERT_TRUE(OpenLink(link));
    DeviceFault busy;
    busy.kind = DeviceFault::BadStatus;
    busy.status = 2;
    device.setFault(CmdVersion, busy);
    // The busy status makes Transact ask once more with the same sequence number; the second reply
    // is busy too, yet the result is seOK with status 2.
    EXPECT_EQ(transact(CmdVersion), seOK);
    EXPECT_EQ(status, 2);
    const auto seen = device.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].seq, seen[1].seq);
}

TEST_F(DeviceTransact, ParameterReplyWithStatusOneIsAccepted)
{
    ASSERT_TRUE(OpenLink(link));
    // Replaces the built-in answer for 0xB0 with two data bytes whose status is 1.
    device.setHandler(CmdParameters, [](TestDevice &, const DeviceRequest &) {
        return std::optional<TAnsiCharArray>(TAnsiCharArray{0x01, 0x00});
    });
    EXPECT_EQ(transact(CmdParameters), seOK);
    EXPECT_EQ(status, 1);
    // Status 1 is accepted as it is for this command, so the request is not repeated.
    EXPECT_EQ(device.requestCount(CmdParameters), 1);
}

TEST_F(DeviceTransact, RetryAnswersOnlyTheSecondAttempt)
{
    ASSERT_TRUE(OpenLink(link));
    DeviceFault fault;
    fault.kind = DeviceFault::ReplyOnlyToRetry;
    device.setFault(CmdVersion, fault);
    // With one retry allowed, the repeated request gets the reply, so two requests reach the
    // device.
    EXPECT_EQ(transact(CmdVersion), seOK);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(device.requestCount(CmdVersion), 2);
}

TEST_F(DeviceTransact, SpoiledRepliesGiveTheirCodes)
{
    ASSERT_TRUE(OpenLink(link));
    const struct {
        DeviceFault::Kind kind;
        TSendResult expected;
    } cases[] = {{DeviceFault::WrongSequence, seSequenceNumberError},
                 {DeviceFault::WrongSender, seSrcAddrError},
                 {DeviceFault::WrongVersion, seVersionError},
                 {DeviceFault::WrongCommand, seCommandGroupError},
                 {DeviceFault::Silence, SeNoAnswer}};
    for (const auto &c : cases) {
        DeviceFault fault;
        fault.kind = c.kind;
        device.setFault(CmdVersion, fault);
        // A retry count of 0 makes each spoiled reply final; the code is both returned and left in
        // link.FSendResult.
        EXPECT_EQ(transact(CmdVersion, 0), c.expected) << c.kind;
        EXPECT_EQ(link.FSendResult, c.expected) << c.kind;
    }
}

TEST_F(DeviceTransact, AbortFlagSendsNothing)
{
    ASSERT_TRUE(OpenLink(link));
    shared.LinkAbortRequest = true;
    // With the abort flag set an abortable transaction returns seSendError and the device sees
    // nothing; with canAbort false the flag is ignored and the request goes out, so the device
    // counts one.
    EXPECT_EQ(transact(CmdVersion), seSendError);
    EXPECT_EQ(transact(CmdVersion, 1, false), seOK);
    EXPECT_EQ(device.requestCount(CmdVersion), 1);
}

TEST_F(DeviceTransact, StagedRequestTalksToTheDeviceAndReportsToTheUiThread)
{
    TSession session;
    JobSessionEnabler enabler{session};
    TCommunicateThread thread{shared, &enabler};
    shared.Worker = &thread;
    // The job is registered under SendType_KSM_ReadVersion and run by the worker thread; it reads
    // the version from one device and posts a tag_KSMVersion record through NotifyWindow.
    thread.SetJob(SendType_KSM_ReadVersion, [](TJobContext &ctx) {
        TPhy1Packet reply;
        Byte status = 0;
        // The device address is 0xF100 plus the job's address number: 1 gives 0xF101.
        ctx.frame.setDst_addr(0xF100 + ctx.nAddress_No);
        if (Transact(ctx.link, ctx.frame, CmdVersion, {}, 0, reply, status,
                     {.expectSrc = std::uint32_t(0xF100 + ctx.nAddress_No)})
                != seOK
            || status != 0) {
            // On a failed exchange or a nonzero status the job marks its message failed and sets
            // seKSMTypeErr before returning false.
            ctx.status.szMessagestr = ctx.szMessagestr() + " failed!";
            ctx.link.FSendResult = seKSMTypeErr;
            return false;
        }
        tag_KSMVersion version;
        version.Address = reply.Src_addr();
        // Data bytes 3 and 4 hold the type low byte first, as the test device sends it.
        version.KSM_Type = static_cast<Word>(reply.Data()[3] | (reply.Data()[4] << 8));
        // bReadData is true only while the version record is posted, so later status messages do
        // not claim to carry data.
        ctx.status.bReadData = true;
        NotifyWindow(ctx.hdl, ctx.status, version);
        ctx.status.bReadData = false;
        ctx.status.szMessagestr = ctx.szMessagestr() + " successfully!";
        return true;
    });
    DeviceVersion v;
    v.ksmType = 0x1234;
    device.setVersion(v);

    RecordingSink sink;
    Word reportedType = 0;
    Word reportedAddress = 0;
    // Each message is recorded; version records are picked out to check what reached the receiving
    // side.
    sink.onMessage = [&](const ReceivedMessage &, const TJobRecord &record) {
        if (const auto *version = RecordOf<tag_KSMVersion>(record)) {
            reportedType = version->KSM_Type;
            reportedAddress = version->Address;
        }
    };

    ASSERT_FALSE(RequestLinkAccess(link, sink.hdl()));
    link.FSendType = SendType_KSM_ReadVersion;
    // SendCommand hands the job to the worker, which opens the line itself; the checks below show
    // it closed again afterwards and one version request sent.
    ASSERT_TRUE(thread.SendCommand(link, {.form = RequestForm::Device,
                                          .szMessagestr = QStringLiteral("Read video processor version"),
                                          .hdl = sink.hdl(),
                                          .nksmtype = 0x1234,
                                          .nAddress_No = 1}));
    ASSERT_TRUE(waitUntil([&] { return thread.finishedRequests() == 1; }));
    // The worker is stopped and unhooked from shared before the checks, so no further messages
    // arrive while they run.
    thread.shutdown();
    shared.Worker = nullptr;

    EXPECT_EQ(reportedType, 0x1234);
    EXPECT_EQ(reportedAddress, Device1);
    // Three messages arrive, the second carrying the success text, and each is delivered in the UI
    // thread.
    ASSERT_EQ(sink.messages.size(), 3u);
    for (const ReceivedMessage &m : sink.messages)
        EXPECT_TRUE(m.inUiThread);
    EXPECT_EQ(sink.messages[1].status.szMessagestr,
              "Read video processor version successfully!");
    EXPECT_EQ(sink.finalResult(), seOK);
    EXPECT_FALSE(link.FbOpen);
    EXPECT_EQ(device.requestCount(CmdVersion), 1);
}

// A line that cannot open ends the job with seOpenCommError, and the first message names the
// medium that was tried.
TEST(DeviceWorker, LinkThatCannotOpenNamesItsMedium)
{
    const struct {
        KSM_Comm_Mode mode;
        const char *text;
    } cases[] = {
        {Serial_connect, "Not detected serial, check the serial cable is properly connected and "
                         "installed serial driver!"},
        {Net_connect, "The device is not detected in the network. Please check whether the "
                      "network is connected to a device!"},
        {WIFI_connect, "The device is not detected by WiFi, please check whether the WiFi is "
                       "connected to a device!"},
    };
    TLinkShared shared;
    TSession session;
    JobSessionEnabler enabler{session};
    TCommunicateThread thread{shared, &enabler};
    RecordingSink sink;
    // finishedRequests keeps counting across passes on the one thread, so ended tracks how many
    // requests have been sent in all.
    std::uint64_t ended = 0;
    for (const auto &c : cases) {
        TCommunication link{shared};
        link.FKSM_Comm_Mode = c.mode;
        // Each medium gets a port or adapter name that does not exist, so the open cannot succeed.
        link.FtagKSMPort.FszComPort = QStringLiteral("/dev/no-such-port");
        link.FtagKSMPort.FnCloseWait = 0;
        link.FtagNetwork.FAdapterID = QStringLiteral("no-such-adapter");
        link.FtagWireless.FAdapterID = QStringLiteral("no-such-adapter");
        link.FSendType = SendType_KSM_Connecting;
        sink.messages.clear();
        ASSERT_TRUE(thread.SendCommand(
            link,
            {.form = RequestForm::Plain, .szMessagestr = QStringLiteral("Search video processor"), .hdl = sink.hdl()}));
        ++ended;
        ASSERT_TRUE(waitUntil([&] { return thread.finishedRequests() == ended; }));
        ASSERT_EQ(sink.messages.size(), 2u);
        EXPECT_EQ(sink.messages[0].status.szMessagestr, c.text);
        EXPECT_EQ(sink.finalResult(), seOpenCommError);
        EXPECT_FALSE(link.FbOpen);
    }
}

// The test device's serial line as other programs and the machine leave it:
// the search says why the port is not used, naming the program, the lock
// file or the user, and once that is gone the same search opens the line; a
// stale lock keeps nothing. Saved as a link outside /dev it opens too; a
// saved path to a file is told as no serial port.
TEST(DeviceWorker, APortThatCannotBeUsedIsToldWhy)
{
    TestDevice device;
    ASSERT_TRUE(device.start()) << device.errorString();
    const QString path = QString::fromStdString(device.ptyPath());
    // The device's mode is saved so chmod below can restore it, and st_rdev identifies the line
    // for the console case.
    struct stat port {};
    ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &port), 0);
    TLinkShared shared;
    TSession session;
    JobSessionEnabler enabler{session};
    TCommunicateThread thread{shared, &enabler};
    thread.SetJob(SendType_KSM_Connecting, [](TJobContext &) { return true; });
    RecordingSink sink;
    TCommunication link{shared};
    link.FKSM_Comm_Mode = Serial_connect;
    link.FtagKSMPort.FszComPort = path;
    link.FtagKSMPort.FnCloseWait = 0;
    link.FSendType = SendType_KSM_Connecting;
    const auto search = [&] {
        sink.messages.clear();
        // finishedRequests keeps counting across searches, so each search waits for one more than
        // the count before it.
        const std::uint64_t ended = thread.finishedRequests() + 1;
        return thread.SendCommand(link, {.form = RequestForm::Plain,
                                         .szMessagestr = QStringLiteral("Search video processor"),
                                         .hdl = sink.hdl()})
               && waitUntil([&] { return thread.finishedRequests() == ended; });
    };
    // Gives the first message's text, or an empty string if no message came.
    const auto told = [&] {
        return sink.messages.empty() ? std::string() : sink.messages.front().status.szMessagestr.toStdString();
    };
    {
        PortLockHolder other(path, PortLockHolder::Form::Uucp);
        ASSERT_TRUE(other.ok()) << other.why().toStdString();
        ASSERT_TRUE(search());
        EXPECT_EQ(told(), QString("The serial port " + path
                                  + " is in use by another program (sleep). Close that program and try again!")
                              .toStdString());
        EXPECT_EQ(sink.finalResult(), seOpenCommError);
    }
    // An empty lock file and one whose text names no program give the same message.
    for (const QByteArray &content : {QByteArray(), QByteArray("not a lock\n")}) {
        PortLockHolder unnamed(path, content);
        ASSERT_TRUE(unnamed.ok()) << unnamed.why().toStdString();
        ASSERT_TRUE(search());
        EXPECT_EQ(told(), QString("The serial port " + path + " is locked by the file " + unnamed.lockPath()
                                  + ", which names no program. If no program uses the port, remove that file!")
                              .toStdString());
        EXPECT_EQ(sink.finalResult(), seOpenCommError);
    }
    {
        // For the length of this block the device's number is counted as a system console.
        KernelConsoles consoles({port.st_rdev});
        ASSERT_TRUE(consoles.ok());
        ASSERT_TRUE(search());
        EXPECT_EQ(told(),
                  QString("The serial port " + path + " is the system console and is not opened.").toStdString());
        EXPECT_EQ(sink.finalResult(), seOpenCommError);
    }
    {
        // Mode 0 takes every permission off the line; the mode is restored before the assertions
        // so a failed check cannot leave the port unusable for later tests.
        ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), 0), 0);
        QString user;
        bool searched = false;
        {
            // The search runs with ordinary user rights inside this block, so mode 0 keeps the
            // line from being opened.
            OrdinaryUserRights ordinary;
            ASSERT_TRUE(ordinary.ok());
            user = OrdinaryUserRights::user();
            searched = search();
        }
        ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), port.st_mode & 07777), 0);
        ASSERT_TRUE(searched);
        EXPECT_EQ(told(), QString("The user " + user + " may not open the serial port " + path + ".").toStdString());
        EXPECT_EQ(sink.finalResult(), seOpenCommError);
    }
    {
        // A stale lock that another program replaces each time it is judged.
        EverChangingLock changing(TestLockFolder() + QStringLiteral("/LCK..") + QString(path).mid(5).replace(QLatin1Char('/'), QLatin1Char('_')));
        ASSERT_TRUE(changing.ok());
        ASSERT_TRUE(search());
        EXPECT_EQ(told(), QString("The serial port " + path + " is not opened: its lock file " + changing.path()
                                  + " kept changing while it was checked. Another program may be taking the port. "
                                    "Try again!")
                              .toStdString());
        EXPECT_EQ(sink.finalResult(), seOpenCommError);
    }
    {
        // A lock that the search judges stale is no reason to refuse, so the open goes ahead.
        PortLockHolder stale(path, QByteArray("2147483000\n"));
        ASSERT_TRUE(stale.ok()) << stale.why().toStdString();
        ASSERT_TRUE(search());
        EXPECT_EQ(sink.finalResult(), seOK);
    }
    // With every lock and restriction gone, the same search opens the line.
    ASSERT_TRUE(search());
    EXPECT_EQ(sink.finalResult(), seOK);

    // Saved as a link elsewhere, as socat makes one: the device it leads to
    // is used; a path that leads to a file is no serial port.
    const SavedElsewhere elsewhere(path);
    ASSERT_TRUE(elsewhere.ok());
    link.FtagKSMPort.FszComPort = elsewhere.link();
    ASSERT_TRUE(search());
    EXPECT_EQ(sink.finalResult(), seOK);
    link.FtagKSMPort.FszComPort = elsewhere.file();
    ASSERT_TRUE(search());
    EXPECT_EQ(told(), QString(elsewhere.file() + " is not a serial port. Choose a serial port and try again!")
                          .toStdString());
    EXPECT_EQ(sink.finalResult(), seOpenCommError);
}
