#pragma once

// The fast-switching dialog (TFKSM_TAKE, "Fast mode"): fast switching on and
// off, the fast-switch source image 2 pre-monitors, TAKE (images 1 and 2
// exchange their sources) and a read of the device's parameters. Outside
// demo mode it changes only the edited set and sends one write; the
// device's set follows from the replies, which the main window forwards to
// WMCommunicate while the dialog exists. The rules are in take_rules.h.

#include "link/result_sink.h"
#include "model/translation.h"
#include "ui/common/result_router.h"

#include <QDialog>

class DialogStatusBar;
class MainShell;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TKSM_para;

class TFKSM_TAKE : public QDialog,
                   public ResultSink,
                   public TranslatableComponent,
                   private ResultReceiver
{
    Q_OBJECT

public:
    explicit TFKSM_TAKE(MainShell &shell, QWidget *parent = nullptr);

    // Set by the opener before the dialog is shown; m_Win2_Source is read
    // back by it afterwards.
    bool m_Enabled = false;
    bool m_ApplyAll = false;
    TWindowHandle m_Handle;
    Word m_Win2_Source = 0;

    // The enable rules; also the worker's enable and disable calls.
    void Init_Enablechange(bool bEnable, bool bSetupEnable);
    // A forwarded result message of a parameter read or write, or the
    // background read-back's status item.
    void WMCommunicate(const tag_SendStatus &status, const TJobRecord &record) override;
    // Shows a set; its fast-switch source is kept as the list shows it.
    void Show_FastSwitch(TKSM_para &para);
    void Init_InterfaceColor();

    // Handlers.
    void rzbtbtn_Switch_Fast_OpenClick();
    void cbb_Switch_Fast_SourceChange(int item);
    void rzbtbtn_Switch_Fast_TASKClick();
    void rzbtbtn_Check_ParasClick();

    void retranslateComponent() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    friend struct TFKSM_TAKETestAccess;

    QPushButton *rzbtbtn_Switch_Fast_Open = nullptr;
    QLineEdit *edt_Switch_Fast_Status = nullptr;
    QGroupBox *rzgrpbx_Switch_Fast = nullptr;
    QComboBox *cbb_Switch_Fast_Source = nullptr;
    QPushButton *rzbtbtn_Switch_Fast_TASK = nullptr;
    QLineEdit *edt_Switch_Fast_Current = nullptr;
    QLineEdit *edt_Switch_Fast_CurInput = nullptr;
    QLineEdit *edt_Switch_Fast_Premonitor = nullptr;
    QLineEdit *edt_Switch_Fast_PreInput = nullptr;
    QPushButton *rzbtbtn_Check_Paras = nullptr;
    DialogStatusBar *rzstsbr_Bottom = nullptr;

    void FormShow();
    void fillSourceList();
    void showStatus(const tag_SendStatus &status) override;
    void onFinalResult(TSendResult result) override;
    void onReadBackStatus(const tag_ReadBackStatus &status) override;
    // The list back on the item the edited set names, after a choice that
    // changed nothing.
    void reselectSource();

    MainShell &m_shell;
    bool m_formShown = false;
};
