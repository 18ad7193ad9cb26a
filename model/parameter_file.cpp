/*
 * Loads an operator-chosen settings file into the session document, merges its devices into the
 * connected list and classifies the result. importReportText turns that report into the operator's
 * message.
 */
#include "model/parameter_file.h"

#include "model/device_records.h"
#include "model/format_text.h"
#include "model/older_layouts.h"
#include "model/settings_file.h"
#include "model/translation.h"

#include <QDir>

ImportReport ImportParameterFile(nlohmann::ordered_json &Document, const QString &Path, Tksm &List,
                                 bool ReadTaskLists)
{
    ImportReport report;
    report.path = Path;
    std::optional<TJson> json;
    // When loading fails, the outcome stays at its default, Refused.
    if (!LoadProjectFile(Path, json, &report.file, &report.singleByte)) {
        report.file.problem = FileProblem::Missing;
        return report;
    }
    // A load that yields no document also returns Refused, with whatever LoadProjectFile put in
    // report.file, and Document stays untouched.
    if (!json)
        return report;
    // Document is replaced only once the file parsed, so a refused file leaves the session's
    // document as it was.
    Document = std::move(*json);
    ImportDevices(JsonArray(Document, "Ksm"), List, report.resultWord, &report.mergedDevices);
    if (ReadTaskLists)
        ProjectReadTaskLists(JsonArray(Document, "KSM_TaskLists"), List);
    // A type mismatch outranks the merge count: even with merged devices the outcome is
    // TypeDifferent.
    if (report.resultWord & ImportTypeMismatch)
        report.outcome = ImportOutcome::TypeDifferent;
    else if (report.mergedDevices == 0)
        report.outcome = ImportOutcome::NothingImported;
    else
        report.outcome = ImportOutcome::Imported;
    return report;
}

QString importReportText(const ImportReport &Report)
{
    QStringList lines;
    switch (Report.outcome) {
    case ImportOutcome::Refused:
        // Refused returns at once, so no single-byte note follows it.
        return QStringList{_("The file %1 cannot be imported.").arg(QDir::toNativeSeparators(Report.path)),
                           fileProblemText(Report.file), _("Nothing was imported.")}
            .join(QLatin1Char('\n'));
    case ImportOutcome::TypeDifferent:
        lines << Format(_("%s type is different!"), {_("Video processor")});
        break;
    case ImportOutcome::NothingImported:
        lines << Format(_("No device in the file matches a connected %s; nothing was imported."),
                        {_("video processor")});
        break;
    case ImportOutcome::Imported:
        break;
    }
    // A plain Imported report with no single-byte texts leaves lines empty and returns an empty
    // string.
    if (Report.singleByte.any())
        lines << _("Texts of the file that are not UTF-8 (%1) were read one character per byte; please check "
                   "them.")
                     .arg(Report.singleByte.shownNames());
    return lines.join(QLatin1Char('\n'));
}
