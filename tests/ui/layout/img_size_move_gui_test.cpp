#include "ui/layout/img_size_move.h"

#include "canvas_pixel_checks.h"
#include "ui/layout/canvas_colors.h"
#include "canvas_test_support.h"

#include "model/tables.h"
#include "model/translation.h"
#include "ui/common/theme_colors.h"
#include "ui/support/page_checks.h"
#include "ui/support/painted_text.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

struct Change {
    int status;
    TAreaChangeInfo info;
    bool operator==(const Change &) const = default;
};

struct Select {
    int id;
    int button;
    bool operator==(const Select &) const = default;
};

void PrintTo(const Change &c, std::ostream *os)
{
    *os << "status " << c.status << " {" << c.info.id << ", " << c.info.X << ", " << c.info.Y << ", " << c.info.W
        << ", " << c.info.H << '}';
}

void PrintTo(const Select &s, std::ostream *os)
{
    *os << "select " << s.id << " button " << s.button;
}

// A cross-split 640 x 360 screen shown at 100 %, so canvas pixels are LED
// pixels; image 1 is open, images 2 to 4 closed; smallest area 64 x 64.
class CanvasWidgetTest : public CanvasModelTest
{
protected:
    void SetUp() override
    {
        CanvasModelTest::SetUp();
        openWindows(m_edited, {0});
        m_host = std::make_unique<QWidget>();
        m_host->resize(700, 420);
        m_host->show();
        build(description(640, 360, 1, 4));
        canvas->zoom(100);
    }

    void build(const tinputinfo &info)
    {
        delete canvas;
        canvas = new TImgSizeMove(info, m_host.get(), &modelRange);
        canvas->setEditedParaAccessor([this] { return &m_edited; });
        selects.clear();
        changes.clear();
        QObject::connect(canvas, &TImgSizeMove::areaSelect, canvas,
                         [this](int id, int button) { selects.push_back({id, button}); });
        QObject::connect(canvas, &TImgSizeMove::areaChange, canvas,
                         [this](int status, TAreaChangeInfo info) { changes.push_back({status, info}); });
    }

    void add(int id, TRect r, int mirror = 0)
    {
        canvas->addarea(id, r.Left, r.Top, r.width(), r.height(), mirror, QStringLiteral("Image %1").arg(id + 1),
                        true, WindowColor);
    }

    TRect rectOf(int id) const { return canvas->areas().at(canvas->areas().indexOf(id)).originalrect; }

    // A left-button drag along path, with the queued press report delivered
    // before the first move, as the event loop would.
    void drag(QPoint from, const std::vector<QPoint> &path)
    {
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QApplication::processEvents();
        for (const QPoint &p : path)
            QTest::mouseMove(canvas, p);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, path.empty() ? from : path.back());
    }

    static constexpr TColor WindowColor = 0xB87B2D;
    TKSM_para m_edited;
    std::unique_ptr<QWidget> m_host;
    TImgSizeMove *canvas = nullptr;
    std::vector<Select> selects;
    std::vector<Change> changes;
};

TEST_F(CanvasWidgetTest, PressSelectsRaisesAndReportsAfterTheHandler)
{
    add(0, {0, 0, 300, 200});
    add(1, {100, 50, 400, 300});
    ASSERT_EQ(canvas->getareaid(1), 1);

    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(canvas->getareaid(1), 0) << "the pressed area comes to the front";
    EXPECT_EQ(canvas->fselectid(), 1);
    EXPECT_TRUE(selects.empty()) << "the press is reported only after its handler";
    QApplication::processEvents();
    EXPECT_EQ(selects, (std::vector<Select>{{0, 0}}));

    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(changes, (std::vector<Change>{{1, {}}})) << "a release without a move changes nothing";
    EXPECT_EQ(rectOf(0), (TRect{0, 0, 300, 200}));
}

