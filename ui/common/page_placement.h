#pragma once

// Placing, showing and filling the controls of a page when it is fitted to a
// model (column_rules.h holds the arithmetic). Every write is quiet: no
// handler of the control runs for it.

#include <QObject>
#include <QStringList>

#include <initializer_list>

class QComboBox;
class QSlider;
class QTabWidget;
class QWidget;
class SpinEdit;

// The control of root with the design's name, or null.
template <class T = QWidget>
T *namedControl(const QObject *root, const char *name)
{
    return root->findChild<T *>(QString::fromLatin1(name));
}

// Top + Height of a control in its parent: where a control directly below
// it starts.
int bottomOf(const QWidget *control);

// Puts control gap pixels below above (same parent).
void placeBelow(QWidget *control, const QWidget *above, int gap);

// A column of optional parts in their fixed order: the first shown one at
// columnTop, each other shown one gap pixels below the nearest shown one
// above it; hidden ones keep their place.
void stackColumn(std::initializer_list<QWidget *> parts, int columnTop, int gap);

// Shows the first shownCount tabs of a page control and hides the others;
// without a shown tab the tab strip goes too (the current sheet still
// shows). The page control's own signals stay quiet.
void showTabs(QTabWidget *pages, int shownCount);
// How many of its tabs a page control shows (0 with the strip hidden).
int shownTabs(const QTabWidget *pages);

// Empties a list, fills it with items and selects item select (-1: none).
void fillListQuietly(QComboBox *list, const QStringList &items, int select);
// Fills a list with items as fillListQuietly, keeping its item where there
// still is one (else the first); returns the item selected.
int refillListQuietly(QComboBox *list, const QStringList &items);

// Max, then Min (the order of the design's property writes).
void setLimitsQuietly(SpinEdit *edit, double max, double min);
void setLimitsQuietly(QSlider *bar, int max, int min);
