/*
 * Tests the settings code end to end: building a JSON document from the session, reading it back
 * into the session and a SavedLinkSettings, and saving and loading the file on disk. They also
 * cover sealing the Wi-Fi passwords with a key file, and handling damaged, non-UTF-8, oversized
 * and non-regular files at start, at save and on import. Each test uses the fixture's session,
 * which SetUp fills with invented adapter lists. It calls the public read, write, load, save, seal
 * and import functions, then checks session fields, the returned link, report texts, and the bytes
 * and modes of the files left on disk. Read functions change the session in place, so each check
 * looks at the session right after the call that set it.
 */
#include "settings_test_support.h"
#include "watched_pipe.h"

#include "model/device_records.h"
#include "model/ksm_data.h"
#include "model/parameter_file.h"
#include "model/secret_box.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Prefix carried by every adapter ID in the session; the file stores IDs without it (the written
// file holds "eth1") and reading adds it back.
const QString kNpfPrefix = QStringLiteral("\\Decive\\NPF_");
// Holds a quote, a backslash, characters outside ASCII and one character beyond the Basic
// Multilingual Plane, so writing must escape all of them; the check on the file expects a
// surrogate pair for the last one.
const QString kTrickyText = QStringLiteral("Hall \"A\" \\ \u4E2D\u6587 \U0001F600");

// Two devices with every kind of list entry, in values the file keeps as
// they are (whole-second task times, USB bits that are settings).
std::unique_ptr<Tksm> fullDeviceList()
{
    // Clearing first leaves exactly the two devices built below, whatever a new list starts with.
    auto list = std::make_unique<Tksm>();
    list->KSM_DatasClear();
    for (int d = 0; d < 2; ++d) {
        auto device = std::make_unique<TKSM_Data>();
        // Types 0x0105 and 0x0106 with addresses 1 and 2 keep the two records distinct; a later
        // test shows that a repeated device is left out on reading.
        device->KSM_Type = static_cast<Word>(0x0105 + d);
        device->Address_No = static_cast<Byte>(d + 1);
        TKSM_para &p = device->KSM_Para;
        p.LED_W = 1234;
        p.DeviceMode = 3;
        // True and false are written as -1 and 0; the full round-trip test checks both forms in
        // the file bytes.
        p.ResoOut_Mode = true;
        p.Dycontrast = 7;
        p.Out_Switch = false;
        p.Audio_Status = false;
        p.FastCut_Switch = true;
        // A negative value checks that signed numbers are written and read with their sign.
        p.VGA_X = -12;
        p.VGA_Y = 300;
        p.USB_Disk = 0x1238;
        p.Out4_Y = 77;
        p.DSPRAM_ReadWrite = 9;
        p.LOGO_Type = 3;
        // Index 0 is used before any window is added, so a new parameter set already has a first
        // window to name.
        p.GetWindow_Paras(0).Win_Custom_Name = kTrickyText;
        p.GetWindow_Paras(0).AddCrop_Para(TKSM_para_Crop());
        TKSM_para_Window second;
        second.Win_Type = 0x0800;
        second.Win_Cut_Switch = 1;
        TKSM_para_Crop crop;
        crop.Source_ID = 4;
        crop.Crop_X = 11;
        second.AddCrop_Para(crop);
        second.AddCrop_Para(TKSM_para_Crop());
        p.AddWindow_Para(second);
        TKSM_para_EDID edid;
        edid.Source_ID = 2;
        edid.EDID_Freq = 50;
        p.AddEDID_Para(edid);
        p.AddSource_Para(TKSM_Custom_Name(3, kTrickyText));
        p.AddUserMode_Para(TKSM_Custom_Name(1, QStringLiteral("Show")));
        // The file-parameter set gets the same values, so it is compared in the round trip as
        // well.
        device->KSM_FilePara.Assign(p);
        TKSM_OneTask task;
        task.Task_Number = 2;
        task.Task_State = 1;
        task.Task_DateTime = dateTimeToDayCount(QDate(2024, 2, 29), QTime(6, 7, 8));
        task.Task_Mode = 3;
        device->KSM_TaskList.AddKSM_Task(task);
        list->AddKSM_Data(std::move(device));
    }
    // Non-default medium and port, which the round-trip test expects back in the session's device
    // list.
    list->KSM_Comm_Mode = Net_connect;
    list->SerialPort = 4;
    return list;
}

// Every link member is set away from its default, so comparing the link read back with this one
// checks each member; the passwords let the test check they are never in the file as written here.
SavedLinkSettings fullLink()
{
    SavedLinkSettings link;
    link.KSM_Comm_Mode = Net_connect;
    link.tagKSMPort.szComPort = QStringLiteral("/dev/ttyUSB4");
    // eth1 is the second wired adapter in SetUp, so reading it back gives Nic_Ord 1.
    link.tagNetwork.AdapterID = kNpfPrefix + QStringLiteral("eth1");
    link.tagNetwork.Network_Mode = Net_connect_STA;
    link.tagNetwork.Network_IP = QStringLiteral("10.0.0.9");
    link.tagNetwork.Network_MACAddr = QStringLiteral("00-FF-FE-01-02-03");
    link.tagNetwork.Network_Port = 6000;
    link.tagWireless.AdapterID = kNpfPrefix + QStringLiteral("wlan0");
    link.tagWireless.Wireless_Config_Mode = 3;
    link.tagWireless.Wireless_AP_SSID = kTrickyText;
    link.tagWireless.Wireless_AP_Secret = 2;
    link.tagWireless.Wireless_AP_Password = QStringLiteral("ap-pass-\u00E9");
    link.tagWireless.Wireless_AP_Channel = 6;
    link.tagWireless.Wireless_STA_Password = QStringLiteral("sta-password-42");
    link.tagWireless.Wireless_AP_DefaultPassword = QStringLiteral("87654321");
    link.tagWireless.Wireless_STA_StaIP = true;
    return link;
}

// Gives every test a session with two wired adapters and one wireless adapter, so adapter lookup
// has a position to find and a first entry to fall back to.
class SettingsFileTest : public SettingsFolderTest
{
protected:
    void SetUp() override
    {
        SettingsFolderTest::SetUp();
        // Order matters: tests that expect Nic_Ord 1 or a fallback to entry 0 rely on eth0 first
        // and eth1 second.
        session.WiredAdapters = {{kNpfPrefix + QStringLiteral("eth0"), QStringLiteral("first")},
                                 {kNpfPrefix + QStringLiteral("eth1"), QStringLiteral("second")}};
        session.WirelessAdapters = {{kNpfPrefix + QStringLiteral("wlan0"), QStringLiteral("radio")}};
    }

