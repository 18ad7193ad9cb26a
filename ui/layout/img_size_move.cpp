#include "ui/layout/img_size_move.h"

#include "ui/shell/theme_colors.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

TImgSizeMove::TImgSizeMove(const tinputinfo &description, QWidget *parent)
    : QWidget(parent), finputinfo(description)
{
    setObjectName(QStringLiteral("fImgSizeMove"));
    if (parent)
        parent->installEventFilter(this);
    updateresize();
    show();
}

void TImgSizeMove::recreate(const tinputinfo &description, bool /*clear*/)
{
    finputinfo = description;
    updateresize();
    update();
}

void TImgSizeMove::updateresize()
{
    // The largest whole percentage at which the screen fits the parent.
    const QWidget *host = parentWidget();
    const int w = std::max(1, finputinfo.basicwidth);
    const int h = std::max(1, finputinfo.basicheight);
    int scale = 100;
    if (host && host->width() > 0 && host->height() > 0)
        scale = int(std::min(std::int64_t(host->width() - 8) * 100 / w,
                             std::int64_t(host->height() - 8) * 100 / h));
    fscale = std::clamp(scale, 5, 149);
    place();
}

void TImgSizeMove::zoom(int scale)
{
    fscale = std::clamp(scale, 5, 149);
    place();
}

void TImgSizeMove::place()
{
    const QWidget *host = parentWidget();
    const int w = std::max(1, int(std::int64_t(finputinfo.basicwidth) * fscale / 100));
    const int h = std::max(1, int(std::int64_t(finputinfo.basicheight) * fscale / 100));
    const int left = host ? std::max(0, (host->width() - w) / 2) : 0;
    const int top = host ? std::max(0, (host->height() - h) / 2) : 0;
    setGeometry(left, top, w, h);
}

void TImgSizeMove::deleteAllarea() {}
void TImgSizeMove::seteareafront(int) {}
void TImgSizeMove::Init_PopmenuVisible(int) {}
void TImgSizeMove::Change_popumenuLanguage() {}
void TImgSizeMove::Change_popumenuStyle() {}

bool TImgSizeMove::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        updateresize();
    return QWidget::eventFilter(watched, event);
}

void TImgSizeMove::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(TColor(finputinfo.backcolor)));
    painter.setPen(toQColor(TColor(finputinfo.framecolor)));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
