#include "ui/connection/dialog_controls.h"

#include "link/adapters.h"
#include "model/theme_palette.h"
#include "ui/connection/link_choice.h"
#include "ui/common/control_colors.h"
#include "ui/common/interface_colors.h"
#include "ui/common/quiet_write.h"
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

void applyDialogTheme(QWidget *dialog)
{
    const ThemePalette &theme = CurrentTheme;
    // What no look below names (labels, check boxes) follows the dialog.
    dialog->setPalette(themedPalette(dialog->palette()));

    ControlLook field; // edits, spin edits, lists: the edit colour, a disabled colour
    field.font = &ThemePalette::TextColor;
    field.field = &ThemePalette::EditColor;
    field.disabled = &ThemePalette::DisabledColor;
    field.frame = &ThemePalette::FrameColor;
    ControlLook dots = field; // the address groups' dots keep the edit colour
    dots.disabled = &ThemePalette::EditColor;
    ControlLook button;
    button.font = &ThemePalette::TextColor;
    button.color = &ThemePalette::ToolbarStart;
    button.frame = &ThemePalette::FrameColor;
    ControlLook panel;
    panel.font = &ThemePalette::TextColor;
    panel.color = &ThemePalette::PanelColor;
    ControlLook statusBar;
    statusBar.font = &ThemePalette::TextColor;
    statusBar.gradientStart = &ThemePalette::GradientStart;
    statusBar.gradientStop = &ThemePalette::GradientStop;

    for (QWidget *w : dialog->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (name.isEmpty())
            continue;
        if (name.contains(QLatin1String("_Point_")))
            applyControlLook(w, dots, theme);
        else if (qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
                 qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w))
            applyControlLook(w, field, theme);
        else if (qobject_cast<QPushButton *>(w))
            applyControlLook(w, button, theme);
        else if (name.startsWith(QLatin1String("rzstsbr_")))
            applyControlLook(w, statusBar, theme);
        else if (name.startsWith(QLatin1String("rzpnl_")) || qobject_cast<QGroupBox *>(w))
            applyControlLook(w, panel, theme);
    }
}

void keepEnterInEdits(QDialog *dialog)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}
