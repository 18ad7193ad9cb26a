#pragma once

// The worker thread never touches a window itself: what it needs done in the
// user-interface thread goes through here and it waits until that is done,
// the way a synchronous window message or a synchronised call waited.

#include <functional>

// Runs fn in the application's thread and returns when fn has returned. Called
// from the application's thread (or with no application at all, as in tests
// that drive the link on their own thread), fn runs at once. An exception
// thrown by fn is swallowed: nothing may cross a thread. A thread that has
// been asked to stop (QThread::requestInterruption) calls nothing, whether or
// not the application still exists.
void CallInUiThread(const std::function<void()> &fn);

// The display has gone (ui/shell/display_loss.h): the user-interface thread
// runs no event loop any more, and no window may be reached. From then on
// that thread serves the worker's calls alone, and those reach only the
// result sinks that carry on without windows (ResultSink::takesResultsWithoutWindows);
// questions are answered as refused (prompt_service.h). For the rest of the
// process.
void SetWindowsGone();
bool WindowsGone();

// For a wait of the user-interface thread for the worker: serves the
// worker's calls that wait for that thread, with the rest of the event loop's
// events, or alone once the windows have gone. Returns at once.
void ServeWorkerWhileWaiting();

// True while the user-interface thread runs a call of the worker's, which
// waits for it to return.
bool InsideWorkerCall();
