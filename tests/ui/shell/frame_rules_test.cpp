/*
 * Checks two frame rules through tables. closeDecision picks how a close is handled from whether a
 * link job is communicating and which job runs. userModePanelHeight sizes the user-mode panel from
 * a button height, the device's info and the scroll box height.
 */
#include "ui/shell/frame_rules.h"

#include <gtest/gtest.h>

namespace {

// With no communication every job closes. While communicating, a firmware update or a parameter
// setup refuses the close, and reads, connecting, port writes and Wi-Fi setup put it off.
TEST(FrameRules, CloseWhileAJobRuns)
{
    const struct {
        bool communicating;
        TSendType job;
        CloseDecision expected;
    } cases[] = {
        {false, SendType_KSM_UpdateFirmware, CloseDecision::Close},
        {false, SendType_KSM_ReadBack, CloseDecision::Close},
        {true, SendType_KSM_UpdateFirmware, CloseDecision::Refuse},
        {true, SendType_KSM_SetupParas, CloseDecision::Refuse},
        // The read-back has no final result to wait for.
        {true, SendType_KSM_ReadBack, CloseDecision::StopReadBack},
        {true, SendType_KSM_ReadParas, CloseDecision::Defer},
        {true, SendType_KSM_Connecting, CloseDecision::Defer},
        {true, SendType_KSM_WriteComPara, CloseDecision::Defer},
        {true, SendType_KSM_WIFIConfig, CloseDecision::Defer},
    };
    for (const auto &c : cases)
        EXPECT_EQ(closeDecision(c.communicating, c.job), c.expected) << int(c.job);
}

TEST(FrameRules, UserModePanelHeight)
{
    tag_KSM_Info twelve;
    twelve.User_Count = 12;
    // Left default-built, so its count counts as unreported; like a null entry it gives eight
    // rows.
    tag_KSM_Info unreported;
    tag_KSM_Info many;
    // With a button of 30000, 3 rows give 90000, which wraps to 90000 - 65536 = 24464.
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
