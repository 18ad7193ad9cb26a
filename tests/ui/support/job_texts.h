#pragma once

// The longest status lines the device jobs send, composed as the jobs
// compose them, in the language in force: what a status pane must show
// whole (the main window's status bar, the status lines of the dialogs).

#include <QStringList>

// Those of the connection search, which the connection dialog shows.
QStringList longestSearchTexts();
// Those of every job, the search's included.
QStringList longestJobTexts();
// Those of the IP configuration dialog's search and setting.
QStringList longestNetworkTexts();
// Those the Wi-Fi module dialog shows of its own exchanges.
QStringList longestWifiTexts();
