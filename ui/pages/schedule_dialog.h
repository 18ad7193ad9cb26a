#pragma once

// The task-schedule dialog (TFKSM_Schedule, "Schedule"): the current
// device's tasks in a grid (row 0 carries the titles), an editor for a new
// or a chosen task, Delete, and the device buttons: read the schedule,
// write it, and set the device clock ("Timing"). Edits change the device's
// task list at once; the device learns them at "Setup schedule". The main
// window forwards the results of the schedule and clock jobs to
// WMCommunicate while the dialog exists. The rules are in schedule_rules.h
// and schedule_editor.h.

#include "link/result_sink.h"
#include "model/translation.h"
#include "ui/pages/schedule_editor.h"
#include "ui/common/result_router.h"

#include <QDialog>

#include <array>

class DialogStatusBar;
class MainShell;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimeEdit;
class QToolButton;
class TKSM_TaskList;

class TFKSM_Schedule : public QDialog,
                       public ResultSink,
                       public TranslatableComponent,
                       private ResultReceiver
{
    Q_OBJECT

public:
    explicit TFKSM_Schedule(MainShell &shell, QWidget *parent = nullptr);

    // Set by the opener before the dialog is shown.
    bool m_Enabled = false;
    bool m_ApplyAll = false;
    TWindowHandle m_Handle;
    // Editing is allowed.
    bool m_SetupEnabled = false;

    // The enable rules; also the worker's enable and disable calls. A job
    // starting closes the editor without storing.
    void Init_Enablechange(bool bEnable, bool bSetupEnable);
    // A forwarded result message of the schedule and clock jobs.
    void WMCommunicate(const tag_SendStatus &status, const TJobRecord &record) override;

    void Init_InterfaceColor();
    void Init_ConfigData();
    void Init_TaskGrid();
    void Show_TaskList(TKSM_TaskList &tasks);
    // The controls for the editor's state.
    void Set_EditState(bool bSetupEnable);

    // Handlers.
    void advstrngrd_Schedule_TaskListClick();
    void rztb_Task_AddClick();
    void rztb_Task_EditClick();
    void rztb_Task_DeleteClick();
    void rzbtbtn_Task_OKClick();
    void rzbtbtn_Task_ChangeClick();
    void rzbtbtn_Task_CancelClick();
    void cbb_Task_CycleChange();
    void cbb_Task_ModeChange();
    void rzbtbtn_Schedule_ReadClick();
    void rzbtbtn_Schedule_SetupClick();
    void rzbtbtn_Schedule_TimingClick();

    void retranslateComponent() override;

    // The editor's fields as the controls hold them, and filled back.
    ScheduleEditorFields editorFields() const;
    void fillEditor(const ScheduleEditorFields &fields);
    const ScheduleEditor &editor() const { return m_editor; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    friend struct TFKSM_ScheduleTestAccess;

    QTableWidget *advstrngrd_Schedule_TaskList = nullptr;
    QToolButton *rztb_Task_Add = nullptr;
    QToolButton *rztb_Task_Edit = nullptr;
    QToolButton *rztb_Task_Delete = nullptr;
    QFrame *rzpnl_Schedule_Task = nullptr;
    QLineEdit *edt_Task_Num = nullptr;
    QComboBox *cbb_Task_status = nullptr;
    QComboBox *cbb_Task_Cycle = nullptr;
    QDateEdit *rzdtmpckr_Task_Single_Date = nullptr;
    QTimeEdit *rzdtmpckr_Task_Single_Time = nullptr;
    QFrame *rzpnl_Task_Cycle_Week = nullptr;
    std::array<QCheckBox *, 7> chk_Task_Week{}; // Monday to Sunday
    QComboBox *cbb_Task_Mode = nullptr;
    QTabWidget *rzpgcntrl_Task_Mode = nullptr;
    QComboBox *cbb_Task_Mode_ModeSwitch = nullptr;
    QComboBox *cbb_Task_Mode_Output = nullptr;
    QComboBox *cbb_Task_Mode_Source = nullptr;
    QPushButton *rzbtbtn_Task_OK = nullptr;
    QPushButton *rzbtbtn_Task_Change = nullptr;
    QPushButton *rzbtbtn_Task_Cancel = nullptr;
    QPushButton *rzbtbtn_Schedule_Timing = nullptr;
    QPushButton *rzbtbtn_Schedule_Read = nullptr;
    QPushButton *rzbtbtn_Schedule_Setup = nullptr;
    DialogStatusBar *rzstsbr_Bottom = nullptr;

    void FormShow();
    void showStatus(const tag_SendStatus &status) override;
    void onSchedule(const tag_KSMSchedule &schedule) override;
    void onScheduleWritten() override;
    void scheduleResult(bool withRecord, const tag_KSMSchedule *schedule);

    ScheduleLists lists() const;
    // The grid's columns as wide as their texts (scheduleColumnWidths).
    void fitTaskGridColumns();
    // The task number shown in column 0 of the selected row; 0 for none.
    int selectedNumber() const;
    int selectedRow() const;
    void selectNumber(int number);
    void applyDerived(const ScheduleEditorFields &fields);
    void confirm();
    void prompt(ScheduleMessage message);
    void sendButton(ScheduleButton button);
    void showDeviceTasks();

    MainShell &m_shell;
    ScheduleEditor m_editor;
    bool m_formShown = false;
};

// The main window's "Timing": the device clock set from the computer's, for
// the current device (nothing in demo mode).
void SendScheduleTiming(MainShell &shell);
