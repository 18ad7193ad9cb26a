#pragma once

// The layout canvas: the LED screen drawn to scale with its outputs, one
// translucent area per open image window on top, and mouse editing of those
// areas (select, move, resize with edges that stick to the outputs, draw a
// new one). The host describes the screen with a tinputinfo and adds,
// updates and removes areas by window id; the canvas changes only its own
// copy of the geometry and reports what the operator did through its
// signals, leaving the host to decide what becomes of it.
//
// The canvas lives on a host widget (usually the picture scroll area) at the
// place and size of its fit, and keeps its drawing in layers: the LED
// background, one caption bitmap per area, the handles of the selected area,
// the outline of a dragged area, and the snapshot taken when a drag starts,
// so a drag step redraws two bitmaps however many areas there are.
//
// The areas are translucent: the LED screen and the areas below show
// through them, but nothing of a caption shows inside an area above its
// own (a line such an area reaches is hidden over the area's width, and
// over the whole of every glyph that area's edge runs through), and each
// line of a caption is drawn in one colour, the one that reads best on all
// the fills under it (canvas_colors.h). The lines keep clear of the handles
// of a selected area, which are drawn in a colour that stands out from what
// lies under each.

#include "model/types.h"
#include "ui/layout/area_list.h"
#include "ui/layout/canvas_geometry.h"
#include "ui/layout/caption_cut.h"
#include "ui/layout/input_info.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QPainter;
class QScrollArea;
class TKSM_para;
struct tag_KSMRange;

// Where the canvas last drew its texts, canvas pixels: the lines of each
// image's caption by window id (none for a caption with no room), and the
// label of each output (empty where it had no room).
struct CanvasTexts {
    std::map<int, std::vector<QRect>> captions;
    std::array<QRect, 4> outputLabels{};
};

class TImgSizeMove : public QWidget
{
    Q_OBJECT

public:
    // The parameter set whose open windows decide whether a new area may be
    // drawn; null when there is none.
    using EditedParaAccessor = std::function<const TKSM_para *()>;

    // Creates the canvas on imgparent, fitted to its size. A QScrollArea host
    // gets the canvas inside its scrolled widget (created when it has none)
    // and is measured by its viewport, so a zoom past the host scrolls.
    // range: the capability record in force (setModelRange), which the menu
    // built here already reads.
    TImgSizeMove(const tinputinfo &imginput, QWidget *imgparent, const tag_KSMRange *range = nullptr);
    ~TImgSizeMove() override;

    // A new description: fitted again (a zoom is dropped), the selection
    // cleared, and the areas removed (bclear) or clipped to the new screen.
    void recreate(const tinputinfo &imginput, bool bclear);
    // After the host was resized: fitted again, areas rescaled, handles shown.
    void updateresize();
    // Shows the canvas at value percent; values below 1 are ignored.
    void zoom(int value);
    static showrectinfo getscale(int srcw, int srch, int conw, int conh);

    TRect lptodprect(const TRect &irect) const;
    TPoint dptolppoint(int x, int y) const;

    // Adds the area of window id (x, y, w, h in LED pixels, mirror mode m);
    // an existing area of that id is updated instead and keeps its colour.
    void addarea(int id, int x, int y, int w, int h, int m, const QString &msg, bool fsignal, TColor backcolor);
    void setarea(int id, int x, int y, int w, int h, int m, const QString &msg, bool fsignal);
    void deletearea(int id);
    // Removes every area without repainting; the host adds the new ones.
    void deleteAllarea();
    void seteareafront(int id);
    void seteareaback(int id);
    void calcAllarea();
    TRect area_analysis(const TRect &inrect) const;
    int getareaid(int index) const;

    // The popup menu of image commands (img_size_move_popup.cpp). It opens
    // on a right press, for the area under the pointer (or none), with the
    // items that area's settings allow enabled and checked; a command item
    // either moves the area to the front or back here or is reported by
    // areaCommand. The host calls Init_PopmenuVisible with all bits set
    // whenever the model changes (bit i: top-level item i), and the other two
    // after a language or colour-theme switch.
    void Init_PopmenuVisible(std::uint32_t nType);
    void Change_popumenuLanguage();
    void Change_popumenuStyle();
    QMenu *fpopumenu() const { return m_popumenu; }
    // The window the open menu acts on, -1 when it opened on empty screen.
    int popMenuWinId() const { return m_PopMenu_WinID; }

    void setEditedParaAccessor(EditedParaAccessor accessor) { m_editedPara = std::move(accessor); }
    // The capability record in force, which the menu and the new-area rules
    // read; the host's, which outlives the canvas. Null: an empty record.
    void setModelRange(const tag_KSMRange *range) { m_range = range; }

