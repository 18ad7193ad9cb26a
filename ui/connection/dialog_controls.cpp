/*
 * Shared helpers for the link dialogs. They fill and read an adapter combo box together with the
 * address edit beside it, read the shown adapter name, theme a dialog's named children by widget
 * type and name prefix, and keep push buttons from acting on Enter.
 */
#include "ui/connection/dialog_controls.h"

#include "link/adapters.h"
#include "model/theme_palette.h"
#include "ui/connection/link_choice.h"
#include "ui/common/control_colors.h"
#include "ui/common/interface_colors.h"
#include "ui/common/quiet_write.h"
#include "ui/common/selection_mark_button.h"
#include "ui/common/theme_colors.h"

#include <QComboBox>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

void fillAdapterList(QComboBox *list, QLineEdit *address, const Ttag_adapterInfos &adapters,
                     QString &adapterId, Byte &ord)
{
    writeQuietly(list, [&] {
        list->clear();
        for (const tag_AdapterInfo &adapter : adapters)
            list->addItem(adapter.AdapterName);
        // When chooseAdapter answers -1, no entry is selected and ord and adapterId stay
        // unchanged. Either way, the address is shown from adapterId after the quiet block.
        const int chosen = chooseAdapter(adapters, adapterId);
        if (chosen >= 0) {
            list->setCurrentIndex(chosen);
            ord = static_cast<Byte>(chosen);
            adapterId = adapters[std::size_t(chosen)].AdapterID;
        }
    });
    address->setText(AdapterIPAddress(adapterId));
}

bool takeAdapterChoice(QComboBox *list, QLineEdit *address, const Ttag_adapterInfos &adapters,
                       QString &adapterId, Byte &ord)
{
    const int index = list->currentIndex();
    bool changed = false;
    // Example: with ord 1, picking entry 0 stores index 0 and adapter 0's id and answers true,
    // while picking 1 again answers false. An index of -1 or one beyond the array leaves the
    // address edit empty.
    if (index >= 0 && std::size_t(index) < adapters.size() && index != ord) {
        ord = static_cast<Byte>(index);
        adapterId = adapters[std::size_t(index)].AdapterID;
        changed = true;
    }
    const bool known = index >= 0 && std::size_t(index) < adapters.size();
    address->setText(known ? AdapterIPAddress(adapters[std::size_t(index)].AdapterID) : QString());
    return changed;
}

QString shownAdapterName(const QComboBox *list)
{
    return list->currentIndex() >= 0 ? list->currentText() : QString();
}

void applyDialogTheme(QWidget *dialog)
{
    const ThemePalette &theme = CurrentTheme;
    // What no look below names (labels, check boxes) follows the dialog.
    dialog->setPalette(themedPalette(dialog->palette()));

    const DialogLooks &looks = dialogLooks();
    for (QWidget *w : dialog->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (name.isEmpty())
            continue;
        // The dots between an address's numbers show the field around them
        // (address_edit_group.h).
        if (name.contains(QLatin1String("_Point_")))
            continue;
        // Type checks come before the name prefixes, so an edit, spin box, combo box, list view or
        // push button gets its type's look whatever its name starts with.
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
                 qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w))
            applyControlLook(w, looks.field, theme);
        else if (qobject_cast<QPushButton *>(w))
            applyControlLook(w, looks.button, theme);
        else if (qobject_cast<SelectionMarkButton *>(w))
            applyControlLook(w, looks.markedItems, theme);
        else if (name.startsWith(QLatin1String("rzstsbr_")))
            applyControlLook(w, looks.statusBar, theme);
        else if (name.startsWith(QLatin1String("rzpnl_")) || qobject_cast<QGroupBox *>(w))
            applyControlLook(w, looks.panel, theme);
    }
}

void keepEnterInEdits(QDialog *dialog)
{
    // Both autoDefault and default are cleared on every push button, so none becomes the dialog's
    // default button.
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}
