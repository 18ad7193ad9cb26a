/*
 * Chooses the folder where a file dialog starts, and rewrites "Name|patterns" filter texts into
 * the "Name (patterns);;..." form that Qt's file dialogs read.
 */
#include "ui/pages/page_files.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringList>

// The folder beside the program wins when it exists; when the platform gives no data location,
// that folder is returned anyway.
QString programFilesFolder(const QString &programFolder, const QString &subfolder)
{
    const QString beside = programFolder + subfolder;
    if (QDir(beside).exists())
        return beside;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty())
        return beside;
    return data + QLatin1Char('/') + subfolder;
}

QString fileDialogFilter(const QString &pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    // Steps two parts at a time, a name and then its patterns; a trailing lone name is kept by
    // itself, so "A|*.a|B" gives "A (*.a);;B".
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        if (i + 1 >= parts.size()) {
            if (!name.isEmpty())
                filters << name;
            break;
        }
        // Semicolons become spaces and empty pieces drop out, so "*.a;;*.b" becomes "*.a *.b".
        const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        // "KSM Files(*.ksm)": the dialog would read the name's own brackets
        // as the patterns; the given patterns take their place.
        const qsizetype open = name.lastIndexOf(QLatin1Char('('));
        if (open >= 0 && name.endsWith(QLatin1Char(')')))
            name = name.left(open).trimmed();
        filters << QStringLiteral("%1 (%2)").arg(name, patterns);
    }
    return filters.join(QStringLiteral(";;"));
}
