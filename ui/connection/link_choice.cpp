#include "ui/connection/link_choice.h"

#include "link/serial_transport.h"
#include "model/adapter_choice.h"

QString chooseSerialPort(const QStringList &listed, const QString &wanted)
{
    if (!wanted.isEmpty() && listed.contains(wanted))
        return wanted;
    return PreferredSerialPort(listed);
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
