#pragma once

// MainShell: what the pages and dialogs use of the main window instead of
// its header. The main window (TFKSM_Main) implements it; page and dialog
// tests hand them a recording shell (tests/ui/support/recording_shell.h).
//
// It gives the shared state (one ShellState, LED limits included, and the
// session the program runs), the handle that requests pass for their
// results, the request helper and the worker seam, the desktop seam, and the
// shell routines that pages call: showing a parameter set on all pages, the
// refresh after a local change, the enable rules, the captions, and the few
// routines one page calls of another (routed through the shell, so that
// pages never include each other). Each routine's contract is stated here;
// the main window and the recording shell both keep to it.
//
// All of it runs in the user-interface thread.

#include "link/result_sink.h"
#include "model/session.h"
#include "model/types.h"
#include "ui/common/shell_state.h"

#include <QString>


class QLabel;
class RequestHelper;
class ShellEnvironment;
struct DialogSlots;
class ShellWorker;
class TCommunication;
class TImgSizeMove;
class TKSM_para;
struct tinputinfo;

class MainShell
{
public:
    virtual ~MainShell() = default;

    // Shared state of the window.
    virtual ShellState &state() = 0;
    // The state of the run: settings, devices, the capability record in
    // force, demo mode (model/session.h).
    virtual TSession &session() = 0;
    // The handle every request of the main window and its pages passes, so
    // that their results reach the main window's WMCommunicate.
    virtual TWindowHandle hdl() const = 0;
    // The link settings object of the program (LinkSettings).
    virtual TCommunication &link() = 0;
    // How requests are sent (request_helper.h) and the worker behind it.
    virtual RequestHelper &requests() = 0;
    virtual ShellWorker &worker() = 0;
    // Ports, adapters, folders, clock, locale, file dialogs.
    virtual ShellEnvironment &environment() = 0;

    // The window caption (BuildCaption / BuildCaptionWithFile, caption.h).
    virtual void setCaption(const QString &caption) = 0;
    // Empties the prompt line under the canvas (lbl_Prompt_Message); a link
    // setting that changed makes what it said stale.
    virtual void clearPromptMessage() = 0;
    // The status bar's message pane takes the text and font colour of a
    // dialog's status pane: a dialog whose jobs report to itself keeps the
    // window's status line in step with its own.
    virtual void showStatusOf(const QLabel *pane) = 0;

    // Fits every page to CurrentModelRange: controls shown, lists, limits.
    // Never sends, never runs a change handler, never sets a change flag.
    virtual void Refresh_ConfigData() = 0;
    // Shows ksm_para on all pages, only what differs from old_para when
    // bCompare; clamps shown values into their controls' limits and stores
    // them back into ksm_para; clears the five change flags.
    virtual void Show_Paras(TKSM_para &ksm_para, const TKSM_para &old_para, bool bCompare) = 0;
    // After a local (demo-mode) commit: when a page holds an unsent edit,
    // shows the current device's state set again on all pages, copies it
    // into the edited set and re-runs the enable rules.
    virtual void Refresh_AfterChange() = 0;
    // Recomputes the enabled state of every control of the window.
    virtual void Init_Enablechange(bool bEnable, bool bSetupEnable) = 0;
    // The send buttons read "Save" in demo mode and "Send" otherwise.
    virtual void Show_SendCaption() = 0;
    // The set's custom names into the button hints; with redraw the image
    // areas of the canvas are drawn again.
    virtual void Show_CustomNames(const TKSM_para &para, bool redraw) = 0;
    // LCD-language list and user-mode buttons from the device's report.
    virtual void Init_DeviceOptions(Word deviceIndex) = 0;
    // Re-lays out the client area (embedded USB list or canvas rebuild).
    virtual void Refresh_ClientArea(bool settingsVisible, bool themeChanged,
                                    bool languageChanged) = 0;
    // The prompt line under the canvas for the set.
    virtual void Show_ModePrompt(const TKSM_para &para) = 0;
    // The USB panels and the embedded USB file list for the set.
    virtual void Show_USBList(bool usbShown, const TKSM_para &para) = 0;

