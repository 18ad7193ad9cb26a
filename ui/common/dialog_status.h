#pragma once

// The status line of the dialogs that run jobs (connection, IP and Wi-Fi
// configuration, custom names, fast switching, schedule, picture time): the
// message pane rzstspn_CommunicationInfo and, where the dialog shows
// progress, rzprgrsts_Progress at its right. A result message shows its
// text coloured by the link's result (theme colour, red for a model, read or
// set-up error while the job runs, or unchanged), and its progress while the
// message carries one. The message wraps: the line is as high as the lines
// of the longest message a job sends need at the dialog's width.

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
    static constexpr int ProgressWidth = 160;
    // A failure names what to check and what to restart: three lines at the
    // width of the narrower dialogs in the longest language.
    static constexpr int Lines = 3;

    // The bar is named rzstsbr_Bottom unless name says otherwise.
    DialogStatusBar(QWidget *parent, bool withProgress, const char *name = nullptr);

    // A result message: its text, its colour and its progress.
    void showStatus(const tag_SendStatus &status, const TCommunication &link);
    // A message of the dialog's own, in the colour the pane has.
    void showText(const QString &text);
    // The message over the whole line again.
    void hideProgress();

    // The panes, which the dialogs know by the same names; the progress bar
    // is null without progress.
    QLabel *messagePane() const { return rzstspn_CommunicationInfo; }
    QProgressBar *progressBar() const { return rzprgrsts_Progress; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *rzstspn_CommunicationInfo = nullptr;
    QProgressBar *rzprgrsts_Progress = nullptr;

    void layoutPanes();
};
