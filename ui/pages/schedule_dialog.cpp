/*
 * Builds and runs the schedule dialog: a task grid with add, edit and delete tools, an editor
 * panel for one task, and buttons that read, write or time the device's schedule. Tasks live in
 * the current device's KSM_TaskList. m_editor holds whether the editor is closed, adding or
 * editing, and makes the list changes; the widgets only carry ScheduleEditorFields in and out
 * through editorFields and fillEditor. Every change of state ends in Set_EditState, which asks
 * scheduleControls what to show and enable. Requests go out as SendPlans through the shell's
 * request helper, and results come back through WMCommunicate and the schedule callbacks, which
 * redraw the grid.
 */
#include "ui/pages/schedule_dialog.h"

#include "link/prompt_service.h"
#include "model/bits.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "model/list_decoders.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/pages/custom_name_rules.h"
#include "ui/common/dialog_status.h"
#include "ui/common/current_device.h"
#include "ui/common/caption_room.h"
#include "ui/common/designed_text.h"
#include "ui/common/slot_guard.h"
#include "ui/common/main_shell.h"
#include "ui/common/show_controls.h"
#include "ui/common/quiet_write.h"
#include "ui/common/request_helper.h"
#include "ui/common/shell_environment.h"
#include "ui/common/text_marker.h"
#include "ui/common/theme_colors.h"
#include "ui/common/widget_factory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Fixed dialog width; the editor's OK, Change and Cancel buttons are placed from its right edge.
constexpr int kWidth = 720;
// Minimum grid height, also counted in the dialog's fixed height.
constexpr int kGridHeight = 250;
// Fixed editor panel height, also counted in the dialog's fixed height.
constexpr int kEditorHeight = 146;
// Height of every grid row, the title row included.
constexpr int kRowHeight = 24;

// Object names and captions of the seven week boxes, Monday first; index i of both arrays is
// chk_Task_Week[i].
const char *const kWeekNames[7] = {"chk_Task_Week_Mon", "chk_Task_Week_Tue", "chk_Task_Week_Wed",
                                   "chk_Task_Week_Thu", "chk_Task_Week_Fri", "chk_Task_Week_Sat",
                                   "chk_Task_Week_Sun"};
const char *const kWeekDays[7] = {N_("Mon"), N_("Tue"), N_("Wed"), N_("Thu"),
                                  N_("Fri"), N_("Sat"), N_("Sun")};

// Replaces a list's items inside writeQuietly, then selects the first item, or none (-1) when the
// new list is empty.
void setItemsQuietly(QComboBox *list, const QStringList &items)
{
    writeQuietly(list, [&] {
        list->clear();
        list->addItems(items);
        list->setCurrentIndex(items.isEmpty() ? -1 : 0);
    });
}

// Starts empty; items come later from setDesignedItems or Init_ConfigData.
QComboBox *editorList(QWidget *parent, const char *name, const QRect &geometry)
{
    return makeList(parent, name, {}, geometry);
}

} // namespace

