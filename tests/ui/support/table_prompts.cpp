/*
 * Answers prompts from a table keyed by their whole text and logs every prompt asked.
 */
#include "ui/support/table_prompts.h"

PromptAnswer TablePrompts::showPrompt(TWindowHandle owner, const QString &text,
                                      const QString &caption, PromptIcon icon,
                                      PromptButtons buttons)
{
    // Logged before answering, so count also sees prompts that had a set answer.
    asked.push_back({owner, text, caption, icon, buttons});
    const auto it = m_answers.constFind(text);
    if (it != m_answers.constEnd())
        return *it;
    // Without a set answer, a notice gets Ok and a question gets its refusing button; any other
    // button set falls to Cancel.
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

int TablePrompts::count(const QString &text) const
{
    int n = 0;
    for (const AskedPrompt &p : asked)
        n += p.text == text ? 1 : 0;
    return n;
}
