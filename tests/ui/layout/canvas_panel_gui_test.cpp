/*
 * Drives a shown TCanvasPanel with gtest to check its controls, the zoom bar and its label, how
 * the canvas is fitted to and placed in the scroll area, and how canvas reports reach the panel's
 * signals. Each test gets a fresh panel from the fixture, bound to the fixture's modelRange and
 * shown at 800x600, with the bar and label found by object name. Canvases come from createCanvas
 * or rebuildCanvas with a description from the shared support. Expected placements are computed
 * with fitScale against host(), so the checks follow whatever space the panel leaves for the
 * picture. The snapshot test writes pictures for a person to look at.
 */
#include "ui/layout/canvas_panel.h"

#include "canvas_test_support.h"
#include "model/tables.h"
#include "model/translation.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <memory>

// Fixture: one shown panel per test; bar and label are children owned by the panel, so they are
// valid only while panel lives.
class CanvasPanelTest : public CanvasModelTest
{
protected:
    void SetUp() override
    {
        CanvasModelTest::SetUp();
        panel = std::make_unique<TCanvasPanel>();
        // The panel keeps the base fixture's modelRange by address; the panel member is destroyed
        // before the base's members, so the range outlives it.
        panel->setModelRange(&modelRange);
        panel->resize(800, 600);
        // The panel is shown so that geometry, hidden state and enabled state read as they do in
        // the window.
        panel->show();
        bar = panel->findChild<QSlider *>(QStringLiteral("advtrckbr_SizeMove"));
        label = panel->findChild<QLabel *>(QStringLiteral("lbl_SizeMove"));
        // Asserting in SetUp ends the test before any body dereferences a missing control.
        ASSERT_TRUE(bar && label);
    }

    // The size fitScale is given in these tests: the viewport size the scroll area offers when no
    // scroll bars are shown.
    QSize host() const { return panel->scrlbx_Picture()->maximumViewportSize(); }

    std::unique_ptr<TCanvasPanel> panel;
    QSlider *bar = nullptr;
    QLabel *label = nullptr;
};

TEST_F(CanvasPanelTest, ControlsAsTheWindowHasThem)
{
    EXPECT_EQ(panel->findChild<QScrollArea *>(QStringLiteral("scrlbx_Picture")), panel->scrlbx_Picture());
    auto *prompt = panel->findChild<QWidget *>(QStringLiteral("rzpnl_Prompt"));
    auto *board = panel->findChild<QWidget *>(QStringLiteral("rzpnl_DrawBoard_SizeMove"));
    ASSERT_TRUE(prompt && board);
    // geometry().bottom() and right() are inclusive, hence the -1 when checking that the prompt
    // sits at the panel's foot and the board at the prompt's right end.
    EXPECT_EQ(prompt->height(), 36);
    EXPECT_EQ(prompt->geometry().bottom(), panel->height() - 1) << "under the picture";
    EXPECT_EQ(board->width(), 102);
    EXPECT_EQ(board->geometry().right(), prompt->width() - 1) << "on the right of the prompt line";
    // Before any canvas exists the label shows a bare 25% while the bar rests at its minimum 8,
    // hidden, disabled and unfocusable.
    EXPECT_EQ(label->text(), QStringLiteral("25%"));
    EXPECT_TRUE(label->alignment() & Qt::AlignRight);
    EXPECT_EQ(bar->minimum(), 8);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 8);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_EQ(bar->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(panel->fImgSizeMove(), nullptr);
}

