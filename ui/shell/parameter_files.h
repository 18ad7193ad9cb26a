#pragma once

// The parameter file buttons of the ribbon's option page: "Export config"
// saves the settings and every device's parameters into a parameter file
// (the settings document, without any password); "Import config" merges a
// parameter file (or an older settings file) into the edited sets of the
// devices of the list and shows the current device's on every page, sending
// nothing; "Load config parameters" sends the current device's whole edited
// set to the device.
//
// Files come through the desktop's file dialogs (ShellEnvironment), answers
// through the prompt service. A file that cannot be written or read is told
// plainly and changes nothing; the pages change only when the import took
// something.

#include <QString>

class MainShell;
class QDateTime;

class ParameterFiles
{
public:
    explicit ParameterFiles(MainShell &shell) : m_shell(shell) {}

    void rztb_Config_ExportClick();
    void rztb_Config_ImportClick();
    void rztb_Paras_SendClick();

private:
    MainShell &m_shell;
};

// The name an export proposes: the model's name, a blank, the date and time
// as yyyyMMddhhmmss, and ".rscx".
QString exportFileName(const QString &modelName, const QDateTime &now);
