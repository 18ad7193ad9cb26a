#include "ui/shell/desktop_environment.h"

#include "link/adapters.h"
#include "link/serial_transport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QWidget>

QWidget *WindowOfHandle(TWindowHandle handle, QWidget *fallback)
{
    if (auto *widget = dynamic_cast<QWidget *>(handle.sink()))
        return widget;
    return fallback;
}

QStringList DesktopEnvironment::serialPorts()
{
    return ListSerialPorts();
}

Ttag_adapterInfos DesktopEnvironment::wiredAdapters()
{
    Ttag_adapterInfos list;
    ListNetworkAdapters(list, false);
    return list;
}

Ttag_adapterInfos DesktopEnvironment::wirelessAdapters()
{
    Ttag_adapterInfos list;
    ListNetworkAdapters(list, true);
    return list;
}

QString DesktopEnvironment::programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString DesktopEnvironment::desktopFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QDateTime DesktopEnvironment::now()
{
    return QDateTime::currentDateTime();
}

QLocale DesktopEnvironment::systemLocale()
{
    return QLocale::system();
}

QWidget *DesktopEnvironment::ownerOf(TWindowHandle handle) const
{
    return WindowOfHandle(handle, m_mainWindow);
}

std::unique_ptr<QFileDialog> makeFileDialog(QWidget *owner, const FileDialogRequest &request, bool save)
{
    auto dialog = std::make_unique<QFileDialog>(owner, request.title, request.folder, request.filter);
    // The desktop's own dialog would keep the desktop's colours over a
    // themed window; Qt's follows the application's palette, the theme's.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog->selectFile(request.fileName);
    return dialog;
}

namespace {

QString runFileDialog(QWidget *owner, const FileDialogRequest &request, bool save)
{
    const std::unique_ptr<QFileDialog> dialog = makeFileDialog(owner, request, save);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().constFirst();
}

} // namespace

QString DesktopEnvironment::openFileName(const FileDialogRequest &request)
{
    return runFileDialog(ownerOf(request.owner), request, false);
}

QString DesktopEnvironment::saveFileName(const FileDialogRequest &request)
{
    return runFileDialog(ownerOf(request.owner), request, true);
}
