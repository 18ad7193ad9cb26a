#include "ui/common/interface_colors.h"

#include "ui/common/choice_button_style.h"
#include "ui/common/control_colors.h"
#include "ui/common/selection_mark_button.h"
#include "ui/common/spin_edit.h"
#include "ui/common/theme_colors.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <optional>

namespace {

constexpr const char *kSelectedTabColor = "_selectedTabColor";
constexpr const char *kTabTextsFollow = "_tabTextsFollow";

QColor colorOf(const ThemePalette &palette, ThemeEntry entry)
{
    return toQColor(palette.*entry);
}

// A filled background from top to bottom. The gradient is the fill only:
// the window colour the children inherit stays plain.
void fillBackground(QWidget *w, QPalette &p, const QColor &top, const QColor &bottom)
{
    p.setColor(QPalette::Window, top);
    if (top == bottom) {
        w->setBackgroundRole(QPalette::Window);
    } else {
        QLinearGradient gradient(0, 0, 0, 1);
        gradient.setCoordinateMode(QGradient::ObjectMode);
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, bottom);
        p.setBrush(QPalette::AlternateBase, QBrush(gradient));
        w->setBackgroundRole(QPalette::AlternateBase);
    }
    w->setAutoFillBackground(true);
}

// The tab texts of a page control: the selected one in its colour, the
// others in the control's text colour.
void colourTabTexts(QTabWidget *pages)
{
    const QVariant selected = pages->property(kSelectedTabColor);
    if (!selected.isValid())
        return;
    QTabBar *bar = pages->tabBar();
    const QColor text = pages->palette().color(QPalette::WindowText);
    for (int i = 0; i < bar->count(); ++i)
        bar->setTabTextColor(i, i == bar->currentIndex() ? selected.value<QColor>() : text);
}

// A button that marks its selection: the selection fill from top to bottom
// and the mark, in the theme's colours.
void markSelection(SelectionMarkButton *button, const QColor &top, const QColor &bottom, const QColor &wantedMark,
                   const ThemePalette &palette)
{
    button->setSelectionLook(top, bottom, toQColor(palette.TextColor), wantedMark);
}

// A panel in the panel colour inside a group box, which shows the group
// box's face rather than a fill of its own.
bool liesOnItsGroupBox(const QWidget *w, const ControlLook &look, const ThemePalette &palette)
{
    const bool flat = !look.gradientStart || look.gradientStart == look.gradientStop;
    const ThemeEntry fill = look.gradientStart ? look.gradientStart : look.color;
    return flat && fill && palette.*fill == palette.PanelColor && qobject_cast<const QGroupBox *>(w->parentWidget())
           && qobject_cast<const QFrame *>(w);
}

QPalette styledMenuPalette(QPalette p, const ControlLook &look, const ThemePalette &palette)
{
    if (look.color) {
        p.setColor(QPalette::Window, colorOf(palette, look.color));
        p.setColor(QPalette::Base, colorOf(palette, look.color));
    }
    const QColor background = p.color(QPalette::Active, QPalette::Window);
    if (look.font) {
        const QColor text = colorOf(palette, look.font);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(role, text);
        p.setColor(QPalette::HighlightedText, text);
        // A disabled item's text is dimmed towards the background, without
        // an etched copy of it in a lighter colour.
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, role, disabledTextColor(text, {background}));
        p.setColor(QPalette::Disabled, QPalette::Light, background);
    }
    if (look.selectionStart) {
        // The item under the mouse: its text reads on the selection colour.
        const QColor selection = colorOf(palette, look.selectionStart);
        p.setColor(QPalette::Highlight, selection);
        const QColor text = p.color(QPalette::Active, QPalette::Text);
        p.setColor(QPalette::HighlightedText, readableTextColor(text, text, {selection}));
    }
    if (look.selectionFrame)
        p.setColor(QPalette::Shadow, colorOf(palette, look.selectionFrame));
    return p;
}

void applyToMenu(QMenu *menu, const ControlLook &look, const ThemePalette &palette)
{
    menu->setPalette(styledMenuPalette(menu->palette(), look, palette));
    // Sub-menus are windows of their own.
    for (QAction *item : menu->actions()) {
        if (item->menu())
            applyToMenu(item->menu(), look, palette);
    }
}