// Lays out the task grid, the editor panel and the device buttons, fixes the dialog size, and
// connects each control through guarded with the handler's name.
TFKSM_Schedule::TFKSM_Schedule(MainShell &shell, QWidget *parent) : QDialog(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("FKSM_Schedule"));
    setDesignedText(this, N_("Schedule"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 0);
    column->setSpacing(6);

    // Task list: the tool bar above the grid.
    QGroupBox *list = makeGroupBox(this, "rzgrpbx_Schedule_TaskList", N_("Task list"), QRect());
    auto *listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(6, 6, 6, 6);
    ToolStrip *bar = makeToolStrip(list, "rztlbr_Task");
    rztb_Task_Add = bar->addButton("rztb_Task_Add", N_("Add"));
    rztb_Task_Edit = bar->addButton("rztb_Task_Edit", N_("Edit"));
    rztb_Task_Delete = bar->addButton("rztb_Task_Delete", N_("Delete"));
    bar->addStretch();
    listColumn->addWidget(bar);
    advstrngrd_Schedule_TaskList = new QTableWidget(list);
    advstrngrd_Schedule_TaskList->setObjectName(QStringLiteral("advstrngrd_Schedule_TaskList"));
    // Headers are hidden because row 0 of the grid carries the column titles, so task rows start
    // at row 1.
    advstrngrd_Schedule_TaskList->horizontalHeader()->hide();
    advstrngrd_Schedule_TaskList->verticalHeader()->hide();
    advstrngrd_Schedule_TaskList->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // Whole rows, one at a time, read only; selectedRow relies on this to read the row of the
    // first selected item.
    advstrngrd_Schedule_TaskList->setSelectionBehavior(QAbstractItemView::SelectRows);
    advstrngrd_Schedule_TaskList->setSelectionMode(QAbstractItemView::SingleSelection);
    advstrngrd_Schedule_TaskList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    advstrngrd_Schedule_TaskList->setMinimumHeight(kGridHeight);
    listColumn->addWidget(advstrngrd_Schedule_TaskList, 1);
    column->addWidget(list, 1);

    // The editor.
    rzpnl_Schedule_Task = makePanel(this, "rzpnl_Schedule_Task", QRect());
    rzpnl_Schedule_Task->setFrameShape(QFrame::StyledPanel);
    rzpnl_Schedule_Task->setFixedHeight(kEditorHeight);
    QFrame *p = rzpnl_Schedule_Task;
    QLabel *numberCaption = makeLabel(p, "lbl_Task_Num", N_("Number"), QRect(8, 8, 90, 26));
    edt_Task_Num = makeReadOnlyEdit(p, "edt_Task_Num", QRect(100, 8, 60, 26));
    QLabel *statusCaption = makeLabel(p, "lbl_Task_status", N_("Status"), QRect(176, 8, 70, 26));
    // Item 0 is Open and item 1 is Close; the index travels as statusIndex in
    // ScheduleEditorFields.
    cbb_Task_status = makeList(p, "cbb_Task_status", {N_("Open"), N_("Close")}, QRect(248, 8, 110, 26));
    QLabel *cycleCaption = makeLabel(p, "lbl_Task_Cycle", N_("Cycle"), QRect(374, 8, 70, 26));
    cbb_Task_Cycle = makeList(p, "cbb_Task_Cycle",
                              {N_("Single"), N_("Per day"), N_("Per week"), N_("Per month")},
                              QRect(446, 8, 130, 26));
    QLabel *dateCaption = makeLabel(p, "lbl_Task_Single_Date", N_("Date"), QRect(8, 42, 90, 26));
    rzdtmpckr_Task_Single_Date = new QDateEdit(p);
    rzdtmpckr_Task_Single_Date->setObjectName(QStringLiteral("rzdtmpckr_Task_Single_Date"));
    rzdtmpckr_Task_Single_Date->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    rzdtmpckr_Task_Single_Date->setCalendarPopup(true);
    rzdtmpckr_Task_Single_Date->setGeometry(100, 42, 130, 26);
    QLabel *timeCaption = makeLabel(p, "lbl_Task_Single_Time", N_("Time"), QRect(246, 42, 70, 26));
    rzdtmpckr_Task_Single_Time = new QTimeEdit(p);
    rzdtmpckr_Task_Single_Time->setObjectName(QStringLiteral("rzdtmpckr_Task_Single_Time"));
    rzdtmpckr_Task_Single_Time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    rzdtmpckr_Task_Single_Time->setGeometry(318, 42, 110, 26);
    // Visibility is set per model by weakPanelVisible in Init_ConfigData; each day box gets a
    // 68-pixel slot.
    rzpnl_Task_Cycle_Week = makePanel(p, "rzpnl_Task_Cycle_Week", QRect(100, 74, 476, 26));
    for (int i = 0; i < 7; ++i)
        chk_Task_Week[std::size_t(i)] =
            makeCheckBox(rzpnl_Task_Cycle_Week, kWeekNames[i], kWeekDays[i], QRect(i * 68, 0, 66, 26));
    QLabel *kindCaption = makeLabel(p, "lbl_Task_Mode", N_("Task content"), QRect(8, 108, 90, 26));
    cbb_Task_Mode = makeList(p, "cbb_Task_Mode",
                             {N_("Mode switch"), N_("Device output control"), N_("Source switch")},
                             QRect(100, 108, 200, 26));
    // One sheet per task content; cbb_Task_ModeChange indexes them 0 to 2 as mode switch, output
    // and source, and applyDerived turns to fields.kindPage.
    rzpgcntrl_Task_Mode = makePageControl(p, "rzpgcntrl_Task_Mode", false);
    rzpgcntrl_Task_Mode->setGeometry(310, 106, 270, 30);
    const struct {
        const char *sheet, *list;
        QComboBox **target;
    } kindPages[3] = {
        {"rztbsht_Task_Mode_ModeSwitch", "cbb_Task_Mode_ModeSwitch", &cbb_Task_Mode_ModeSwitch},
        {"rztbsht_Task_Mode_Output", "cbb_Task_Mode_Output", &cbb_Task_Mode_Output},
        {"rztbsht_Task_Mode_Source", "cbb_Task_Mode_Source", &cbb_Task_Mode_Source},
    };
    for (const auto &page : kindPages) {
        QWidget *sheet = addTabSheet(rzpgcntrl_Task_Mode, page.sheet, nullptr);
        *page.target = editorList(sheet, page.list, QRect(0, 2, 266, 26));
    }
    // Eight designed user modes; Init_ConfigData replaces them when the model offers the
    // mode-switch kind.
    setDesignedItems(cbb_Task_Mode_ModeSwitch,
                     {N_("User mode 1"), N_("User mode 2"), N_("User mode 3"), N_("User mode 4"),
                      N_("User mode 5"), N_("User mode 6"), N_("User mode 7"), N_("User mode 8")});
    setDesignedItems(cbb_Task_Mode_Output, {N_("Close"), N_("Open")});
    // OK and Change share one place; Set_EditState sets their visibility separately from okVisible
    // and changeVisible.
    rzbtbtn_Task_OK = makeButton(p, "rzbtbtn_Task_OK", N_("OK"), QRect(kWidth - 16 - 8 - 110, 8, 110, 30));
    rzbtbtn_Task_Change =
        makeButton(p, "rzbtbtn_Task_Change", N_("Change"), QRect(kWidth - 16 - 8 - 110, 8, 110, 30));
    rzbtbtn_Task_Cancel =
        makeButton(p, "rzbtbtn_Task_Cancel", N_("Cancel"), QRect(kWidth - 16 - 8 - 110, 44, 110, 30));
    // The first column and the pairs after it keep clear of their captions.
    fitColumnToCaptions({numberCaption, dateCaption, kindCaption},
                        {edt_Task_Num, rzdtmpckr_Task_Single_Date, cbb_Task_Mode});
    fitRowToCaption(statusCaption, cbb_Task_status);
    fitRowToCaption(cycleCaption, cbb_Task_Cycle);
    fitRowToCaption(timeCaption, rzdtmpckr_Task_Single_Time);
    column->addWidget(rzpnl_Schedule_Task);

    // The device buttons.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    rzbtbtn_Schedule_Timing = makeButton(this, "rzbtbtn_Schedule_Timing", N_("Timing"), QRect());
    rzbtbtn_Schedule_Read =
        makeButton(this, "rzbtbtn_Schedule_Read", N_("Readback schedule"), QRect());
    rzbtbtn_Schedule_Setup = makeButton(this, "rzbtbtn_Schedule_Setup", N_("Setup schedule"), QRect());
    for (QPushButton *b : {rzbtbtn_Schedule_Timing, rzbtbtn_Schedule_Read, rzbtbtn_Schedule_Setup}) {
        b->setMinimumSize(150, 30);
        fitButtonToCaption(b);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    // Applies to every button created up to here, so pressing Enter in an editor control does not
    // press a dialog button.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);

    rzstsbr_Bottom = new DialogStatusBar(this, true);
    column->addSpacing(2);
    column->addWidget(rzstsbr_Bottom);
    column->setContentsMargins(8, 8, 8, 0);
    // The height adds the grid and editor heights to fixed spacings and the status bar's own
    // height, so the grid and editor keep their sizes.
    setFixedSize(kWidth, 8 + kGridHeight + 70 + 6 + kEditorHeight + 6 + 30 + 8 + rzstsbr_Bottom->height());

    // Driven by selection changes rather than clicks, so keyboard moves also update Edit and
    // Delete.
    connect(advstrngrd_Schedule_TaskList, &QTableWidget::itemSelectionChanged, this,
            guarded("advstrngrd_Schedule_TaskListClick", this, &TFKSM_Schedule::advstrngrd_Schedule_TaskListClick));
    connect(rztb_Task_Add, &QToolButton::clicked, this,
            guarded("rztb_Task_AddClick", this, &TFKSM_Schedule::rztb_Task_AddClick));
    connect(rztb_Task_Edit, &QToolButton::clicked, this,
            guarded("rztb_Task_EditClick", this, &TFKSM_Schedule::rztb_Task_EditClick));
    connect(rztb_Task_Delete, &QToolButton::clicked, this,
            guarded("rztb_Task_DeleteClick", this, &TFKSM_Schedule::rztb_Task_DeleteClick));
    connect(rzbtbtn_Task_OK, &QPushButton::clicked, this,
            guarded("rzbtbtn_Task_OKClick", this, &TFKSM_Schedule::rzbtbtn_Task_OKClick));
    connect(rzbtbtn_Task_Change, &QPushButton::clicked, this,
            guarded("rzbtbtn_Task_ChangeClick", this, &TFKSM_Schedule::rzbtbtn_Task_ChangeClick));
    connect(rzbtbtn_Task_Cancel, &QPushButton::clicked, this,
            guarded("rzbtbtn_Task_CancelClick", this, &TFKSM_Schedule::rzbtbtn_Task_CancelClick));
    // activated fires only on a user's choice, so index changes made in code do not rerun the
    // cycle and content handlers.
    connect(cbb_Task_Cycle, &QComboBox::activated, this,
            guarded("cbb_Task_CycleChange", this, &TFKSM_Schedule::cbb_Task_CycleChange));
    connect(cbb_Task_Mode, &QComboBox::activated, this,
            guarded("cbb_Task_ModeChange", this, &TFKSM_Schedule::cbb_Task_ModeChange));
    connect(rzbtbtn_Schedule_Read, &QPushButton::clicked, this,
            guarded("rzbtbtn_Schedule_ReadClick", this, &TFKSM_Schedule::rzbtbtn_Schedule_ReadClick));
    connect(rzbtbtn_Schedule_Setup, &QPushButton::clicked, this,
            guarded("rzbtbtn_Schedule_SetupClick", this, &TFKSM_Schedule::rzbtbtn_Schedule_SetupClick));
    connect(rzbtbtn_Schedule_Timing, &QPushButton::clicked, this,
            guarded("rzbtbtn_Schedule_TimingClick", this, &TFKSM_Schedule::rzbtbtn_Schedule_TimingClick));
}

// Spontaneous show events come from the window system, such as restoring a minimised window; only
// the dialog's own show reloads its data.
void TFKSM_Schedule::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        runGuarded("FormShow", [this] { FormShow(); });
}

