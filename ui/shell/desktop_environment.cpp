#include "ui/shell/desktop_environment.h"

#include "link/adapters.h"
#include "link/serial_transport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLayout>
#include <QListView>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QTreeView>
#include <QWidget>

#include <algorithm>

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

namespace {

// Room enough for the places, the four columns and a name beside them.
constexpr QSize FileDialogSize(800, 480);

// Qt's dialog sizes its columns for short English texts (a type like
// "mp3Folder", a date like "10/29/81 02:02PM"), so longer dates, types and
// column titles in other languages lose their ends, and so do the names of
// the places on the left. The size, type and date columns take the width of
// their titles and contents as the folder's rows come, the name column the
// rest; the places list is as wide as its widest place.
void fitFileDialog(QFileDialog &dialog, const QWidget *owner)
{
    QSize size = dialog.sizeHint().expandedTo(FileDialogSize);
    if (const QScreen *screen = owner ? owner->screen() : dialog.screen())
        size = size.boundedTo(screen->availableGeometry().size());
    dialog.resize(size);
    if (auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = tree->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int section = 1; section < header->count(); ++section)
            header->setSectionResizeMode(section, QHeaderView::ResizeToContents);
    }
    auto *places = dialog.findChild<QListView *>(QStringLiteral("sidebar"));
    auto *splitter = dialog.findChild<QSplitter *>(QStringLiteral("splitter"));
    if (places && splitter && splitter->count() == 2) {
        if (dialog.layout())
            dialog.layout()->activate(); // the splitter's width at this size
        const int width = places->sizeHintForColumn(0) + 2 * places->frameWidth() + 2 * places->spacing();
        const int rest = splitter->width() - splitter->handleWidth() - width;
        splitter->setSizes({width, std::max(0, rest)});
    }
}

} // namespace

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
    fitFileDialog(*dialog, owner);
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