void applyToWidget(QWidget *w, const ControlLook &look, const ThemePalette &palette)
{
    const LookColours colours = lookColours(look, palette);
    if (look.font)
        setFontColor(w, palette.*look.font, colours.font);
    QPalette p = w->palette();
    const auto set = [&](QPalette::ColorRole role, ThemeEntry entry) {
        if (entry)
            p.setColor(role, colorOf(palette, entry));
    };
    const auto setDisabled = [&](std::initializer_list<QPalette::ColorRole> roles) {
        if (look.disabled) {
            for (QPalette::ColorRole role : roles)
                p.setColor(QPalette::Disabled, role, colorOf(palette, look.disabled));
        }
    };
    set(QPalette::Shadow, look.frame);
    // A disabled control's text reads, dimmed, on what it lies on then.
    if (colours.disabledFont.isValid()) {
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            p.setColor(QPalette::Disabled, role, colours.disabledFont);
    }

    if (auto *marked = qobject_cast<SelectionMarkButton *>(w)) {
        // It draws its selection, and its face under the mouse, itself; a
        // raised one keeps the face of every button of its window.
        if (look.selectionStart && look.selectionStop && look.selectionFrame)
            markSelection(marked, colorOf(palette, look.selectionStart), colorOf(palette, look.selectionStop),
                          colorOf(palette, look.selectionFrame), palette);
    } else if (qobject_cast<QToolButton *>(w)) {
        set(QPalette::Button, look.selectionStart);
        set(QPalette::Midlight, look.selectionStop);
        set(QPalette::Highlight, look.selectionFrame);
        if (look.choice && w->style() != choiceButtonStyle())
            w->setStyle(choiceButtonStyle());
    } else if (qobject_cast<QPushButton *>(w)) {
        set(QPalette::Button, look.color);
    } else if (qobject_cast<QRadioButton *>(w)) {
        set(QPalette::Window, look.color);
        setDisabled({QPalette::Base});
    } else if (auto *list = qobject_cast<QComboBox *>(w)) {
        set(QPalette::Base, look.field);
        set(QPalette::Button, look.field);
        setDisabled({QPalette::Base, QPalette::Button});
        if (look.dropDownList)
            list->setEditable(false);
        if (look.frameVisible)
            list->setFrame(palette.FrameVisible);
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
        set(QPalette::Base, look.field);
        set(QPalette::Button, look.field);
        setDisabled({QPalette::Base, QPalette::Button});
        if (look.frameVisible)
            spin->setFrame(palette.FrameVisible);
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        set(QPalette::Base, look.field);
        setDisabled({QPalette::Base});
        if (look.readOnly)
            edit->setReadOnly(true);
        if (look.frameVisible)
            edit->setFrame(palette.FrameVisible);
    } else if (qobject_cast<QAbstractItemView *>(w)) {
        set(QPalette::Base, look.field);
        setDisabled({QPalette::Base});
    } else if (auto *scroll = qobject_cast<QScrollArea *>(w)) {
        if (look.noBorder)
            scroll->setFrameShape(QFrame::NoFrame);
        if (look.color) {
            set(QPalette::Window, look.color);
            set(QPalette::Base, look.color);
            for (QWidget *inner : {scroll->viewport(), scroll->widget()}) {
                if (inner)
                    inner->setAutoFillBackground(true);
            }
            w->setAutoFillBackground(true);
        }
    } else if (auto *pages = qobject_cast<QTabWidget *>(w)) {
        if (look.color)
            fillBackground(w, p, colorOf(palette, look.color), colorOf(palette, look.color));
        if (look.unselectedTab) {
            QPalette tabs = pages->tabBar()->palette();
            tabs.setColor(QPalette::Window, colorOf(palette, look.unselectedTab));
            tabs.setColor(QPalette::Button, colorOf(palette, look.unselectedTab));
            pages->tabBar()->setPalette(tabs);
        }
        if (colours.selectedTabText.isValid()) {
            pages->setProperty(kSelectedTabColor, colours.selectedTabText);
            if (!pages->property(kTabTextsFollow).toBool()) {
                pages->setProperty(kTabTextsFollow, true);
                // The tab bar's signal, not the page control's: the program
                // turns the page control's pages with its signals blocked
                // (a quiet write), and the accent still has to follow.
                QObject::connect(pages->tabBar(), &QTabBar::currentChanged, pages,
                                 [pages] { colourTabTexts(pages); });
            }
        }
    } else if (liesOnItsGroupBox(w, look, palette)) {
        // The group box draws its face with a tint of the panel colour; a
        // panel of the panel colour filling itself would show as a band.
        p.setColor(QPalette::Window, colorOf(palette, look.color));
        w->setAutoFillBackground(false);
    } else if (look.gradientStart && look.gradientStop) {
        fillBackground(w, p, colours.fills.front(), colours.fills.back());
    } else if (look.color) {
        fillBackground(w, p, colorOf(palette, look.color), colorOf(palette, look.color));
    }
    // The function groups: their items' pressed face and highlight; a
    // selected item lies on the selection colours.
    if (look.selectionStart && !qobject_cast<QToolButton *>(w)) {
        set(QPalette::Button, look.selectionStart);
        const QColor top = colorOf(palette, look.selectionStart);
        const QColor bottom = look.selectionStop ? colorOf(palette, look.selectionStop) : top;
        const QColor mark = look.selectionFrame ? colorOf(palette, look.selectionFrame) : top;
        for (SelectionMarkButton *item : w->findChildren<SelectionMarkButton *>())
            markSelection(item, top, bottom, mark, palette);
    }
    if (look.selectedText && !qobject_cast<QTabWidget *>(w) && !qobject_cast<QToolButton *>(w))
        set(QPalette::Highlight, look.selectedText);
    w->setPalette(p);
    if (auto *pages = qobject_cast<QTabWidget *>(w))
        colourTabTexts(pages);
}

} // namespace

