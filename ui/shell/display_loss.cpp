#include "ui/shell/display_loss.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

// Last, and its macros undefined at the end of the file, for the files after
// this one in a unity batch.
#include <X11/ICE/ICElib.h>

namespace {

// What the handler reads. The handler that was installed before stays
// here once the watch has gone, for a message on its way in another thread;
// the rest is the user-interface thread's alone.
QtMessageHandler previousHandler = nullptr;
std::function<void()> *onLost = nullptr;
bool lossTaken = false;

// The session manager's connection has broken. Qt watches its socket and
// would take the end again and again, at every turn of the event loop: the
// socket's number is given a pipe that never becomes readable instead, which
// libICE closes with the connection at the end.
extern "C" void onSessionManagerGone(IceConn connection)
{
    static int neverReadable[2] = {-1, -1};
    const int socket = IceConnectionNumber(connection);
    if (socket < 0 || (neverReadable[0] < 0 && ::pipe2(neverReadable, O_CLOEXEC) != 0))
        return;
    ::dup3(neverReadable[0], socket, O_CLOEXEC);
}

bool inUserInterfaceThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The application's connection to its X11 display has broken; never on
// another platform.
bool displayConnectionBroken()
{
#if QT_CONFIG(xcb)
    const auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    const auto *x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    return connection && xcb_connection_has_error(connection) != 0;
#else
    return false;
#endif
}

void watchMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Qt's default handler, when none was installed before.
    previousHandler(type, context, message);
    // Qt tells the broken connection with a warning of its default category
    // just before it ends the process, from the event loop of the
    // user-interface thread; a warning there is the first moment this
    // thread can take it.
    if (type != QtWarningMsg || !inUserInterfaceThread() || lossTaken || !onLost
        || (context.category && std::strcmp(context.category, "default") != 0) || !displayConnectionBroken())
        return;
    lossTaken = true;
    (*onLost)();
}

} // namespace

DisplayLossWatch::DisplayLossWatch(std::function<void()> lost)
{
    onLost = new std::function<void()>(std::move(lost));
    lossTaken = false;
    previousHandler = qInstallMessageHandler(watchMessages);
}

DisplayLossWatch::~DisplayLossWatch()
{
    qInstallMessageHandler(previousHandler);
    delete std::exchange(onLost, nullptr);
}

void LetSessionManagerGo()
{
    IceSetIOErrorHandler(onSessionManagerGone);
}

#undef Bool
#undef Status
#undef True
#undef False