// m_formShown stays false while the dialog rebuilds, so retranslateComponent skips its list
// rebuild until FormShow has finished.
void TFKSM_Schedule::FormShow()
{
    m_formShown = false;
    SwitchLanguage(this, m_shell.session().SystemSettings.nLanguageID, false);
    Init_InterfaceColor();
    Init_ConfigData();
    Init_TaskGrid();
    showDeviceTasks();
    // Demo mode enables everything; otherwise the stored m_Enabled and the model's Setup_Enable
    // decide.
    if (m_shell.session().DemoMode)
        Init_Enablechange(true, true);
    else
        Init_Enablechange(m_Enabled, m_shell.session().CurrentModelRange.Setup_Enable);
    m_formShown = true;
}

// Designed texts are always retranslated; the model's lists and the grid only after FormShow has
// run once.
void TFKSM_Schedule::retranslateComponent()
{
    retranslateDesignedTexts(this);
    if (!m_formShown)
        return;
    // Lists the model fills and the grid's texts are the code's: rebuilt in
    // the language, the editor closed.
    Init_ConfigData();
    showDeviceTasks();
    // Demo is folded into the setup flag here, the way FormShow passes true in demo mode.
    Init_Enablechange(m_Enabled, m_shell.session().DemoMode || m_shell.session().CurrentModelRange.Setup_Enable);
}

