// The image windows in the main window, demo mode on a two-image model of
// family 1: a typed size reaches the canvas, a drag on the canvas reaches the
// edits and the device-state set, the popup's commands act on the image, and
// the current image is the one the image menu marks and the canvas shows on
// top, whichever way it was chosen.

#include "ui/shell/main_window.h"

#include "model/device_lookup.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/theme_palette.h"
#include "model/translation.h"
#include "ui/layout/image_windows.h"
#include "ui/layout/layout_page.h"
#include "ui/common/current_device.h"
#include "ui/common/spin_edit.h"
#include "ui/support/main_window_harness.h"
#include "ui/support/page_checks.h"
#include "ui/support/snapshot.h"

#include "canvas_pixel_checks.h"

#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr Word TwoImageModel = 23890;  // family 1, two images, offered for demo mode
constexpr Word FourImageModel = 25682; // family 2, four images, offered for demo mode

// An image window as the test opens it: where it lies on the 1920 x 1080
// screen, and whether its source has a signal (1920 x 1080 at 60 Hz).
struct OpenImage {
    Word x, y, w, h;
    bool signal = true;
};

class ImageWindowsWindowTest : public testing::Test
{
protected:
    void TearDown() override { SwitchLanguage(nullptr, DefaultLanguageIndex, false); }

    // The window in demo mode on model, the layout page shown, the images
    // open in both sets and drawn (by default both images of the two-image
    // model).
    std::unique_ptr<TFKSM_Main> open(int language = DefaultLanguageIndex, ThemeId theme = ThemeDark,
                                     Word model = TwoImageModel,
                                     const std::vector<OpenImage> &images = {{0, 0, 1280, 720},
                                                                             {960, 540, 640, 360}})
    {
        harness.writeSettings(
            QStringLiteral(R"({"LanguageID": %1, "ColorID": %2, "KSM_Demo": true, "KSM_Type": %3})")
                .arg(language)
                .arg(int(theme))
                .arg(model)
                .toUtf8());
        auto window = harness.make();
        window->show();
        QApplication::processEvents();
        EXPECT_TRUE(window->session().DemoMode);
        TKSM_Data *device = CurrentDevice(window->session());
        EXPECT_NE(device, nullptr);
        if (!device)
            return window;
        TKSM_para &set = device->KSM_Para;
        ShapeParaToModel(window->session(), set);
        const Word count = Word(images.size());
        while (set.Window_ParaCount() < count)
            set.AddWindow_Para(TKSM_para_Window());
        set.LED_W = 1920;
        set.LED_H = 1080;
        for (Word n = 0; n < count; ++n) {
            const OpenImage &image = images[n];
            TKSM_para_Window &w = set.GetWindow_Paras(n);
            w.Win_Type = 0x0800;
            w.Win_X = image.x;
            w.Win_Y = image.y;
            w.Win_W = image.w;
            w.Win_H = image.h;
            w.Win_Source = window->session().CurrentModelRange.Source_Array.empty()
                               ? Word(0)
                               : window->session().CurrentModelRange.Source_Array[0];
            w.Win_Source_W = image.signal ? 1920 : 0;
            w.Win_Source_H = image.signal ? 1080 : 0;
            w.Win_Source_Freq = image.signal ? 60 : 0;
        }
        device->KSM_FilePara.Assign(set);
        // What showing the set does on the layout page.
        LayoutPage *page = window->findChild<LayoutPage *>();
        bool changed = false;
        page->Init_WindowRange(device->KSM_FilePara);
        page->Check_WindowParas(device->KSM_FilePara, TKSM_para(), false, changed);
        window->Init_InputInfo(device->KSM_FilePara);
        window->rebuildCanvas();
        // The controls follow the images now open.
        window->Init_Enablechange(window->session().DemoMode, true);
        for (Word n = 0; n < count; ++n) {
            window->Draw_WindowArea(device->KSM_FilePara, n);
            const TKSM_para_Window &w = device->KSM_FilePara.GetWindow_Paras(n);
            window->imageWindows().Show_WindowSource(n, w.Win_Source);
            window->imageWindows().Show_WindowRotation(n, w.Win_Type);
        }
        window->findChild<QTabWidget *>(QStringLiteral("rzpgcntrl_Settings"))
            ->setCurrentWidget(window->findChild<QWidget *>(QStringLiteral("rztbsht_Winlayout")));
        QApplication::processEvents();
        return window;
    }

    static TRect areaRect(TFKSM_Main &window, int id)
    {
        const AreaList &areas = window.canvas()->areas();
        const int index = areas.indexOf(id);
        return index < 0 ? TRect{} : areas.at(index).originalrect;
    }

