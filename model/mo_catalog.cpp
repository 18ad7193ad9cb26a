/*
 * Parses an MO catalogue held in memory into a hash from UTF-8 msgid to translated text, plus the
 * header entry. fromData finds the byte order by testing the magic number both ways, then
 * bounds-checks the two string tables and the hash table before any string is read. Each message
 * then passes readString for bounds and the NUL, and decodeUtf8 for lossless decoding. The first
 * failure fills *error through fail and refuses the whole catalogue. translate is a plain lookup
 * in that hash.
 */
#include "model/mo_catalog.h"

#include <cstdint>

namespace {

constexpr std::uint32_t MoMagic = 0x950412de;
// The seven words are magic, revision, message count, original table offset, translation table
// offset, hash size and hash offset.
constexpr qsizetype HeaderSize = 28; // seven 32-bit words

// Reads 32-bit words at byte offsets in the catalogue's byte order; it does no bounds checks of
// its own.
class Reader
{
public:
    Reader(QByteArrayView data, bool bigEndian) : m_data(data), m_bigEndian(bigEndian) {}

    // Only called for offsets already checked to lie inside the data.
    std::uint32_t word(std::uint64_t offset) const
    {
        const auto *p = reinterpret_cast<const unsigned char *>(m_data.data()) + offset;
        // Bytes 01 02 03 04 read as 0x01020304 in big-endian order and as 0x04030201 in
        // little-endian order.
        if (m_bigEndian)
            return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
        return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
    }

private:
    QByteArrayView m_data;
    bool m_bigEndian;
};

// Stores the reason only when the caller asked for one, and always returns false so callers can
// return its result directly.
bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

// String number index of the table at tableOffset, checked against the data.
bool readString(QByteArrayView data, const Reader &reader, std::uint64_t tableOffset, std::uint32_t index,
                const char *tableName, QByteArrayView &out, QString *error)
{
    // Each table entry is eight bytes, length then offset; fromData has already checked that the
    // whole table lies inside the data, so these two reads stay in range.
    const std::uint64_t entry = tableOffset + std::uint64_t{index} * 8;
    const std::uint32_t length = reader.word(entry);
    const std::uint32_t offset = reader.word(entry + 4);
    const auto size = static_cast<std::uint64_t>(data.size());
    // The terminating NUL must be inside the data too.
    if (std::uint64_t{offset} + length + 1 > size) {
        return fail(error,
                    QStringLiteral("%1 string %2 (offset %3, length %4) runs past the end of the data (%5 bytes)")
                        .arg(QLatin1String(tableName))
                        .arg(index)
                        .arg(offset)
                        .arg(length)
                        .arg(size));
    }
    // A string at offset 100 with length 5 needs at least 106 bytes of data and a NUL at byte 105;
    // the slice leaves that NUL out.
    if (data[offset + length] != '\0')
        return fail(error,
                    QStringLiteral("%1 string %2 is not NUL-terminated").arg(QLatin1String(tableName)).arg(index));
    out = data.sliced(offset, length);
    return true;
}

// Invalid sequences decode to U+FFFD, so they do not survive the round trip.
bool decodeUtf8(QByteArrayView bytes, QString &out)
{
    out = QString::fromUtf8(bytes);
    return out.toUtf8() == bytes;
}

// The charset named in the header's Content-Type; empty when none is given.
QString headerCharset(const QString &header)
{
    const qsizetype at = header.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    // For "text/plain; charset=UTF-8\n" the name runs from just after "charset=" up to the
    // newline, giving "UTF-8"; a semicolon also ends it.
    qsizetype end = at + 8;
    while (end < header.size() && !header.at(end).isSpace() && header.at(end) != QLatin1Char(';'))
        ++end;
    return header.mid(at + 8, end - at - 8);
}

} // namespace

