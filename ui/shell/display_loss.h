#pragma once

// The display the window is shown on can go away under the program: the X
// server ends at a logout or a shutdown, an ssh connection that forwarded it
// is lost. Qt's X11 platform then warns "The X11 connection broke" and ends
// the process on the spot (exit(1)), which would cut a write of the device's
// flash, leave the serial port's lock file and its line raw, and lose the
// run's settings. The display going away is one more request to end, as a
// hangup is: while an object of this class lives, that warning is taken first
// (by a message handler of Qt's, in the user-interface thread, the connection
// seen broken) and lost() runs there instead of Qt's end. lost() must not
// return: the event loop is out of reach from then on, any turn of it meets
// the broken connection again, and Qt's end would follow a return. Other
// messages go on to the handler that was installed before.
//
//   DisplayLossWatch watch([&] {
//       window.closeWithoutDisplay();
//       ... end the process ...
//   });
//
// One object at a time per process; make it in the user-interface thread once
// the application exists. Nothing here needs a widget.

#include <QtGlobal>

#include <functional>

class DisplayLossWatch
{
public:
    explicit DisplayLossWatch(std::function<void()> lost);
    // Puts back the message handler installed before.
    ~DisplayLossWatch();
    DisplayLossWatch(const DisplayLossWatch &) = delete;
    DisplayLossWatch &operator=(const DisplayLossWatch &) = delete;
};

// The desktop's session manager can go away under the program too (it ended
// or crashed, at a logout or not), and libICE's default answer to the broken
// connection ends the process on the spot (exit(1)). From this call on the
// connection is let go instead, and the program carries on without a session
// manager; the display's end, when it comes, is taken as above. For the rest
// of the process.
void LetSessionManagerGo();
