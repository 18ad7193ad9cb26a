/*
 * Sends the 0xA4 network command. WriteNetworkConfig picks a MAC or IP payload by kind, fills it
 * from the link's FtagNetwork settings and runs one exchange. SearchNetworkDevice sends the search
 * payload, collects every answer and keeps the first one.
 */
#include "link/cmd_network.h"

#include "link/command_support.h"
#include "link/link_settings.h"
#include "link/network_payload.h"
#include "link/prompt_service.h"
#include "link/transaction.h"
#include "model/translation.h"

#include <vector>

bool WriteNetworkConfig(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                        Byte nKind, Byte nSubKind, TWindowHandle hdl, tag_SendStatus &status,
                        const TJobText &text)
{
    TNetwork &net = link.FtagNetwork;
    TAnsiCharArray payload;
    // Example: kind 1 with sub-kind 0 matches no branch and returns false before any status text
    // or traffic.
    if (nKind == NetConfigMac)
        payload = BuildMacPayload(net.FNetwork_MACAddr, CommandClockNow());
    else if (nKind == NetConfigIp && nSubKind == NetConfigIpSubKind)
        payload = BuildIpConfigPayload(net.FNetwork_IP, net.FNetwork_Subnet, net.FNetwork_Gateway,
                                       net.FNetwork_Port);
    else
        return false;

    // The status text follows the payload choice, so an unsupported kind announces nothing.
    SendStatusText(status, hdl, PleaseWaitText(text));
    TPhy1Packet reply;
    Byte replyStatus = 0;
    TTransactOptions settings;
    settings.pause = LinkTiming(link).CommandWritePause;
    // Writes pause CommandWritePause before the exchange. The result is RunExchange's verdict.
    return RunExchange(link, request, nExpectSrc, CmdNetworkConfig, payload, reply, replyStatus, settings);
}

bool SearchNetworkDevice(TCommunication &link, TPhy1Packet &request, TWindowHandle hdl,
                         tag_SendStatus &status, const TJobText &text, Byte nKind,
                         tag_Net_SearchInfo &found)
{
    // Only the search kind is accepted here, and anything else sends nothing.
    if (nKind != NetConfigSearch)
        return false;
    SendStatusText(status, hdl, PleaseWaitText(text));
    const TAnsiCharArray payload = BuildSearchPayload();
    std::vector<tag_Net_SearchInfo> answers;
    const TSendResult result =
        TransactSearch(link, request, CmdNetworkConfig, payload, Word(payload.size()), answers,
                       LinkTiming(link).CommandWritePause, true, 1);
    // A failed transaction and a search with no answers both give false. found is not touched in
    // either case.
    if (result != seOK || answers.empty())
        return false;
    // The prompt blocks this worker until it is closed. Afterwards the first answer is used
    // anyway.
    if (answers.size() > 1)
        ShowPrompt(hdl,
                   _("Multiple devices are retrieved on the network. Please disconnect the "
                     "redundant devices and retrieve again!"),
                   _("Prompt"), PromptIcon::Question, PromptButtons::Ok);
    found = answers.front();
    found.ReadPHY1Header = nullptr; // the frame it named is gone with the search
    return true;
}