TEST_F(CanvasWidgetTest, DragsMoveAndResizeWithinTheRules)
{
    // OUT1 is (0, 0, 320, 180), OUT2 (320, 0, 640, 180).
    struct Case {
        const char *name;
        TRect area;
        QPoint press;
        TSizingBorder border;
        std::vector<QPoint> path;
        TAreaChangeInfo reported;
    };
    const Case cases[] = {
        {"left edge 2 right of OUT2's left sticks to it", {200, 50, 500, 250}, {202, 149}, sbLeft, {{324, 149}},
         {0, 320, 50, 180, 200}},
        {"left edge 4 right of OUT2's left stays", {200, 50, 500, 250}, {202, 149}, sbLeft, {{326, 149}},
         {0, 324, 50, 176, 200}},
        {"right edge 2 short of OUT1's right is pulled on", {100, 50, 310, 250}, {205, 150}, sbNone, {{213, 150}},
         {0, 110, 50, 210, 200}},
        {"held against the left edge until the pointer is back", {10, 50, 210, 250}, {110, 150}, sbNone,
         {{90, 150}, {95, 150}, {115, 150}}, {0, 5, 50, 200, 200}},
        {"right edge past the left edge stops at the minimum width", {100, 50, 300, 250}, {295, 149}, sbRight,
         {{50, 149}}, {0, 100, 50, 64, 200}},
        {"bottom-right corner past the screen", {400, 200, 600, 340}, {596, 336}, sbBottomRight, {{700, 400}},
         {0, 400, 200, 240, 160}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        canvas->deleteAllarea();
        add(0, c.area);
        changes.clear();
        QTest::mousePress(canvas, Qt::LeftButton, {}, c.press);
        EXPECT_EQ(canvas->sizingBorder(), c.border);
        QApplication::processEvents();
        for (const QPoint &p : c.path)
            QTest::mouseMove(canvas, p);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, c.path.back());
        EXPECT_EQ(changes, (std::vector<Change>{{0, c.reported}}));
        const TRect expected{c.reported.X, c.reported.Y, c.reported.X + c.reported.W, c.reported.Y + c.reported.H};
        EXPECT_EQ(rectOf(0), expected);
        EXPECT_EQ(canvas->areas().at(0).showrect, expected) << "shown where it is, at 100 %";
    }
}

TEST_F(CanvasWidgetTest, BandOpensTheFirstClosedWindow)
{
    build(description(1920, 1080, 1, 4));
    canvas->zoom(25);

    drag({10, 10}, {{60, 60}, {110, 110}});
    EXPECT_EQ(selects, (std::vector<Select>{{-1, 0}}));
    EXPECT_EQ(changes, (std::vector<Change>{{0, {1, 40, 40, 400, 400}}}));

    // A band no larger than the smallest area opens nothing.
    changes.clear();
    drag({10, 10}, {{26, 110}});
    EXPECT_EQ(changes, (std::vector<Change>{{1, {}}}));

    // With every window open a press on empty screen starts nothing.
    openWindows(m_edited, {0, 1, 2, 3});
    selects.clear();
    changes.clear();
    drag({10, 10}, {{110, 110}});
    EXPECT_TRUE(selects.empty());
    EXPECT_EQ(changes, (std::vector<Change>{{1, {}}}));

    // Nor without a parameter set to look at, even when asking for it fails.
    for (TImgSizeMove::EditedParaAccessor accessor :
         {TImgSizeMove::EditedParaAccessor{}, TImgSizeMove::EditedParaAccessor([]() -> const TKSM_para * {
              throw std::out_of_range("no such device");
          })}) {
        canvas->setEditedParaAccessor(accessor);
        changes.clear();
        drag({10, 10}, {{110, 110}});
        EXPECT_TRUE(selects.empty());
        EXPECT_EQ(changes, (std::vector<Change>{{1, {}}}));
    }
}

TEST_F(CanvasWidgetTest, RightPressSelectsWithoutDragging)
{
    add(0, {0, 0, 300, 200});
    add(1, {100, 50, 400, 300});

    QTest::mousePress(canvas, Qt::RightButton, {}, QPoint(20, 20));
    QApplication::processEvents();
    EXPECT_EQ(selects, (std::vector<Select>{{0, 1}}));
    EXPECT_EQ(canvas->areas().idAt(canvas->fselectid()), 0);
    QTest::mouseMove(canvas, QPoint(120, 120));
    QTest::mouseRelease(canvas, Qt::RightButton, {}, QPoint(120, 120));
    EXPECT_EQ(rectOf(0), (TRect{0, 0, 300, 200}));
    EXPECT_TRUE(changes.empty());

    // On empty screen it only clears the selection.
    selects.clear();
    QTest::mousePress(canvas, Qt::RightButton, {}, QPoint(600, 340));
    QTest::mouseRelease(canvas, Qt::RightButton, {}, QPoint(600, 340));
    QApplication::processEvents();
    EXPECT_TRUE(selects.empty());
    EXPECT_EQ(canvas->fselectid(), -1);
}

