#include "ui/common/caption_room.h"

#include "model/translation.h"
#include "ui/support/test_catalogue.h"
#include "ui/common/designed_text.h"
#include "ui/common/text_marker.h"
#include "ui/common/widget_factory.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Captions longer in Russian than the design leaves room for.
const char *const CaptionRoomPo = R"(msgid ""
msgstr ""
"Language: ru\n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"

msgid "Status"
msgstr "Состояние выхода"

msgid "Cycle"
msgstr "Цикл"

msgid "Check version"
msgstr "Проверить версию прошивки"

msgid "Readback schedule"
msgstr "Прочитать расписание с устройства"
)";

// A column of two captions and lists, a placed button and a button in a
// layout, all designed for English: the captions' boxes hold the longer
// Russian caption (captionWidth) but leave it less than CaptionGap before
// the lists, 2 px after the boxes.
struct CaptionWindow : QWidget, TranslatableComponent
{
    explicit CaptionWindow(int captionWidth)
    {
        resize(600, 200);
        auto *rows = new QWidget(this);
        rows->setGeometry(0, 0, 600, 120);
        const int listLeft = 10 + captionWidth + 2;
        status = makeLabel(rows, "status", N_("Status"), QRect(10, 10, captionWidth, 22));
        cycle = makeLabel(rows, "cycle", N_("Cycle"), QRect(10, 40, captionWidth, 22));
        statusList = makeList(rows, "statusList", {}, QRect(listLeft, 10, 300 - listLeft, 26));
        cycleList = makeList(rows, "cycleList", {}, QRect(listLeft, 40, 300 - listLeft, 26));
        fitColumnToCaptions({status, cycle}, {statusList, cycleList});
        check = makeButton(rows, "check", N_("Check version"), QRect(10, 80, 120, 28));
        fitButtonToCaption(check);

        auto *bar = new QWidget(this);
        bar->setGeometry(0, 130, 600, 40);
        auto *row = new QHBoxLayout(bar);
        row->addStretch(1);
        read = makeButton(bar, "read", N_("Readback schedule"), QRect());
        read->setMinimumWidth(150);
        fitButtonToCaption(read);
        row->addWidget(read);
    }
    void retranslateComponent() override { retranslateDesignedTexts(this); }

    // Where the fitted controls lie.
    std::string geometry() const
    {
        std::string out;
        for (const QWidget *w : {static_cast<const QWidget *>(statusList), static_cast<const QWidget *>(cycleList),
                                 static_cast<const QWidget *>(check)}) {
            const QRect g = w->geometry();
            out += w->objectName().toStdString() + ' ' + std::to_string(g.x()) + ',' + std::to_string(g.y()) + ' '
                   + std::to_string(g.width()) + 'x' + std::to_string(g.height()) + '\n';
        }
        return out + "read min " + std::to_string(read->minimumWidth());
    }

    QLabel *status, *cycle;
    QComboBox *statusList, *cycleList;
    QPushButton *check, *read;
};

int textEnd(const QLabel *label)
{
    return label->x() + label->fontMetrics().horizontalAdvance(label->text());
}

class CaptionRoomTest : public RussianCatalogueTest
{
protected:
    CaptionRoomTest() : RussianCatalogueTest(CaptionRoomPo) {}
};

TEST_F(CaptionRoomTest, ControlsMakeRoomForLongerCaptionsAndASwitchGivesAFreshStart)
{
    SwitchLanguage(nullptr, 7, false);
    const int captionWidth = QLabel().fontMetrics().horizontalAdvance(_("Status"));
    SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    const int listLeft = 10 + captionWidth + 2;
    CaptionWindow english(captionWidth);
    // The design leaves the English captions room: nothing moves.
    const std::string column = std::to_string(listLeft) + ",10 " + std::to_string(300 - listLeft) + "x26\n"
                               + "cycleList " + std::to_string(listLeft) + ",40 " + std::to_string(300 - listLeft);
    EXPECT_EQ(english.geometry(), "statusList " + column + "x26\ncheck 10,80 120x28\nread min 150");

    SwitchLanguage(nullptr, 7, false);
    CaptionWindow russian(captionWidth);
    // The column starts after the longest caption, each list keeping its
    // right edge; the buttons hold their captions with room on either side.
    const int columnLeft = textEnd(russian.status) + CaptionGap;
    ASSERT_GT(columnLeft, listLeft);
    for (const QComboBox *list : {russian.statusList, russian.cycleList}) {
        EXPECT_EQ(list->x(), columnLeft) << list->objectName().toStdString();
        EXPECT_EQ(list->geometry().right(), 299) << list->objectName().toStdString();
    }
    for (const QPushButton *button : {russian.check, russian.read}) {
        const int needed = button->fontMetrics().horizontalAdvance(button->text()) + 2 * CaptionPadding;
        EXPECT_EQ(button->minimumWidth(), needed) << button->objectName().toStdString();
    }
    EXPECT_EQ(russian.check->width(), russian.check->minimumWidth());
    EXPECT_EQ(russian.check->x(), 10);

    // A switch gives what a start in the language gives, both ways.
    SwitchLanguage(&english, 7, false);
    EXPECT_EQ(english.geometry(), russian.geometry());
    SwitchLanguage(&russian, DefaultLanguageIndex, false);
    CaptionWindow fresh(captionWidth);
    EXPECT_EQ(russian.geometry(), fresh.geometry());
}

} // namespace
