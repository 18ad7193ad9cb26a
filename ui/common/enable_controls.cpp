/*
 * Finds controls under a root by object name and writes an optional enabled state into them,
 * leaving everything untouched when no state is given.
 */
#include "ui/common/enable_controls.h"

#include <QAction>
#include <QWidget>

void setEnabledByName(const QObject *root, const QString &name, std::optional<bool> on)
{
    if (!on)
        return;
    // findChild searches recursively and takes the first match; a match that is neither a widget
    // nor an action, or no match at all, is only logged.
    QObject *control = root->findChild<QObject *>(name);
    if (auto *w = qobject_cast<QWidget *>(control))
        w->setEnabled(*on);
    else if (auto *a = qobject_cast<QAction *>(control))
        a->setEnabled(*on);
    else
        qWarning("no control %s to enable", qPrintable(name));
}

void setEnabledByName(const QObject *root, std::initializer_list<const char *> names,
                      std::optional<bool> on)
{
    for (const char *name : names)
        setEnabledByName(root, QString::fromLatin1(name), on);
}

void setEnabledIf(QWidget *control, std::optional<bool> on)
{
    if (control && on)
        control->setEnabled(*on);
}
