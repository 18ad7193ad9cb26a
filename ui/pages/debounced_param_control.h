#pragma once

// TDebouncedParamControl: one continuous device value on a page - a spin
// edit, usually mirrored by a track bar, and a one-shot delay timer - that
// turns a run of edits into one single-parameter write when the edits stop.
//
// - Track bar moved: its position goes into the spin edit (whose handler does
//   the rest).
// - Spin edit changed (typed, spin buttons, or relayed from the track bar):
//   the timer stops, a value above Max becomes Max at once (below Min is
//   kept), the track bar mirrors the value quietly, and the timer starts
//   again, so it fires one interval after the last edit.
// - Timer fired: it stops, and the write rule of the value
//   (debouncedTimerWrite) runs for the current device: demo mode stores into
//   both copies and asks the shell to refresh; otherwise the family's number,
//   the link check, the clamp into the limits, the store and the request. The
//   clamped value is shown again (quietly) when the write stored it; a busy
//   link or a family without the number leaves the controls as edited.
//
// Showing a value is quiet and never starts a write; showing a changed value
// drops a pending edit (the timer stops). The page's model configuration
// sets the limits of the controls quietly.

#include "ui/common/param_writes.h"

#include <QObject>

class MainShell;
class QSlider;
class QTimer;
class SpinEdit;

class TDebouncedParamControl : public QObject
{
    Q_OBJECT

public:
    // trackBar may be null (a spin edit alone). The controls and the timer
    // belong to the page; this object only wires them.
    TDebouncedParamControl(MainShell &shell, const DebouncedParam &param, SpinEdit *edit,
                           QSlider *trackBar, QTimer *timer, QObject *parent = nullptr);

    const DebouncedParam &param() const { return m_param; }
    SpinEdit *edit() const { return m_edit; }
    QSlider *trackBar() const { return m_trackBar; }
    QTimer *timer() const { return m_timer; }

    // The show step: value brought into the edit's limits (the result is what
    // the caller stores back into its set); when it differs from previous, or
    // when forced, the pending edit is dropped and the controls show it.
    Word show(Word value, Word previous, bool forced);
    // The spin edit and the track bar.
    void setEnabled(bool enabled);

    // The handlers (public for the page's wiring and for tests).
    void trackBarChange();
    void spinEditChange();
    void timerFired();

private:
    void mirror(std::int64_t value);

    MainShell &m_shell;
    const DebouncedParam &m_param;
    SpinEdit *m_edit;
    QSlider *m_trackBar;
    QTimer *m_timer;
};
