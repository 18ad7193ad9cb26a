// The three link dialogs as a person sees them, in English and in Chinese:
// every control inside its parent and every caption whole. The Chinese texts
// here stand in for the catalogue the translators will write, so that the
// layout is tried with texts of that script. With LEDPROC_SNAPSHOTS set the
// pictures are written for a person to look at.

#include "link_dialog_fixture.h"

#include "model/msgfmt_helper.h"
#include "ui/connection/communication_dialog.h"
#include "ui/connection/net_config_dialog.h"
#include "ui/connection/wifi_config_dialog.h"
#include "ui/support/page_checks.h"
#include "ui/support/snapshot.h"

#include <QTemporaryDir>

namespace {

const QByteArray ChinesePo = R"(msgid ""
msgstr ""
"Language: zh_CN\n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"

msgid "Communication setting"
msgstr "通讯设置"
msgid "Device type"
msgstr "设备型号"
msgid "Serial connect"
msgstr "串口连接"
msgid "Net connect"
msgstr "网络连接"
msgid "WiFi connect"
msgstr "WiFi连接"
msgid "Serial port"
msgstr "串口"
msgid "Address"
msgstr "地址"
msgid "Apply to all device"
msgstr "应用到所有设备"
msgid "Network"
msgstr "网卡"
msgid "Direct link"
msgstr "直连模式"
msgid "Fixed IP mode"
msgstr "固定IP模式"
msgid "Device end"
msgstr "设备端"
msgid "IP address"
msgstr "IP地址"
msgid "Port"
msgstr "端口"
msgid "IP configuration"
msgstr "IP配置"
msgid "Wireless network"
msgstr "无线网卡"
msgid "WiFi configuration"
msgstr "WiFi配置"
msgid "Connect"
msgstr "连接"
msgid "Unconnected"
msgstr "未连接"
msgid "Device IP configuration"
msgstr "设备IP配置"
msgid "Subnet mask"
msgstr "子网掩码"
msgid "Gateway"
msgstr "网关"
msgid "Retrieval"
msgstr "读取"
msgid "Send"
msgstr "发送"
msgid "AP configuration"
msgstr "AP配置"
msgid "Secret"
msgstr "加密方式"
msgid "Password"
msgstr "密码"
msgid "Channel "
msgstr "信道"
msgid "Check version"
msgstr "查询版本"
msgid "Restart module"
msgstr "重启模块"
msgid "Factory reset"
msgstr "恢复出厂设置"
)";

class LinkDialogsLayoutTest : public LinkDialogTest
{
protected:
    void TearDown() override
    {
        setCatalogueFolder(QStringLiteral(":/i18n"));
        SwitchLanguage(nullptr, 1, false);
        LinkDialogTest::TearDown();
    }

    // The language the dialogs switch to when they show.
    void useLanguageOf(const std::string &language)
    {
        if (language == "zh") {
            ASSERT_TRUE(m_catalogues.isValid());
            ASSERT_FALSE(compileCatalogue(m_catalogues.path(), QStringLiteral("zh_CN"), ChinesePo).isEmpty());
            setCatalogueFolder(m_catalogues.path());
            SystemSettings.nLanguageID = 2;
        } else {
            setCatalogueFolder(QStringLiteral(":/i18n"));
            SystemSettings.nLanguageID = 1;
        }
    }

    static void look(QWidget *dialog, const std::string &language)
    {
        showActive(dialog);
        expectShownControlsWhole(dialog, QString::fromStdString(language));
        snapshot(dialog, QStringLiteral("%1_%2").arg(dialog->objectName(), QString::fromStdString(language)));
    }

private:
    QTemporaryDir m_catalogues;
};

} // namespace

TEST_F(LinkDialogsLayoutTest, EveryDialogShowsItsControlsWhole)
{
    const QString wifi = loopbackAdapterId();
    shell.desktop.wired = {{AdapterIdPrefix + "eth7", "Intel(R) Ethernet Connection I219-LM"}};
    shell.desktop.wireless = {{wifi, "Loopback"}};
    WiredAdapters = shell.desktop.wired;
    WirelessAdapters = shell.desktop.wireless;
    shell.desktop.ports = {"/dev/ttyUSB0"};
    TCommunication &link = shell.linkSettings;
    link.FKSM_Comm_Mode = Net_connect;
    DeviceList->KSM_Comm_Mode = Net_connect;
    link.FtagNetwork.FNetwork_Mode = Net_connect_STA;
    link.FtagWireless.FAdapterID = wifi;

    for (const std::string language : {"en", "zh"}) {
        SCOPED_TRACE(language);
        useLanguageOf(language);

        TFKSM_Communication communication(shell);
        look(&communication, language);
        // After a search of three cascaded devices the address row shows.
        link.FSendType = SendType_KSM_Connecting;
        tag_SendStatus status;
        status.bReadData = true;
        for (Word address : {1, 2, 4}) {
            tag_KSMVersion version;
            version.KSM_Type = CascadingModel;
            version.Address = address;
            const TReadDataMsg data{Byte(address == 1 ? ReadData_Version : ReadData_CascadeVersion), &version};
            communication.WMCommunicate(status, &data);
        }
        const TSendResult result = seOK;
        const TReadDataMsg end{ReadData_SendResult, &result};
        status.szMessagestr = "Search video processor successfully!";
        communication.WMCommunicate(status, &end);
        expectShownControlsWhole(&communication, QString::fromStdString(language));
        snapshot(&communication, QStringLiteral("FKSM_Communication_%1_cascade").arg(QString::fromStdString(language)));

        TFKSM_NetConfig ip(shell);
        ip.m_tagCommunication.Assign(link);
        look(&ip, language);

        TFKSM_WIFIConfig module(shell);
        module.m_tagCommunication.Assign(link);
        look(&module, language);
    }
}
