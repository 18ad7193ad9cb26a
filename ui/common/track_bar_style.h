#pragma once

// The look of the track bars (sliders). An enabled one is drawn by the
// application's style. A disabled one shows its groove in the muted fill
// of the disabled palette group (themedPalette) and its handle as a ghost:
// flat in the panel colour inside an outline halfway between the panel and
// that muted fill, so that in every theme the whole control, handle
// included, reads as disabled.

#include <QProxyStyle>

class TrackBarStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // A proxy of the application's style, which stays its owner's.
    explicit TrackBarStyle(QObject *owner);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
};

// The one style every track bar shares (it lives as long as the
// application).
QStyle *trackBarStyle();
