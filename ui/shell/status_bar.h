#pragma once

// The status bar of the main window (rzstsbr_Bottom): the message pane
// rzstspn_CommunicationInfo over the free width, then the percent pane
// rzstspn_Percent (text right-justified) and the progress bar
// rzprgrsts_Progress (300 px), the bar's left edge at the percent pane's
// right edge. The percent pane is 216 px wide, or as wide as the longest
// progress text of the language in force needs, so no digit is ever lost;
// the message pane takes the width the hidden parts leave and wraps, the bar
// growing a line rather than cutting a message.

#include "model/types.h"

#include <QFrame>

class QLabel;
class QProgressBar;

class StatusBar : public QFrame
{
    Q_OBJECT

public:
    static constexpr int PercentWidth = 216;
    static constexpr int ProgressWidth = 300;
    static constexpr int LineHeight = 24;
    // The narrowest the message pane becomes beside the percent pane and
    // the progress bar: the window is no narrower than this needs.
    static constexpr int MessageMinWidth = 360;

    explicit StatusBar(QWidget *parent = nullptr);

    // The message pane's text and font colour; showMessage lays the panes
    // out again.
    void setMessage(const QString &text);
    void showMessage(const QString &text);
    void clearMessage();
    void setMessageColour(TColor colour);
    void showPercent(const QString &text);
    void hidePercent();
    void showProgressBar(int value);
    void hideProgressBar();

    // Places the panes for what they show now; run after any of them changed
    // text or visibility.
    void layoutPanes();

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend struct StatusBarTestAccess;

    QLabel *rzstspn_CommunicationInfo = nullptr;
    QLabel *rzstspn_Percent = nullptr;
    QProgressBar *rzprgrsts_Progress = nullptr;

    int percentWidth() const;

    int m_percentWidth = 0; // as last laid out
};
