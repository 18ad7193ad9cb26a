#include "ui/shell/group_bar.h"

#include "model/theme_palette.h"
#include "ui/common/control_colors.h"
#include "ui/common/designed_text.h"
#include "ui/common/selection_mark_button.h"
#include "ui/common/text_marker.h"
#include "ui/common/widget_factory.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int BarMargin = 4;   // around the groups
constexpr int GroupMargin = 4; // inside a group's box, around its items

} // namespace

GroupBar::GroupBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("rzgrpbr_SMenu"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(BarMargin, BarMargin, BarMargin, BarMargin);
    column->setSpacing(6);

    QFrame *paras = makeGroupBarGroup(this, "rzgrp_ParasSet");
    m_check = addGroupBarItem(paras, QStringLiteral("rzgrp_ParasSetItems0"), N_("Check parameters"));
    m_check->setCheckable(false);
    column->addWidget(paras);

    QFrame *funcs = makeGroupBarGroup(this, "rzgrp_Funcset");
    const char *const captions[FuncItemCount] = {
        N_("LED screen parameter"), N_("Image layout"), N_("Crop setting"), N_("Effect setting"),
        N_("Mode setting"), N_("Input source setting"), nullptr, N_("Other setting"), nullptr,
        N_("Device firmware upgrade")};
    for (int i = 0; i < FuncItemCount; ++i) {
        const QString name = i == 2 ? QStringLiteral("rzgrp_FuncsetItems2")
                                    : QStringLiteral("rzgrp_FuncSetItems%1").arg(i);
        QToolButton *item = addGroupBarItem(funcs, name, captions[i]);
        if (i == 6 || i == 8)
            item->hide();
        m_items[std::size_t(i)] = item;
        // A click selects the item (and only it), also when it was selected.
        connect(item, &QToolButton::clicked, this, [this, i] { selectFuncItem(i); });
    }
    column->addWidget(funcs);
    column->addStretch(1);
}

void GroupBar::selectFuncItem(int index)
{
    for (int i = 0; i < FuncItemCount; ++i)
        m_items[std::size_t(i)]->setChecked(i == index);
}

int GroupBar::selectedFuncItem() const
{
    for (int i = 0; i < FuncItemCount; ++i) {
        if (m_items[std::size_t(i)]->isChecked())
            return i;
    }
    return -1;
}

void GroupBar::Reset_GroupItemColor()
{
    for (QToolButton *item : m_items)
        setFontColor(item, ThemeTextColor);
}

QSize GroupBar::sizeHint() const
{
    // Each caption, in the language shown and in English (so that a switch
    // between languages whose captions are no longer than the English ones
    // keeps the width, and the window's layout with it), its room, the
    // selection mark, its box's frame and the margins of the box and of
    // the bar.
    int needed = DesignedWidth;
    for (const QToolButton *item : findChildren<QToolButton *>()) {
        const auto *box = qobject_cast<const QFrame *>(item->parentWidget());
        if (item->isHidden() || !box)
            continue;
        const QFontMetrics metrics = item->fontMetrics();
        const int caption = std::max(metrics.horizontalAdvance(item->text()),
                                     metrics.horizontalAdvance(designedText(item)));
        needed = std::max(needed, caption + 2 * CaptionRoom + SelectionMarkButton::MarkWidth
                                      + 2 * (GroupMargin + box->frameWidth() + BarMargin));
    }
    return QSize(needed, QFrame::sizeHint().height());
}

QSize GroupBar::minimumSizeHint() const
{
    return QSize(sizeHint().width(), QFrame::minimumSizeHint().height());
}