void TFKSM_Schedule::Init_InterfaceColor()
{
    setPalette(themedPalette(palette()));
}

// Source items are refreshed whenever scheduleSourceItems gives them; the cycle, content and mode
// lists only when the model offers scheduling. The three top lists then go to their first item,
// the grid is redrawn and the controls follow m_Enabled.
void TFKSM_Schedule::Init_ConfigData()
{
    const tag_KSMRange &range = m_shell.session().CurrentModelRange;
    if (const std::optional<QStringList> sources = scheduleSourceItems(range))
        setItemsQuietly(cbb_Task_Mode_Source, *sources);
    if (scheduleOffered(range)) {
        setItemsQuietly(cbb_Task_Cycle, scheduleCycleItems(range));
        rzpnl_Task_Cycle_Week->setVisible(weekPanelVisible(range));
        setItemsQuietly(cbb_Task_Mode, scheduleKindItems(range));
        // The mode list's length follows the current device's user-mode count; without the
        // mode-switch kind bit, the list keeps its earlier items.
        if (BitIsSet(range.Schedule_Mode, Kind_ModeSwitch))
            setItemsQuietly(cbb_Task_Mode_ModeSwitch,
                            scheduleModeItems(userModeCount(m_shell.session(),
                                                            m_shell.session().CurrentDeviceIndex)));
    }
    for (QComboBox *list : {cbb_Task_status, cbb_Task_Cycle, cbb_Task_Mode})
        setIndexQuietly(list, list->count() > 0 ? 0 : -1);
    showDeviceTasks();
    Set_EditState(m_Enabled);
}

