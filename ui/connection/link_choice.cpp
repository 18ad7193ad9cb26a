#include "ui/connection/link_choice.h"

#include "link/serial_transport.h"
#include "model/adapter_choice.h"

#include <algorithm>

QString chooseSerialPort(const QStringList &listed, const QString &wanted)
{
    if (!wanted.isEmpty() && (listed.contains(wanted) || JudgeSerialPortPath(wanted) != SerialPathIs::Nothing))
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
