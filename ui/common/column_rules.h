#pragma once

// Placing the optional panels and groups of a page. Plain rules, no widgets.
//
// A page keeps its optional parts in one fixed order, a column. Each shown
// part goes directly below the nearest shown part above it (panels without a
// gap, group boxes 5 pixels apart) and the first shown part at the column's
// top, so a hidden part leaves no empty band; hidden parts keep their place.
// Tops and heights are in pixels of the parent.

#include <vector>

// The top of a part put below another one (its top and height) with a gap.
constexpr int topBelow(int aboveTop, int aboveHeight, int gap)
{
    return aboveTop + aboveHeight + gap;
}

struct ColumnPart {
    int top = 0;
    int height = 0;
    bool shown = false;
};

// The new tops of the parts, in their order.
std::vector<int> columnTops(const std::vector<ColumnPart> &parts, int columnTop, int gap);
