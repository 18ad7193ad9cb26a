#include "ui/pages/firmware_page_rules.h"

#include "jobs/job_common.h"
#include "jobs/write_job_support.h"
#include "model/catalog.h"
#include "model/file_utils.h"
#include "model/format_text.h"
#include "model/translation.h"

#include <QFileInfo>

#include <stdexcept>

namespace {

// The whole file, or nothing when it is missing, unreadable or too large
// (ReadFileBytes reports the last two by throwing; a page handler must not
// let that escape).
bool readPackageFile(const QString &fileName, TAnsiCharArray &bytes)
{
    int size = 0;
    try {
        return ReadFileBytes(bytes, size, fileName);
    } catch (const std::runtime_error &) {
        return false;
    }
}

QString catalogueModelName(Word type)
{
    Byte ksmClass = 0;
    const pugi::xml_node node = FindModelNode(ModelCatalogNode, type, ksmClass);
    if (!node)
        return _("Unknown");
    return XmlAttrString(node, "KSM_Name", _("Unknown"));
}

} // namespace

bool firmwareExtensionOk(const QString &fileName)
{
    return fileName.toUpper().endsWith(QLatin1String(".KSM"));
}

void clearFirmwareTexts(tag_KSMfileinfo &info)
{
    info.FirmwareVersion.clear();
    info.Firmwaredatetime.clear();
}

FirmwareOpenView openFirmwarePackage(const QString &fileName, Word selectedModelType, tag_KSMfileinfo &info)
{
    FirmwareOpenView view;
    if (!QFileInfo::exists(fileName)) {
        view.clearEdits = true;
        view.warning = N_("Unable to open an invalid file, please try again!");
        view.warningCaption = N_("Prompt");
        return view;
    }
    view.fileName = fileName;
    // The extension first, so that a large file of another kind is not read.
    TAnsiCharArray bytes;
    if (!firmwareExtensionOk(fileName) || !readPackageFile(fileName, bytes)) {
        view.stopAfterName = true;
        return view;
    }
    if (ParseFirmwarePackage(bytes, bytes.size(), info)) {
        view.controllerType = catalogueModelName(info.KSM_Type);
        view.updateEnabled = info.KSM_Type == selectedModelType;
        if (!view.updateEnabled)
            view.warning = N_("%s type is different!");
    } else {
        view.warning = N_("Unable to parse firmware update file!");
        view.controllerType = _("Unknown");
        info.FirmwareVersion = _("Unknown");
        info.Firmwaredatetime = _("Unknown");
    }
    view.version = info.FirmwareVersion;
    view.createTime = info.Firmwaredatetime;
    return view;
}

QString firmwareWarningText(const FirmwareOpenView &view)
{
    if (!view.warning)
        return {};
    return Format(_(view.warning), {_("Video processor")});
}

WriteOutcome versionQueryWrite(bool demo, const LinkGate &linkBusy)
{
    if (demo)
        return {};
    return gatedRequest(linkBusy, pageRequest(SendType_KSM_ReadVersion, RequestPayload::Device,
                                              writejob::processorText(N_("Query the %s firmware information"))));
}

FirmwareUpdate firmwareUpdateWrite(const QString &fileName, bool restore, bool demo, const LinkGate &linkBusy)
{
    FirmwareUpdate out;
    if (demo)
        return out;
    TAnsiCharArray bytes;
    if (!firmwareExtensionOk(fileName) || !readPackageFile(fileName, bytes)) {
        out.disableUpdate = true;
        return out;
    }
    PageRequest update = pageRequest(SendType_KSM_UpdateFirmware, RequestPayload::FileBytes,
                                     Format(_("Update %s firmware"), {_("Video processor")}));
    update.restore = restore;
    update.bytes = std::move(bytes);
    static_cast<WriteOutcome &>(out) = gatedRequest(linkBusy, std::move(update));
    out.disableUpdate = out.action == WriteAction::Send;
    return out;
}

FirmwareEnables firmwarePageEnables(bool usable, bool demo, const QString &controllerTypeText,
                                    const QString &modelName)
{
    if (demo || !usable)
        return {};
    return {true, true, controllerTypeText == _(modelName)};
}