    // Reads a document made of the given root members (no file involved).
    SavedLinkSettings readRoot(const TJson &root, SettingsReadFindings *findings = nullptr)
    {
        // A new link object is passed, so any member a test checks holds what ReadSettings set,
        // not something left from an earlier call.
        SavedLinkSettings link;
        // No serial port list is given, so the port falls back to what the document holds.
        ReadSettings(session, &root, {}, link, findings);
        return link;
    }
};

TEST_F(SettingsFileTest, StartWithoutFileGivesDefaultsAndExitWritesAPrivateFile)
{
    const QString file = defaultSettingsPath();
    EXPECT_TRUE(file.startsWith(m_dir.path()));
    EXPECT_TRUE(file.endsWith(QStringLiteral("/Config/ScreenList.sc")));
    SavedLinkSettings link;
    SettingsStartReport report;
    // The first listed port is taken; the expected SerialPort of 2 matches the digit at the end of
    // its name.
    EXPECT_TRUE(LoadSettingsAtStart(session, file,
                                    {QStringLiteral("/dev/ttyS2"), QStringLiteral("/dev/ttyUSB0")}, link,
                                    report));
    // Nothing went wrong, so there is no notice and no question for the operator.
    EXPECT_TRUE(report.empty());
    EXPECT_TRUE(settingsStartNotice(report).isEmpty());
    EXPECT_TRUE(settingsStartQuestion(report).isEmpty());
    EXPECT_EQ(session.SystemSettings.nLanguageID, 2);
    EXPECT_EQ(session.SystemSettings.nColorID, 0);
    EXPECT_FALSE(session.DemoMode);
    ASSERT_TRUE(session.DeviceList);
    EXPECT_EQ(session.DeviceList->KSM_Comm_Mode, Serial_connect);
    EXPECT_EQ(session.DeviceList->SerialPort, 2u);
    EXPECT_EQ(link.tagKSMPort.szComPort, QStringLiteral("/dev/ttyS2"));
    EXPECT_EQ(link.tagNetwork.AdapterID, session.WiredAdapters[0].AdapterID);
    EXPECT_EQ(link.tagWireless.AdapterID, session.WirelessAdapters[0].AdapterID);
    EXPECT_EQ(link.tagNetwork.Network_Port, 5008u); // not read, so as a new link object has it
    // With no file the list holds one default device record.
    ASSERT_EQ(session.DeviceList->KSM_DataCount(), 1);
    EXPECT_EQ(session.DeviceList->GetKSM_Datas(0), TKSM_Data());

    // Set just before saving, so the byte check below shows the save did not write it in clear
    // text.
    link.tagWireless.Wireless_STA_Password = QStringLiteral("secret-at-exit");
    // The false argument is the non-export save; the export case later passes true and gets empty
    // password members.
    ASSERT_TRUE(SaveSettingsFile(session, file, link, false));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    // Only the owner may read or write the settings file, and the same holds for the key file made
    // beside it.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(secretKeyPathFor(file)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(fileBytes(file).contains("secret-at-exit"));
}

TEST_F(SettingsFileTest, FullStateSurvivesWritingAndReading)
{
    const auto devices = fullDeviceList();
    const SavedLinkSettings link = fullLink();
    tag_SysParameter system;
    system.nLanguageID = 7;
    system.nColorID = 2;
    TJson doc;
    // Model type 0x0106 and demo mode true are chosen so both differ from what a fresh session
    // holds.
    ASSERT_TRUE(WriteSettings(session, doc, system, *devices, link, 0x0106, true, false));
    const QString file = defaultSettingsPath();
    ASSERT_TRUE(SaveProjectFile(file, doc));

    const QByteArray bytes = fileBytes(file);
    // Every byte must be below 0x80, so all non-ASCII text has to be written as escapes.
    for (const char c : bytes)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "the file must be plain ASCII";
    // Escapes use lowercase hex, and the character beyond the Basic Multilingual Plane becomes two
    // surrogate escapes.
    EXPECT_TRUE(bytes.contains(R"(Hall \"A\" \\ \u4e2d\u6587 \ud83d\ude00)"));
    // The adapter ID is written without its prefix.
    EXPECT_TRUE(bytes.contains(R"("Nic_AdapterID": "eth1")"));
    EXPECT_TRUE(bytes.contains(R"("KSM_Demo": -1)"));
    EXPECT_TRUE(bytes.contains(R"("WIFI_STA_StaIP": -1)"));
    EXPECT_TRUE(bytes.contains(R"("ResoOut_Mode": -1)"));
    EXPECT_TRUE(bytes.contains(R"("Out_Switch": 0)"));
    EXPECT_TRUE(bytes.contains(R"("VGA_X": -12)"));
    // Neither password may appear in clear text; they are sealed.
    EXPECT_FALSE(bytes.contains("sta-password-42"));
    EXPECT_FALSE(bytes.contains("ap-pass"));

    std::optional<TJson> read;
    ASSERT_TRUE(LoadProjectFile(file, read));
    ASSERT_TRUE(read);
    SavedLinkSettings back;
    SettingsReadFindings findings;
    ASSERT_TRUE(ReadSettings(session, &*read, {}, back, &findings));
    // A complete, valid document leaves nothing to report.
    EXPECT_FALSE(findings.any());
    EXPECT_EQ(back, link);
    EXPECT_EQ(session.SystemSettings, system);
    EXPECT_EQ(session.SelectedModelType, 0x0106);
    EXPECT_TRUE(session.DemoMode);
    EXPECT_EQ(session.DeviceList->KSM_Comm_Mode, Net_connect);
    EXPECT_EQ(session.DeviceList->SerialPort, 4u);
    // eth1 is found at position 1 of the wired adapters.
    EXPECT_EQ(session.DeviceList->Nic_Ord, 1);
    ASSERT_EQ(session.DeviceList->KSM_DataCount(), devices->KSM_DataCount());
    for (int d = 0; d < devices->KSM_DataCount(); ++d)
        EXPECT_EQ(session.DeviceList->GetKSM_Datas(d), devices->GetKSM_Datas(d)) << "device " << d;

    // Writing what was read gives the same document.
    TJson again;
    WriteSettings(session, again, session.SystemSettings, *session.DeviceList, back, session.SelectedModelType,
                  session.DemoMode, false);
    // Each seal uses a fresh nonce, so the three password members are copied from the first
    // document; every other member must then match byte for byte, order included.
    again["WIFI_AP_Password"] = doc["WIFI_AP_Password"]; // sealed with a fresh nonce
    again["WIFI_STA_Password"] = doc["WIFI_STA_Password"];
    again["WIFI_AP_DefaultPassword"] = doc["WIFI_AP_DefaultPassword"];
    EXPECT_EQ(again.dump(), doc.dump());
}

