// The program entry: the application, the main window with the real desktop,
// worker thread and message boxes, and the message loop.

#include "ui/common/caption.h"
#include "ui/shell/desktop_environment.h"
#include "ui/shell/main_window.h"
#include "ui/shell/message_box_prompts.h"
#include "ui/common/shell_worker.h"

#include <QApplication>
#include <QScreen>
#include <QStyleFactory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The per-user folders (settings, key, data) are named after the program.
    QApplication::setApplicationName(QStringLiteral("ledproc-config"));
    QApplication::setApplicationVersion(ProgramVersion());
    // The colour themes paint through the palette, which this style follows
    // on every desktop.
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);

    DesktopEnvironment desktop;
    MessageBoxPrompts prompts;
    SessionServices services;
    services.environment = &desktop;
    services.prompts = &prompts;
    services.makeWorker = [](ControlEnabler *enabler, TSession &session) -> std::unique_ptr<ShellWorker> {
        return std::make_unique<ThreadWorker>(enabler, session);
    };

    TFKSM_Main window(services);
    desktop.setMainWindow(&window);
    prompts.setMainWindow(&window);
    if (!window.started())
        return 1;
    // The custom-name dialog is made with the main window, hidden; its
    // first launcher shows it.
    window.createStartupCustomName();
    if (const QScreen *screen = window.screen())
        window.placeOnScreen(screen->availableGeometry());
    window.show();
    return app.exec();
}
