/*
 * Reads the system's network interfaces through Qt into plain entries, then derives the adapter
 * lists the user picks from and the per-adapter lookups the link needs. Each call that takes no
 * interface list queries the system anew; the overloads that take a list work only on what they
 * are given. An adapter id is AdapterIdPrefix followed by the system interface name, and findById
 * matches that same form, so the ids handed out by GetAdapterList or SplitAdapters resolve in the
 * lookups, loopback included.
 */
#include "link/adapters.h"

#include <QFileInfo>
#include <QNetworkInterface>

namespace {

// Linear search in which the first entry with a matching prefixed name wins. The pointer points
// into interfaces and is valid only while that vector lives.
const NetInterfaceEntry *findById(const std::vector<NetInterfaceEntry> &interfaces, const QString &adapterId)
{
    for (const auto &entry : interfaces) {
        if (AdapterIdPrefix + entry.name == adapterId)
            return &entry;
    }
    return nullptr;
}

} // namespace

bool HasWirelessDir(const QString &name)
{
    // An interface name never holds a slash; refuse anything that would
    // walk out of the folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
        return false;
    // A missing path, or one that is not a folder, gives false.
    return QFileInfo(QStringLiteral("/sys/class/net/") + name + QStringLiteral("/wireless")).isDir();
}

std::vector<NetInterfaceEntry> SystemInterfaces()
{
    std::vector<NetInterfaceEntry> result;
    const auto all = QNetworkInterface::allInterfaces();
    for (const auto &iface : all) {
        NetInterfaceEntry entry;
        entry.name = iface.name();
        entry.description = iface.humanReadableName();
        entry.index = iface.index();
        entry.loopback = iface.flags().testFlag(QNetworkInterface::IsLoopBack);
        // Both flags are needed, so an interface that is enabled but has no link counts as down.
        entry.up =
            iface.flags().testFlag(QNetworkInterface::IsUp) && iface.flags().testFlag(QNetworkInterface::IsRunning);
        // Either sign is enough; the folder check also catches interfaces whose Qt type is not
        // Wifi.
        entry.wirelessDevice = iface.type() == QNetworkInterface::Wifi || HasWirelessDir(entry.name);
        // Only the first IPv4 address and its prefix are kept. An interface without one keeps ipv4
        // empty and the prefix at -1.
        for (const auto &address : iface.addressEntries()) {
            if (address.ip().protocol() == QAbstractSocket::IPv4Protocol) {
                entry.ipv4 = address.ip().toString();
                entry.ipv4PrefixLength = address.prefixLength();
                break;
            }
        }
        result.push_back(entry);
    }
    return result;
}

bool IsWirelessAdapter(const NetInterfaceEntry &entry)
{
    // These are case-sensitive substring tests on the description; "802.1" also matches
    // descriptions such as "802.11n".
    return entry.wirelessDevice || entry.description.contains(QStringLiteral("Wireless"))
           || entry.description.contains(QStringLiteral("无线"))
           || entry.description.contains(QStringLiteral("802.1"));
}

std::vector<TAdapterInfo> GetAdapterList(const std::vector<NetInterfaceEntry> &interfaces)
{
    std::vector<TAdapterInfo> result;
    int index = 0;
    for (const auto &entry : interfaces) {
        if (entry.loopback)
            continue;
        TAdapterInfo info;
        // The numbering counts only the kept adapters: for lo, eth0, wlan0 the indices are eth0 1
        // and wlan0 2.
        info.Index = ++index;
        info.AdapterName = AdapterIdPrefix + entry.name;
        info.Description = entry.description;
        info.IPAddress = entry.ipv4;
        result.push_back(info);
    }
    return result;
}

std::vector<TAdapterInfo> GetAdapterList()
{
    return GetAdapterList(SystemInterfaces());
}

Ttag_adapterInfos SplitAdapters(const std::vector<NetInterfaceEntry> &interfaces, bool wireless)
{
    Ttag_adapterInfos result;
    for (const auto &entry : interfaces) {
        // Each non-loopback adapter lands in exactly one of the two lists, picked by comparing
        // IsWirelessAdapter with the wireless flag.
        if (entry.loopback || IsWirelessAdapter(entry) != wireless)
            continue;
        tag_AdapterInfo info;
        info.AdapterID = AdapterIdPrefix + entry.name;
        // Falls back to the system name so the label shown is never empty.
        info.AdapterName = entry.description.isEmpty() ? entry.name : entry.description;
        info.Up = entry.up;
        info.HasIPv4 = !entry.ipv4.isEmpty() && entry.ipv4 != QLatin1String("0.0.0.0");
        result.push_back(info);
    }
    return result;
}

void ListNetworkAdapters(Ttag_adapterInfos &list, bool wireless)
{
    list = SplitAdapters(SystemInterfaces(), wireless);
}

QString AdapterIPAddress(const std::vector<NetInterfaceEntry> &interfaces, const QString &adapterId)
{
    const auto *entry = findById(interfaces, adapterId);
    if (!entry)
        return QString();
    // Callers tell "adapter gone" (empty) from "adapter without address".
    return entry->ipv4.isEmpty() ? QStringLiteral("0.0.0.0") : entry->ipv4;
}

bool FindAdapterEntry(const std::vector<NetInterfaceEntry> &interfaces, const QString &adapterId,
                      NetInterfaceEntry &entry)
{
    const auto *found = findById(interfaces, adapterId);
    if (!found)
        return false;
    entry = *found;
    return true;
}

QString AdapterIPAddress(const QString &adapterId)
{
    return AdapterIPAddress(SystemInterfaces(), adapterId);
}

int AdapterInterfaceIndex(const QString &adapterId)
{
    // Kept in a local so that the pointer from findById stays valid until its index is read.
    const auto interfaces = SystemInterfaces();
    const auto *entry = findById(interfaces, adapterId);
    return entry ? entry->index : 0;
}
