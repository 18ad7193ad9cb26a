#pragma once

// TFKSM_WIFIConfig: the modal dialog "WiFi configuration". It configures the
// access point of a processor's Wi-Fi module over the module's own UDP text
// commands (wifi_exchange.h): read the settings ("Retrieval"), edit and send
// them ("Send"), read the version ("Check version"), restart the module and
// restore its factory settings. It starts no device job.
//
// It works on its own copy of the link settings, m_tagCommunication, which
// the opener (the connection dialog's "WiFi configuration") assigns from the
// program's link settings; only its Wi-Fi part is used. After a successful
// read or send the copy's Wi-Fi settings go into the program's link settings
// and m_Changed is set for the opener.
//
// Each operation opens the module endpoint (idpsrvr1) for its exchange and
// closes it at its end; meanwhile the controls are disabled, the windows
// keep painting, and closing is refused.

#include "link/link_settings.h"
#include "ui/connection/link_dialog.h"
#include "ui/connection/wifi_exchange.h"

class DialogStatusBar;
class MainShell;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class SpinEdit;
class TAddressEditGroup;

class TFKSM_WIFIConfig : public LinkDialog<SinkDialog>
{
    Q_OBJECT

public:
    explicit TFKSM_WIFIConfig(MainShell &shell, QWidget *parent = nullptr);
    ~TFKSM_WIFIConfig() override;

    // The dialog's own link settings (only the Wi-Fi part is used).
    TCommunication m_tagCommunication;
    Byte m_WIFIOrd = 0;     // the chosen entry of the session's WirelessAdapters
    bool m_Changed = false; // a read or send succeeded and the program's settings took it

    // The module endpoint and its settings (addresses, ports, waits).
    WifiModuleExchange &exchange() { return m_exchange; }

    // Fills the adapter list and the access-point controls from the copy.
    void Show_WifiConfig();
    // The enable rule; mode is the module's working mode (2 here).
    void Init_Enablechange(bool bEnable, Byte mode, bool bStaticIP);
    void Init_InterfaceColor();
    void Init_PageItemColor();
    // The access-point address group's check (0 Enter, 1 Exit).
    void Check_APIPAddress(int flag);

    // No device job reports here; the handle owns the dialog's boxes.
    void WMCommunicate(const tag_SendStatus &, const TJobRecord &) override {}
    // The designed texts and the channel list in the current language.
    void retranslateComponent() override;

    QLabel *rzstspn_CommunicationInfo = nullptr;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DialogStatusBar *m_statusBar = nullptr;

    void buildForm();
    // The eleven channels, "2412MHz(Channel 1)" ..., keeping the choice.
    void fillChannelItems();
    void buildGroupBar();
    void buildSettings(QWidget *page);

    // Handlers.
    void cbb_WIFI_cardChange();
    void edt_WIFI_AP_SSIDChange();
    void edt_WIFI_AP_PasswordChange();
    void cbb_WIFI_AP_SecretChange();
    void cbb_WIFI_AP_ChannelChange();
    void storeSsid();
    void storePassword();
    void storePort();
    void rzgrp_WIFI_PagesItems0Click();
    void rzbtbtn_WIFIConfig_ReadClick();
    void rzbtbtn_WIFIConfig_SetupClick();
    void rzbtbtn_WIFI_CheckVersionClick();
    void rzgrp_WIFI_SetItems0Click();
    void rzgrp_WIFI_SetItems1Click();

    // One operation: the endpoint opened (a refusal is told and ends it),
    // the waiting text, the body, and in every case the endpoint closed and
    // the controls enabled again.
    template <class Body>
    void operation(const QString &text, Body body);
    bool openEndpoint();
    void closeEndpoint();
    void showStatusText(const QString &text);
    void showRead(const QString &text, int result);
    void showVersion(const QString &text, int result, const tag_KSMVersion &version);
    void countDown();
    void takeIntoProgramSettings();

    MainShell &m_shell;
    WifiModuleExchange m_exchange;

    QComboBox *cbb_WIFI_card = nullptr;
    QLineEdit *edt_WIFI_IP_Addr = nullptr;
    QLineEdit *edt_WIFI_AP_SSID = nullptr;
    QComboBox *cbb_WIFI_AP_Secret = nullptr;
    QLineEdit *edt_WIFI_AP_Password = nullptr;
    QComboBox *cbb_WIFI_AP_Channel = nullptr;
    TAddressEditGroup *m_apAddress = nullptr;
    SpinEdit *RzSpinEditEx_WIFI_AP_Port = nullptr;
    QPushButton *rzbtbtn_WIFIConfig_Read = nullptr;
    QPushButton *rzbtbtn_WIFIConfig_Setup = nullptr;
    QPushButton *rzbtbtn_WIFI_CheckVersion = nullptr;
    QListWidget *lst_Upgrade_VersionList = nullptr;
    QFrame *rzgrp_WIFI_Pages = nullptr;
    QFrame *rzgrp_WIFI_Set = nullptr;
    QToolButton *m_pageItem = nullptr;
    QToolButton *m_restartItem = nullptr;
    QToolButton *m_resetItem = nullptr;
};
