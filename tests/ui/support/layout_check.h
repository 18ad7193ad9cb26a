#pragma once

// What an operator sees of a page at the window's default size: every shown,
// named control lies inside its parent and its caption fits it. Failures name
// the control and the language (or state) given as where.

#include <QString>

class QWidget;

void expectShownWhole(QWidget *page, const QString &where);
