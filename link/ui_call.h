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