std::optional<MoCatalog> MoCatalog::fromData(QByteArrayView data, QString *error)
{
    if (data.size() < HeaderSize) {
        fail(error, QStringLiteral("the data is too short for a catalogue header (%1 bytes)").arg(data.size()));
        return std::nullopt;
    }
    // Both readers are built so that the magic number alone decides the byte order; catalogues in
    // either order are accepted.
    const Reader little(data, false);
    const Reader big(data, true);
    const Reader *reader = nullptr;
    if (little.word(0) == MoMagic)
        reader = &little;
    else if (big.word(0) == MoMagic)
        reader = &big;
    else {
        fail(error, QStringLiteral("the data does not start with the catalogue magic number"));
        return std::nullopt;
    }

    const std::uint32_t revision = reader->word(4);
    // The major revision is the top 16 bits: 0x00010001 has major 1 and is read, while 0x00020000
    // has major 2 and is refused.
    if ((revision >> 16) > 1) {
        fail(error, QStringLiteral("unsupported catalogue revision %1").arg(revision >> 16));
        return std::nullopt;
    }
    const std::uint32_t count = reader->word(8);
    const std::uint32_t originals = reader->word(12);
    const std::uint32_t translations = reader->word(16);
    const std::uint32_t hashSize = reader->word(20);
    const std::uint32_t hashOffset = reader->word(24);
    const auto size = static_cast<std::uint64_t>(data.size());

    // Computed in 64 bits so a huge count cannot wrap; for example, 3 messages need 24 bytes at
    // each table offset.
    const std::uint64_t tableBytes = std::uint64_t{count} * 8;
    if (originals + tableBytes > size || translations + tableBytes > size) {
        fail(error, QStringLiteral("the string tables of %1 messages run past the end of the data (%2 bytes)")
                        .arg(count).arg(size));
        return std::nullopt;
    }
    // The hash table is not used for lookups, but a catalogue whose hash table
    // points outside the file is damaged all the same.
    if (hashSize != 0 && hashOffset + std::uint64_t{hashSize} * 4 > size) {
        fail(error, QStringLiteral("the hash table runs past the end of the data (%1 bytes)").arg(size));
        return std::nullopt;
    }

    MoCatalog catalog;
    catalog.m_texts.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        QByteArrayView original;
        QByteArrayView translation;
        // readString has already filled *error, so the catalogue is refused without writing a
        // second reason.
        if (!readString(data, *reader, originals, i, "original", original, error)
            || !readString(data, *reader, translations, i, "translation", translation, error))
            return std::nullopt;

        QString text;
        QString unused;
        if (!decodeUtf8(original, unused) || !decodeUtf8(translation, text)) {
            fail(error, QStringLiteral("message %1 is not valid UTF-8").arg(i));
            return std::nullopt;
        }
        // The empty msgid is the header; it is kept apart from the messages and its charset is
        // checked when it is met. A header with no charset is accepted.
        if (original.isEmpty()) {
            catalog.m_header = text;
            const QString charset = headerCharset(text);
            if (!charset.isEmpty() && charset.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0
                && charset.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) != 0) {
                fail(error, QStringLiteral("the catalogue is in %1; only UTF-8 catalogues are read").arg(charset));
                return std::nullopt;
            }
            continue;
        }
        // Plural entries hold "singular\0plural" and their forms NUL-separated;
        // the program looks texts up by the singular and shows the first form.
        if (const qsizetype nul = original.indexOf('\0'); nul >= 0)
            original = original.first(nul);
        if (const qsizetype nul = text.indexOf(QChar(u'\0')); nul >= 0)
            text.truncate(nul);
        // An empty translation is left out, so translate returns a null QString for that msgid.
        if (text.isEmpty())
            continue;
        const QByteArray key = original.toByteArray();
        if (!catalog.m_texts.contains(key))
            catalog.m_texts.insert(key, text);
    }
    return catalog;
}

QString MoCatalog::translate(QByteArrayView msgid) const
{
    const auto it = m_texts.constFind(msgid.toByteArray());
    return it == m_texts.cend() ? QString() : it.value();
}
