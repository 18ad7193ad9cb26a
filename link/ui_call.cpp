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
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        guarded();
        return;
    }
    // A worker that is being shut down leaves the windows alone: they may be
    // on their way out.
    if (QThread::currentThread()->isInterruptionRequested())
        return;
    // Blocking: the caller's records stay valid and unchanged while the
    // user-interface thread reads them.
    QMetaObject::invokeMethod(app, guarded, Qt::BlockingQueuedConnection);
}
