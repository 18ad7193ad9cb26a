#pragma once

// Replies described relative to the request they answer, for tests that
// play the device's side of an exchange.

#include "link/frame.h"
#include "link/framing.h"

#include <cstdint>
#include <optional>

// One scripted reply, described relative to the request it answers.
struct ScriptedReply {
    Byte status = 0;
    int seqOffset = 0;             // added to the request's sequence number
    std::optional<Word> src;       // default: the expected source
    std::optional<Byte> version;   // default: the request's
    std::optional<Byte> command;   // default: the request's
    std::optional<Byte> ethPort;   // default: the request's
    Byte controllerClass = 8;
    bool silent = false;           // nothing comes back
    bool thenSound = false;        // a sound reply follows this one
};

// The wire form of the reply that `script` describes to `request`, sent by
// the device the exchange expects.
inline TAnsiCharArray replyWireFor(const TPhy1Packet &request, std::uint32_t expectSrc,
                                   const ScriptedReply &script)
{
    TPhy1Packet reply;
    reply.setDst_addr(request.Src_addr());
    reply.setSrc_addr(script.src.value_or(static_cast<Word>(expectSrc)));
    reply.setVersion(script.version.value_or(request.Version()));
    reply.setSeq_Num(static_cast<Byte>(request.Seq_Num() + script.seqOffset));
    reply.setController_Class(script.controllerClass);
    reply.setEth_Port(script.ethPort.value_or(request.Eth_Port()));
    reply.setCommand(script.command.value_or(request.Command()));
    const TAnsiCharArray payload{script.status};
    const Word len = BuildTxFrame(reply, payload, 1);
    return wireForm(reply.Frame(), len);
}
