#pragma once

// The check of a window's layout at its designed size: every shown control
// that has a name lies inside its parent and shows its whole caption (a
// label's text, a button's text within its frame). Failures name the
// control and the given context (say, the language).

#include <string>

class QWidget;

void expectControlsWhole(QWidget *root, const std::string &context);
