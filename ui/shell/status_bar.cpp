/*
 * Lays out a status strip by hand, with fixed positions: the message label on the left, then a
 * percentage label and a 0 to 100 progress bar at the right edge. Every resize runs layoutPanes.
 * It measures the percent pane, narrows the message to the space the visible panes leave and
 * raises the strip's height to fit wrapped text. The show and hide calls only change the child
 * widgets, so the panes move only when layoutPanes runs again; showMessage runs it itself.
 */
#include "ui/shell/status_bar.h"

#include "model/transfer_text.h"
#include "model/theme_palette.h"
#include "ui/common/control_colors.h"
#include "ui/common/interface_colors.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace {

constexpr int Gap = 10;

} // namespace

StatusBar::StatusBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("rzstsbr_Bottom"));
    setFixedHeight(LineHeight);
    setFrameShape(QFrame::StyledPanel);
    rzstspn_CommunicationInfo = new QLabel(this);
    rzstspn_CommunicationInfo->setObjectName(QStringLiteral("rzstspn_CommunicationInfo"));
    rzstspn_CommunicationInfo->setWordWrap(true);
    rzstspn_CommunicationInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rzstspn_Percent = new QLabel(this);
    rzstspn_Percent->setObjectName(QStringLiteral("rzstspn_Percent"));
    rzstspn_Percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The percentage reads clear of the bar that follows its pane.
    rzstspn_Percent->setContentsMargins(0, 0, Gap, 0);
    rzprgrsts_Progress = new QProgressBar(this);
    rzprgrsts_Progress->setObjectName(QStringLiteral("rzprgrsts_Progress"));
    rzprgrsts_Progress->setRange(0, 100);
}

void StatusBar::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layoutPanes();
}

int StatusBar::percentWidth() const
{
    // Wide enough for the longest text the progress format gives in this
    // language, and for the text it shows should that be longer still.
    const QFontMetrics metrics = rzstspn_Percent->fontMetrics();
    return std::max({PercentWidth, metrics.horizontalAdvance(LongestTransferProgress()) + Gap,
                     metrics.horizontalAdvance(rzstspn_Percent->text()) + Gap});
}

QSize StatusBar::minimumSizeHint() const
{
    // The total is a 6 px left margin, the message, the gap, the percent pane, the bar and a 4 px
    // right margin: 6 + 360 + 10 + 216 + 300 + 4 = 896 px at the default percent width.
    return QSize(6 + MessageMinWidth + Gap + percentWidth() + ProgressWidth + 4, LineHeight);
}

void StatusBar::layoutPanes()
{
    // Both right panes are placed from the right edge: at 1000 px wide the bar starts at 696 and a
    // 216 px percent pane at 480.
    const int progressLeft = width() - ProgressWidth - 4;
    const int percentWidth = this->percentWidth();
    const int percentLeft = progressLeft - percentWidth;
    // The parent layout is asked to query minimumSizeHint again only when the percent width has
    // changed.
    if (percentWidth != m_percentWidth) {
        m_percentWidth = percentWidth;
        updateGeometry(); // the window's narrowest width follows
    }

    int messageRight = width() - 6;
    // With the percent pane shown, the message ends 10 px before it (470 in the example above).
    // With only the bar shown, it ends 10 px before the bar. With neither, it ends 6 px from the
    // right edge.
    if (!rzstspn_Percent->isHidden())
        messageRight = percentLeft - Gap;
    else if (!rzprgrsts_Progress->isHidden())
        messageRight = progressLeft - Gap;
    const int messageWidth = std::max(0, messageRight - 6);

    // A message longer than the line wraps, and the bar grows to show it.
    const int lines = rzstspn_CommunicationInfo->heightForWidth(messageWidth);
    // The height is never below one 24 px line; otherwise it is the wrapped text's height plus 6
    // px of margin.
    const int h = std::max(LineHeight, lines + 6);
    if (h != height())
        setFixedHeight(h);
    const int paneHeight = h - 4;
    rzstspn_CommunicationInfo->setGeometry(6, 2, messageWidth, paneHeight);
    rzstspn_Percent->setGeometry(percentLeft, 2, percentWidth, paneHeight);
    // The bar stays 18 px high and is centred vertically: at a height of 24 its top is at 3.
    rzprgrsts_Progress->setGeometry(progressLeft, (h - (LineHeight - 6)) / 2, ProgressWidth, LineHeight - 6);
}

void StatusBar::setMessage(const QString &text)
{
    rzstspn_CommunicationInfo->setText(text);
}

void StatusBar::showMessage(const QString &text)
{
    rzstspn_CommunicationInfo->setText(text);
    layoutPanes();
}

void StatusBar::clearMessage()
{
    rzstspn_CommunicationInfo->clear();
}

void StatusBar::setMessageColour(TColor colour)
{
    setFontColor(rzstspn_CommunicationInfo, colour, statusTextColor(colour, CurrentTheme));
}

void StatusBar::showPercent(const QString &text)
{
    // Neither the show nor the hide calls lay the panes out again; the pane keeps its last
    // geometry until layoutPanes runs.
    rzstspn_Percent->show();
    rzstspn_Percent->setText(text);
}

void StatusBar::hidePercent()
{
    rzstspn_Percent->hide();
}

void StatusBar::showProgressBar(int value)
{
    rzprgrsts_Progress->show();
    rzprgrsts_Progress->setValue(value);
}

void StatusBar::hideProgressBar()
{
    rzprgrsts_Progress->hide();
}