TEST_F(CanvasWidgetTest, HoverShowsWhatAPressWouldDrag)
{
    add(0, {100, 50, 300, 250});
    drag({200, 150}, {});
    ASSERT_EQ(canvas->fselectid(), 0);

    struct Case {
        QPoint at;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {{101, 149}, Qt::SizeHorCursor},  {{296, 246}, Qt::SizeFDiagCursor}, {{200, 51}, Qt::SizeVerCursor},
        {{296, 51}, Qt::SizeBDiagCursor}, {{200, 150}, Qt::ArrowCursor},
    };
    for (const Case &c : cases) {
        QTest::mouseMove(canvas, c.at);
        EXPECT_EQ(canvas->cursor().shape(), c.shape) << c.at.x() << ',' << c.at.y();
    }
}

TEST_F(CanvasWidgetTest, AddingAnIdTwiceKeepsOneEntryAndItsColour)
{
    canvas->addarea(2, 10, 10, 100, 100, 0, QStringLiteral("first"), true, 0x0000FF);
    canvas->addarea(2, 600, 20, 100, 100, 3, QStringLiteral("second"), false, 0x00FF00);
    ASSERT_EQ(canvas->areas().count(), 1);
    const areainputrect &area = canvas->areas().at(0);
    EXPECT_EQ(area.backcolor, 0x0000FFu);
    EXPECT_EQ(area.originalrect, (TRect{576, 20, 640, 120})) << "clipped, against the right edge";
    EXPECT_EQ(area.mirrormode, 3);
    EXPECT_EQ(area.msg, QStringLiteral("second"));
    EXPECT_FALSE(area.singalvisible);

    // Operations on an id the canvas does not hold change nothing.
    canvas->setarea(3, 0, 0, 10, 10, 0, QString(), true);
    canvas->deletearea(3);
    canvas->seteareafront(3);
    canvas->seteareaback(3);
    EXPECT_EQ(canvas->areas().count(), 1);
    EXPECT_EQ(canvas->getareaid(0), 2);
    EXPECT_EQ(canvas->getareaid(1), -1);
}

TEST_F(CanvasWidgetTest, ScaleFollowsFitZoomAndRebuild)
{
    const tinputinfo info = description(640, 360, 1, 4);
    build(info);
    const int fit = canvas->fscale();
    EXPECT_EQ(fit, 109); // at 110 % the width, 704, reaches the host's 700
    EXPECT_EQ(canvas->geometry(), QRect(1, 14, 698, 392));

    canvas->zoom(100);
    EXPECT_EQ(canvas->fscale(), 100);
    EXPECT_EQ(canvas->geometry(), QRect(30, 30, 640, 360));
    canvas->zoom(0);
    canvas->zoom(-5);
    EXPECT_EQ(canvas->fscale(), 100) << "a zoom below 1 is ignored";

    add(0, {0, 0, 300, 200});
    canvas->seteareaback(0);
    canvas->recreate(info, true);
    EXPECT_EQ(canvas->fscale(), fit);
    EXPECT_EQ(canvas->areas().count(), 0);
    EXPECT_EQ(canvas->fselectid(), -1);

    // Without clearing, areas are clipped to the new screen.
    add(0, {200, 100, 400, 300});
    add(1, {400, 100, 600, 300});
    canvas->recreate(description(320, 200, 0, 1), false);
    ASSERT_EQ(canvas->areas().count(), 2);
    EXPECT_EQ(rectOf(0), (TRect{200, 100, 320, 200}));
    EXPECT_EQ(rectOf(1), (TRect{256, 136, 320, 200})) << "off the new screen: in its corner at the minimum";

    // A resized host refits and re-centres.
    m_host->resize(400, 300);
    canvas->updateresize();
    EXPECT_EQ(canvas->fscale(), 124);
    EXPECT_EQ(canvas->geometry(), QRect(1, 26, 397, 248));
}

