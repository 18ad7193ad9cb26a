#include "ui/shell/title_bar.h"

#include "ui/common/selection_mark_button.h"
#include "ui/common/text_marker.h"
#include "ui/common/widget_factory.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

TitleBar::TitleBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("rzpnl_MainTitle"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(8);

    ToolStrip *menu = makeToolStrip(this, "rztlbr_Mmenu");
    advpmn_Communication = makePopupMenu(this, "advpmn_Communication");
    addMenuItem(advpmn_Communication, "mni_Communication", N_("Communication setting"));
    rztb_Device = menu->addDropDownButton("rztb_Device", N_("Connect device"),
                                          advpmn_Communication, false);
    // The ribbon buttons act as the ribbon's tabs: the one in view is marked
    // along its bottom edge.
    rztb_Source = menu->addButton(new SelectionMarkButton(SelectionMarkButton::Edge::Bottom),
                                  "rztb_Source", N_("Signal source"));
    rztb_Option = menu->addButton(new SelectionMarkButton(SelectionMarkButton::Edge::Bottom),
                                  "rztb_Option", N_("Advanced setting"));
    // The two ribbon buttons: one of them is down at a time.
    auto *ribbonButtons = new QButtonGroup(this);
    ribbonButtons->setObjectName(QStringLiteral("ribbonButtons"));
    for (QToolButton *b : {rztb_Source, rztb_Option}) {
        b->setCheckable(true);
        ribbonButtons->addButton(b);
    }
    rztb_Source->setChecked(true);
    advpmn_Demo = makePopupMenu(this, "advpmn_Demo");
    demoItems = new QActionGroup(advpmn_Demo);
    rztb_Demon = menu->addDropDownButton("rztb_Demon", N_("Demo mode"), advpmn_Demo, true);
    row->addWidget(menu);
    row->addStretch(1);

    ToolStrip *tools = makeToolStrip(this, "rztlbr_MTools");
    advpmn_UIColor = makePopupMenu(this, "advpmn_UIColor");
    auto *themes = new QActionGroup(advpmn_UIColor);
    addRadioItem(advpmn_UIColor, themes, "mni_UIColor_Classical", N_("Classical"));
    addRadioItem(advpmn_UIColor, themes, "mni_UIColor_Dark", N_("Dark"));
    addRadioItem(advpmn_UIColor, themes, "mni_UIColor_Gray", N_("Gray"));
    rztb_MTools_UIColor =
        tools->addDropDownButton("rztb_MTools_UIColor", N_("Theme"), advpmn_UIColor, true);

    advpmn_Language = makePopupMenu(this, "advpmn_Language");
    auto *languages = new QActionGroup(advpmn_Language);
    addRadioItem(advpmn_Language, languages, "mni_Automatic", N_("Automatic"));
    // The language names read the same in every language.
    const struct {
        const char *name;
        const char *text;
    } names[] = {{"mni_English", "English"},
                 {"mni_SigleChinese", "简体中文"},
                 {"mni_ComplexChinese", "繁體中文"},
                 {"mni_Russian", "русский язык"}};
    for (const auto &n : names) {
        QAction *item = addRadioItem(advpmn_Language, languages, n.name, nullptr);
        item->setText(QString::fromUtf8(n.text));
    }
    rztb_Language = tools->addDropDownButton("rztb_Language", N_("Language"), advpmn_Language, true);
    row->addWidget(tools);
}
