#pragma once

// What an operator does in the windows that open one above another while a
// call runs (a dialog's modal run, a box or a menu opened inside it): each
// step waits until the top-most open window (a menu, else the active modal
// dialog or box) is one it takes, then acts on it. The steps run from the
// event loop of whatever window is open, as the operator's clicks would.
//
//   TopWindowSteps steps;
//   steps.then("TFKSM_Communication", [](QWidget &d) { click(d, "rzbtbtn_Net_Config"); });
//   steps.then("TFKSM_NetConfig", [](QWidget &d) { QTest::keyClick(&d, Qt::Key_Escape); });
//   window->rztb_DeviceClick();   // returns once both have closed
//   EXPECT_TRUE(steps.done());

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class QWidget;

class TopWindowSteps : public QObject
{
public:
    TopWindowSteps();

    // The top-most open window, or null.
    static QWidget *topmost();

    // A step for a window of a class (the class or one it derives from).
    void then(const char *className, std::function<void(QWidget &)> act);
    void then(std::function<bool(QWidget &)> takes, std::function<void(QWidget &)> act);

    // Acts, as often as it is due, on whatever window is open while when()
    // holds, after the steps before it (an operator closing what a close
    // left open). It ends no step list: it stays.
    void whenever(std::function<bool()> when, std::function<void(QWidget &)> act);

    bool done() const { return m_next >= m_steps.size(); }

private:
    void look();

    struct Step {
        std::function<bool(QWidget &)> takes;
        std::function<void(QWidget &)> act;
    };
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    std::function<bool()> m_when;
    std::function<void(QWidget &)> m_always;
    bool m_acting = false; // an act is on its way
    QTimer m_timer;
};
