/*
 * Runs the checks of the firmware update job before anything is written. First the package sent
 * with the request is parsed and must name the requested device type. Then the processor's MCU
 * version is read, its model is looked up in the catalogue, and its type is compared with the
 * request. Only when every check passes does control go to TFirmwareUpdate, which receives the
 * parsed package, the versions, the model and the disconnect callback; an apply-all request ends
 * before that. RegisterFirmwareJobs binds the job to its send type and keeps the callback in the
 * registered closure.
 */
#include "jobs/job_firmware.h"

#include "jobs/firmware_files.h"
#include "jobs/firmware_update.h"
#include "jobs/firmware_versions.h"
#include "jobs/job_common.h"
#include "link/cmd_identity.h"
#include "link/command_support.h"
#include "link/link_settings.h"
#include "model/catalog.h"
#include "model/format_text.h"
#include "model/timing.h"
#include "model/job_view.h"
#include "model/model_range.h"
#include "model/translation.h"

#include <algorithm>
#include <mutex>
#include <utility>


namespace {

// Shorter files cannot hold the part table of the layouts the family uses.
std::size_t minimumPackageLength(Word family)
{
    // The test below is strict, so a family 0 file of exactly 112 bytes is still refused; every
    // family other than 0 and 1 needs more than 49 bytes.
    switch (family) {
    case 0: return 112;
    case 1: return 138;
    default: return 49;
    }
}

} // namespace

bool JobUpdateFirmware(TJobContext &ctx, const std::function<void()> &markDisconnected)
{
    // The step total is the session's idle poll count, raised to 1 when that count is 0 or
    // negative.
    TJobSteps job(ctx, static_cast<std::uint32_t>(std::max(1, LinkTiming(ctx.link).IdlePollCount.load())));
    const Word family = ActiveModelRange().KSM_Protocol;

    // Opening: the package first, so that a wrong file never reaches the device.
    const TJobText parseText = TranslatedText(N_("Parse firmware update file"));
    job.Send(parseText + job.texts.PleaseWait());
    static const TAnsiCharArray noBytes;
    // Without a send buffer the empty array makes count 0, which fails the length test; a length
    // beyond the buffer is cut to the buffer's size.
    const TAnsiCharArray &bytes = ctx.SendChar ? *ctx.SendChar : noBytes;
    const std::size_t count = std::min<std::size_t>(ctx.nSendLength, bytes.size());
    tag_KSMfileinfo package;
    if (count <= minimumPackageLength(family) || !ParseFirmwarePackage(bytes, count, package)
        || package.KSM_Type != ctx.nksmtype) {
        job.Complete();
        return job.Fail(seUnCompatbile, parseText + job.texts.Failed());
    }

    tag_KSMFirmware versions;
    versions.Address_No = ctx.nAddress_No;
    const TJobText readText = FormatText(N_("Read %s version"), TranslatedText(N_("MCU")));
    job.AddressProcessor();
    // Family 0 reads with the plain version command and the other families with the extended one;
    // both fill MCU_Version.
    const bool read = family == 0
        ? ReadDeviceVersion(ctx.link, ctx.frame, ctx.status, ctx.hdl, job.ProcessorAddress(), readText,
                            versions.MCU_Version, true, 1, false)
        : ReadDeviceVersionExt(ctx.link, ctx.frame, ctx.status, ctx.hdl, job.ProcessorAddress(), readText,
                               versions.MCU_Version, true, 1, false);
    if (!read) {
        versions.MCU_Failed = true;
        job.Complete();
        // Nothing was written yet: told as stopped, not as a device of
        // another kind.
        if (StopRequested(ctx.link))
            return job.FailStopped(FirmwareStoppedText({}, {}));
        // The read has reported its failure already.
        ctx.link.FSendResult = seKSMTypeErr;
        job.MarkFailed();
        return false;
    }

    pugi::xml_node modelNode;
    TFirmwareModel model;
    {
        // The lookup and the copy of the model's attributes both run under the catalogue lock.
        std::lock_guard<std::recursive_mutex> lock(ModelCatalogMutex());
        Byte ksmClass = 0;
        modelNode = FindModelNode(ModelCatalogNode, versions.MCU_Version.KSM_Type, ksmClass);
        if (modelNode)
            model = ReadFirmwareModel(modelNode);
    }
    if (!modelNode) {
        job.Complete();
        return job.Fail(seUnCompatbile, readText + job.texts.Failed());
    }
    // The package was matched to the request already; this check matches the connected device
    // itself.
    if (versions.MCU_Version.KSM_Type != ctx.nksmtype) {
        job.Complete();
        return job.Fail(seKSMTypeErr, FormatText(N_("%s type is different!"), job.texts.DeviceTitle())
                                          + job.texts.Reconnect());
    }

    // Apply-all ends here, after every check and before any write.
    if (ctx.bApplyAll)
        return job.EndWriteForApplyAll();

    TFirmwareUpdate update(job, package, versions, model, modelNode, family, markDisconnected);
    return update.run();
}

void RegisterFirmwareJobs(TCommunicateThread &thread, std::function<void()> markDisconnected)
{
    thread.SetJob(SendType_KSM_UpdateFirmware, [markDisconnected = std::move(markDisconnected)](TJobContext &ctx) {
        return JobUpdateFirmware(ctx, markDisconnected);
    });
}
