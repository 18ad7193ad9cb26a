#include "model/file_utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <limits>
#include <stdexcept>

bool ReadFileBytes(TAnsiCharArray &data, int &size, const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists() || info.isDir())
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString()).toStdString());
    if (file.size() > std::numeric_limits<int>::max())
        throw std::runtime_error(QStringLiteral("%1 is too large to read").arg(fileName).toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(QStringLiteral("Cannot read %1: %2").arg(fileName, file.errorString()).toStdString());
    data.assign(bytes.cbegin(), bytes.cend());
    size = static_cast<int>(bytes.size());
    return true;
}

void DesktopPath(QString &text)
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (desktop.isEmpty())
        return;
    text = QDir::fromNativeSeparators(desktop);
    if (!text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
}
