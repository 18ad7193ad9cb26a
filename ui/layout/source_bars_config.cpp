// The source bars fitted to a model: which source buttons and image items
// show, the buttons' captions, pictures, tags and hints.

#include "ui/layout/source_bars.h"

#include "model/bits.h"
#include "model/model_range.h"
#include "ui/common/page_placement.h"
#include "ui/common/source_list_rules.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

namespace {

// The source kinds of the model's source table: 0 DP, 1 HDMI, 2 DVI, 3 VGA,
// 4 composite video, 5 external or empty, 6 USB.
constexpr Word SourceKinds = 7;
// Each kind's picture is one QPixmap of 16 by 16 pixels.
constexpr int IconSize = 16;

// A small picture of a source kind's connector.
QPixmap drawSourceKind(Word kind)
{
    // Filled transparent first, so only the drawn shape shows over the button.
    QPixmap pixmap(IconSize, IconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // One fill colour per kind, indexed by kind, so kind must be below SourceKinds; sourceKindIcon
    // checks this before it draws.
    const QColor colours[SourceKinds] = {QColor(0x3A, 0x7B, 0xD5), QColor(0x2E, 0x9E, 0x5B),
                                         QColor(0xE8, 0xE8, 0xE8), QColor(0x3D, 0x5A, 0xA8),
                                         QColor(0xF2, 0xC1, 0x2E), QColor(0x9A, 0x9A, 0x9A),
                                         QColor(0x55, 0x55, 0x55)};
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    p.setBrush(colours[kind]);
    QPainterPath shape;
    switch (kind) {
    case 0: // DP: a plug with one corner cut
        // Coordinates at .5 put the 1-pixel outline on pixel centres, which keeps the edges sharp
        // under antialiasing.
        shape.moveTo(1.5, 4.5);
        shape.lineTo(14.5, 4.5);
        shape.lineTo(14.5, 9.5);
        shape.lineTo(11.5, 12.5);
        shape.lineTo(1.5, 12.5);
        shape.closeSubpath();
        break;
    case 1: // HDMI: narrowing towards the bottom
        shape.moveTo(1.5, 5.5);
        shape.lineTo(14.5, 5.5);
        shape.lineTo(14.5, 8.5);
        shape.lineTo(11.5, 11.5);
        shape.lineTo(4.5, 11.5);
        shape.lineTo(1.5, 8.5);
        shape.closeSubpath();
        break;
    case 2: // DVI: a wide plug with pins
    case 3: // VGA: a trapezoid with pins
        // DVI and VGA share the pin dots drawn below, so they share one case and only their
        // outline differs.
        if (kind == 2) {
            shape.addRoundedRect(QRectF(0.5, 4.5, 15, 8), 1.5, 1.5);
        } else {
            shape.moveTo(0.5, 4.5);
            shape.lineTo(15.5, 4.5);
            shape.lineTo(13.5, 12.5);
            shape.lineTo(2.5, 12.5);
            shape.closeSubpath();
        }
        break;
    case 4: // composite video: a round jack
        shape.addEllipse(QRectF(2.5, 2.5, 11, 11));
        break;
    case 5: // external: a box with an arrow in
        shape.addRect(QRectF(4.5, 2.5, 10, 11));
        break;
    default: // USB: a flat plug
        shape.addRect(QRectF(3.5, 2.5, 9, 11));
        break;
    }
    p.drawPath(shape);
    // Details are drawn over the filled outline with a slightly heavier pen.
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.2));
    switch (kind) {
    case 2:
    case 3:
        // Four pin dots 2.5 pixels apart, at x 4, 6.5, 9 and 11.5 on y 8.5.
        for (int i = 0; i < 4; ++i)
            p.drawPoint(QPointF(4 + 2.5 * i, 8.5));
        break;
    case 4:
        p.setBrush(QColor(0x30, 0x30, 0x30));
        p.drawEllipse(QRectF(6.5, 6.5, 3, 3));
        break;
    case 5:
        // A shaft from x 1 to 9 and two strokes meeting at (9, 8) form the arrow head pointing
        // into the box.
        p.drawLine(QPointF(1, 8), QPointF(9, 8));
        p.drawLine(QPointF(6.5, 5.5), QPointF(9, 8));
        p.drawLine(QPointF(6.5, 10.5), QPointF(9, 8));
        break;
    case 6:
        p.drawRect(QRectF(5.5, 4.5, 2, 2));
        p.drawRect(QRectF(8.5, 4.5, 2, 2));
        break;
    default:
        break;
    }
    return pixmap;
}

