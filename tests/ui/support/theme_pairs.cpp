#include "ui/support/theme_pairs.h"

#include "ui/common/choice_button_style.h"
#include "ui/common/dialog_status.h"
#include "ui/common/interface_color_table.h"
#include "ui/common/interface_colors.h"
#include "ui/common/theme_colors.h"

#include <QLinearGradient>
#include <QPalette>

namespace {

class PairList
{
public:
    explicit PairList(const ThemePalette &theme) : m_theme(theme) {}

    void add(const QString &where, DrawnState state, DrawnKind kind, const QColor &fore, const QList<QColor> &back)
    {
        DrawnPair pair;
        pair.where = where;
        pair.state = state;
        pair.kind = kind;
        pair.fore = fore;
        pair.back = back;
        m_pairs.push_back(pair);
    }

    void addDisabled(const QString &where, DrawnKind kind, const QColor &fore, const QList<QColor> &back,
                     const QColor &enabledFore, const QList<QColor> &enabledBack)
    {
        add(where, DrawnState::Disabled, kind, fore, back);
        m_pairs.back().enabledFore = enabledFore;
        m_pairs.back().enabledBack = enabledBack;
    }

    // The text roles of a palette on the roles they are drawn on.
    void addPalette(const QString &where, const QPalette &p)
    {
        const struct {
            QPalette::ColorRole text, back;
            const char *name;
        } roles[] = {{QPalette::WindowText, QPalette::Window, "window text"},
                     {QPalette::Text, QPalette::Base, "text"},
                     {QPalette::ButtonText, QPalette::Button, "button text"}};
        for (const auto &r : roles) {
            const QString name = where + QLatin1String(": ") + QLatin1String(r.name);
            const QColor text = p.color(QPalette::Active, r.text);
            const QColor back = p.color(QPalette::Active, r.back);
            add(name, DrawnState::Normal, DrawnKind::Text, text, {back});
            addDisabled(name, DrawnKind::Text, p.color(QPalette::Disabled, r.text),
                        {p.color(QPalette::Disabled, r.back)}, text, {back});
        }
        add(where + QLatin1String(": tool tip"), DrawnState::Normal, DrawnKind::Text,
            p.color(QPalette::ToolTipText), {p.color(QPalette::ToolTipBase)});
        add(where + QLatin1String(": selection"), DrawnState::Selected, DrawnKind::Text,
            p.color(QPalette::Active, QPalette::HighlightedText), {p.color(QPalette::Active, QPalette::Highlight)});
        add(where + QLatin1String(": selection"), DrawnState::Selected, DrawnKind::Text,
            p.color(QPalette::Inactive, QPalette::HighlightedText),
            {p.color(QPalette::Inactive, QPalette::Highlight)});
    }

    void addLook(const QString &where, const ControlLook &look)
    {
        const LookColours c = lookColours(look, m_theme);
        const QColor text = toQColor(m_theme.TextColor);
        if (c.font.isValid() && !c.fills.isEmpty()) {
            add(where, DrawnState::Normal, DrawnKind::Text, c.font, c.fills);
            const QList<QColor> disabledBack = c.disabledFill.isValid() ? QList<QColor>{c.disabledFill} : c.fills;
            addDisabled(where, DrawnKind::Text, c.disabledFont, disabledBack, c.font, c.fills);
        }
        if (c.selectedTabText.isValid()) {
            add(where + QLatin1String(": selected tab"), DrawnState::Selected, DrawnKind::Text, c.selectedTabText,
                c.tabFills);
            add(where + QLatin1String(": tab"), DrawnState::Normal, DrawnKind::Text, c.font, c.tabFills);
        }
        if (!look.selectionStart)
            return;
        const QColor top = toQColor(m_theme.*look.selectionStart);
        const QColor bottom = look.selectionStop ? toQColor(m_theme.*look.selectionStop) : top;
        const QColor frame = look.selectionFrame ? toQColor(m_theme.*look.selectionFrame) : top;
        const QColor asked = look.selectedText ? toQColor(m_theme.*look.selectedText) : text;
        if (look.choice) {
            QPalette p;
            p.setColor(QPalette::Button, top);
            p.setColor(QPalette::Midlight, bottom);
            p.setColor(QPalette::Highlight, frame);
            p.setColor(QPalette::ButtonText, asked);
            for (const QList<QColor> &bar : m_choiceBars) {
                p.setColor(QPalette::Window, bar.front());
                QLinearGradient gradient;
                for (int i = 0; i < bar.size(); ++i)
                    gradient.setColorAt(i, bar[i]);
                p.setBrush(QPalette::AlternateBase, gradient);
                const ChoiceLook choice = choiceLook(p, text);
                add(where + QLatin1String(": chosen"), DrawnState::Current, DrawnKind::Text, choice.chosen.look.text,
                    {choice.chosen.look.top, choice.chosen.look.bottom});
                add(where + QLatin1String(": chosen frame"), DrawnState::Current, DrawnKind::Cue,
                    choice.chosen.mark, {choice.chosen.look.top, choice.chosen.look.bottom});
                add(where + QLatin1String(": outline under the mouse"), DrawnState::Hovered, DrawnKind::Cue,
                    choice.pointedOutline, bar);
            }
            return;
        }
        if (look.selectedText) {
            // A button that marks its selection (selection_mark_button.h).
            const MarkedSelection selected = markedSelection(asked, text, frame, top, bottom);
            const QList<QColor> fill{selected.look.top, selected.look.bottom};
            add(where + QLatin1String(": selected"), DrawnState::Selected, DrawnKind::Text, selected.look.text, fill);
            add(where + QLatin1String(": selection mark"), DrawnState::Selected, DrawnKind::Cue, selected.mark, fill);
            for (DrawnState state : {DrawnState::Hovered, DrawnState::Pressed}) {
                const TextOnFill pointed = readableOnFill(text, text, top, bottom);
                add(where + QLatin1String(": under the mouse"), state, DrawnKind::Text, pointed.text,
                    {pointed.top, pointed.bottom});
            }
            return;
        }
        // The style's face of a tool button under the mouse or pressed.
        for (DrawnState state : {DrawnState::Hovered, DrawnState::Pressed})
            add(where + QLatin1String(": under the mouse"), state, DrawnKind::Text, text, {top});
    }

