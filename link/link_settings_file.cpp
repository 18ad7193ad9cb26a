/*
 * Copies the medium, the serial port name and every stored wired and wireless network field
 * between a TCommunication and its saved record, in both directions. ApplySavedLinkSettings writes
 * the record into the link's own members, and SavedLinkSettingsOf reads them back into a new
 * record. Both functions list the same fields in the same order, so a field added to only one of
 * them is dropped on a save-and-load round trip.
 */
#include "link/link_settings_file.h"

void ApplySavedLinkSettings(TCommunication &link, const SavedLinkSettings &saved)
{
    link.FKSM_Comm_Mode = saved.KSM_Comm_Mode;
    link.FtagKSMPort.FszComPort = saved.tagKSMPort.szComPort;

    // The references only shorten the assignments; every write lands in the link's own network and
    // wireless members, not in copies.
    TNetwork &net = link.FtagNetwork;
    const SavedNetwork &n = saved.tagNetwork;
    net.FAdapterID = n.AdapterID;
    net.FNetwork_Mode = n.Network_Mode;
    net.FNetwork_IP = n.Network_IP;
    net.FNetwork_Subnet = n.Network_Subnet;
    net.FNetwork_Gateway = n.Network_Gateway;
    net.FNetwork_Port = n.Network_Port;
    net.FNetwork_MACAddr = n.Network_MACAddr;

    TWireless &wifi = link.FtagWireless;
    const SavedWireless &w = saved.tagWireless;
    wifi.FAdapterID = w.AdapterID;
    wifi.FWireless_Mode = w.Wireless_Mode;
    wifi.FWireless_Config_Mode = w.Wireless_Config_Mode;
    wifi.FWireless_AP_SSID = w.Wireless_AP_SSID;
    // The secret and the passwords are copied as the link holds them, with no encoding step here,
    // so the record holds the same text.
    wifi.FWireless_AP_Secret = w.Wireless_AP_Secret;
    wifi.FWireless_AP_Password = w.Wireless_AP_Password;
    wifi.FWireless_AP_DefaultPassword = w.Wireless_AP_DefaultPassword;
    wifi.FWireless_AP_Channel = w.Wireless_AP_Channel;
    wifi.FWireless_AP_IP = w.Wireless_AP_IP;
    wifi.FWireless_AP_Port = w.Wireless_AP_Port;
    wifi.FWireless_STA_SSID = w.Wireless_STA_SSID;
    wifi.FWireless_STA_Password = w.Wireless_STA_Password;
    wifi.FWireless_STA_StaIP = w.Wireless_STA_StaIP;
    wifi.FWireless_STA_IP = w.Wireless_STA_IP;
    wifi.FWireless_STA_Port = w.Wireless_STA_Port;
    wifi.FWireless_STA_Subnet = w.Wireless_STA_Subnet;
    wifi.FWireless_STA_Gateway = w.Wireless_STA_Gateway;
}

SavedLinkSettings SavedLinkSettingsOf(const TCommunication &link)
{
    // Starts from a default-constructed record, so any field of SavedLinkSettings not assigned
    // below keeps its default in the result.
    SavedLinkSettings saved;
    saved.KSM_Comm_Mode = link.FKSM_Comm_Mode;
    saved.tagKSMPort.szComPort = link.FtagKSMPort.FszComPort;

    const TNetwork &net = link.FtagNetwork;
    SavedNetwork &n = saved.tagNetwork;
    n.AdapterID = net.FAdapterID;
    n.Network_Mode = net.FNetwork_Mode;
    n.Network_IP = net.FNetwork_IP;
    n.Network_Subnet = net.FNetwork_Subnet;
    n.Network_Gateway = net.FNetwork_Gateway;
    n.Network_Port = net.FNetwork_Port;
    n.Network_MACAddr = net.FNetwork_MACAddr;

    const TWireless &wifi = link.FtagWireless;
    SavedWireless &w = saved.tagWireless;
    w.AdapterID = wifi.FAdapterID;
    w.Wireless_Mode = wifi.FWireless_Mode;
    w.Wireless_Config_Mode = wifi.FWireless_Config_Mode;
    w.Wireless_AP_SSID = wifi.FWireless_AP_SSID;
    w.Wireless_AP_Secret = wifi.FWireless_AP_Secret;
    w.Wireless_AP_Password = wifi.FWireless_AP_Password;
    w.Wireless_AP_DefaultPassword = wifi.FWireless_AP_DefaultPassword;
    w.Wireless_AP_Channel = wifi.FWireless_AP_Channel;
    w.Wireless_AP_IP = wifi.FWireless_AP_IP;
    w.Wireless_AP_Port = wifi.FWireless_AP_Port;
    w.Wireless_STA_SSID = wifi.FWireless_STA_SSID;
    w.Wireless_STA_Password = wifi.FWireless_STA_Password;
    w.Wireless_STA_StaIP = wifi.FWireless_STA_StaIP;
    w.Wireless_STA_IP = wifi.FWireless_STA_IP;
    w.Wireless_STA_Port = wifi.FWireless_STA_Port;
    w.Wireless_STA_Subnet = wifi.FWireless_STA_Subnet;
    w.Wireless_STA_Gateway = wifi.FWireless_STA_Gateway;
    return saved;
}
