#include "ui/common/caption_room.h"

#include "ui/common/designed_text.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace {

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

} // namespace

void fitColumnToCaptions(const std::vector<QWidget *> &captions, const std::vector<QWidget *> &controls)
{
    if (controls.empty())
        return;
    std::vector<QRect> designed;
    for (QWidget *control : controls)
        designed.push_back(control->geometry());
    setTextFit(controls.front(), [captions, controls, designed] {
        int textEnd = 0;
        for (const QWidget *caption : captions)
            textEnd = std::max(textEnd, captionTextEnd(caption));
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const QRect &d = designed[i];
            const int left = std::max(d.left(), textEnd + CaptionGap);
            controls[i]->setGeometry(left, controls[i]->y(), d.right() + 1 - left, controls[i]->height());
        }
    });
}

void fitButtonToCaption(QPushButton *button)
{
    // A button in a layout is designed by its minimum width, a placed one by
    // its width; either way the width fitted is also the least the button
    // may be given.
    const int designed = std::max(button->minimumWidth(), button->width());
    setTextFit(button, [button, designed] {
        int needed = button->fontMetrics().horizontalAdvance(button->text()) + 2 * CaptionPadding;
        if (button->menu())
            needed += button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, button);
        const int width = std::max(designed, needed);
        button->setMinimumWidth(width);
        button->resize(width, button->height());
    });
}
