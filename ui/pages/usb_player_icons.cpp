/*
 * Builds the USB player's button pictures from the current style's standard icons. usbIcon maps
 * each UsbPicture to a standard pixmap and, for the player's pictures only, wraps it in
 * TextColouredIcon, an icon engine that recolours the shape with the widget's button-text colour
 * each time a pixmap is asked for. The widget is held through a QPointer, so once it is deleted
 * the engine falls back to black; the file-list pictures come back unchanged.
 */
#include "ui/pages/usb_player_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QWidget>

namespace {

// A standard picture's shape, filled with the text colour of a widget.
class TextColouredIcon : public QIconEngine
{
public:
    TextColouredIcon(const QIcon &shape, const QWidget *widget) : m_shape(shape), m_widget(widget) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Goes through pixmap, so painted and requested pictures get the same recolouring.
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // The shape is always taken in Normal mode: a disabled button's dimming comes from the
        // Disabled palette group below, not from the style's own disabled drawing.
        QPixmap shape = m_shape.pixmap(size, QIcon::Normal, state);
        if (shape.isNull())
            return shape;
        // Every mode other than Disabled, Selected included, reads the Active colour group.
        const QPalette::ColorGroup group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
        const QColor colour = m_widget ? m_widget->palette().color(group, QPalette::ButtonText) : QColor(Qt::black);
        QPixmap filled(shape.size());
        // Copying the ratio keeps a high-DPI shape at its logical size once recoloured.
        filled.setDevicePixelRatio(shape.devicePixelRatio());
        filled.fill(Qt::transparent);
        QPainter painter(&filled);
        painter.drawPixmap(0, 0, shape);
        // SourceIn keeps the shape's alpha and replaces its colours with the fill, so only the
        // opaque parts take the text colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRect(QPoint(0, 0), shape.size()), colour);
        return filled;
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_shape.actualSize(size, mode, state);
    }

    QIconEngine *clone() const override { return new TextColouredIcon(m_shape, m_widget); }

private:
    QIcon m_shape;
    QPointer<const QWidget> m_widget;
};

QStyle::StandardPixmap standardPicture(UsbPicture picture)
{
    switch (picture) {
    case UsbPicture::Last: return QStyle::SP_MediaSkipBackward;
    case UsbPicture::Play: return QStyle::SP_MediaPlay;
    case UsbPicture::Pause: return QStyle::SP_MediaPause;
    case UsbPicture::Next: return QStyle::SP_MediaSkipForward;
    case UsbPicture::Stop: return QStyle::SP_MediaStop;
    case UsbPicture::Loop: return QStyle::SP_BrowserReload;
    case UsbPicture::Single: return QStyle::SP_MediaSeekForward;
    case UsbPicture::Video: return QStyle::SP_FileIcon;
    case UsbPicture::Picture: return QStyle::SP_FileDialogContentsView;
    case UsbPicture::Current: return QStyle::SP_ArrowRight;
    }
    return QStyle::SP_CustomBase;
}

// The player's pictures; the file lists' keep their colours.
bool drawnInTextColour(UsbPicture picture)
{
    return picture != UsbPicture::Video && picture != UsbPicture::Picture && picture != UsbPicture::Current;
}

} // namespace

QIcon usbIcon(const QWidget *widget, UsbPicture picture)
{
    // widget must not be null: its style supplies the shape.
    const QIcon shape = widget->style()->standardIcon(standardPicture(picture), nullptr, widget);
    if (!drawnInTextColour(picture))
        return shape;
    return QIcon(new TextColouredIcon(shape, widget));
}
