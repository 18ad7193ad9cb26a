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
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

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
// and a mark that stands out from the fill where the mark lies on it.
void markSelection(SelectionMarkButton *button, const QColor &top, const QColor &bottom,
                   const ThemePalette &palette)
{
    const QColor under = button->edge() == SelectionMarkButton::Edge::Bottom ? bottom : blendColors(top, bottom);
    button->setSelectionLook(top, bottom, selectionCueColor(palette, under));
}

QPalette styledMenuPalette(QPalette p, const ControlLook &look, const ThemePalette &palette)
{
    if (look.color) {
        p.setColor(QPalette::Window, colorOf(palette, look.color));
        p.setColor(QPalette::Base, colorOf(palette, look.color));
    }
    if (look.font) {
        const QColor text = colorOf(palette, look.font);
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
            p.setColor(role, text);
        // A disabled item's text is dimmed towards the background, without
        // an etched copy of it in a lighter colour.
        const QColor background = p.color(QPalette::Active, QPalette::Window);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, role, blendColors(text, background));
        p.setColor(QPalette::Disabled, QPalette::Light, background);
    }
    if (look.selectionStart)
        p.setColor(QPalette::Highlight, colorOf(palette, look.selectionStart));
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
    if (look.font)
        setFontColor(w, palette.*look.font);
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

    if (qobject_cast<QToolButton *>(w)) {
        set(QPalette::Button, look.selectionStart);
        set(QPalette::Midlight, look.selectionStop);
        set(QPalette::Highlight, look.selectionFrame);
        if (look.choice && w->style() != choiceButtonStyle())
            w->setStyle(choiceButtonStyle());
        auto *marked = qobject_cast<SelectionMarkButton *>(w);
        if (marked && look.selectionStart && look.selectionStop)
            markSelection(marked, colorOf(palette, look.selectionStart), colorOf(palette, look.selectionStop),
                          palette);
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
    } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
        set(QPalette::Base, look.field);
        setDisabled({QPalette::Base});
        Q_UNUSED(view);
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
        if (look.selectedText) {
            pages->setProperty(kSelectedTabColor, colorOf(palette, look.selectedText));
            if (!pages->property(kTabTextsFollow).toBool()) {
                pages->setProperty(kTabTextsFollow, true);
                // The tab bar's signal, not the page control's: the program
                // turns the page control's pages with its signals blocked
                // (a quiet write), and the accent still has to follow.
                QObject::connect(pages->tabBar(), &QTabBar::currentChanged, pages,
                                 [pages] { colourTabTexts(pages); });
            }
        }
    } else if (look.gradientStart && look.gradientStop) {
        fillBackground(w, p, colorOf(palette, look.gradientStart), colorOf(palette, look.gradientStop));
    } else if (look.color) {
        fillBackground(w, p, colorOf(palette, look.color), colorOf(palette, look.color));
    }
    // The function groups: their items' pressed face and highlight; a
    // selected item lies on the selection colour.
    if (look.selectionStart && !qobject_cast<QToolButton *>(w)) {
        set(QPalette::Button, look.selectionStart);
        const QColor fill = colorOf(palette, look.selectionStart);
        for (SelectionMarkButton *item : w->findChildren<SelectionMarkButton *>())
            markSelection(item, fill, fill, palette);
    }
    if (look.selectedText && !qobject_cast<QTabWidget *>(w))
        set(QPalette::Highlight, look.selectedText);
    w->setPalette(p);
    if (auto *pages = qobject_cast<QTabWidget *>(w))
        colourTabTexts(pages);
}

} // namespace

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
    return styledMenuPalette(QGuiApplication::palette(), menuStylerLook(), palette);
}
