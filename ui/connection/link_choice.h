#pragma once

// Which serial port and which network adapter the connection dialogs select
// after the lists were filled again.

#include "model/types.h"

#include <QString>
#include <QStringList>

// The port to select in a refreshed list: the wanted port when it is listed
// (ports are device paths, compared exactly) or, unlisted, is a path under
// /dev that leads somewhere (a pseudo-terminal, an adapter the system has
// not listed yet, a port another program holds, or anything else, which the
// link then tells is no serial port), or any absolute path elsewhere (a link
// that socat makes, judged only when the link opens it); otherwise (an
// adapter gone) the first port that is not a built-in ttyS port, otherwise
// the first port. Empty for an empty list and no such path: nothing is
// selected and the stored port stays as it is.
QString chooseSerialPort(const QStringList &listed, const QString &wanted);

// The ports a list offers: the listed ones, with the chosen port in its
// sorted place when the system does not list it.
QStringList serialPortChoices(const QStringList &listed, const QString &chosen);

// The entry to select in a refreshed adapter list: the last one whose id is
// the stored id (the operator's choice is kept, whatever the adapter's state),
// else the first choice PreferredAdapter makes; -1 for an empty list (the
// stored choice stays).
int chooseAdapter(const Ttag_adapterInfos &adapters, const QString &storedId);
