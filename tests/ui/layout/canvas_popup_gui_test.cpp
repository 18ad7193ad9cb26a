// The canvas's popup menu of image commands, opened by a right press and
// read from its actions: what a model shows, what the image under the
// pointer allows, and what a click reports.

#include "ui/layout/img_size_move.h"

#include "canvas_test_support.h"
#include "layout_fixture.h"

#include "model/translation.h"
#include "ui/layout/popup_rules.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <memory>

namespace {

// Fixture: a 640x360 canvas at 100 % in a 700x420 host, so canvas pixels are LED pixels; id 0
// covers 0..300 x 0..200 and id 1 covers 320..620 x 100..300, leaving empty screen at the top
// right, and every areaCommand is recorded in commands.
class CanvasPopupTest : public CanvasModelTest
{
protected:
    void SetUp() override
    {
        CanvasModelTest::SetUp();
        // canvas is still null here, so useModel only sets the range.
        useModel(layoutRange(1, 4));
        m_edited = layoutSet(4, {OpenP123, OpenP123, 0, 0});
        m_edited.LED_W = 640;
        m_edited.LED_H = 360;
        m_host = std::make_unique<QWidget>();
        m_host->resize(700, 420);
        m_host->show();
        // The canvas is parented to m_host, which deletes it when reset in TearDown.
        canvas = new TImgSizeMove(description(640, 360, 0, 1), m_host.get(), &modelRange);
        canvas->setEditedParaAccessor([this] { return &m_edited; });
        canvas->zoom(100);
        // Called with every bit of its argument set; the tests then vary only the model and the
        // edited values.
        canvas->Init_PopmenuVisible(0xFFFFFFFFu);
        QObject::connect(canvas, &TImgSizeMove::areaCommand, canvas,
                         [this](int tag, int id) { commands.emplace_back(tag, id); });
        canvas->addarea(0, 0, 0, 300, 200, 0, QStringLiteral("Image 1"), true, 0xB87B2D);
        canvas->addarea(1, 320, 100, 300, 200, 0, QStringLiteral("Image 2"), true, 0x2087F0);
    }

    void TearDown() override
    {
        // An open menu is hidden before the host and canvas go.
        if (QMenu *menu = canvas->fpopumenu())
            menu->hide();
        m_host.reset();
        CanvasModelTest::TearDown();
    }

    // Replaces the model and, once a canvas exists, reruns Init_PopmenuVisible so the menu is
    // rebuilt for that range.
    void useModel(const tag_KSMRange &range)
    {
        modelRange = range;
        if (canvas)
            canvas->Init_PopmenuVisible(0xFFFFFFFFu);
    }

    // A right press at p (canvas pixels are LED pixels at 100 %): the menu
    // it opens.
    QMenu *rightPress(QPoint p)
    {
        QTest::mousePress(canvas, Qt::RightButton, {}, p);
        QTest::mouseRelease(canvas, Qt::RightButton, {}, p);
        // Lets the menu opened by the press be shown before it is read.
        QApplication::processEvents();
        QMenu *menu = canvas->fpopumenu();
        EXPECT_TRUE(menu && menu->isVisible());
        return menu;
    }

    static QAction *item(QMenu *menu, int index) { return menu->actions().at(index); }
    static QList<QAction *> subs(QMenu *menu, int index) { return item(menu, index)->menu()->actions(); }
    // Indices of actions a user sees: visible and not separators; enabled narrows these to enabled
    // ones, and checked returns the first checked index or -1.
    static std::vector<int> shown(QMenu *menu)
    {
        std::vector<int> out;
        for (int i = 0; i < menu->actions().size(); ++i)
            if (menu->actions().at(i)->isVisible() && !menu->actions().at(i)->isSeparator())
                out.push_back(i);
        return out;
    }
    static std::vector<int> enabled(QMenu *menu)
    {
        std::vector<int> out;
        for (int i : shown(menu))
            if (menu->actions().at(i)->isEnabled())
                out.push_back(i);
        return out;
    }
    static int checked(const QList<QAction *> &items)
    {
        for (int i = 0; i < items.size(); ++i)
            if (items[i]->isChecked())
                return i;
        return -1;
    }