TEST_F(CanvasPanelTest, ScaleDisplayKeepsToTheBarsRange)
{
    // A width that first reaches the host at 121 %: the fit is 120.
    const int width120 = (host().width() * 100 + 120) / 121;
    struct Case {
        const char *name;
        int w, h, scale;
        const char *text;
    };
    // Worked example for width120: with a host 780 wide it is (78000+120)/121 = 645, and 645 at
    // 120 % is 774, inside the host, while at 121 % it is over 780.
    const Case cases[] = {
        {"fit of 5 shows 8", 20000, 20000, 5, "Scale: 8%"},
        {"fit of 120 shows 100", width120, 10, 120, "Scale: 100%"},
        {"fit within the range", 1920, 1080, fitScale(1920, 1080, host().width(), host().height()).imgscale, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case creates a new canvas, so the scale is read through fImgSizeMove rather than a
        // kept pointer.
        panel->createCanvas(description(c.w, c.h, 1, 4));
        ASSERT_EQ(panel->fImgSizeMove()->fscale(), c.scale);
        // A null text means the label is expected to show the scale unchanged.
        const QString text = c.text ? QString::fromLatin1(c.text) : QStringLiteral("Scale: %1%").arg(c.scale);
        EXPECT_EQ(label->text(), text);
        // The bar is clamped to its 8..100 range in every case, while the label's text is clamped
        // only as the case table says.
        EXPECT_EQ(bar->value(), std::clamp(c.scale, 8, 100));
    }
}

TEST_F(CanvasPanelTest, ResizingRefitsAndRecentres)
{
    // The same canvas pointer is kept across resizes, so each pass also checks that the panel
    // refits that canvas rather than replacing it.
    TImgSizeMove *canvas = panel->createCanvas(description(1920, 1080, 1, 4));
    for (const QSize size : {QSize(500, 400), QSize(1200, 500), QSize(800, 600)}) {
        panel->resize(size);
        // Delivers the resize to the scroll area first; without it host() could still report the
        // previous size.
        QApplication::processEvents();
        const showrectinfo fit = fitScale(1920, 1080, host().width(), host().height());
        EXPECT_EQ(canvas->placement(), fit) << size.width() << 'x' << size.height();
        EXPECT_EQ(canvas->geometry(), QRect(fit.imgleft, fit.imgtop, fit.imgwidth, fit.imgheight));
        EXPECT_EQ(label->text(), QStringLiteral("Scale: %1%").arg(fit.imgscale));
    }
}

TEST_F(CanvasPanelTest, ZoomBarZoomsOnReleaseOrEnterAndRebuildReturnsToTheFit)
{
    TImgSizeMove *canvas = panel->createCanvas(description(1920, 1080, 1, 4));
    const int fit = canvas->fscale();
    // The window never offers the bar; a test may.
    bar->setEnabled(true);
    bar->show();

    // Setting the value only changes the label; the zoom waits for a release or Return.
    bar->setValue(50);
    EXPECT_EQ(label->text(), QStringLiteral("Scale: 50%"));
    EXPECT_EQ(canvas->fscale(), fit) << "moving the bar alone does not zoom";
    // The press and release at the bar's left end may move its value themselves, so the zoom is
    // compared with the value the bar holds after release, not with 50.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, bar->height() / 2));
    EXPECT_EQ(canvas->fscale(), fit);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(2, bar->height() / 2));
    EXPECT_EQ(canvas->fscale(), bar->value());

    bar->setValue(30);
    QTest::keyClick(bar, Qt::Key_Return);
    EXPECT_EQ(canvas->fscale(), 30);
    EXPECT_EQ(label->text(), QStringLiteral("Scale: 30%"));
    // After zooming to 30 % the scroll area's content widget has been sized for the canvas.
    EXPECT_GT(panel->scrlbx_Picture()->widget()->width(), 0);

    // An area is added so the rebuild can be seen to remove it: rebuildCanvas keeps the same
    // canvas object but returns it to the fit with no areas.
    canvas->addarea(0, 0, 0, 500, 500, 0, QString(), true, WindowAreaColors[0]);
    panel->rebuildCanvas(canvas->finputinfo());
    EXPECT_EQ(panel->fImgSizeMove(), canvas);
    EXPECT_EQ(canvas->fscale(), fit);
    EXPECT_EQ(canvas->areas().count(), 0);
    EXPECT_EQ(label->text(), QStringLiteral("Scale: %1%").arg(fit));
}

TEST_F(CanvasPanelTest, AZoomPastTheHostScrollsInsteadOfCutting)
{
    TImgSizeMove *canvas = panel->createCanvas(description(1920, 1080, 1, 4));
    // At 100 % the canvas is at the origin at its full 1920x1080 and the scroll area's content is
    // at least as large, so the rest is reached by scrolling.
    canvas->zoom(100);
    const QWidget *content = panel->scrlbx_Picture()->widget();
    EXPECT_EQ(canvas->geometry(), QRect(0, 0, 1920, 1080));
    EXPECT_GE(content->width(), 1920);
    EXPECT_GE(content->height(), 1080);
}

