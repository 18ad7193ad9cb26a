#include "ui/common/frame_rules.h"

#include <gtest/gtest.h>

namespace {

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
    tag_KSM_Info unreported;
    tag_KSM_Info many;
    many.User_Count = 3;
    const struct {
        int button;
        const tag_KSM_Info *info;
        int expected;
    } cases[] = {
        {28, &twelve, 12 * 28},
        {28, &unreported, 8 * 28},
        {28, nullptr, 8 * 28}, // no entry for the device
        {30000, &many, 24464}, // the product is taken as a 16-bit value
    };
    for (const auto &c : cases)
        EXPECT_EQ(userModePanelHeight(c.button, c.info), c.expected);
}

// The first size on the screens the window meets: the designed 1280 x 800
// where there is room, the free area less the frame where there is not, and
// never below the window's minimum.
TEST(FrameRules, FirstWindowGeometryFitsTheScreen)
{
    const QSize designed(1280, 800);
    const QSize minimum(960, 560);
    const QMargins frame(4, 30, 4, 4);
    const struct {
        const char *screen;
        QRect available;
        QRect expected;
        bool inside; // the window with its frame inside the free area
    } cases[] = {
        // A 1366 x 768 laptop with a 40-pixel panel at the bottom.
        {"1366x768", QRect(0, 0, 1366, 728), QRect(43, 30, 1280, 694), true},
        // 1920 x 1080 at 150 %: 1280 x 720 device-independent, a panel of 32.
        {"1920x1080@1.5", QRect(0, 0, 1280, 688), QRect(4, 30, 1272, 654), true},
        // A large screen with a panel at the top: the designed size, centred.
        {"2560x1440", QRect(0, 27, 2560, 1413), QRect(640, 27 + 289 + 30, 1280, 800), true},
        // A second screen to the right of the first.
        {"second 1920x1080", QRect(1920, 0, 1920, 1080), QRect(1920 + 320, 123 + 30, 1280, 800), true},
        // Smaller than the minimum: the minimum, from the area's top left.
        {"800x600", QRect(0, 0, 800, 600), QRect(4, 30, 960, 566), false},
    };
    for (const auto &c : cases) {
        const QRect got = firstWindowGeometry(designed, minimum, c.available, frame);
        EXPECT_EQ(got, c.expected) << c.screen;
        EXPECT_EQ(c.available.contains(got.marginsAdded(frame)), c.inside) << c.screen;
    }
}

} // namespace