    // The layout canvas and its description (the canvas keeps a copy of
    // the description, taken when it is created or rebuilt).
    virtual TImgSizeMove *canvas() = 0;
    virtual tinputinfo &inputInfo() = 0;
    // Fills inputInfo() from the set (LED size, outputs, splice mode, ...);
    // on family 0 it also settles the set's splice fields.
    virtual void Init_InputInfo(TKSM_para &para) = 0;
    // Rebuilds the canvas from inputInfo() (clearing its areas), then shows
    // its scale on the zoom bar and the "Scale: " label.
    virtual void rebuildCanvas() = 0;

    // One page asking another, through the shell.
    virtual void Select_CurrentWindow(Word index, bool refreshCrop) = 0;
    virtual void Draw_WindowArea(const TKSM_para &para, Word index) = 0;
    // The crop section (and the EDID source that follows it) for image
    // winIndex of para; para's crop mirror fields take the shown rectangle.
    virtual void Show_CutSource(TKSM_para &para, const TKSM_para &old_para,
                                bool bCompare, Word winIndex) = 0;
    virtual void Init_CutEnable(bool bEnable, Word cutSwitch) = 0;
    virtual void Show_FixedMode(Word spliceMode, Word modeWord) = 0;

    // The dialogs that share the main window's jobs while they are open
    // (dialog_slots.h): a dialog's launcher fills its slot for as long as the
    // dialog exists, so that the dialog gets the messages of its jobs and the
    // enable state around every job.
    virtual DialogSlots &dialogs() = 0;
    // The LED page's edit limits again, after the device changed the LED
    // maxima of the model.
    virtual void Init_LEDRange() = 0;
    // The parameters stored in one user mode, listed on the mode page.
    virtual void Show_UserModeInfo(const tag_UserParameters &record) = 0;

    // --- Image windows: what they ask of other sections, and what the
    // output-resolution page asks of them.
    // The image controls of the layout page enabled by the flag, each image's
    // open state and the model.
    virtual void Init_WindowEnable(bool bEnable) = 0;
    // Image 2's source buttons for the set (family 0 keeps the partner input
    // of image 1's source off).
    virtual void Init_Win2SourceEnable(const TKSM_para &para) = 0;
    // The crop section's edits after the output size moved the crop area
    // (state().cut.area, already set): Max of the crop W, H, X and Y edits.
    virtual void Set_CutMaxima(quint32 cutWMax, quint32 cutHMax, qint64 cropXMax,
                               qint64 cropYMax) = 0;
    // The test pattern of image winIndex (0 off, 1 to 8): nothing in demo
    // mode; otherwise the busy check and one request to the current device.
    virtual void SendSet_Testpattern(Word winIndex, Word pattern) = 0;
    // The custom-name dialog, modal: created when there is none, given the
    // enable flag, apply-to-all, this window's handle, the name type (0
    // sources, 1 user modes, 2 images) and the item preselected; freed and
    // forgotten on every way out (an exception then goes on to the caller).
    virtual void ShowCustomNameDialog(Word nameType, Word nameId) = 0;
    // The image window limits follow the output size (family 0).
    virtual void Init_WindowOutRange(const TKSM_para &para, quint32 outW, quint32 outH) = 0;

    // Asked by the LED screen page. The enabled state of the LED screen
    // sheet's controls for a splice mode and type (everything off without
    // bEnable).
    virtual void Init_LEDEnable(bool bEnable, Word deviceMode, Word splicStatus) = 0;

    // Asked by the parameter display. The USB player's status, play picture
    // and play mode from the set's USB_Disk word.
    virtual void Show_USBStatus(const TKSM_para &para) = 0;
};
