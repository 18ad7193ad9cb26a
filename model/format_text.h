#pragma once

// Format(pattern, {args}): fills the printf-style placeholders of a translated
// pattern in order, as the operator texts are written ("Query %s parameters",
// "Maximum pixel: %d0K dots", " %.4d%.2d%.2d"). Plain rules, no widgets.
//
// Understood: %s, %d, %x and %X with an optional "-", width and ".precision"
// (for numbers the precision is the least number of digits), and %% for "%".
// A placeholder without an argument, or one it does not understand, stays in
// the text as it is, so a damaged translation shows its text rather than
// failing. A number given for %s is written in decimal; a text given for %d
// is written as it is.

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <type_traits>

struct FormatArg {
    FormatArg(const QString &value) : text(value) {}
    FormatArg(const char *value) : text(QString::fromUtf8(value)) {}
    template <class N, std::enable_if_t<std::is_integral_v<N>, int> = 0>
    FormatArg(N value) : number(static_cast<std::int64_t>(value)), isNumber(true)
    {
    }

    QString text;
    std::int64_t number = 0;
    bool isNumber = false;
};

QString Format(const QString &pattern, std::initializer_list<FormatArg> args);
