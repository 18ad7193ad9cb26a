#include "ui/shell/program_run.h"

#include "ui/common/shell_worker.h"
#include "ui/shell/display_loss.h"
#include "ui/shell/main_window.h"
#include "ui/shell/pending_close.h"
#include "ui/shell/termination_signals.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>

#include <unistd.h>

SessionServices ProgramServices(ShellEnvironment &desktop, PromptService &prompts)
{
    SessionServices services;
    services.environment = &desktop;
    services.prompts = &prompts;
    services.makeWorker = [](ControlEnabler *enabler, TSession &session) -> std::unique_ptr<ShellWorker> {
        return std::make_unique<ThreadWorker>(enabler, session);
    };
    return services;
}

int RunProgramWindow(SessionServices services, const std::function<void(TFKSM_Main &)> &attach,
                     int &endingSignal)
{
    endingSignal = 0;
    // The program's entry has let refused writes fail before the application
    // existed; a run that another entry starts is covered all the same.
    LetRefusedWritesFail();
    LetSessionManagerGo();
    // Taken over before anything is worth saving: a signal that comes while
    // the window starts is carried out once the event loop runs.
    TerminationSignals endSignals;
    if (!endSignals.error().isEmpty())
        qWarning("The program ends at once on a signal: %s", qPrintable(endSignals.error()));
    int code = 1;
    {
        // The window's start may show a box (a model catalogue that cannot
        // be loaded) before the window can close on a signal: a signal then
        // closes it as its close box would, and the start goes on to its end.
        PendingClose startBoxes({}, {}, [] {});
        const QMetaObject::Connection whileStarting =
            QObject::connect(&endSignals, &TerminationSignals::requested, &startBoxes, &PendingClose::request);
        TFKSM_Main window(std::move(services));
        QObject::disconnect(whileStarting);
        // The display going away ends the run here, as a hangup would: the
        // window's close without it, then the process ends, as the signal
        // that came first, if one did, or as a failure.
        const DisplayLossWatch displayWatch([&window, &endSignals] {
            window.closeWithoutDisplay();
            std::fflush(nullptr);
            if (const int first = endSignals.received())
                EndAsSignalled(first);
            ::_exit(1);
        });
        if (attach)
            attach(window);
        QObject::connect(&endSignals, &TerminationSignals::requested, &window, &TFKSM_Main::closeOnSignal);
        // A window that a signal came for while it started is not shown: it
        // closes as it goes, as a signal's close does.
        if (window.started() && endSignals.received() == 0) {
            // The custom-name dialog is made with the main window, hidden; its
            // first launcher shows it.
            window.createStartupCustomName();
            if (const QScreen *screen = window.screen())
                window.placeOnScreen(screen->availableGeometry());
            window.show();
            code = QApplication::exec();
        }
    }
    endingSignal = endSignals.received();
    return code;
}
