#pragma once

// Checks of what a page looks like, shared by the window tests.

#include <QObject>
#include <QString>

class QWidget;

// Counts every change signal the controls below root send (lists, spin
// edits, track bars, page controls, buttons toggled): a program write sends
// none. Counting ends with the counter.
class ChangeSignalCounter : public QObject
{
public:
    explicit ChangeSignalCounter(QWidget *root);
    int runs = 0;
};

// The languages whose pages the window tests look at: the index among the
// language codes and the short name pictures and failures carry. Russian
// has the longest texts, Chinese the widest characters.
struct CheckedLanguage {
    int index;
    const char *code;
};
inline constexpr CheckedLanguage CheckedLanguages[] = {{1, "en"}, {2, "zh"}, {7, "ru"}};

// Every language of the language menu, with its item.
struct MenuLanguage {
    int index;
    const char *code;
    const char *item;
};
inline constexpr MenuLanguage MenuLanguages[] = {{1, "en", "mni_English"},
                                                 {2, "zh_cn", "mni_SigleChinese"},
                                                 {3, "zh_tw", "mni_ComplexChinese"},
                                                 {7, "ru", "mni_Russian"}};

// Every shown control below page lies inside its parent and shows its whole
// caption (labels, buttons, list items, group titles); a wrapping label has
// the height its lines need; a label's text ends 6 px before a control
// beside it, and a push button's words keep 12 px from its edges. Failures name the control and the context
// (language, model, ...).
void expectShownControlsWhole(QWidget *page, const QString &context);
