#include "ui/connection/dialog_controls.h"

#include "link/adapters.h"
#include "model/globals.h"
#include "ui/connection/link_choice.h"
#include "ui/connection/status_colour.h"
#include "ui/shell/control_colors.h"
#include "ui/shell/quiet_write.h"
#include "ui/shell/theme_colors.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr TColor Red = 0x000000FF;

} // namespace

void fillAdapterList(QComboBox *list, QLineEdit *address, const Ttag_adapterInfos &adapters,
                     QString &adapterId, Byte &ord)
{
    writeQuietly(list, [&] {
        list->clear();
        for (const tag_AdapterInfo &adapter : adapters)
            list->addItem(adapter.AdapterName);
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

void showStatusColour(QLabel *pane, TSendResult result, bool busy)
{
    switch (statusColourFor(result, busy)) {
    case StatusColour::Theme: setFontColor(pane, ThemeTextColor); break;
    case StatusColour::Alert: setFontColor(pane, Red); break;
    case StatusColour::Unchanged: break;
    }
}

void applyDialogTheme(QWidget *dialog)
{
    dialog->setPalette(themedPalette(dialog->palette()));
}

void keepEnterInEdits(QDialog *dialog)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}
