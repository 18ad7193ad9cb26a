/*
 * Computes new tops for a page's column of optional parts, packing the shown ones.
 */
#include "ui/common/column_rules.h"

std::vector<int> columnTops(const std::vector<ColumnPart> &parts, int columnTop, int gap)
{
    std::vector<int> tops;
    tops.reserve(parts.size());
    const ColumnPart *above = nullptr;
    int aboveTop = 0;
    for (const ColumnPart &part : parts) {
        if (!part.shown) {
            tops.push_back(part.top);
            continue;
        }
        // With columnTop 10 and gap 5, shown parts of heights 20 and 30 around a hidden one get
        // tops 10 and 35.
        const int top = above ? topBelow(aboveTop, above->height, gap) : columnTop;
        tops.push_back(top);
        above = &part;
        aboveTop = top;
    }
    return tops;
}
