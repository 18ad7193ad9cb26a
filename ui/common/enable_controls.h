#pragma once

// Writing enabled states into the controls of a page found by their design
// names (widgets, or actions of a menu). An unset state leaves the control
// as it is. A name the page lacks is logged: the rules name every control
// they govern.

#include <QString>

#include <initializer_list>
#include <optional>

class QObject;
class QWidget;

// The control (may be null) takes the state when one is given.
void setEnabledIf(QWidget *control, std::optional<bool> on);

void setEnabledByName(const QObject *root, const QString &name, std::optional<bool> on);
void setEnabledByName(const QObject *root, std::initializer_list<const char *> names,
                      std::optional<bool> on);
