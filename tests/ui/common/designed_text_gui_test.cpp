#include "ui/common/designed_text.h"

#include "model/translation.h"
#include "ui/support/test_catalogue.h"
#include "ui/common/text_marker.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const char *const RussianPo = R"(msgid ""
msgstr ""
"Language: ru\n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"

msgid "Send"
msgstr "Отправить"

msgid "Close"
msgstr "Закрыть"

msgid "Open"
msgstr "Открыть"

msgid "Image 1"
msgstr "Изображение 1"

msgid "Last song"
msgstr "Предыдущая песня"
)";

// A window with designed texts of every kind.
struct Window : QWidget, TranslatableComponent
{
    Window()
    {
        auto *column = new QVBoxLayout(this);
        send = new QPushButton(this);
        setDesignedText(send, N_("Send"));
        setDesignedHint(send, N_("Last song"));
        changedByProgram = new QPushButton(this);
        setDesignedText(changedByProgram, N_("Send"));
        list = new QComboBox(this);
        setDesignedItems(list, {N_("Close"), N_("Open")});
        list->setCurrentIndex(1);
        status = new QLineEdit(this);
        setDesignedText(status, N_("Open"));
        pages = new QTabWidget(this);
        pages->addTab(new QWidget, QString());
        setDesignedTabText(pages, 0, N_("Image 1"));
        for (QWidget *w : std::initializer_list<QWidget *>{send, changedByProgram, list, status, pages})
            column->addWidget(w);
    }
    void retranslateComponent() override { retranslateDesignedTexts(this); }

    QPushButton *send;
    QPushButton *changedByProgram;
    QComboBox *list;
    QLineEdit *status;
    QTabWidget *pages;
};

class DesignedTextTest : public RussianCatalogueTest
{
protected:
    DesignedTextTest() : RussianCatalogueTest(RussianPo) {}
};

TEST_F(DesignedTextTest, ASwitchRetranslatesEveryDesignedTextAndBack)
{
    Window w;
    w.changedByProgram->setText(QStringLiteral("Save"));
    QSignalSpy index(w.list, &QComboBox::currentIndexChanged);
    QSignalSpy text(w.list, &QComboBox::currentTextChanged);
    QSignalSpy edited(w.status, &QLineEdit::textChanged);

    SwitchLanguage(&w, 7, false); // ru
    EXPECT_EQ(w.send->text(), QStringLiteral("Отправить"));
    EXPECT_EQ(w.send->toolTip(), QStringLiteral("Предыдущая песня"));
    EXPECT_EQ(w.list->itemText(0), QStringLiteral("Закрыть"));
    EXPECT_EQ(w.list->currentText(), QStringLiteral("Открыть"));
    EXPECT_EQ(w.status->text(), QStringLiteral("Открыть"));
    EXPECT_EQ(w.pages->tabText(0), QStringLiteral("Изображение 1"));
    // A caption the program set since is the program's to repair.
    EXPECT_EQ(w.changedByProgram->text(), QStringLiteral("Save"));
    // A retranslation runs no handler and keeps the selection.
    EXPECT_EQ(w.list->currentIndex(), 1);
    EXPECT_EQ(index.count() + text.count() + edited.count(), 0);

    SwitchLanguage(&w, DefaultLanguageIndex, false);
    EXPECT_EQ(w.send->text(), QStringLiteral("Send"));
    EXPECT_EQ(w.list->itemText(1), QStringLiteral("Open"));
    EXPECT_EQ(w.pages->tabText(0), QStringLiteral("Image 1"));
    EXPECT_EQ(designedText(w.send), QStringLiteral("Send"));
    EXPECT_EQ(designedHint(w.send), QStringLiteral("Last song"));
    EXPECT_EQ(designedItems(w.list), (QStringList{QStringLiteral("Close"), QStringLiteral("Open")}));
}

TEST_F(DesignedTextTest, AListRefilledByTheProgramIsLeftToIt)
{
    Window w;
    w.list->clear();
    w.list->addItems({QStringLiteral("1920*1080@60Hz"), QStringLiteral("Open")});
    SwitchLanguage(&w, 7, false);
    EXPECT_EQ(w.list->itemText(0), QStringLiteral("1920*1080@60Hz"));
    // An item that still reads as the helper wrote it is translated.
    EXPECT_EQ(w.list->itemText(1), QStringLiteral("Открыть"));
}

// A composed text is built again from its data in the new language, quietly,
// unless the program has written the control since.
TEST_F(DesignedTextTest, ComposedTextsAreBuiltAgainInTheNewLanguage)
{
    Window w;
    int built = 0;
    const auto compose = [&built](int n) {
        return [&built, n] {
            ++built;
            return _("Image 1") + QStringLiteral(" / ") + QString::number(n);
        };
    };
    setComposedText(w.status, compose(2));
    setComposedText(w.changedByProgram, compose(3));
    w.changedByProgram->setText(QStringLiteral("Save"));
    QSignalSpy edited(w.status, &QLineEdit::textChanged);
    EXPECT_EQ(w.status->text(), QStringLiteral("Image 1 / 2"));

    SwitchLanguage(&w, 7, false);
    EXPECT_EQ(w.status->text(), QStringLiteral("Изображение 1 / 2"));
    EXPECT_EQ(w.changedByProgram->text(), QStringLiteral("Save"));
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(built, 3); // once each when written, once again for the edit

    setComposedText(w.status, compose(4)); // the control's routine replaced
    SwitchLanguage(&w, DefaultLanguageIndex, false);
    EXPECT_EQ(w.status->text(), QStringLiteral("Image 1 / 4"));
}

// A label that took the focus holds a text-control helper below it, which
// the label deletes when it is given plain text it need not interact with;
// the rest of the switch must not touch the helper after that (the address
// sanitizer sees it).
TEST_F(DesignedTextTest, ObjectsAWriteDeletesAreNotTouchedAfterwards)
{
    Window w;
    auto *label = new QLabel(&w);
    setDesignedText(label, N_("Close"));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    w.show();
    label->setFocus();
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(label, &focusIn);
    QPointer<QObject> helper;
    for (QObject *child : label->children())
        if (qstrcmp(child->metaObject()->className(), "QWidgetTextControl") == 0)
            helper = child;
    ASSERT_FALSE(helper.isNull()) << "the focused label has no text-control helper";

    SwitchLanguage(&w, 7, false);
    EXPECT_TRUE(helper.isNull()) << "the label kept its helper: nothing was deleted during the switch";
    EXPECT_EQ(label->text(), QStringLiteral("Закрыть"));
}

} // namespace
