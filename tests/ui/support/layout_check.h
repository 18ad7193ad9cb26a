#pragma once

// Checks what a person would see of a window at its designed size: every
// shown, named control below root lies inside its parent, and the caption of
// every label and button fits its control. Failures name the control, with
// tag in front (the language, say).

#include <string>

class QWidget;

void expectControlsWhole(QWidget *root, const std::string &tag);
