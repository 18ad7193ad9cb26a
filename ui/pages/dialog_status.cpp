/*
 * Builds a fixed-height status frame that holds a message label and, when requested, a progress
 * bar that stays hidden until a status asks for it. showStatus colours and sets the text from a
 * job status and the link's result. layoutPanes places both panes by hand after each status and
 * each resize.
 */
#include "ui/pages/dialog_status.h"

#include "model/globals.h"
#include "link/link_settings.h"
#include "ui/connection/status_colour.h"
#include "ui/shell/control_colors.h"

#include <QLabel>
#include <QProgressBar>

DialogStatusBar::DialogStatusBar(QWidget *parent, bool withProgress) : QFrame(parent)
{
    setObjectName(QStringLiteral("rzstsbr_Bottom"));
    // The height is fixed because layoutPanes positions the children by hand from height().
    setFixedHeight(Height);
    setFrameShape(QFrame::StyledPanel);
    rzstspn_CommunicationInfo = new QLabel(this);
    rzstspn_CommunicationInfo->setObjectName(QStringLiteral("rzstspn_CommunicationInfo"));
    if (withProgress) {
        rzprgrsts_Progress = new QProgressBar(this);
        rzprgrsts_Progress->setObjectName(QStringLiteral("rzprgrsts_Progress"));
        // The range of 0 to 100 matches the clamp in showStatus.
        rzprgrsts_Progress->setRange(0, 100);
        rzprgrsts_Progress->hide();
    }
}

void DialogStatusBar::showStatus(const tag_SendStatus &status, const TCommunication &link)
{
    // The Unchanged case keeps the label's previous colour.
    switch (statusColourFor(link.FSendResult, link.FbBusy)) {
    case StatusColour::Theme: setFontColor(rzstspn_CommunicationInfo, ThemeTextColor); break;
    case StatusColour::Alert: setFontColor(rzstspn_CommunicationInfo, AlertTextColor); break;
    case StatusColour::Unchanged: break;
    }
    rzstspn_CommunicationInfo->setText(status.szMessagestr);
    if (!rzprgrsts_Progress)
        return;
    if (status.bShowProgress) {
        // The percent is a count of hundredths; anything above is full.
        rzprgrsts_Progress->setValue(int(std::min<std::uint32_t>(status.nPercentValue & 0xFFFF, 100)));
        rzprgrsts_Progress->show();
    } else {
        rzprgrsts_Progress->hide();
    }
    // Showing or hiding the bar changes the text width, so the panes are laid out again.
    layoutPanes();
}

void DialogStatusBar::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layoutPanes();
}

void DialogStatusBar::layoutPanes()
{
    // The margins are fixed; for example, a 400-wide, 24-high bar with the progress shown and a
    // ProgressWidth of 100 puts the bar at x 296, 18 high, and gives the text 286 pixels.
    const int h = height() - 4;
    int textWidth = width() - 12;
    // The text takes the width the progress pane leaves while it shows.
    if (rzprgrsts_Progress && !rzprgrsts_Progress->isHidden()) {
        const int left = width() - ProgressWidth - 4;
        rzprgrsts_Progress->setGeometry(left, 3, ProgressWidth, h - 2);
        textWidth = left - 10;
    }
    // max prevents a negative width when the frame is narrower than its margins.
    rzstspn_CommunicationInfo->setGeometry(6, 2, std::max(0, textWidth), h);
}
