#pragma once

// Pictures of what a window test shows, for a person to look at: with
// LEDPROC_SNAPSHOTS=DIR set, snapshot() writes DIR/name.png of the widget as
// it is drawn now (QWidget::grab); without it nothing is written. Name the
// picture after the widget and the state it shows.

#include <QString>

class QWidget;

// The folder of the pictures, or empty when none are wanted.
QString snapshotFolder();

// Writes the picture; returns its path, or empty when nothing was written.
QString snapshot(QWidget *widget, const QString &name);