    int fscale() const { return m_scale; }
    const tinputinfo &finputinfo() const { return m_inputinfo; }
    const showrectinfo &placement() const { return m_placement; }
    const AreaList &areas() const { return m_areas; }
    // List index of the selected area, -1 when none.
    int fselectid() const { return m_areas.selected(); }
    TSizingBorder sizingBorder() const { return m_sizingBorder; }
    const QImage &picture() const { return m_picture; }
    CanvasTexts drawnTexts() const;

signals:
    // A press: window id of the area pressed, or -1 on empty screen; button 0
    // left, 1 right. Delivered after the press handler has returned.
    void areaSelect(int id, int button);
    // A release: status 0 with the area's new geometry (or the geometry of a
    // window drawn new), status 1 when nothing changed. Delivered inside the
    // release handler; the receiver may change the canvas's areas.
    void areaChange(int status, TAreaChangeInfo info);
    // A command of the popup menu on window winId.
    void areaCommand(int tag, int winId);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    enum class Drag { None, Area, Band };

    void takeDescription(const tinputinfo &imginput);
    QSize containerSize() const;
    void place(const showrectinfo &placement);
    int areaIndex(int id) const { return m_areas.indexOf(id); }
    DragLimits dragLimits() const;
    const TKSM_para *editedPara() const;
    const tag_KSMRange &modelRange() const;
    bool canAddWindow() const;
    void postAreaSelect(int id, int button);

    // Mouse handling.
    void imgmousedown(Qt::MouseButton button, int x, int y);
    void imgmousemove(int x, int y);
    void imgmouseup(Qt::MouseButton button);
    void pressArea(int index, int x, int y);
    void calpointrect(const TRect &rect);
    void getsizingborder(int x, int y);

    // Drawing.
    void drawimgbasic();
    void modify_area(int index, bool changescale);
    void drawpointbtn(const TRect &rt);
    void drawimgframe(const TRect &rt, bool bNew);
    void drawimgmiddle();
    void movesizepaint(bool bNew, int index = -1);
    void paint_basic();
    void finalpaint();
    void updatefinalpaint();
    void compose(bool rescale);
    // The output labels on the LED background, clear of the areas' captions.
    void drawOutputLabels(QPainter &painter);
    // Every area in list order: its fill, then its caption where no area
    // above covers it.
    void drawAreas(QPainter &painter) const;
    // What of each line of the caption of the area at index shows, canvas
    // pixels: its band less what the areas above hide of it.
    std::vector<QRegion> shownLines(int index) const;
    // The fills the first count areas (with the LED screen) show over the
    // parts of region, one for each stack of them that reaches it.
    QList<QColor> fillsUnder(const QRegion &region, int count) const;

    void Init_Popmenu();
    void Show_PopmenuState();
    void popmenuclick(const QAction *item);
    void openPopup(const QPoint &globalPos);

    QWidget *m_imgparent = nullptr;
    QScrollArea *m_scrollHost = nullptr;
    tinputinfo m_inputinfo;
    int m_width = 0; // LED screen
    int m_height = 0;
    int m_scale = 100;
    showrectinfo m_placement;
    AreaList m_areas;

    // Drag state: the button went down on an area (by window id) or on empty
    // screen; something was dragged since.
    Drag m_drag = Drag::None;
    int m_dragId = -1;
    bool iMouseDown = false;
    bool iMouseMove = false;
    TPoint m_anchor; // pointer position the next drag step is measured from
    TSizingBorder m_sizingBorder = sbNone;
    HandleRects ptsrect{};
    TPoint m_start; // corners of the band of a new area, canvas pixels
    TPoint m_stop;
    TRect New_Rect;
    TRect New_AcRect;

    // Layers.
    QImage Imgbasic;
    QImage Imgmiddle;
    QImage Imgbtn;
    QImage ImgFrame;
    // Each area's caption by window id: its lines, mirrored as the area, on
    // a transparent bitmap the size of the area (the fill is painted with
    // the areas); where each line lies in that bitmap, the rows it owns
    // there (with the margin of its glyphs) and the runs of its glyphs'
    // ink in those rows (caption_cut.h).
    struct CaptionLayout {
        QImage image;
        std::vector<QRect> lines;
        std::vector<QRect> bands;
        std::vector<std::vector<ColumnSpan>> glyphs;
    };
    std::map<int, CaptionLayout> m_captions;
    std::array<QRect, 4> m_outputLabels{};
    QImage m_picture;                   // what is shown

    QMenu *m_popumenu = nullptr;
    // The eighteen top-level items (separators included) and the sub-items
    // of the group items, in menu order.
    std::array<QAction *, 18> m_popItems{};
    std::array<std::vector<QAction *>, 18> m_popSubItems{};
    int m_PopMenu_WinID = -1;
    EditedParaAccessor m_editedPara;
    const tag_KSMRange *m_range = nullptr;
};
