#pragma once

// The title bar of the main window (rzpnl_MainTitle): the main tool bar
// rztlbr_Mmenu ("Connect device", the ribbon buttons "Signal source" and
// "Advanced setting", one of which is down at a time, and "Demo mode" with
// its menu) and, at the right end, rztlbr_MTools with the Theme and Language
// drop-down buttons and their menus.

#include "model/types.h"

#include <QFrame>

class QAction;
class QActionGroup;
class QMenu;
class QToolButton;

// The two ribbon buttons, one of which is down at a time.
enum class RibbonButton { Source, Option };

class TitleBar : public QFrame
{
    Q_OBJECT

public:
    explicit TitleBar(QWidget *parent = nullptr);

    // The font colour marks the button of what is in view.
    void colourButtons(TColor colour);
    void colourRibbonButton(RibbonButton button, TColor colour);
    TColor ribbonButtonColour(RibbonButton button) const;
    bool ribbonButtonDown(RibbonButton button) const;
    void pressRibbonButton(RibbonButton button);

    // Language and demo mode are not chosen while a job runs.
    void setToolsEnabled(bool enabled);
    void showLanguageButton(const QString &caption, int imageIndex);

    // The menus' items by their names.
    QAction *communicationItem() const;
    QAction *themeItem(const char *name) const;
    QAction *languageItem(const char *name) const;
    // Ticks the theme item of that name, unticks the others.
    void tickThemeItem(const char *name);
    void tickLanguageItem(const QAction *ticked);

    // The demo models' items, radio items of one group; without any the
    // button is hidden.
    void clearDemoItems();
    void showDemoButton(bool shown);
    QAction *addDemoItem(const char *name, int type);

signals:
    void deviceClicked();
    void sourceClicked();
    void optionClicked();
    void themeMenuOpening();
    void languageMenuOpening();

private:
    friend struct TitleBarTestAccess;

    QToolButton *ribbonButton(RibbonButton button) const;

    QToolButton *rztb_Device = nullptr;
    QToolButton *rztb_Source = nullptr;
    QToolButton *rztb_Option = nullptr;
    QToolButton *rztb_Demon = nullptr;
    QToolButton *rztb_MTools_UIColor = nullptr;
    QToolButton *rztb_Language = nullptr;
    QMenu *advpmn_Communication = nullptr;
    QMenu *advpmn_Demo = nullptr;
    QMenu *advpmn_UIColor = nullptr;
    QMenu *advpmn_Language = nullptr;
    // The demo models' items are radio items of this group.
    QActionGroup *demoItems = nullptr;
};