TEST_F(SettingsFileTest, RootMembersAreWrittenInTheirOrder)
{
    TJson doc;
    // The expected list is not alphabetical, so this passes only if TJson keeps members in the
    // order they were written.
    WriteSettings(session, doc, tag_SysParameter(), Tksm(), SavedLinkSettings(), 0, false, true);
    std::vector<std::string> names;
    for (auto it = doc.begin(); it != doc.end(); ++it)
        names.push_back(it.key());
    const std::vector<std::string> expected = {
        "LanguageID", "ColorID", "KSM_Type", "KSM_Demo", "Comm_Mode", "SerialPort", "SerialPortPath",
        "Nic_ConnectMode", "Nic_AdapterID", "Nic_IPAddress", "Nic_Subnet", "Nic_Gateway",
        "Nic_MACAddr", "Nic_Port", "WIFI_ConnectMode", "WIFI_ConfigMode", "WIFI_AdapterID",
        "WIFI_AP_SSID", "WIFI_AP_Secret", "WIFI_AP_Password", "WIFI_AP_Channel", "WIFI_AP_IP",
        "WIFI_AP_Port", "WIFI_STA_SSID", "WIFI_STA_Password", "WIFI_STA_StaIP", "WIFI_STA_IP",
        "WIFI_STA_Subnet", "WIFI_STA_Gateway", "WIFI_STA_Port", "WIFI_AP_DefaultPassword", "Ksm"};
    EXPECT_EQ(names, expected);
}

TEST_F(SettingsFileTest, ModeMappings)
{
    // One stored integer and the mode each of the three mapping functions gives for it.
    struct Case { int stored; KSM_Comm_Mode comm; Net_Mode net; Byte wifi; };
    // Per the table: comm mode keeps 0 to 2, network mode is STA only for 1, and Wi-Fi config mode
    // keeps 1 to 3; every other value, 0 for the Wi-Fi mode included, gives Serial, AP and 2.
    const Case cases[] = {
        {0, Serial_connect, Net_connect_AP, 2}, {1, Net_connect, Net_connect_STA, 1},
        {2, WIFI_connect, Net_connect_AP, 2},   {3, Serial_connect, Net_connect_AP, 3},
        {5, Serial_connect, Net_connect_AP, 2}, {7, Serial_connect, Net_connect_AP, 2},
        {-1, Serial_connect, Net_connect_AP, 2},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CommModeFromInt(c.stored), c.comm) << c.stored;
        EXPECT_EQ(ConnectModeFromInt(c.stored), c.net) << c.stored;
        EXPECT_EQ(WifiConfigModeFromInt(c.stored), c.wifi) << c.stored;
    }
    // The same mappings hold when the values come through ReadSettings: 7 gives serial, 5 gives
    // AP, and a Wi-Fi config mode of 0 gives 2.
    const SavedLinkSettings link = readRoot({{"Comm_Mode", 7}, {"Nic_ConnectMode", 5}, {"WIFI_ConfigMode", 0}});
    EXPECT_EQ(session.DeviceList->KSM_Comm_Mode, Serial_connect);
    EXPECT_EQ(link.tagNetwork.Network_Mode, Net_connect_AP);
    EXPECT_EQ(link.tagWireless.Wireless_Config_Mode, 2);
}

TEST_F(SettingsFileTest, InvalidAddressesTakeTheirDefaults)
{
    // An incomplete address, text, an empty string, a number, null, the broadcast address and a
    // trailing space all fail validation.
    for (const TJson &bad : {TJson("192.168.1"), TJson("abc"), TJson(""), TJson(17), TJson(nullptr),
                             TJson("255.255.255.255"), TJson("1.2.3.4 ")}) {
        const TJson root = {{"Nic_IPAddress", bad},  {"Nic_Subnet", bad},     {"Nic_Gateway", bad},
                            {"WIFI_AP_IP", bad},     {"WIFI_STA_IP", bad},    {"WIFI_STA_Subnet", bad},
                            {"WIFI_STA_Gateway", bad}};
        // Each member falls back to its own default; the AP and STA addresses share one, the wired
        // address has another.
        const SavedLinkSettings link = readRoot(root);
        SCOPED_TRACE(bad.dump());
        EXPECT_EQ(link.tagNetwork.Network_IP, QStringLiteral("192.168.192.10"));
        EXPECT_EQ(link.tagNetwork.Network_Subnet, QStringLiteral("255.255.255.0"));
        EXPECT_EQ(link.tagNetwork.Network_Gateway, QStringLiteral("192.168.192.1"));
        EXPECT_EQ(link.tagWireless.Wireless_AP_IP, QStringLiteral("192.168.0.100"));
        EXPECT_EQ(link.tagWireless.Wireless_STA_IP, QStringLiteral("192.168.0.100"));
        EXPECT_EQ(link.tagWireless.Wireless_STA_Subnet, QStringLiteral("255.255.255.0"));
        EXPECT_EQ(link.tagWireless.Wireless_STA_Gateway, QStringLiteral("192.168.0.1"));
    }
    // A well-formed address is kept as written.
    const SavedLinkSettings good = readRoot({{"Nic_IPAddress", "10.1.2.3"}});
    EXPECT_EQ(good.tagNetwork.Network_IP, QStringLiteral("10.1.2.3"));
}

TEST_F(SettingsFileTest, AbsentMembersReadTheFileDefaultsNotTheLinkObjectOnes)
{
    // An empty document yields the file's defaults: the network port reads 0, while a new link
    // object holds 5008, as the start test shows.
    const SavedLinkSettings link = readRoot(TJson::object());
    EXPECT_EQ(session.SystemSettings.nLanguageID, 2);
    EXPECT_EQ(link.tagWireless.Wireless_AP_Port, 0);
    EXPECT_EQ(link.tagWireless.Wireless_AP_Channel, 0);
    EXPECT_EQ(link.tagNetwork.Network_Port, 0u);
    EXPECT_EQ(link.tagWireless.Wireless_AP_SSID, QStringLiteral("KSM-WiFi-C1"));
    // Without a stored path the serial port name comes from the default port number.
    EXPECT_EQ(link.tagKSMPort.szComPort, QStringLiteral("COM0"));
    ASSERT_EQ(session.DeviceList->KSM_DataCount(), 1);
}

