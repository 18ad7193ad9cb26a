#include "link/prompt_service.h"

#include "link/ui_call.h"

#include <QThread>

#include <atomic>

namespace {

std::atomic<PromptService *> installedService{nullptr};

PromptAnswer cautiousAnswer(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::Ok:
        return PromptAnswer::Ok;
    case PromptButtons::OkCancel:
        return PromptAnswer::Cancel;
    case PromptButtons::YesNo:
        return PromptAnswer::No;
    }
    return PromptAnswer::Cancel;
}

} // namespace

void SetPromptService(PromptService *service)
{
    installedService.store(service);
}

PromptAnswer ShowPrompt(TWindowHandle owner, const QString &text, const QString &caption,
                        PromptIcon icon, PromptButtons buttons)
{
    PromptAnswer answer = cautiousAnswer(buttons);
    // A worker that is being stopped must not wait for an operator who is
    // closing the program; nor may anyone once the display has gone.
    if (QThread::currentThread()->isInterruptionRequested() || WindowsGone())
        return answer;
    CallInUiThread([&] {
        if (PromptService *service = installedService.load())
            answer = service->showPrompt(owner, text, caption, icon, buttons);
    });
    return answer;
}
