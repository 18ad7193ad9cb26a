/*
 * Builds the main window's title bar: a left tool strip with the device button, the two ribbon
 * buttons and the demo button, then a stretch, then a right strip with the theme and language
 * drop-downs. The constructor creates every button and menu and forwards clicks and menu openings
 * as the class's own signals. The other methods only read or change those widgets, so they rely on
 * every pointer the constructor sets. Theme and language items are found and ticked by their
 * object names, and the demo items are rebuilt at run time through clearDemoItems and addDemoItem.
 */
#include "ui/shell/title_bar.h"

#include "ui/common/control_colors.h"
#include "ui/common/designed_text.h"
#include "ui/common/page_placement.h"
#include "ui/common/quiet_write.h"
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
    // Source starts checked so that one ribbon button is down from the outset; the exclusive group
    // alone would leave both up until the first click.
    rztb_Source->setChecked(true);
    advpmn_Demo = makePopupMenu(this, "advpmn_Demo");
    // The group is made now but stays empty until addDemoItem puts the demo items in it.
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
    // Each item gets no translatable text and then its fixed UTF-8 name, because the names hold
    // non-Latin characters; languageItem finds the items by their object names, not by this text.
    for (const auto &n : names) {
        QAction *item = addRadioItem(advpmn_Language, languages, n.name, nullptr);
        item->setText(QString::fromUtf8(n.text));
    }
    rztb_Language = tools->addDropDownButton("rztb_Language", N_("Language"), advpmn_Language, true);
    row->addWidget(tools);

    connect(rztb_Device, &QToolButton::clicked, this, &TitleBar::deviceClicked);
    connect(rztb_Source, &QToolButton::clicked, this, &TitleBar::sourceClicked);
    connect(rztb_Option, &QToolButton::clicked, this, &TitleBar::optionClicked);
    connect(advpmn_UIColor, &QMenu::aboutToShow, this, &TitleBar::themeMenuOpening);
    connect(advpmn_Language, &QMenu::aboutToShow, this, &TitleBar::languageMenuOpening);
}

// Any value other than Option gives the Source button.
QToolButton *TitleBar::ribbonButton(RibbonButton button) const
{
    return button == RibbonButton::Option ? rztb_Option : rztb_Source;
}

// Only the four buttons of the left strip are recoloured; the theme and language buttons keep
// their font colour.
void TitleBar::colourButtons(TColor colour)
{
    for (QToolButton *button : {rztb_Device, rztb_Source, rztb_Option, rztb_Demon})
        setFontColor(button, colour);
}

void TitleBar::colourRibbonButton(RibbonButton button, TColor colour)
{
    setFontColor(ribbonButton(button), colour);
}

TColor TitleBar::ribbonButtonColour(RibbonButton button) const
{
    return fontColorOf(ribbonButton(button));
}

bool TitleBar::ribbonButtonDown(RibbonButton button) const
{
    return ribbonButton(button)->isChecked();
}

void TitleBar::pressRibbonButton(RibbonButton button)
{
    ribbonButton(button)->setChecked(true);
}

// Only the language and demo buttons change here; the theme button and the left strip's other
// buttons stay as they are.
void TitleBar::setToolsEnabled(bool enabled)
{
    rztb_Language->setEnabled(enabled);
    rztb_Demon->setEnabled(enabled);
}

void TitleBar::showLanguageButton(const QString &caption, int imageIndex)
{
    rztb_Language->setText(caption);
    // The image index is stored as the dynamic property "ImageIndex" on the button.
    rztb_Language->setProperty("ImageIndex", imageIndex);
}

QAction *TitleBar::communicationItem() const
{
    // findChild searches the menu's children recursively by object name and gives null when no
    // such action exists.
    return advpmn_Communication->findChild<QAction *>(QStringLiteral("mni_Communication"));
}

QAction *TitleBar::themeItem(const char *name) const
{
    return namedControl<QAction>(advpmn_UIColor, name);
}

QAction *TitleBar::languageItem(const char *name) const
{
    return namedControl<QAction>(advpmn_Language, name);
}

void TitleBar::tickThemeItem(const char *name)
{
    // Each item is compared by object name, so a name that matches no item leaves every theme item
    // unticked.
    for (QAction *action : advpmn_UIColor->actions())
        writeQuietly(action, [&] { action->setChecked(action->objectName() == QLatin1String(name)); });
}

void TitleBar::tickLanguageItem(const QAction *ticked)
{
    // A null ticked leaves every language item unticked.
    for (QAction *action : advpmn_Language->actions())
        writeQuietly(action, [&] { action->setChecked(action == ticked); });
}

void TitleBar::clearDemoItems()
{
    // The demo items are parented to this menu, so clear deletes them, and a deleted action leaves
    // its group; demoItems itself survives and is empty for the next addDemoItem calls.
    advpmn_Demo->clear();
}

void TitleBar::showDemoButton(bool shown)
{
    rztb_Demon->setVisible(shown);
}

QAction *TitleBar::addDemoItem(const char *name, int type)
{
    auto *item = new QAction(advpmn_Demo);
    item->setCheckable(true);
    setDesignedText(item, name);
    // The item's type is kept as its data, where a handler of the returned action can read it
    // back.
    item->setData(type);
    demoItems->addAction(item);
    advpmn_Demo->addAction(item);
    return item;
}
