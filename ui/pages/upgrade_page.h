#pragma once

// The firmware page (rztbsht_Upgrade) of the settings pane: the chosen
// package, the device's versions and the update.
//
// Opening a package checks its header (firmware_page_rules.h) and keeps the
// package in the page (FirmwareFileInfo); Update reads the file again and
// hands its bytes to the worker, which runs the update as one job while the
// window stays responsive. The version list's lines come from the main
// window's handling of the version job's results.

#include "jobs/firmware_files.h"
#include "ui/common/settings_page.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class UpgradePage : public SettingsPage
{
    Q_OBJECT

public:
    explicit UpgradePage(MainShell &shell, QWidget *parent = nullptr);

    // --- The page's actions (upgrade_page_actions.cpp) ---
    void rzbtbtn_Upgrade_CheckVersionClick();
    void rzbtbtn_Upgrade_OpenfileClick();
    void rzbtbtn_Upgrade_UpdateClick();
    // The enable rule. usable: a device that can set parameters.
    void applyEnables(bool usable);
    // The version lines a device told, and the note under them (hidden
    // while empty).
    void showVersions(const QStringList &lines, const QString &note);
    // "Restore parameters" off, quietly, as the page is opened.
    void uncheckRestoreParameters();

    // After a language switch (upgrade_page_language.cpp): the version list
    // emptied and its prompt cleared and hidden (they were composed in the
    // former language).
    void Refresh_LanguageText();

    // The package the page has opened; the update job parses its own.
    const tag_KSMfileinfo &firmwareFileInfo() const { return FirmwareFileInfo; }

private:
    friend struct UpgradePageTestAccess;

    QCheckBox *chk_Upgrade_ResParas = nullptr;
    QListWidget *lst_Upgrade_VersionList = nullptr;
    QLabel *lbl_Upgrade_VersionPrompt = nullptr;
    QLineEdit *edt_Upgrade_FileName = nullptr;
    QLineEdit *edt_Upgrade_ControllerType = nullptr;
    QLineEdit *edt_Upgrade_Version = nullptr;
    QLineEdit *edt_Upgrade_CreateTime = nullptr;
    QPushButton *rzbtbtn_Upgrade_CheckVersion = nullptr;
    QPushButton *rzbtbtn_Upgrade_Openfile = nullptr;
    QPushButton *rzbtbtn_Upgrade_Update = nullptr;

    void setUpdateAllowed(bool allowed);

    tag_KSMfileinfo FirmwareFileInfo;
};
