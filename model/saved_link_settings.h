#pragma once

// The part of the link settings that the settings file keeps, as plain data.
//
// The link settings objects (link/link_settings.h) own the open port or socket
// of a running job; the settings reader and writer work on this record
// instead, so that reading a file never touches a live link.
// link/link_settings_file.h copies it into and out of the objects field by
// field (same names, without the leading F).
// The values at creation are those of a newly made link settings object, so
// a field the reader does not set keeps that object's value.

#include "model/types.h"

#include <QString>

// Prefix that adapter ids carry in the link settings and the settings file.
inline const QString AdapterIdPrefix = QStringLiteral("\\Decive\\NPF_");

struct SavedSerialPort {
    // The port: a device path such as "/dev/ttyUSB0", or "COM" + number when
    // only the number of an older file is known.
    QString szComPort = QStringLiteral("COM1");
    bool operator==(const SavedSerialPort &) const = default;
};

struct SavedNetwork {
    QString AdapterID; // "\Decive\NPF_" + adapter name, as in the adapter list
    Net_Mode Network_Mode = Net_connect_AP;
    QString Network_IP = QStringLiteral("192.168.0.2");
    QString Network_Subnet = QStringLiteral("255.255.255.0");
    QString Network_Gateway = QStringLiteral("192.168.0.1");
    std::uint32_t Network_Port = 5008;
    QString Network_MACAddr;
    bool operator==(const SavedNetwork &) const = default;
};

struct SavedWireless {
    QString AdapterID;
    Net_Mode Wireless_Mode = Net_connect_AP;
    Byte Wireless_Config_Mode = 2; // 1 STA, 2 AP, 3 AP and STA
    QString Wireless_AP_SSID = QStringLiteral("KSM-WiFi-C1");
    Word Wireless_AP_Secret = 0; // security type
    QString Wireless_AP_Password;
    QString Wireless_AP_DefaultPassword = QStringLiteral("12345678");
    Word Wireless_AP_Channel = 1;
    QString Wireless_AP_IP = QStringLiteral("192.168.100.1");
    Word Wireless_AP_Port = 5008;
    QString Wireless_STA_SSID;
    QString Wireless_STA_Password;
    bool Wireless_STA_StaIP = false;
    QString Wireless_STA_IP = QStringLiteral("192.168.0.100");
    Word Wireless_STA_Port = 5008;
    QString Wireless_STA_Subnet = QStringLiteral("255.255.255.0");
    QString Wireless_STA_Gateway = QStringLiteral("192.168.0.1");
    bool operator==(const SavedWireless &) const = default;
};

struct SavedLinkSettings {
    ::KSM_Comm_Mode KSM_Comm_Mode = Serial_connect;
    SavedSerialPort tagKSMPort;
    SavedNetwork tagNetwork;
    SavedWireless tagWireless;
    bool operator==(const SavedLinkSettings &) const = default;
};
