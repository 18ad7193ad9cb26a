#pragma once

// The real desktop behind ShellEnvironment: the probed serial ports, the
// network interfaces, QStandardPaths, the system clock and locale, and
// QFileDialog owned by the window of the request's handle.

#include "ui/common/shell_environment.h"

#include <memory>

class QFileDialog;
class QWidget;

class DesktopEnvironment : public ShellEnvironment
{
public:
    // Dialogs without a live owner window belong to mainWindow (may be null).
    void setMainWindow(QWidget *mainWindow) { m_mainWindow = mainWindow; }

    QStringList serialPorts() override;
    Ttag_adapterInfos wiredAdapters() override;
    Ttag_adapterInfos wirelessAdapters() override;
    QString programFolder() override;
    QString desktopFolder() override;
    QDateTime now() override;
    QLocale systemLocale() override;
    QString openFileName(const FileDialogRequest &request) override;
    QString saveFileName(const FileDialogRequest &request) override;

private:
    QWidget *ownerOf(TWindowHandle handle) const;

    QWidget *m_mainWindow = nullptr;
};

// The widget behind a result-sink handle, when that sink is a window; else
// fallback.
QWidget *WindowOfHandle(TWindowHandle handle, QWidget *fallback);

// The file dialog of a request, not yet shown: owned by owner, opening or
// saving, and Qt's own rather than the desktop's, so it wears the theme.
std::unique_ptr<QFileDialog> makeFileDialog(QWidget *owner, const FileDialogRequest &request, bool save);