LookColours lookColours(const ControlLook &look, const ThemePalette &palette)
{
    LookColours c;
    if (look.field) {
        c.fills = {colorOf(palette, look.field)};
    } else if (look.gradientStart && look.gradientStop) {
        c.fills = {colorOf(palette, look.gradientStart), colorOf(palette, look.gradientStop)};
    } else if (look.color) {
        c.fills = {colorOf(palette, look.color)};
    }
    if (look.font) {
        c.font = colorOf(palette, look.font);
        if (c.fills.size() == 2) {
            // A bar's text reads on all of its gradient.
            const TextOnFill bar = readableOnFill(c.font, c.font, c.fills.front(), c.fills.back());
            c.font = bar.text;
            c.fills = {bar.top, bar.bottom};
        } else if (!c.fills.isEmpty()) {
            c.font = readableTextColor(c.font, c.font, c.fills);
        }
        if (look.alerts && c.fills.size() == 2) {
            // A failure is told on the bar too: the end its colour cannot
            // be read on is drawn towards the other, no further than needed.
            const QColor alert = statusAlertColor(palette);
            const TextOnFill forAlert = readableOnFill(alert, alert, c.fills.front(), c.fills.back());
            if (forAlert.text == alert)
                c.fills = {forAlert.top, forAlert.bottom};
        }
        if (look.disabled) {
            c.disabledFill = colorOf(palette, look.disabled);
            c.disabledFont = disabledTextColor(c.font, {c.disabledFill});
        } else if (!c.fills.isEmpty()) {
            c.disabledFont = disabledTextColor(c.font, c.fills);
        }
    }
    if (look.selectedText && look.unselectedTab) {
        // The selected tab lies on the pane's colour or on the other tabs'.
        QList<QColor> tabs{colorOf(palette, look.unselectedTab)};
        if (look.color)
            tabs << colorOf(palette, look.color);
        c.selectedTabText = readableTextColor(colorOf(palette, look.selectedText), toQColor(palette.TextColor), tabs);
        c.tabFills = tabs;
    }
    return c;
}

