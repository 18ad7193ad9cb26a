/*
 * Tests MoCatalog::fromData on catalogues that msgfmt compiles from TestPo into a fresh temporary
 * directory, and on the catalogues embedded as Qt resources. SetUp compiles the native-order
 * catalogue once per test. word and setWord read and patch single 32-bit header and table words,
 * so each damage case can corrupt one field at a time. Every refusal must come with a non-empty
 * error that names its reason. Lookups that miss return a null QString rather than an empty one.
 */
#include "model/mo_catalog.h"

#include "msgfmt_helper.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace {

class MoCatalogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // msgfmt needs the directory to exist before it can write into it; an ASSERT inside SetUp
        // keeps the test body from running.
        ASSERT_TRUE(dir.isValid());
        // "ru" only names the output file inside dir; the next line treats an empty result as a
        // failed compile.
        mo = compileCatalogue(dir.path(), QStringLiteral("ru"), TestPo);
        ASSERT_FALSE(mo.isEmpty());
    }

    // Little-endian word of the file at offset, as msgfmt writes on this machine.
    std::uint32_t word(qsizetype offset) const
    {
        // Callers must pass an offset that has four bytes after it inside mo; the offsets used are
        // header words or table entries that the header already places inside the file.
        const auto *p = reinterpret_cast<const unsigned char *>(mo.constData()) + offset;
        return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
    }
    // Writes the bytes in the same little-endian order that word reads, so a patched field reads
    // back as value; for example 0x00020000 becomes the bytes 00 00 02 00.
    static void setWord(QByteArray &bytes, qsizetype offset, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }

    // Owns the directory msgfmt writes into; QTemporaryDir removes it and its files when the
    // fixture is destroyed.
    QTemporaryDir dir;
    // The compiled TestPo bytes; the damage test copies them before changing anything.
    QByteArray mo;
};

TEST_F(MoCatalogTest, ReadsWhatMsgfmtWrites)
{
    QString error;
    const auto catalog = MoCatalog::fromData(mo, &error);
    ASSERT_TRUE(catalog.has_value()) << error.toStdString();
    EXPECT_EQ(catalog->translate("About"), QStringLiteral("Около"));
    EXPECT_EQ(catalog->translate(" Min"), QStringLiteral(" мин"));
    EXPECT_EQ(catalog->translate("video processor"), QStringLiteral("видеопроцессор"));
    // Plural entries answer their singular with the first form.
    EXPECT_EQ(catalog->translate("file"), QStringLiteral("файл"));
    EXPECT_TRUE(catalog->translate("Not in the catalogue").isNull());
    EXPECT_TRUE(catalog->translate("Untranslated yet").isNull());
    // Lookup is exact: "about" differs from "About" only in case, and it still misses.
    EXPECT_TRUE(catalog->translate("about").isNull());
    // A text with a context is never taken for the bare text.
    EXPECT_TRUE(catalog->translate("Open").isNull());
    // The header is the translation of the empty original, where gettext keeps fields such as
    // Language.
    EXPECT_TRUE(catalog->header().contains(QStringLiteral("Language: ru")));
}

TEST_F(MoCatalogTest, ReadsBigEndianCatalogues)
{
    const QByteArray big =
        compileCatalogue(dir.path(), QStringLiteral("big"), TestPo, {QStringLiteral("--endianness=big")});
    // The magic word is the first four bytes, so a difference there proves the two files really
    // use opposite byte orders and the reader has to swap.
    ASSERT_NE(big.left(4), mo.left(4));
    QString error;
    const auto catalog = MoCatalog::fromData(big, &error);
    ASSERT_TRUE(catalog.has_value()) << error.toStdString();
    EXPECT_EQ(catalog->translate("About"), QStringLiteral("Около"));
    // Equal sizes show that reading with swapped bytes finds the same number of entries as native
    // reading.
    EXPECT_EQ(catalog->size(), MoCatalog::fromData(mo)->size());
}

