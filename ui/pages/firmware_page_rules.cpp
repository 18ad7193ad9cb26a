/*
 * Turns a chosen firmware package file into what the page shows, and builds the version query and
 * firmware update requests. Opening and updating both read the whole file through readPackage,
 * which checks the .ksm extension before reading at most FirmwarePackageMaxSize bytes; the update
 * reads the file again rather than reusing the bytes read at open. Opening parses the package into
 * the caller's tag_KSMfileinfo, and the view is filled from that record. Warnings are translated
 * texts, and an empty warning means there is no problem.
 */
#include "ui/pages/firmware_page_rules.h"

#include "jobs/job_common.h"
#include "jobs/write_job_support.h"
#include "model/catalog.h"
#include "model/file_utils.h"
#include "model/format_text.h"
#include "model/translation.h"

#include <QDir>

namespace {

QString cannotOpenText(const QString &fileName)
{
    // Native separators show the path in the platform's own form, for example with backslashes on
    // Windows.
    return _("The firmware package %1 cannot be opened.").arg(QDir::toNativeSeparators(fileName));
}

QString refusalText(const QString &fileName, const FileReadResult &read)
{
    return cannotOpenText(fileName) + QLatin1Char('\n') + fileProblemText(read);
}

// The whole package named fileName into bytes; the warning that refuses it,
// or empty. The extension first, so that a large file of another kind is not
// read.
QString readPackage(const QString &fileName, TAnsiCharArray &bytes)
{
    if (!firmwareExtensionOk(fileName))
        return cannotOpenText(fileName) + QLatin1Char('\n') + _("Its name does not end in .ksm.");
    int size = 0;
    if (const FileReadResult read = ReadFileBytes(bytes, size, fileName, FirmwarePackageMaxSize); !read.ok())
        return refusalText(fileName, read);
    return QString();
}

QString catalogueModelName(Word type)
{
    Byte ksmClass = 0;
    // FindModelNode needs the class as an out parameter, but only the node is used here. A missing
    // node or a missing KSM_Name attribute both give "Unknown".
    const pugi::xml_node node = FindModelNode(ModelCatalogNode, type, ksmClass);
    if (!node)
        return _("Unknown");
    return XmlAttrString(node, "KSM_Name", _("Unknown"));
}

} // namespace

bool firmwareExtensionOk(const QString &fileName)
{
    // Upper-casing makes the check case-insensitive: "pkg.Ksm" passes, while "pkg.ksm.bak" does
    // not.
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
    const FileReadResult kind = CheckRegularFile(fileName, FirmwarePackageMaxSize);
    // A missing file is not marked refused: the page empties its edits instead, and info is left
    // untouched.
    if (kind.problem == FileProblem::Missing) {
        view.clearEdits = true;
        view.warning = _("Unable to open an invalid file, please try again!");
        return view;
    }
    TAnsiCharArray bytes;
    // A problem found by CheckRegularFile, such as an oversized file, is refused without reading
    // the file. Only a file that passes that check reaches readPackage.
    view.warning = kind.ok() ? readPackage(fileName, bytes) : refusalText(fileName, kind);
    if (!view.warning.isEmpty()) {
        view.refused = true;
        return view;
    }
    view.fileName = fileName;
    if (ParseFirmwarePackage(bytes, bytes.size(), info)) {
        view.controllerType = catalogueModelName(info.KSM_Type);
        // A package for another model still shows its name, type, version and date, but Update
        // stays off and the warning names the mismatch.
        view.updateEnabled = info.KSM_Type == selectedModelType;
        if (!view.updateEnabled)
            view.warning = Format(_("%s type is different!"), {_("Video processor")});
    } else {
        // On a parse failure, info itself is overwritten with "Unknown" texts, so the version and
        // date copied below show "Unknown" too, and updateEnabled stays false.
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
                                              DeviceText(N_("Query the %s firmware information"))));
}

FirmwareUpdate firmwareUpdateWrite(const QString &fileName, bool restore, bool demo, const LinkGate &linkBusy)
{
    FirmwareUpdate out;
    if (demo)
        return out;
    TAnsiCharArray bytes;
    // An empty name skips the read altogether, and its warning takes the read's place.
    out.warning = fileName.isEmpty() ? _("Open a firmware package first.") : readPackage(fileName, bytes);
    if (!out.warning.isEmpty()) {
        out.disableUpdate = true;
        return out;
    }
    const TJobText text = [] { return Format(_("Update %s firmware"), {_("Video processor")}); };
    PageRequest update = pageRequest(SendType_KSM_UpdateFirmware, RequestPayload::FileBytes, text);
    update.restore = restore;
    update.bytes = std::move(bytes);
    // Only the WriteOutcome base is assigned, so the warning and disableUpdate set on this object
    // are kept.
    static_cast<WriteOutcome &>(out) = gatedRequest(linkBusy, std::move(update));
    // Only an actual send disables Update. Busy and every other outcome leave the buttons as they
    // were.
    out.disableUpdate = out.action == WriteAction::Send;
    return out;
}

FirmwareEnables firmwarePageEnables(bool usable, bool demo, const QString &controllerTypeText,
                                    const QString &modelName)
{
    if (demo || !usable)
        return {};
    // Update is allowed only while the shown controller type equals the translated model name. An
    // "Unknown" type therefore keeps it off unless the model's translated name is also "Unknown".
    return {true, true, controllerTypeText == _(modelName)};
}
