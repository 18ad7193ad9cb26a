/*
 * Implements the two jobs of the network dialog on one shared opening. openNetworkJob reads the
 * version of the unaddressed processor, looks up its model's IP-configuration attributes in the
 * catalogue, and checks the firmware's function byte through NetworkFunctionPresent. JobIPConfig
 * then writes the settings or the MAC address and sends back what the link settings hold.
 * JobNetsearch searches and sends back what it found. Each job fails with its own result code at
 * the first step that fails.
 */
#include "jobs/job_network.h"

#include "jobs/job_common.h"
#include "link/cmd_identity.h"
#include "link/cmd_network.h"
#include "link/command_support.h"
#include "link/link_settings.h"
#include "model/catalog.h"
#include "model/format_text.h"
#include "model/timing.h"
#include "model/translation.h"

#include <mutex>

namespace {

constexpr Word UnaddressedProcessor = 0xF100;

// What the catalogue says about a model's IP configuration. found stays false when the catalogue
// is not loaded or has no such model, and the other fields then keep their defaults.
struct TNetworkModel {
    bool found = false;
    bool enabled = false;
    int funCode = 0;
};

TNetworkModel networkModel(Word modelType)
{
    TNetworkModel model;
    std::lock_guard lock(ModelCatalogMutex());
    Byte ksmClass = 0;
    const pugi::xml_node node =
        ModelCatalogNode ? FindModelNode(ModelCatalogNode, modelType, ksmClass) : pugi::xml_node();
    if (!node)
        return model;
    model.found = true;
    model.enabled = XmlAttrBool(node, "Enable_IPConfig", false);
    model.funCode = XmlAttrInt(node, "FunCode_IPConfig", 0);
    return model;
}

// The opening both jobs share: the processor answers its version, its model
// is known and offers the IP configuration, and its firmware is new enough.
// The model type is not compared with any request: the dialog does not know
// which processor is on the network.
bool openNetworkJob(TJobSteps &job, const char *functionName)
{
    TJobContext &ctx = job.ctx;
    const TJobText versionText = job.StepText(N_("Search %s"));
    job.Address(UnaddressedProcessor, ProcessorControllerClass);

    tag_KSMVersion version;
    if (!ReadDeviceVersion(ctx.link, ctx.frame, ctx.status, ctx.hdl, UnaddressedProcessor, versionText, version,
                           true, 1, false))
        return job.Fail(seKSMTypeErr, versionText + job.texts.Failed());
    PauseMs(ctx.link, static_cast<std::uint32_t>(LinkTiming(ctx.link).FrameInterval.load()));

    const TNetworkModel model = networkModel(version.KSM_Type);
    if (!model.found)
        return job.FailUnknownModel(seKSMTypeErr);
    if (!model.enabled)
        return job.Fail(seKSMReadErr, job.StepText(N_("This model of %s does not support current settings!")));
    // Example: a FunCode_IPConfig of 0x83 names bit 3, so a function byte of 0x08 passes and 0x07
    // fails.
    if (!NetworkFunctionPresent(model.funCode, version.Firmware_Function)) {
        return job.Fail(seKSMReadErr,
                        FormatText(N_("The current version of %s cannot set %s, please upgrade to the latest "
                                      "version!"),
                                   job.texts.Device(), TranslatedText(functionName)));
    }
    job.Address(UnaddressedProcessor, ProcessorControllerClass);
    return true;
}

} // namespace

bool NetworkFunctionPresent(int funCodeIpConfig, Byte firmwareFunction)
{
    // With bit 7 clear, any function byte passes: 0x05 returns true without the firmware being
    // looked at.
    if (!(funCodeIpConfig & 0x80))
        return true;
    // Only the low three bits name the bit, so 0x8A names bit 2.
    return (firmwareFunction >> (funCodeIpConfig & 0x07)) & 0x01;
}

bool JobIPConfig(TJobContext &ctx)
{
    TJobSteps job(ctx, 1);
    const bool mac = ctx.nSpecialSign == NetworkSignMac;
    if (!openNetworkJob(job, mac ? N_("MAC address") : N_("IP configuration")))
        return false;

    // kind is the sign cut to a byte. A sign above 0xFF fails the test below before anything is
    // written, so a cut value never reaches the device.
    const Byte kind = static_cast<Byte>(ctx.nSpecialSign);
    // The MAC write uses sub-kind 0; every other sign uses the IP sub-kind.
    const Byte subKind = mac ? 0 : NetConfigIpSubKind;
    if (ctx.nSpecialSign > 0xFF
        || !WriteNetworkConfig(ctx.link, ctx.frame, UnaddressedProcessor, kind, subKind, ctx.hdl, ctx.status,
                               ctx.szMessagestr))
        return job.Fail(seKSMSetupErr, ctx.szMessagestr + job.texts.Failed());

    // What was written, as the link settings hold it now: a text that could
    // not be used has been replaced there by what went to the device.
    const TNetwork &net = ctx.link.FtagNetwork;
    tag_Network_IPConfig written;
    written.Network_cmd = ctx.nSpecialSign;
    written.Network_IP = net.FNetwork_IP;
    written.Network_Subnet = net.FNetwork_Subnet;
    written.Network_Gateway = net.FNetwork_Gateway;
    written.Network_Port = net.FNetwork_Port;
    written.Network_MACAddr = net.FNetwork_MACAddr;
    // The result becomes seOK only after the write has passed.
    ctx.link.FSendResult = seOK;
    job.SetText(ctx.szMessagestr + job.texts.Success());
    job.SendData(written);
    return true;
}

bool JobNetsearch(TJobContext &ctx)
{
    TJobSteps job(ctx, 1);
    if (!openNetworkJob(job, N_("IP configuration")))
        return false;

    tag_Net_SearchInfo found;
    // A sign above 0xFF searches with kind 0 instead of being cut by the cast.
    if (!SearchNetworkDevice(ctx.link, ctx.frame, ctx.hdl, ctx.status, ctx.szMessagestr,
                             static_cast<Byte>(ctx.nSpecialSign > 0xFF ? 0 : ctx.nSpecialSign), found))
        return job.Fail(seKSMReadErr, ctx.szMessagestr + job.texts.Failed());
    ctx.link.FSendResult = seOK;
    job.SetText(ctx.szMessagestr + job.texts.Success());
    job.SendData(found);
    return true;
}
