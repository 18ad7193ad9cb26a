// The plain rules of the link dialogs: enable rules, the model line, the
// device an address item names, and the opener's comparison.

#include "model/device_lookup.h"
#include "model/model_state_guard.h"
#include "ui/connection/dialog_rules.h"

#include <gtest/gtest.h>

// With enable false every flag is off whatever the medium and role. Otherwise the first flag is on
// and the rest follow the medium, as the rows trace: serial turns on the second, Net as AP the
// third, Net as STA the third and fourth, and WIFI the fifth and sixth.
TEST(DialogRules, TheConnectionDialogsEnableRule)
{
    struct Case {
        bool enable;
        KSM_Comm_Mode medium;
        Net_Mode role;
        CommunicationEnables on;
    };
    const Case cases[] = {
        {false, Net_connect, Net_connect_STA, {}},
        {true, Serial_connect, Net_connect_STA, {true, true, false, false, false, false}},
        {true, Net_connect, Net_connect_AP, {true, false, true, false, false, false}},
        {true, Net_connect, Net_connect_STA, {true, false, true, true, false, false}},
        {true, WIFI_connect, Net_connect_STA, {true, false, false, false, true, true}},
    };
    for (const Case &c : cases) {
        // The rows share one EXPECT_EQ, so the trace names the row that failed.
        SCOPED_TRACE(testing::Message() << c.enable << ' ' << c.medium << ' ' << c.role);
        EXPECT_EQ(communicationEnables(c.enable, c.medium, c.role), c.on);
    }
}

TEST(DialogRules, TheWifiDialogsEnableRule)
{
    // Disabled gives all three flags off, even with the other two arguments at values that turn
    // flags on below.
    EXPECT_EQ(wifiEnables(false, 2, 2), WifiEnables{});
    EXPECT_EQ(wifiEnables(true, 2, 0), (WifiEnables{true, true, false})); // "OPEN": no password
    // With the second argument 2, a third argument of 3 adds the third flag; with 1 only the first
    // flag stays, whatever the third.
    EXPECT_EQ(wifiEnables(true, 2, 3), (WifiEnables{true, true, true}));
    EXPECT_EQ(wifiEnables(true, 1, 3), (WifiEnables{true, false, false}));
}

TEST(DialogRules, TheModelLine)
{
    struct Case {
        bool demo;
        const char *demoName;
        const char *name;
        std::optional<QString> shown;
    };
    // Outside demo mode the name shows as it is, "Unconnected" too. In demo mode "Hall 2" gets " (
    // Demo mode )" appended, while an empty, "Unconnected" or "Unknown" demo name gives no line at
    // all.
    const Case cases[] = {
        {false, "", "Cascader", QString("Cascader")},
        {false, "", "Unconnected", QString("Unconnected")},
        {true, "Hall 2", "Hall 2", QString("Hall 2 ( Demo mode )")},
        {true, "", "Cascader", std::nullopt},
        {true, "Unconnected", "Cascader", std::nullopt},
        {true, "Unknown", "Cascader", std::nullopt},
    };
    for (const Case &c : cases) {
        // A default range with only the two names set, so nothing else in it can change the line.
        tag_KSMRange range;
        range.Demo_Name = c.demoName;
        range.KSM_Name = c.name;
        EXPECT_EQ(deviceTypeText(c.demo, range), c.shown) << c.demo << ' ' << c.demoName;
    }
}

class AddressItemTest : public ModelStateTest
{
};

TEST_F(AddressItemTest, AnAddressItemNamesTheDeviceOfThatAddress)
{
    // Cleared first so the list holds just addresses 1, 2 and 4, at indexes 0, 1 and 2.
    session().DeviceList->KSM_DatasClear();
    for (Word address : {1, 2, 4}) {
        auto device = std::make_unique<TKSM_Data>();
        device->Address_No = static_cast<Byte>(address);
        session().DeviceList->AddKSM_Data(std::move(device));
    }
    // The item text is an address and the answer is the index of its device: "4" gives 2. An
    // unknown address gives 0, and so does any address without cascading, so 0 is also what a miss
    // comes to.
    EXPECT_EQ(deviceIndexOfAddress(session(), "4", true), 2);
    EXPECT_EQ(deviceIndexOfAddress(session(), "2", true), 1);
    EXPECT_EQ(deviceIndexOfAddress(session(), "5", true), 0); // nobody has it
    EXPECT_EQ(deviceIndexOfAddress(session(), "4", false), 0); // without cascading
}

TEST(DialogRules, TheOpenersComparison)
{
    // The adapter, address and port the opener saw before the dialog ran.
    const DeviceEndBefore before{"eth0", "192.168.1.10", 5008};
    // Equal values with the fifth argument false count as unchanged. Each row below alters exactly
    // one thing, and each alone counts as a change.
    EXPECT_FALSE(deviceEndChanged(before, "eth0", "192.168.1.10", 5008, false));
    EXPECT_TRUE(deviceEndChanged(before, "", "192.168.1.10", 5008, false)); // the adapter is gone
    EXPECT_TRUE(deviceEndChanged(before, "eth0", "192.168.1.11", 5008, false));
    EXPECT_TRUE(deviceEndChanged(before, "eth0", "192.168.1.10", 5009, false));
    EXPECT_TRUE(deviceEndChanged(before, "eth0", "192.168.1.10", 5008, true));
}
