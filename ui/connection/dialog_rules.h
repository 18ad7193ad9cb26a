#pragma once

// Plain rules of the three link dialogs: which controls the enable rules
// leave usable, what the model line shows, which device an address item
// names, and whether a device end changed while a configuration dialog was
// open. No widgets here.

#include "model/types.h"

#include <QString>

#include <optional>

struct TSession;
struct tag_KSMRange;

// The link controls of the connection dialog that are enabled. The address
// lists and "Apply to all device" boxes are not part of the rule.
struct CommunicationEnables {
    bool media = false;      // the three medium buttons and "Connect"
    bool serialPort = false; // the serial port list
    bool netCard = false;    // the wired adapter list, its address and both role buttons
    bool netDevice = false;  // the Ethernet device octets, port and "IP configuration"
    bool wifiCard = false;   // the wireless adapter list and its address
    bool wifiDevice = false; // the Wi-Fi device octets, port and "WiFi configuration"
    bool operator==(const CommunicationEnables &) const = default;
};

// Disabled: nothing. Enabled: the media and "Connect", and the controls of
// the medium in use; the Ethernet device end only in the fixed-IP role.
CommunicationEnables communicationEnables(bool bEnable, KSM_Comm_Mode medium, Net_Mode role);

// The controls of the Wi-Fi module dialog that are enabled.
struct WifiEnables {
    bool operations = false; // "Retrieval", "Send", "Check version", the module group
    bool apControls = false; // SSID, security, channel, address octets, port
    bool password = false;
    bool operator==(const WifiEnables &) const = default;
};

// Enabled in the access-point working mode (2): the operations and the
// access-point controls; the password only with a security other than
// "OPEN" (item 0).
WifiEnables wifiEnables(bool bEnable, Byte mode, int securityItem);

// The text of the model line: the demo model with " ( Demo mode )" in demo
// mode (nothing, so the line keeps its text, for a demo model without a
// usable name), else the connected model's name. Translated.
std::optional<QString> deviceTypeText(bool demo, const tag_KSMRange &range);

// The device of the session's list an address item names: with cascading the
// device of that cascade address (index 0 when none has it), else device 0.
int deviceIndexOfAddress(TSession &session, const QString &itemText, bool cascade);

// What a configuration dialog's opener compares once it closed: the adapter
// shown before against the adapter selected now, the device address the
// octets showed against the stored one, the port shown against the stored
// one, and whether the dialog changed the settings.
struct DeviceEndBefore {
    QString adapterText;
    QString octets;
    qint64 port = 0;
};
bool deviceEndChanged(const DeviceEndBefore &before, const QString &adapterNow,
                      const QString &storedAddress, qint64 storedPort, bool dialogChanged);
