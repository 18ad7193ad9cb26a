#pragma once

// The settings file "Config/ScreenList.sc" and the parameter files, which hold
// the same JSON document: language and colour theme, the model type of the
// last capability record, the demo flag, the link settings of the three
// media and one object per device (device_records.h).
//
// The text is pure ASCII: everything outside it is written as "\u" escapes.
// Members are looked up by name and take fixed defaults when absent, so files
// of other versions load. The two Wi-Fi passwords are stored sealed
// (secret_box.h). Saving goes through a temporary file and a rename, so a
// failed save leaves the previous file as it was.

#include "model/file_utils.h"
#include "model/json_values.h"
#include "model/project_text.h"
#include "model/secret_box.h"
#include "model/saved_link_settings.h"
#include "model/session.h"
#include "model/types.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

struct TSession;
class Tksm;

// Where the settings file lives: the per-user config folder + "/Config/ScreenList.sc".
QString defaultSettingsPath();

// The largest settings or parameter file read. What the program writes stays
// far below it (a full cascade of six devices, every list filled, takes well
// under a megabyte); a larger file is not one of ours.
inline constexpr qint64 ProjectFileMaxSize = 8LL * 1024 * 1024;

// Reads the document at FileName. Gives false, with Json empty, when there is
// no such file. Otherwise gives true; Json holds the root object, or stays
// empty when the file is not a regular file, is too large, cannot be read or
// ParseProjectText refuses it, and then Problem (when given) says why; the
// details go to the log. SingleByte as for ParseProjectText.
bool LoadProjectFile(const QString &FileName, std::optional<TJson> &Json, FileReadResult *Problem = nullptr,
                     SingleByteTexts *SingleByte = nullptr);

// Writes Json indented to FileName, readable by the user alone, creating the
// folder when missing. The text goes to a temporary file that replaces the
// old file only once all of it is on the disk, so on any failure (false,
// with Error set: what was not written and why, a full disk among the
// causes) the old file is untouched. A link is followed to the regular file it
// leads to; a path that is, or leads to, anything but a regular file (or
// nothing, when it is no link) is never written over.
bool SaveProjectFile(const QString &FileName, const TJson &Json, QString *Error = nullptr);

KSM_Comm_Mode CommModeFromInt(int Value);
Net_Mode ConnectModeFromInt(int Value);
Byte WifiConfigModeFromInt(int Value);

// Damage that reading a settings document mended and the operator is told of.
struct SettingsReadFindings {
    bool passwordsLost = false; // the sealed Wi-Fi passwords could not be opened; they read as empty (and are
                                // kept as they were, the session's UnopenedPasswords)
    QString keyPath;            // their key file, when passwordsLost
    FileReadResult keyFile;     // why the key file could not open them; no problem: the values were damaged
    int droppedDevices = 0;     // device entries left out (ReadSavedDevices)
    bool any() const { return passwordsLost || droppedDevices > 0; }
};

// Sets the session's SystemSettings (language and theme), DemoMode,
// SelectedModelType, UnopenedPasswords and a new DeviceList from Json, or
// their defaults when Json is null, and fills Link. SerialPorts are the
// usable serial ports (device paths); the session's adapter lists
// WiredAdapters and WirelessAdapters must be filled before. KeyPath is the key of the sealed
// passwords; empty means the key beside the session's SettingsPath.
// Findings, when given, gets what was damaged. Gives true.
bool ReadSettings(TSession &session, const TJson *Json, const QStringList &SerialPorts,
                  SavedLinkSettings &Link, SettingsReadFindings *Findings = nullptr,
                  const QString &KeyPath = QString());

// Builds the document from the given state into Json. ForExport leaves both
// password members empty, so a parameter file never carries a password; the
// settings file gets them sealed with the key at KeyPath (empty: beside the
// session's SettingsPath), or unsealed where no key can be had
// (SecretSealer). A sealed value that did not open when the settings were
// read (the session's UnopenedPasswords) is stored as it was unless another
// password was entered or it was forgotten (ForgetUnopenedPasswords), and
// its key is left where it is. Sealing, when
// given, gets what sealing met. Gives true.
bool WriteSettings(const TSession &session, TJson &Json, const tag_SysParameter &Settings, const Tksm &Devices,
                   const SavedLinkSettings &Link, Word ModelType, bool Demo, bool ForExport,
                   const QString &KeyPath = QString(), SecretKeyFindings *Sealing = nullptr);

// What start-up found wrong with the settings file. It is kept as facts and
// told (settingsStartNotice) once the interface language is in force.
struct SettingsStartReport {
    QString path;
    FileReadResult file;           // why the file could not be used at all
    SingleByteTexts singleByte;    // texts that were not UTF-8
    SettingsReadFindings findings; // damage mended while it was read
    QString keptCopy;              // where the damaged file was copied; empty: not copied
    bool empty() const { return file.ok() && !singleByte.any() && !findings.any(); }
};

// Start-up: reads the settings file at Path into the session's SettingsJson
// and the state (ReadSettings). A regular file that cannot be used, whose
// device list lost entries or that held texts read one character per byte
// (their bytes are gone once the file is written again) is copied beside
// itself first (readable by the user alone), so that the settings written
// at exit never destroy the only copy; anything else at the path is neither
// opened nor copied. Report tells what happened; gives false when it is not
// empty.
bool LoadSettingsAtStart(TSession &session, const QString &Path, const QStringList &SerialPorts,
                         SavedLinkSettings &Link, SettingsStartReport &Report);

// The notice for a start-up report, in the current interface language;
// empty for an empty report.
QString settingsStartNotice(const SettingsStartReport &Report);

// The question that follows the notice when sealed Wi-Fi passwords did not
// open, in the current interface language: whether to forget them (Yes,
// ForgetUnopenedPasswords) or keep them for their key (No, the cautious
// answer, which changes nothing); what each answer does is said in it.
// Empty when there is nothing to ask.
QString settingsStartQuestion(const SettingsStartReport &Report);

// Drops for good the sealed passwords that did not open when the settings
// were read (the session's UnopenedPasswords): they are no longer stored as
// they were, and nothing keeps their key's place, so the next save seals
// every password with a key that can be used, making one where there is
// none (SecretSealer sets aside what stands at its name, never deleting it).
void ForgetUnopenedPasswords(TSession &session);

// Exit and export: builds the document from the session's state (the its
// session's DeviceList among it) into SettingsJson and saves it to Path.
// Notice, when given, gets what the operator is to know of the passwords'
// key whether or not the save succeeded (secretKeyNotice); empty when
// nothing.
bool SaveSettingsFile(TSession &session, const QString &Path, const SavedLinkSettings &Link,
                      bool ForExport, QString *Error = nullptr, QString *Notice = nullptr);

// What the operator is told, in the current interface language, of a key
// file that was set aside, of one left for sealed passwords that did not
// open and are stored as they were, and of passwords stored unsealed for
// want of a key; Saved tells whether the document reached its file (when
// not, nothing was stored). Empty when there is nothing to tell.
QString secretKeyNotice(const SecretKeyFindings &Sealing, bool Saved);
