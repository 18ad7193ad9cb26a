#include "ui/support/top_window_steps.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

TopWindowSteps::TopWindowSteps()
{
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &TopWindowSteps::look);
    m_timer.start();
}

QWidget *TopWindowSteps::topmost()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::activeModalWidget();
}

void TopWindowSteps::then(const char *className, std::function<void(QWidget &)> act)
{
    then([className](QWidget &w) { return w.inherits(className); }, std::move(act));
}

void TopWindowSteps::then(std::function<bool(QWidget &)> takes, std::function<void(QWidget &)> act)
{
    m_steps.push_back({std::move(takes), std::move(act)});
}

void TopWindowSteps::whenever(std::function<bool()> when, std::function<void(QWidget &)> act)
{
    m_when = std::move(when);
    m_always = std::move(act);
}

void TopWindowSteps::look()
{
    QWidget *top = topmost();
    if (!top || !top->isVisible() || m_acting)
        return;
    std::function<void(QWidget &)> act;
    if (!done()) {
        if (!m_steps[m_next].takes(*top))
            return;
        act = m_steps[m_next++].act;
    } else if (m_always && m_when && m_when()) {
        act = m_always;
    } else {
        return;
    }
    // Acted on from the event loop, not from this timer's handler: an act
    // that opens a window runs its modal loop there, and this timer goes on
    // looking meanwhile (a timer is not fired while its own handler runs).
    m_acting = true;
    const QPointer<QWidget> window = top;
    QTimer::singleShot(0, this, [this, act, window] {
        m_acting = false;
        if (window)
            act(*window);
    });
}