TEST_F(SettingsFileTest, BooleansReadTrueForAnyNonZeroNumber)
{
    struct Case { TJson stored; bool demo; };
    // Any non-zero number reads true, 2.5 included; a string, null or an array reads false,
    // however truthy it looks.
    const Case cases[] = {{true, true},   {1, true},    {-1, true},          {2.5, true},
                          {false, false}, {0, false},   {"yes", false},      {nullptr, false},
                          {TJson::array(), false}};
    for (const Case &c : cases) {
        // Both members are given the value, but only DemoMode is checked, through the session.
        readRoot({{"KSM_Demo", c.stored}, {"WIFI_STA_StaIP", c.stored}});
        EXPECT_EQ(session.DemoMode, c.demo) << c.stored.dump();
    }
}

TEST_F(SettingsFileTest, LanguageOutsideTheTableTakesTheDefault)
{
    for (const auto &[stored, expected] :
         std::vector<std::pair<int, int>>{{0, 0}, {17, 17}, {18, 2}, {-1, 2}, {99, 2}}) {
        readRoot({{"LanguageID", stored}});
        EXPECT_EQ(session.SystemSettings.nLanguageID, expected) << stored;
    }
}

TEST_F(SettingsFileTest, MediumAndAdapterChoice)
{
    // Ethernet saved, adapter still there: its position; prefix added back.
    SavedLinkSettings link = readRoot({{"Comm_Mode", 1}, {"Nic_AdapterID", "eth1"}, {"WIFI_AdapterID", "gone"}});
    EXPECT_EQ(session.DeviceList->KSM_Comm_Mode, Net_connect);
    EXPECT_EQ(link.KSM_Comm_Mode, Net_connect);
    EXPECT_EQ(session.DeviceList->Nic_Ord, 1);
    EXPECT_EQ(link.tagNetwork.AdapterID, kNpfPrefix + QStringLiteral("eth1"));
    EXPECT_EQ(link.tagWireless.AdapterID, kNpfPrefix + QStringLiteral("gone")); // medium not in use

    // Adapter gone: the first one.
    link = readRoot({{"Comm_Mode", 2}, {"WIFI_AdapterID", "gone"}});
    EXPECT_EQ(session.DeviceList->KSM_Comm_Mode, WIFI_connect);
    EXPECT_EQ(session.DeviceList->Wifi_Ord, 0);
    EXPECT_EQ(link.tagWireless.AdapterID, session.WirelessAdapters[0].AdapterID);

    // Adapter gone and the first one listed down without an address: the one
    // that is up is taken (and is what the next start finds stored).
    session.WiredAdapters = {{kNpfPrefix + QStringLiteral("ifb0"), QStringLiteral("ifb0"), false, false},
                             {kNpfPrefix + QStringLiteral("enp3s0"), QStringLiteral("enp3s0"), true, true}};
    link = readRoot({{"Comm_Mode", 1}, {"Nic_AdapterID", "gone"}});
    EXPECT_EQ(session.DeviceList->Nic_Ord, 1);
    EXPECT_EQ(link.tagNetwork.AdapterID, kNpfPrefix + QStringLiteral("enp3s0"));
    // The same on a first start, with no settings at all.
    link = SavedLinkSettings();
    // A null document stands for a first start; the adapter choice is the same as with a missing
    // adapter.
    ASSERT_TRUE(ReadSettings(session, nullptr, {}, link));
    EXPECT_EQ(session.DeviceList->Nic_Ord, 1);
    EXPECT_EQ(link.tagNetwork.AdapterID, kNpfPrefix + QStringLiteral("enp3s0"));

    // No wired adapter on this computer: serial, with the stored port.
    session.WiredAdapters.clear();
    link = readRoot({{"Comm_Mode", 1}, {"SerialPort", 3}, {"SerialPortPath", "/dev/ttyACM0"}});
    EXPECT_EQ(session.DeviceList->KSM_Comm_Mode, Serial_connect);
    EXPECT_EQ(link.KSM_Comm_Mode, Serial_connect);
    EXPECT_EQ(session.DeviceList->SerialPort, 3u);
    EXPECT_EQ(link.tagKSMPort.szComPort, QStringLiteral("/dev/ttyACM0"));
    // With no stored path the name is built from the port number: 3 gives "COM3".
    link = readRoot({{"Comm_Mode", 0}, {"SerialPort", 3}});
    EXPECT_EQ(link.tagKSMPort.szComPort, QStringLiteral("COM3"));
}

