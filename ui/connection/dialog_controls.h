#pragma once

// What the three link dialogs do alike with their controls: the adapter list
// and the adapter's address beside it, and the dialog's colours from the
// theme.

#include "model/types.h"

#include <QString>

class QComboBox;
class QDialog;
class QLineEdit;
class QWidget;

// Fills list with the adapters' names and selects the stored adapter (the
// last entry with adapterId, else the first), storing its index in ord and
// its id in adapterId; an empty array leaves both as they are. The address
// edit then shows the stored adapter's IPv4 address ("0.0.0.0" without one,
// empty when the adapter is gone). Runs no handler of the list.
void fillAdapterList(QComboBox *list, QLineEdit *address, const Ttag_adapterInfos &adapters,
                     QString &adapterId, Byte &ord);

// The operator chose an entry of the list: when it is another adapter than
// ord, stores its index and id and answers true. The address edit shows the
// selected adapter's address in every case.
bool takeAdapterChoice(QComboBox *list, QLineEdit *address, const Ttag_adapterInfos &adapters,
                       QString &adapterId, Byte &ord);

// The name of the adapter the list shows now, empty for none.
QString shownAdapterName(const QComboBox *list);

// A dialog's colours: the theme's palette, and flat panels and tool buttons
// following it.
void applyDialogTheme(QWidget *dialog);

// Buttons of a dialog never act on Enter: Enter belongs to the edits that
// store on it.
void keepEnterInEdits(QDialog *dialog);
