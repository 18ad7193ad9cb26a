// The five operations of the Wi-Fi module dialog. Each empties the status
// pane, opens the module endpoint (which may be refused, with a box), runs
// its exchange, and in every case closes the endpoint and enables the
// controls again. The settings text sent to the module is never shown.

#include "ui/connection/wifi_config_dialog.h"

#include "link/prompt_service.h"
#include "model/format_text.h"
#include "ui/connection/address_edit_group.h"
#include "ui/connection/wifi_codec.h"
#include "ui/common/dialog_status.h"
#include "ui/common/main_shell.h"
#include "ui/common/shell_environment.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <functional>

namespace {

// The three suffixes follow an operation's text in the pane; notDetected replaces that text when a
// command gets no reply.
QString pleaseWait() { return _(", please wait ..."); }
QString succeeded() { return _(" successfully!"); }
QString failed() { return _(" failed!"); }
QString notDetected()
{
    return _("The device is not detected by WiFi, please check whether the WiFi is connected to a device!");
}

// Ends an operation on every way out of its handler.
class EndpointScope
{
public:
    // Runs the close action once, in the destructor, so it runs however the body returns or
    // throws; copying is deleted so no copy could run it again.
    explicit EndpointScope(std::function<void()> close) : m_close(std::move(close)) {}
    ~EndpointScope() { m_close(); }
    EndpointScope(const EndpointScope &) = delete;
    EndpointScope &operator=(const EndpointScope &) = delete;

private:
    std::function<void()> m_close;
};

} // namespace

void TFKSM_WIFIConfig::showStatusText(const QString &text)
{
    m_statusBar->showText(text);
}

// Clears the pane, then asks for the endpoint. Each refusal shows its box and returns false with
// the controls as they were, and only Opened disables them. A refusal never closes the endpoint:
// on Busy it belongs to the running operation, which would stop taking datagrams if it were
// closed.
bool TFKSM_WIFIConfig::openEndpoint()
{
    showStatusText(QString());
    switch (m_exchange.Open_UDPServer(m_tagCommunication.FtagWireless.FAdapterID)) {
    case WifiModuleExchange::OpenResult::AdapterWithoutAddress:
        ShowPrompt(hdl(),
                   _("The selected wireless network card connection exception, please make sure connection to "
                     "device hotspots and try again!"),
                   _("Prompt"), PromptIcon::Question, PromptButtons::Ok);
        return false;
    case WifiModuleExchange::OpenResult::Busy:
        ShowPrompt(hdl(), _("Is communication, please try again later!"), _("Prompt"), PromptIcon::Information,
                   PromptButtons::Ok);
        return false;
    case WifiModuleExchange::OpenResult::BindFailed:
        ShowPrompt(hdl(), m_exchange.openError(), _("Prompt"), PromptIcon::Warning, PromptButtons::Ok);
        return false;
    case WifiModuleExchange::OpenResult::Opened:
        break;
    }
    const TWireless &wireless = m_tagCommunication.FtagWireless;
    Init_Enablechange(false, wireless.FWireless_Config_Mode, wireless.FWireless_STA_StaIP);
    return true;
}

template <class Body>
void TFKSM_WIFIConfig::operation(const QString &text, Body body)
{
    // The scope is made only after a successful open, so a refused open neither closes nor
    // re-enables anything; made before the body, it closes after whatever the body does.
    if (!openEndpoint())
        return;
    const EndpointScope scope([this] { closeEndpoint(); });
    showStatusText(text + pleaseWait());
    body();
}

// Re-enables the controls from the copy's FWireless_Config_Mode and FWireless_STA_StaIP, which a
// successful read may just have changed.
void TFKSM_WIFIConfig::closeEndpoint()
{
    m_exchange.Close_UDPServer();
    const TWireless &wireless = m_tagCommunication.FtagWireless;
    Init_Enablechange(true, wireless.FWireless_Config_Mode, wireless.FWireless_STA_StaIP);
}

// Shows 3, 2, 1 in the pane, one step apart (1000 ms each with the exchange's default settings),
// while the windows take no input.
void TFKSM_WIFIConfig::countDown()
{
    // The module restarts with its new settings; nothing is taken meanwhile.
    m_exchange.countDown(3, [this](int n) {
        showStatusText(Format(_("Restarting the WiFi module") + _(", please wait(%ds)..."), {n}));
    });
}

// Called only after the module has sent the settings or accepted them, so the program's link
// settings never hold unconfirmed values.
void TFKSM_WIFIConfig::takeIntoProgramSettings()
{
    m_shell.link().FtagWireless.Assign(m_tagCommunication.FtagWireless);
    m_Changed = true;
}

void TFKSM_WIFIConfig::rzbtbtn_WIFIConfig_ReadClick()
{
    const QString text = _("Read the WiFi module configuration information");
    // The lambda runs before operation returns, so the reference to text stays valid; the copy is
    // filled only on WifiRead_OK.
    operation(text, [&] { showRead(text, m_exchange.Read_WifiConfig(m_tagCommunication.FtagWireless)); });
}

