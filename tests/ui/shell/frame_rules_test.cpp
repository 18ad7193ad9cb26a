#include "ui/shell/frame_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameRules, CloseWhileAJobRuns)
{
    EXPECT_EQ(closeDecision(false, SendType_KSM_UpdateFirmware), CloseDecision::Close);
    EXPECT_EQ(closeDecision(true, SendType_KSM_UpdateFirmware), CloseDecision::Refuse);
    EXPECT_EQ(closeDecision(true, SendType_KSM_SetupParas), CloseDecision::Refuse);
    for (TSendType other : {SendType_KSM_ReadParas, SendType_KSM_Connecting, SendType_KSM_ReadBack,
                            SendType_KSM_WriteComPara, SendType_KSM_WIFIConfig})
        EXPECT_EQ(closeDecision(true, other), CloseDecision::Defer) << int(other);
}

TEST(FrameRules, UserModePanelHeight)
{
    tag_KSM_Info twelve;
    twelve.User_Count = 12;
    tag_KSM_Info unreported;
    tag_KSM_Info many;
    many.User_Count = 3;
    const struct {
        int button;
        const tag_KSM_Info *info;
        int scrollBox;
        int expected;
    } cases[] = {
        {28, &twelve, 100, 12 * 28},
        {28, &twelve, 500, 500},    // never lower than the scroll box
        {28, &unreported, 100, 8 * 28},
        {28, nullptr, 100, 8 * 28}, // no entry for the device
        {30000, &many, 0, 24464},   // the product is taken as a 16-bit value
    };
    for (const auto &c : cases)
        EXPECT_EQ(userModePanelHeight(c.button, c.info, c.scrollBox), c.expected);
}

} // namespace
