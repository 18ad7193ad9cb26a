#include "model/settings_file.h"

#include "model/adapter_choice.h"
#include "model/device_records.h"
#include "model/ip_address.h"
#include "model/ksm_data.h"
#include "model/older_layouts.h"
#include "model/secret_box.h"
#include "model/session.h"
#include "model/text_utils.h"
#include "model/translation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <vector>

#include <unistd.h>

namespace {

// Adapter identifiers carry this prefix in the adapter lists but not in the
// file.

Q_LOGGING_CATEGORY(lcSettings, "model.settings")

constexpr int kDefaultLanguageID = 2;

// A settings file that could not be used and whose copy is still owed: the
// next save to that path keeps the copy first, or does not save at all.
QString g_damagedPending;

QString keyPathOr(const TSession &session, const QString &KeyPath)
{
    if (!KeyPath.isEmpty())
        return KeyPath;
    return secretKeyPathFor(session.SettingsPath.isEmpty() ? defaultSettingsPath() : session.SettingsPath);
}

QString addressOr(const JsonMembers &Json, const char *name, const char *fallback)
{
    const QString text = JsonStrDef(Json, name, QString());
    return IsValidIPv4(text) ? text : QString::fromLatin1(fallback);
}

QString withoutPrefix(QString id)
{
    return id.remove(AdapterIdPrefix);
}

// Position of the adapter whose identifier names the same adapter as id,
// with or without the prefix; -1 when none.
int findAdapter(const Ttag_adapterInfos &adapters, const QString &id)
{
    const QString name = withoutPrefix(id);
    for (std::size_t i = 0; i < adapters.size(); ++i) {
        if (withoutPrefix(adapters[i].AdapterID) == name)
            return static_cast<int>(i);
    }
    return -1;
}

FileReadResult keepDamagedCopy(const QString &Path, QString &copyPath)
{
    copyPath = damagedCopyPath(Path);
    const FileReadResult copied = CopyRegularFile(Path, copyPath);
    if (!copied.ok()) {
        qCWarning(lcSettings).noquote() << "no copy of" << Path << "could be kept:" << copied.detail;
        copyPath.clear();
    }
    return copied;
}

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString defaultSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
           + QStringLiteral("/Config/ScreenList.sc");
}

// ------------------------------------------------------------ files

bool LoadProjectFile(const QString &FileName, std::optional<TJson> &Json, FileReadResult *Problem,
                     SingleByteTexts *SingleByte)
{
    if (SingleByte)
        *SingleByte = SingleByteTexts();
    Json.reset();
    QByteArray bytes;
    FileReadResult read = ReadRegularFile(FileName, ProjectFileMaxSize, bytes);
    if (read.problem == FileProblem::Missing) {
        if (Problem)
            *Problem = std::move(read);
        return false;
    }
    SingleByteTexts singleByte;
    if (read.ok())
        read = ParseProjectText(std::move(bytes), Json, &singleByte);
    if (!read.ok())
        qCWarning(lcSettings).noquote() << FileName << "was not read:" << fileProblemText(read) << read.detail;
    if (singleByte.any())
        qCWarning(lcSettings).noquote() << FileName << "holds" << singleByte.count
                                        << "texts that are not UTF-8, read one character per byte:"
                                        << singleByte.shownNames();
    if (SingleByte)
        *SingleByte = std::move(singleByte);
    if (Problem)
        *Problem = std::move(read);
    return true;
}