TEST_F(SettingsFileTest, PasswordsAreNeverWrittenInClearText)
{
    // An older file with plain passwords still reads them.
    const QString file = defaultSettingsPath();
    // Passwords without the sealed prefix are read as they stand.
    writeBytes(file, R"({"WIFI_AP_Password": "plain-ap-1", "WIFI_STA_Password": "plain-sta-2",
                         "WIFI_AP_DefaultPassword": "plain-def-3"})");
    SavedLinkSettings link;
    SettingsStartReport report;
    ASSERT_TRUE(LoadSettingsAtStart(session, file, {}, link, report));
    EXPECT_EQ(link.tagWireless.Wireless_AP_Password, QStringLiteral("plain-ap-1"));
    EXPECT_EQ(link.tagWireless.Wireless_STA_Password, QStringLiteral("plain-sta-2"));
    EXPECT_EQ(link.tagWireless.Wireless_AP_DefaultPassword, QStringLiteral("plain-def-3"));

    // Saved at exit: sealed, and read back.
    ASSERT_TRUE(SaveSettingsFile(session, file, link, false));
    const QByteArray saved = fileBytes(file);
    EXPECT_FALSE(saved.contains("plain-ap-1"));
    EXPECT_FALSE(saved.contains("plain-sta-2"));
    EXPECT_FALSE(saved.contains("plain-def-3"));
    // Sealed values start with SealedSecretPrefix, which the reader uses to tell them from plain
    // ones.
    EXPECT_TRUE(saved.contains(SealedSecretPrefix));
    SavedLinkSettings back;
    ASSERT_TRUE(LoadSettingsAtStart(session, file, {}, back, report));
    EXPECT_EQ(back.tagWireless.Wireless_AP_Password, QStringLiteral("plain-ap-1"));
    EXPECT_EQ(back.tagWireless.Wireless_STA_Password, QStringLiteral("plain-sta-2"));
    EXPECT_EQ(back.tagWireless.Wireless_AP_DefaultPassword, QStringLiteral("plain-def-3"));

    // Exported: both members present and empty.
    const QString exported = path(QStringLiteral("out/export.rscx"));
    // An export writes the three password members present but empty.
    ASSERT_TRUE(SaveSettingsFile(session, exported, back, true));
    std::optional<TJson> doc;
    ASSERT_TRUE(LoadProjectFile(exported, doc));
    ASSERT_TRUE(doc);
    EXPECT_EQ((*doc)["WIFI_AP_Password"], "");
    EXPECT_EQ((*doc)["WIFI_STA_Password"], "");
    EXPECT_EQ((*doc)["WIFI_AP_DefaultPassword"], "");
    EXPECT_FALSE(fileBytes(exported).contains("plain-"));
    // Read back, the exported file's empty default gives the built-in one.
    SavedLinkSettings imported;
    ASSERT_TRUE(LoadSettingsAtStart(session, exported, {}, imported, report));
    // An empty default password reads as the built-in default, not as empty.
    EXPECT_EQ(imported.tagWireless.Wireless_AP_DefaultPassword, SavedWireless().Wireless_AP_DefaultPassword);

    // A key file that is lost, no regular file or no key: the passwords read
    // empty, the operator is told why, and the key file is left as it is
    // (a pipe is never opened, so the start does not block on it).
    const QString key = secretKeyPathFor(file);
    const QString lostNotice =
        QStringLiteral("The saved Wi-Fi passwords could not be read back.\nTheir key file %1 cannot be used.\n").arg(key);
    // The question that follows: a password entered while they are kept is
    // stored in plain text where no key can be used, sealed where one can.
    const QString keyUnusableQuestion = QStringLiteral(
        "Forget them for good?\n"
        "Yes: they are dropped, and the Wi-Fi passwords are sealed with a new key from now on; what stands at the key "
        "file's name is kept aside, not deleted.\n"
        "No: they are kept as they were and open again once their key file can be used; a Wi-Fi password entered "
        "meanwhile is stored in plain text until then.");
    const QString notTheirKeyQuestion = QStringLiteral(
        "Forget them for good?\n"
        "Yes: they are dropped, and the Wi-Fi passwords are sealed with the key file there from now on.\n"
        "No: they are kept as they were and open again once their own key file is back in its place; a Wi-Fi "
        "password entered meanwhile is sealed with the key file there now.");
    // The key is removed so the first case finds nothing at its path; each later case builds its
    // own thing there.
    ASSERT_TRUE(QFile::remove(key));
    const QString other = path(QStringLiteral("other.key"));
    struct Case {
        const char *name;
        std::function<void()> make;
        const char *why;
    };
    // A null reason selects the other notice and the other question, used when a key exists but
    // does not open the values.
    const Case cases[] = {
        {"missing", [] {}, "It does not exist."},
        {"link to a device", [&] { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), key)); },
         "It is not a regular file."},
        {"too large", [&] { writeBytes(key, QByteArray(33, 'k')); },
         "It is larger than 32 bytes, more than a file of its kind can hold."},
        {"too short", [&] { writeBytes(key, QByteArray(31, 'k')); }, "Its contents are damaged or of another kind."},
        {"another key", [&] {
             // Sealing with a new path leaves a valid key there that did not seal these passwords;
             // copying it into place gives a wrong but well-formed key.
             ASSERT_FALSE(sealSecret(QStringLiteral("x"), other).isEmpty());
             ASSERT_TRUE(QFile::copy(other, key));
         }, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        const QByteArray before = fileBytes(key);
        SavedLinkSettings lost;
        // False because there is something to tell the operator.
        EXPECT_FALSE(LoadSettingsAtStart(session, file, {}, lost, report));
        EXPECT_TRUE(report.findings.passwordsLost);
        EXPECT_EQ(settingsStartNotice(report).toStdString(),
                  (c.why ? lostNotice + QLatin1String(c.why)
                         : QStringLiteral("The saved Wi-Fi passwords could not be read back.\n"
                                          "The key file %1 does not open them.")
                               .arg(key))
                      .toStdString());
        EXPECT_EQ(settingsStartQuestion(report).toStdString(),
                  (c.why ? keyUnusableQuestion : notTheirKeyQuestion).toStdString());
        EXPECT_TRUE(lost.tagWireless.Wireless_AP_Password.isEmpty());
        EXPECT_TRUE(lost.tagWireless.Wireless_STA_Password.isEmpty());
        EXPECT_EQ(lost.tagWireless.Wireless_AP_DefaultPassword, SavedWireless().Wireless_AP_DefaultPassword);
        // The key path must hold the same bytes as before; reading never repairs or replaces it.
        EXPECT_EQ(fileBytes(key), before);
        // Cleared so the next case starts with nothing at the key path.
        QFile::remove(key);
    }
    // A named pipe at the key path; WatchedPipe lets the test check it was never opened.
    WatchedPipe pipe(key);
    ASSERT_TRUE(pipe.made());
    SavedLinkSettings lost;
    EXPECT_FALSE(LoadSettingsAtStart(session, file, {}, lost, report));
    EXPECT_FALSE(pipe.opened());
    EXPECT_EQ(settingsStartNotice(report).toStdString(),
              (lostNotice + QStringLiteral("It is not a regular file.")).toStdString());
    EXPECT_EQ(settingsStartQuestion(report), keyUnusableQuestion);
}