TEST_F(CanvasWidgetTest, SurvivesAHostThatChangesAreasInsideItsReports)
{
    // What a host may do while it handles the press or the release report.
    struct Case {
        const char *name;
        bool onPress;
        std::function<void(TImgSizeMove &)> act;
        int status; // reported on release
    };
    const Case cases[] = {
        {"removes every area on release", false, [](TImgSizeMove &c) { c.deleteAllarea(); }, 0},
        {"removes the dragged area on release", false, [](TImgSizeMove &c) { c.deletearea(1); }, 0},
        {"rebuilds the canvas on release", false,
         [](TImgSizeMove &c) { c.recreate(c.finputinfo(), true); }, 0},
        {"adds an area on release", false,
         [](TImgSizeMove &c) { c.addarea(3, 0, 0, 100, 100, 0, QString(), true, 0); }, 0},
        {"removes the pressed area before the drag", true, [](TImgSizeMove &c) { c.deletearea(1); }, 1},
        {"rebuilds the canvas before the drag", true, [](TImgSizeMove &c) { c.recreate(c.finputinfo(), false); }, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        canvas->zoom(100);
        canvas->deleteAllarea();
        add(0, {0, 0, 200, 200});
        add(1, {300, 100, 500, 300});
        changes.clear();
        QMetaObject::Connection hook =
            c.onPress ? QObject::connect(canvas, &TImgSizeMove::areaSelect, canvas, [&](int, int) { c.act(*canvas); })
                      : QObject::connect(canvas, &TImgSizeMove::areaChange, canvas,
                                         [&](int, TAreaChangeInfo) { c.act(*canvas); });
        drag({400, 200}, {{380, 190}, {360, 180}});
        QObject::disconnect(hook);

        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].status, c.status);
        const int selected = canvas->fselectid();
        EXPECT_TRUE(selected == -1 || canvas->areas().isIndex(selected));
        EXPECT_FALSE(canvas->picture().isNull());
    }
}

