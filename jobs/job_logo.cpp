#include "jobs/job_logo.h"

#include "jobs/job_common.h"
#include "jobs/logo_image.h"
#include "link/cmd_memory.h"
#include "link/flash_write.h"
#include "model/catalog.h"
#include "model/ksm_para.h"
#include "model/timing.h"
#include "model/translation.h"

#include <mutex>

namespace {

std::uint32_t readAddress(pugi::xml_node model, const char *name, std::uint32_t defaultValue)
{
    const std::int64_t value = XmlAttrInt64(model, name, defaultValue);
    return value >= 0 && value <= 0xFFFFFFFF ? static_cast<std::uint32_t>(value) : defaultValue;
}

// Builds the mark and the data for the parameter set's kind of logo. False,
// with the failure reported, when there is nothing sound to write.
bool buildLogo(TJobSteps &job, const TLogoLayout &layout, const TKSM_para &para, TAnsiCharArray &mark,
               TAnsiCharArray &data)
{
    TJobContext &ctx = job.ctx;
    TAnsiCharArray pixels;
    if (para.LOGO_Type == LogoType_Custom) {
        if (LogoPixelDataSize(layout.width, layout.height, layout.grayType) == 0) {
            // No pixel format is defined for this model's gray type or size.
            return job.FailNotSupported();
        }
        QImage picture;
        std::uint32_t count = 0;
        if (!LoadLogoImage(picture, layout.grayType, para.LOGO_File, layout.height, layout.width)
            || !ConvertLogoBitmap(picture, pixels, count, layout.height, layout.width, 0, layout.grayType)) {
            // The file chosen on the page has gone or changed since: a black
            // logo must not replace the operator's picture.
            job.Complete();
            return job.Fail(seKSMSetupErr, ctx.szMessagestr + job.texts.Failed() + TJobText(QStringLiteral(" "))
                                               + TranslatedText(N_("Please select a valid LOGO picture file.")));
        }
    }
    if (!BuildLogoFlashData(para.LOGO_Type, layout.grayType, layout.width, layout.height, pixels, mark, data)) {
        job.Complete();
        return job.Fail(seKSMSetupErr, ctx.szMessagestr + job.texts.Failed());
    }
    // Flash takes a write only where it was erased. The erase starts at the
    // sector that holds the mark, so everything must lie within the erased
    // sectors counted from there.
    const std::uint32_t eraseStart = layout.signalAddr - layout.signalAddr % FlashSectorLen;
    if (!LogoFitsFlash(layout.signalAddr, layout.dataAddr, layout.sectors, data.size())
        || !LogoFitsFlash(eraseStart, layout.dataAddr, layout.sectors, data.size())) {
        job.Complete();
        return job.Fail(seKSMSetupErr,
                        ctx.szMessagestr + job.texts.Failed()
                            + TranslatedText(N_(" The LOGO does not fit the LOGO flash area of this model!")));
    }
    return true;
}

} // namespace

bool ReadLogoLayout(Word modelType, TLogoLayout &layout)
{
    std::lock_guard lock(ModelCatalogMutex());
    Byte ksmClass = 0;
    return ReadLogoLayout(FindModelNode(ModelCatalogNode, modelType, ksmClass), layout);
}

bool ReadLogoLayout(pugi::xml_node model, TLogoLayout &layout)
{
    std::lock_guard lock(ModelCatalogMutex());
    if (!model)
        return false;
    layout.grayType = XmlAttrInt(model, "LOGO_GrayType", LogoDefaults::GrayType);
    layout.width = XmlAttrInt(model, "LOGO_Image_W", LogoDefaults::ImageW);
    layout.height = XmlAttrInt(model, "LOGO_Image_H", LogoDefaults::ImageH);
    layout.signalAddr = readAddress(model, "LOGO_Firmware_Signal", LogoDefaults::FirmwareSignal);
    layout.dataAddr = readAddress(model, "LOGO_Firmware_Addr", LogoDefaults::FirmwareAddr);
    layout.sectors = XmlAttrInt(model, "LOGO_Firmware_Sector", LogoDefaults::FirmwareSector);
    const int block = XmlAttrInt(model, "Package_Data_Len", 512);
    layout.blockSize = static_cast<Word>(block > 0 && block <= 0xFFFF ? block : 0);
    return true;
}

bool JobLOGO(TJobContext &ctx)
{
    TJobSteps job(ctx, 3);
    tag_KSMVersion version;
    if (!job.OpenDevice(version))
        return false;
    if (ctx.bApplyAll)
        return job.EndWriteForApplyAll();

    TLogoLayout layout;
    if (!ReadLogoLayout(ctx.nksmtype, layout) || !ctx.ZRA_Paras) {
        job.Complete();
        return job.Fail(seKSMSetupErr, ctx.szMessagestr + job.texts.Failed());
    }
    TAnsiCharArray mark, data;
    if (!buildLogo(job, layout, *ctx.ZRA_Paras, mark, data))
        return false;

    // From the erase to the mark, one write that a stop lets end: cut in
    // between, the device keeps an erased logo area.
    TFlashWriteSection write(ctx.link, N_("LOGO"));
    if (!write.begun()) {
        job.Complete();
        return job.Fail(seSendError, ctx.szMessagestr + job.texts.Failed());
    }
    job.AddressProcessor();
    if (!WriteFlashRegion(ctx.link, ctx.frame, job.ProcessorAddress(), TranslatedText(N_("Erase LOGO flash")),
                          ctx.szMessagestr,
                          ctx.status, ctx.hdl, layout.blockSize, layout.dataAddr, layout.signalAddr, data,
                          static_cast<std::uint32_t>(data.size()), static_cast<std::uint32_t>(layout.sectors), true,
                          LinkTiming(ctx.link).LogoWriteReplyWait.load(), false, false)) {
        job.Complete();
        return job.Fail(seKSMSetupErr, ctx.szMessagestr + job.texts.Failed());
    }
    job.Advance();

    // The mark goes last: a logo cut short by a failure stays unmarked.
    job.AddressProcessor();
    if (!WriteLogo(ctx.link, ctx.frame, job.ProcessorAddress(), layout.signalAddr, mark, LogoMarkLen, ctx.status,
                   ctx.hdl, ctx.szMessagestr)) {
        job.Complete();
        return job.Fail(seKSMSetupErr, ctx.szMessagestr + job.texts.Failed());
    }
    job.Advance();
    return job.Succeed();
}