TEST_F(SettingsFileTest, SealedValuesOpenOnlyWithTheirKey)
{
    const QString key = path(QStringLiteral("k/one.key"));
    const QString sealed = sealSecret(QStringLiteral("pw"), key);
    EXPECT_TRUE(isSealedSecret(sealed));
    EXPECT_NE(sealed, sealSecret(QStringLiteral("pw"), key)); // fresh nonce each time
    // Starts true so a false afterwards shows openSecret cleared the flag.
    bool failed = true;
    EXPECT_EQ(openSecret(sealed, key, &failed), QStringLiteral("pw"));
    EXPECT_FALSE(failed);
    // An empty secret seals to an empty string.
    EXPECT_TRUE(sealSecret(QString(), key).isEmpty());

    QString tampered = sealed;
    // Replaces the character with 'A', or with 'B' if it already was 'A', so the text always
    // changes.
    tampered[tampered.size() - 3] =
        tampered[tampered.size() - 3] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_TRUE(openSecret(tampered, key, &failed).isEmpty());
    EXPECT_TRUE(failed);
    // A key path that held no key cannot open the value and sets the flag.
    EXPECT_TRUE(openSecret(sealed, path(QStringLiteral("k/other.key")), &failed).isEmpty());
    EXPECT_TRUE(failed);
    // The prefix followed by text that is not a valid sealed body also fails.
    EXPECT_TRUE(openSecret(QLatin1String(SealedSecretPrefix) + QStringLiteral("!!"), key, &failed).isEmpty());
    EXPECT_TRUE(failed);
}

TEST_F(SettingsFileTest, UnusableSettingsFileIsKeptAndDefaultsAreUsed)
{
    // One fixture cannot be parsed; the other presumably parses but is not the expected shape, as
    // its name says. Both must be reported as Damaged.
    for (const char *fixture : {"not_json.sc", "wrong_shape.sc"}) {
        SCOPED_TRACE(fixture);
        // A folder per fixture keeps the damaged copy of one case from being counted in the next.
        const QString folder = path(QStringLiteral("case-") + QString::fromLatin1(fixture));
        const QString file = folder + QStringLiteral("/Config/ScreenList.sc");
        const QByteArray original = fileBytes(fixturePath(fixture));
        writeBytes(file, original);

        SavedLinkSettings link;
        SettingsStartReport report;
        EXPECT_FALSE(LoadSettingsAtStart(session, file, {}, link, report));
        EXPECT_EQ(report.file.problem, FileProblem::Damaged);
        const QString notice = settingsStartNotice(report);
        EXPECT_TRUE(notice.contains(QStringLiteral("ScreenList.sc"))) << notice.toStdString();
        // The parser's message stays out of the notice shown to the operator.
        EXPECT_FALSE(notice.contains(QStringLiteral("exception"))) << "the parser's words go to the log only";
        EXPECT_EQ(session.SystemSettings.nLanguageID, 2);
        ASSERT_EQ(session.DeviceList->KSM_DataCount(), 1);
        // The damaged file is left in place untouched, and one copy of it is kept beside it.
        EXPECT_EQ(fileBytes(file), original);
        const QStringList copies = QDir(folder + QStringLiteral("/Config"))
                                       .entryList({QStringLiteral("ScreenList.sc.damaged-*")});
        ASSERT_EQ(copies.size(), 1);
        EXPECT_EQ(fileBytes(folder + QStringLiteral("/Config/") + copies[0]), original);

        // Exit writes a good file; the copy stays.
        ASSERT_TRUE(SaveSettingsFile(session, file, link, false));
        std::optional<TJson> doc;
        ASSERT_TRUE(LoadProjectFile(file, doc));
        EXPECT_TRUE(doc);
        EXPECT_EQ(fileBytes(folder + QStringLiteral("/Config/") + copies[0]), original);
    }
}

TEST_F(SettingsFileTest, LoadTellsMissingFromUnreadable)
{
    std::optional<TJson> doc;
    // False only for a file that is not there; the document stays empty.
    EXPECT_FALSE(LoadProjectFile(path(QStringLiteral("none.sc")), doc));
    EXPECT_FALSE(doc);
    FileReadResult problem;
    // True for a file that is there but cannot be used: the document is empty and the problem says
    // why.
    EXPECT_TRUE(LoadProjectFile(fixturePath("not_json.sc"), doc, &problem));
    EXPECT_FALSE(doc);
    EXPECT_EQ(problem.problem, FileProblem::Damaged);
    EXPECT_FALSE(problem.detail.isEmpty()) << "the parser's words, for the log";
    // A device picked as an import file is refused (one that ends at once,
    // so that a reader that took it fails here instead of reading without end).
    EXPECT_TRUE(LoadProjectFile(QStringLiteral("/dev/null"), doc, &problem));
    EXPECT_FALSE(doc);
    EXPECT_EQ(problem.problem, FileProblem::NotRegular);
    // Single-byte characters of an older file read one character per byte.
    const QString latin = path(QStringLiteral("latin.sc"));
    // A lone byte that is not valid UTF-8 becomes the character with the same code.
    writeBytes(latin, QByteArray("{\"WIFI_AP_SSID\": \"Caf\xE9\"}"));
    ASSERT_TRUE(LoadProjectFile(latin, doc));
    ASSERT_TRUE(doc);
    EXPECT_EQ(JsonStrDef(*doc, "WIFI_AP_SSID", {}), QStringLiteral("Caf\u00E9"));
}

