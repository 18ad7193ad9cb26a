#pragma once

// stub: the layout canvas. Replaced whole by the real canvas (areas, mouse
// editing, popup menu, output frames); this one only keeps the description,
// fits the LED screen into its parent and paints it, so that the main window
// has a canvas to place, rebuild and scale.

#include <QWidget>

#include <array>
#include <cstdint>

class QMenu;

// A rectangle in LED pixels; Right and Bottom are exclusive.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    bool operator==(const TRect &) const = default;
};

// What the canvas is created from; the host keeps one and the canvas copies
// it whole when it is created or rebuilt.
struct tinputinfo {
    std::int32_t parenthandle = 0;
    std::int32_t basicwidth = 1920;
    std::int32_t basicheight = 1080;
    std::array<TRect, 4> inputrect{};
    std::int32_t inputmode = 0;
    std::int32_t backcolor = 0;
    std::int32_t framecolor = 0;
    std::uint16_t manualrect = 0;
    std::uint16_t outcount = 1;
    std::int32_t areaminw = 64;
    std::int32_t areaminh = 64;
    std::int32_t fareaframecolor = 0;
    std::int32_t fareafontcolor = 0;
    std::int32_t fareafontnosignalcolor = 0;
    // Written by the host for the window's theme and the model's minima.
    std::int32_t backminw = 0;
    std::int32_t backminh = 0;
    std::int32_t fareabackcolor = 0;
};

class TImgSizeMove : public QWidget
{
    Q_OBJECT

public:
    // Copies the description, fits the screen into parent and shows itself.
    TImgSizeMove(const tinputinfo &description, QWidget *parent);

    // A new description; with clear every image area is removed.
    void recreate(const tinputinfo &description, bool clear);
    // Fits the scale and place again to the parent's size.
    void updateresize();
    // Zooms to a scale in percent (5 to 149).
    void zoom(int scale);

    void deleteAllarea();
    void seteareafront(int windowId);
    void Init_PopmenuVisible(int mask);
    void Change_popumenuLanguage();
    void Change_popumenuStyle();

    tinputinfo finputinfo;
    int fscale = 100;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place();
};
