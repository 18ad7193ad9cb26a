// The network search command with more than one processor answering: the
// operator is asked, through the prompt service, to disconnect the others,
// and the first answer is still taken.

#include "net_peers.h"
#include "recording_sink.h"
#include "search_reply.h"

#include "link/adapters.h"
#include "link/cmd_network.h"
#include "link/command_support.h"
#include "link/link_settings.h"
#include "link/net_transport.h"
#include "link/prompt_service.h"
#include "model/session.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the prompt service. It records each prompt's owner, text, caption and icon, and
// answers Ok at once, so a search never waits on an operator.
class RecordingPrompts : public PromptService
{
public:
    struct Shown {
        TWindowHandle owner;
        QString text;
        QString caption;
        PromptIcon icon;
    };
    std::vector<Shown> shown;
    // The buttons are not recorded; every prompt gets the same answer whatever buttons it offers.
    PromptAnswer showPrompt(TWindowHandle owner, const QString &text, const QString &caption,
                            PromptIcon icon, PromptButtons) override
    {
        shown.push_back({owner, text, caption, icon});
        return PromptAnswer::Ok;
    }
};

class SearchPrompt : public ::testing::Test
{
protected:
    // Clears any abort request left over and points the session at this fixture's timing. It
    // zeroes the frame interval and the write pause, then installs the recording prompts for the
    // search to use.
    void SetUp() override
    {
        shared.LinkAbortRequest = false;
        shared.SessionTiming = BorrowedTiming(timing);
        timing.FrameInterval = 0;
        timing.CommandWritePause = 0;
        SetPromptService(&prompts);
    }
    // Removes the prompt service before the fixture's members are destroyed, and closes whatever
    // network link the test opened.
    void TearDown() override
    {
        SetPromptService(nullptr);
        CloseNetLink(link.FtagNetwork);
    }

    // Sets the link up to connect over the network, broadcasting to loopback on the peers' port.
    // Returns false if the link does not open; otherwise it sends one search request, owned by the
    // fixture's window, and returns the search's outcome.
    bool search(quint16 port, tag_Net_SearchInfo &found)
    {
        link.FKSM_Comm_Mode = Net_connect;
        link.FnReadWaitTimeOut = 150;
        TNetwork &net = link.FtagNetwork;
        // Takes the last loopback interface found; if there is none, FAdapterID keeps its previous
        // value.
        for (const auto &entry : SystemInterfaces())
            if (entry.loopback)
                net.FAdapterID = AdapterIdPrefix + entry.name;
        net.FNetwork_Mode = Net_connect_AP;
        net.FBroadcast_IP = QStringLiteral("127.0.0.1");
        net.FBroadcast_Port = port;
        net.FLocal_Port = 0;
        net.FnPollInterval = 2;
        if (!OpenNetLink(net))
            return false;
        // The peers below pass the same 0xF100 to replyWire as the expected source, so their
        // replies match this request.
        TPhy1Packet request = makeRequest(0xF100, 0, 0);
        tag_SendStatus status;
        // The window's handle becomes the owner of any prompt, which the test later compares with
        // prompts.shown[0].owner.
        return SearchNetworkDevice(link, request, window.hdl(), status, "Search", NetConfigSearch, found);
    }

    RecordingPrompts prompts;
    TTimingSettings timing; // the session's, shortened; the link waits by them
    // shared is declared before link, which is built from it, so shared exists first and is
    // destroyed after link.
    TLinkShared shared;
    RecordingSink window; // the window that searches
    TCommunication link{shared};
};

// Two devices answer, whether or not they share a MAC address (units often
// do): the operator is asked once, and the first answer is taken.
TEST_F(SearchPrompt, TwoAnswersAskTheOperatorOnceAndTakeTheFirst)
{
    SearchReplySpec first;
    first.ip[3] = 11;
    // Each case changes exactly one field in the second reply: its MAC address, its IP address, or
    // its bar code.
    const struct
    {
        const char *name;
        void (*differ)(SearchReplySpec &);
    } cases[] = {
        {"another MAC address", [](SearchReplySpec &s) { s.mac[5] = 0x3D; }},
        {"one MAC address, another IP address", [](SearchReplySpec &s) { s.ip[3] = 22; }},
        {"one MAC address, another bar code", [](SearchReplySpec &s) { s.barCode = "ABCDEFGHIJKLMNOQ"; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The second reply starts as a copy of the first, so only the field that differ changes
        // tells the two apart.
        SearchReplySpec second = first;
        c.differ(second);
        // Two peers; the returned pairs give reply 0 the first spec and reply 1 the second.
        UdpPeers peers(2, [&](const TPhy1Packet &request) {
            return std::vector<std::pair<int, TAnsiCharArray>>{
                {0, replyWire(request, searchReplyPayload(first), 0xF100)},
                {1, replyWire(request, searchReplyPayload(second), 0xF100)},
            };
        });
        // prompts lives across the cases, so it is emptied each pass to count only this search's
        // prompts.
        prompts.shown.clear();
        tag_Net_SearchInfo found;
        ASSERT_TRUE(search(peers.port(), found));
        EXPECT_EQ(found.szRead_Network_IP, "192.168.0.11");
        EXPECT_EQ(prompts.shown.size(), 1u);
        // Stops before indexing an empty list; the size check just above has already reported the
        // failure.
        if (prompts.shown.empty())
            continue;
        EXPECT_EQ(prompts.shown[0].owner, window.hdl());
        EXPECT_EQ(prompts.shown[0].caption, "Prompt");
        EXPECT_EQ(prompts.shown[0].icon, PromptIcon::Question);
        EXPECT_TRUE(prompts.shown[0].text.startsWith("Multiple devices are retrieved"));
    }
}

// With a single device, the default spec answers alone and no prompt may be shown.
TEST_F(SearchPrompt, OneAnswerAsksNothing)
{
    UdpPeers peers(1, [](const TPhy1Packet &request) {
        return std::vector<std::pair<int, TAnsiCharArray>>{
            {0, replyWire(request, searchReplyPayload({}), 0xF100)}};
    });
    tag_Net_SearchInfo found;
    ASSERT_TRUE(search(peers.port(), found));
    EXPECT_TRUE(prompts.shown.empty());
}

} // namespace
