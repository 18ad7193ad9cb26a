// The colour theme of the main window: every themed control coloured from
// the palette by the theme table, the layout corrections made with it, the
// canvas colours, and the Theme menu, which switches the theme while the
// program runs. Dialogs colour themselves when they are shown; what has no
// colours of its own (message boxes, file dialogs, drop-down lists, tool
// tips) takes the application's palette, which switches with the theme.

#include "ui/shell/main_window.h"

#include "model/session.h"
#include "model/theme_palette.h"
#include "ui/layout/canvas_panel.h"
#include "ui/layout/input_info.h"
#include "ui/shell/application_theme.h"
#include "ui/shell/client_area.h"
#include "ui/common/control_colors.h"
#include "ui/shell/group_bar.h"
#include "ui/common/interface_colors.h"
#include "ui/common/language_rules.h"
#include "ui/common/page_placement.h"
#include "ui/common/quiet_write.h"
#include "ui/common/slot_guard.h"
#include "ui/shell/status_bar.h"
#include "ui/common/theme_colors.h"
#include "ui/shell/title_bar.h"

#include <QAction>
#include <QActionGroup>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

void TFKSM_Main::connectThemeMenu()
{
    const struct {
        const char *item;
        void (TFKSM_Main::*handler)();
        const char *name;
    } items[] = {
        {"mni_UIColor_Classical", &TFKSM_Main::mni_UIColor_ClassicalClick, "mni_UIColor_ClassicalClick"},
        {"mni_UIColor_Dark", &TFKSM_Main::mni_UIColor_DarkClick, "mni_UIColor_DarkClick"},
        {"mni_UIColor_Gray", &TFKSM_Main::mni_UIColor_GrayClick, "mni_UIColor_GrayClick"},
    };
    for (const auto &i : items) {
        auto *action = m_title->themeItem(i.item);
        if (!action)
            continue;
        connect(action, &QAction::triggered, this, guarded(i.name, this, i.handler));
        // The ticks are the drop-down's (one at a time, none for a theme
        // without an item).
        if (QActionGroup *group = action->actionGroup())
            group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    }
    connect(m_title, &TitleBar::themeMenuOpening, this,
            guarded("rztb_MTools_UIColorDropDown", this, &TFKSM_Main::rztb_MTools_UIColorDropDown));
}

void TFKSM_Main::Init_InterfaceColor()
{
    const ThemePalette theme = CurrentTheme;
    // Message boxes, file dialogs, drop-down lists and tool tips wear the
    // theme as well.
    applyApplicationTheme();
    // What the table leaves alone (labels, track bars, check boxes) follows
    // the window.
    setPalette(themedPalette(palette()));

    Reset_ToolbarColor();
    if (m_title->ribbonButtonDown(RibbonButton::Source))
        m_title->colourRibbonButton(RibbonButton::Source, ThemeAccentColor);
    else if (m_title->ribbonButtonDown(RibbonButton::Option))
        m_title->colourRibbonButton(RibbonButton::Option, ThemeAccentColor);

    applyInterfaceColors(this, rzpgcntrl_Settings, theme);
    // The choice buttons' text colour comes from their pages' resets.
    themeImageWindows();
    for (Word family : {Word(1), Word(2), Word(3)})
        Reset_FixedModeColor(family);
    Reset_UserModeColor();

    fitGroupBoxes();
    m_status->setFixedHeight(StatusBarHeight);

    // Taken by the canvas when it is next built.
    SetInputInfoColors(finputinfo);
}

void TFKSM_Main::fitGroupBoxes()
{
    // Every page has the size of the one in view; the others take it only
    // when they are shown.
    const QWidget *shown = rzpgcntrl_Settings->currentWidget();
    if (!shown)
        return;
    const int width = fittedGroupWidth(shown->width());
    for (int i = 0; i < rzpgcntrl_Settings->count(); ++i) {
        QWidget *page = rzpgcntrl_Settings->widget(i);
        QList<QWidget *> fitted;
        for (QGroupBox *box : page->findChildren<QGroupBox *>())
            fitted << box;
        if (auto *versions = namedControl<QListWidget>(page, "lst_Upgrade_VersionList"))
            fitted << versions;
        for (QWidget *w : fitted)
            w->resize(width, w->height());
    }
}

// --- The Theme menu ------------------------------------------------------------

void TFKSM_Main::rztb_MTools_UIColorDropDown()
{
    const char *item = tickedItem(ThemeChoices, session().SystemSettings.nColorID);
    if (!item)
        return;
    m_title->tickThemeItem(item);
}

void TFKSM_Main::chooseTheme(int colorId)
{
    if (session().SystemSettings.nColorID == colorId)
        return;
    session().SystemSettings.nColorID = colorId;
    ApplyTheme(session(), session().SystemSettings, false);
    Init_InterfaceColor();
    if (TImgSizeMove *imgSizeMove = canvas())
        imgSizeMove->Change_popumenuStyle();
    Reset_GroupItemColor();
    Show_GroupItemColor();
    Refresh_ClientArea(!rzpgcntrl_Settings->isHidden(), true, false);
}

void TFKSM_Main::mni_UIColor_ClassicalClick()
{
    chooseTheme(ThemeClassical);
}

void TFKSM_Main::mni_UIColor_DarkClick()
{
    chooseTheme(ThemeDark);
}

void TFKSM_Main::mni_UIColor_GrayClick()
{
    chooseTheme(ThemeGray);
}
