#pragma once

// Reader of GNU MO translation catalogues (as written by msgfmt).
//
// The whole file is checked before anything is used: every table and every
// string must lie inside the data, strings must be NUL-terminated UTF-8. A
// catalogue that fails any check is refused as a whole, so a damaged file
// leaves the program in English instead of half translated or crashed.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <optional>

class MoCatalog
{
public:
    // The catalogue held in data, or nothing with the reason in *error.
    static std::optional<MoCatalog> fromData(QByteArrayView data, QString *error = nullptr);

    // The translation of the UTF-8 text msgid; a null QString when the catalogue
    // has none (or only an empty one).
    QString translate(QByteArrayView msgid) const;

    // Number of translated messages, the header entry not counted.
    qsizetype size() const { return m_texts.size(); }

    // The UTF-8 msgids of the translated messages, in no particular order.
    QList<QByteArray> msgids() const { return m_texts.keys(); }

    // The header entry (translation of the empty msgid): "Language: ...", etc.
    const QString &header() const { return m_header; }

private:
    QHash<QByteArray, QString> m_texts;
    QString m_header;
};
