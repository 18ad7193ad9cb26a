#pragma once

// A worker thread with a scripted transport, a result sink and an enabler
// that record what reaches the user-interface thread.

#include "fake_transport.h"
#include "recording_sink.h"

#include "link/communicate_thread.h"
#include "link/control_enabler.h"
#include "link/link_settings.h"
#include "link/result_sink.h"
#include "model/session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

class RecordingEnabler : public ControlEnabler
{
public:
    std::vector<std::string> calls;
    bool allInUiThread = true;
    // The read-back request as the last reset left it.
    tag_ReadBackStatus lastReset;
    // The session the jobs get a copy of (null: none).
    const TSession *session = nullptr;
    void DisableAllControls() override { record("disable"); }
    void EnableDeviceControls() override { record("device"); }
    void EnableLinkControls() override { record("link"); }
    void ResetReadBackTimer(const tag_ReadBackStatus &rest) override
    {
        lastReset = rest;
        record("readback-timer");
    }
    const TSession *JobSession() const override { return session; }

private:
    void record(const char *what)
    {
        allInUiThread = allInUiThread
                        && QThread::currentThread() == QCoreApplication::instance()->thread();
        calls.emplace_back(what);
    }
};

inline bool waitUntil(const std::function<bool()> &done, int limitMs = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

class WorkerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        link.FnReadWaitTimeOut = 5;
        shared.Worker = &thread;
    }
    void TearDown() override
    {
        thread.shutdown();
        shared.Worker = nullptr;
    }

    // The request of the last staging has ended, final messages and all.
    bool waitForEnd()
    {
        const std::uint64_t target = ++expectedEnds;
        return waitUntil([this, target] { return thread.finishedRequests() >= target; });
    }

    bool stage(TSendType kind, const QString &text = QStringLiteral("Query video processor"))
    {
        link.FSendType = kind;
        return thread.SendCommand(
            link,
            {.form = RequestForm::Device, .szMessagestr = text, .hdl = sink.hdl(), .nksmtype = 0x21, .nAddress_No = 1});
    }

    FakeTransport fake;
    TransportScope scope{fake};
    TLinkShared shared;
    TCommunication link{shared};
    RecordingSink sink;
    RecordingEnabler enabler;
    TSession session; // the window's, when a test hands it to the enabler
    TCommunicateThread thread{shared, &enabler};
    std::uint64_t expectedEnds = 0;
};
