#include "link/cmd_network.h"

#include "link/link_settings.h"
#include "link/network_payload.h"
#include "link/prompt_service.h"
#include "link/transaction.h"
#include "model/globals.h"
#include "model/translation.h"

#include <QDateTime>

#include <vector>

namespace {

void sendPleaseWait(tag_SendStatus &status, TWindowHandle hdl, const QString &text)
{
    status.szMessagestr = text + _(", please wait ...");
    NotifyWindow(hdl, WM_COMMUNICATE, nullptr, &status);
}

} // namespace

bool WriteNetworkConfig(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                        Byte nKind, Byte nSubKind, TWindowHandle hdl, tag_SendStatus &status,
                        const QString &text)
{
    TNetwork &net = link.FtagNetwork;
    TAnsiCharArray payload;
    if (nKind == NetConfigMac)
        payload = BuildMacPayload(net.FNetwork_MACAddr, QDateTime::currentDateTime());
    else if (nKind == NetConfigIp && nSubKind == NetConfigIpSubKind)
        payload = BuildIpConfigPayload(net.FNetwork_IP, net.FNetwork_Subnet, net.FNetwork_Gateway,
                                       net.FNetwork_Port);
    else
        return false;

    sendPleaseWait(status, hdl, text);
    TPhy1Packet reply;
    Byte replyStatus = 0;
    const TSendResult result =
        Transact(link, request, nExpectSrc, true, CmdNetworkConfig, payload, Word(payload.size()),
                 reply, replyStatus, std::uint32_t(FrameInterval.load()), true, false, 1, false);
    return result == seOK && replyStatus == 0;
}

bool SearchNetworkDevice(TCommunication &link, TPhy1Packet &request, TWindowHandle hdl,
                         tag_SendStatus &status, const QString &text, Byte nKind,
                         tag_Net_SearchInfo &found)
{
    if (nKind != NetConfigSearch)
        return false;
    sendPleaseWait(status, hdl, text);
    const TAnsiCharArray payload = BuildSearchPayload();
    std::vector<tag_Net_SearchInfo> answers;
    const TSendResult result =
        TransactSearch(link, request, CmdNetworkConfig, payload, Word(payload.size()), answers,
                       std::uint32_t(FrameInterval.load()), true, 1);
    if (result != seOK || answers.empty())
        return false;
    if (answers.size() > 1)
        ShowPrompt(hdl,
                   _("Multiple devices are retrieved on the network. Please disconnect the "
                     "redundant devices and retrieve again!"),
                   _("Prompt"), PromptIcon::Question, PromptButtons::Ok);
    found = answers.front();
    found.ReadPHY1Header = nullptr; // the frame it named is gone with the search
    return true;
}