TEST_F(CanvasPanelTest, ReportsReachTheHostThroughThePanel)
{
    TKSM_para edited;
    openWindows(edited, {0});
    // The accessor returns a pointer to this local, valid only for the test body.
    panel->setEditedParaAccessor([&edited] { return &edited; });
    std::vector<int> selects;
    std::vector<TAreaChangeInfo> changes;
    QObject::connect(panel.get(), &TCanvasPanel::areaSelect, panel.get(), [&](int id, int) { selects.push_back(id); });
    QObject::connect(panel.get(), &TCanvasPanel::areaChange, panel.get(),
                     [&](int status, TAreaChangeInfo info) {
                         // Only reports with status 0 are collected.
                         if (status == 0)
                             changes.push_back(info);
                     });
    TImgSizeMove *canvas = panel->createCanvas(description(1920, 1080, 1, 4));
    // At 25 % each canvas pixel stands for four LED pixels.
    canvas->zoom(25);

    // A drag from (10,10) to (110,60) on empty screen spans 100x50 canvas pixels; times four that
    // is the 40, 40, 400, 200 expected in the change, and the selection report carries -1.
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(10, 10));
    QApplication::processEvents();
    QTest::mouseMove(canvas, QPoint(110, 60));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(110, 60));
    EXPECT_EQ(selects, std::vector<int>{-1});
    EXPECT_EQ(changes, (std::vector<TAreaChangeInfo>{{1, 40, 40, 400, 200}}));
}

// Pictures for a person to look at: a cross split with an image that has a
// signal and is selected, and one mirrored both ways without a signal; the
// same while the first is dragged; the panel in English and in Chinese.
TEST_F(CanvasPanelTest, Snapshot)
{
    TKSM_para edited;
    openWindows(edited, {0, 1});
    panel->setEditedParaAccessor([&edited] { return &edited; });
    panel->resize(900, 560);
    TImgSizeMove *canvas = panel->createCanvas(description(1920, 1080, 1, 4));
    panel->applyThemeColors();
    canvas->addarea(0, 0, 0, 1100, 620, 0, QStringLiteral("Image 1\nHDMI1 1920x1080@60Hz"), true,
                    WindowAreaColors[0]);
    canvas->addarea(1, 760, 380, 1000, 600, 3, QStringLiteral("Image 2\nDVI1\nNo signal"), false,
                    WindowAreaColors[1]);
    // The asserts confirm that area 0 is the selected one before any picture is taken.
    canvas->seteareafront(0);
    ASSERT_EQ(canvas->areas().count(), 2);
    ASSERT_EQ(canvas->areas().idAt(canvas->fselectid()), 0);
    writeSnapshot(*canvas, QStringLiteral("canvas"));
    writeSnapshot(*panel, QStringLiteral("canvas_panel"));

    // The drag starts at the centre of the selected area's shown rectangle and is captured before
    // release.
    const TRect shown = canvas->areas().at(canvas->fselectid()).showrect;
    const QPoint middle((shown.Left + shown.Right) / 2, (shown.Top + shown.Bottom) / 2);
    QTest::mousePress(canvas, Qt::LeftButton, {}, middle);
    QTest::mouseMove(canvas, middle + QPoint(60, 40));
    writeSnapshot(*canvas, QStringLiteral("canvas_drag"));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, middle + QPoint(60, 40));

    // A new window drawn on empty screen (image 3 is closed).
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(20, 300));
    QTest::mouseMove(canvas, QPoint(300, 440));
    writeSnapshot(*canvas, QStringLiteral("canvas_band"));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(300, 440));

    // The other splice modes, each with one area mirrored another way.
    struct Mode {
        const char *name;
        int mode, outputs, mirror;
    };
    // rebuildCanvas clears the areas but keeps the same canvas, so each mode's picture holds only
    // the one area added after it.
    const Mode modes[] = {{"single", 0, 1, 1}, {"vertical", 2, 3, 2}, {"horizontal", 3, 4, 0}, {"copy", 4, 4, 1}};
    for (const Mode &m : modes) {
        panel->rebuildCanvas(description(1920, 1080, m.mode, m.outputs));
        canvas->addarea(0, 300, 200, 1200, 700, m.mirror, QStringLiteral("Image 1\nHDMI1"), true, WindowAreaColors[0]);
        writeSnapshot(*canvas, QStringLiteral("canvas_") + QLatin1String(m.name));
    }

    // The language is saved and restored after, so the panel and later tests are left in it; once
    // retranslated the label must no longer match the English text.
    const QString language = currentLanguage();
    useLanguage(QStringLiteral("zh_CN"));
    panel->retranslateUi();
    EXPECT_NE(label->text(), QStringLiteral("Scale: %1%").arg(canvas->fscale()));
    writeSnapshot(*panel, QStringLiteral("canvas_panel_zh_CN"));
    useLanguage(language);
    panel->retranslateUi();
}
