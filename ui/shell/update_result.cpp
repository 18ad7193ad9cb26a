/*
 * Holds a firmware update's final message so that the reconnection search and the read-back after
 * it show that result before their own text. viewOf updates the hold with each message, and
 * searchStarted and release also change it.
 */
#include "ui/shell/update_result.h"

#include "model/format_text.h"
#include "model/translation.h"

void UpdateResultHold::searchStarted()
{
    if (m_held)
        m_searchRuns = true;
}

StatusView UpdateResultHold::viewOf(TSendType job, std::optional<TSendResult> result, const StatusView &view,
                                    const TJobText &message)
{
    StatusView shown = view;
    if (job == SendType_KSM_UpdateFirmware && result) {
        m_text = message;
        m_held = true;
        m_failed = *result != seOK;
        m_searchRuns = false;
    } else if (m_held && (job == SendType_KSM_ReadBack || (job == SendType_KSM_Connecting && m_searchRuns))) {
        // A Connecting message with a result ends the search, so the next Connecting message ends
        // the hold.
        if (job == SendType_KSM_Connecting && result)
            m_searchRuns = false;
        const QString held = m_text();
        // With held "Update failed" and view "Searching", the pane shows "Update failed
        // Searching"; an empty or equal view shows only the held text.
        if (!view.text.isEmpty() && view.text != held)
            shown.text = held + QLatin1Char(' ') + view.text;
        else
            shown.text = held;
    } else {
        m_held = false;
        m_searchRuns = false;
        return shown;
    }
    if (m_failed)
        shown.colour = StatusColour::Alert;
    return shown;
}

QString updateFailureText(const TJobText &lastText)
{
    const TLanguageScope oneLanguage;
    const QString failed = Format(_("Update %s firmware"), {_("Video processor")}) + _(" failed!");
    const QString step = lastText().trimmed();
    return step.isEmpty() || step == failed ? failed : failed + QLatin1Char('\n') + step;
}