    TKSM_para m_edited;
    std::unique_ptr<QWidget> m_host;
    TImgSizeMove *canvas = nullptr;
    std::vector<std::pair<int, int>> commands;
};

TEST_F(CanvasPopupTest, ItemsFollowTheModel)
{
    // (400,200) lies in the area with id 1.
    QMenu *menu = rightPress({400, 200});
    ASSERT_EQ(menu->actions().size(), PopupItemCount);
    EXPECT_EQ(shown(menu), (std::vector<int>{0, 2, 3, 8, 9, 10, 11, 12, 15, 17}));
    EXPECT_EQ(item(menu, PopupBringFront)->text(), QStringLiteral("Bring to front(Selected image)"));
    menu->hide();

    // One image: neither "New image" nor the order nor "Close image".
    tag_KSMRange one = layoutRange(1, 1);
    one.Range_Window[0].Win_Rotation = 0;
    one.Range_TestPattern = 3;
    one.Range_CustNameEnable = true;
    useModel(one);
    menu = rightPress({100, 100});
    EXPECT_EQ(shown(menu), (std::vector<int>{10, 11, 12, 14, 15}));
    const QList<QAction *> patterns = subs(menu, PopupPattern);
    std::vector<QString> patternShown;
    for (QAction *a : patterns)
        if (a->isVisible())
            patternShown.push_back(a->text());
    EXPECT_EQ(patternShown, (std::vector<QString>{"Close", "Pattern 1", "Pattern 2", "Pattern 3"}));
}

TEST_F(CanvasPopupTest, StateOfTheImageUnderThePointer)
{
    m_edited.GetWindow_Paras(1).Win_Type = OpenP123 | 0x0100 | 2; // black screen, mirrored vertically
    m_edited.Static_Frame = 0x0002;
    QMenu *menu = rightPress({400, 200});
    EXPECT_EQ(canvas->popMenuWinId(), 1);
    // The checked sub-items must read back the window state and Static_Frame set above, at these
    // exact indices.
    EXPECT_EQ(checked(subs(menu, PopupOutput)), 1);
    EXPECT_EQ(checked(subs(menu, PopupRotation)), 2);
    EXPECT_EQ(checked(subs(menu, PopupFreeze)), 1);
    EXPECT_TRUE(item(menu, PopupClose)->isEnabled());
    menu->hide();

    // (50,50) lies in the area with id 0, whose Close stays disabled.
    menu = rightPress({50, 50});
    EXPECT_EQ(canvas->popMenuWinId(), 0);
    EXPECT_FALSE(item(menu, PopupClose)->isEnabled()) << "image 1 cannot be closed";
    menu->hide();

    // On empty screen only "New image" can be chosen; it reports tag 14 on window 0.
    menu = rightPress({630, 20});
    EXPECT_EQ(canvas->popMenuWinId(), -1);
    EXPECT_EQ(enabled(menu), (std::vector<int>{0}));
    item(menu, PopupNew)->trigger();
    EXPECT_EQ(commands, (std::vector<std::pair<int, int>>{{14, 0}}));
}

TEST_F(CanvasPopupTest, HotSpareEntriesOfTheImagesMask)
{
    tag_KSMRange range = layoutRange(1, 4);
    range.Range_Window[1].Win_Hotspare_Source = 0b0010010; // entries 1 and 4
    useModel(range);
    // The window's hot spare is stored as a Source_Array entry plus one; entry 4 is in its mask.
    m_edited.GetWindow_Paras(1).Win_HotSpare = Word(range.Source_Array[4] + 1);
    QMenu *menu = rightPress({400, 200});
    QList<QAction *> spare = subs(menu, PopupHotSpare);
    std::vector<QString> names;
    for (QAction *a : spare)
        if (a->isVisible())
            names.push_back(a->text());
    EXPECT_EQ(names, (std::vector<QString>{"None", "DP2", "DVI1"}));
    EXPECT_EQ(checked(spare), 2);
    // Triggering an entry reports TagHotSpareNone plus its index, with the id of the window under
    // the pointer.
    spare[2]->trigger();
    EXPECT_EQ(commands, (std::vector<std::pair<int, int>>{{TagHotSpareNone + 2, 1}}));
    menu->hide();

    // A hot spare outside the mask checks "None".
    m_edited.GetWindow_Paras(1).Win_HotSpare = Word(range.Source_Array[3] + 1);
    menu = rightPress({400, 200});
    EXPECT_EQ(checked(subs(menu, PopupHotSpare)), 0);
}

TEST_F(CanvasPopupTest, Family0OverlayAndTheLocalOrderCommands)
{
    // Model family 0 with two images and the graphic overlay switched on.
    useModel(layoutRange(0, 2));
    m_edited.Graphic_Switch = 1;
    m_edited.Graphic_BackColor = 2;
    QMenu *menu = rightPress({50, 50});
    EXPECT_EQ(item(menu, PopupBringFront)->text(), QStringLiteral("Bring to front"));
    // With the overlay on, New image and both order items are disabled and the front item loses
    // its suffix, while the text colour item is enabled.
    for (int i : {PopupNew, PopupBringFront, PopupSendBack})
        EXPECT_FALSE(item(menu, i)->isEnabled()) << i;
    EXPECT_TRUE(item(menu, PopupTextColor)->isEnabled());
    EXPECT_EQ(checked(subs(menu, PopupTextColor)), 2);
    menu->hide();

    // Without the overlay, "Bring to front" is the canvas's own.
    m_edited.Graphic_Switch = 0;
    menu = rightPress({50, 50});
    // Position 1 holds id 0 before the commands; Bring to front leaves it there, Send to back
    // moves it to position 0, and neither emits areaCommand.
    ASSERT_EQ(canvas->getareaid(1), 0);
    item(menu, PopupBringFront)->trigger();
    EXPECT_EQ(canvas->getareaid(1), 0);
    item(menu, PopupSendBack)->trigger();
    EXPECT_EQ(canvas->getareaid(0), 0);
    EXPECT_TRUE(commands.empty());
}

TEST_F(CanvasPopupTest, Snapshots)
{
    // Each pass switches language and retranslates the popup, then writes the menu and its
    // rotation submenu, opened by hand at the menu's right edge.
    for (int language : {DefaultLanguageIndex, 2}) {
        SwitchLanguage(nullptr, language, false);
        canvas->Change_popumenuLanguage();
        QMenu *menu = rightPress({400, 200});
        const QString suffix = language == DefaultLanguageIndex ? QStringLiteral("en") : QStringLiteral("zh");
        writeSnapshot(*menu, QStringLiteral("canvas_popup_%1").arg(suffix));
        QMenu *rotation = item(menu, PopupRotation)->menu();
        rotation->popup(menu->mapToGlobal(QPoint(menu->width(), 0)));
        QApplication::processEvents();
        writeSnapshot(*rotation, QStringLiteral("canvas_popup_rotation_%1").arg(suffix));
        rotation->hide();
        menu->hide();
    }
    // Returns to the default language and retranslates, so later tests start in it.
    SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    canvas->Change_popumenuLanguage();
}

} // namespace