    MainWindowHarness harness;
};

TEST_F(ImageWindowsWindowTest, TypingAnImagesWidthResizesItsArea)
{
    auto window = open();
    ASSERT_NE(window->canvas(), nullptr);
    ASSERT_EQ(areaRect(*window, 1), (TRect{960, 540, 1600, 900}));
    window->findChild<QTabWidget *>(QStringLiteral("rzpgcntrl_Winlayout"))->setCurrentIndex(1);
    auto *edit = window->findChild<SpinEdit *>(QStringLiteral("RzSpinEditEx_layout_Win2_W"));
    ASSERT_NE(edit, nullptr);
    edit->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(edit, QStringLiteral("800"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
    EXPECT_EQ(areaRect(*window, 1), (TRect{960, 540, 1760, 900}));
    EXPECT_EQ(window->state().m_Win_Changed, 0x0002);
    EXPECT_TRUE(harness.worker.requests.empty());
}

TEST_F(ImageWindowsWindowTest, PopupCommandsActOnTheImageUnderThePointer)
{
    auto window = open();
    TImgSizeMove *canvas = window->canvas();
    ASSERT_NE(canvas, nullptr);
    canvas->Init_PopmenuVisible(0xFFFFFFFFu); // what the model configuration does
    const TRect shown = canvas->areas().at(canvas->areas().indexOf(1)).showrect;
    const QPoint inside((shown.Left + shown.Right) / 2, (shown.Top + shown.Bottom) / 2);
    QTest::mousePress(canvas, Qt::RightButton, {}, inside);
    QApplication::processEvents();
    QMenu *menu = canvas->fpopumenu();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(window->state().m_Current_WinNum, 1) << "the pressed image became current";
    menu->actions().at(17)->trigger(); // "Close image"
    menu->hide();
    TKSM_Data *device = CurrentDevice(window->session());
    EXPECT_EQ(device->KSM_Para.GetWindow_Paras(1).Win_Type & 0x0800, 0) << "demo mode: at once";
    EXPECT_EQ(canvas->areas().indexOf(1), -1);
    EXPECT_EQ(window->state().m_Current_WinNum, 0);
}

TEST_F(ImageWindowsWindowTest, TheCurrentImageAloneIsMarkedAndOnTop)
{
    auto window = open();
    TImgSizeMove *canvas = window->canvas();
    ASSERT_NE(canvas, nullptr);
    const auto imageItem = [&](int n) {
        return window->findChild<QAction *>(QStringLiteral("mni_Win%1_Source").arg(n + 1));
    };
    const auto marked = [&] {
        std::vector<int> images;
        for (int n = 0; n < 4; ++n) {
            if (imageItem(n) && imageItem(n)->isChecked())
                images.push_back(n);
        }
        return images;
    };
    EXPECT_EQ(marked(), std::vector<int>{0}) << "a fresh start";

    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("rzpgcntrl_Winlayout"));
    ASSERT_NE(tabs, nullptr);
    struct Way {
        const char *name;
        std::function<void(int)> choose;
    };
    const Way ways[] = {
        {"its tab",
         [&](int n) {
             QTabBar *bar = tabs->tabBar();
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(n).center());
         }},
        {"the image menu", [&](int n) { imageItem(n)->trigger(); }},
        {"a press on the canvas",
         [&](int n) {
             // Where the image lies on top.
             const AreaList &areas = canvas->areas();
             const TRect shown = areas.at(areas.indexOf(n)).showrect;
             for (int y = shown.Top + 4; y < shown.Bottom; y += 4) {
                 for (int x = shown.Left + 4; x < shown.Right; x += 4) {
                     if (areas.hitTest(x, y) == areas.indexOf(n)) {
                         QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(x, y));
                         QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(x, y));
                         return;
                     }
                 }
             }
             ADD_FAILURE() << "image " << n + 1 << " has no place of its own";
         }},
    };
    for (const Way &way : ways) {
        for (const int n : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "image " << n + 1 << " by " << way.name);
            way.choose(n);
            QApplication::processEvents();
            EXPECT_EQ(window->state().m_Current_WinNum, n);
            EXPECT_EQ(marked(), std::vector<int>{n});
            EXPECT_EQ(canvas->getareaid(canvas->areas().count() - 1), n) << "on top";
            for (const CaptionLeak &leak : coveredCaptionLeaks(*canvas))
                EXPECT_EQ(leak.pixels, 0) << "image " << leak.id + 1 << "'s caption shows through the current image";
        }
    }
}

