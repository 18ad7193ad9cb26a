#pragma once

// Checks of what a page looks like, shared by the window tests.

#include <QString>

class QWidget;

// Every shown control below page lies inside its parent and shows its whole
// caption (labels without word wrap, buttons); failures name the control and
// the context (language, model, ...).
void expectShownControlsWhole(QWidget *page, const QString &context);
