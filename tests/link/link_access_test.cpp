/*
 * Checks how a request for the link is arbitrated against a running job. The fixture swaps in a
 * fake clock and pause through LinkArbitrationTiming, and a recording prompt service, so each test
 * can see the pauses taken, the abort flag and any message shown. A running job is faked by
 * setting FbBusy and FPriority, and the fake pause ends it once the clock passes jobEndsAfterMs.
 * TearDown restores the default timing and clears the prompt service, so later tests start from
 * the real ones.
 */
#include "recording_sink.h"

#include "link/link_access.h"
#include "link/link_settings.h"
#include "link/prompt_service.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct RecordedPrompt {
    TWindowHandle owner;
    QString text;
    QString caption;
    PromptIcon icon;
};

// Records each prompt and answers Ok at once, so a refusal that shows a message never blocks and
// the tests can check its owner, text, caption and icon.
class RecordingPrompts : public PromptService
{
public:
    std::vector<RecordedPrompt> shown;
    PromptAnswer showPrompt(TWindowHandle owner, const QString &text, const QString &caption,
                            PromptIcon icon, PromptButtons) override
    {
        shown.push_back({owner, text, caption, icon});
        return PromptAnswer::Ok;
    }
};

// A fake clock that only moves when the arbitration pauses; the running job
// ends after `jobEndsAfterMs` of waiting (never when negative).
class ArbitrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shared.LinkAbortRequest = false;
        shared.LinkArbitrationBusy = false;
        SetPromptService(&prompts);
        LinkWaitTiming &t = LinkArbitrationTiming();
        t.clock = [this] { return now; };
        // Each pause is logged, notes whether the abort flag was up during a wait, and advances
        // the clock; once the clock reaches jobEndsAfterMs the job is marked done. With now at
        // 1000 and the end at 1035, the fourth 10 ms pause brings the clock to 1040 and ends the
        // job.
        t.pause = [this](std::uint32_t ms) {
            pauses.push_back(ms);
            abortSeenWhileWaiting = abortSeenWhileWaiting || shared.LinkAbortRequest;
            now += ms;
            if (jobEndsAfterMs >= 0 && now >= jobEndsAfterMs) {
                link.FbBusy = false;
                link.FPriority = ptNone;
            }
            if (onPause)
                onPause();
        };
    }
    void TearDown() override
    {
        // The fake clock and pause capture this fixture, so the default timing has to be back in
        // place before the fixture is destroyed.
        LinkArbitrationTiming() = DefaultLinkWaitTiming();
        SetPromptService(nullptr);
        shared.LinkAbortRequest = false;
    }

    void jobRuns(TPriorityType p)
    {
        link.FbBusy = true;
        link.FPriority = p;
    }

    TLinkShared shared;
    TCommunication link{shared};
    RecordingPrompts prompts;
    std::int64_t now = 1000;
    std::int64_t jobEndsAfterMs = -1;
    std::vector<std::uint32_t> pauses;
    bool abortSeenWhileWaiting = false;
    std::function<void()> onPause;
    RecordingSink window; // the window that asks
};

} // namespace

// A false answer means the link is free, and asking also lowers an abort flag that was left
// raised.
TEST_F(ArbitrationTest, IdleLinkIsFreeAndClearsTheAbortFlag)
{
    shared.LinkAbortRequest = true;
    EXPECT_FALSE(RequestLinkAccess(link, window.hdl()));
    EXPECT_FALSE(shared.LinkAbortRequest);
    EXPECT_EQ(link.FPriority, ptNone);
    EXPECT_FALSE(shared.LinkArbitrationBusy);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ArbitrationTest, ReadBackTimerIsRefusedSilentlyByAnyRunningJob)
{
    for (TPriorityType running : {ptNormal, ptLow}) {
        jobRuns(running);
        EXPECT_TRUE(ArbitrateLink(link, window.hdl(), ptLow));
    }
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(pauses.empty());
    EXPECT_FALSE(shared.LinkArbitrationBusy);
}

TEST_F(ArbitrationTest, UserRequestDuringAUserJobIsRefusedWithOneMessage)
{
    jobRuns(ptNormal);
    EXPECT_TRUE(RequestLinkAccess(link, window.hdl()));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].owner, window.hdl());
    EXPECT_EQ(prompts.shown[0].text, "Is communication, please try again later!");
    EXPECT_EQ(prompts.shown[0].caption, "Prompt");
    EXPECT_EQ(prompts.shown[0].icon, PromptIcon::Information);

    // Without a window nothing is shown.
    EXPECT_TRUE(RequestLinkAccess(link, TWindowHandle{}));
    EXPECT_EQ(prompts.shown.size(), 1u);
}

TEST_F(ArbitrationTest, UserRequestWaitsForTheReadBackToStop)
{
    jobRuns(ptLow);
    jobEndsAfterMs = now + 35;
    EXPECT_FALSE(RequestLinkAccess(link, window.hdl()));
    EXPECT_TRUE(abortSeenWhileWaiting);
    EXPECT_FALSE(shared.LinkAbortRequest);
    // Four 10 ms polls, then the 20 ms pause after the read-back ended.
    EXPECT_EQ(pauses, (std::vector<std::uint32_t>{10, 10, 10, 10, 20}));
    EXPECT_TRUE(prompts.shown.empty());
}

// jobEndsAfterMs stays negative, so the job never ends; the wait gives up after 6000 pauses and
// answers busy without showing a message.
TEST_F(ArbitrationTest, ReadBackThatNeverEndsMakesTheRequestBusyAfterTheLimit)
{
    jobRuns(ptLow);
    EXPECT_TRUE(RequestLinkAccess(link, window.hdl()));
    EXPECT_TRUE(shared.LinkAbortRequest); // stays raised
    EXPECT_EQ(pauses.size(), 6000u);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_FALSE(shared.LinkArbitrationBusy);
}

TEST_F(ArbitrationTest, ReEnteredArbitrationAnswersFreeAtOnce)
{
    jobRuns(ptLow);
    jobEndsAfterMs = now + 30;
    int innerAnswers = 0;
    bool inner = true;
    // The first pause of the outer wait runs an inner ArbitrateLink while the arbitration is still
    // in progress; adding 1 records a free answer, adding 100 a refusal.
    onPause = [&] {
        if (inner) {
            inner = false;
            innerAnswers += ArbitrateLink(link, window.hdl(), ptNormal) ? 100 : 1;
        }
    };
    EXPECT_FALSE(RequestLinkAccess(link, window.hdl()));
    EXPECT_EQ(innerAnswers, 1);
}

// Unlike RequestLinkAccess on an idle link, WaitLinkIdle leaves the abort flag raised.
TEST_F(ArbitrationTest, WaitLinkIdleOnAnIdleLinkReturnsAtOnceWithTheFlagRaised)
{
    EXPECT_TRUE(WaitLinkIdle(link));
    EXPECT_TRUE(shared.LinkAbortRequest);
    EXPECT_TRUE(pauses.empty());
}
