#pragma once

// Builds MO catalogues for tests with the real msgfmt, so the reader is checked
// against what the build produces and not against our own idea of the format.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline const char *TestPo = R"(msgid ""
msgstr ""
"Language: ru\n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"
"Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"

msgid "About"
msgstr "Около"

msgid " Min"
msgstr " мин"

msgid " S"
msgstr " с"

msgid "video processor"
msgstr "видеопроцессор"

msgid "Untranslated yet"
msgstr ""

msgid "file"
msgid_plural "files"
msgstr[0] "файл"
msgstr[1] "файла"
msgstr[2] "файлов"

msgctxt "menu"
msgid "Open"
msgstr "Открыть"
)";

// Compiles po into dir/name.mo and returns its bytes (empty on failure, with a
// test failure recorded). extraArgs go to msgfmt, e.g. "--endianness=big".
inline QByteArray compileCatalogue(const QString &dir, const QString &name, const QByteArray &po,
                                   const QStringList &extraArgs = {})
{
    const QString msgfmt = QStandardPaths::findExecutable(QStringLiteral("msgfmt"));
    if (msgfmt.isEmpty()) {
        ADD_FAILURE() << "msgfmt is not installed (package gettext)";
        return {};
    }
    const QString poPath = QDir(dir).filePath(name + QStringLiteral(".po"));
    const QString moPath = QDir(dir).filePath(name + QStringLiteral(".mo"));
    QFile poFile(poPath);
    if (!poFile.open(QIODevice::WriteOnly) || poFile.write(po) != po.size()) {
        ADD_FAILURE() << "cannot write " << poPath.toStdString();
        return {};
    }
    poFile.close();

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(msgfmt, QStringList(extraArgs) << QStringLiteral("-o") << moPath << poPath);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "msgfmt failed: " << process.readAll().toStdString();
        return {};
    }
    QFile moFile(moPath);
    if (!moFile.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << moPath.toStdString();
        return {};
    }
    return moFile.readAll();
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}
