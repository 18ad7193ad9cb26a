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
    if (!LoadProjectFile(Path, json, &report.file)) {
        report.file.problem = FileProblem::Missing;
        return report;
    }
    if (!json)
        return report;
    Document = std::move(*json);
    ImportDevices(JsonArray(Document, "Ksm"), List, report.resultWord, &report.mergedDevices);
    if (ReadTaskLists)
        ProjectReadTaskLists(JsonArray(Document, "KSM_TaskLists"), List);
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
    switch (Report.outcome) {
    case ImportOutcome::Refused:
        return QStringList{_("The file %1 cannot be imported.").arg(QDir::toNativeSeparators(Report.path)),
                           fileProblemText(Report.file), _("Nothing was imported.")}
            .join(QLatin1Char('\n'));
    case ImportOutcome::TypeDifferent:
        return Format(_("%s type is different!"), {_("Video processor")});
    case ImportOutcome::NothingImported:
        return Format(_("No device in the file matches a connected %s; nothing was imported."),
                      {_("video processor")});
    case ImportOutcome::Imported:
        break;
    }
    return QString();
}
