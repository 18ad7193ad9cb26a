#include "model/translation.h"

#include "embedded_catalogue.h"
#include "model/job_text.h"
#include "model/transfer_text.h"
#include "model/types.h"
#include "msgfmt_helper.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

struct Window : TranslatableComponent
{
    void translateComponent() override
    {
        ++translated;
        language = currentLanguage();
    }
    void retranslateComponent() override
    {
        ++retranslated;
        caption = _("video processor");
    }
    int translated = 0;
    int retranslated = 0;
    QString language;
    QString caption;
};

// Catalogues in a folder of the test: ru with texts, zh_CN damaged.
class TranslationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QByteArray ru = compileCatalogue(dir.path(), QStringLiteral("ru"), TestPo);
        ASSERT_FALSE(ru.isEmpty());
        writeFile(QDir(dir.path()).filePath(QStringLiteral("zh_CN.mo")), ru.left(ru.size() / 2));
        setCatalogueFolder(dir.path());
    }
    void TearDown() override
    {
        setCatalogueFolder(QStringLiteral(":/i18n"));
        SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    }

    QTemporaryDir dir;
};

TEST_F(TranslationTest, SwitchLanguageTranslatesAndRetranslatesTheWindow)
{
    Window window;
    SwitchLanguage(&window, 7, true); // "ru"
    EXPECT_EQ(window.translated, 1);
    EXPECT_EQ(window.language, QStringLiteral("en")); // translated before the switch
    EXPECT_EQ(window.retranslated, 1);
    EXPECT_EQ(window.caption, QStringLiteral("видеопроцессор"));
    EXPECT_EQ(currentLanguage(), QStringLiteral("ru"));

    SwitchLanguage(&window, 1, false);
    EXPECT_EQ(window.translated, 1);
    EXPECT_EQ(window.retranslated, 2);
    EXPECT_EQ(window.caption, QStringLiteral("video processor"));
}

TEST_F(TranslationTest, TextsMissingFromTheCatalogueStayEnglish)
{
    SwitchLanguage(nullptr, 7, false);
    EXPECT_EQ(_("About"), QStringLiteral("Около"));
    EXPECT_EQ(_(QStringLiteral("About")), QStringLiteral("Около"));
    EXPECT_EQ(_("Untranslated yet"), QStringLiteral("Untranslated yet"));
    EXPECT_EQ(_("Is communication, please try again later!"),
              QStringLiteral("Is communication, please try again later!"));
    EXPECT_EQ(_(""), QString());
    // The progress estimate is composed of translated pieces.
    EXPECT_EQ(FormatTransferProgress(1, 2, 0.0, 90.0 / 86400.0), QStringLiteral("1 Bytes/2 Bytes (Около 1 мин 30 с)"));
}

TEST_F(TranslationTest, IndexOutsideTheTableUsesTheDefaultLanguage)
{
    for (const int index : {18, 99, -1, -2147483647 - 1, 2147483647}) {
        SwitchLanguage(nullptr, 7, false);
        ASSERT_EQ(_("About"), QStringLiteral("Около"));
        Window window;
        SwitchLanguage(&window, index, true);
        EXPECT_EQ(currentLanguage(), QStringLiteral("en")) << index;
        EXPECT_EQ(window.caption, QStringLiteral("video processor")) << index;
        EXPECT_EQ(_("About"), QStringLiteral("About")) << index;
    }
}

TEST_F(TranslationTest, LanguagesWithoutCatalogueShowEnglish)
{
    for (const int index : {1, 4, 5, 17}) {
        SwitchLanguage(nullptr, 7, false);
        SwitchLanguage(nullptr, index, false);
        EXPECT_EQ(_("About"), QStringLiteral("About")) << index;
        EXPECT_TRUE(catalogueError().isEmpty()) << index;
    }
}

TEST_F(TranslationTest, DamagedCatalogueIsRefusedAndEnglishShown)
{
    SwitchLanguage(nullptr, 7, false);
    SwitchLanguage(nullptr, 2, false); // "zh_cn": the damaged zh_CN.mo
    EXPECT_EQ(_("About"), QStringLiteral("About"));
    EXPECT_TRUE(catalogueError().contains(QStringLiteral("zh_CN.mo"))) << catalogueError().toStdString();
    EXPECT_FALSE(useLanguage(QStringLiteral("zh_cn")));

    EXPECT_TRUE(useLanguage(QStringLiteral("ru")));
    EXPECT_TRUE(catalogueError().isEmpty());
}

TEST_F(TranslationTest, LookupsFromAnotherThreadDuringSwitches)
{
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::thread worker([&] {
        while (!stop) {
            const QString text = _("About");
            if (text != QStringLiteral("About") && text != QStringLiteral("Около"))
                ++wrong;
        }
    });
    for (int i = 0; i < 200; ++i)
        SwitchLanguage(nullptr, i % 2 ? 7 : 1, false);
    stop = true;
    worker.join();
    EXPECT_EQ(wrong, 0);
}

// A text is made under the catalogue in force when its making began, even
// when the language is switched between its parts (here by a part of the text
// itself); the next making reads the new language wholly.
TEST_F(TranslationTest, AJobTextIsMadeWhollyInOneLanguage)
{
    SwitchLanguage(nullptr, 7, false);
    const TJobText switchToEnglish([] {
        useLanguage(QStringLiteral("en"));
        return QStringLiteral(" ");
    });
    const TJobText text = TranslatedText("video processor") + switchToEnglish + TranslatedText("About");
    EXPECT_EQ(text(), QStringLiteral("видеопроцессор Около"));
    EXPECT_EQ(text(), QStringLiteral("video processor About"));
    EXPECT_EQ(_("About"), QStringLiteral("About")); // the scope holds nothing once the text is made
}