// Images stacked every way (apart, overlapping, nested, equal; two to four;
// edges running through the lines of a caption below, a caption box over
// another's lines), as laid out and then each brought to the front in turn
// as the host does for the current image and by a press, in the three
// themes (each in one of the checked languages), on the painted canvas:
// nothing of a
// covered image's caption shows inside an area above its own, nor along a
// line that such an area reaches, over that area's width; a glyph an area's
// edge runs through shows whole or not at all; each line is painted in one
// colour, which reads 4.5:1 on every fill under it, whatever shows through
// there, where some colour does, and else reads best; the output labels
// still show through the areas.
TEST_F(CanvasWidgetTest, CoveredCaptionsStayHiddenAndShownCaptionsRead)
{
    struct Layout {
        const char *name;
        std::vector<QRect> areas; // images 1, 2, ...
        std::vector<int> order;   // from the bottom up (empty: images 1, 2, ...)
    };
    const Layout layouts[] = {
        {"two apart", {{20, 20, 250, 150}, {350, 180, 250, 150}}, {}},
        {"two overlapping", {{20, 20, 360, 200}, {200, 120, 400, 220}}, {}},
        {"two nested", {{0, 0, 640, 360}, {160, 90, 320, 180}}, {}},
        {"two equal", {{100, 60, 400, 240}, {100, 60, 400, 240}}, {}},
        {"three in a staircase", {{0, 0, 400, 220}, {120, 70, 400, 220}, {240, 140, 400, 220}}, {}},
        {"four: the screen, two overlapping, one equal",
         {{0, 0, 640, 360}, {20, 20, 300, 200}, {200, 100, 300, 200}, {200, 100, 300, 200}}, {}},
        {"a top edge through a first line", {{20, 20, 400, 200}, {120, 30, 300, 200}}, {}},
        {"a bottom edge through a second line", {{20, 20, 400, 200}, {0, 0, 200, 50}}, {}},
        {"four as the operator laid them, image 4 over image 1's third line",
         {{0, 90, 640, 270}, {0, 0, 320, 180}, {160, 45, 320, 180}, {240, 150, 320, 180}}, {1, 2, 0, 3}},
    };
    struct Restore {
        ~Restore() { SwitchLanguage(nullptr, DefaultLanguageIndex, false); }
    } restore;
    const ThemeId themes[] = {ThemeGray, ThemeDark, ThemeClassical};
    for (std::size_t k = 0; k < std::size(CheckedLanguages); ++k) {
        const CheckedLanguage &language = CheckedLanguages[k];
        const ThemeId theme = themes[k % std::size(themes)];
        SwitchLanguage(nullptr, language.index, false);
        const auto caption = [](int id) {
            const QString colon = _(": ");
            return QStringList{_("Image") + colon + QString::number(id + 1) + _(" ( Current image ) "),
                               _("Signal source") + colon + QStringLiteral("HDMI1"),
                               _("Input resolution") + colon + QStringLiteral("1920*1080@60Hz")}
                .join(QStringLiteral("\r\n"));
        };
        SCOPED_TRACE(testing::Message() << language.code << " theme " << int(theme));
        tinputinfo info = description(640, 360, 1, 4);
        usePalette(themePalette(theme));
        SetInputInfoColors(info);
        build(info);
        canvas->zoom(100);
        const QRegion frames = outputFrames(*canvas);
        for (const Layout &layout : layouts) {
            SCOPED_TRACE(layout.name);
            canvas->deleteAllarea();
            std::vector<int> order = layout.order;
            for (int id = 0; order.size() < layout.areas.size(); ++id)
                order.push_back(id);
            for (const int id : order) {
                const QRect &r = layout.areas[std::size_t(id)];
                // Image 2 without a signal.
                canvas->addarea(id, r.x(), r.y(), r.width(), r.height(), 0, caption(id), id != 1,
                                WindowAreaColors[std::size_t(id)]);
            }
            for (int front = -1; front < int(layout.areas.size()); ++front) {
                for (const bool byPress : {false, true}) {
                    if (front < 0 && byPress)
                        continue;
                    SCOPED_TRACE(testing::Message()
                                 << "image " << front + 1 << (byPress ? " pressed" : " raised"));
                    if (front < 0) {
                        // As laid out.
                    } else if (byPress) {
                        // A press where the image is the topmost, where it has one.
                        const TRect shown = canvas->areas().at(canvas->areas().indexOf(front)).showrect;
                        QPoint at(-1, -1);
                        for (int y = shown.Top + 8; y < shown.Bottom && at.x() < 0; y += 8) {
                            for (int x = shown.Left + 8; x < shown.Right && at.x() < 0; x += 8) {
                                if (canvas->areas().hitTest(x, y) == canvas->areas().indexOf(front))
                                    at = QPoint(x, y);
                            }
                        }
                        if (at.x() < 0)
                            continue;
                        QTest::mousePress(canvas, Qt::LeftButton, {}, at);
                        QTest::mouseRelease(canvas, Qt::LeftButton, {}, at);
                        QApplication::processEvents();
                    } else {
                        canvas->seteareafront(front);
                    }
                    const AreaList &areas = canvas->areas();
                    ASSERT_EQ(areas.idAt(areas.count() - 1), front < 0 ? order.back() : front);
                    const QImage painted = canvas->grab().toImage();
                    if (QLatin1String(layout.name) == QLatin1String("two overlapping") && !byPress)
                        writeSnapshot(*canvas, QStringLiteral("canvas_overlap_%1_theme%2_front%3")
                                                   .arg(QLatin1String(language.code))
                                                   .arg(int(theme))
                                                   .arg(front + 1));
                    for (int index = 0; index < areas.count(); ++index) {
                        const int id = areas.at(index).id;
                        // The outputs' frames are lines of the LED screen, not a fill.
                        const CaptionRenders renders = renderCaption(*canvas, index);
                        EXPECT_EQ(captionLeak(renders, *canvas, index), 0)
                            << "image " << id + 1 << "'s caption inside an area above it";
                        const CaptionPaint paint = captionPaint(renders, *canvas, index, frames);
                        EXPECT_EQ(paint.strays, 0)
                            << "image " << id + 1 << "'s caption at " << paint.firstStray.x() << ','
                            << paint.firstStray.y() << " is not one text colour";
                        EXPECT_GE(paint.weakest, TextContrast)
                            << "image " << id + 1 << ": " << paint.weakestPair.toStdString();
                        EXPECT_EQ(paint.notBest, 0) << "image " << id + 1 << ": " << paint.notBestLine.toStdString();
                        QPoint cut;
                        EXPECT_EQ(partGlyphs(*canvas, index, &cut), 0)
                            << "image " << id + 1 << "'s caption shows part of a glyph at " << cut.x() << ','
                            << cut.y();
                        if (index == areas.count() - 1) {
                            EXPECT_GT(paint.ink, 0) << "the caption on top is drawn";
                        }
                    }
                    for (const QRect &label : canvas->drawnTexts().outputLabels) {
                        if (label.isEmpty())
                            continue;
                        const QImage shown = painted.copy(label);
                        bool marked = false;
                        for (int y = 0; y < shown.height() && !marked; ++y) {
                            for (int x = 0; x < shown.width() && !marked; ++x)
                                marked = shown.pixel(x, y) != shown.pixel(0, 0);
                        }
                        EXPECT_TRUE(marked) << "an output label shows through";
                    }
                }
            }
        }
    }
}