// Leaves only the title row from scheduleColumns, with no task row to select, so Edit and Delete
// are disabled.
void TFKSM_Schedule::Init_TaskGrid()
{
    QTableWidget *grid = advstrngrd_Schedule_TaskList;
    writeQuietly(grid, [&] {
        grid->clear();
        const std::vector<ScheduleColumn> columns = scheduleColumns();
        grid->setColumnCount(int(columns.size()));
        grid->setRowCount(1);
        QFont bold = grid->font();
        bold.setBold(true);
        for (int c = 0; c < int(columns.size()); ++c) {
            auto *title = new QTableWidgetItem(columns[std::size_t(c)].title);
            title->setFont(bold);
            title->setTextAlignment(Qt::AlignCenter);
            grid->setItem(0, c, title);
        }
    });
    fitTaskGridColumns();
    rztb_Task_Edit->setEnabled(false);
    rztb_Task_Delete->setEnabled(false);
}

// Measures every cell, titles included, in its own font plus ScheduleCellPadding;
// scheduleColumnWidths gets the widest need per column and the viewport width.
void TFKSM_Schedule::fitTaskGridColumns()
{
    QTableWidget *grid = advstrngrd_Schedule_TaskList;
    std::vector<int> needed(std::size_t(grid->columnCount()), 0);
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (const QTableWidgetItem *item = grid->item(r, c)) {
                const int text = QFontMetrics(item->font()).horizontalAdvance(item->text());
                needed[std::size_t(c)] = std::max(needed[std::size_t(c)], text + ScheduleCellPadding);
            }
        }
    }
    const std::vector<int> widths = scheduleColumnWidths(scheduleColumns(), needed, grid->viewport()->width());
    for (int c = 0; c < int(widths.size()); ++c)
        grid->setColumnWidth(c, widths[std::size_t(c)]);
}

// Rebuilds from scratch: the title row, then one row per ScheduleRow from row 1. Stored output and
// source indexes become text through the current items of those two lists, so the grid follows
// what they hold at the time.
void TFKSM_Schedule::Show_TaskList(TKSM_TaskList &tasks)
{
    Init_TaskGrid();
    QTableWidget *grid = advstrngrd_Schedule_TaskList;
    const std::vector<ScheduleRow> rows =
        scheduleRows(tasks, m_shell.environment().systemLocale(), interfaceLocale(),
                     listItems(cbb_Task_Mode_Output), listItems(cbb_Task_Mode_Source));
    writeQuietly(grid, [&] {
        grid->setRowCount(int(rows.size()) + 1);
        for (int r = 0; r < int(rows.size()); ++r) {
            const QStringList &cells = rows[std::size_t(r)].cells;
            for (int c = 0; c < cells.size(); ++c)
                grid->setItem(r + 1, c, new QTableWidgetItem(cells.at(c)));
        }
    });
    fitTaskGridColumns();
}

// Without a current device only the title row shows.
void TFKSM_Schedule::showDeviceTasks()
{
    if (TKSM_Data *device = CurrentDevice(m_shell.session()))
        Show_TaskList(device->KSM_TaskList);
    else
        Init_TaskGrid();
}

// Row of the first selected item, -1 when none; with single whole-row selection this is the
// selected row.
int TFKSM_Schedule::selectedRow() const
{
    const QList<QTableWidgetItem *> items = advstrngrd_Schedule_TaskList->selectedItems();
    return items.isEmpty() ? -1 : items.first()->row();
}

// Row 0 holds titles, so a missing or title selection gives 0. The number is column 0's text, and
// text that does not parse also gives 0.
int TFKSM_Schedule::selectedNumber() const
{
    const int row = selectedRow();
    if (row < 1)
        return 0;
    const QTableWidgetItem *cell = advstrngrd_Schedule_TaskList->item(row, 0);
    return cell ? cell->text().toInt() : 0;
}