// Names that are UTF-8 come through the start, the save at exit and an
// import as they were, whatever stray bytes stand elsewhere in the file; a
// text that is not UTF-8 is told, and the file's bytes are kept.
TEST_F(SettingsFileTest, UtfEightNamesSurviveStrayBytesElsewhereThroughStartSaveAndImport)
{
    using namespace std::string_literals;
    // Valid multi-byte UTF-8 sequences, used as names the code must keep unchanged.
    const QByteArray sta = "\xE6\xB5\x8B\xE8\xAF\x95-AP";
    const QByteArray name = "\xE5\x90\x8D\xE5\xAD\x97";
    // One device record whose single source name is the UTF-8 name above.
    const QByteArray device = R"("Ksm": [{"KSM_Type": 5, "Address_No": 1, "Source_Paras": [{"Source_ID": 1, )"
                              R"("Source_Name_Str": ")" + name + R"("}]}])";
    struct Case {
        const char *name;
        QByteArray bytes;
        QByteArray sta, ap;   // as UTF-8
        QStringList told;     // the members read per byte
    };
    // The first case has bytes after the document, after a NUL, and nothing is reported. The
    // second has an invalid byte in one name, and only that member is read per byte.
    const Case cases[] = {
        {"bytes after a NUL", "{\"WIFI_STA_SSID\":\"" + sta + "\", " + device + "}\n" + QByteArray("\0\0\xFF\xFE", 4), sta,
         "KSM-WiFi-C1", {}},
        {"a stray byte in another name",
         "{\"WIFI_AP_SSID\": \"AP\xFF-1\", " + device + ", \"WIFI_STA_SSID\": \"Caf\xC3\xA9\"}",
         "Caf\xC3\xA9", "AP\xC3\xBF-1", {QStringLiteral("WIFI_AP_SSID")}},
    };
    const QString file = defaultSettingsPath();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the folder starts each case without a key file or kept copies from the last
        // one.
        QDir(QFileInfo(file).absolutePath()).removeRecursively();
        writeBytes(file, c.bytes);
        SavedLinkSettings link;
        SettingsStartReport report;
        // The start returns true only when there is nothing to tell.
        EXPECT_EQ(LoadSettingsAtStart(session, file, {}, link, report), c.told.isEmpty());
        EXPECT_EQ(report.singleByte.names, c.told);
        EXPECT_EQ(link.tagWireless.Wireless_STA_SSID.toUtf8(), c.sta);
        EXPECT_EQ(link.tagWireless.Wireless_AP_SSID.toUtf8(), c.ap);
        ASSERT_EQ(session.DeviceList->KSM_DataCount(), 1);
        ASSERT_EQ(session.DeviceList->GetKSM_Datas(0).KSM_Para.Source_ParaCount(), 1);
        EXPECT_EQ(session.DeviceList->GetKSM_Datas(0).KSM_Para.GetSource_Paras(0).CustName_Str.toUtf8(), name);
        if (c.told.isEmpty()) {
            EXPECT_TRUE(report.keptCopy.isEmpty());
        } else {
            ASSERT_FALSE(report.keptCopy.isEmpty());
            // The copy keeps the file exactly as found, stray bytes included.
            EXPECT_EQ(fileBytes(report.keptCopy), c.bytes) << "kept byte for byte";
            EXPECT_EQ(settingsStartNotice(report).toStdString(),
                      QStringLiteral("Texts of the settings file that are not UTF-8 (\"WIFI_AP_SSID\") were read one "
                                     "character per byte, as older settings files hold them; please check them.\n"
                                     "The settings file was kept as %1.")
                          .arg(report.keptCopy)
                          .toStdString());
        }

        // The exit writes the names as they were read; the next start reads
        // them so, and has nothing to tell.
        ASSERT_TRUE(SaveSettingsFile(session, file, link, false));
        SavedLinkSettings again;
        SettingsStartReport next;
        EXPECT_TRUE(LoadSettingsAtStart(session, file, {}, again, next)) << settingsStartNotice(next).toStdString();
        EXPECT_EQ(again.tagWireless.Wireless_STA_SSID.toUtf8(), c.sta);
        EXPECT_EQ(again.tagWireless.Wireless_AP_SSID.toUtf8(), c.ap);
        EXPECT_EQ(session.DeviceList->GetKSM_Datas(0).KSM_Para.GetSource_Paras(0).CustName_Str.toUtf8(), name);

        // The same file imported as a parameter file.
        const QString imported = path(QStringLiteral("imported.rscx"));
        writeBytes(imported, c.bytes);
        Tksm list;
        // The list's first device is given type 5, the type of the file's one device record.
        list.GetKSM_Datas(0).KSM_Type = 5;
        // The checks below expect the file's root members to land in session.SettingsJson and its
        // device values in the list's file parameters.
        const ImportReport import = ImportParameterFile(*session.SettingsJson, imported, list, false);
        EXPECT_EQ(import.outcome, ImportOutcome::Imported);
        ASSERT_EQ(list.GetKSM_Datas(0).KSM_FilePara.Source_ParaCount(), 1);
        EXPECT_EQ(list.GetKSM_Datas(0).KSM_FilePara.GetSource_Paras(0).CustName_Str.toUtf8(), name);
        EXPECT_EQ(JsonStrDef(*session.SettingsJson, "WIFI_STA_SSID", {}).toUtf8(), c.sta);
        EXPECT_EQ(import.singleByte.names, c.told);
        EXPECT_EQ(importReportText(import).toStdString(),
                  c.told.isEmpty() ? std::string()
                                   : "Texts of the file that are not UTF-8 (\"WIFI_AP_SSID\") were read one character "
                                     "per byte; please check them."s);
    }
}

TEST_F(SettingsFileTest, FailedSaveLeavesTheOldFileIntact)
{
    const QString file = defaultSettingsPath();
    TJson small = {{"LanguageID", 1}};
    ASSERT_TRUE(SaveProjectFile(file, small));
    const QByteArray before = fileBytes(file);

    // A document far larger than the file-size limit set below, so the
    // write fails part of the way through.
    TJson big = TJson::object();
    big["Ksm"] = TJson::array();
    for (int i = 0; i < 2000; ++i)
        big["Ksm"].push_back({{"LED_W", i}, {"Name", std::string(100, 'x')}});

    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = old;
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    QString error;
    const bool saved = SaveProjectFile(file, big, &error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.isEmpty());
    // The old file keeps its bytes, and no temporary file is left beside it.
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files),
              QStringList{QStringLiteral("ScreenList.sc")});
}

