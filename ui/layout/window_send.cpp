// Sending image geometry: the delayed send of canvas changes and the "Send"
// buttons of the images and of the canvas title bar.

#include "ui/layout/image_windows.h"

#include "ui/layout/layout_page.h"
#include "ui/common/slot_guard.h"

#include <QTimer>
#include <QVariant>

namespace {

constexpr const char *TagProperty = "Tag";

} // namespace

int ImageWindows::windowSendTag() const
{
    return m_page.tmr_WindowSend->property(TagProperty).toInt();
}

void ImageWindows::setWindowSendTag(int tag)
{
    m_page.tmr_WindowSend->setProperty(TagProperty, tag);
}

void ImageWindows::startWindowSend()
{
    // The delay is the real-time setting interval the window gave the timer
    // when it was first shown; a restart counts anew.
    m_page.tmr_WindowSend->start();
}

void ImageWindows::tmr_WindowSendTimer()
{
    runGuarded("tmr_WindowSendTimer", [&] {
        // A busy link or a refused request drops the send: nothing waits any
        // more until the next canvas change.
        m_page.tmr_WindowSend->stop();
        setWindowSendTag(0);
        run("tmr_WindowSendTimer", 0, [](WindowOpContext &c) { return delayedWindowSend(c); });
    });
}

void ImageWindows::rzbtbtn_layout_WinN_ParasSetupClick(Word n)
{
    run("rzbtbtn_layout_WinN_ParasSetupClick", n, [n](WindowOpContext &c) { return sendImage(c, n); });
}

void ImageWindows::rztb_QMenu_SetupClick()
{
    run("rztb_QMenu_SetupClick", 0, [](WindowOpContext &c) { return sendAllImages(c); });
}
