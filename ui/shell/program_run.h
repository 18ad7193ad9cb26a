#pragma once

// The program's run once its application object exists, shared by the
// program (app/main.cpp) and the tests that run it as a process of its own:
// the signals that ask a program to end are taken over and a write the
// system refuses fails (termination_signals.h), the main window is
// made on the services, attach hands it to what needs it (the desktop and
// the prompts take it as the owner of their dialogs), the custom-name dialog
// of the start is made, the window is placed on its screen and shown, and
// the event loop runs until the window has closed. The window is gone when
// this returns. A signal while the window's start shows a box closes the box
// as its close box would; the window is then not shown, and the run ends.
// The display going away ends the run otherwise (display_loss.h): the
// window closes without it, and the process ends there, as the signal that
// came first if one did, or as a failure; this does not return then. A
// session manager that goes away is let go.
//
//   int endingSignal = 0;
//   const int code = RunProgramWindow(ProgramServices(desktop, prompts),
//                                     [&](TFKSM_Main &w) { prompts.setMainWindow(&w); }, endingSignal);
//   ... the application goes ...
//   if (endingSignal)
//       EndAsSignalled(endingSignal);

#include "ui/shell/session_core.h"

#include <functional>

class TFKSM_Main;

// The services of the program's run on a desktop and prompts: the real
// worker thread.
SessionServices ProgramServices(ShellEnvironment &desktop, PromptService &prompts);

// The exit code of the run (1 when the window could not start); endingSignal
// is the signal that ended it, 0 when the window was closed otherwise.
int RunProgramWindow(SessionServices services, const std::function<void(TFKSM_Main &)> &attach,
                     int &endingSignal);
