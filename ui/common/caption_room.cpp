#include "ui/common/caption_room.h"

#include "ui/common/designed_text.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

// What a fit records on the controls it places: their designed geometry, so
// that a neighbour's fit measures against the design and not against where a
// caption moved them, and the captions they make way for.
const char *const DesignedGeometry = "captionRoomDesigned";
const char *const MakesWayFor = "captionRoomMakesWayFor";
const char *const LeastWidth = "captionRoomLeastWidth";
const char *const Placed = "captionRoomPlaced";

QRect designedGeometry(const QWidget *w)
{
    const QVariant v = w->property(DesignedGeometry);
    return v.isValid() ? v.toRect() : w->geometry();
}

bool makesWayFor(const QWidget *control, const QWidget *caption)
{
    const QVariantList captions = control->property(MakesWayFor).toList();
    return std::any_of(captions.begin(), captions.end(),
                       [caption](const QVariant &v) { return v.value<QObject *>() == caption; });
}

// The right edge a control designed at d may reach: CaptionGap (or what the
// design left, when less) before the next control to its right whose rows it
// shares, or before its parent's edge. A control that makes way for it moves
// right as far as its own room lets it, keeping its width.
int roomEnd(const QWidget *control, const QRect &d)
{
    const QWidget *parent = control->parentWidget();
    if (!parent)
        return d.right();
    const auto before = [&d](int edge) { return edge - std::clamp(edge - d.right(), 0, CaptionGap); };
    int end = before(parent->width() - 1);
    for (const QObject *o : parent->children()) {
        const auto *other = qobject_cast<const QWidget *>(o);
        if (!other || other == control || other->isWindow() || other->isHidden())
            continue;
        const QRect g = designedGeometry(other);
        if (g.isEmpty() || g.left() <= d.right() || g.bottom() < d.top() || g.top() > d.bottom())
            continue;
        if (makesWayFor(other, control))
            end = std::min(end, roomEnd(other, g) - g.width() + 1 - CaptionGap - 1);
        else
            end = std::min(end, before(g.left() - 1));
    }
    return std::max(end, d.right());
}

// Where a caption's text ends, in its parent's coordinates.
int captionTextEnd(const QWidget *caption)
{
    const auto *label = qobject_cast<const QLabel *>(caption);
    if (!label)
        return caption->geometry().right() + 1;
    if (label->text().isEmpty())
        return label->x();
    const int m = label->margin();
    const QRect contents = label->contentsRect().adjusted(m, m, -m, -m);
    const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect text = label->fontMetrics().boundingRect(contents, flags, label->text());
    return label->x() + std::min(text.right(), contents.right()) + 1;
}

// The width at which a button shows its caption (and menu arrow) whole:
// inside its contents as its style lays them out, CaptionPadding clear of
// its edges, and at least its own size hint.
int neededWidth(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (button->menu())
        option.features |= QStyleOptionButton::HasMenu;
    // The style's margins around the contents, at the width the button has.
    const QStyle *style = button->style();
    const int margins = button->width() - style->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    int caption = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
    if (button->menu())
        caption += style->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button);
    return std::max({button->sizeHint().width(), caption + 2 * CaptionPadding, caption + margins});
}

// A button fitted to its caption takes its width: as wide as its caption
// needs, never narrower than designed, and, when placed, only as far as its
// row leaves room.
void fitButton(QPushButton *button)
{
    const int designed = button->property(LeastWidth).toInt();
    int width = std::max(designed, neededWidth(button));
    if (button->property(Placed).toBool()) {
        const QRect d = designedGeometry(button);
        width = std::max(designed, std::min(width, roomEnd(button, d) - d.left() + 1));
    }
    button->setMinimumWidth(width);
    button->resize(width, button->height());
}

bool fittedButton(QWidget *caption)
{
    return qobject_cast<QPushButton *>(caption) && caption->property(LeastWidth).isValid();
}

} // namespace

void fitColumnToCaptions(const std::vector<QWidget *> &captions, const std::vector<QWidget *> &controls)
{
    if (controls.empty())
        return;
    std::vector<QRect> designed;
    for (QWidget *control : controls) {
        designed.push_back(control->geometry());
        control->setProperty(DesignedGeometry, control->geometry());
        control->setProperty(LeastWidth, control->width());
        QVariantList list = control->property(MakesWayFor).toList();
        for (QWidget *caption : captions)
            list << QVariant::fromValue<QObject *>(caption);
        control->setProperty(MakesWayFor, list);
    }
    std::vector<QPointer<QWidget>> held(captions.begin(), captions.end());
    setTextFit(controls.front(), [held, controls, designed] {
        int textEnd = 0;
        for (const QPointer<QWidget> &caption : held) {
            if (!caption)
                continue;
            // A button fitted to its caption first takes its width, which
            // depends on how far these controls can make way for it.
            if (fittedButton(caption))
                fitButton(static_cast<QPushButton *>(caption.data()));
            textEnd = std::max(textEnd, captionTextEnd(caption));
        }
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const QRect &d = designed[i];
            // Clear of the caption, but never narrower than designed nor over
            // a neighbour: where both cannot be, the caption runs short.
            const int wanted = std::max(d.left(), textEnd + CaptionGap);
            const int left = std::max(d.left(), std::min(wanted, roomEnd(controls[i], d) - d.width() + 1));
            controls[i]->setGeometry(left, controls[i]->y(), d.width(), controls[i]->height());
        }
    });
}

void fitButtonToCaption(QPushButton *button)
{
    // A button in a layout is designed by its minimum width (and has no
    // geometry yet), a placed one by its geometry; either way the width
    // fitted is also the least the button may be given.
    const bool placed = !button->geometry().isEmpty();
    if (placed)
        button->setProperty(DesignedGeometry, button->geometry());
    button->setProperty(Placed, placed);
    button->setProperty(LeastWidth, std::max(button->minimumWidth(), button->width()));
    setTextFit(button, [button] { fitButton(button); });
}

int fittedLeastWidth(const QWidget *control)
{
    return control->property(LeastWidth).toInt();
}
