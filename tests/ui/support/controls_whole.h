#pragma once

// The look every page must have at its designed size: each shown control lies
// inside its parent and shows its whole caption (labels that wrap excepted).
// Failures name the control and the label given (a language, a page).

#include <string>

class QWidget;

void expectControlsWhole(QWidget *root, const std::string &label);
