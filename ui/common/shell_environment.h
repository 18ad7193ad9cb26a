#pragma once

// What the desktop gives the windows: the serial ports and network adapters
// of this computer, the program and desktop folders, the clock, the system's
// language and the file dialogs. The program passes DesktopEnvironment
// (desktop_environment.h); tests pass their own, so a window test never
// depends on the machine it runs on. No widgets here.

#include "link/result_sink.h"
#include "model/types.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

// What a file dialog is asked.
struct FileDialogRequest {
    TWindowHandle owner;     // the window the dialog belongs to (none: the main window)
    QString title;
    QString folder;          // initial folder
    QString fileName;        // proposed name (save) or preselected file (open)
    QString filter;          // Qt filter text: "Parameters file (*.rscx);;All (*)"
    QString defaultSuffix;   // without the dot: "rscx"
};

class ShellEnvironment
{
public:
    virtual ~ShellEnvironment() = default;

    // The usable serial ports (device paths), sorted.
    virtual QStringList serialPorts() = 0;
    // The wired and the wireless network adapters.
    virtual Ttag_adapterInfos wiredAdapters() = 0;
    virtual Ttag_adapterInfos wirelessAdapters() = 0;

    // The folder of the program file, without a trailing separator.
    virtual QString programFolder() = 0;
    // The user's desktop folder with a trailing "/", or the home folder.
    virtual QString desktopFolder() = 0;

    virtual QDateTime now() = 0;
    // The system's language and country (de_DE, zh_CN, ...).
    virtual QLocale systemLocale() = 0;

    // Modal file dialogs; an empty name when cancelled.
    virtual QString openFileName(const FileDialogRequest &request) = 0;
    virtual QString saveFileName(const FileDialogRequest &request) = 0;
};
