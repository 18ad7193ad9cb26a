#pragma once

// The program's prompt service: a modal message box owned by the window of
// the request's handle (or the main window), in the user-interface thread.
// The link, the jobs and the windows all ask through ShowPrompt
// (link/prompt_service.h); tests install a service that answers from a
// table instead.

#include "link/prompt_service.h"

class QWidget;

class MessageBoxPrompts : public PromptService
{
public:
    void setMainWindow(QWidget *mainWindow) { m_mainWindow = mainWindow; }

    PromptAnswer showPrompt(TWindowHandle owner, const QString &text, const QString &caption,
                            PromptIcon icon, PromptButtons buttons) override;

private:
    QWidget *m_mainWindow = nullptr;
};
