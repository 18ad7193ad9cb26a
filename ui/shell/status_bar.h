#pragma once

// The status bar of the main window (rzstsbr_Bottom, 24 px high): the
// message pane rzstspn_CommunicationInfo over the free width, then the
// percent pane rzstspn_Percent (216 px, text right-justified) and the
// progress bar rzprgrsts_Progress (300 px). The two right-hand parts sit at
// designed positions from the right edge, so the result display can move
// the bar's left edge to the percent pane's right edge as the design does.

#include <QFrame>

class QLabel;
class QProgressBar;

class StatusBar : public QFrame
{
    Q_OBJECT

public:
    static constexpr int PercentWidth = 216;
    static constexpr int ProgressWidth = 300;

    explicit StatusBar(QWidget *parent = nullptr);

    QLabel *rzstspn_CommunicationInfo = nullptr;
    QLabel *rzstspn_Percent = nullptr;
    QProgressBar *rzprgrsts_Progress = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
