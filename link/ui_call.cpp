#include "link/ui_call.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QThread>

#include <exception>

Q_LOGGING_CATEGORY(lcUiCall, "link.uicall")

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
    QMetaObject::invokeMethod(app, guarded, Qt::BlockingQueuedConnection);
}
