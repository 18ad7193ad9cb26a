#pragma once

// A page of the settings pane: a tab sheet of rzpgcntrl_Settings with its
// header (the page's title panel, which carries the caption, and the close
// button at its right end) and the page's controls below. Each page class
// builds its controls at designed positions (widget_factory.h), owns their
// handlers and the page state the design gives it, and reaches the rest of
// the window through MainShell.

#include <QLabel>
#include <QWidget>

class MainShell;
class QPushButton;
class QVBoxLayout;

class SettingsPage : public QWidget
{
    Q_OBJECT

public:
    // Designed width of the settings pane and of its group boxes (the pane
    // width minus 24).
    static constexpr int PaneWidth = 380;
    static constexpr int GroupWidth = PaneWidth - 24 - 16;

    SettingsPage(MainShell &shell, const char *sheetName, const char *headerName,
                 const char *title, const char *closeButtonName, QWidget *parent = nullptr);

    QLabel *header() const { return m_header; }
    QPushButton *closeButton() const { return m_close; }

    // The page's part of the reset when the window is first shown: first
    // sheets of its page controls, lists on their designed item 0 (written
    // quietly), designed heights.
    virtual void resetAtShow() {}

protected:
    // Below the header: the page's body (a scroll box or a page control).
    void setBody(QWidget *body);

    MainShell &m_shell;

private:
    QLabel *m_header;
    QPushButton *m_close;
    QVBoxLayout *m_column;
};
