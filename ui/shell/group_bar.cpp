#include "ui/shell/group_bar.h"

#include "model/theme_palette.h"
#include "ui/common/control_colors.h"
#include "ui/common/text_marker.h"
#include "ui/common/widget_factory.h"

#include <QToolButton>
#include <QVBoxLayout>

GroupBar::GroupBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("rzgrpbr_SMenu"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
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