bool SaveProjectFile(const QString &FileName, const TJson &Json, QString *Error)
{
    const QFileInfo info(FileName);
    auto fail = [&](const QString &why) {
        if (Error)
            *Error = why;
        qCWarning(lcSettings).noquote() << "saving" << FileName << "failed:" << why;
        return false;
    };
    // Code is the system's error number of the step that failed; Qt's own
    // words serve only when there is none.
    bool replacing = false;
    auto failWrite = [&](int code, QString detail) {
        if (code != 0)
            detail = writeProblemText(code);
        else if (detail.isEmpty() || detail == QLatin1String("Unknown error"))
            detail = _("write error");
        const QString name = QDir::toNativeSeparators(FileName);
        return fail(replacing ? _("%1 could not be written (%2); the previous file is kept.").arg(name, detail)
                              : _("%1 could not be written (%2); nothing was written.").arg(name, detail));
    };
    if (!QDir().mkpath(info.absolutePath()))
        return fail(_("The folder %1 cannot be created.").arg(QDir::toNativeSeparators(info.absolutePath())));

    // People keep their configuration in managed folders, with a link in
    // its place: the text goes to the regular file the link leads to. A
    // pipe, a device or a folder is never written over (a rename onto a
    // device node replaces it), nor a link that leads nowhere.
    QString target = FileName;
    if (info.isSymLink()) {
        target = info.canonicalFilePath();
        if (target.isEmpty() || !QFileInfo(target).isFile())
            target.clear();
    } else if (info.exists() && !info.isFile()) {
        target.clear();
    }
    if (target.isEmpty())
        return fail(_("%1 is not a regular file or a link to one; nothing was written to it and it was "
                      "left as it is.")
                        .arg(QDir::toNativeSeparators(FileName)));
    replacing = QFileInfo::exists(target);

    const std::string text = Json.dump(2, ' ', true, TJson::error_handler_t::replace);
    QSaveFile file(target);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failWrite(errno, file.errorString());
    // The settings hold sealed passwords and the adapters used: the user's alone.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Qt buffers what is written and meets a full disk only when commit()
    // flushes the buffer, and then puts the short file in place of the old
    // one all the same and gives success. So the text goes straight to the
    // temporary file and onto the disk, each step checked, and commit() is
    // reached only once all of it is there.
    const int fd = file.handle();
    if (!WriteAllTo(fd, text.data(), text.size()) || ::fsync(fd) != 0) {
        const int code = errno;
        file.cancelWriting();
        return failWrite(code, QString());
    }
    errno = 0;
    if (!file.commit())
        return failWrite(errno, file.errorString());
    if (Error)
        Error->clear();
    return true;
}

// ------------------------------------------------------------ mappings

KSM_Comm_Mode CommModeFromInt(int Value)
{
    switch (Value) {
    case 1:
        return Net_connect;
    case 2:
        return WIFI_connect;
    default:
        return Serial_connect;
    }
}

Net_Mode ConnectModeFromInt(int Value)
{
    return Value == 1 ? Net_connect_STA : Net_connect_AP;
}

Byte WifiConfigModeFromInt(int Value)
{
    return Value == 1 || Value == 3 ? static_cast<Byte>(Value) : Byte(2);
}

// ------------------------------------------------------------ reading

