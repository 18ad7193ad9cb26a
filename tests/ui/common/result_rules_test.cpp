// What the status bar shows for a result message, and which open dialogs a
// job's messages go to.

#include "ui/common/result_rules.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(ResultRules, StatusViewOfAMessage)
{
    tag_SendStatus status;
    status.szMessagestr = QStringLiteral("Writing");
    status.szPercentstr = QStringLiteral("42%");
    const struct {
        bool percent;
        bool progress;
        std::uint32_t value;
        int shown;
    } cases[] = {
        {true, true, 42, 42},
        {false, true, 42, 42},          // the bar keeps its place without the percent pane
        {true, false, 42, 42},
        {false, true, 0x10000 + 7, 7},  // only the low 16 bits count
        {false, true, 0xFFFF, 100},     // never beyond a full bar
    };
    for (const auto &c : cases) {
        status.bPercentEnable = c.percent;
        status.bShowProgress = c.progress;
        status.nPercentValue = c.value;
        const StatusView view = statusViewFor(status, seKSMSetupErr, true);
        EXPECT_EQ(view.text, QStringLiteral("Writing"));
        EXPECT_EQ(view.colour, StatusColour::Alert);
        EXPECT_EQ(view.percentShown, c.percent);
        EXPECT_EQ(view.percentText, c.percent ? QStringLiteral("42%") : QString());
        EXPECT_EQ(view.progressShown, c.progress);
        EXPECT_EQ(view.progress, c.shown) << c.value;
    }
    // The job's last message comes after the busy flag was cleared: a
    // failure still reads as one, a success as any message.
    EXPECT_EQ(statusViewFor(status, seKSMSetupErr, false).colour, StatusColour::Alert);
    EXPECT_EQ(statusViewFor(status, seOK, false).colour, StatusColour::Theme);
    EXPECT_EQ(statusViewFor(status, seSocketError, true).colour, StatusColour::Unchanged);
}

TEST(ResultRules, ForwardingByJobKind)
{
    using D = DialogSlotId;
    const std::map<TSendType, std::vector<D>> expected = {
        {SendType_KSM_Connecting, {D::Communication}},
        {SendType_KSM_IPConfig, {D::NetConfig}},
        {SendType_KSM_Netsearch, {D::NetConfig}},
        {SendType_KSM_ReadParas, {D::TAKE, D::USB}},
        {SendType_KSM_WriteComPara, {D::TAKE, D::USB}},
        {SendType_KSM_Timing, {D::Schedule}},
        {SendType_KSM_WriteSchedule, {D::Schedule}},
        {SendType_KSM_ReadSchedule, {D::Schedule}},
        {SendType_KSM_WriteCustName, {D::CustomName}},
        {SendType_KSM_ReadCustName, {D::CustomName}},
    };
    for (int kind = SendType_KSM_Connecting; kind <= SendType_KSM_ReadUSBList; ++kind) {
        const auto job = static_cast<TSendType>(kind);
        const auto it = expected.find(job);
        const std::vector<D> want = it == expected.end() ? std::vector<D>{} : it->second;
        EXPECT_EQ(forwardTargetsFor(job), want) << kind;
    }
}

} // namespace
