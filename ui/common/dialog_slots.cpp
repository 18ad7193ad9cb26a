/*
 * Each slot holds a dialog, either set directly (a watched object, its handler and its enable
 * routine) or bound to a form variable. dialog(), sink(), forward() and enable() all read through
 * current(), so a binding wins and a destroyed dialog reads as empty.
 */
#include "ui/common/dialog_slots.h"

void DialogSlot::set(QObject *dialog, ResultSink *sink, EnableCall enable)
{
    m_bound = {};
    m_dialog = dialog;
    // Without a dialog the handler and enable routine are dropped too, so clear() leaves nothing
    // callable; m_bound is reset first so that a set replaces an earlier bind.
    m_sink = dialog ? sink : nullptr;
    m_enable = dialog ? std::move(enable) : EnableCall();
}

void DialogSlot::clear()
{
    set(nullptr, nullptr, {});
}

DialogSlot::Open DialogSlot::current() const
{
    if (m_bound)
        return m_bound();
    if (!m_dialog)
        return {};
    return {m_dialog.data(), m_sink, m_enable};
}

QObject *DialogSlot::dialog() const
{
    return current().dialog;
}

ResultSink *DialogSlot::sink() const
{
    return current().sink;
}

bool DialogSlot::forward(const tag_SendStatus &status, const TJobRecord &record) const
{
    ResultSink *target = sink();
    if (!target)
        return false;
    target->WMCommunicate(status, record);
    return true;
}

void DialogSlot::enable(bool bEnable, bool bSetupEnable) const
{
    const Open open = current();
    if (open.dialog && open.enable)
        open.enable(bEnable, bSetupEnable);
}

DialogSlot &DialogSlots::at(DialogSlotId id)
{
    switch (id) {
    case DialogSlotId::Communication: return FKSM_Communication;
    case DialogSlotId::NetConfig: return FKSM_NetConfig;
    case DialogSlotId::TAKE: return FKSM_TAKE;
    case DialogSlotId::Schedule: return FKSM_Schedule;
    case DialogSlotId::CustomName: return FKSM_CustomName;
    // An id outside the listed cases falls through to FKSM_USB.
    case DialogSlotId::USB: return FKSM_USB;
    }
    return FKSM_USB;
}
