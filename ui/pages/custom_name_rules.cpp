/*
 * Pure rule functions that the custom-name dialog calls. They build the three ID lists from the
 * model range and the device's set, map name types to tab pages, and read, store and compare names
 * in TKSM_para sets. Every name access goes through normalisedNameType and customNameCount, so an
 * index outside the type's entries gives no name (nullopt) or no store (false) and never touches
 * the set. storeTypedName and nameView work together: typed text is cut to CustomNameMaxLength,
 * stored in the edited set, and its highlight recomputed against the device set at the same index.
 * The request, button-text and enable rules are fixed tables chosen by the write and demo flags.
 */
#include "ui/pages/custom_name_rules.h"

#include "model/format_text.h"
#include "model/ksm_para.h"
#include "model/model_range.h"
#include "model/session.h"
#include "model/translation.h"

#include <algorithm>

namespace {

// The image list never goes past four entries, whatever the window counts allow.
constexpr int MaxImages = 4;

} // namespace

Word userModeCount(const TSession &session, int deviceIndex)
{
    // The device's entry says how many user modes it keeps (a 0 it did not
    // report became the model's count when the entry was filled). A device
    // without an entry (the list shorter than the device list after a
    // reconnect) counts as the model, as its name entries were shaped.
    if (deviceIndex >= 0 && static_cast<size_t>(deviceIndex) < session.DeviceInfoList.size())
        return session.DeviceInfoList[static_cast<size_t>(deviceIndex)].User_Count;
    // This is the fallback for a missing entry; for example, device index 3 with a two-entry list
    // reads the model's Range_User_Count.
    return session.CurrentModelRange.Range_User_Count;
}

QStringList imageIdItems(const tag_KSMRange &range, const TKSM_para &device)
{
    // The first image item is always present, even when the device set or the model reports fewer
    // than one window.
    QStringList items{Format(_("Image %d"), {1})};
    for (int n = 2; n <= MaxImages; ++n) {
        // The loop stops at the first n that either count does not reach; for example, 3 device
        // windows and a model count of 2 give "Image 1" and "Image 2".
        if (device.Window_ParaCount() < n || range.Range_WinCount < n)
            break;
        items << Format(_("Image %d"), {n});
    }
    return items;
}

QStringList sourceIdItems(const tag_KSMRange &r, const TKSM_para &device)
{
    QStringList items;
    // There are three bounds: the model's stated count, the device's source entries and the real
    // length of the name array, so a Source_ArrayCount larger than the array cannot read past its
    // end.
    for (int i = 0; i < r.Source_ArrayCount && i < device.Source_ParaCount()
                    && static_cast<size_t>(i) < r.Source_NameArray.size();
         ++i)
        items << _(r.Source_NameArray[static_cast<size_t>(i)]);
    return items;
}

QStringList userModeIdItems(const TKSM_para &device, Word userModes)
{
    QStringList items;
    // For example, 8 user modes and 5 user-mode entries in the device set give items 1 to 5.
    const int count = std::min<int>(userModes, device.UserMode_ParaCount());
    for (int n = 1; n <= count; ++n)
        items << Format(_("User mode %d"), {n});
    return items;
}

int pageOfNameType(Word nameType)
{
    // Normalising first sends any unknown type to page 0, the images page.
    switch (normalisedNameType(nameType)) {
    case NameType_Source: return 1;
    case NameType_UserMode: return 2;
    default: return 0;
    }
}

Word nameTypeOfPage(int page)
{
    // Any other page, including -1 when no tab is current, maps back to images.
    switch (page) {
    case 1: return NameType_Source;
    case 2: return NameType_UserMode;
    default: return NameType_Image;
    }
}

Word normalisedNameType(Word nameType)
{
    // Types 0 to 2 stay as they are; for example, 7 becomes NameType_Image (2).
    return nameType <= NameType_Image ? nameType : Word(NameType_Image);
}

int customNameCount(const TKSM_para &para, Word nameType)
{
    switch (normalisedNameType(nameType)) {
    case NameType_Source: return para.Source_ParaCount();
    case NameType_UserMode: return para.UserMode_ParaCount();
    default: return para.Window_ParaCount();
    }
}

