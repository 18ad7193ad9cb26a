#pragma once

// What an operator does to the controls in a window test, and waiting for
// what the event loop brings.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QComboBox;
class QWidget;
class SpinEdit;

// Picks an item of a list as the operator does (the list reports it as
// activated).
void choose(QComboBox *list, int item);
// The focus leaves the control: its exit handler runs.
void leave(QWidget *control);
// Replaces the edit's text by typing (an empty text: clears it), then
// (typeAndEnter) presses Return.
void typeInto(SpinEdit *edit, const QString &text);
void typeAndEnter(SpinEdit *edit, const QString &text);
// What an operator may type into a spin edit that is no value inside its
// limits: a number below Min, one above Max, letters, nothing.
struct OutOfRangeText {
    const char *what;
    QString text;
};
std::vector<OutOfRangeText> outOfRangeTexts(const SpinEdit *edit);
// Types each of those texts into edit and commits it as the operator does:
// by leaving the edit, and with enterCommits also by Return; check runs after
// each commit, its failures traced with the edit, the text and the commit.
void commitEachOutOfRangeText(SpinEdit *edit, const std::function<void()> &check, bool enterCommits = true);
// Each edit shows the number that stored holds for it, inside its limits.
void expectEditsShowWhatIsStored(const std::vector<const SpinEdit *> &edits,
                                 const std::vector<std::int64_t> &stored);

// Types key by key into whatever control has the focus, starting in start
// with its text selected (an address group moves from octet to octet by
// itself), then presses Return where the focus is.
void typeFollowingFocusAndEnter(QWidget *start, const QString &text);

// Runs the event loop until done() holds; false after a generous bound (a
// guard against a hang, never a measure of time).
bool waitForEvents(const std::function<bool()> &done);