// Selects the first task row whose column 0 holds the number; no match leaves the selection as it
// is.
void TFKSM_Schedule::selectNumber(int number)
{
    QTableWidget *grid = advstrngrd_Schedule_TaskList;
    for (int r = 1; r < grid->rowCount(); ++r) {
        const QTableWidgetItem *cell = grid->item(r, 0);
        if (cell && cell->text().toInt() == number) {
            writeQuietly(grid, [&] { grid->selectRow(r); });
            return;
        }
    }
}

// Every visibility and enable comes from scheduleControls; a row counts as selected only from row
// 1 on.
void TFKSM_Schedule::Set_EditState(bool bSetupEnable)
{
    const ScheduleControls c =
        scheduleControls(bSetupEnable, m_editor.state(), selectedRow() >= 1, m_shell.session().DemoMode);
    rzpnl_Schedule_Task->setVisible(c.editorVisible);
    rzbtbtn_Task_OK->setVisible(c.okVisible);
    rzbtbtn_Task_Change->setVisible(c.changeVisible);
    rztb_Task_Add->setEnabled(c.add);
    rztb_Task_Edit->setEnabled(c.edit);
    rztb_Task_Delete->setEnabled(c.remove);
    advstrngrd_Schedule_TaskList->setEnabled(c.grid);
    for (QPushButton *b : {rzbtbtn_Schedule_Timing, rzbtbtn_Schedule_Read, rzbtbtn_Schedule_Setup})
        b->setEnabled(c.deviceButtons);
}

// Stores the resolved flags, drops any open add or edit by closing the editor, and redraws the
// controls.
void TFKSM_Schedule::Init_Enablechange(bool bEnable, bool bSetupEnable)
{
    const ScheduleEnable e = scheduleEnable(m_shell.session().DemoMode, bEnable, bSetupEnable);
    m_Enabled = e.enabled;
    m_SetupEnabled = e.setupEnabled;
    for (QPushButton *b : {rzbtbtn_Schedule_Timing, rzbtbtn_Schedule_Read, rzbtbtn_Schedule_Setup})
        b->setEnabled(e.deviceButtons);
    m_editor.close();
    Set_EditState(m_SetupEnabled);
}

// While the editor is open, the selection leaves Edit and Delete as they are.
void TFKSM_Schedule::advstrngrd_Schedule_TaskListClick()
{
    if (m_editor.state() != ScheduleEditor::State::List)
        return;
    const bool actions = scheduleRowActions(selectedRow(), m_SetupEnabled);
    rztb_Task_Edit->setEnabled(actions);
    rztb_Task_Delete->setEnabled(actions);
}

// Item texts and counts passed to editorForNewTask and editorFromTask along with the task data.
ScheduleLists TFKSM_Schedule::lists() const
{
    ScheduleLists l;
    l.cycleItems = listItems(cbb_Task_Cycle);
    l.kindItems = listItems(cbb_Task_Mode);
    l.modeItems = listItems(cbb_Task_Mode_ModeSwitch);
    l.outputCount = cbb_Task_Mode_Output->count();
    l.sourceCount = cbb_Task_Mode_Source->count();
    return l;
}

// Reads every editor control; refreshEditorDerived then fills the parts that applyDerived uses,
// the enables and kindPage.
ScheduleEditorFields TFKSM_Schedule::editorFields() const
{
    ScheduleEditorFields f;
    f.number = edt_Task_Num->text().toInt();
    f.date = rzdtmpckr_Task_Single_Date->date();
    f.time = rzdtmpckr_Task_Single_Time->time();
    f.statusIndex = cbb_Task_status->currentIndex();
    f.cycleItems = listItems(cbb_Task_Cycle);
    f.cycleIndex = cbb_Task_Cycle->currentIndex();
    for (std::size_t i = 0; i < f.week.size(); ++i)
        f.week[i] = chk_Task_Week[i]->isChecked();
    f.kindItems = listItems(cbb_Task_Mode);
    f.kindIndex = cbb_Task_Mode->currentIndex();
    f.modeItems = listItems(cbb_Task_Mode_ModeSwitch);
    f.modeIndex = cbb_Task_Mode_ModeSwitch->currentIndex();
    f.outputIndex = cbb_Task_Mode_Output->currentIndex();
    f.sourceIndex = cbb_Task_Mode_Source->currentIndex();
    refreshEditorDerived(f);
    return f;
}

