#pragma once

// The computer's network adapters, told apart as wired or wireless, and the
// lookups that the network link needs (IPv4 address, interface index).

#include "model/types.h"

#include "link/link_settings.h"

#include <QString>

#include <vector>

// One adapter of the system list. Only the first fields are filled.
struct TAdapterInfo
{
    int Index = 0;           // position in the system list, from 1
    QString AdapterName;     // AdapterIdPrefix + the interface name
    QString Description;     // what the user sees
    QString IPAddress;       // first IPv4 address, or empty
    QString Subnetmask;
    QString Gateway;
    QString MacAddress;
    bool DHCP = false;
    QString DHCPServer;
};

// What the system says about one interface; the split into wired and
// wireless works on a list of these, so tests can hand one in.
struct NetInterfaceEntry
{
    QString name;        // system name, e.g. "eth0"
    QString description; // human-readable name
    QString ipv4;        // first IPv4 address, or empty
    int index = 0;       // system interface index
    bool loopback = false;
    bool wirelessDevice = false; // the system marks it as a wireless device
    int ipv4PrefixLength = -1;   // network prefix of ipv4; -1 when unknown
    bool up = false;             // up and running (a link is there)
};

// The system's interfaces, loopback included.
std::vector<NetInterfaceEntry> SystemInterfaces();

// True when the system has /sys/class/net/<name>/wireless.
bool HasWirelessDir(const QString &name);

// Wireless by the description or by the system's marking.
bool IsWirelessAdapter(const NetInterfaceEntry &entry);

// The adapters a user may choose: everything but loopback, in system order.
std::vector<TAdapterInfo> GetAdapterList(const std::vector<NetInterfaceEntry> &interfaces);
std::vector<TAdapterInfo> GetAdapterList();

// The wired (wireless false) or wireless adapters of the given interfaces.
Ttag_adapterInfos SplitAdapters(const std::vector<NetInterfaceEntry> &interfaces, bool wireless);

// Fills list with the wired or wireless adapters of this computer.
void ListNetworkAdapters(Ttag_adapterInfos &list, bool wireless);

// First IPv4 address of the adapter with the given id (loopback included,
// so a link can be tried on this computer alone); "0.0.0.0" for an adapter
// without an IPv4 address; empty only when no adapter has that id.
QString AdapterIPAddress(const QString &adapterId);
QString AdapterIPAddress(const std::vector<NetInterfaceEntry> &interfaces, const QString &adapterId);

// The entry of the adapter with the given id (loopback included); false when
// none has it.
bool FindAdapterEntry(const std::vector<NetInterfaceEntry> &interfaces, const QString &adapterId,
                      NetInterfaceEntry &entry);

// System interface index of the adapter, 0 when unknown.
int AdapterInterfaceIndex(const QString &adapterId);
