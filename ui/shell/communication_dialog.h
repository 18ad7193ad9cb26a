#pragma once

// What the main window's "Connect device" launcher needs of the connection
// dialog. Any modal dialog class that is a QDialog and a ResultSink and has
// these public members fits; the launcher takes it through
// CommunicationDialogHandle, so the dialog needs no base class of the shell:
//
//   m_Handle    (TWindowHandle) the window that receives the results of the
//               dialog's requests; the launcher sets the main window's handle
//   m_Enabled   (bool) the device may be addressed: false while a job other
//               than the background read-back runs when the dialog opens
//   m_ApplyAll  (bool) "Apply to all device" when the dialog closes
//   rzstspn_CommunicationInfo  (QLabel *) the dialog's status pane, set in
//               its constructor; the main window takes its text and font
//               colour when the dialog closes
//   Init_Enablechange(bool bEnable)  the worker's enable calls around every
//               job while the dialog is open
//   WMCommunicate  (ResultSink) the main window passes on the messages of
//               every connection job while the dialog is open
//
// The launcher makes the dialog through a factory (the program's makes the
// connection dialog; tests make their own), shows it modally, keeps it in
// the FKSM_Communication slot meanwhile, and frees it afterwards.

#include "link/result_sink.h"

#include <QDialog>

#include <functional>
#include <memory>

class MainShell;
class QLabel;

class CommunicationDialogHandle
{
public:
    CommunicationDialogHandle() = default;

    template <class Dialog>
    explicit CommunicationDialogHandle(std::unique_ptr<Dialog> dialog)
    {
        if (!dialog)
            return;
        Dialog *d = dialog.get();
        m_sink = d;
        m_handle = &d->m_Handle;
        m_enabled = &d->m_Enabled;
        m_applyAll = &d->m_ApplyAll;
        m_pane = &d->rzstspn_CommunicationInfo;
        m_enable = [d](bool bEnable) { d->Init_Enablechange(bEnable); };
        m_dialog = std::move(dialog);
    }

    explicit operator bool() const { return m_dialog != nullptr; }

    // The dialog's parts by their member names; valid while the handle
    // holds a dialog.
    QDialog *dialog() const { return m_dialog.get(); }
    ResultSink *sink() const { return m_sink; }
    TWindowHandle &handle() const { return *m_handle; }       // m_Handle
    bool &enabled() const { return *m_enabled; }              // m_Enabled
    bool &applyAll() const { return *m_applyAll; }           // m_ApplyAll
    QLabel *statusPane() const { return *m_pane; }            // rzstspn_CommunicationInfo
    void enable(bool bEnable) const { m_enable(bEnable); }    // Init_Enablechange

private:
    std::unique_ptr<QDialog> m_dialog;
    ResultSink *m_sink = nullptr;
    TWindowHandle *m_handle = nullptr;
    bool *m_enabled = nullptr;
    bool *m_applyAll = nullptr;
    QLabel *const *m_pane = nullptr;
    std::function<void(bool)> m_enable;
};

// Makes the connection dialog for the main window (without an owner window).
using CommunicationDialogFactory = std::function<CommunicationDialogHandle(MainShell &shell)>;
