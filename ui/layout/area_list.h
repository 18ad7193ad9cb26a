#pragma once

// The image areas of the layout canvas in drawing order (index 0 at the
// bottom, the last on top), at most one per window id, and the selection.
// The selection is a list index that is always valid or -1: every operation
// that moves or removes entries keeps it so, whoever calls it and when.

#include "model/types.h"
#include "ui/layout/canvas_geometry.h"

#include <QString>

#include <utility>
#include <vector>

// One image area.
struct areainputrect {
    int id = 0;           // window id, 0 to 3
    TRect originalrect;   // LED pixels
    TRect showrect;       // canvas pixels
    QString msg;          // caption, one line per line
    TColor backcolor = 0; // fill
    TColor fontcolor = 0; // caption with a signal
    TColor fontnosingalcolor = 0;
    bool singalvisible = false;
    int mirrormode = 0; // 0 none, 1 horizontal, 2 vertical, 3 both
};

class AreaList
{
public:
    int count() const { return static_cast<int>(m_areas.size()); }
    bool isIndex(int index) const { return index >= 0 && index < count(); }
    // Index of the area of window id, -1 when there is none.
    int indexOf(int id) const;
    // Window id of the area at index, -1 when there is no such index.
    int idAt(int index) const;
    // The caller checks the index first.
    const areainputrect &at(int index) const { return m_areas.at(static_cast<size_t>(index)); }
    areainputrect &at(int index) { return m_areas.at(static_cast<size_t>(index)); }

    // The area of window id, appended on top when it was not there; the
    // second result tells whether it was appended.
    std::pair<areainputrect *, bool> findOrAppend(int id);
    // Removes the area of window id, keeping the order of the others, and
    // clears the selection; false when there was none.
    bool remove(int id);
    void clear();

    // Moves the area of window id to the top (or bottom) and selects it;
    // false, with nothing changed, when it is missing or already there.
    bool toFront(int id);
    bool toBack(int id);

    // The topmost area containing a canvas point, -1 when none does.
    int hitTest(int x, int y) const;

    int selected() const { return m_selected; }
    // An index outside the list clears the selection.
    void select(int index) { m_selected = isIndex(index) ? index : -1; }

    auto begin() { return m_areas.begin(); }
    auto end() { return m_areas.end(); }
    auto begin() const { return m_areas.begin(); }
    auto end() const { return m_areas.end(); }

private:
    std::vector<areainputrect> m_areas;
    int m_selected = -1;
};
