#pragma once

// TFKSM_Communication: the modal dialog "Communication setting", where the
// operator chooses how the computer reaches the processors (serial port,
// Ethernet adapter in the direct-link or fixed-IP role, Wi-Fi adapter),
// starts a search ("Connect"), picks the cascade address the pages work on
// and "Apply to all device", and opens the IP configuration and Wi-Fi module
// dialogs.
//
// The dialog keeps no copy of the link settings: each control writes the
// program's link settings (MainShell::link()) and the link fields of the
// device list at once, and any change makes the device count as unconnected
// until the next search (Set_CommChanged). While a job runs the worker
// disables the link controls through Init_Enablechange; a change made while
// the background read-back runs first stops the read-back
// (RequestLinkAccess), and a refused change shows the stored value again.
//
// Its search is sent with its own handle, so its results come to its
// WMCommunicate; the main window forwards an automatic connection's results
// to it as well while it is open. It refuses to close while its search (or
// a forwarded one) runs and then closes itself at the search's end.
//
// What the opener does (the main window's "Connect device" and
// "Communication setting"): make it with the shell, give it the program's
// icon, set m_Handle and m_Enabled (false while a job of normal priority
// runs), exec(); afterwards, outside demo mode, take over m_ApplyAll, the
// text and font colour of rzstspn_CommunicationInfo and the connected state.
// While it exists, the worker's enable calls reach Init_Enablechange
// (false; true; true) and a forwarded connection's results WMCommunicate.

#include "ui/connection/connection_assembler.h"
#include "ui/connection/link_dialog.h"

#include <array>

class DialogStatusBar;
class MainShell;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;
class SpinEdit;
class TAddressEditGroup;

class TFKSM_Communication : public LinkDialog<SinkDialog>
{
    Q_OBJECT

public:
    explicit TFKSM_Communication(MainShell &shell, QWidget *parent = nullptr);
    ~TFKSM_Communication() override;

    // Set by the opener before the dialog is shown.
    TWindowHandle m_Handle; // the window that receives the main window's results
    bool m_Enabled = true;      // the link may be used now
    // "Apply to all device": the main window takes it over when the dialog
    // closes.
    bool m_ApplyAll = false;

    // The enable rule of the link controls.
    void Init_Enablechange(bool bEnable);
    // Every link-setting change ends here: the device counts as unconnected.
    void Set_CommChanged();
    // The theme's colours; the media buttons' highlight.
    void Init_InterfaceColor();
    // Fills every control from the link settings and the device list.
    void Show_Communication();
    // The checks of the two device address groups (0 Enter, 1 Exit).
    void Check_NetIPAddress(int flag);
    void Check_WifiIPAddress(int flag);

    // Result messages of the dialog's search and of a forwarded one.
    void WMCommunicate(const tag_SendStatus &status, const TJobRecord &record) override;

    void retranslateComponent() override;

    // Closing was refused during a search; the dialog closes at its end.
    bool closeDeferred() const { return m_closestate; }

    // The status pane the main window copies when the dialog closed.
    QLabel *rzstspn_CommunicationInfo = nullptr;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    // The Ethernet and the Wi-Fi side: adapter list and address, the device
    // end with its address octets, port and configuration button.
    struct Side {
        bool wireless = false;
        QComboBox *card = nullptr;
        QLineEdit *cardAddress = nullptr;
        QGroupBox *deviceEnd = nullptr;
        TAddressEditGroup *address = nullptr;
        SpinEdit *port = nullptr;
        QPushButton *configure = nullptr;
    };

    void buildForm();
    void buildSerialPanel(QWidget *panel);
    void buildSide(QWidget *panel, Side &side);
    void wireDeviceEnds();

    // Handlers.
    void rztb_SerialClick();
    void rztb_NetworkClick();
    void rztb_WIFIClick();
    void radbtn_Net_Mode_APClick();
    void radbtn_Net_Mode_STAClick();
    void cbb_Serial_portChange();
    void cbb_Net_cardChange();
    void cbb_WiFi_CardChange();
    void RzSpinEditEx_Net_PortExit();
    void RzSpinEditEx_WIFI_PortExit();
    void addressListChange(QComboBox *list);
    void applyAllClick(QCheckBox *box);
    void rztb_ConnectClick();
    void rzbtbtn_Net_ConfigClick();
    void rzbtbtn_WIFI_ConfigClick();

    // Steps shared by the handlers.
    bool linkWritable();
    void chooseSerialPort(const QString &wanted);
    QString &adapterId(const Side &side);
    Byte &adapterOrd(const Side &side);
    void refillAdapters(const Side &side);
    void adapterChange(const Side &side);
    void switchToNetwork(const Side &side);
    void chooseNetRole(Net_Mode role);
    template <class Dialog>
    void openConfiguration(const Side &side);
    QToolButton *mediumButton(KSM_Comm_Mode medium) const;
    void putBackMedium();
    void showMedium(KSM_Comm_Mode medium);
    void Reset_CommModeColor(KSM_Comm_Mode medium);
    void showNetRole();
    void fillDeviceEnd(const Side &side);
    void hideAddressControls(KSM_Comm_Mode medium);
    void applySearchEnd(const SearchEnd &end);
    void showModelText();

    MainShell &m_shell;
    ConnectionAssembler m_assembler;
    bool m_closestate = false;
    // A search this dialog staged has not delivered its final item yet.
    bool m_searchHeld = false;

    QLineEdit *edt_Device = nullptr;
    QToolButton *rztb_Serial = nullptr;
    QToolButton *rztb_Network = nullptr;
    QToolButton *rztb_WIFI = nullptr;
    QComboBox *cbb_Serial_port = nullptr;
    QRadioButton *radbtn_Net_Mode_AP = nullptr;
    QRadioButton *radbtn_Net_Mode_STA = nullptr;
    Side m_net{false};
    Side m_wifi{true};
    QToolButton *rztb_Connect = nullptr;
    QProgressBar *rzprgrsts_Progress = nullptr;
    DialogStatusBar *m_statusBar = nullptr;

    // The "Address" label, address list and "Apply to all device" box of
    // each medium, by KSM_Comm_Mode.
    struct AddressRow {
        QLabel *label = nullptr;
        QComboBox *list = nullptr;
        QCheckBox *applyAll = nullptr;
    };
    std::array<AddressRow, 3> m_addressRows{};
};
