#pragma once

// TFKSM_NetConfig: the modal dialog "IP configuration". It reads ("Retrieval")
// and sets ("Send") the IP address, subnet mask, gateway and port of a
// processor on the Ethernet, by broadcast from the chosen wired adapter.
//
// It works on its own copy of the link settings, m_tagCommunication, which
// the opener (the connection dialog's "IP configuration") assigns from the
// program's link settings before it shows the dialog; its requests run on
// that copy in the direct-link role and are sent with the dialog's own
// handle, so their results come to its WMCommunicate. What a processor
// confirms or reports goes into the program's Ethernet settings (keeping
// their role) and sets m_Changed, which the opener reads after the dialog
// closed.
//
// The worker runs a request on the copy itself, so the dialog refuses to
// close from the moment a request is staged until its final item arrived,
// and then closes itself if a close was asked meanwhile; a second request
// refused meanwhile changes none of that. The copy is lent to the worker,
// which keeps a share of it until the job has ended, so however the dialog
// goes (its opener ends, the program quits) the job never runs on freed
// settings. While it exists, the worker's enable calls reach
// Init_Enablechange (false; true; true).

#include "link/link_settings.h"
#include "model/job_text.h"
#include "ui/connection/link_dialog.h"
#include "ui/common/result_router.h"

#include <memory>

class DialogStatusBar;
class MainShell;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SpinEdit;
class TAddressEditGroup;

class TFKSM_NetConfig : public LinkDialog<SinkDialog>, public ResultReceiver
{
    Q_OBJECT

private:
    // Made before m_tagCommunication, which names it.
    std::shared_ptr<TCommunication> m_lentLink;

public:
    explicit TFKSM_NetConfig(MainShell &shell, QWidget *parent = nullptr);
    ~TFKSM_NetConfig() override;

    // The dialog's own link settings, shared with the job they are lent to.
    TCommunication &m_tagCommunication;
    Byte m_NicOrd = 0;       // the chosen entry of the session's WiredAdapters
    bool m_Changed = false;  // a processor confirmed or reported settings
    bool m_Enabled = true;

    // Adapter list and "Device IP configuration" enabled or not.
    void Init_Enablechange(bool bEnable);
    // Fills the adapter list and the edits from the copy.
    void Show_NetConfig();
    void Init_InterfaceColor();
    // The checks of the three address groups (0 Enter, 1 Exit).
    void Check_IPAddress(int flag);
    void Check_Subnet(int flag);
    void Check_Gateway(int flag);

    // Result messages of the dialog's requests.
    void WMCommunicate(const tag_SendStatus &status, const TJobRecord &record) override;

    bool closeDeferred() const { return m_closestate; }
    QLabel *rzstspn_CommunicationInfo = nullptr;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    DialogStatusBar *m_statusBar = nullptr;

    // ResultReceiver: the typed items of the dialog's results.
    void showStatus(const tag_SendStatus &status) override;
    void onIPConfig(const tag_Network_IPConfig &record) override;
    void onSearchInfo(const tag_Net_SearchInfo &record) override;
    void onFinalResult(TSendResult result) override;

    void buildForm();
    void cbb_Net_cardChange();
    void RzSpinEditEx_Net_PortExit();
    void rzbtbtn_IPConfig_SetupClick();
    void rzbtbtn_Net_searchClick();
    bool sendRequest(TSendType kind, const TJobText &text, Word sign);
    void takeReported(const QString &ip, const QString &subnet, const QString &gateway, std::uint32_t port);
    bool requestRunning() const;

    MainShell &m_shell;
    bool m_closestate = false;
    // A request of this dialog is staged or running on the copy.
    bool m_requestHeld = false;

    QComboBox *cbb_Net_card = nullptr;
    QLineEdit *edt_Net_IP_Addr = nullptr;
    QGroupBox *rzgrpbx_Net_IPConfig = nullptr;
    TAddressEditGroup *m_ip = nullptr;
    TAddressEditGroup *m_subnet = nullptr;
    TAddressEditGroup *m_gateway = nullptr;
    SpinEdit *RzSpinEditEx_Net_Port = nullptr;
    QPushButton *rzbtbtn_Net_search = nullptr;
    QPushButton *rzbtbtn_IPConfig_Setup = nullptr;
};
