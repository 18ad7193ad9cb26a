#include "ui/support/job_texts.h"

#include "jobs/job_common.h"
#include "jobs/job_connect.h"
#include "link/command_support.h"
#include "model/format_text.h"
#include "model/translation.h"

QStringList longestSearchTexts()
{
    const TJobTexts texts;
    const QString search = Format(_("Search %s"), {texts.Device()});
    QStringList lines;
    for (const KSM_Comm_Mode mode : {Serial_connect, Net_connect, WIFI_connect})
        lines << search + texts.Failed() + QStringLiteral(" ") + ConnectHintText(mode);
    // The link's own failures to open.
    lines << _("Not detected serial, check the serial cable is properly connected and installed serial driver!")
          << _("The device is not detected in the network. Please check whether the network is connected to a "
               "device!")
          << _("The device is not detected by WiFi, please check whether the WiFi is connected to a device!");
    lines << Format(_("Unable to support cascading %s of different versions. Please disconnect from "
                      "different %s before reconnecting!"),
                    {texts.Devices(), texts.Devices()})
          << Format(_("The current version of %s cannot set parameters, please upgrade to the latest version!"),
                    {texts.Devices()})
          << Format(_("Unable to identify the %s model, please update the software!"), {texts.Device()})
          << Format(_("%s connection exception, please reconnect!"), {texts.DeviceTitle()})
          << search + _(", please wait(%ds)...").replace(QLatin1String("%d"), QStringLiteral("60"))
          << Format(_("Query %s EDID parameters"), {texts.Device()}) + texts.Failed() << BusyText();
    return lines;
}

QStringList longestJobTexts()
{
    const TJobTexts texts;
    QStringList lines = longestSearchTexts();
    lines << Format(_("Read %s version"), {texts.Device()}) + texts.Failed() + texts.Reconnect()
          << Format(_("%s type is different!"), {texts.DeviceTitle()}) + texts.Reconnect()
          << Format(_("Parameters consistent with the %s, please modify the parameters!"), {texts.Device()})
          << Format(_("Current model %s is not supported!"), {texts.Device()});
    return lines;
}

QStringList longestNetworkTexts()
{
    const TJobTexts texts;
    const QString ipConfig = _("IP configuration");
    QString notNewEnough = _("The current version of %s cannot set %s, please upgrade to the latest version!");
    notNewEnough.replace(notNewEnough.indexOf(QLatin1String("%s")), 2, texts.Device());
    notNewEnough.replace(notNewEnough.indexOf(QLatin1String("%s")), 2, ipConfig);
    return {_("The device is not detected in the network. Please check whether the network is connected to a "
              "device!"),
            Format(_("Search %s"), {texts.Device()}) + texts.Failed(),
            Format(_("This model of %s does not support current settings!"), {texts.Device()}),
            notNewEnough,
            Format(_("Unable to identify the %s model, please update the software!"), {texts.Device()}),
            Format(_("Set IP configuration information of %s"), {texts.Device()}) + texts.Failed(),
            Format(_("Read-back network information of %s"), {texts.Device()}) + texts.Success(),
            BusyText()};
}

QStringList longestWifiTexts()
{
    const QString module = _("WiFi module");
    return {_("Read the WiFi module configuration information") + _(", please wait ..."),
            _("The device is not detected by WiFi, please check whether the WiFi is connected to a device!"),
            Format(_("Unable to identify the working mode of %s, please update the software!"), {module}),
            Format(_("Set WiFi configuration information of %s"), {_("video processor")}) + _(" failed!"),
            Format(_("Query the %s firmware information"), {module}) + _(" successfully!"),
            Format(_("Unable to identify the %s model, please update the software!"), {module}),
            _("Restore the factory setting of WiFi module") + _(" successfully!"),
            Format(_("Restarting the WiFi module") + _(", please wait(%ds)..."), {3})};
}
