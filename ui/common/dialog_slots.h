#pragma once

// Where the shell finds the dialogs that share the main window's jobs while
// they are open: the connection, IP configuration, fast-switch, schedule,
// custom-name and USB playback dialogs. Each has one slot. The dialog's
// launcher fills the slot when it makes the dialog and empties it when the
// dialog goes; the shell reads it to pass on the result messages of the
// dialog's jobs (a direct call of the dialog's handler, inside the worker's
// delivery) and to tell the dialog the enable state around every job.
//
// A slot watches its dialog: once the dialog object is destroyed the slot
// reads as empty, so neither forwarding nor the enable calls can reach a
// dialog that has gone, even when its launcher did not empty the slot.
//
//   shell.dialogs().FKSM_TAKE.set(dialog, dialog,
//       [dialog](bool bEnable, bool bSetupEnable) { dialog->Init_Enablechange(bEnable, bSetupEnable); });
//   dialog->exec();
//   shell.dialogs().FKSM_TAKE.clear();
//
// A launcher that keeps its dialog in a form variable of its own
// (QPointer<TFKSM_TAKE> FKSM_TAKE) binds the slot to that variable once
// instead: the slot then reads whatever dialog the variable holds.
//
//   shell.dialogs().FKSM_TAKE.bind(FKSM_TAKE);
//
// Widget-free (QObject only); everything here runs in the user-interface
// thread.

#include "link/result_sink.h"
#include "ui/common/result_rules.h"

#include <QObject>
#include <QPointer>

#include <functional>

class DialogSlot
{
public:
    // The dialog's enable state around a job: (false, true) before it,
    // (true, Setup_Enable) after it with a device, (false, true) after a link
    // failure. Dialogs with a one-argument enable routine ignore the second.
    using EnableCall = std::function<void(bool bEnable, bool bSetupEnable)>;

    // The dialog object (watched), its result handler and its enable routine.
    void set(QObject *dialog, ResultSink *sink, EnableCall enable);
    void clear();

    // The slot follows a form variable (which must outlive the slot): the
    // dialog it holds, its WMCommunicate and its Init_Enablechange(bEnable,
    // bSetupEnable).
    template <class Dialog>
    void bind(const QPointer<Dialog> &formVariable)
    {
        clear();
        m_bound = [&formVariable]() -> Open {
            Dialog *d = formVariable.data();
            if (!d)
                return {};
            return {d, d, [d](bool bEnable, bool bSetupEnable) { d->Init_Enablechange(bEnable, bSetupEnable); }};
        };
    }

    // The dialog, or null when the slot is empty or the dialog has gone.
    QObject *dialog() const;
    ResultSink *sink() const;
    bool isOpen() const { return dialog() != nullptr; }

    // Passes a message on to the dialog's handler; false when no dialog is
    // open (nothing done).
    bool forward(const tag_SendStatus &status, const TJobRecord &record) const;
    // Calls the dialog's enable routine when a dialog is open.
    void enable(bool bEnable, bool bSetupEnable) const;

private:
    struct Open {
        QObject *dialog = nullptr;
        ResultSink *sink = nullptr;
        EnableCall enable;
    };
    Open current() const;

    QPointer<QObject> m_dialog;
    ResultSink *m_sink = nullptr;
    EnableCall m_enable;
    std::function<Open()> m_bound;
};

struct DialogSlots {
    DialogSlot FKSM_Communication;
    DialogSlot FKSM_NetConfig;
    DialogSlot FKSM_TAKE;
    DialogSlot FKSM_Schedule;
    DialogSlot FKSM_CustomName;
    DialogSlot FKSM_USB;
    // The USB file-list panel of the client area, while it exists: it takes
    // no result messages, only the enable calls, (bEnable, USB_Disk of the
    // current device's device-state set, bSetupEnable), USB_Disk 0 with a
    // disable.
    DialogSlot FKSM_USBList;

    DialogSlot &at(DialogSlotId id);
    // Every slot, in the order the enable calls reach the dialogs.
    template <class Fn>
    void forEach(Fn fn)
    {
        for (DialogSlot *slot : {&FKSM_Communication, &FKSM_NetConfig, &FKSM_TAKE, &FKSM_CustomName,
                                 &FKSM_Schedule, &FKSM_USB, &FKSM_USBList})
            fn(*slot);
    }
};
