/*
 * Checks the mapping between a link object and its saved-settings record: a new link maps to a
 * default record, and applying a record and reading it back gives the same record, while fields
 * the record does not hold stay as they were on the link.
 */
#include "link/link_settings_file.h"

#include <gtest/gtest.h>

// A new link object and a new record agree, so fields the file does not
// hold keep the link object's values at creation.
TEST(LinkSettingsFile, NewObjectAndNewRecordAgree)
{
    TLinkShared linkShared;
    const TCommunication link{linkShared};
    EXPECT_EQ(SavedLinkSettingsOf(link), SavedLinkSettings());
}

TEST(LinkSettingsFile, StoredFieldsCopyBothWaysAndNothingElse)
{
    SavedLinkSettings saved;
    saved.KSM_Comm_Mode = WIFI_connect;
    saved.tagKSMPort.szComPort = QStringLiteral("/dev/ttyUSB1");
    saved.tagNetwork.AdapterID = QStringLiteral("\\Decive\\NPF_eth0");
    saved.tagNetwork.Network_Mode = Net_connect_STA;
    saved.tagNetwork.Network_IP = QStringLiteral("10.0.0.5");
    saved.tagNetwork.Network_Port = 0;
    saved.tagNetwork.Network_MACAddr = QStringLiteral("00-11-22-33-44-55");
    saved.tagWireless.Wireless_Config_Mode = 3;
    saved.tagWireless.Wireless_AP_Password = QStringLiteral("pw1");
    saved.tagWireless.Wireless_STA_Password = QStringLiteral("pw2");
    saved.tagWireless.Wireless_AP_DefaultPassword = QStringLiteral("pw3");
    saved.tagWireless.Wireless_STA_StaIP = true;
    saved.tagWireless.Wireless_STA_Port = 7;

    TLinkShared linkShared;
    TCommunication link{linkShared};
    // Both values differ from the defaults and neither is held by the record, so their survival
    // shows that ApplySavedLinkSettings writes only stored fields.
    link.FtagKSMPort.FnComBaud = 9600;
    link.FtagWireless.FWireless_AP_MAC = QStringLiteral("kept");
    ApplySavedLinkSettings(link, saved);
    EXPECT_EQ(SavedLinkSettingsOf(link), saved);
    EXPECT_EQ(link.FKSM_Comm_Mode, WIFI_connect);
    EXPECT_EQ(link.FtagKSMPort.FnComBaud, 9600u);
    EXPECT_EQ(link.FtagWireless.FWireless_AP_MAC, QStringLiteral("kept"));
    // The broadcast port is not stored either and keeps its default of 5008.
    EXPECT_EQ(link.FtagNetwork.FBroadcast_Port, 5008);
}
