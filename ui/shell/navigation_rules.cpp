/*
 * Searches FunctionItems in order by page name; returns the first match's item, else -1.
 */
#include "ui/shell/navigation_rules.h"

int functionItemOfPage(const QString &pageName)
{
    for (const FunctionItem &f : FunctionItems) {
        if (pageName == QLatin1String(f.page))
            return f.item;
    }
    return -1;
}
