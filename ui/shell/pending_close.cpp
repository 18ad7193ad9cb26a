#include "ui/shell/pending_close.h"

#include <QApplication>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// How soon a pending close looks again at what is still open.
constexpr int RetryMs = 20;

// The window that has the operator's input now: a menu above the modal
// dialogs and boxes, the last of those above the others.
QWidget *topmostOpenWindow()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::activeModalWidget();
}

} // namespace

PendingClose::PendingClose(std::function<bool()> waiting, std::function<bool()> held, std::function<void()> run)
    : m_waiting(std::move(waiting)), m_held(std::move(held)), m_run(std::move(run)), m_retry(new QTimer(this))
{
    m_retry->setSingleShot(true);
    m_retry->setInterval(RetryMs);
    connect(m_retry, &QTimer::timeout, this, &PendingClose::step);
}

bool PendingClose::nested() const
{
    return topmostOpenWindow() || (m_waiting && m_waiting());
}

void PendingClose::request()
{
    if (m_pending)
        return;
    m_pending = true;
    step();
}

void PendingClose::cancel()
{
    m_pending = false;
    m_retry->stop();
    m_asked.clear();
}

void PendingClose::step()
{
    if (!m_pending)
        return;
    ++m_stepping;
    // Looked at again later whatever happens below: closing a window may
    // itself open one (a box that says why it refuses), which is closed in
    // turn from inside its own run.
    m_retry->start();
    // A wait is let finish before anything is closed under it: a dialog it
    // runs in may still be on its way to its own modal run.
    if (!(m_waiting && m_waiting())) {
        if (QWidget *open = topmostOpenWindow()) {
            askToClose(open);
        } else if (m_stepping == 1 && !(m_held && m_held())) {
            // Nothing open and nothing waiting, and not from inside the
            // closing of a window: the event loop is where the close runs.
            m_retry->stop();
            m_pending = false;
            m_asked.clear();
            --m_stepping;
            m_run();
            return;
        }
    }
    --m_stepping;
}

void PendingClose::askToClose(QWidget *window)
{
    const int level = QThread::currentThread()->loopLevel();
    m_asked.erase(std::remove_if(m_asked.begin(), m_asked.end(), [](const Asked &a) { return a.window.isNull(); }),
                  m_asked.end());
    auto asked = std::find_if(m_asked.begin(), m_asked.end(), [window](const Asked &a) { return a.window == window; });
    if (asked != m_asked.end()) {
        // It refused, or its close is still on its way: asked again only
        // once the runs it refused from have ended.
        if (level >= asked->loopLevel)
            return;
        asked->loopLevel = level;
    } else {
        m_asked.push_back({window, level});
    }
    window->close();
}
