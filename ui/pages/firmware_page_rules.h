#pragma once

// Rules of the firmware update page: what opening a package shows and
// allows, the update and version-query requests, and the page's enable rule.

#include "jobs/firmware_files.h"
#include "ui/common/param_writes.h"

#include <QString>

// "*.ksm" in any case.
bool firmwareExtensionOk(const QString &fileName);

// Step 1 of Open, before the file dialog: the version and date texts of the
// package record are emptied, also when the dialog is then cancelled.
void clearFirmwareTexts(tag_KSMfileinfo &info);

// What the page shows after the file dialog gave a file. The page shows one
// package's name, type, version and date together, or none.
struct FirmwareOpenView {
    bool refused = false;        // not taken (see below): only the warning, nothing changes
    bool clearEdits = false;     // the file does not exist: the four edits are emptied, Update is off
    QString fileName;            // edt_Upgrade_FileName (unless refused or clearEdits)
    QString controllerType;      // edt_Upgrade_ControllerType
    QString version;             // edt_Upgrade_Version
    QString createTime;          // edt_Upgrade_CreateTime
    bool updateEnabled = false;  // rzbtbtn_Upgrade_Update; the check box is cleared either way
    QString warning;             // the warning box's text, translated; empty: none
};

// Reads the file, parses it into info (the page's FirmwareFileInfo) and
// decides the view. A file that is not read (no regular file, larger than
// FirmwarePackageMaxSize, unreadable) or whose name does not end in ".ksm" is
// refused with a warning that says why, and leaves info as it was. The
// controller type is the catalogue name of the package's model ("Unknown"
// when the catalogue lacks it); Update is allowed only for the selected model.
FirmwareOpenView openFirmwarePackage(const QString &fileName, Word selectedModelType, tag_KSMfileinfo &info);

// rzbtbtn_Upgrade_CheckVersionClick: nothing in demo mode; the link check;
// then the handler empties lst_Upgrade_VersionList and stages the query.
WriteOutcome versionQueryWrite(bool demo, const LinkGate &linkBusy);

// rzbtbtn_Upgrade_UpdateClick: nothing in demo mode. The file is read again;
// when there is no file name, the file is not read or its extension is wrong,
// nothing is sent and the warning says why. Otherwise the link check (busy:
// Busy, the buttons keep their state) and the update request with the bytes
// and the restore flag. Whenever the outcome is not Nothing-in-demo or Busy,
// the handler disables Update and clears and disables the check box
// afterwards (disableUpdate).
struct FirmwareUpdate : WriteOutcome {
    bool disableUpdate = false;
    QString warning; // translated; empty: none
};
FirmwareUpdate firmwareUpdateWrite(const QString &fileName, bool restore, bool demo, const LinkGate &linkBusy);

// The page's enable rule. usable: a device that can set parameters.
struct FirmwareEnables {
    bool open = false;
    bool checkVersion = false;
    bool update = false; // Update and the restore check box
    bool operator==(const FirmwareEnables &) const = default;
};
FirmwareEnables firmwarePageEnables(bool usable, bool demo, const QString &controllerTypeText,
                                    const QString &modelName);