bool ReadSettings(TSession &session, const TJson *Json, const QStringList &SerialPorts,
                  SavedLinkSettings &Link, SettingsReadFindings *Findings, const QString &KeyPath)
{
    if (Findings)
        *Findings = SettingsReadFindings();
    Link = SavedLinkSettings();
    session.UnopenedPasswords = UnopenedSecrets();
    session.DeviceList = std::make_unique<Tksm>();
    Tksm &list = *session.DeviceList;

    if (!Json || !Json->is_object()) {
        session.SystemSettings.nLanguageID = kDefaultLanguageID;
        session.SystemSettings.nColorID = 0;
        session.SelectedModelType = 0;
        session.DemoMode = false;
        list.KSM_Comm_Mode = Serial_connect;
        Link.KSM_Comm_Mode = Serial_connect;
        if (!SerialPorts.isEmpty()) {
            list.SerialPort = static_cast<std::uint32_t>(DigitsToInt(SerialPorts.first()));
            Link.tagKSMPort.szComPort = SerialPorts.first(); // kept by its device path
        } else {
            Link.tagKSMPort.szComPort = ComPortName(static_cast<int>(list.SerialPort));
        }
        // Nothing is stored yet: each list offers the adapter that can reach
        // a processor, not whatever the system happens to list first.
        if (const int wired = PreferredAdapter(session.WiredAdapters); wired >= 0) {
            list.Nic_Ord = static_cast<Byte>(wired);
            Link.tagNetwork.AdapterID = session.WiredAdapters[std::size_t(wired)].AdapterID;
        }
        if (const int wireless = PreferredAdapter(session.WirelessAdapters); wireless >= 0) {
            list.Wifi_Ord = static_cast<Byte>(wireless);
            Link.tagWireless.AdapterID = session.WirelessAdapters[std::size_t(wireless)].AdapterID;
        }
        return true;
    }

    // Looked up by name some forty times: a file may have made it wide.
    const JsonMembers root(*Json);
    const int language = JsonIntDef(root, "LanguageID", kDefaultLanguageID);
    session.SystemSettings.nLanguageID =
        language >= 0 && language < static_cast<int>(LanguageCodes.size()) ? language : kDefaultLanguageID;
    session.SystemSettings.nColorID = JsonIntDef(root, "ColorID", 0);
    session.SelectedModelType = static_cast<Word>(JsonIntDef(root, "KSM_Type", 0));
    session.DemoMode = JsonBoolDef(root, "KSM_Demo", false);

    list.KSM_Comm_Mode = CommModeFromInt(JsonIntDef(root, "Comm_Mode", 0));
    list.SerialPort = static_cast<std::uint32_t>(JsonIntDef(root, "SerialPort", 0));
    Link.KSM_Comm_Mode = list.KSM_Comm_Mode;

    SavedNetwork &net = Link.tagNetwork;
    net.Network_Mode = ConnectModeFromInt(JsonIntDef(root, "Nic_ConnectMode", 0));
    net.AdapterID = AdapterIdPrefix + JsonStrDef(root, "Nic_AdapterID", QString());
    net.Network_IP = addressOr(root, "Nic_IPAddress", "192.168.192.10");
    net.Network_Subnet = addressOr(root, "Nic_Subnet", "255.255.255.0");
    net.Network_Gateway = addressOr(root, "Nic_Gateway", "192.168.192.1");
    net.Network_MACAddr = JsonStrDef(root, "Nic_MACAddr", QString());
    net.Network_Port = static_cast<std::uint32_t>(JsonIntDef(root, "Nic_Port", 0));

    const QString keyPath = keyPathOr(session, KeyPath);
    // A sealed value that does not open is kept for the save as it was,
    // with what the password holds meanwhile.
    UnopenedSecrets &unopened = session.UnopenedPasswords;
    auto openPassword = [&](const char *name, UnopenedSecret &kept, const QString &standIn) {
        const QString stored = JsonStrDef(root, name, QString());
        bool failed = false;
        QString opened = openSecret(stored, keyPath, &failed);
        if (failed)
            kept = {stored, standIn};
        return opened;
    };
    SavedWireless &wifi = Link.tagWireless;
    wifi.Wireless_Mode = ConnectModeFromInt(JsonIntDef(root, "WIFI_ConnectMode", 0));
    wifi.Wireless_Config_Mode = WifiConfigModeFromInt(JsonIntDef(root, "WIFI_ConfigMode", 0));
    wifi.AdapterID = AdapterIdPrefix + JsonStrDef(root, "WIFI_AdapterID", QString());
    wifi.Wireless_AP_SSID = JsonStrDef(root, "WIFI_AP_SSID", QStringLiteral("KSM-WiFi-C1"));
    wifi.Wireless_AP_Secret = static_cast<Word>(JsonIntDef(root, "WIFI_AP_Secret", 0));
    wifi.Wireless_AP_Password = openPassword("WIFI_AP_Password", unopened.apPassword, QString());
    // An empty or unreadable stored default keeps the built-in one.
    const QString defaultPassword =
        openPassword("WIFI_AP_DefaultPassword", unopened.apDefaultPassword, wifi.Wireless_AP_DefaultPassword);
    if (!defaultPassword.isEmpty())
        wifi.Wireless_AP_DefaultPassword = defaultPassword;
    wifi.Wireless_AP_Channel = static_cast<Word>(JsonIntDef(root, "WIFI_AP_Channel", 0));
    wifi.Wireless_AP_IP = addressOr(root, "WIFI_AP_IP", "192.168.0.100");
    wifi.Wireless_AP_Port = static_cast<Word>(JsonIntDef(root, "WIFI_AP_Port", 0));
    wifi.Wireless_STA_SSID = JsonStrDef(root, "WIFI_STA_SSID", QString());
    wifi.Wireless_STA_Password = openPassword("WIFI_STA_Password", unopened.staPassword, QString());
    wifi.Wireless_STA_StaIP = JsonBoolDef(root, "WIFI_STA_StaIP", false);
    wifi.Wireless_STA_IP = addressOr(root, "WIFI_STA_IP", "192.168.0.100");
    wifi.Wireless_STA_Subnet = addressOr(root, "WIFI_STA_Subnet", "255.255.255.0");
    wifi.Wireless_STA_Gateway = addressOr(root, "WIFI_STA_Gateway", "192.168.0.1");
    wifi.Wireless_STA_Port = static_cast<Word>(JsonIntDef(root, "WIFI_STA_Port", 0));
    if (Findings && (!unopened.apPassword.sealed.isEmpty() || !unopened.staPassword.sealed.isEmpty())) {
        Findings->passwordsLost = true;
        Findings->keyPath = keyPath;
        Findings->keyFile = secretKeyProblem(keyPath);
    }

    // The serial port is kept by its device path; files without one give the
    // port by its number alone.
    const QString portPath = JsonStrDef(root, "SerialPortPath", QString());
    const QString portName =
        portPath.isEmpty() ? ComPortName(static_cast<int>(list.SerialPort)) : portPath;
    Link.tagKSMPort.szComPort = portName;

    auto chooseAdapter = [&](const Ttag_adapterInfos &adapters, QString &id, Byte &ord) {
        if (adapters.empty()) {
            list.KSM_Comm_Mode = Serial_connect;
            Link.KSM_Comm_Mode = Serial_connect;
            return;
        }
        int found = findAdapter(adapters, id);
        if (found < 0)
            found = PreferredAdapter(adapters);
        ord = static_cast<Byte>(found);
        id = adapters[static_cast<std::size_t>(found)].AdapterID;
    };
    if (list.KSM_Comm_Mode == Net_connect)
        chooseAdapter(session.WiredAdapters, net.AdapterID, list.Nic_Ord);
    else if (list.KSM_Comm_Mode == WIFI_connect)
        chooseAdapter(session.WirelessAdapters, wifi.AdapterID, list.Wifi_Ord);

    const int dropped = ReadSavedDevices(JsonArray(root, "Ksm"), list);
    if (Findings)
        Findings->droppedDevices = dropped;
    if (const TJson *taskLists = JsonArray(root, "KSM_TaskLists"))
        ProjectReadTaskLists(taskLists, list);
    return true;
}

