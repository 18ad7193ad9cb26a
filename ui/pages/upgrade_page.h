#pragma once

// The firmware page (rztbsht_Upgrade) of the settings pane: the chosen
// package, the device's versions and the update.
//
// stub: the page's controls with their designed captions; the package check,
// the version query and the update are added by the firmware page work,
// under the same names.

#include "ui/shell/settings_page.h"

class QCheckBox;
class QLabel;
class QListWidget;

class UpgradePage : public SettingsPage
{
    Q_OBJECT

public:
    explicit UpgradePage(MainShell &shell, QWidget *parent = nullptr);

    QCheckBox *chk_Upgrade_ResParas = nullptr;
    QListWidget *lst_Upgrade_VersionList = nullptr;
    QLabel *lbl_Upgrade_VersionPrompt = nullptr;

    // --- The enable rule (upgrade_page_enable.cpp). usable: a device is
    // connected and idle; "Update" only for a package of its model.
    void applyEnables(bool usable);
};
