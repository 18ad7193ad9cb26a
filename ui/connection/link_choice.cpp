#include "ui/connection/link_choice.h"

#include "link/serial_transport.h"
#include "model/adapter_choice.h"

#include <QDir>

#include <algorithm>

namespace {

bool savedPathStays(const QString &wanted)
{
    if (!wanted.startsWith(QLatin1Char('/')))
        return false;
    // A path elsewhere is the operator's own (a link socat makes), and may
    // lie on a share that does not answer: it is not looked at here, in the
    // user-interface thread; the link judges it when it opens the port.
    if (!wanted.startsWith(QStringLiteral("/dev/")) || QDir::cleanPath(wanted) != wanted)
        return true;
    return JudgeSerialPortPath(wanted) != SerialPathIs::Nothing;
}

} // namespace

QString chooseSerialPort(const QStringList &listed, const QString &wanted)
{
    if (!wanted.isEmpty() && (listed.contains(wanted) || savedPathStays(wanted)))
        return wanted;
    return PreferredSerialPort(listed);
}

QStringList serialPortChoices(const QStringList &listed, const QString &chosen)
{
    QStringList ports = listed;
    if (!chosen.isEmpty() && !ports.contains(chosen)) {
        const auto at = std::find_if(ports.cbegin(), ports.cend(), [&](const QString &p) { return chosen < p; });
        ports.insert(at, chosen);
    }
    return ports;
}

int chooseAdapter(const Ttag_adapterInfos &adapters, const QString &storedId)
{
    if (adapters.empty())
        return -1;
    for (std::size_t i = adapters.size(); i-- > 0;) {
        if (adapters[i].AdapterID == storedId)
            return static_cast<int>(i);
    }
    return PreferredAdapter(adapters);
}