// ------------------------------------------------------------ writing

bool WriteSettings(const TSession &session, TJson &Json, const tag_SysParameter &Settings, const Tksm &Devices,
                   const SavedLinkSettings &Link, Word ModelType, bool Demo, bool ForExport,
                   const QString &KeyPath, SecretKeyFindings *Sealing)
{
    const SavedNetwork &net = Link.tagNetwork;
    const SavedWireless &wifi = Link.tagWireless;
    // The operator's passwords that did not open and were not entered again
    // are stored as they were, and their key stays for them. The default
    // password, which the operator never enters, does not hold the key: it
    // is stored as it was only while no new key took the key's name, and it
    // is written last, when that is known.
    const UnopenedSecrets &unopened = session.UnopenedPasswords;
    const bool keyHeld = !ForExport
                         && (unopened.apPassword.keeps(wifi.Wireless_AP_Password)
                             || unopened.staPassword.keeps(wifi.Wireless_STA_Password));
    SecretSealer sealer(ForExport ? QString() : keyPathOr(session, KeyPath), keyHeld);
    auto password = [&](const QString &secret, const UnopenedSecret &was) {
        if (ForExport)
            return std::string();
        if (was.keeps(secret) && !sealer.madeKey())
            return JsonText(was.sealed);
        return JsonText(sealer.seal(secret));
    };

    TJson root = TJson::object();
    root["LanguageID"] = Settings.nLanguageID;
    root["ColorID"] = Settings.nColorID;
    root["KSM_Type"] = ModelType;
    root["KSM_Demo"] = JsonBoolValue(Demo);
    root["Comm_Mode"] = static_cast<int>(Devices.KSM_Comm_Mode);
    root["SerialPort"] = Devices.SerialPort;
    root["SerialPortPath"] = JsonText(Link.tagKSMPort.szComPort);
    root["Nic_ConnectMode"] = static_cast<int>(net.Network_Mode);
    root["Nic_AdapterID"] = JsonText(withoutPrefix(net.AdapterID));
    root["Nic_IPAddress"] = JsonText(net.Network_IP);
    root["Nic_Subnet"] = JsonText(net.Network_Subnet);
    root["Nic_Gateway"] = JsonText(net.Network_Gateway);
    root["Nic_MACAddr"] = JsonText(net.Network_MACAddr);
    root["Nic_Port"] = net.Network_Port;
    root["WIFI_ConnectMode"] = static_cast<int>(wifi.Wireless_Mode);
    root["WIFI_ConfigMode"] = wifi.Wireless_Config_Mode;
    root["WIFI_AdapterID"] = JsonText(withoutPrefix(wifi.AdapterID));
    root["WIFI_AP_SSID"] = JsonText(wifi.Wireless_AP_SSID);
    root["WIFI_AP_Secret"] = wifi.Wireless_AP_Secret;
    root["WIFI_AP_Password"] = password(wifi.Wireless_AP_Password, unopened.apPassword);
    root["WIFI_AP_Channel"] = wifi.Wireless_AP_Channel;
    root["WIFI_AP_IP"] = JsonText(wifi.Wireless_AP_IP);
    root["WIFI_AP_Port"] = wifi.Wireless_AP_Port;
    root["WIFI_STA_SSID"] = JsonText(wifi.Wireless_STA_SSID);
    root["WIFI_STA_Password"] = password(wifi.Wireless_STA_Password, unopened.staPassword);
    root["WIFI_STA_StaIP"] = JsonBoolValue(wifi.Wireless_STA_StaIP);
    root["WIFI_STA_IP"] = JsonText(wifi.Wireless_STA_IP);
    root["WIFI_STA_Subnet"] = JsonText(wifi.Wireless_STA_Subnet);
    root["WIFI_STA_Gateway"] = JsonText(wifi.Wireless_STA_Gateway);
    root["WIFI_STA_Port"] = wifi.Wireless_STA_Port;
    root["WIFI_AP_DefaultPassword"] = password(wifi.Wireless_AP_DefaultPassword, unopened.apDefaultPassword);
    TJson devices = TJson::array();
    ProjectWriteDevices(devices, Devices);
    root["Ksm"] = std::move(devices);
    Json = std::move(root);
    if (Sealing)
        *Sealing = sealer.findings();
    return true;
}