namespace {

// The status lines' colours in one theme, as far as they have been asked
// for. Each is a search of shades by contrast, and every result message of a
// job shows one while the worker waits for the window; the palette changes
// only with the theme, so they are worked out once for it. The desktop's
// palette is part of what they were worked out for: the desktop colours of
// a theme resolve through it.
struct StatusColours {
    ThemePalette theme{};
    QPalette desktop;
    std::optional<QColor> alert;
    std::optional<QList<QColor>> fills;
    QHash<TColor, QColor> shades; // the few colours status texts ask for
};

// Those of `palette`, worked out anew when the palette or the desktop's
// differs from what the kept ones were worked out for (a theme switch, or a
// test putting a palette in force directly). One set a thread: the window's
// thread is the one that shows status texts, and no other ever waits on a
// lock for them.
StatusColours &statusColoursOf(const ThemePalette &palette)
{
    thread_local StatusColours kept;
    const QPalette desktop = desktopPalette();
    if (!(kept.theme == palette) || kept.desktop != desktop) {
        kept = StatusColours();
        kept.theme = palette;
        kept.desktop = desktop;
    }
    return kept;
}

QList<QColor> workOutStatusLineFills(const ThemePalette &palette)
{
    QList<QColor> fills = lookColours(statusBarLook(), palette).fills;
    fills << lookColours(dialogLooks().statusBar, palette).fills << toQColor(palette.PanelColor);
    return fills;
}

QColor workOutStatusAlertColor(const ThemePalette &palette)
{
    const QColor panel = toQColor(palette.PanelColor);
    QList<QColor> ends;
    for (ControlLook look : {statusBarLook(), dialogLooks().statusBar}) {
        look.alerts = false; // the bars as their own text needs them
        ends << lookColours(look, palette).fills;
    }
    const QColor onAll = alertShade(QList<QColor>(ends) << panel);
    if (onAll.isValid())
        return onAll;
    // A bar's end no shade of red or orange reads on (the light end of the
    // dark theme's bars) is drawn towards the bar's other end (lookColours):
    // the colour reads on the ends red stands out from best, and on the
    // panel.
    QList<QColor> kept{panel};
    for (qsizetype i = 0; i + 1 < ends.size(); i += 2) {
        const QColor red(Qt::red);
        kept << (paintedContrast(red, ends[i]) >= paintedContrast(red, ends[i + 1]) ? ends[i] : ends[i + 1]);
    }
    const QColor onKept = alertShade(kept);
    return onKept.isValid() ? onKept : readableShade(QColor(Qt::red), QList<QColor>(ends) << panel);
}

} // namespace

QList<QColor> statusLineFills(const ThemePalette &palette)
{
    StatusColours &kept = statusColoursOf(palette);
    if (!kept.fills)
        kept.fills = workOutStatusLineFills(palette);
    return *kept.fills;
}

QColor statusAlertColor(const ThemePalette &palette)
{
    StatusColours &kept = statusColoursOf(palette);
    if (!kept.alert)
        kept.alert = workOutStatusAlertColor(palette);
    return *kept.alert;
}

QColor statusTextColor(TColor colour, const ThemePalette &palette)
{
    // Red is what a status line asks for when it tells a failure.
    if (colour == 0x000000FF)
        return statusAlertColor(palette);
    StatusColours &kept = statusColoursOf(palette);
    if (const auto found = kept.shades.constFind(colour); found != kept.shades.constEnd())
        return *found;
    const QColor shade = readableShade(toQColor(colour), statusLineFills(palette));
    kept.shades.insert(colour, shade);
    return shade;
}

void applyControlLook(QObject *control, const ControlLook &look, const ThemePalette &palette)
{
    if (auto *menu = qobject_cast<QMenu *>(control))
        applyToMenu(menu, look, palette);
    else if (auto *w = qobject_cast<QWidget *>(control))
        applyToWidget(w, look, palette);
}

QList<QObject *> controlsOfRow(const ThemeRow &row, QWidget *root, QWidget *settingsPane)
{
    QList<QObject *> controls;
    switch (row.scope) {
    case ThemeScope::Named:
        for (const QString &name : row.names) {
            if (QObject *c = root->objectName() == name ? root : root->findChild<QObject *>(name))
                controls << c;
        }
        break;
    case ThemeScope::SettingsSpinEdits:
        for (SpinEdit *edit : settingsPane->findChildren<SpinEdit *>())
            controls << edit;
        break;
    case ThemeScope::ComboBoxes:
        for (QComboBox *list : root->findChildren<QComboBox *>())
            controls << list;
        break;
    case ThemeScope::SettingsGroupBoxes:
        for (QGroupBox *box : settingsPane->findChildren<QGroupBox *>())
            controls << box;
        break;
    }
    return controls;
}

void applyInterfaceColors(QWidget *root, QWidget *settingsPane, const ThemePalette &palette)
{
    for (const ThemeRow &row : InterfaceColorTable()) {
        for (QObject *control : controlsOfRow(row, root, settingsPane)) {
            ControlLook look = row.look;
            if (row.scope == ThemeScope::SettingsGroupBoxes && !groupBoxTakesFont(control->objectName()))
                look.font = nullptr;
            applyControlLook(control, look, palette);
        }
    }
}

QPalette menuStylerPalette(const ThemePalette &palette)
{
    return menuStylerPalette(palette, QGuiApplication::palette());
}

QPalette menuStylerPalette(const ThemePalette &palette, const QPalette &base)
{
    return styledMenuPalette(base, menuStylerLook(), palette);
}
