#include "ui/shell/status_bar.h"

#include <QLabel>
#include <QProgressBar>

StatusBar::StatusBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("rzstsbr_Bottom"));
    setFixedHeight(24);
    setFrameShape(QFrame::StyledPanel);
    rzstspn_CommunicationInfo = new QLabel(this);
    rzstspn_CommunicationInfo->setObjectName(QStringLiteral("rzstspn_CommunicationInfo"));
    rzstspn_Percent = new QLabel(this);
    rzstspn_Percent->setObjectName(QStringLiteral("rzstspn_Percent"));
    rzstspn_Percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rzprgrsts_Progress = new QProgressBar(this);
    rzprgrsts_Progress->setObjectName(QStringLiteral("rzprgrsts_Progress"));
    rzprgrsts_Progress->setRange(0, 100);
}

void StatusBar::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    const int h = height() - 4;
    const int progressLeft = width() - ProgressWidth - 4;
    const int percentLeft = progressLeft - PercentWidth;
    rzstspn_CommunicationInfo->setGeometry(6, 2, std::max(0, percentLeft - 10), h);
    rzstspn_Percent->setGeometry(percentLeft, 2, PercentWidth, h);
    rzprgrsts_Progress->setGeometry(progressLeft, 3, ProgressWidth, h - 2);
}
