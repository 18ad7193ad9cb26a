#include "ui/layout/img_size_move.h"

#include "model/ksm_para.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "ui/layout/canvas_colors.h"
#include "ui/layout/caption_cut.h"
#include "ui/layout/caption_fit.h"

#include <QFontDatabase>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollArea>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr QImage::Format LayerFormat = QImage::Format_ARGB32_Premultiplied;
// Output captions are 16 points, area captions and coordinates 14 points,
// as pixel sizes at 96 dots per inch so every screen draws them alike.
constexpr int OutputCaptionPx = 21;
constexpr int AreaCaptionPx = 19;
// Where room is short (a small output or image, a far zoom) the texts get
// smaller down to this size, then lose lines or end in an ellipsis.
constexpr int SmallestCaptionPx = 10;
// Glyphs may reach a little past the advance of their line: a caption is
// drawn this far around its lines.
constexpr int CaptionMargin = 2;
// A caption keeps this far from every edge of its area: the handles of a
// selected area (a square and its outline) lie along them, and would cover
// its first letters, or the glyphs that reach past their line.
constexpr int CaptionInset = HandleSize + 1 + CaptionMargin;

QFont canvasFont(int pixelSize)
{
    static const QString family = [] {
        for (const QString &name : QFontDatabase::families()) {
            if (name.compare(QLatin1String("tahoma"), Qt::CaseInsensitive) == 0)
                return name;
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

// The canvas font's measure, for fitting captions; the metrics of each size
// are made once.
const CaptionMeasure &canvasMeasure()
{
    static const CaptionMeasure measure = [] {
        auto metrics = [](int px) -> const QFontMetrics & {
            static std::map<int, QFontMetrics> made;
            auto it = made.find(px);
            if (it == made.end())
                it = made.emplace(px, QFontMetrics(canvasFont(px))).first;
            return it->second;
        };
        return CaptionMeasure{[metrics](const QString &line, int px) { return metrics(px).horizontalAdvance(line); },
                              [metrics](int px) { return metrics(px).lineSpacing(); }};
    }();
    return measure;
}

// Draws fitted lines from the block's top-left corner.
void drawLines(QPainter &painter, QPoint topLeft, const CaptionFit &fit)
{
    painter.setFont(canvasFont(fit.pixelSize));
    const QFontMetrics metrics = painter.fontMetrics();
    int baseline = topLeft.y() + metrics.ascent();
    for (const QString &line : fit.lines) {
        painter.drawText(QPoint(topLeft.x(), baseline), line);
        baseline += metrics.lineSpacing();
    }
}

// The rows each line of a caption owns within the block of its lines (with
// a margin for glyphs that reach past their advance, within bounds): its
// own rows over the block's width, the margin above the top line and below
// the bottom one going to them.
std::vector<QRect> lineBands(const std::vector<QRect> &lines, const QRect &bounds)
{
    QRect block;
    for (const QRect &line : lines)
        block |= line;
    if (block.isEmpty())
        return {};
    block = block.adjusted(-CaptionMargin, -CaptionMargin, CaptionMargin, CaptionMargin) & bounds;
    std::vector<QRect> bands;
    for (const QRect &line : lines) {
        QRect band(block.left(), line.top(), block.width(), line.height());
        if (band.top() - CaptionMargin <= block.top())
            band.setTop(block.top());
        if (band.bottom() + CaptionMargin >= block.bottom())
            band.setBottom(block.bottom());
        bands.push_back(band & block);
    }
    return bands;
}

// A transparent layer; a null image when there is nothing to draw on.
QImage newLayer(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    QImage layer(width, height, LayerFormat);
    layer.fill(Qt::transparent);
    return layer;
}

QRect toQRect(const TRect &r)
{
    return QRect(r.Left, r.Top, r.width(), r.height());
}

QPoint topLeft(const TRect &r)
{
    return QPoint(r.Left, r.Top);
}

// An outline on the outermost pixels of a width x height box at (x, y).
void drawOutline(QPainter &painter, int x, int y, int width, int height)
{
    if (width >= 1 && height >= 1)
        painter.drawRect(QRect(x, y, width - 1, height - 1));
}

Qt::CursorShape cursorOf(TSizingBorder border)
{
    switch (border) {
    case sbTopLeft:
    case sbBottomRight: return Qt::SizeFDiagCursor;
    case sbTopRight:
    case sbBottomLeft: return Qt::SizeBDiagCursor;
    case sbLeft:
    case sbRight: return Qt::SizeHorCursor;
    case sbTop:
    case sbBottom: return Qt::SizeVerCursor;
    case sbNone: break;
    }
    return Qt::ArrowCursor;
}

} // namespace

TImgSizeMove::TImgSizeMove(const tinputinfo &imginput, QWidget *imgparent, const tag_KSMRange *range)
    : m_imgparent(imgparent), m_scrollHost(qobject_cast<QScrollArea *>(imgparent)), m_range(range)
{
    setObjectName(QStringLiteral("fImgSizeMove"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (m_scrollHost) {
        QWidget *content = m_scrollHost->widget();
        if (!content) {
            content = new QWidget;
            m_scrollHost->setWidget(content);
            content->show();
        }
        setParent(content);
    } else {
        setParent(imgparent);
    }
    Init_Popmenu();
    takeDescription(imginput);
    const showrectinfo fit = getscale(m_width, m_height, containerSize().width(), containerSize().height());
    m_scale = fit.imgscale;
    place(fit);
    show();
    drawimgbasic();
    paint_basic();
}

TImgSizeMove::~TImgSizeMove() = default;

void TImgSizeMove::takeDescription(const tinputinfo &imginput)
{
    m_inputinfo = imginput;
    m_width = imginput.basicwidth;
    m_height = imginput.basicheight;
}

QSize TImgSizeMove::containerSize() const
{
    if (m_scrollHost)
        return m_scrollHost->maximumViewportSize();
    return m_imgparent ? m_imgparent->size() : QSize();
}

void TImgSizeMove::place(const showrectinfo &placement)
{
    m_placement = placement;
    setGeometry(placement.imgleft, placement.imgtop, placement.imgwidth, placement.imgheight);
    if (m_scrollHost && m_scrollHost->widget()) {
        // The scrolled widget spans the canvas, so a canvas larger than the
        // viewport scrolls instead of being cut.
        const QSize extent(placement.imgleft + placement.imgwidth, placement.imgtop + placement.imgheight);
        QWidget *content = m_scrollHost->widget();
        content->setMinimumSize(extent);
        content->resize(extent.expandedTo(containerSize()));
    }
}

showrectinfo TImgSizeMove::getscale(int srcw, int srch, int conw, int conh)
{
    return fitScale(srcw, srch, conw, conh);
}

void TImgSizeMove::recreate(const tinputinfo &imginput, bool bclear)
{
    takeDescription(imginput);
    m_areas.select(-1);
    // A drag cannot outlive the screen it started on; the release then
    // reports that nothing changed.
    m_drag = Drag::None;
    iMouseDown = false;
    const QSize host = containerSize();
    const showrectinfo fit = getscale(m_width, m_height, host.width(), host.height());
    m_scale = fit.imgscale;
    place(fit);
    if (bclear)
        deleteAllarea();
    else
        calcAllarea();
    drawimgbasic();
    paint_basic();
}

void TImgSizeMove::updateresize()
{
    const QSize host = containerSize();
    const showrectinfo fit = getscale(m_width, m_height, host.width(), host.height());
    m_scale = fit.imgscale;
    place(fit);
    drawimgbasic();
    updatefinalpaint();
}

void TImgSizeMove::zoom(int value)
{
    if (value < 1)
        return;
    m_scale = value;
    const QSize host = containerSize();
    place(placeAtScale(m_width, m_height, host.width(), host.height(), value));
    drawimgbasic();
    updatefinalpaint();
}

TRect TImgSizeMove::lptodprect(const TRect &irect) const
{
    return lpToDpRect(irect, m_scale);
}

TPoint TImgSizeMove::dptolppoint(int x, int y) const
{
    return {dpToLp(x, m_scale), dpToLp(y, m_scale)};
}

// ---------------------------------------------------------------------------
// Areas

void TImgSizeMove::addarea(int id, int x, int y, int w, int h, int m, const QString &msg, bool fsignal,
                           TColor backcolor)
{
    auto [area, added] = m_areas.findOrAppend(id);
    if (!added) {
        setarea(id, x, y, w, h, m, msg, fsignal);
        return;
    }
    area->originalrect = area_analysis(TRect{x, y, x + w, y + h});
    area->showrect = lptodprect(area->originalrect);
    area->msg = msg;
    area->backcolor = backcolor;
    area->fontcolor = m_inputinfo.fareafontcolor;
    area->fontnosingalcolor = m_inputinfo.fareafontnosignalcolor;
    area->singalvisible = fsignal;
    area->mirrormode = m;
    modify_area(areaIndex(id), false);
    paint_basic();
}

void TImgSizeMove::setarea(int id, int x, int y, int w, int h, int m, const QString &msg, bool fsignal)
{
    const int index = areaIndex(id);
    if (index < 0)
        return;
    areainputrect &area = m_areas.at(index);
    area.originalrect = area_analysis(TRect{x, y, x + w, y + h});
    area.showrect = lptodprect(area.originalrect);
    area.mirrormode = m;
    area.msg = msg;
    area.singalvisible = fsignal;
    modify_area(index, false);
    paint_basic();
}

void TImgSizeMove::deletearea(int id)
{
    if (!m_areas.remove(id))
        return;
    m_captions.erase(id);
    paint_basic();
}

void TImgSizeMove::deleteAllarea()
{
    m_areas.clear();
    m_captions.clear();
}

void TImgSizeMove::seteareafront(int id)
{
    if (m_areas.toFront(id))
        finalpaint();
}

void TImgSizeMove::seteareaback(int id)
{
    if (m_areas.toBack(id))
        finalpaint();
}

void TImgSizeMove::calcAllarea()
{
    for (int i = m_areas.count() - 1; i >= 0; --i) {
        areainputrect &area = m_areas.at(i);
        area.originalrect = area_analysis(area.originalrect);
        area.showrect = lptodprect(area.originalrect);
        modify_area(i, false);
    }
    m_areas.select(-1);
}

TRect TImgSizeMove::area_analysis(const TRect &inrect) const
{
    return clipArea(inrect, m_width, m_height, m_inputinfo.areaminw, m_inputinfo.areaminh);
}

int TImgSizeMove::getareaid(int index) const
{
    return m_areas.idAt(index);
}

// ---------------------------------------------------------------------------
// Mouse editing

DragLimits TImgSizeMove::dragLimits() const
{
    return {m_width, m_height, m_inputinfo.areaminw, m_inputinfo.areaminh, m_scale, m_inputinfo.inputrect};
}

const TKSM_para *TImgSizeMove::editedPara() const
{
    // Called from mouse handlers: nothing the host's accessor throws may
    // leave them.
    try {
        return m_editedPara ? m_editedPara() : nullptr;
    } catch (...) {
        return nullptr;
    }
}

const tag_KSMRange &TImgSizeMove::modelRange() const
{
    static const tag_KSMRange none;
    return m_range ? *m_range : none;
}

bool TImgSizeMove::canAddWindow() const
{
    const TKSM_para *para = editedPara();
    Word open = 0;
    return para && CountEnabledWindows(modelRange(), *para, open);
}

void TImgSizeMove::postAreaSelect(int id, int button)
{
    // The host hears of a press only after the press handler is done.
    QMetaObject::invokeMethod(
        this, [this, id, button] { emit areaSelect(id, button); }, Qt::QueuedConnection);
}

void TImgSizeMove::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const bool wasDown = iMouseDown;
    imgmousedown(event->button(), pos.x(), pos.y());
    // The menu of the area under a right press opens once the press is done.
    if (event->button() == Qt::RightButton && !wasDown)
        openPopup(event->globalPosition().toPoint());
}

void TImgSizeMove::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    imgmousemove(pos.x(), pos.y());
}

void TImgSizeMove::mouseReleaseEvent(QMouseEvent *event)
{
    imgmouseup(event->button());
}

void TImgSizeMove::calpointrect(const TRect &rect)
{
    ptsrect = handleRects(rect);
}

void TImgSizeMove::getsizingborder(int x, int y)
{
    m_sizingBorder = borderAt(ptsrect, x, y);
    setCursor(cursorOf(m_sizingBorder));
}

void TImgSizeMove::pressArea(int index, int x, int y)
{
    seteareafront(m_areas.at(index).id);
    m_anchor = {x, y};
    calpointrect(m_areas.at(m_areas.selected()).showrect);
    getsizingborder(x, y);
}

void TImgSizeMove::imgmousedown(Qt::MouseButton button, int x, int y)
{
    // One drag at a time: another button pressed meanwhile changes nothing.
    if (iMouseDown || (button != Qt::LeftButton && button != Qt::RightButton))
        return;
    const int hit = m_areas.hitTest(x, y);
    m_areas.select(hit);
    if (hit >= 0) {
        const int id = m_areas.at(hit).id;
        pressArea(hit, x, y);
        if (button == Qt::RightButton) {
            postAreaSelect(id, 1);
            return;
        }
        iMouseDown = true;
        m_drag = Drag::Area;
        m_dragId = id;
        drawimgmiddle();
        postAreaSelect(id, 0);
        iMouseMove = false;
        return;
    }
    if (button == Qt::LeftButton && canAddWindow()) {
        m_start = m_stop = {x, y};
        iMouseDown = true;
        m_drag = Drag::Band;
        drawimgmiddle();
        postAreaSelect(-1, 0);
        iMouseMove = false;
    }
}

void TImgSizeMove::imgmousemove(int x, int y)
{
    if (!iMouseDown) {
        // Hovering shows which part of the selected area a press would drag.
        const int selected = m_areas.selected();
        if (m_areas.isIndex(selected)) {
            calpointrect(m_areas.at(selected).showrect);
            getsizingborder(x, y);
        }
        return;
    }
    if (m_drag == Drag::Band) {
        m_stop = {clampBandStop(x, m_width, m_scale), clampBandStop(y, m_height, m_scale)};
        if (bandLargeEnough(m_start, m_stop, m_inputinfo.areaminw, m_inputinfo.areaminh, m_scale)) {
            movesizepaint(true);
            iMouseMove = true;
        } else {
            m_picture = Imgmiddle;
            update();
        }
        return;
    }
    const int index = areaIndex(m_dragId);
    if (m_drag != Drag::Area || index < 0)
        return;
    areainputrect &area = m_areas.at(index);
    const TPoint pointer{x, y};
    const DragStep step = m_sizingBorder == sbNone
                              ? dragMove(area.originalrect, pointer, m_anchor, dragLimits())
                              : dragResize(area.originalrect, m_sizingBorder, pointer, m_anchor, dragLimits());
    area.originalrect = step.area;
    area.showrect = lptodprect(step.area);
    m_anchor = step.anchor;
    movesizepaint(false, index);
    iMouseMove = true;
}

void TImgSizeMove::imgmouseup(Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    const Drag drag = std::exchange(m_drag, Drag::None);
    const int index = areaIndex(std::exchange(m_dragId, -1));
    iMouseDown = false;

    // The host may add, remove or rebuild areas while it handles the
    // report, so nothing here holds on to an area across it.
    if (drag == Drag::Area && iMouseMove && index >= 0) {
        const areainputrect &area = m_areas.at(index);
        calpointrect(area.showrect);
        const TRect &r = area.originalrect;
        emit areaChange(0, TAreaChangeInfo{area.id, r.Left, r.Top, r.width(), r.height()});
        finalpaint();
        return;
    }
    if (drag == Drag::Band && iMouseMove) {
        const TKSM_para *para = editedPara();
        Word freeWindow = 0;
        if (para && FindDisabledWindow(modelRange(), *para, freeWindow) &&
            bandLargeEnough(m_start, m_stop, m_inputinfo.areaminw, m_inputinfo.areaminh, m_scale)) {
            New_Rect = bandRect(m_start, m_stop);
            New_AcRect = bandToLed(New_Rect, m_scale);
            emit areaChange(0, TAreaChangeInfo{freeWindow, New_AcRect.Left, New_AcRect.Top, New_AcRect.width(),
                                               New_AcRect.height()});
            finalpaint();
            return;
        }
    }
    emit areaChange(1, TAreaChangeInfo{});
    finalpaint();
}

// ---------------------------------------------------------------------------
// Drawing

void TImgSizeMove::drawimgbasic()
{
    if (m_inputinfo.manualrect == 0) {
        m_inputinfo.inputrect = equalOutputRects(m_width, m_height, m_inputinfo.inputmode, m_inputinfo.outcount,
                                                 m_inputinfo.inputrect);
    }
    Imgbasic = newLayer(m_placement.imgwidth, m_placement.imgheight);
    if (Imgbasic.isNull())
        return;
    Imgbasic.fill(qColorOf(m_inputinfo.backcolor));
    // The output labels are drawn with the areas, which they keep clear of.
    QPainter painter(&Imgbasic);
    painter.setPen(QPen(qColorOf(m_inputinfo.framecolor), 0));
    painter.setBrush(Qt::NoBrush);
    for (const TRect &output : m_inputinfo.inputrect) {
        const QRect shown = toQRect(lptodprect(output));
        drawOutline(painter, shown.x(), shown.y(), shown.width(), shown.height());
    }
}

void TImgSizeMove::modify_area(int index, bool changescale)
{
    areainputrect &area = m_areas.at(index);
    if (changescale)
        area.showrect = lptodprect(area.originalrect);
    CaptionLayout &caption = m_captions[area.id];
    caption = CaptionLayout{};
    caption.image = newLayer(area.showrect.width(), area.showrect.height());
    if (caption.image.isNull())
        return;
    // Only the shape of the lines: their colour depends on what lies under
    // them, which the areas' order decides (drawAreas).
    QString text = area.msg;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QSize room = caption.image.size() - QSize(2 * CaptionInset, 2 * CaptionInset);
    const CaptionFit fit = room.isEmpty() ? CaptionFit{}
                                          : fitCaption(text.split(QLatin1Char('\n')), room, AreaCaptionPx,
                                                       SmallestCaptionPx, canvasMeasure());
    if (fit.pixelSize > 0) {
        QPainter painter(&caption.image);
        painter.setPen(Qt::black);
        drawLines(painter, QPoint(CaptionInset, CaptionInset), fit);
    }
    // The caption turns with the picture, as the screen will show it.
    const bool flipX = area.mirrormode == 1 || area.mirrormode == 3;
    const bool flipY = area.mirrormode == 2 || area.mirrormode == 3;
    if (flipX || flipY)
        caption.image = caption.image.mirrored(flipX, flipY);
    const QRect image = caption.image.rect();
    for (int i = 0; fit.pixelSize > 0 && i < fit.lines.size(); ++i) {
        const int h = canvasMeasure().lineHeight(fit.pixelSize);
        QRect line(CaptionInset, CaptionInset + i * h, canvasMeasure().width(fit.lines[i], fit.pixelSize), h);
        if (flipX)
            line.moveLeft(image.width() - line.right() - 1);
        if (flipY)
            line.moveTop(image.height() - line.bottom() - 1);
        caption.lines.push_back(line);
    }
    caption.bands = lineBands(caption.lines, image);
    for (const QRect &band : caption.bands)
        caption.glyphs.push_back(inkRuns(caption.image, band));
}

CanvasTexts TImgSizeMove::drawnTexts() const
{
    CanvasTexts texts;
    for (const areainputrect &area : m_areas) {
        const auto it = m_captions.find(area.id);
        if (it == m_captions.end() || it->second.lines.empty())
            continue;
        std::vector<QRect> &lines = texts.captions[area.id];
        for (const QRect &line : it->second.lines)
            lines.push_back(line.translated(topLeft(area.showrect)));
    }
    texts.outputLabels = m_outputLabels;
    return texts;
}

void TImgSizeMove::drawOutputLabels(QPainter &painter)
{
    // Each output's label in the first place of its output that no image's
    // caption takes: the areas are translucent, and a label showing through
    // one would be written over its caption.
    std::vector<QRect> captions;
    for (const auto &[id, lines] : drawnTexts().captions)
        captions.insert(captions.end(), lines.begin(), lines.end());
    painter.setPen(outputLabelColor(m_inputinfo.fareafontcolor, m_inputinfo.backcolor));
    for (int k = 0; k < 4; ++k) {
        m_outputLabels[std::size_t(k)] = QRect();
        const QRect shown = toQRect(lptodprect(m_inputinfo.inputrect[std::size_t(k)]));
        const QString caption = outputCaption(m_inputinfo.inputmode, m_inputinfo.outcount, k + 1);
        if (shown.width() <= 0 || shown.height() <= 0 || caption.isEmpty())
            continue;
        const PlacedLabel label =
            placeOutputLabel(caption, shown, captions, OutputCaptionPx, SmallestCaptionPx, canvasMeasure());
        if (label.pixelSize == 0)
            continue;
        m_outputLabels[std::size_t(k)] = label.rect;
        painter.setFont(canvasFont(label.pixelSize));
        painter.drawText(label.rect, Qt::AlignCenter, caption);
    }
}

QList<QColor> TImgSizeMove::fillsUnder(const QRegion &region, int count) const
{
    // The areas that reach the region; each choice of them covers one part
    // of it (at most sixteen parts under four areas).
    std::vector<int> reaching;
    for (int j = 0; j < count && j < m_areas.count(); ++j) {
        if (region.intersects(toQRect(m_areas.at(j).showrect)))
            reaching.push_back(j);
    }
    const QColor screen = qColorOf(m_inputinfo.backcolor);
    QList<QColor> fills;
    for (unsigned choice = 0; choice < (1u << reaching.size()); ++choice) {
        QRegion part = region;
        std::vector<QColor> stack;
        for (std::size_t k = 0; k < reaching.size() && !part.isEmpty(); ++k) {
            const areainputrect &area = m_areas.at(reaching[k]);
            if (choice & (1u << k)) {
                part &= toQRect(area.showrect);
                stack.push_back(qColorOf(area.backcolor));
            } else {
                part -= toQRect(area.showrect);
            }
        }
        if (!part.isEmpty())
            fills.push_back(stackFill(screen, stack));
    }
    return fills;
}

std::vector<QRegion> TImgSizeMove::shownLines(int index) const
{
    const auto it = m_captions.find(m_areas.at(index).id);
    if (it == m_captions.end())
        return {};
    const CaptionLayout &caption = it->second;
    const QPoint origin = toQRect(m_areas.at(index).showrect).topLeft();
    std::vector<QRegion> shown;
    for (std::size_t k = 0; k < caption.bands.size(); ++k) {
        const QRect band = caption.bands[k].translated(origin);
        // An area above hides each line it reaches over the line's full
        // height, and over its own width widened to the whole of every
        // glyph it reaches: cut at one of its edges, a line would leave the
        // tops, the feet or the halves of its glyphs showing beside it.
        std::vector<ColumnSpan> covers;
        QRegion region(band);
        for (int j = index + 1; j < m_areas.count(); ++j) {
            const QRect above = toQRect(m_areas.at(j).showrect);
            region -= above;
            if (above.intersects(band))
                covers.push_back({above.left() - origin.x(), above.right() + 1 - origin.x()});
        }
        for (const ColumnSpan &span : wholeGlyphCover(caption.glyphs[k], covers))
            region -= QRect(origin.x() + span.left, band.top(), span.right - span.left, band.height());
        shown.push_back(region);
    }
    return shown;
}

void TImgSizeMove::drawAreas(QPainter &painter) const
{
    for (int i = 0; i < m_areas.count(); ++i) {
        const areainputrect &area = m_areas.at(i);
        const QRect shown = toQRect(area.showrect);
        painter.fillRect(shown, qColorOf(area.backcolor, AreaAlpha));
        const auto it = m_captions.find(area.id);
        if (it == m_captions.end() || it->second.image.isNull())
            continue;
        const CaptionLayout &caption = it->second;
        const QColor wanted = qColorOf(area.singalvisible ? area.fontcolor : area.fontnosingalcolor);
        // A caption never shows inside an area that lies above its own.
        const std::vector<QRegion> lines = shownLines(i);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const QRegion &region = lines[k];
            if (region.isEmpty())
                continue;
            // The colour is chosen by the fills under the line's text; its
            // margins only hold what glyphs reach past their advance.
            const QRegion text = region & caption.lines[k].translated(shown.topLeft());
            const QColor color = lineColor(wanted, fillsUnder(text.isEmpty() ? region : text, i + 1));
            const QRect bounds = region.boundingRect();
            QImage tinted = caption.image.copy(bounds.translated(-shown.topLeft()));
            QPainter tint(&tinted);
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(tinted.rect(), color);
            tint.end();
            // Rectangle by rectangle, not through a clip region: once the
            // painter's clipping has been switched off, a region of several
            // rectangles set again clips only to its bounding rectangle, and
            // a caption would show inside the areas above it.
            for (const QRect &rect : region)
                painter.drawImage(rect.topLeft(), tinted, rect.translated(-bounds.topLeft()));
        }
    }
}

void TImgSizeMove::drawpointbtn(const TRect &rt)
{
    Imgbtn = newLayer(rt.width(), rt.height());
    if (Imgbtn.isNull())
        return;
    // Each handle in the frame colour where that stands out from what lies
    // under it, else in a shade that does: over a fill of nearly the same
    // lightness a handle would not show.
    const QColor frame = qColorOf(m_inputinfo.fareaframecolor);
    QPainter painter(&Imgbtn);
    for (const TPoint &corner : handleCorners(TRect{0, 0, rt.width(), rt.height()})) {
        const QRect square(corner.X, corner.Y, HandleSize + 1, HandleSize + 1); // a square and its outline
        const QRegion under(square.translated(rt.Left, rt.Top));
        painter.fillRect(square, handleColor(frame, fillsUnder(under, m_areas.count())));
    }
}

void TImgSizeMove::drawimgframe(const TRect &rt, bool bNew)
{
    const TRect shown = lptodprect(rt);
    ImgFrame = newLayer(shown.width(), shown.height());
    if (ImgFrame.isNull())
        return;
    QPainter painter(&ImgFrame);
    painter.setPen(QPen(qColorOf(m_inputinfo.fareaframecolor), 0, bNew ? Qt::DashLine : Qt::SolidLine));
    drawOutline(painter, 0, 0, ImgFrame.width(), ImgFrame.height());
    painter.setPen(qColorOf(m_inputinfo.fareafontcolor));
    const QString place = QString::asprintf("%d,%d,%d,%d", rt.Left, rt.Top, rt.width(), rt.height());
    const CaptionFit fit =
        fitCaption({place}, ImgFrame.size(), AreaCaptionPx, SmallestCaptionPx, canvasMeasure(), false);
    if (fit.pixelSize > 0) {
        painter.setFont(canvasFont(fit.pixelSize));
        painter.drawText(ImgFrame.rect(), Qt::AlignCenter, place);
    }
}

void TImgSizeMove::drawimgmiddle()
{
    Imgmiddle = Imgbasic;
    if (Imgmiddle.isNull())
        return;
    QPainter painter(&Imgmiddle);
    drawOutputLabels(painter);
    drawAreas(painter);
}

void TImgSizeMove::movesizepaint(bool bNew, int index)
{
    m_picture = Imgmiddle;
    if (!m_picture.isNull()) {
        QPainter painter(&m_picture);
        if (bNew) {
            New_Rect = bandRect(m_start, m_stop);
            New_AcRect = bandToLed(New_Rect, m_scale);
            drawimgframe(New_AcRect, true);
            painter.drawImage(topLeft(New_Rect), ImgFrame);
        } else if (m_areas.isIndex(index)) {
            const areainputrect &area = m_areas.at(index);
            drawimgframe(area.originalrect, false);
            painter.drawImage(topLeft(area.showrect), ImgFrame);
        }
    }
    update();
}

void TImgSizeMove::paint_basic()
{
    m_picture = Imgbasic;
    if (!m_picture.isNull()) {
        QPainter painter(&m_picture);
        drawOutputLabels(painter);
        drawAreas(painter);
    }
    update();
}

void TImgSizeMove::finalpaint()
{
    compose(false);
}

void TImgSizeMove::updatefinalpaint()
{
    compose(true);
}

void TImgSizeMove::compose(bool rescale)
{
    for (int i = 0; i < m_areas.count(); ++i)
        modify_area(i, rescale);
    m_picture = Imgbasic;
    if (!m_picture.isNull()) {
        QPainter painter(&m_picture);
        drawOutputLabels(painter);
        drawAreas(painter);
        // The selection is checked here, not trusted: the host may have
        // changed the areas since it was made.
        const int selected = m_areas.selected();
        if (m_areas.isIndex(selected) && !iMouseDown) {
            const TRect &shown = m_areas.at(selected).showrect;
            drawpointbtn(shown);
            painter.drawImage(topLeft(shown), Imgbtn);
        }
    }
    update();
}

void TImgSizeMove::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_picture.isNull())
        painter.fillRect(rect(), qColorOf(m_inputinfo.backcolor));
    else
        painter.drawImage(0, 0, m_picture);
}
