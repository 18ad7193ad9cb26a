#include "ui/common/dialog_status.h"

#include "link/link_settings.h"
#include "model/theme_palette.h"
#include "ui/common/control_colors.h"
#include "ui/common/interface_colors.h"
#include "ui/common/status_colour.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace {

// The status pane's font colour for the link's result so far (theme colour,
// red, or unchanged).
void showStatusColour(QLabel *pane, TSendResult result, bool busy)
{
    switch (statusColourFor(result, busy)) {
    case StatusColour::Theme: setFontColor(pane, ThemeTextColor, statusTextColor(ThemeTextColor, CurrentTheme)); break;
    case StatusColour::Alert: setFontColor(pane, AlertTextColor, statusTextColor(AlertTextColor, CurrentTheme)); break;
    case StatusColour::Unchanged: break;
    }
}

} // namespace

DialogStatusBar::DialogStatusBar(QWidget *parent, bool withProgress, const char *name) : QFrame(parent)
{
    setObjectName(name ? QString::fromLatin1(name) : QStringLiteral("rzstsbr_Bottom"));
    // Room for the lines with the line height of the tallest script
    // (Chinese glyphs come from a taller fallback font).
    setFixedHeight(Lines * (fontMetrics().lineSpacing() + 4) + 8);
    setFrameShape(QFrame::StyledPanel);
    rzstspn_CommunicationInfo = new QLabel(this);
    rzstspn_CommunicationInfo->setObjectName(QStringLiteral("rzstspn_CommunicationInfo"));
    rzstspn_CommunicationInfo->setWordWrap(true);
    rzstspn_CommunicationInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (withProgress) {
        rzprgrsts_Progress = new QProgressBar(this);
        rzprgrsts_Progress->setObjectName(QStringLiteral("rzprgrsts_Progress"));
        rzprgrsts_Progress->setRange(0, 100);
        rzprgrsts_Progress->hide();
    }
    layoutPanes();
}

void DialogStatusBar::showStatus(const tag_SendStatus &status, const TCommunication &link)
{
    showStatusColour(rzstspn_CommunicationInfo, link.FSendResult, link.FbBusy);
    rzstspn_CommunicationInfo->setText(status.szMessagestr);
    if (rzprgrsts_Progress) {
        if (status.bShowProgress) {
            // The percent is a count of hundredths; anything above is full.
            rzprgrsts_Progress->setValue(int(std::min<std::uint32_t>(status.nPercentValue & 0xFFFF, 100)));
            rzprgrsts_Progress->show();
        } else {
            rzprgrsts_Progress->hide();
        }
    }
    layoutPanes();
}

void DialogStatusBar::showText(const QString &text)
{
    rzstspn_CommunicationInfo->setText(text);
}

void DialogStatusBar::hideProgress()
{
    if (rzprgrsts_Progress)
        rzprgrsts_Progress->hide();
    layoutPanes();
}

void DialogStatusBar::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layoutPanes();
}

void DialogStatusBar::layoutPanes()
{
    // The message takes the whole line unless the progress shows beside it.
    const int h = height();
    int textWidth = width() - 12;
    if (rzprgrsts_Progress && !rzprgrsts_Progress->isHidden()) {
        const int left = width() - ProgressWidth - 6;
        rzprgrsts_Progress->setGeometry(left, (h - 18) / 2, ProgressWidth, 18);
        textWidth = left - 12;
    }
    rzstspn_CommunicationInfo->setGeometry(6, 2, std::max(0, textWidth), h - 4);
}
