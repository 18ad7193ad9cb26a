#pragma once

// A job's request text as a recipe: the window that sends a request says how
// its text is made (translations and values), and the job makes it each time
// it shows it, so that after a language switch the request text is in the
// language then in force, as are the job's own words around it. The recipe
// runs on the worker thread: it may translate and format, and captures only
// plain values and message ids, never a widget.
//
// A fixed text converts to it and stays as it is, for texts that are not
// translated (a file name) or callers that have no recipe.
//
// Each making is one TLanguageScope: every part of the text, the parts of
// recipes joined into it included, reads the catalogue in force when it
// began, so a switch from the window during it cannot leave the text in two
// languages. A job keeps the recipe of a text it shows more than once (a step
// text, a count-down) and makes it again each time, so that what it shows
// after a switch reads in the new language.

#include "model/format_text.h"
#include "model/translation.h"

#include <QString>

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

class TJobText
{
public:
    TJobText() = default;
    TJobText(QString text) : m_make([fixed = std::move(text)] { return fixed; }) {}
    TJobText(const char *text) : TJobText(QString::fromUtf8(text)) {}
    template <typename Recipe>
        requires(!std::is_convertible_v<Recipe, QString> && std::is_invocable_r_v<QString, const Recipe &>)
    TJobText(Recipe recipe) : m_make(std::move(recipe))
    {
    }

    // The text, made now in one language.
    QString operator()() const
    {
        const TLanguageScope oneLanguage;
        return m_make ? m_make() : QString();
    }

    // Texts compare as they read now.
    friend bool operator==(const TJobText &a, const TJobText &b) { return a() == b(); }
    friend bool operator==(const TJobText &a, const QString &b) { return a() == b; }
    friend bool operator==(const TJobText &a, const char *b) { return a() == QString::fromUtf8(b); }

private:
    std::function<QString()> m_make;
};

// One message id, translated when shown.
inline TJobText TranslatedText(const char *msgid)
{
    return TJobText([msgid] { return _(msgid); });
}

// A message id held in a table (the names of the input sources), translated
// when shown.
inline TJobText TranslatedText(const QString &msgid)
{
    return TJobText([msgid] { return _(msgid); });
}

// Format(pattern, "video processor"), both translated when shown.
inline TJobText DeviceText(const char *pattern)
{
    return TJobText([pattern] { return Format(_(pattern), {_("video processor")}); });
}

// The two texts one after the other, each made when shown.
inline TJobText operator+(TJobText first, TJobText second)
{
    return TJobText([a = std::move(first), b = std::move(second)] { return a() + b(); });
}

// JoinSentences (model/text_utils.h) of the two texts, made when shown.
TJobText JoinSentences(TJobText first, TJobText second);

namespace jobtextdetail {
inline FormatArg madeNow(const TJobText &text)
{
    return text();
}
template <typename Value>
FormatArg madeNow(const Value &value)
{
    return FormatArg(value);
}
} // namespace jobtextdetail

// Format(_(pattern), {args}) made when shown: each argument a text made then
// (TranslatedText(N_("MCU"))) or a plain value (a number, a name that is not
// translated).
template <typename... Args>
TJobText FormatText(const char *pattern, Args... args)
{
    return TJobText([pattern, args...] { return Format(_(pattern), {jobtextdetail::madeNow(args)...}); });
}