// ------------------------------------------------------------ start and exit

bool LoadSettingsAtStart(TSession &session, const QString &Path, const QStringList &SerialPorts,
                         SavedLinkSettings &Link, SettingsStartReport &Report)
{
    Report = SettingsStartReport();
    Report.path = Path;
    g_damagedPending.clear();
    std::optional<TJson> json;
    const bool found = LoadProjectFile(Path, json, &Report.file, &Report.singleByte);
    if (!found)
        Report.file = FileReadResult();
    const bool haveDocument = json.has_value();
    *session.SettingsJson = haveDocument ? std::move(*json) : TJson();
    ReadSettings(session, haveDocument ? session.SettingsJson.get() : nullptr, SerialPorts, Link,
                 &Report.findings, secretKeyPathFor(Path));

    // What the exit would write over is copied first. Only a regular file
    // is: a pipe would block the copy, and what is no regular file is never
    // written over at exit either. Texts read per byte are written back as
    // the characters they were read as, so their bytes are kept in the copy.
    const bool lossy = !Report.file.ok() || Report.findings.droppedDevices > 0 || Report.singleByte.any();
    if (lossy && Report.file.problem != FileProblem::NotRegular && !keepDamagedCopy(Path, Report.keptCopy).ok())
        g_damagedPending = Path;
    if (!Report.empty())
        qCWarning(lcSettings).noquote() << settingsStartNotice(Report);
    return Report.empty();
}

