/*
 * Finds devices by address in the session's device list and shapes a parameter set to a model
 * record, then reads and writes the set's crop, EDID and window-signal entries. Shaping rebuilds
 * the windows and EDID entries from the record's counts and masks. It adds crop entries for each
 * masked source and fills the custom-name lists up to the model's sizes. The Get, Set and Find
 * helpers depend on that layout: crop entries are found through cropWindowIndex, and EDID entries
 * by source id.
 */
#include "model/device_lookup.h"

#include "model/job_view.h"
#include "model/ksm_data.h"
#include "model/ksm_para.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "model/session.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The sources a mask selects, in the order of the model's source table.
std::vector<Word> selectedSources(const tag_KSMRange &range, Word mask)
{
    // Asks for the n-th source of the mask until SourceByMaskIndex returns false, at most 16
    // times; the position it reports is not used.
    std::vector<Word> ids;
    Word id = 0;
    Word position = 0;
    for (Word n = 0; n < 16 && SourceByMaskIndex(range, n, mask, id, position); ++n)
        ids.push_back(id);
    return ids;
}

// The window whose crop list serves windowIndex, or -1 when the set lacks it.
int cropWindowIndex(const tag_KSMRange &range, const TKSM_para &para, int windowIndex)
{
    // Without per-window crop, every window uses window 0's list. With it, a window past the set's
    // count gives -1: with two windows, index 2 is rejected.
    const int index = range.Range_WinCropEnable ? windowIndex : 0;
    return index >= 0 && index < para.Window_ParaCount() ? index : -1;
}

} // namespace

bool FindOrAddDevice(TSession &session, Word address, int &index)
{
    // Every false return leaves index at 0, including when a default device has just been added.
    index = 0;
    // An absent list is an empty one: it gets its default device and the
    // address counts as unknown.
    if (!session.DeviceList) {
        session.DeviceList = std::make_unique<Tksm>(); // holds one default device
        return false;
    }
    if (session.DeviceList->KSM_DataCount() == 0) {
        session.DeviceList->AddKSM_Data(std::make_unique<TKSM_Data>());
        return false;
    }
    for (int i = 0; i < session.DeviceList->KSM_DataCount(); ++i) {
        // The first device with the address wins; later duplicates are never found.
        if (session.DeviceList->GetKSM_Datas(i).Address_No == address) {
            index = i;
            return true;
        }
    }
    return false;
}

// Both forms of ShapeParaToModel: the user modes come from the session when
// there is one.
static void shapeParaToModel(const tag_KSMRange &range, const TSession *session, TKSM_para &para)
{
    // All existing windows, with their crop entries and names, are discarded and rebuilt empty,
    // one per Range_WinCount.
    para.ClearWindow_Paras();
    for (Word w = 0; w < range.Range_WinCount; ++w)
        para.AddWindow_Para(std::make_unique<TKSM_para_Window>());

    if (range.KSM_Protocol != 0) {
        const std::vector<Word> cropSources = selectedSources(range, range.Range_Cut_Source);
        // Without per-window crop only window 0 gets crop entries; min(1, count) gives none when
        // the model has no windows.
        const int cropWindows = range.Range_WinCropEnable ? para.Window_ParaCount()
                                                          : std::min(1, para.Window_ParaCount());
        for (int w = 0; w < cropWindows; ++w) {
            TKSM_para_Window &window = para.GetWindow_Paras(w);
            for (Word id : cropSources) {
                auto crop = std::make_unique<TKSM_para_Crop>();
                crop->Source_ID = id;
                window.AddCrop_Para(std::move(crop));
            }
        }

        if (range.Range_CustNameEnable) {
            // The count is capped by the array's real size, so a declared count larger than
            // Source_Array never indexes past its end.
            const std::size_t sources =
                std::min<std::size_t>(range.Source_ArrayCount, range.Source_Array.size());
            // Existing source names are kept and only missing ones are appended. With Source_Array
            // {3,7,9} and one existing entry, names for 7 and 9 are added. A list that is already
            // longer is not trimmed.
            while (std::size_t(para.Source_ParaCount()) < sources) {
                const std::size_t k = std::size_t(para.Source_ParaCount());
                para.AddSource_Para(std::make_unique<TKSM_Custom_Name>(range.Source_Array[k], QString()));
            }
            const Word userModes = session ? ActiveUserModeCount(*session) : ActiveUserModeCount(range);
            while (para.UserMode_ParaCount() < int(userModes)) {
                // User-mode names are numbered from 1, continuing after the entries already
                // present.
                const Word id = Word(para.UserMode_ParaCount() + 1);
                para.AddUserMode_Para(std::make_unique<TKSM_Custom_Name>(id, QString()));
            }
        }
    }

    // Unlike the crop and name entries, EDID entries are rebuilt whatever the protocol.
    para.ClearEDID_Paras();
    for (Word id : selectedSources(range, range.Range_EDID_Source)) {
        auto edid = std::make_unique<TKSM_para_EDID>();
        edid->Source_ID = id;
        para.AddEDID_Para(std::move(edid));
    }
}

void ShapeParaToModel(const TSession &session, TKSM_para &para)
{
    shapeParaToModel(session.CurrentModelRange, &session, para);
}

void ShapeParaToModel(const tag_KSMRange &range, TKSM_para &para)
{
    shapeParaToModel(range, nullptr, para);
}

void InitDeviceData(const TSession &session, Word type, Word address, TKSM_Data &device)
{
    device.KSM_Type = type;
    // The address is narrowed to a Byte, so only its low 8 bits are kept.
    device.Address_No = Byte(address);
    ShapeParaToModel(session, device.KSM_Para);
    // The edited set is copied only after shaping, so both sets start with the same layout.
    device.KSM_FilePara.Assign(device.KSM_Para);
}