// A job's message keeps its recipe with it: made again (the job's final
// message, a result a window holds) it reads in the language in force then.
// A text set over it directly is not made from the older recipe.
TEST_F(TranslationTest, AStatusMessageIsMadeAgainInTheLanguageInForce)
{
    SwitchLanguage(nullptr, 7, false);
    tag_SendStatus status;
    status.setMessage(TranslatedText("video processor"));
    EXPECT_EQ(status.szMessagestr, QStringLiteral("видеопроцессор"));
    useLanguage(QStringLiteral("en"));
    EXPECT_EQ(status.messageRecipe()(), QStringLiteral("video processor"));
    status.remakeMessage();
    EXPECT_EQ(status.szMessagestr, QStringLiteral("video processor"));

    status.szMessagestr = QStringLiteral("COM3");
    useLanguage(QStringLiteral("ru"));
    status.remakeMessage();
    EXPECT_EQ(status.szMessagestr, QStringLiteral("COM3"));
}

// The worker makes its texts while the window switches the language: each
// text is wholly in one of the two.
TEST_F(TranslationTest, TextsMadeWhileAnotherThreadSwitchesAreWhole)
{
    std::atomic<bool> stop{false};
    std::thread window([&] {
        for (int i = 0; !stop; ++i)
            useLanguage(QString::fromLatin1(LanguageCodes[i % 2 ? 7 : 1]));
    });
    const TJobText text = TranslatedText("video processor") + TJobText(QStringLiteral(" ")) + TranslatedText("About");
    int mixed = 0;
    for (int i = 0; i < 1000000; ++i) {
        const QString made = text();
        mixed += made != QStringLiteral("video processor About") && made != QStringLiteral("видеопроцессор Около");
    }
    stop = true;
    window.join();
    EXPECT_EQ(mixed, 0);
}

TEST(EmbeddedTranslation, CataloguesOfTheThreeLanguagesLoad)
{
    const struct {
        int index;
        const char *scale;
    } languages[] = {{2, "缩放: "}, {3, "縮放: "}, {7, "Масштаб: "}};
    for (const auto &language : languages) {
        SwitchLanguage(nullptr, language.index, false);
        EXPECT_TRUE(catalogueError().isEmpty()) << language.index << ": " << catalogueError().toStdString();
        EXPECT_EQ(_("Scale: "), QString::fromUtf8(language.scale)) << language.index;
    }
    SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    EXPECT_EQ(_("Scale: "), QStringLiteral("Scale: "));
    EXPECT_EQ(LanguageCodes.size(), 18u);
    EXPECT_STREQ(LanguageCodes[0], "");
    EXPECT_STREQ(LanguageCodes[2], "zh_cn");
    EXPECT_STREQ(LanguageCodes[17], "he");
}

// The program fills a translated text in the order of its directives (%s,
// %d, ...) and glues texts together at their blanks, so a translation keeps
// both; the Qt-style %1..%9 may move. The three catalogues translate the
// same texts, so no language falls back to English where another does not.
TEST(EmbeddedTranslation, TranslationsKeepTheDirectivesAndEdgeBlanksOfTheirText)
{
    static const QRegularExpression directive(QStringLiteral("%[-+ #0]*[0-9]*(?:\\.[0-9]+)?[sdxXuc%]"));
    static const QRegularExpression argument(QStringLiteral("%[1-9]"));
    const auto all = [](const QRegularExpression &re, const QString &text) {
        QStringList found;
        for (auto it = re.globalMatch(text); it.hasNext();)
            found << it.next().captured();
        return found;
    };
    const auto edges = [](const QString &text) {
        static const QRegularExpression blanks(QStringLiteral("^(\\s*).*?(\\s*)$"),
                                               QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = blanks.match(text);
        return std::pair(m.captured(1), m.captured(2));
    };

    const MoCatalog zhCN = embeddedCatalogue("zh_CN");
    QList<QByteArray> reference = zhCN.msgids();
    std::sort(reference.begin(), reference.end());
    EXPECT_GT(reference.size(), 500);
    for (const char *name : {"zh_CN", "zh_TW", "ru"}) {
        const MoCatalog catalog = embeddedCatalogue(name);
        QList<QByteArray> ids = catalog.msgids();
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, reference) << name << " translates other texts than zh_CN";
        for (const QByteArray &id : ids) {
            const QString english = QString::fromUtf8(id);
            const QString translated = catalog.translate(id);
            const std::string where = std::string(name) + " \"" + id.toStdString() + "\" -> \""
                                      + translated.toStdString() + '"';
            EXPECT_EQ(all(directive, translated), all(directive, english)) << where;
            QStringList args = all(argument, translated), englishArgs = all(argument, english);
            args.sort();
            englishArgs.sort();
            EXPECT_EQ(args, englishArgs) << where;
            const auto [lead, trail] = edges(english);
            const auto [translatedLead, translatedTrail] = edges(translated);
            EXPECT_TRUE(translatedLead.startsWith(lead)) << where << ": leading blanks";
            EXPECT_TRUE(translatedTrail.endsWith(trail)) << where << ": trailing blanks";
        }
    }
}

} // namespace
