#pragma once

// How the main window opens a function dialog modally. The dialog lives in
// its slot (the form variable the result forwarding and the worker's enable
// calls look at) only while it is shown:
//
// - made into the slot when the slot is empty (a dialog made before, such as
//   the custom-name dialog of the program's start, is used as it is); when
//   making it fails, the slot stays empty and nothing else runs;
// - handed the main window's state and shown modally;
// - then, also when that failed, the launcher's follow-up runs, the slot is
//   emptied and only after that the dialog freed, so nothing reaches a dialog
//   that is going; what the modal run threw then goes on to the caller (the
//   handler's guard logs it).
//
//   LaunchModalDialog("rztb_Schedule_TaskClick", FKSM_Schedule,
//       [this] { return new TFKSM_Schedule(*this, this); },
//       [this](TFKSM_Schedule &d) { HandOverShellState(d, *this, this); },
//       [] {});

#include "ui/common/main_shell.h"
#include "ui/common/slot_guard.h"

#include <QPointer>
#include <QWidget>

#include <exception>

// What every launcher gives its dialog: the main window's icon, whether the
// device may be addressed, apply-to-all and the handle that receives the
// results of the dialog's requests.
template <class Dialog>
void HandOverShellState(Dialog &dialog, MainShell &shell, const QWidget *owner)
{
    if (owner)
        dialog.setWindowIcon(owner->windowIcon());
    dialog.m_Enabled = shell.state().m_Enabled;
    dialog.m_ApplyAll = shell.state().m_ApplyAll;
    dialog.m_Handle = shell.hdl();
}

template <class Dialog, class Make, class Prepare, class FollowUp>
void LaunchModalDialog(const char *handler, QPointer<Dialog> &slot, Make &&make, Prepare &&prepare,
                       FollowUp &&followUp)
{
    if (!slot)
        slot = make();
    const QPointer<Dialog> dialog = slot;
    std::exception_ptr failure;
    try {
        if (dialog) {
            prepare(*dialog);
            dialog->exec();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    runGuarded(handler, followUp);
    slot = nullptr;
    delete dialog.data();
    if (failure)
        std::rethrow_exception(failure);
}
