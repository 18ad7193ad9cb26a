/*
 * Draws disabled sliders with a ghost handle and passes everything else to a fresh instance of the
 * application's style. For a disabled slider, the base style draws all sub-controls except the
 * handle, then the handle is painted as a rounded rect in the disabled palette's colours.
 * trackBarStyle hands out one instance, owned by qApp.
 */
#include "ui/common/track_bar_style.h"

#include "ui/common/theme_colors.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionSlider>

// A new style of the current style's kind becomes the base, and the proxy owns it; setParent makes
// the owner delete the proxy.
TrackBarStyle::TrackBarStyle(QObject *owner) : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
    setParent(owner);
}

void TrackBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                       const QWidget *widget) const
{
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    // Enabled sliders, other controls and options that are not slider options go straight through.
    if (control != CC_Slider || !slider || (slider->state & State_Enabled)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    QStyleOptionSlider rest = *slider;
    // The handle is masked out, so the base style draws only the groove and ticks.
    rest.subControls &= ~SC_SliderHandle;
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
    if (!(slider->subControls & SC_SliderHandle))
        return;
    const QRect handle = subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Fainter than the muted groove: the groove up to the handle still
    // shows the value, the handle only where it stands.
    const QColor panel = slider->palette.color(QPalette::Disabled, QPalette::Window);
    // blendColors at its default 0.5: an outline halfway between the panel and the muted
    // selection.
    painter->setPen(blendColors(panel, slider->palette.color(QPalette::Disabled, QPalette::Highlight)));
    painter->setBrush(panel);
    // A half-pixel inset keeps the antialiased outline inside the handle's rect.
    painter->drawRoundedRect(QRectF(handle).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter->restore();
}

QStyle *trackBarStyle()
{
    // QPointer turns null if qApp's children are deleted, and a new style is then made; qApp must
    // exist before the first call.
    static QPointer<TrackBarStyle> style;
    if (!style)
        style = new TrackBarStyle(qApp);
    return style;
}
