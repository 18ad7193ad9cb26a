#include "ui/connection/path_list.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>

PathList::PathList(QWidget *parent) : QComboBox(parent)
{
    view()->setTextElideMode(Qt::ElideMiddle);
}

int PathList::fieldWidth() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws the label a pixel inside the field on either side.
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width() - 2;
}

QString PathList::shownText() const
{
    return fontMetrics().elidedText(currentText(), Qt::ElideMiddle, fieldWidth());
}

void PathList::showPopup()
{
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, view()->fontMetrics().horizontalAdvance(itemText(i)));
    // Room for the items' margins and a scroll bar; never past the screen,
    // where the view cuts an item in the middle as the field does.
    int wanted = widest + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 24
                 + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (const QScreen *shown = screen())
        wanted = std::min(wanted, shown->availableGeometry().width());
    view()->setMinimumWidth(std::max(wanted, width()));
    QComboBox::showPopup();
}

bool PathList::event(QEvent *event)
{
    // The list's items are written with its signals blocked, so the whole
    // path is looked up when it is asked for rather than kept as a tip.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const QString shown = shownText();
        if (shown != currentText())
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), currentText(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QComboBox::event(event);
}

void PathList::paintEvent(QPaintEvent *)
{
    // As the list paints itself, with the path cut to the field.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
