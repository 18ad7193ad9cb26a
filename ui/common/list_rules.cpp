/*
 * Chooses the item a refilled list selects or shows; each rule answers -1 for an empty list.
 */
#include "ui/common/list_rules.h"

int heldItem(int formerItem, int count)
{
    if (count <= 0)
        return -1;
    if (formerItem < 0)
        return 0;
    // Example: former item 5 in a three-item list gives item 2.
    return formerItem >= count ? count - 1 : formerItem;
}

int reselectedItem(int formerItem, int count)
{
    if (count <= 0)
        return -1;
    const unsigned former = formerItem < 0 ? 65535u : static_cast<unsigned>(formerItem);
    // No selection, -1, becomes 65535 and so lands on item 0 for any shorter list.
    return former < static_cast<unsigned>(count) ? static_cast<int>(former) : 0;
}

int shownItem(Word field, int count)
{
    if (count <= 0)
        return -1;
    return field < count ? int(field) : 0;
}
