/*
 * Keeps the area vector and a selection index. Lookups go by window id through indexOf, and each
 * change of order clears the selection or moves it to match.
 */
#include "ui/layout/area_list.h"

#include <algorithm>

int AreaList::indexOf(int id) const
{
    const auto it = std::find_if(m_areas.begin(), m_areas.end(), [id](const areainputrect &a) { return a.id == id; });
    return it == m_areas.end() ? -1 : static_cast<int>(it - m_areas.begin());
}

int AreaList::idAt(int index) const
{
    return isIndex(index) ? at(index).id : -1;
}

std::pair<areainputrect *, bool> AreaList::findOrAppend(int id)
{
    const int index = indexOf(id);
    if (index >= 0)
        return {&at(index), false};
    areainputrect &added = m_areas.emplace_back();
    added.id = id;
    return {&added, true};
}

bool AreaList::remove(int id)
{
    const int index = indexOf(id);
    if (index < 0)
        return false;
    m_areas.erase(m_areas.begin() + index);
    // Indices after the removed entry shift down, so the selection is cleared.
    m_selected = -1;
    return true;
}

void AreaList::clear()
{
    m_areas.clear();
    m_selected = -1;
}

bool AreaList::toFront(int id)
{
    const int index = indexOf(id);
    if (index < 0 || index == count() - 1)
        return false;
    // Example: on [A,B,C,D], toFront(B) gives [A,C,D,B] and selects 3, and toBack(C) gives
    // [C,A,B,D] and selects 0.
    std::rotate(m_areas.begin() + index, m_areas.begin() + index + 1, m_areas.end());
    m_selected = count() - 1;
    return true;
}

bool AreaList::toBack(int id)
{
    const int index = indexOf(id);
    if (index <= 0)
        return false;
    std::rotate(m_areas.begin(), m_areas.begin() + index, m_areas.begin() + index + 1);
    m_selected = 0;
    return true;
}

int AreaList::hitTest(int x, int y) const
{
    // Scans from the top down, so the topmost of overlapping areas wins.
    for (int i = count() - 1; i >= 0; --i)
        if (at(i).showrect.contains(x, y))
            return i;
    return -1;
}