// Every text the canvas paints reads 4.5:1 on what is really under it, as
// painted, in the three themes: each output's label on the LED screen, and
// each image's caption, with a signal and without, lying across its area
// over a stack of the other images (every choice of them in every order)
// and its area over the screen alone; each line in one colour, which reads
// best where none reads on both.
TEST_F(CanvasWidgetTest, EveryCaptionAndLabelReadsOnEveryStackAsPainted)
{
    const QString caption = QStringLiteral("Image: 1 ( Current image )\r\nSignal source: HDMI1");
    // The ordered stacks of the three other images, the empty one first.
    std::vector<std::vector<int>> stacks{{}};
    for (std::size_t k = 0; k < stacks.size(); ++k) {
        for (int other = 0; other < 3; ++other) {
            if (std::find(stacks[k].begin(), stacks[k].end(), other) == stacks[k].end()) {
                stacks.push_back(stacks[k]);
                stacks.back().push_back(other);
            }
        }
    }
    ASSERT_EQ(stacks.size(), 16u);
    for (const ThemeId theme : {ThemeDark, ThemeGray, ThemeClassical}) {
        SCOPED_TRACE(testing::Message() << "theme " << int(theme));
        tinputinfo info = description(440, 150, 1, 4);
        usePalette(themePalette(theme));
        SetInputInfoColors(info);
        build(info);
        canvas->zoom(100);
        const QImage screen = canvas->grab().toImage();
        QImage bare(screen.size(), screen.format());
        bare.fill(qColorOf(info.backcolor));
        for (const QRect &label : canvas->drawnTexts().outputLabels) {
            ASSERT_FALSE(label.isEmpty());
            const PaintedText text = paintedText(screen.copy(label), bare.copy(label));
            EXPECT_GT(text.fills, 0) << "an output label";
            EXPECT_GE(text.weakest, TextContrast) << "an output label: " << text.weakestPair.toStdString();
        }
        for (int top = 0; top < 4; ++top) {
            for (const std::vector<int> &stack : stacks) {
                for (const bool signal : {true, false}) {
                    canvas->deleteAllarea();
                    QStringList below;
                    for (const int other : stack) {
                        const int id = other < top ? other : other + 1;
                        below << QString::number(id + 1);
                        // Under the first half of the caption.
                        canvas->addarea(id, 20, 20, 150, 120, 0, QString(), true, WindowAreaColors[std::size_t(id)]);
                    }
                    SCOPED_TRACE(testing::Message() << "image " << top + 1 << (signal ? "" : " without a signal")
                                                    << " over images " << below.join(QLatin1Char('/')).toStdString());
                    canvas->addarea(top, 20, 20, 400, 120, 0, caption, signal, WindowAreaColors[std::size_t(top)]);
                    const int index = canvas->areas().count() - 1;
                    const CaptionPaint paint = captionPaint(renderCaption(*canvas, index), *canvas, index);
                    EXPECT_GT(paint.ink, 0);
                    EXPECT_EQ(paint.strays, 0) << "at " << paint.firstStray.x() << ',' << paint.firstStray.y();
                    EXPECT_GE(paint.weakest, TextContrast) << paint.weakestPair.toStdString();
                    EXPECT_EQ(paint.notBest, 0) << paint.notBestLine.toStdString();
                }
            }
        }
    }
}

// A caption larger than its output or area stays inside it: on a small
// screen (or zoomed far out) it never runs over the neighbouring outputs,
// images or the rest of the screen.
TEST_F(CanvasWidgetTest, CaptionsStayInsideTheirOutputOrArea)
{
    constexpr TColor Black = 0x000000, Blue = 0xFF0000, Red = 0x0000FF;
    tinputinfo info = description(640, 360, 1, 4);
    info.backcolor = Black;
    info.framecolor = Blue;
    info.fareafontcolor = Red;
    info.fareafontnosignalcolor = Red;
    // OUT1 a small corner of the screen, the other outputs not laid out.
    info.manualrect = 1;
    info.inputrect = {TRect{0, 0, 40, 20}, TRect{}, TRect{}, TRect{}};
    build(info);
    canvas->zoom(100);
    // A small image (at the smallest area) far from OUT1, in a colour
    // without red.
    canvas->addarea(0, 500, 250, 64, 64, 0, QStringLiteral("Image: 1 ( Current image )\nSignal source: DP1"),
                    true, 0x00FF00);
    const QImage picture = canvas->grab().toImage();
    ASSERT_EQ(picture.size(), QSize(640, 360));

    const QRect out1(0, 0, 40, 20);
    const TRect shown = canvas->areas().at(canvas->areas().indexOf(0)).showrect;
    const QRect area(shown.Left, shown.Top, shown.width(), shown.height());
    ASSERT_EQ(area, QRect(500, 250, 64, 64));
    int inside = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qRed(picture.pixel(x, y)) == 0)
                continue;
            if (out1.contains(x, y) || area.contains(x, y)) {
                ++inside;
                continue;
            }
            ADD_FAILURE() << "caption ink at " << x << ',' << y;
            return;
        }
    }
    EXPECT_GT(inside, 0) << "the captions were drawn";
}

