#pragma once

// The longest status lines the device jobs send, composed as the jobs
// compose them, in the language in force: what a status pane must show
// whole (the main window's status bar, the connection dialog's status line).

#include <QStringList>

// Those of the connection search, which the connection dialog shows.
QStringList longestSearchTexts();
// Those of every job, the search's included.
QStringList longestJobTexts();