QIcon sourceKindIcon(Word kind)
{
    // One icon per kind, drawn on first use and then reused for every button of that kind.
    static QIcon icons[SourceKinds];
    // Kinds from 7 up get an empty icon instead of reading past the array.
    if (kind >= SourceKinds)
        return QIcon();
    if (icons[kind].isNull())
        icons[kind] = QIcon(drawSourceKind(kind));
    return icons[kind];
}

} // namespace

void SourceBars::configureSourceButtons(const tag_KSMRange &range, int images)
{
    // Stops at the smallest of images, the four bars and the model's image records. Bars of images
    // beyond that keep their earlier visibility.
    for (int n = 0; n < images && n < int(buttons.size()) && size_t(n) < range.Range_Window.size(); ++n) {
        const Word sources = range.Range_Window[size_t(n)].Win_Source;
        // Bit n of Win_Source decides button n + 1. For example, a mask of 0x05 shows buttons 1
        // and 3 and hides the other five.
        for (size_t position = 0; position < buttons[size_t(n)].size(); ++position)
            buttons[size_t(n)][position]->setVisible(BitIsSet(sources, int(position)));
    }
}

void SourceBars::showImageItems(int images)
{
    // Items are looked up by object name. Image 1 stays visible even when images is 0 or less.
    for (int n = 1; n <= 4; ++n) {
        if (auto *item = advpmn_Source->findChild<QAction *>(QStringLiteral("mni_Win%1_Source").arg(n)))
            item->setVisible(n == 1 || n <= images);
    }
}

void SourceBars::applySourceLooks(const std::vector<SourceButtonLook> &looks, bool withPictures)
{
    for (auto &image : buttons) {
        // Only the first looks.size() positions change, seven at most; later buttons keep their
        // earlier captions, pictures and tags.
        for (size_t position = 0; position < looks.size() && position < image.size(); ++position) {
            QToolButton *button = image[position];
            const SourceButtonLook &look = looks[position];
            button->setText(look.caption);
            if (!withPictures)
                continue;
            // The same picture stands for the normal, disabled, pressed and
            // hot states.
            button->setIcon(sourceKindIcon(look.image));
            // Tag is replaced by the model's tag. After pictures are applied, sourceNamePosition
            // therefore returns that tag rather than the original position.
            button->setProperty("ImageIndex", int(look.image));
            button->setProperty("Tag", look.tag);
        }
    }
}

void SourceBars::setSourceHints(const std::array<QString, 7> &hints)
{
    for (auto &image : buttons) {
        // Each position gets the same hint in all four images.
        for (size_t position = 0; position < hints.size() && position < image.size(); ++position)
            image[position]->setToolTip(hints[position]);
    }
}

void SourceBars::showSourceNameItem(bool shown)
{
    // The item is looked up by name on each call, and the if skips a lookup that finds nothing.
    if (auto *item = namedControl<QAction>(advpmn_Source_Name, "mni_Source_Name"))
        item->setVisible(shown);
}

QAction *SourceBars::sourceNameItem() const
{
    return namedControl<QAction>(advpmn_Source_Name, "mni_Source_Name");
}

Word SourceBars::sourceNamePosition() const
{
    // The Tag copied from the last right-clicked button. Before any right click the property is
    // invalid, so toUInt gives 0.
    return Word(advpmn_Source_Name->property("Tag").toUInt());
}
