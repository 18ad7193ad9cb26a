#pragma once

// Questions and notices that device work needs the operator to see.
//
// The link and the jobs never show a window themselves. They ask through
// ShowPrompt; the shell installs a PromptService that shows a modal message
// box owned by the window of the handle. From the worker thread the call waits
// in the user-interface thread until the box is closed, while the link stays
// reserved for the job.

#include "link/result_sink.h"

#include <QString>

enum class PromptIcon { Information, Question, Warning, Error };
enum class PromptButtons { Ok, OkCancel, YesNo };
enum class PromptAnswer { Ok, Cancel, Yes, No };

class PromptService
{
public:
    virtual ~PromptService() = default;
    // Shows the box in the user-interface thread and returns the answer.
    virtual PromptAnswer showPrompt(TWindowHandle owner, const QString &text,
                                    const QString &caption, PromptIcon icon,
                                    PromptButtons buttons) = 0;
};

// Installs the service (null: none). Called by the shell in the user-interface
// thread before any job runs and when it goes away.
void SetPromptService(PromptService *service);

// Asks the installed service from any thread and waits for the answer. With no
// service, while the worker is being shut down, or once the display has gone
// (ui_call.h), nothing is shown and the answer is the cautious one: Cancel or
// No (Ok for a plain notice).
PromptAnswer ShowPrompt(TWindowHandle owner, const QString &text, const QString &caption,
                        PromptIcon icon, PromptButtons buttons);