// An image's caption fits its area at every zoom and in every checked
// language (smaller, fewer lines or cut with an ellipsis), and no output
// label lies on it: the areas are translucent, so a label under one would
// be written over its caption. The labels fit their outputs.
TEST_F(CanvasWidgetTest, CaptionsFitTheirAreasAndNoOutputLabelLiesOnOne)
{
    struct Restore {
        ~Restore() { SwitchLanguage(nullptr, DefaultLanguageIndex, false); }
    } restore;
    for (const CheckedLanguage &checked : CheckedLanguages) {
        SCOPED_TRACE(checked.code);
        SwitchLanguage(nullptr, checked.index, false);
        const QString colon = _(": ");
        const QStringList lines = {
            _("Image") + colon + QStringLiteral("1") + _(" ( Current image ) "),
            _("Image name") + colon + QStringLiteral("Stage left"),
            _("Signal source") + colon + QStringLiteral("HDMI1"),
            _("Input resolution") + colon + QStringLiteral("1920*1080@60Hz"),
            _("Hotspare") + colon + QStringLiteral("DVI1"),
            _("Crop: ") + _("Open"),
            _("Black screen"),
            _("Freeze"),
        };
        const QString caption = lines.join(QStringLiteral("\r\n"));
        // In the colours of each theme, one language each.
        const ThemeId theme = checked.index == CheckedLanguages[0].index   ? ThemeGray
                              : checked.index == CheckedLanguages[1].index ? ThemeDark
                                                                           : ThemeClassical;
        tinputinfo info = description(640, 360, 1, 4);
        usePalette(themePalette(theme));
        SetInputInfoColors(info);
        build(info);
        // Image 1 over the whole screen, its caption where OUT1's label would
        // stand; image 2 small in OUT4; image 3 mirrored, its caption at its
        // right.
        canvas->addarea(0, 0, 0, 640, 360, 0, caption, true, WindowColor);
        canvas->addarea(1, 400, 250, 100, 64, 0, caption, true, WindowColor);
        canvas->addarea(2, 340, 20, 280, 150, 1, caption, false, WindowColor);
        for (const int zoom : {100, 60, 25, 10}) {
            SCOPED_TRACE(zoom);
            canvas->zoom(zoom);
            const CanvasTexts texts = canvas->drawnTexts();
            for (const areainputrect &area : canvas->areas()) {
                const QRect shown(area.showrect.Left, area.showrect.Top, area.showrect.width(),
                                  area.showrect.height());
                const auto it = texts.captions.find(area.id);
                if (it == texts.captions.end())
                    continue; // no room for even a cut line
                for (const QRect &line : it->second) {
                    EXPECT_TRUE(shown.contains(line)) << "image " << area.id + 1 << "'s caption leaves its area";
                    for (const QRect &label : texts.outputLabels)
                        EXPECT_FALSE(label.intersects(line))
                            << "an output label lies on image " << area.id + 1 << "'s caption";
                }
            }
            for (std::size_t k = 0; k < texts.outputLabels.size(); ++k) {
                const TRect out = canvas->lptodprect(canvas->finputinfo().inputrect[k]);
                const QRect output(out.Left, out.Top, out.width(), out.height());
                if (!texts.outputLabels[k].isEmpty()) {
                    EXPECT_TRUE(output.contains(texts.outputLabels[k])) << "OUT" << k + 1 << " leaves its output";
                }
            }
            if (zoom == 100) {
                // Room enough: every caption is there, and the labels of
                // the outputs whose captions leave them room.
                EXPECT_EQ(texts.captions.size(), 3u);
                EXPECT_FALSE(texts.outputLabels[2].isEmpty()) << "OUT3";
                EXPECT_FALSE(texts.outputLabels[3].isEmpty()) << "OUT4";
            }
            writeSnapshot(*canvas, QStringLiteral("canvas_captions_%1_theme%2_%3")
                                       .arg(QLatin1String(checked.code))
                                       .arg(int(theme))
                                       .arg(zoom));
        }
    }
}

