/*
 * Shows a modal message box for one prompt request and maps the button the operator pressed to a
 * PromptAnswer. The box's parent comes from WindowOfHandle, which is given the owner handle and
 * the window set by setMainWindow. The icon and the button set are taken from the prompt enums. A
 * box closed without a button press falls back to the set's cautious answer.
 */
#include "ui/shell/message_box_prompts.h"

#include "model/translation.h"
#include "ui/common/app_icon.h"
#include "ui/shell/desktop_environment.h"

#include <QMessageBox>
#include <QPushButton>

PromptAnswer MessageBoxPrompts::showPrompt(TWindowHandle owner, const QString &text,
                                           const QString &caption, PromptIcon icon,
                                           PromptButtons buttons)
{
    QMessageBox box(WindowOfHandle(owner, m_mainWindow));
    box.setWindowTitle(caption);
    box.setWindowIcon(AppIcon());
    box.setText(text);
    switch (icon) {
    case PromptIcon::Information: box.setIcon(QMessageBox::Information); break;
    case PromptIcon::Question: box.setIcon(QMessageBox::Question); break;
    case PromptIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case PromptIcon::Error: box.setIcon(QMessageBox::Critical); break;
    }
    // Buttons in the operator's language; Escape answers the cautious one,
    // and so does Enter where the answer cannot be taken back (a Yes/No
    // question), so that a key pressed out of habit changes nothing.
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
    QPushButton *yes = nullptr;
    QPushButton *no = nullptr;
    switch (buttons) {
    case PromptButtons::Ok:
        ok = box.addButton(_("OK"), QMessageBox::AcceptRole);
        box.setEscapeButton(ok);
        break;
    case PromptButtons::OkCancel:
        ok = box.addButton(_("OK"), QMessageBox::AcceptRole);
        cancel = box.addButton(_("Cancel"), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
        break;
    case PromptButtons::YesNo:
        yes = box.addButton(_("Yes"), QMessageBox::YesRole);
        no = box.addButton(_("No"), QMessageBox::NoRole);
        box.setEscapeButton(no);
        box.setDefaultButton(no);
        break;
    }
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    // The null check matters: in a Yes/No box ok stays null, so a box closed with no button
    // pressed (clicked null) would otherwise match it and answer Ok.
    if (clicked && clicked == ok)
        return PromptAnswer::Ok;
    if (clicked && clicked == yes)
        return PromptAnswer::Yes;
    // No recognised button was pressed: an OK-only box answers Ok, a Yes/No box answers No and an
    // OK/Cancel box answers Cancel.
    if (buttons == PromptButtons::Ok)
        return PromptAnswer::Ok;
    return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Cancel;
}
