#pragma once

// The image windows of the main window: the operations on the current
// device's images (open, close, new, name, full screen, output status,
// rotation, freeze, hot spare, graphic overlay and its text colour, source,
// selected image), the controls of the layout page, the source bars and the
// canvas title bar that call them, the delayed send of canvas changes and the
// images' own "Send" buttons, and the canvas's reports (select, change,
// popup command).
//
// The decisions are the window rules (window_operations.h,
// window_area_events.h, window_controls.h); this class reads the controls
// and the two parameter sets of the current device into them, and writes
// what they decide back: controls quietly, areas through the shell, requests
// through the request helper. A request the worker refuses after the
// operation changed the edited set puts the set (and what shows it) back, as
// a busy link leaves everything as it was. Every handler keeps what it
// throws to itself.
//
// Images are 0-based (n = 0 is image 1). User-interface thread only.

#include "model/types.h"
#include "ui/layout/input_info.h"
#include "ui/layout/window_operations.h"

#include <QObject>

#include <functional>

class LayoutPage;
class MainShell;
class QToolButton;
class SourceBars;
class TKSM_Data;
enum class ImageList;

class ImageWindows : public QObject
{
    Q_OBJECT

public:
    // newImage and sendAll are the canvas title bar's rztb_QMenu_Add and
    // rztb_QMenu_Setup (may be null).
    ImageWindows(MainShell &shell, LayoutPage &page, SourceBars &bars, QToolButton *newImage,
                 QToolButton *sendAll, QObject *parent = nullptr);

    // --- The current image and the areas (image_windows.cpp)
    void Select_CurrentWindow(Word n, bool refresh);
    void Draw_WindowArea(const TKSM_para &para, Word n);
    void Show_WindowSource(Word n, Word sourceId);
    void Show_WindowRotation(Word n, Word windowType);
    // After a colour-theme switch: every source and rotation button in the
    // text colour. After a language switch: the image selector's caption.
    void resetButtonColors();
    void retranslate();

    // --- Operations (image_window_ops.cpp). True when the operation was
    // carried out (changed the sets, staged its request).
    bool Window_Open(Word n);
    bool Window_Close(Word n);
    bool Window_New();
    void Window_Name(Word n);
    bool Window_Fullscreen(Word n);
    bool Window_OutputStatus(Word n, bool bStatus);
    bool Window_Rotation(Word n, Word rotation);
    bool Window_FreezeStatus(Word n, bool bStatus);
    bool Window_HotspareSource(Word n, Word choice);
    bool Window_GraphicStatus(Word status);
    bool Window_TextColor(Word colour);
    bool Window_Source(Word n, Word position);
    bool Send_SelectedWindow(Word n);

    // --- Control handlers (image_window_controls.cpp)
    // cbb_layout_Win2_StatusChange .. cbb_layout_Win4_statusChange (n 1 to 3).
    void cbb_layout_WinN_StatusChange(Word n, int index);

    // --- Sends (window_send.cpp)
    void tmr_WindowSendTimer();
    // rzbtbtn_layout_Win1_ParasSetupClick .. Win4.
    void rzbtbtn_layout_WinN_ParasSetupClick(Word n);
    void rztb_QMenu_SetupClick();
    // tmr_WindowSend's Tag: 1 while a canvas change waits to be sent.
    int windowSendTag() const;

    // --- Canvas reports (canvas_messages.cpp)
    void WMAreaSelect(int id, int button);
    void WMAreaChange(int status, const TAreaChangeInfo &info);
    void WMAreaCommand(int tag, int winId);

private:
    using Operation = std::function<WindowOpOutcome(WindowOpContext &)>;

    void connectControls(QToolButton *newImage, QToolButton *sendAll);
    WindowOpContext context(TKSM_Data &device);
    // Runs an operation on the current device and carries out its outcome
    // for image n. True when it changed something.
    bool run(const char *handler, Word n, const Operation &operation);
    bool apply(Word n, const WindowOpOutcome &outcome, TKSM_Data &device, const TKSM_para &before);
    bool stage(const WindowRequest &request, TKSM_Data &device);
    void revert(Word n, const WindowOpOutcome &outcome, TKSM_Data &device, const TKSM_para &before);
    // A list or button whose choice was not carried out shows the set again.
    void showListAgain(ImageList list, Word n);
    void setWindowSendTag(int tag);
    void startWindowSend();

    MainShell &m_shell;
    LayoutPage &m_page;
    SourceBars &m_bars;
};