void CopyCustomNames(TKSM_para &destination, const TKSM_para &source)
{
    // Without this check, clearing the destination's lists would also empty the source before they
    // are copied.
    if (&destination == &source)
        return;
    // Only windows both sets have are copied; extra windows on either side keep their own names.
    const int windows = std::min(destination.Window_ParaCount(), source.Window_ParaCount());
    for (int w = 0; w < windows; ++w)
        destination.GetWindow_Paras(w).Win_Custom_Name = source.GetWindow_Paras(w).Win_Custom_Name;

    destination.ClearSource_Paras();
    for (int i = 0; i < source.Source_ParaCount(); ++i)
        destination.AddSource_Para(source.GetSource_Paras(i));
    destination.ClearUserMode_Paras();
    for (int i = 0; i < source.UserMode_ParaCount(); ++i)
        destination.AddUserMode_Para(source.GetUserMode_Paras(i));
}

bool FindCropIndex(const TKSM_para_Window &window, Word sourceId, int &index)
{
    for (int i = 0; i < window.Crop_ParaCount(); ++i) {
        if (window.GetCrop_Paras(i).Source_ID == sourceId) {
            index = i;
            return true;
        }
    }
    return false;
}

bool FindEdidIndex(const TKSM_para &para, Word sourceId, int &index)
{
    for (int i = 0; i < para.EDID_ParaCount(); ++i) {
        if (para.GetEDID_Paras(i).Source_ID == sourceId) {
            index = i;
            return true;
        }
    }
    return false;
}

bool GetCropEntry(const tag_KSMRange &range, const TKSM_para &para, int windowIndex, Word sourceId, Word &W,
                  Word &H, Word &X, Word &Y)
{
    const int w = cropWindowIndex(range, para, windowIndex);
    int index = 0;
    // A missing window or a source with no crop entry returns false before any output is written.
    if (w < 0 || !FindCropIndex(para.GetWindow_Paras(w), sourceId, index))
        return false;
    const TKSM_para_Crop &crop = para.GetWindow_Paras(w).GetCrop_Paras(index);
    W = crop.Crop_W;
    H = crop.Crop_H;
    X = crop.Crop_X;
    Y = crop.Crop_Y;
    return true;
}

bool SetCropEntry(const tag_KSMRange &range, TKSM_para &para, int windowIndex, Word sourceId, Word W, Word H,
                  Word X, Word Y, bool &changed)
{
    changed = false;
    const int w = cropWindowIndex(range, para, windowIndex);
    int index = 0;
    if (w < 0 || !FindCropIndex(para.GetWindow_Paras(w), sourceId, index))
        return false;
    TKSM_para_Crop &crop = para.GetWindow_Paras(w).GetCrop_Paras(index);
    // Each field is written only if it differs. Setting X to 10 on a 1920×1080 crop at 0,0 writes
    // only Crop_X and sets changed.
    for (auto [field, value] : {std::pair{&crop.Crop_W, W}, std::pair{&crop.Crop_H, H},
                                std::pair{&crop.Crop_X, X}, std::pair{&crop.Crop_Y, Y}}) {
        if (*field != value) {
            *field = value;
            changed = true;
        }
    }
    return true;
}

bool GetEdidEntry(const TKSM_para &para, Word sourceId, Word &W, Word &H, Word &rate)
{
    int index = 0;
    if (!FindEdidIndex(para, sourceId, index))
        return false;
    const TKSM_para_EDID &edid = para.GetEDID_Paras(index);
    W = edid.EDID_W;
    H = edid.EDID_H;
    rate = edid.EDID_Freq;
    return true;
}

// Unlike SetCropEntry, all three fields are written without comparing, and no change flag is
// reported.
bool SetEdidEntry(TKSM_para &para, Word sourceId, Word W, Word H, Word rate)
{
    int index = 0;
    if (!FindEdidIndex(para, sourceId, index))
        return false;
    TKSM_para_EDID &edid = para.GetEDID_Paras(index);
    edid.EDID_W = W;
    edid.EDID_H = H;
    edid.EDID_Freq = rate;
    return true;
}

bool FindWindowBySource(const tag_KSMRange &range, const TKSM_para &para, Word sourceId, int &index)
{
    for (int i = 0; i < para.Window_ParaCount(); ++i) {
        const TKSM_para_Window &window = para.GetWindow_Paras(i);
        // Index 0 is accepted without the IsWindowEnabled test, so window 1 always counts.
        if (window.Win_Source == sourceId && (i == 0 || IsWindowEnabled(range, window.Win_Type))) {
            index = i;
            return true;
        }
    }
    return false;
}

bool HasWindowForSource(const tag_KSMRange &range, const TKSM_para &para, Word sourceId)
{
    int index = 0;
    return FindWindowBySource(range, para, sourceId, index);
}

bool GetSourceSignal(const tag_KSMRange &range, const TKSM_para &para, Word sourceId, Word &W, Word &H,
                     Word &rate)
{
    for (int i = 0; i < para.Window_ParaCount(); ++i) {
        const TKSM_para_Window &window = para.GetWindow_Paras(i);
        // Unlike FindWindowBySource, window 0 must also pass IsWindowEnabled here, so a source
        // found only in window 1 may still give no signal.
        if (window.Win_Source == sourceId && IsWindowEnabled(range, window.Win_Type)) {
            W = window.Win_Source_W;
            H = window.Win_Source_H;
            rate = window.Win_Source_Freq;
            return true;
        }
    }
    return false;
}
