/*
 * Exports the session's settings to a parameter file, imports one into the device list, and sends
 * the current device's edited set to the device. Export and import go through file dialog requests
 * on the shell environment and report through ShowPrompt. A successful import shows the current
 * device's set on the pages and may refill its default tasks.
 */
#include "ui/shell/parameter_files.h"

#include "link/prompt_service.h"
#include "model/session.h"
#include "model/json_values.h"
#include "model/ksm_data.h"
#include "link/link_settings_file.h"
#include "model/list_decoders.h"
#include "model/model_range.h"
#include "model/parameter_file.h"
#include "model/settings_file.h"
#include "model/translation.h"
#include "ui/common/current_device.h"
#include "model/format_text.h"
#include "ui/common/main_shell.h"
#include "ui/common/request_helper.h"
#include "ui/common/shell_environment.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

// The special sign of a whole-set write: every group of the set is written.
constexpr Word WholeSetSign = 0xFFFF;

// A translated label followed by the extension pattern, in the form file dialogs take as a filter.
QString parametersFilter()
{
    return _("ZK7731 Parameters file") + QStringLiteral("(*.rscx)");
}

} // namespace

QString exportFileName(const QString &modelName, const QDateTime &now)
{
    // The model name, a space, the given time as 14 digits from year to second, then .rscx.
    return modelName + QLatin1Char(' ') + now.toString(QStringLiteral("yyyyMMddHHmmss"))
           + QStringLiteral(".rscx");
}

void ParameterFiles::rztb_Config_ExportClick()
{
    ShellEnvironment &desktop = m_shell.environment();
    FileDialogRequest request;
    request.owner = m_shell.hdl();
    request.title = _("Export config to file");
    request.filter = parametersFilter();
    request.defaultSuffix = QStringLiteral("rscx");
    request.folder = desktop.desktopFolder();
    request.fileName = exportFileName(m_shell.session().CurrentModelRange.KSM_Name, desktop.now());
    const QString path = desktop.saveFileName(request);
    // An empty path means the dialog was left without choosing a file.
    if (path.isEmpty())
        return;

    QString error;
    if (!SaveSettingsFile(m_shell.session(), path, SavedLinkSettingsOf(m_shell.link()), true, &error)) {
        // A fallback text for when the save reports failure without giving a message.
        if (error.isEmpty())
            error = Format(_("The file %s could not be written."), {path});
        ShowPrompt(m_shell.hdl(), error, _("Prompt"), PromptIcon::Warning, PromptButtons::Ok);
        return;
    }
    ShowPrompt(m_shell.hdl(), request.title + _(" successfully!"), _("Prompt"),
               PromptIcon::Information, PromptButtons::Ok);
}

void ParameterFiles::rztb_Config_ImportClick()
{
    // Anything but OK, including a closed box (answered Cancel), ends the import before a file is
    // chosen.
    if (ShowPrompt(m_shell.hdl(), _("After import the config file, the parameters will be replaced, sure?"),
                   _("Prompt"), PromptIcon::Question, PromptButtons::OkCancel)
        != PromptAnswer::Ok)
        return;

    ShellEnvironment &desktop = m_shell.environment();
    FileDialogRequest request;
    request.owner = m_shell.hdl();
    request.title = _("Import config from file");
    // Two filters separated by ;; with the .rscx extension first, then the other two.
    request.filter = parametersFilter() + QStringLiteral(";;") + _("Parameters file")
                     + QStringLiteral("(*.rsc *.sc)");
    request.defaultSuffix = QStringLiteral("rscx");
    request.folder = desktop.desktopFolder();
    const QString path = desktop.openFileName(request);
    // With no file, a vanished file or no device list, nothing is imported and nothing is shown.
    if (path.isEmpty() || !QFileInfo::exists(path) || !m_shell.session().DeviceList)
        return;

    // This flag is passed to the import, and below it also decides whether default tasks are
    // filled.
    const bool schedule = m_shell.session().CurrentModelRange.Enable_Schedule;
    const ImportReport report =
        ImportParameterFile(*m_shell.session().SettingsJson, path, *m_shell.session().DeviceList, schedule);
    if (report.outcome == ImportOutcome::Refused) {
        ShowPrompt(m_shell.hdl(), importReportText(report), _("Prompt"), PromptIcon::Warning,
                   PromptButtons::Ok);
        return;
    }

    TKSM_Data *device = CurrentDevice(m_shell.session());
    // The set is shown only when the import merged some device into the list; the blank former set
    // with compare off makes every control be rewritten.
    if (device && report.mergedDevices > 0) {
        const TKSM_para blank;
        m_shell.Show_Paras(device->KSM_FilePara, blank, false);
        m_shell.Show_CustomNames(device->KSM_FilePara, false);
    }
    // Default tasks are filled only when the model has schedules and the settings hold a
    // KSM_TaskLists array.
    if (device && schedule && JsonArray(*m_shell.session().SettingsJson, "KSM_TaskLists"))
        FillDefaultTasks(m_shell.session(), Byte(m_shell.session().CurrentDeviceIndex));

    // Any outcome other than Imported or Refused still shows the merged set above, then warns with
    // the report text instead of reporting success.
    if (report.outcome != ImportOutcome::Imported) {
        ShowPrompt(m_shell.hdl(), importReportText(report), _("Prompt"), PromptIcon::Warning,
                   PromptButtons::Ok);
        return;
    }
    // Texts read per byte are told beside the success, for the operator to check.
    const QString singleByte = importReportText(report);
    ShowPrompt(m_shell.hdl(),
               request.title + _(" successfully!") + QLatin1Char('\n')
                   + _("You can set the parameters by its load buttons!")
                   + (singleByte.isEmpty() ? QString() : QLatin1Char('\n') + singleByte),
               _("Prompt"), singleByte.isEmpty() ? PromptIcon::Information : PromptIcon::Warning, PromptButtons::Ok);
}

void ParameterFiles::rztb_Paras_SendClick()
{
    // Nothing is sent in demo mode, for a family above 3, or when there is no current device.
    if (m_shell.session().DemoMode || m_shell.session().CurrentModelRange.KSM_Protocol > 3)
        return;
    const TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    const TJobText text = DeviceText(N_("Setting %s parameters"));
    // The whole edited set is sent with the shell's m_ApplyAll flag, marked with WholeSetSign so
    // that every group is written.
    m_shell.requests().sendParaSet(SendType_KSM_SetupParas, text, m_shell.hdl(), *device,
                                   device->KSM_FilePara, m_shell.state().m_ApplyAll, WholeSetSign);
}
