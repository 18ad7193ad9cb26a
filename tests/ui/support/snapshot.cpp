/*
 * Writes a PNG of a widget into the folder LEDPROC_SNAPSHOTS names, and writes nothing when that
 * is unset.
 */
#include "ui/support/snapshot.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

QString snapshotFolder()
{
    return qEnvironmentVariable("LEDPROC_SNAPSHOTS");
}

QString snapshot(QWidget *widget, const QString &name)
{
    const QString folder = snapshotFolder();
    if (folder.isEmpty() || !widget)
        return QString();
    if (!QDir().mkpath(folder))
        return QString();
    // Pending events run first, so the grab shows the widget's current state.
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    return widget->grab().save(path) ? path : QString();
}
