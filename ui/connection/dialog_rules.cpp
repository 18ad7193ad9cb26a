/*
 * Pure rules for the connection dialogs: which controls are enabled, the device type text to show,
 * the device index of an address list item, and whether a device end changed.
 */
#include "ui/connection/dialog_rules.h"

#include "model/device_lookup.h"
#include "model/model_range.h"
#include "model/text_utils.h"
#include "model/translation.h"

CommunicationEnables communicationEnables(bool bEnable, KSM_Comm_Mode medium, Net_Mode role)
{
    CommunicationEnables out;
    // A disabled dialog answers all false. When enabled, only the chosen medium's controls turn
    // on, and the wired device end only in the STA role.
    if (!bEnable)
        return out;
    out.media = true;
    switch (medium) {
    case Serial_connect:
        out.serialPort = true;
        break;
    case Net_connect:
        out.netCard = true;
        out.netDevice = role == Net_connect_STA;
        break;
    case WIFI_connect:
        out.wifiCard = true;
        out.wifiDevice = true;
        break;
    }
    return out;
}

WifiEnables wifiEnables(bool bEnable, Byte mode, int securityItem)
{
    WifiEnables out;
    if (!bEnable)
        return out;
    out.operations = true;
    // AP controls turn on only for mode 2, and the password only then and with a security item
    // other than 0.
    if (mode == 2) {
        out.apControls = true;
        out.password = securityItem != 0;
    }
    return out;
}

std::optional<QString> deviceTypeText(bool demo, const tag_KSMRange &range)
{
    if (!demo)
        return _(range.KSM_Name);
    const QString &name = range.Demo_Name;
    // Example: demo name X shows as the translated X followed by " ( Demo mode )". An empty,
    // Unconnected or Unknown demo name gives no text at all.
    if (name.isEmpty() || name == QLatin1String("Unconnected") || name == QLatin1String("Unknown"))
        return std::nullopt;
    return _(name) + QStringLiteral(" ( ") + _("Demo mode") + QStringLiteral(" )");
}

int deviceIndexOfAddress(TSession &session, const QString &itemText, bool cascade)
{
    int index = 0;
    if (cascade)
        FindOrAddDevice(session, static_cast<Word>(DigitsToInt(itemText)), index);
    return index;
}

bool deviceEndChanged(const DeviceEndBefore &before, const QString &adapterNow,
                      const QString &storedAddress, qint64 storedPort, bool dialogChanged)
{
    return before.adapterText != adapterNow || before.octets != storedAddress ||
           before.port != storedPort || dialogChanged;
}