std::optional<QString> customName(const TKSM_para &para, Word nameType, int index)
{
    // The check against the set's own count turns every out-of-range index, negative ones
    // included, into an empty optional rather than an access.
    if (index < 0 || index >= customNameCount(para, nameType))
        return std::nullopt;
    switch (normalisedNameType(nameType)) {
    case NameType_Source: return para.GetSource_Paras(index).CustName_Str;
    case NameType_UserMode: return para.GetUserMode_Paras(index).CustName_Str;
    default: return para.GetWindow_Paras(index).Win_Custom_Name;
    }
}

bool setCustomName(TKSM_para &para, Word nameType, int index, const QString &name)
{
    // A rejected index leaves the set untouched and reports false.
    if (index < 0 || index >= customNameCount(para, nameType))
        return false;
    switch (normalisedNameType(nameType)) {
    case NameType_Source: para.GetSource_Paras(index).CustName_Str = name; break;
    case NameType_UserMode: para.GetUserMode_Paras(index).CustName_Str = name; break;
    default: para.GetWindow_Paras(index).Win_Custom_Name = name; break;
    }
    return true;
}

bool nameIndexValid(int index, int itemCount, const TKSM_para &edited, Word nameType)
{
    // All three bounds must hold, because the list's length is also limited by model counts and
    // can differ from the edited set's entry count.
    return index >= 0 && index < itemCount && index < customNameCount(edited, nameType);
}

int openingSelection(Word nameId, int itemCount)
{
    // For example, nameId 3 with three items gives -1, so no item is preselected.
    return nameId < itemCount ? nameId : -1;
}

NameView nameView(const TKSM_para &edited, const TKSM_para &device, Word nameType, int index)
{
    NameView view;
    // A missing name on either side reads as empty, so at an index the device set lacks, any
    // non-empty edited name shows highlighted.
    view.text = customName(edited, nameType, index).value_or(QString());
    view.highlighted = view.text != customName(device, nameType, index).value_or(QString());
    return view;
}

std::optional<bool> storeTypedName(TKSM_para &edited, const TKSM_para &device, Word nameType,
                                   int index, int itemCount, const QString &text)
{
    if (!nameIndexValid(index, itemCount, edited, nameType))
        return std::nullopt;
    // Only the first 128 QChar units are kept, and the highlight then compares the cut text, not
    // what was typed.
    setCustomName(edited, nameType, index, text.left(CustomNameMaxLength));
    return nameView(edited, device, nameType, index).highlighted;
}

NameButtonTexts nameButtonTexts(bool demo)
{
    // In demo mode the setup slot reads Save and the read slot reads Cancel.
    if (demo)
        return {_("Save"), _("Cancel")};
    return {_("Setup custom name"), _("Readback custom name")};
}

SendPlan customNameRequest(bool write)
{
    SendPlan plan;
    // Both requests send a parameter set built from the edited copy; only the job kind and the
    // status text differ.
    plan.form = SendForm::ParaSet;
    plan.para = ParaSource::Edited;
    if (write) {
        plan.kind = SendType_KSM_WriteCustName;
        plan.status = DeviceText(N_("Set the custom name for %s"));
    } else {
        plan.kind = SendType_KSM_ReadCustName;
        plan.status = DeviceText(N_("Read the custom name from %s"));
    }
    return plan;
}

NameEnable nameEnable(bool demo, bool bEnable, bool bSetupEnable)
{
    // A disabled state wins over everything; when enabled, demo mode unlocks the buttons even if
    // bSetupEnable is false.
    if (!bEnable)
        return {false, false};
    return {true, bSetupEnable || demo};
}

bool nameResultCarriesNames(TSendType sendType, bool hasData, Byte dataKind)
{
    // Only results of the two name jobs that carry data of kind 10 qualify; data from any other
    // job is not decoded here.
    return hasData && dataKind == 10
           && (sendType == SendType_KSM_WriteCustName || sendType == SendType_KSM_ReadCustName);
}
