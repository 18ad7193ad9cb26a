#include "link/ui_call.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <exception>

Q_LOGGING_CATEGORY(lcUiCall, "link.uicall")

namespace {

std::atomic<bool> windowsGone{false};
// Read and written in the user-interface thread alone.
int workerCallDepth = 0;

} // namespace

void SetWindowsGone()
{
    windowsGone = true;
}

bool WindowsGone()
{
    return windowsGone;
}

void ServeWorkerWhileWaiting()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    // The worker's calls are events posted to the application; any other
    // event could lead into the event loop, which meets the display that has
    // gone.
    if (windowsGone)
        QCoreApplication::sendPostedEvents(app, QEvent::MetaCall);
    else
        QCoreApplication::processEvents();
}

bool InsideWorkerCall()
{
    return workerCallDepth > 0;
}

void CallInUiThread(const std::function<void()> &fn)
{
    auto guarded = [&fn] {
        try {
            fn();
        } catch (const std::exception &e) {
            qCWarning(lcUiCall) << "user-interface call failed:" << e.what();
        } catch (...) {
            qCWarning(lcUiCall) << "user-interface call failed";
        }
    };
    // A worker that is being shut down leaves the windows alone: they may be
    // on their way out, or gone with the application when a close gave up
    // waiting for the worker. Asked first, so that a call that returns after
    // the application has gone never runs here on the worker's thread.
    // (The user-interface thread is never asked to stop.)
    if (QThread::currentThread()->isInterruptionRequested())
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        guarded();
        return;
    }
    // Blocking: the caller's records stay valid and unchanged while the
    // user-interface thread reads them.
    QMetaObject::invokeMethod(
        app,
        [&guarded] {
            ++workerCallDepth;
            guarded();
            --workerCallDepth;
        },
        Qt::BlockingQueuedConnection);
}
