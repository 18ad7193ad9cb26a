#pragma once

// The custom-name dialog (TFKSM_CustomName, "Custom name setting"): the
// operator's names of the image windows, the signal sources and the user
// modes of the current device, written to the processor and read back from
// it. Names are typed into the edited set; one that differs from the
// device's set shows highlighted. In demo mode the two buttons read "Save"
// (into the device's set) and "Cancel" (the device's names back).
//
// Its requests carry the main window's handle (m_Handle); the main window
// forwards the results of the name jobs to WMCommunicate while the dialog
// exists, and the worker's enable calls reach Init_Enablechange. The rules
// are in custom_name_rules.h.

#include "link/result_sink.h"
#include "model/translation.h"
#include "ui/pages/custom_name_rules.h"
#include "ui/common/result_router.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class DialogStatusBar;
class MainShell;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TFKSM_CustomName : public QDialog,
                         public ResultSink,
                         public TranslatableComponent,
                         private ResultReceiver
{
    Q_OBJECT

public:
    explicit TFKSM_CustomName(MainShell &shell, QWidget *parent = nullptr);

    // Set by the opener before the dialog is shown.
    bool m_Enabled = false;
    bool m_ApplyAll = false;
    TWindowHandle m_Handle;
    Word m_Name_Type = NameType_Image;
    Word m_Name_ID = 0;

    // The enable rules; also the worker's enable and disable calls.
    void Init_Enablechange(bool bEnable, bool bSetupEnable);
    // A result message of a name job, forwarded by the main window.
    void WMCommunicate(const tag_SendStatus &status, const TJobRecord &record) override;

    void Init_IDList();
    void Init_ButtonText();
    void Show_Names();
    void Init_InterfaceColor();

    // Handlers.
    void cbb_Image_IDChange();
    void cbb_Source_IDChange();
    void cbb_UserMode_IDChange();
    void edt_Image_NameChange();
    void edt_Source_NameChange();
    void edt_UserMode_NameChange();
    void rzpgcntrl_CustomNameClick(int page);
    void rzbtbtn_CustomName_ReadClick();
    void rzbtbtn_CustomName_SetupClick();

    void retranslateComponent() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    friend struct TFKSM_CustomNameTestAccess;

    QTabWidget *rzpgcntrl_CustomName = nullptr;
    QComboBox *cbb_Image_ID = nullptr;
    QComboBox *cbb_Source_ID = nullptr;
    QComboBox *cbb_UserMode_ID = nullptr;
    QLineEdit *edt_Image_Name = nullptr;
    QLineEdit *edt_Source_Name = nullptr;
    QLineEdit *edt_UserMode_Name = nullptr;
    QPushButton *rzbtbtn_CustomName_Read = nullptr;
    QPushButton *rzbtbtn_CustomName_Setup = nullptr;
    DialogStatusBar *rzstsbr_Bottom = nullptr;

    void FormShow();
    void showStatus(const tag_SendStatus &status) override;
    void onCustomNames(const tag_KSMCustName &names) override;

    QComboBox *listOf(Word nameType) const;
    QLineEdit *editOf(Word nameType) const;
    void idChange(Word nameType);
    void nameChange(Word nameType);
    // The name at the list's selection and its highlight, when the
    // selection names one; false otherwise (the edit is left alone).
    bool showName(Word nameType);
    void setHighlight(QLineEdit *edit, bool highlighted);
    void sendNames(bool write);

    MainShell &m_shell;
    bool m_formShown = false;
};

// The dialog shown as every opener shows it (MainShell::ShowCustomNameDialog,
// modal_launch.h): made when slot is empty, handed the main window's state,
// the name type and the preselected item, shown modally, then, on every way
// out, the opener's follow-up (putting the device's names back into the
// edited set and showing them), slot emptied and the dialog freed; what was
// thrown goes on to the caller.
void RunCustomNameDialog(MainShell &shell, QPointer<TFKSM_CustomName> &slot, Word nameType,
                         Word nameId, QWidget *owner, const std::function<void()> &followUp = {});