void TFKSM_Schedule::applyDerived(const ScheduleEditorFields &fields)
{
    rzdtmpckr_Task_Single_Date->setEnabled(fields.enables.date);
    rzdtmpckr_Task_Single_Time->setEnabled(fields.enables.time);
    for (QCheckBox *box : chk_Task_Week)
        box->setEnabled(fields.enables.week);
    writeQuietly(rzpgcntrl_Task_Mode,
                 [&] { rzpgcntrl_Task_Mode->setCurrentIndex(fields.kindPage); });
}

// An index outside its list falls back to item 0, or -1 for an empty list, so index 5 in a
// four-item list selects 0. The derived enables and page are applied last so they match the filled
// values.
void TFKSM_Schedule::fillEditor(const ScheduleEditorFields &fields)
{
    edt_Task_Num->setText(QString::number(fields.number));
    writeQuietly(rzdtmpckr_Task_Single_Date, [&] { rzdtmpckr_Task_Single_Date->setDate(fields.date); });
    writeQuietly(rzdtmpckr_Task_Single_Time, [&] { rzdtmpckr_Task_Single_Time->setTime(fields.time); });
    const auto select = [](QComboBox *list, int index) {
        setIndexQuietly(list, index >= 0 && index < list->count() ? index : (list->count() ? 0 : -1));
    };
    select(cbb_Task_status, fields.statusIndex);
    select(cbb_Task_Cycle, fields.cycleIndex);
    select(cbb_Task_Mode, fields.kindIndex);
    select(cbb_Task_Mode_ModeSwitch, fields.modeIndex);
    select(cbb_Task_Mode_Output, fields.outputIndex);
    select(cbb_Task_Mode_Source, fields.sourceIndex);
    for (std::size_t i = 0; i < chk_Task_Week.size(); ++i)
        setCheckedQuietly(chk_Task_Week[i], fields.week[i]);
    applyDerived(fields);
}

// None shows nothing, so callers pass every result straight through.
void TFKSM_Schedule::prompt(ScheduleMessage message)
{
    if (message == ScheduleMessage::None)
        return;
    ShowPrompt(hdl(), scheduleMessageText(message), _("Prompt"), PromptIcon::Warning,
               PromptButtons::Ok);
}

// m_editor.add either gives the new task's number or a message; on success the editor is prefilled
// from that number, the environment's current time and the current lists.
void TFKSM_Schedule::rztb_Task_AddClick()
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    const ScheduleEditor::Opened opened = m_editor.add(device->KSM_TaskList);
    if (opened.message != ScheduleMessage::None) {
        prompt(opened.message);
        return;
    }
    fillEditor(editorForNewTask(opened.number, m_shell.environment().now(), lists()));
    Set_EditState(m_SetupEnabled);
}

// A selected number that matches no task shows the message and redraws the grid from the device's
// list.
void TFKSM_Schedule::rztb_Task_EditClick()
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    const ScheduleEditor::Found found = m_editor.edit(device->KSM_TaskList, selectedNumber());
    if (!found.task) {
        prompt(found.message);
        Show_TaskList(device->KSM_TaskList);
        Set_EditState(m_SetupEnabled);
        return;
    }
    fillEditor(editorFromTask(*found.task, lists()));
    Set_EditState(m_SetupEnabled);
}

// Shared by OK and Change: m_editor.confirm applies the fields to the list. A message may show
// while the editor stays open (closed false); on close the grid is redrawn and the confirmed task
// selected again.
void TFKSM_Schedule::confirm()
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    const ScheduleEditor::Confirmed done = m_editor.confirm(device->KSM_TaskList, editorFields());
    prompt(done.message);
    if (!done.closed)
        return;
    Show_TaskList(device->KSM_TaskList);
    selectNumber(done.selectNumber);
    Set_EditState(m_SetupEnabled);
}

void TFKSM_Schedule::rzbtbtn_Task_OKClick()
{
    confirm();
}

void TFKSM_Schedule::rzbtbtn_Task_ChangeClick()
{
    confirm();
}

void TFKSM_Schedule::rzbtbtn_Task_CancelClick()
{
    m_editor.close();
    Set_EditState(m_SetupEnabled);
}

