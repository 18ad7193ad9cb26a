#pragma once

// The parameter import: a settings or parameter file chosen by the operator
// ("*.rscx", "*.rsc", "*.sc") merged into the edited sets of the devices that
// are connected now. The export is SaveSettingsFile with its export flag.

#include "model/file_utils.h"
#include "model/project_text.h"
#include "model/types.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

class Tksm;

enum class ImportOutcome {
    Refused,         // the file could not be read or is no settings file; nothing changed
    TypeDifferent,   // an element of another model type was passed over
    NothingImported, // no device of the list matched an element of the file
    Imported,
};

struct ImportReport {
    ImportOutcome outcome = ImportOutcome::Refused;
    Word resultWord = 0;        // as ImportDevices gives it
    int mergedDevices = 0;      // devices of the list that took an element
    QString path;               // the file
    FileReadResult file;        // why it was refused
    SingleByteTexts singleByte; // texts of the file that were not UTF-8
};

// Loads Path; a file that is not a settings document is refused and changes
// nothing. Otherwise Document (the session's SettingsJson) becomes the file's
// document, its devices are merged into List (ImportDevices) and, when
// ReadTaskLists (the model has a schedule), its root task lists are read too.
ImportReport ImportParameterFile(nlohmann::ordered_json &Document, const QString &Path, Tksm &List,
                                 bool ReadTaskLists);

// The text to show the operator for a report, in the interface language;
// empty for a plain success, which the window reports in its own words, and
// for a success with texts read one character per byte, what to add to it. A
// refused file is told in plain words (what was wrong, that nothing was
// imported); what the reader said of it went to the log.
QString importReportText(const ImportReport &Report);