    // What the choice buttons lie on: the bars of the rows that hold them.
    void findChoiceBars()
    {
        for (const char *name : {"rztlbr_Win1_Source", "rztlbr_layout_Win1_rotation", "rztlbr_Mode_Fixed_Field",
                                 "rzpnl_Mode_User_BackGround"}) {
            if (const ControlLook *look = lookNaming(QLatin1String(name)))
                m_choiceBars << lookColours(*look, m_theme).fills;
        }
    }

    static const ControlLook *lookNaming(const QString &name)
    {
        const ControlLook *found = nullptr;
        for (const ThemeRow &row : InterfaceColorTable()) {
            if (row.names.contains(name))
                found = &row.look; // a later row wins
        }
        return found;
    }

    std::vector<DrawnPair> take() { return std::move(m_pairs); }

private:
    const ThemePalette &m_theme;
    std::vector<DrawnPair> m_pairs;
    QList<QList<QColor>> m_choiceBars;
};

QString rowName(const ThemeRow &row)
{
    switch (row.scope) {
    case ThemeScope::Named: return row.names.front();
    case ThemeScope::SettingsSpinEdits: return QStringLiteral("spin edits of the settings pages");
    case ThemeScope::ComboBoxes: return QStringLiteral("drop-down lists");
    case ThemeScope::SettingsGroupBoxes: return QStringLiteral("group boxes of the settings pages");
    }
    return QString();
}

} // namespace

double requiredContrast(const DrawnPair &pair)
{
    if (pair.state == DrawnState::Disabled)
        return DisabledTextContrast;
    switch (pair.kind) {
    case DrawnKind::Text: return TextContrast;
    case DrawnKind::Cue: return CueContrast;
    }
    return TextContrast;
}

const char *stateName(DrawnState state)
{
    switch (state) {
    case DrawnState::Normal: return "normal";
    case DrawnState::Selected: return "selected";
    case DrawnState::Current: return "current";
    case DrawnState::Hovered: return "hovered";
    case DrawnState::Pressed: return "pressed";
    case DrawnState::Disabled: return "disabled";
    }
    return "";
}

std::vector<DrawnPair> drawnPairs(const ThemePalette &theme)
{
    PairList pairs(theme);
    const QPalette desktop = desktopPalette();
    const QPalette window = themedPalette(desktop, theme);
    pairs.addPalette(QStringLiteral("window"), window);
    const QPalette application = applicationPalette(desktop, theme);
    pairs.addPalette(QStringLiteral("application"), application);
    pairs.addPalette(QStringLiteral("menu"), menuStylerPalette(theme, application));
    pairs.addPalette(QStringLiteral("file list"), fileListPalette(window, theme));

    pairs.findChoiceBars();
    for (const ThemeRow &row : InterfaceColorTable()) {
        // Menus draw through the menu palette above.
        if (row.scope == ThemeScope::Named && row.names.front().startsWith(QLatin1String("advpmn_")))
            continue;
        pairs.addLook(rowName(row), row.look);
    }
    const DialogLooks &dialog = dialogLooks();
    pairs.addLook(QStringLiteral("dialog field"), dialog.field);
    pairs.addLook(QStringLiteral("dialog button"), dialog.button);
    pairs.addLook(QStringLiteral("dialog panel"), dialog.panel);
    pairs.addLook(QStringLiteral("dialog status bar"), dialog.statusBar);
    pairs.addLook(QStringLiteral("dialog group bar item"), dialog.markedItems);

    const QList<QColor> status = statusLineFills(theme);
    pairs.add(QStringLiteral("status line"), DrawnState::Normal, DrawnKind::Text,
              statusTextColor(theme.TextColor, theme), status);
    pairs.add(QStringLiteral("status line: alert"), DrawnState::Normal, DrawnKind::Text,
              statusTextColor(AlertTextColor, theme), status);

    // The player's pictures are drawn in the text colours of their bars.
    for (const char *bar : {"rztlbr_USB", "rztlbr_USB_ToolBar"}) {
        if (const ControlLook *look = PairList::lookNaming(QLatin1String(bar))) {
            const LookColours c = lookColours(*look, theme);
            const QString where = QLatin1String(bar) + QLatin1String(": player picture");
            pairs.add(where, DrawnState::Normal, DrawnKind::Cue, c.font, c.fills);
            pairs.addDisabled(where, DrawnKind::Cue, c.disabledFont, c.fills, c.font, c.fills);
        }
    }

    // A custom name the device holds: the desktop's highlight colour on the
    // edit, in a shade that reads.
    const QColor edit = toQColor(theme.EditColor);
    pairs.add(QStringLiteral("custom name held by the device"), DrawnState::Current, DrawnKind::Text,
              readableShade(toQColor(theme.InfoTextColor), {edit}), {edit});
    return pairs.take();
}