// The row is taken before the redraw clears the selection. The row above the removed one is then
// selected when it is a task row: deleting row 3 selects row 2, deleting row 1 selects nothing.
void TFKSM_Schedule::rztb_Task_DeleteClick()
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    const int row = selectedRow();
    prompt(m_editor.remove(device->KSM_TaskList, selectedNumber(), m_shell.session().DemoMode));
    Show_TaskList(device->KSM_TaskList);
    if (row - 1 >= 1 && row - 1 < advstrngrd_Schedule_TaskList->rowCount())
        writeQuietly(advstrngrd_Schedule_TaskList,
                     [&] { advstrngrd_Schedule_TaskList->selectRow(row - 1); });
    Set_EditState(m_SetupEnabled);
}

void TFKSM_Schedule::cbb_Task_CycleChange()
{
    applyDerived(editorFields());
}

// Besides turning the page, the newly shown list goes back to its first item; kindPage is clamped
// to 0..2 so any value picks one of the three lists.
void TFKSM_Schedule::cbb_Task_ModeChange()
{
    const ScheduleEditorFields fields = editorFields();
    applyDerived(fields);
    QComboBox *lists[3] = {cbb_Task_Mode_ModeSwitch, cbb_Task_Mode_Output, cbb_Task_Mode_Source};
    QComboBox *list = lists[std::clamp(fields.kindPage, 0, 2)];
    setIndexQuietly(list, list->count() > 0 ? 0 : -1);
}

// Nothing is sent without a current device or when scheduleRequest gives no plan. Results go to
// m_Handle, and prompts are owned by this dialog.
void TFKSM_Schedule::sendButton(ScheduleButton button)
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    const std::optional<SendPlan> plan = scheduleRequest(button, m_shell.session().DemoMode);
    if (!device || !plan)
        return;
    m_shell.requests().sendPlan(*plan, *device, m_ApplyAll, m_Handle, hdl());
}

void TFKSM_Schedule::rzbtbtn_Schedule_ReadClick()
{
    sendButton(ScheduleButton::Read);
}

void TFKSM_Schedule::rzbtbtn_Schedule_SetupClick()
{
    sendButton(ScheduleButton::Setup);
}

void TFKSM_Schedule::rzbtbtn_Schedule_TimingClick()
{
    sendButton(ScheduleButton::Timing);
}

// Hands the status and job record to RouteResult with this dialog as the receiver.
void TFKSM_Schedule::WMCommunicate(const tag_SendStatus &status, const TJobRecord &record)
{
    runGuarded("WMCommunicate", [&] { RouteResult(status, record, *this); });
}

void TFKSM_Schedule::showStatus(const tag_SendStatus &status)
{
    rzstsbr_Bottom->showStatus(status, m_shell.link());
}

void TFKSM_Schedule::onSchedule(const tag_KSMSchedule &schedule)
{
    scheduleResult(true, &schedule);
}

void TFKSM_Schedule::onScheduleWritten()
{
    // A write's success item names the schedule but carries no record.
    scheduleResult(false, nullptr);
}

// scheduleResultAction decides from the link's last send type. A read's record is decoded into the
// current device's list and shown; RemoveDeleted has removeDeletedTasks drop tasks from the list.
void TFKSM_Schedule::scheduleResult(bool withRecord, const tag_KSMSchedule *schedule)
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    switch (scheduleResultAction(m_shell.link().FSendType, true, ReadData_Schedule)) {
    case ScheduleResult::RemoveDeleted:
        removeDeletedTasks(device->KSM_TaskList);
        break;
    case ScheduleResult::DecodeAndShow:
        // Decoding needs the record; a write's result carries none, so nothing is decoded for it.
        if (withRecord && schedule) {
            DecodeSchedule(m_shell.session(), *schedule, Byte(m_shell.session().CurrentDeviceIndex));
            Show_TaskList(device->KSM_TaskList);
        }
        break;
    case ScheduleResult::None:
        break;
    }
}

// The same timing request as the dialog's Timing button, sent from the shell: it uses the shell's
// apply-to-all flag, and its results and prompts go to the shell's handle.
void SendScheduleTiming(MainShell &shell)
{
    TKSM_Data *device = CurrentDevice(shell.session());
    const std::optional<SendPlan> plan = scheduleRequest(ScheduleButton::Timing, shell.session().DemoMode);
    if (!device || !plan)
        return;
    shell.requests().sendPlan(*plan, *device, shell.state().m_ApplyAll, shell.hdl(), shell.hdl());
}
