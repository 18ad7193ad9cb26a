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

#include "model/json_values.h"
#include "model/saved_link_settings.h"
#include "model/types.h"

#include <QString>
#include <QStringList>

#include <optional>

class Tksm;

// Where the settings file lives: the per-user config folder + "/Config/ScreenList.sc".
QString defaultSettingsPath();

// Reads the document at FileName. Gives false, with Json empty, when there is
// no such file. Otherwise gives true; Json holds the root object, or stays
// empty when the file cannot be read, is not JSON or its root is not an
// object, and then Error (when given) says why.
bool LoadProjectFile(const QString &FileName, std::optional<TJson> &Json, QString *Error = nullptr);

// Writes Json indented to FileName, readable by the user alone, creating the
// folder when missing. The text goes to a temporary file that replaces the
// old file only once it is complete, so on any failure (false, with Error
// set) the old file is untouched.
bool SaveProjectFile(const QString &FileName, const TJson &Json, QString *Error = nullptr);

KSM_Comm_Mode CommModeFromInt(int Value);
Net_Mode ConnectModeFromInt(int Value);
Byte WifiConfigModeFromInt(int Value);

// Sets SystemSettings (language and theme), DemoMode, SelectedModelType and a
// new DeviceList from Json, or their defaults when Json is null, and fills
// Link. SerialPorts are the usable serial ports (device paths); the adapter
// lists WiredAdapters and WirelessAdapters must be filled before. KeyPath is
// the key of the sealed passwords; empty means the key beside SettingsPath.
// Problem, when given, gets a text for the operator when the stored passwords
// could not be opened (they then read as empty). Gives true.
bool ReadSettings(const TJson *Json, const QStringList &SerialPorts, SavedLinkSettings &Link,
                  QString *Problem = nullptr, const QString &KeyPath = QString());

// Builds the document from the given state into Json. ForExport leaves both
// password members empty, so a parameter file never carries a password; the
// settings file gets them sealed with the key at KeyPath (empty: beside
// SettingsPath). Gives true.
bool WriteSettings(TJson &Json, const tag_SysParameter &Settings, const Tksm &Devices,
                   const SavedLinkSettings &Link, Word ModelType, bool Demo, bool ForExport,
                   const QString &KeyPath = QString());

// Start-up: reads the settings file at Path into SettingsJson and the state
// (ReadSettings). A file that cannot be used is copied beside itself first,
// so that the defaults written at exit never destroy the only copy; Message
// then tells the operator what happened. Gives false when Message is set.
bool LoadSettingsAtStart(const QString &Path, const QStringList &SerialPorts,
                         SavedLinkSettings &Link, QString &Message);

// Exit and export: builds the document from the current state into
// SettingsJson and saves it to Path.
bool SaveSettingsFile(const QString &Path, const SavedLinkSettings &Link, bool ForExport,
                      QString *Error = nullptr);

// The name a damaged settings file is kept under before defaults replace it.
QString damagedCopyPath(const QString &Path);
