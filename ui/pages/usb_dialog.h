#pragma once

// The picture-time dialog (TFKSM_USB, "USB setting") of models that list the
// files of the USB disk: how long each picture stays on screen. The spin
// edit and track bar mirror each other; a run of edits becomes one write of
// the device parameter after the delay (tmr_USB_PicTime). The main window
// forwards the results of parameter reads and writes, and the background
// read-back's status item, to WMCommunicate while the dialog exists. The
// rules are in usb_rules.h.

#include "link/result_sink.h"
#include "model/translation.h"
#include "ui/common/result_router.h"

#include <QDialog>
#include <QPointer>

class DialogStatusBar;
class MainShell;
class QGroupBox;
class QSlider;
class QTimer;
class SpinEdit;
class TKSM_para;

class TFKSM_USB : public QDialog,
                  public ResultSink,
                  public TranslatableComponent,
                  private ResultReceiver
{
    Q_OBJECT

public:
    explicit TFKSM_USB(MainShell &shell, QWidget *parent = nullptr);

    // Set by the opener before the dialog is shown.
    bool m_Enabled = false;
    bool m_ApplyAll = false;
    TWindowHandle m_Handle;

    // The enable rules; also the worker's enable and disable calls.
    void Init_Enablechange(bool bEnable, bool bSetupEnable);
    void WMCommunicate(const tag_SendStatus &status, const TJobRecord &record) override;
    // The set's picture time into the spin edit and the track bar.
    void Refresh_FaceDatas(const TKSM_para &para);
    void Init_InterfaceColor();

    // Handlers.
    void advtrckbr_USB_PicTimeChange();
    void RzSpinEditEx_USB_PicTimeChange();
    void tmr_USB_PicTimeTimer();

    void retranslateComponent() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    friend struct TFKSM_USBTestAccess;

    QGroupBox *rzpnl_USB_Setting = nullptr;
    SpinEdit *RzSpinEditEx_USB_PicTime = nullptr;
    QSlider *advtrckbr_USB_PicTime = nullptr;
    QTimer *tmr_USB_PicTime = nullptr;
    DialogStatusBar *rzstsbr_Bottom = nullptr;

    void FormShow();
    void showStatus(const tag_SendStatus &status) override;
    void onFinalResult(TSendResult result) override;
    void onReadBackStatus(const tag_ReadBackStatus &status) override;
    // The clamped value into both controls, quietly.
    void mirror(std::int64_t value);

    MainShell &m_shell;
};

// The opener of the picture-time dialog ("Picture playback time"): makes it
// when slot is empty, hands it the main window's state, shows it modally,
// then shows the edited set on all pages again, empties slot and frees the
// dialog.
void RunUsbPicTimeDialog(MainShell &shell, QPointer<TFKSM_USB> &slot, QWidget *owner);
