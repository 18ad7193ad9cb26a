#include "model/translation.h"

#include "model/transfer_text.h"
#include "msgfmt_helper.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    EXPECT_EQ(_("Is communication, please try again later!"), QStringLiteral("Is communication, please try again later!"));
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

TEST(EmbeddedTranslation, CataloguesOfTheThreeLanguagesLoad)
{
    for (const int index : {2, 3, 7}) {
        SwitchLanguage(nullptr, index, false);
        EXPECT_TRUE(catalogueError().isEmpty()) << index << ": " << catalogueError().toStdString();
        EXPECT_EQ(_("About"), QStringLiteral("About"));
    }
    SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    EXPECT_EQ(LanguageCodes.size(), 18u);
    EXPECT_STREQ(LanguageCodes[0], "");
    EXPECT_STREQ(LanguageCodes[2], "zh_cn");
    EXPECT_STREQ(LanguageCodes[17], "he");
}

} // namespace
