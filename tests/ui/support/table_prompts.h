#pragma once

// Prompts answered from a table: a test says what the operator answers to a
// text (by default Ok to a notice, Cancel or No to a question) and reads
// what was asked. Installed for the program with ScopedPrompts, or handed
// to the session as its prompt service.

#include "link/prompt_service.h"

#include <QHash>
#include <QString>

#include <vector>

struct AskedPrompt {
    TWindowHandle owner;
    QString text;
    QString caption;
    PromptIcon icon = PromptIcon::Information;
    PromptButtons buttons = PromptButtons::Ok;
};

class TablePrompts : public PromptService
{
public:
    // The answer to a text (compared whole).
    void answer(const QString &text, PromptAnswer answer) { m_answers.insert(text, answer); }

    PromptAnswer showPrompt(TWindowHandle owner, const QString &text, const QString &caption,
                            PromptIcon icon, PromptButtons buttons) override;

    std::vector<AskedPrompt> asked;

    // How often a text was asked.
    int count(const QString &text) const;

private:
    QHash<QString, PromptAnswer> m_answers;
};

// Installs a table for the scope and removes it afterwards.
class ScopedPrompts
{
public:
    ScopedPrompts() { SetPromptService(&prompts); }
    ~ScopedPrompts() { SetPromptService(nullptr); }
    TablePrompts prompts;
};
