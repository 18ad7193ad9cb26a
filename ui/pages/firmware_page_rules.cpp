#include "ui/pages/firmware_page_rules.h"

#include "jobs/job_common.h"
#include "jobs/write_job_support.h"
#include "model/catalog.h"
#include "model/file_utils.h"
#include "model/format_text.h"
#include "model/translation.h"

#include <QDir>

namespace {

FileReadResult readPackageFile(const QString &fileName, TAnsiCharArray &bytes)
{
    int size = 0;
    return ReadFileBytes(bytes, size, fileName, FirmwarePackageMaxSize);
}

// A pipe, a device, a folder or an oversized file is refused outright; a
// file that is merely missing or unreadable keeps the page's own answers.
bool refusedOutright(const FileReadResult &read)
{
    return read.problem == FileProblem::NotRegular || read.problem == FileProblem::TooLarge;
}

QString refusalText(const QString &fileName, const FileReadResult &read)
{
    return _("The firmware package %1 cannot be opened.").arg(QDir::toNativeSeparators(fileName))
           + QLatin1Char('\n') + fileProblemText(read);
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
    auto refuse = [&](const FileReadResult &read) {
        view = FirmwareOpenView();
        view.refused = true;
        view.warning = refusalText(fileName, read);
        return view;
    };
    const FileReadResult kind = CheckRegularFile(fileName, FirmwarePackageMaxSize);
    if (kind.problem == FileProblem::Missing) {
        view.clearEdits = true;
        view.warning = _("Unable to open an invalid file, please try again!");
        return view;
    }
    if (refusedOutright(kind))
        return refuse(kind);
    view.fileName = fileName;
    // The extension first, so that a large file of another kind is not read.
    TAnsiCharArray bytes;
    if (!firmwareExtensionOk(fileName)) {
        view.stopAfterName = true;
        return view;
    }
    if (const FileReadResult read = readPackageFile(fileName, bytes); !read.ok()) {
        if (refusedOutright(read)) // swapped since it was looked at
            return refuse(read);
        view.stopAfterName = true;
        return view;
    }
    if (ParseFirmwarePackage(bytes, bytes.size(), info)) {
        view.controllerType = catalogueModelName(info.KSM_Type);
        view.updateEnabled = info.KSM_Type == selectedModelType;
        if (!view.updateEnabled)
            view.warning = Format(_("%s type is different!"), {_("Video processor")});
    } else {
        view.warning = _("Unable to parse firmware update file!");
        view.controllerType = _("Unknown");
        info.FirmwareVersion = _("Unknown");
        info.Firmwaredatetime = _("Unknown");
    }
    view.version = info.FirmwareVersion;
    view.createTime = info.Firmwaredatetime;
    return view;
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
    if (!firmwareExtensionOk(fileName)) {
        out.disableUpdate = true;
        return out;
    }
    if (const FileReadResult read = readPackageFile(fileName, bytes); !read.ok()) {
        out.disableUpdate = true;
        if (refusedOutright(read))
            out.warning = refusalText(fileName, read);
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