// Four images on a four-image model, made current by their tabs so that
// they lie, from the bottom up, as images 2, 3, 1 and 4: image 4's top edge
// runs through image 1's third line, its caption box over that line's end.
// Nothing of a lower image's caption shows inside an image above it, nor
// along a line that such an image reaches, over that image's width, and a
// glyph its edge runs through shows whole or not at all; each line of a
// caption that shows is painted in one colour, which reads 4.5:1 on every
// fill really under it, as painted, where some colour does, and else reads
// best; with each image on top in turn. In every checked language and theme.
TEST_F(ImageWindowsWindowTest, NothingOfACoveredCaptionShowsAndShownCaptionsRead)
{
    const std::vector<OpenImage> images = {
        {0, 270, 1920, 810, true}, {0, 0, 960, 540, false}, {480, 135, 960, 540, false}, {720, 440, 960, 540, false}};
    for (const CheckedLanguage &language : CheckedLanguages) {
        for (const ThemeId theme : {ThemeDark, ThemeGray, ThemeClassical}) {
            SCOPED_TRACE(testing::Message() << language.code << " theme " << int(theme));
            auto window = open(language.index, theme, FourImageModel, images);
            TImgSizeMove *canvas = window->canvas();
            ASSERT_NE(canvas, nullptr);
            ASSERT_EQ(canvas->areas().count(), 4);
            QTabBar *tabs = window->findChild<QTabWidget *>(QStringLiteral("rzpgcntrl_Winlayout"))->tabBar();
            const auto makeCurrent = [&](int n) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(n).center());
                QApplication::processEvents();
            };
            for (const int n : {1, 2, 0, 3})
                makeCurrent(n);
            ASSERT_EQ(window->state().m_Current_WinNum, 3);
            const AreaList &areas = canvas->areas();
            ASSERT_EQ((std::vector<int>{areas.idAt(0), areas.idAt(1), areas.idAt(2), areas.idAt(3)}),
                      (std::vector<int>{1, 2, 0, 3}));
            // The case is the one it stands for: image 4 reaches into
            // image 1's lines without covering them all.
            const QRect image4 = canvasRect(areas.at(3).showrect);
            const std::vector<QRect> lines = canvas->drawnTexts().captions.at(0);
            ASSERT_GE(lines.size(), 3u);
            EXPECT_TRUE(image4.intersects(lines[2]) && lines[2].top() < image4.top()) << "an edge through a line";
            EXPECT_LT(lines[2].left(), image4.left());
            snapshot(canvas, QStringLiteral("image_windows_four_%1_theme%2").arg(QLatin1String(language.code))
                                 .arg(int(theme)));
            for (const CaptionLeak &leak : coveredCaptionLeaks(*canvas))
                EXPECT_EQ(leak.pixels, 0) << "image " << leak.id + 1 << "'s caption shows under an image above";

            for (const int front : {3, 0, 1, 2}) {
                makeCurrent(front);
                ASSERT_EQ(areas.idAt(areas.count() - 1), front);
                for (int index = 0; index < areas.count(); ++index) {
                    const int id = areas.at(index).id;
                    const CaptionPaint paint =
                        captionPaint(renderCaption(*canvas, index), *canvas, index, outputFrames(*canvas));
                    EXPECT_EQ(paint.strays, 0) << "image " << front + 1 << " on top: image " << id + 1
                                               << "'s caption at " << paint.firstStray.x() << ','
                                               << paint.firstStray.y() << " is not one text colour";
                    EXPECT_GE(paint.weakest, TextContrast)
                        << "image " << front + 1 << " on top: image " << id + 1 << ": "
                        << paint.weakestPair.toStdString();
                    EXPECT_EQ(paint.notBest, 0) << "image " << front + 1 << " on top: image " << id + 1 << ": "
                                                << paint.notBestLine.toStdString();
                    QPoint cut;
                    EXPECT_EQ(partGlyphs(*canvas, index, &cut), 0) << "image " << front + 1 << " on top: image "
                                                                  << id + 1 << "'s caption shows part of a glyph at "
                                                                  << cut.x() << ',' << cut.y();
                }
            }
            window->close();
        }
    }
}

// Image 1 current, over image 2's caption, in every checked language and
// theme.
TEST_F(ImageWindowsWindowTest, Snapshots)
{
    for (const CheckedLanguage &language : CheckedLanguages) {
        for (const ThemeId theme : {ThemeDark, ThemeGray, ThemeClassical}) {
            auto window = open(language.index, theme);
            window->Select_CurrentWindow(1, true);
            window->Select_CurrentWindow(0, true);
            QApplication::processEvents();
            snapshot(window.get(), QStringLiteral("image_windows_canvas_%1_theme%2")
                                       .arg(QLatin1String(language.code))
                                       .arg(int(theme)));
            window->close();
        }
    }
}

} // namespace
