#pragma once

// The status bar of the function dialogs (custom names, fast switching,
// schedule, picture time): the message pane rzstspn_CommunicationInfo and,
// where the dialog shows progress, rzprgrsts_Progress. A result message
// shows its text coloured by the link's result (theme colour, red for a
// model, read or set-up error while the job runs, or unchanged), and its
// progress while the message carries one.

#include "model/types.h"

#include <QFrame>

class QLabel;
class QProgressBar;
class TCommunication;

// The red of an error text.
inline constexpr TColor AlertTextColor = 0x000000FF;

class DialogStatusBar : public QFrame
{
    Q_OBJECT

public:
    static constexpr int Height = 24;
    static constexpr int ProgressWidth = 160;

    DialogStatusBar(QWidget *parent, bool withProgress);

    // A result message: its text, its colour and its progress.
    void showStatus(const tag_SendStatus &status, const TCommunication &link);

    QLabel *rzstspn_CommunicationInfo = nullptr;
    QProgressBar *rzprgrsts_Progress = nullptr; // null without progress

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPanes();
};
