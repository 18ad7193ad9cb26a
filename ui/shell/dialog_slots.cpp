/*
 * Each slot holds one open dialog together with its result sink and enable callback. sink, forward
 * and enable reach the dialog only while m_dialog still points to it, so a closed dialog gets no
 * messages.
 */
#include "ui/shell/dialog_slots.h"

void DialogSlot::set(QObject *dialog, ResultSink *sink, EnableCall enable)
{
    m_dialog = dialog;
    // Setting a null dialog also drops the sink and the callback.
    m_sink = dialog ? sink : nullptr;
    m_enable = dialog ? std::move(enable) : EnableCall();
}

void DialogSlot::clear()
{
    set(nullptr, nullptr, {});
}

QObject *DialogSlot::dialog() const
{
    return m_dialog.data();
}

ResultSink *DialogSlot::sink() const
{
    return m_dialog ? m_sink : nullptr;
}

bool DialogSlot::forward(const tag_SendStatus &status, const TReadDataMsg *data) const
{
    ResultSink *target = sink();
    if (!target)
        return false;
    target->WMCommunicate(status, data);
    return true;
}

void DialogSlot::enable(bool bEnable, bool bSetupEnable) const
{
    if (m_dialog && m_enable)
        m_enable(bEnable, bSetupEnable);
}

DialogSlot &DialogSlots::at(DialogSlotId id)
{
    switch (id) {
    case DialogSlotId::Communication: return FKSM_Communication;
    case DialogSlotId::NetConfig: return FKSM_NetConfig;
    case DialogSlotId::TAKE: return FKSM_TAKE;
    case DialogSlotId::Schedule: return FKSM_Schedule;
    case DialogSlotId::CustomName: return FKSM_CustomName;
    case DialogSlotId::USB: return FKSM_USB;
    }
    // Reached only for a value outside the listed enumerators, which then falls back to the USB
    // slot.
    return FKSM_USB;
}
