#pragma once

// What the main window's "Connect device" launcher needs of the connection
// dialog. The dialog (ui/connection) derives from CommunicationDialog; the
// launcher makes it through a factory, fills the fields below, shows it
// modally, puts it into the FKSM_Communication slot meanwhile, and reads the
// fields and the status pane back when it closes:
//
//   m_Handle    the window that receives the results of the dialog's requests
//               (the launcher sets the main window's handle)
//   m_Enabled   the device may be addressed (false while a job other than the
//               background read-back runs when the dialog opens)
//   m_ApplyAll  "Apply to all device" when the dialog closes
//   rzstspn_CommunicationInfo  the dialog's status pane; the dialog sets it in
//               its constructor; the main window takes its text and font colour
//   Init_Enablechange(bEnable)  the worker's enable calls around every job
//   WMCommunicate  (ResultSink) the main window passes on the messages of
//               every connection job while the dialog is open

#include "link/result_sink.h"

#include <QDialog>

#include <functional>
#include <memory>

class MainShell;
class QLabel;

class CommunicationDialog : public QDialog, public ResultSink
{
    Q_OBJECT

public:
    explicit CommunicationDialog(QWidget *parent = nullptr) : QDialog(parent) {}

    TWindowHandle m_Handle = 0;
    bool m_Enabled = false;
    bool m_ApplyAll = false;
    QLabel *rzstspn_CommunicationInfo = nullptr;

    virtual void Init_Enablechange(bool bEnable) = 0;
};

// Makes the connection dialog for the main window (without an owner window).
using CommunicationDialogFactory = std::function<std::unique_ptr<CommunicationDialog>(MainShell &shell)>;

// stub: stands in for the connection dialog until it exists. It keeps the
// fields it was given, has an empty status pane, and closes at once.
class StubCommunicationDialog : public CommunicationDialog
{
    Q_OBJECT

public:
    StubCommunicationDialog();

    void Init_Enablechange(bool bEnable) override { m_Enabled = bEnable; }
    void WMCommunicate(const tag_SendStatus &, const TReadDataMsg *) override {}
    int exec() override { return QDialog::Rejected; }
};
