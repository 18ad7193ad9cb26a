/*
 * Builds the version text from a dotted file version and the window caption from the session,
 * title and model text, passing each caption piece through _().
 */
#include "ui/common/caption.h"

#include "model/model_range.h"
#include "model/translation.h"
#include "program_version.h"

#include <QStringList>

#include <array>

QString ProgramVersion()
{
    return QStringLiteral(LEDPROC_PROGRAM_VERSION);
}

QString VersionTextOf(const QString &fileVersion)
{
    // The four 16-bit fields of a file version.
    std::array<unsigned, 4> parts{0, 0, 0, 0};
    // Fields past the fourth are ignored and missing ones stay 0; each is cut to 16 bits, so 70000
    // reads 4464, and a non-number reads 0.
    const QStringList pieces = fileVersion.split(QLatin1Char('.'));
    for (int i = 0; i < 4 && i < pieces.size(); ++i) {
        bool ok = false;
        const unsigned value = pieces.at(i).trimmed().toUInt(&ok);
        parts[std::size_t(i)] = ok ? (value & 0xFFFFu) : 0u;
    }
    const auto twoDigits = [](unsigned v) {
        return v < 10 ? QLatin1Char('0') + QString::number(v) : QString::number(v);
    };
    return QStringLiteral("V%1.%2.%3.%4")
        .arg(QString::number(parts[0]).mid(2, 2), twoDigits(parts[1]), twoDigits(parts[2]),
             twoDigits(parts[3]));
}

QString ProgramVersionText()
{
    return VersionTextOf(ProgramVersion());
}

QString BuildCaption(const TSession &session, const QString &title, const QString &modelText, bool demo)
{
    // Demo mode shows the current model range's Demo_Name instead of modelText, but only when
    // modelText is not empty.
    QString s = _(title) + QStringLiteral("  ") + session.VersionText;
    if (!modelText.isEmpty()) {
        if (demo)
            s += QStringLiteral("  ") + _(session.CurrentModelRange.Demo_Name) + QStringLiteral(" ( ") +
                 _("Demo mode") + QStringLiteral(" )");
        else
            s += QStringLiteral("  ") + _(modelText);
    }
    return s;
}

QString BuildCaptionWithFile(const TSession &session, const QString &title, const QString &modelText,
                             const QString &fileText, bool demo)
{
    return BuildCaption(session, title, modelText, demo) + QStringLiteral("  --  [") + fileText +
           QLatin1Char(']');
}