QString settingsStartNotice(const SettingsStartReport &Report)
{
    QStringList lines;
    if (!Report.file.ok()) {
        lines << _("The settings file %1 cannot be used.").arg(nativePath(Report.path))
              << fileProblemText(Report.file)
              << (Report.keptCopy.isEmpty()
                      ? _("Default settings are used, and the file is left as it is.")
                      : _("Default settings are used; the file was kept as %1.").arg(nativePath(Report.keptCopy)));
    }
    if (Report.singleByte.any())
        lines << _("Texts of the settings file that are not UTF-8 (%1) were read one character per byte, as older "
                   "settings files hold them; please check them.")
                     .arg(Report.singleByte.shownNames());
    if (Report.findings.droppedDevices > 0)
        lines << _("%1 entries of the saved device list were not device records, repeated another device or "
                   "were too many; they were left out.")
                     .arg(Report.findings.droppedDevices);
    if (Report.file.ok() && (Report.singleByte.any() || Report.findings.droppedDevices > 0)
        && !Report.keptCopy.isEmpty())
        lines << _("The settings file was kept as %1.").arg(nativePath(Report.keptCopy));
    if (Report.findings.passwordsLost) {
        lines << _("The saved Wi-Fi passwords could not be read back.");
        if (!Report.findings.keyFile.ok())
            lines << _("Their key file %1 cannot be used.").arg(nativePath(Report.findings.keyPath))
                  << fileProblemText(Report.findings.keyFile);
        else
            lines << _("The key file %1 does not open them.").arg(nativePath(Report.findings.keyPath));
    }
    return lines.join(QLatin1Char('\n'));
}

QString settingsStartQuestion(const SettingsStartReport &Report)
{
    if (!Report.findings.passwordsLost)
        return QString();
    // Kept, they wait for their key as long as it takes; only the operator
    // can tell that it is gone for good. What a password entered meanwhile
    // becomes depends on what stands at the key's name: without a usable
    // key it cannot be sealed, as that key is left for the kept values.
    QStringList lines{_("Forget them for good?")};
    if (!Report.findings.keyFile.ok())
        lines << _("Yes: they are dropped, and the Wi-Fi passwords are sealed with a new key from now on; what "
                   "stands at the key file's name is kept aside, not deleted.")
              << _("No: they are kept as they were and open again once their key file can be used; a Wi-Fi "
                   "password entered meanwhile is stored in plain text until then.");
    else
        lines << _("Yes: they are dropped, and the Wi-Fi passwords are sealed with the key file there from now on.")
              << _("No: they are kept as they were and open again once their own key file is back in its place; a "
                   "Wi-Fi password entered meanwhile is sealed with the key file there now.");
    return lines.join(QLatin1Char('\n'));
}

void ForgetUnopenedPasswords(TSession &session)
{
    session.UnopenedPasswords = UnopenedSecrets();
}

