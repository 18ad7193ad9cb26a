// The program entry: the application, the main window with the real desktop,
// worker thread and message boxes, and the message loop (program_run.h). A
// run that a signal ended ends the process as that signal does, once the
// window has saved and closed everything.

#include "ui/common/caption.h"
#include "ui/shell/desktop_environment.h"
#include "ui/shell/main_window.h"
#include "ui/shell/message_box_prompts.h"
#include "ui/shell/program_run.h"
#include "ui/shell/termination_signals.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char **argv)
{
    // Before the application writes its first warning: standard error may be
    // a pipe whose reader has gone.
    LetRefusedWritesFail();
    int endingSignal = 0;
    int code = 0;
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
        code = RunProgramWindow(
            ProgramServices(desktop, prompts),
            [&](TFKSM_Main &window) {
                desktop.setMainWindow(&window);
                prompts.setMainWindow(&window);
            },
            endingSignal);
        desktop.setMainWindow(nullptr);
        prompts.setMainWindow(nullptr);
    }
    if (endingSignal)
        EndAsSignalled(endingSignal);
    return code;
}
