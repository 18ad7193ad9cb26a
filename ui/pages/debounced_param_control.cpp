/*
 * These are the handlers of TDebouncedParamControl. The constructor wires the signals of the spin
 * edit, the optional track bar and the timer. Every edit, including a relayed track-bar move, ends
 * in spinEditChange, which restarts the timer so that timerFired runs once after the edits stop.
 * Values go into the controls through setValueQuietly and setPositionQuietly, because showing or
 * mirroring a value must not start a write.
 */
#include "ui/pages/debounced_param_control.h"

#include "ui/pages/page_write.h"
#include "ui/common/main_shell.h"
#include "ui/common/quiet_write.h"
#include "ui/common/spin_edit.h"

#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace {

int toPosition(std::int64_t v)
{
    // Slider positions are int while values are 64-bit; for example, 5000000000 becomes INT_MAX
    // instead of wrapping.
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

} // namespace

TDebouncedParamControl::TDebouncedParamControl(MainShell &shell, const DebouncedParam &param, SpinEdit *edit,
                                               QSlider *trackBar, QTimer *timer, QObject *parent)
    : QObject(parent), m_shell(shell), m_param(param), m_edit(edit), m_trackBar(trackBar), m_timer(timer)
{
    // The edit's typing mode comes from the parameter description before any signal is connected.
    m_edit->setTyping(param.typing);
    connect(m_edit, &SpinEdit::changed, this, &TDebouncedParamControl::spinEditChange);
    if (m_trackBar)
        connect(m_trackBar, &QSlider::valueChanged, this, &TDebouncedParamControl::trackBarChange);
    connect(m_timer, &QTimer::timeout, this, &TDebouncedParamControl::timerFired);
}

Word TDebouncedParamControl::show(Word value, Word previous, bool forced)
{
    // Clamping happens before the comparison, so a value that clamps to what is already shown
    // updates nothing unless forced.
    const Word shown = showClamp(value, m_edit->Min(), m_edit->Max());
    if (forced || shown != previous) {
        m_timer->stop();
        setValueQuietly(m_edit, std::int64_t(shown));
        mirror(shown);
    }
    return shown;
}

void TDebouncedParamControl::setEnabled(bool enabled)
{
    m_edit->setEnabled(enabled);
    if (m_trackBar)
        m_trackBar->setEnabled(enabled);
}

void TDebouncedParamControl::mirror(std::int64_t value)
{
    if (m_trackBar)
        setPositionQuietly(m_trackBar, toPosition(value));
}

void TDebouncedParamControl::trackBarChange()
{
    // The spin edit's own handler mirrors, limits and restarts the timer.
    m_edit->setValue(std::int64_t(m_trackBar->value()));
}

void TDebouncedParamControl::spinEditChange()
{
    m_timer->stop();
    const std::int64_t value = m_edit->Value();
    // Only the upper limit is enforced while editing; a value below Min stays until the timer's
    // write clamps it.
    const std::int64_t capped = clampAbove(value, m_edit->Max());
    if (capped != value)
        setValueQuietly(m_edit, capped);
    mirror(capped);
    m_timer->start();
}

void TDebouncedParamControl::timerFired()
{
    m_timer->stop();
    // Without a current page target, the pending edit is dropped and nothing is written.
    const std::optional<PageTarget> target = currentPageTarget(m_shell);
    if (!target)
        return;
    const DebouncedOutcome out = debouncedTimerWrite(m_param, m_edit->Value(), m_edit->Min(), m_edit->Max(),
                                                     *target, shellLinkGate(m_shell));
    if (out.action != WriteAction::Demo && out.action != WriteAction::Send)
        return;
    // Also a text typed below Min, which read Min, now shows what is written.
    setValueQuietly(m_edit, out.shown);
    mirror(out.shown);
    // Demo mode sends no request, and the shell refresh shows the stored value; a real write hands
    // the outcome to stageWrite.
    if (out.action == WriteAction::Demo)
        m_shell.Refresh_AfterChange();
    else
        stageWrite(m_shell, out);
}