QString secretKeyNotice(const SecretKeyFindings &Sealing, bool Saved)
{
    QStringList lines;
    const QString keyName = nativePath(Sealing.keyPath);
    // What was not saved was not stored at all: the file is as it was.
    if (Sealing.keptSealed) {
        if (!Saved)
            return QString();
        if (Sealing.unusable.ok()) {
            lines << _("The saved Wi-Fi passwords that could not be read back are stored as they were; the key "
                       "file %1 does not open them.")
                         .arg(keyName);
            if (Sealing.keptPlain) // no crypto library
                lines << _("The Wi-Fi passwords could not be sealed; they are stored in plain text, as older "
                           "settings files hold them.");
            return lines.join(QLatin1Char('\n'));
        }
        lines << _("The key file %1 of the Wi-Fi passwords cannot be used.").arg(keyName)
              << fileProblemText(Sealing.unusable)
              << _("No new key was put in its place: the passwords that could not be read back are stored as they "
                   "were, sealed for it, and open again once it can be used.");
        if (Sealing.keptPlain)
            lines << _("The other Wi-Fi passwords could not be sealed without it; they are stored in plain text, as "
                       "older settings files hold them.");
        return lines.join(QLatin1Char('\n'));
    }
    if (!Sealing.unusable.ok() && (!Sealing.keptAs.isEmpty() || Sealing.setAsideFailed)) {
        lines << _("The key file %1 of the Wi-Fi passwords cannot be used.").arg(keyName)
              << fileProblemText(Sealing.unusable);
        if (!Sealing.keptAs.isEmpty())
            lines << (Saved && !Sealing.keptPlain
                          ? _("It was kept as %1, and the passwords are sealed with a new key.")
                          : _("It was kept as %1."))
                         .arg(nativePath(Sealing.keptAs));
    }
    if (Saved && Sealing.keptPlain) {
        const QString why = Sealing.failure == 0 ? QString() : writeProblemText(Sealing.failure);
        if (why.isEmpty())
            lines << _("The Wi-Fi passwords could not be sealed; they are stored in plain text, as older settings "
                       "files hold them.");
        else if (Sealing.setAsideFailed)
            lines << _("The Wi-Fi passwords could not be sealed, since the key file could not be set aside (%1); "
                       "they are stored in plain text, as older settings files hold them.")
                         .arg(why);
        else
            lines << _("The Wi-Fi passwords could not be sealed, since no new key file could be made (%1); they "
                       "are stored in plain text, as older settings files hold them.")
                         .arg(why);
    }
    return lines.join(QLatin1Char('\n'));
}

bool SaveSettingsFile(TSession &session, const QString &Path, const SavedLinkSettings &Link, bool ForExport,
                      QString *Error, QString *Notice)
{
    if (Notice)
        Notice->clear();
    if (!session.DeviceList) {
        if (Error)
            *Error = _("There are no settings to save.");
        return false;
    }
    if (!g_damagedPending.isEmpty() && QFileInfo(g_damagedPending) == QFileInfo(Path)) {
        QString copy;
        const FileReadResult copied = QFileInfo::exists(Path) ? keepDamagedCopy(Path, copy) : FileReadResult();
        if (!copied.ok()) {
            if (Error) {
                const QString name = QDir::toNativeSeparators(Path);
                *Error = copied.code != 0
                             ? _("The settings file %1 was left as it is, since no copy of it could be kept (%2).")
                                   .arg(name, writeProblemText(copied.code))
                             : _("The settings file %1 was left as it is, since no copy of it could be kept.")
                                   .arg(name);
            }
            return false;
        }
        g_damagedPending.clear();
    }
    SecretKeyFindings sealing;
    WriteSettings(session, *session.SettingsJson, session.SystemSettings, *session.DeviceList, Link,
                  session.SelectedModelType, session.DemoMode, ForExport,
                  ForExport ? QString() : secretKeyPathFor(Path), &sealing);
    const bool saved = SaveProjectFile(Path, *session.SettingsJson, Error);
    if (const QString notice = secretKeyNotice(sealing, saved); !notice.isEmpty()) {
        qCWarning(lcSettings).noquote() << notice;
        if (Notice)
            *Notice = notice;
    }
    return saved;
}
