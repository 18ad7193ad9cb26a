/*
 * Builds the longest status lines of the device jobs in the language in force, composing each one
 * from the same text parts, suffixes and Format calls the jobs use. longestJobTexts extends the
 * search lines with the connect job's own failures. The network and Wi-Fi lists stand alone. Every
 * text is evaluated with () before it is added, so the lists hold finished strings.
 */
#include "ui/support/job_texts.h"

#include "jobs/job_common.h"
#include "jobs/job_connect.h"
#include "link/command_support.h"
#include "link/communicate_thread.h"
#include "link/link_settings.h"
#include "model/format_text.h"
#include "model/translation.h"

QStringList longestSearchTexts()
{
    // Supplies the device naming parts and the failed, success and reconnect suffixes.
    const TJobTexts texts;
    const TJobText search = DeviceText(N_("Search %s"));
    QStringList lines;
    // One no-answer line for each of the three link modes.
    for (const KSM_Comm_Mode mode : {Serial_connect, Net_connect, WIFI_connect})
        lines << NoAnswerText(search, mode)();
    // The link's own failures to open.
    lines << _("Not detected serial, check the serial cable is properly connected and installed serial driver!")
          << _("The device is not detected in the network. Please check whether the network is connected to a "
               "device!")
          << _("The device is not detected by WiFi, please check whether the WiFi is connected to a device!");
    // Why a serial port was not opened, for an adapter of the usual name.
    using Kind = SerialPortHolder::Kind;
    // A typical lock file and adapter path fill in the serial failure texts.
    const QString lock = QStringLiteral("/run/lock/LCK..ttyUSB0");
    TSerialPort port;
    port.FszComPort = QStringLiteral("/dev/ttyUSB0");
    // One text for each holder kind. The process id 1234 and the process names fill the texts that
    // name the other process.
    for (const SerialPortHolder &holder :
         {SerialPortHolder{Kind::LockUnnamed, 0, {}, lock}, SerialPortHolder{Kind::LockNotAFile, 0, {}, lock},
          SerialPortHolder{Kind::LockUnsettled, 0, {}, lock},
          SerialPortHolder{Kind::OpenElsewhere, 1234, QStringLiteral("minicom"), {}},
          SerialPortHolder{Kind::SessionTerminal, 1234, QStringLiteral("bash"), {}},
          SerialPortHolder{Kind::KernelConsole, 0, {}, {}}}) {
        port.FPortHolder = holder;
        lines << SerialOpenFailureText(port);
    }
    // Each case clears the cause set before it, so only one cause is set on the port at a time.
    port.FPortHolder.reset();
    port.FPortDenied = SerialPortDenial{QStringLiteral("operator"), QStringLiteral("dialout")};
    lines << SerialOpenFailureText(port);
    // A saved path that leads to no serial port, as long as a link socat
    // makes is named.
    port.FPortDenied.reset();
    port.FPortNotSerial = true;
    // A long path, so the failure text that quotes it is long.
    port.FszComPort = QStringLiteral("/home/operator/.local/share/ttyV0");
    lines << SerialOpenFailureText(port);
    // Both placeholders take the plural device word.
    lines << Format(_("Unable to support cascading %s of different versions. Please disconnect from "
                      "different %s before reconnecting!"),
                    {texts.Devices()(), texts.Devices()()})
          << Format(_("The current version of %s cannot set parameters, please upgrade to the latest version!"),
                    {texts.Devices()()})
          << DeviceText(N_("Unable to identify the %s model, please update the software!"))()
          << Format(_("%s connection exception, please reconnect!"), {texts.DeviceTitle()()})
          << (search + FormatText(N_(", please wait(%ds)..."), 60))()
          << (DeviceText(N_("Query %s EDID parameters")) + texts.Failed())() << BusyText()();
    return lines;
}

QStringList longestJobTexts()
{
    const TJobTexts texts;
    QStringList lines = longestSearchTexts();
    // The failed and reconnect suffixes are appended to make the longest version-read line.
    lines << (DeviceText(N_("Read %s version")) + texts.Failed() + texts.Reconnect())()
          << (FormatText(N_("%s type is different!"), texts.DeviceTitle()) + texts.Reconnect())()
          << DeviceText(N_("Parameters consistent with the %s, please modify the parameters!"))()
          << DeviceText(N_("Current model %s is not supported!"))();
    return lines;
}

QStringList longestNetworkTexts()
{
    const TJobTexts texts;
    // The lines of the IP configuration dialog, the network failure, the busy text and the upgrade
    // text that names the setting.
    return {_("The device is not detected in the network. Please check whether the network is connected to a "
              "device!"),
            (DeviceText(N_("Search %s")) + texts.Failed())(),
            DeviceText(N_("This model of %s does not support current settings!"))(),
            FormatText(N_("The current version of %s cannot set %s, please upgrade to the latest version!"),
                       texts.Device(), TranslatedText(N_("IP configuration")))(),
            DeviceText(N_("Unable to identify the %s model, please update the software!"))(),
            (DeviceText(N_("Set IP configuration information of %s")) + texts.Failed())(),
            (DeviceText(N_("Read-back network information of %s")) + texts.Success())(),
            BusyText()()};
}

QStringList longestWifiTexts()
{
    // The module name is translated once and put into several formats.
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
