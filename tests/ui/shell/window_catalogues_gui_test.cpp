// The windows with the program's own catalogues: every designed text has a
// translation, a switch into Russian and back to English gives every text of
// the main window back exactly, and the scale label keeps its blank.

#include "ui/shell/main_window.h"

#include "model/embedded_catalogue.h"
#include "model/model_ops.h"
#include "model/translation.h"
#include "ui/pages/schedule_dialog.h"
#include "ui/pages/take_dialog.h"
#include "ui/pages/usb_dialog.h"
#include "ui/common/designed_text.h"
#include "ui/support/main_window_harness.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Every text a person reads on the object: caption, title, hint, items, tabs.
QString textsOf(QObject *o)
{
    // One object can match several casts, since a QGroupBox or QLabel is also a QWidget. Texts are
    // therefore appended in a fixed order and joined with '|', giving one string to compare per
    // object.
    QStringList texts;
    if (auto *label = qobject_cast<QLabel *>(o))
        texts << label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(o))
        texts << button->text();
    if (auto *group = qobject_cast<QGroupBox *>(o))
        texts << group->title();
    if (auto *action = qobject_cast<QAction *>(o))
        texts << action->text() << action->toolTip();
    if (auto *list = qobject_cast<QComboBox *>(o))
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
    if (auto *pages = qobject_cast<QTabWidget *>(o))
        for (int i = 0; i < pages->count(); ++i)
            texts << pages->tabText(i);
    if (auto *w = qobject_cast<QWidget *>(o))
        texts << w->toolTip() << w->windowTitle();
    return texts.join(QLatin1Char('|'));
}

// The texts of every named object below root, by object name and class.
QMap<QString, QString> shownTexts(QObject *root)
{
    QMap<QString, QString> shown;
    // findChildren searches the whole tree below root. Unnamed objects are skipped because they
    // could not be matched between two calls.
    for (QObject *o : root->findChildren<QObject *>()) {
        if (o->objectName().isEmpty())
            continue;
        // The key is name and class. A repeated key gets '+' appended in traversal order, e.g. a
        // second "lbl:QLabel" becomes "lbl:QLabel+", so duplicates line up only if the tree is
        // walked the same way each time.
        QString key = o->objectName() + QLatin1Char(':') + QLatin1String(o->metaObject()->className());
        while (shown.contains(key))
            key += QLatin1Char('+');
        shown.insert(key, textsOf(o));
    }
    return shown;
}

class WindowCataloguesTest : public testing::Test
{
protected:
    // The tests switch language through menu items, and that switch outlasts the window, so the
    // default is restored after each test.
    void TearDown() override { SwitchLanguage(nullptr, DefaultLanguageIndex, false); }

    std::unique_ptr<TFKSM_Main> shownWindow()
    {
        auto window = h.make();
        // Showing the window and running pending events before any text is read keeps the texts of
        // the first read from differing from later ones.
        window->show();
        QApplication::processEvents();
        return window;
    }

    // Returns nullptr when no action has that name, and callers trigger the result directly.
    static QAction *item(QWidget *w, const char *name)
    {
        return w->findChild<QAction *>(QString::fromLatin1(name));
    }

    MainWindowHarness h;
};

// A designed text passed without its marker reaches _() but no catalogue:
// it would stay English. Timings and model names are no texts to translate.
TEST_F(WindowCataloguesTest, EveryDesignedTextOfTheWindowsHasATranslation)
{
    // The settings are written before the window is made, so it starts with this language id.
    h.writeSettings(R"({"LanguageID": 1})");
    auto window = shownWindow();
    TFKSM_Schedule schedule(*window);
    TFKSM_TAKE take(*window);
    TFKSM_USB usb(*window);
    QObject *const roots[] = {window.get(), &schedule, &take, &usb};
    // Skips texts of digits, '*', '@' and spaces with an optional trailing Hz, such as
    // "1920*1080@60Hz", since they read the same in every language.
    static const QRegularExpression notAWord(QStringLiteral("^[0-9*@ ]*(Hz)?$"));
    QStringList modelNames;
    for (const tag_KSMName &model : window->session().DemoModels)
        modelNames << model.KSM_Name;
    for (const char *name : {"zh_CN", "zh_TW", "ru"}) {
        const MoCatalog translations = embeddedCatalogue(name);
        for (QObject *root : roots) {
            QList<QObject *> objects = root->findChildren<QObject *>();
            objects << root;
            for (QObject *o : objects) {
                QStringList english = designedItems(o);
                english << designedText(o) << designedHint(o);
                for (const QString &text : english) {
                    if (text.isEmpty() || notAWord.match(text).hasMatch() || modelNames.contains(text))
                        continue;
                    // A null result means the catalogue has no entry for this English text. The
                    // language, the object's name and the text are reported.
                    EXPECT_FALSE(translations.translate(text.toUtf8()).isNull())
                        << name << ": " << o->objectName().toStdString() << " \"" << text.toStdString() << '"';
                }
            }
        }
    }
}

TEST_F(WindowCataloguesTest, RussianAndBackToEnglishGivesEveryTextBack)
{
    h.writeSettings(R"({"LanguageID": 1})");
    auto window = shownWindow();
    // The lists a switch fills from the model are filled once beforehand.
    item(window.get(), "mni_English")->trigger();
    QApplication::processEvents();
    const QMap<QString, QString> english = shownTexts(window.get());
    auto *source = window->findChild<QAbstractButton *>(QStringLiteral("rztb_Source"));
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->text(), QStringLiteral("Signal source"));

    item(window.get(), "mni_Russian")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(source->text(), QString::fromUtf8("Источник сигнала"));
    const QMap<QString, QString> russian = shownTexts(window.get());
    int changed = 0;
    for (auto it = english.cbegin(); it != english.cend(); ++it)
        changed += russian.value(it.key()) != it.value();
    // More than a quarter of the keyed texts must differ in Russian, which proves the switch
    // reached the window and not just the one button.
    EXPECT_GT(changed, english.size() / 4) << "the window is in Russian";

    item(window.get(), "mni_English")->trigger();
    QApplication::processEvents();
    const QMap<QString, QString> back = shownTexts(window.get());
    for (auto it = english.cbegin(); it != english.cend(); ++it)
        EXPECT_EQ(back.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
    EXPECT_EQ(back.size(), english.size());
}

TEST_F(WindowCataloguesTest, TheScaleLabelKeepsItsBlankInEveryLanguage)
{
    auto window = shownWindow();
    auto *scale = window->findChild<QLabel *>(QStringLiteral("lbl_SizeMove"));
    ASSERT_NE(scale, nullptr);
    // Each language is taken in turn, ending in English.
    for (const char *menuItem : {"mni_SigleChinese", "mni_ComplexChinese", "mni_Russian", "mni_English"}) {
        item(window.get(), menuItem)->trigger();
        QApplication::processEvents();
        const QString prefix = _("Scale: ");
        EXPECT_TRUE(prefix.endsWith(QStringLiteral(": "))) << menuItem;
        EXPECT_TRUE(scale->text().startsWith(prefix)) << menuItem << ' ' << scale->text().toStdString();
        EXPECT_TRUE(scale->text().endsWith(QLatin1Char('%'))) << menuItem;
        // The prefix must end in ": " so a blank separates it from the number. Only English may
        // leave "Scale: " untranslated, and every other language must change it.
        EXPECT_EQ(prefix == QStringLiteral("Scale: "), QByteArray(menuItem) == "mni_English") << menuItem;
    }
}

} // namespace