TEST_F(MoCatalogTest, ReadsTheEmbeddedCatalogues)
{
    for (const char *name : {"zh_CN", "zh_TW", "ru"}) {
        // The embedded catalogues come from the Qt resource system under :/i18n, so this test
        // checks the files built into the program, not freshly compiled ones.
        QFile file(QStringLiteral(":/i18n/%1.mo").arg(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        QString error;
        const auto catalog = MoCatalog::fromData(file.readAll(), &error);
        ASSERT_TRUE(catalog.has_value()) << name << ": " << error.toStdString();
        // Each header's Language field must match the file name, which catches a catalogue filed
        // under the wrong locale.
        EXPECT_TRUE(catalog->header().contains(QStringLiteral("Language: %1").arg(QLatin1String(name)))) << name;
    }
}

TEST_F(MoCatalogTest, EveryTruncationIsRefused)
{
    // The last byte of a catalogue is the NUL of its last string, so no prefix
    // of it is a whole catalogue.
    for (qsizetype length = 0; length < mo.size(); ++length) {
        QString error;
        // first(length) views the first length bytes without copying; length runs from 0, the
        // empty input, up to one byte short of the whole file.
        EXPECT_FALSE(MoCatalog::fromData(QByteArrayView(mo).first(length), &error).has_value()) << length;
        EXPECT_FALSE(error.isEmpty()) << length;
    }
}

TEST_F(MoCatalogTest, DamagedCataloguesAreRefusedWithAReason)
{
    // In a .mo header, the word at 8 is the entry count, the word at 12 the offset of the
    // originals table and the word at 16 the offset of the translations table; each table entry is
    // two words, a length and then an offset.
    const std::uint32_t count = word(8);
    const std::uint32_t originals = word(12);
    const std::uint32_t translations = word(16);
    // Offset of the length word of the last translation entry: with count 5 and the table at T
    // this is T + 32, and that string's offset word sits at T + 36.
    const std::uint32_t lastTranslation = translations + (count - 1) * 8;
    // Five entries make sure that originals + 12, the offset word of the second original, and the
    // last translation entry are real entries of the table.
    ASSERT_GE(count, 5u);

    // Each case corrupts one field. An entry count of 0xFFFFFFFF times 8 bytes overflows 32 bits.
    // A table offset of 0xFFFFFFF8 wraps once any entry is added. A string offset is sent past or
    // around the end. A length of 0x7FFFFFFF is set. The byte just after the last translation, its
    // NUL, is overwritten. The first byte of the last translation becomes 0xFF, a byte that never
    // occurs in UTF-8.
    const struct
    {
        const char *name;
        std::function<void(QByteArray &)> damage;
        // Matched as a substring of the error, so the wording around it may change.
        const char *reason; // part of the message
    } cases[] = {
        {"bad magic", [](QByteArray &b) { b[0] = 0x00; }, "magic"},
        {"unknown revision", [](QByteArray &b) { setWord(b, 4, 0x00020000); }, "revision"},
        {"count past the end", [](QByteArray &b) { setWord(b, 8, 0x20000000); }, "past the end"},
        {"count wrapping the table", [](QByteArray &b) { setWord(b, 8, 0xFFFFFFFF); }, "past the end"},
        {"originals table past the end", [&](QByteArray &b) { setWord(b, 12, b.size() - 4); }, "past the end"},
        {"translations table offset wraps", [&](QByteArray &b) { setWord(b, 16, 0xFFFFFFF8); }, "past the end"},
        {"hash table past the end", [&](QByteArray &b) { setWord(b, 24, b.size()); }, "hash table"},
        {"string offset past the end", [&](QByteArray &b) { setWord(b, originals + 12, b.size() + 10); },
         "past the end"},
        {"string offset wraps", [&](QByteArray &b) { setWord(b, originals + 12, 0xFFFFFFFF); }, "past the end"},
        {"string length past the end", [&](QByteArray &b) { setWord(b, lastTranslation, 0x7FFFFFFF); }, "past the end"},
        {"string without its NUL", [&](QByteArray &b) { b[word(lastTranslation + 4) + word(lastTranslation)] = 'x'; },
         "NUL"},
        {"invalid UTF-8", [&](QByteArray &b) { b[word(lastTranslation + 4)] = '\xFF'; }, "UTF-8"},
    };
    for (const auto &c : cases) {
        // Each case damages its own copy, so the cases never add up.
        QByteArray damaged = mo;
        c.damage(damaged);
        QString error;
        EXPECT_FALSE(MoCatalog::fromData(damaged, &error).has_value()) << c.name;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.name << ": " << error.toStdString();
    }
}

TEST_F(MoCatalogTest, OtherCharsetsAreRefused)
{
    // The header declares a charset other than UTF-8, and the msgstr bytes are written in that
    // charset; the reader must refuse rather than convert, and name the charset in its error.
    QByteArray po = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-5\\n\"\n\n"
                    "msgid \"About\"\nmsgstr \"\xCE\xDA\xDE\xDB\xDE\"\n";
    // "latin" only names the output file; the charset comes from the po header.
    const QByteArray latin = compileCatalogue(dir.path(), QStringLiteral("latin"), po);
    ASSERT_FALSE(latin.isEmpty());
    QString error;
    EXPECT_FALSE(MoCatalog::fromData(latin, &error).has_value());
    EXPECT_TRUE(error.contains(QLatin1String("ISO-8859-5"))) << error.toStdString();
}

} // namespace