// The handles of the selected image stand out 3:1 from the fill under each
// of their pixels in the three themes, for every image colour, alone and
// over every other image (one handle across its edge); and no handle lies
// on the caption, at any zoom and mirrored every way.
TEST_F(CanvasWidgetTest, HandlesStandOutAndLieOnNoCaption)
{
    const QString caption = QStringLiteral("Image: 1 ( Current image )\r\nSignal source: HDMI1\r\n"
                                           "Input resolution: 1920*1080@60Hz\r\nHotspare: DVI1\r\nFreeze");
    const auto selectTop = [&] {
        const TRect r = canvas->areas().at(canvas->areas().count() - 1).showrect;
        const QPoint at((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        QTest::mousePress(canvas, Qt::LeftButton, {}, at);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, at);
        QApplication::processEvents();
        ASSERT_EQ(canvas->fselectid(), canvas->areas().count() - 1);
    };
    for (const ThemeId theme : {ThemeDark, ThemeGray, ThemeClassical}) {
        tinputinfo info = description(640, 360, 0, 1);
        usePalette(themePalette(theme));
        SetInputInfoColors(info);
        build(info);
        canvas->zoom(100);
        for (std::size_t selected = 0; selected < WindowAreaColors.size(); ++selected) {
            for (int under = -1; under < int(WindowAreaColors.size()); ++under) {
                SCOPED_TRACE(testing::Message() << "theme " << int(theme) << ", image colour " << selected
                                                << " over " << under);
                canvas->deleteAllarea();
                // The top-middle handle of image 1 across image 2's right edge.
                if (under >= 0)
                    canvas->addarea(1, 20, 20, 300, 200, 0, QString(), true, WindowAreaColors[std::size_t(under)]);
                canvas->addarea(0, 150, 100, 340, 200, 0, caption, true, WindowAreaColors[selected]);
                selectTop();
                const int index = canvas->areas().count() - 1;
                const QImage with = canvas->grab().toImage();
                if (under == 1)
                    writeSnapshot(*canvas, QStringLiteral("canvas_handles_theme%1_image%2").arg(int(theme))
                                               .arg(selected + 1));
                const CaptionRenders bare = renderCaption(*canvas, index); // drawn without the handles
                const QRegion frames = outputFrames(*canvas);
                double weakest = 21;
                for (const QRect &square : handleSquares(*canvas, index)) {
                    for (int y = square.top(); y <= square.bottom(); ++y) {
                        for (int x = square.left(); x <= square.right(); ++x) {
                            if (frames.contains(QPoint(x, y)))
                                continue;
                            weakest = std::min(weakest, contrastRatio(QColor::fromRgb(with.pixel(x, y)),
                                                                      QColor::fromRgb(bare.with.pixel(x, y))));
                        }
                    }
                }
                EXPECT_GE(weakest, CueContrast);
            }
        }
    }
    for (const int mirror : {0, 1, 2, 3}) {
        for (const int zoom : {100, 50, 25}) {
            SCOPED_TRACE(testing::Message() << "mirror " << mirror << " at " << zoom << " %");
            canvas->deleteAllarea();
            canvas->zoom(zoom);
            canvas->addarea(0, 0, 0, 640, 360, mirror, caption, true, WindowColor);
            canvas->addarea(1, 300, 150, 340, 210, mirror, caption, false, WindowAreaColors[1]);
            selectTop();
            for (int index = 0; index < canvas->areas().count(); ++index) {
                const CaptionRenders renders = renderCaption(*canvas, index);
                int covered = 0;
                for (const QRect &square : handleSquares(*canvas, index)) {
                    for (int y = square.top(); y <= square.bottom(); ++y) {
                        for (int x = square.left(); x <= square.right(); ++x) {
                            covered += !renders.labels.contains(QPoint(x, y)) &&
                                       renders.with.pixel(x, y) != renders.without.pixel(x, y);
                        }
                    }
                }
                EXPECT_EQ(covered, 0) << "pixels of image " << index + 1 << "'s caption under its handles";
                if (zoom == 100 && index == canvas->areas().count() - 1) {
                    EXPECT_GT(captionPaint(renders, *canvas, index).ink, 0) << "the caption is drawn";
                }
            }
        }
    }
}

} // namespace