// Only OK refreshes the controls and passes the settings on; Unreadable shows its message both as
// a box and in the pane, and any other code reports failure.
void TFKSM_WIFIConfig::showRead(const QString &text, int result)
{
    switch (result) {
    case WifiRead_OK:
        Show_WifiConfig();
        takeIntoProgramSettings();
        showStatusText(text + succeeded());
        break;
    case WifiRead_NoReply:
        showStatusText(notDetected());
        break;
    case WifiRead_Unreadable: {
        const QString unreadable =
            Format(_("Unable to identify the working mode of %s, please update the software!"), {_("WiFi module")});
        ShowPrompt(hdl(), unreadable, _("Prompt"), PromptIcon::Question, PromptButtons::Ok);
        showStatusText(unreadable);
        break;
    }
    default:
        showStatusText(text + failed());
        break;
    }
}

void TFKSM_WIFIConfig::rzbtbtn_WIFIConfig_SetupClick()
{
    // What is sent is what the controls show: they go into the copy first,
    // and the checks look at the copy.
    storeSsid();
    storePassword();
    storePort();
    // A false commit ends the click before any check, so nothing is opened or sent.
    if (!m_apAddress->commit())
        return;
    const TWireless &wireless = m_tagCommunication.FtagWireless;
    // The checks read the copy, except the secret, which comes straight from the combo box index.
    switch (checkBeforeSend(wireless.FWireless_AP_SSID, cbb_WIFI_AP_Secret->currentIndex(),
                            wireless.FWireless_AP_Password)) {
    case WifiSendCheck::EmptySsid:
        ShowPrompt(hdl(), _("SSID(KSM-WiFi-C1) can not be empty!"), _("Prompt"), PromptIcon::Question,
                   PromptButtons::Ok);
        return;
    case WifiSendCheck::ShortPassword:
        ShowPrompt(hdl(), _("The password in AP mode must be longer than or equal to 8 in the current secret!"),
                   _("Prompt"), PromptIcon::Question, PromptButtons::Ok);
        return;
    case WifiSendCheck::OK:
        break;
    }

    const QString text = Format(_("Set WiFi configuration information of %s"), {_("video processor")});
    operation(text, [&] {
        // wireless refers to the dialog's copy, so what is written is what the store calls just
        // put there.
        if (m_exchange.Write_WifiConfig(wireless) != WifiWrite_Accepted) {
            showStatusText(text + failed());
            return;
        }
        // The count-down runs before the success box and the settings hand-over, and the endpoint
        // stays open through all of it until the body returns.
        countDown();
        const QString done = text + succeeded();
        showStatusText(done);
        ShowPrompt(hdl(),
                   done + QStringLiteral("\r\n") +
                       Format(_("Please check the computer wireless network card connection, and then connect to %s!"),
                              {_("video processor")}),
                   _("Prompt"), PromptIcon::Question, PromptButtons::Ok);
        takeIntoProgramSettings();
    });
}

void TFKSM_WIFIConfig::rzbtbtn_WIFI_CheckVersionClick()
{
    // Cleared before the open, so a refused open or a failed query leaves the list empty.
    lst_Upgrade_VersionList->clear();
    const QString text = Format(_("Query the %s firmware information"), {_("WiFi module")});
    operation(text, [&] {
        tag_KSMVersion version;
        const int result = m_exchange.Read_WifiVersion(version, m_shell.environment().now().date().year());
        showVersion(text, result, version);
    });
}

// The list is filled only when the reply parsed and names the Wi-Fi module's type; another type
// leaves it empty.
void TFKSM_WIFIConfig::showVersion(const QString &text, int result, const tag_KSMVersion &version)
{
    switch (result) {
    case WifiVersion_NoReply:
        showStatusText(notDetected());
        break;
    case WifiVersion_OK:
        if (version.KSM_Type == WifiModuleType) {
            lst_Upgrade_VersionList->addItem(_("WiFi module") + QStringLiteral(":  ") + WifiModuleName);
            lst_Upgrade_VersionList->addItem(_("Version") + QStringLiteral(":  ") + version.KSM_Version);
            showStatusText(text + succeeded());
        } else {
            showStatusText(
                Format(_("Unable to identify the %s model, please update the software!"), {_("WiFi module")}));
        }
        break;
    default:
        showStatusText(text + failed());
        break;
    }
}

void TFKSM_WIFIConfig::rzgrp_WIFI_SetItems0Click()
{
    const QString text = _("Restarting the WiFi module");
    operation(text, [&] {
        // The count-down follows only an answered restart.
        if (!m_exchange.Restart_Module()) {
            showStatusText(text + failed());
            return;
        }
        countDown();
        showStatusText(text + succeeded());
    });
}

void TFKSM_WIFIConfig::rzgrp_WIFI_SetItems1Click()
{
    const QString text = _("Restore the factory setting of WiFi module");
    // Unlike a restart, a restore is not followed by a count-down.
    operation(text, [&] { showStatusText(text + (m_exchange.Restore_Module() ? succeeded() : failed())); });
}
