#pragma once

// How a firmware update ended, kept in the main window's message pane. The
// update is followed by a search for the processors (the reconnection), whose
// messages would otherwise replace the update's last text within half a
// second: an operator who looked away would read "successfully" after a
// failed update. While the result is held, the messages of that search and of
// the background read-back are shown after it, and a failed update's result
// reads in the alert colour; the first message of a job the operator starts
// ends the hold. Plain rules, no widgets.

#include "model/job_text.h"
#include "model/types.h"
#include "ui/common/result_rules.h"

#include <QString>

#include <optional>

class UpdateResultHold
{
public:
    // The search that follows the update was staged: its messages, up to its
    // final one, keep the update's result before them.
    void searchStarted();

    // The view of one message of the running job; message: how its text is
    // made; result: the job's final result when the message carries it. The
    // update's final message starts the hold; the messages of the search
    // after it and of the background read-back get the held result, made in
    // the language in force, joined before their text; any other job's
    // message ends the hold and keeps its view.
    StatusView viewOf(TSendType job, std::optional<TSendResult> result, const StatusView &view,
                      const TJobText &message);

    // The operator moved on in a way that clears the message pane (a language
    // switch): the held text, in the language it was made in, is shown no
    // more.
    void release()
    {
        m_held = false;
        m_searchRuns = false;
    }

    // How the update's last text is made, to be made when shown.
    const TJobText &text() const { return m_text; }

private:
    TJobText m_text;
    bool m_held = false;
    bool m_failed = false;
    bool m_searchRuns = false;
};

// How a firmware update ended.
enum class UpdateEnd { None, Completed, Failed, Stopped };

// The box that tells a failed update: the update's failure, and the steps
// that failed when the job's last text names others; made now, in the
// language in force.
QString updateFailureText(const TJobText &lastText);