TEST_F(SettingsFileTest, SaveReportsAFolderThatCannotBeMade)
{
    const QString blocker = path(QStringLiteral("plainfile"));
    // A plain file stands where the folder must be made, so making the folder fails.
    writeBytes(blocker, "x");
    QString error;
    EXPECT_FALSE(SaveProjectFile(blocker + QStringLiteral("/Config/ScreenList.sc"), TJson::object(), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(SettingsFileTest, ADamagedCopyIsKeptOnlyOfARegularFileAndIsTheUsersAlone)
{
    const QString file = defaultSettingsPath();
    const QDir config = QFileInfo(file).dir();
    auto copies = [&] {
        // AllEntries with System also counts a pipe or link, so a copy of any kind would be seen.
        return config.entryList({QStringLiteral("ScreenList.sc.damaged-*")}, QDir::AllEntries | QDir::System);
    };

    // A pipe in its place is neither opened nor copied (either would block);
    // the exit then leaves it alone and says so.
    ASSERT_TRUE(config.mkpath(QStringLiteral(".")));
    // A named pipe stands at the settings path.
    auto pipe = std::make_unique<WatchedPipe>(file);
    ASSERT_TRUE(pipe->made());
    SavedLinkSettings link;
    SettingsStartReport report;
    EXPECT_FALSE(LoadSettingsAtStart(session, file, {}, link, report));
    EXPECT_FALSE(pipe->opened());
    EXPECT_EQ(report.file.problem, FileProblem::NotRegular);
    EXPECT_TRUE(report.keptCopy.isEmpty());
    EXPECT_TRUE(copies().isEmpty());
    EXPECT_EQ(settingsStartNotice(report),
              QStringLiteral("The settings file %1 cannot be used.\nIt is not a regular file.\n"
                             "Default settings are used, and the file is left as it is.")
                  .arg(file));
    QString error;
    EXPECT_FALSE(SaveSettingsFile(session, file, link, false, &error));
    // The exit save refuses the pipe and names the path in its error.
    EXPECT_TRUE(error.startsWith(file + QStringLiteral(" is not a regular file"))) << error.toStdString();
    struct stat st {};
    // lstat shows the pipe is still there and was still never opened.
    ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_FALSE(pipe->opened());
    // The pipe object is dropped before its path is removed.
    pipe.reset();
    ASSERT_TRUE(QFile::remove(file));

    // A damaged file that others may read: its copy is the user's alone.
    writeBytes(file, "{ damaged");
    // Group and others may read the damaged file.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                | QFileDevice::ReadOther));
    EXPECT_FALSE(LoadSettingsAtStart(session, file, {}, link, report));
    ASSERT_EQ(copies().size(), 1);
    EXPECT_EQ(report.keptCopy, config.filePath(copies()[0]));
    ASSERT_EQ(::stat(QFile::encodeName(report.keptCopy).constData(), &st), 0);
    // The kept copy allows only its owner, whatever the original allowed.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(fileBytes(report.keptCopy), QByteArray("{ damaged"));
}

TEST_F(SettingsFileTest, TheSaveFollowsALinkToARegularFileAndWritesOverNothingElse)
{
    const QString file = defaultSettingsPath();
    ASSERT_TRUE(QFileInfo(file).dir().mkpath(QStringLiteral(".")));
    struct stat st {};
    // lstat reports the link itself rather than its target; 0 means nothing is at the path.
    auto kindAt = [&](const QString &p) {
        return ::lstat(QFile::encodeName(p).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
    };

    // A managed folder: the link stays, the file it leads to gets the text.
    const QString managed = path(QStringLiteral("dotfiles/ScreenList.sc"));
    writeBytes(managed, "{}");
    // The settings path becomes a link to the managed file.
    ASSERT_TRUE(QFile::link(managed, file));
    ASSERT_TRUE(SaveProjectFile(file, TJson{{"LanguageID", 3}}));
    EXPECT_EQ(kindAt(file), unsigned(S_IFLNK));
    EXPECT_EQ(kindAt(managed), unsigned(S_IFREG));
    std::optional<TJson> doc;
    ASSERT_TRUE(LoadProjectFile(file, doc));
    EXPECT_EQ(JsonIntDef(*doc, "LanguageID", 0), 3);
    ASSERT_EQ(::stat(QFile::encodeName(managed).constData(), &st), 0);
    // The written target is made owner-only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_TRUE(QFile::remove(file));

    // Links to a pipe, a folder or nowhere, a pipe or a folder in its place:
    // refused and said so, and what is there stays as it was.
    const QString pipe = path(QStringLiteral("pipe"));
    // The pipe and folder are made once and serve as link targets for several cases.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = path(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    struct Case {
        const char *name;
        std::function<void()> make;
        unsigned kind;
    };
    // Each case puts a different non-regular thing at the settings path; the third number is the
    // kind expected there after the save.
    const Case cases[] = {
        {"link to a pipe", [&] { QFile::link(pipe, file); }, unsigned(S_IFLNK)},
        {"link to a folder", [&] { QFile::link(folder, file); }, unsigned(S_IFLNK)},
        {"link to nothing", [&] { QFile::link(path(QStringLiteral("gone/none.sc")), file); }, unsigned(S_IFLNK)},
        {"pipe", [&] { ::mkfifo(QFile::encodeName(file).constData(), 0600); }, unsigned(S_IFIFO)},
        {"folder", [&] { QDir().mkdir(file); }, unsigned(S_IFDIR)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        QString error;
        EXPECT_FALSE(SaveProjectFile(file, TJson{{"LanguageID", 4}}, &error));
        EXPECT_EQ(error, QStringLiteral("%1 is not a regular file or a link to one; nothing was written to it "
                                        "and it was left as it is.")
                             .arg(file));
        EXPECT_EQ(kindAt(file), c.kind);
        EXPECT_EQ(kindAt(pipe), unsigned(S_IFIFO));
        EXPECT_EQ(kindAt(folder), unsigned(S_IFDIR));
        // The save does not make the missing folder a dangling link points into.
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("gone"))));
        // Hidden entries are listed too, so a temporary file from the refused save would be seen.
        EXPECT_EQ(QFileInfo(file).dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                  | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("ScreenList.sc")})
            << "no temporary file is left";
        // A folder needs rmdir; a link or pipe is removed as a file.
        if (c.kind == unsigned(S_IFDIR))
            QDir().rmdir(file);
        else
            QFile::remove(file);
    }
}

TEST_F(SettingsFileTest, DeviceEntriesLeftOutAreToldAndTheFileIsKept)
{
    const QString file = defaultSettingsPath();
    // A null entry and a second device with the same type and address are both left out; the first
    // real record remains.
    const QByteArray original =
        R"({"LanguageID": 1, "Ksm": [null, {"KSM_Type": 5, "Address_No": 1}, {"KSM_Type": 5, "Address_No": 1}]})";
    writeBytes(file, original);
    SavedLinkSettings link;
    SettingsStartReport report;
    // The file reads fine, yet the start returns false because entries were dropped and the
    // operator must be told.
    EXPECT_FALSE(LoadSettingsAtStart(session, file, {}, link, report));
    EXPECT_TRUE(report.file.ok());
    EXPECT_EQ(report.findings.droppedDevices, 2);
    ASSERT_EQ(session.DeviceList->KSM_DataCount(), 1);
    EXPECT_EQ(session.DeviceList->GetKSM_Datas(0).KSM_Type, 5);
    ASSERT_FALSE(report.keptCopy.isEmpty());
    EXPECT_EQ(fileBytes(report.keptCopy), original);
    EXPECT_EQ(settingsStartNotice(report).toStdString(),
              QStringLiteral("2 entries of the saved device list were not device records, repeated another device "
                             "or were too many; they were left out.\nThe settings file was kept as %1.")
                  .arg(report.keptCopy)
                  .toStdString());
}

} // namespace
