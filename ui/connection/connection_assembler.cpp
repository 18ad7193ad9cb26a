/*
 * Turns the result messages of one connection search into the session's view of the connected
 * processors. take filters by send type and dispatches each record: the first version record
 * restarts the device and information lists and loads the model's capability record, and cascaded
 * version records append a device. Information, parameter and list records go to the device with
 * their address, and the final result message runs endSearch to answer the dialog. Records naming
 * an unknown address raise the session's DeviceMismatch flag. startSearch must come before a
 * search's records for the no-device rule to apply.
 */
#include "ui/connection/connection_assembler.h"

#include "jobs/job_common.h"
#include "model/device_lookup.h"
#include "model/format_text.h"
#include "model/ksm_data.h"
#include "model/list_decoders.h"
#include "model/model_range.h"
#include "model/param_decoders.h"
#include "model/session.h"
#include "model/translation.h"

#include <memory>

namespace {

// Creates the session's device list on first use, so the code below never handles a null list.
Tksm &devices(TSession &session)
{
    if (!session.DeviceList)
        session.DeviceList = std::make_unique<Tksm>();
    return *session.DeviceList;
}

// The device of a record's address, or the mismatch when no device has it.
bool deviceOf(TSession &session, Byte address, int &index)
{
    // When FindOrAddDevice answers false, the record has no device and the session's mismatch flag
    // is raised.
    if (FindOrAddDevice(session, address, index))
        return true;
    session.DeviceMismatch = true;
    return false;
}

// Decodes a record into the device of its address; the parameter records
// also make the edited set the device state just read. A record for an
// address no device has is dropped and marks the mismatch.
template <class Record, class Decode>
void byAddress(TSession &session, const Record &record, Decode decode, bool commitEdits)
{
    int index = 0;
    if (!deviceOf(session, record.Address_No, index))
        return;
    decode(session, record, static_cast<Byte>(index));
    // commitEdits is true only for parameter, EDID and crop records. Custom names, schedule and
    // USB lists are decoded without copying KSM_Para into KSM_FilePara.
    if (commitEdits) {
        TKSM_Data &device = devices(session).GetKSM_Datas(index);
        device.KSM_FilePara.Assign(device.KSM_Para);
    }
}

AddressControls cascadeControls(TSession &session)
{
    AddressControls controls;
    controls.visible = true;
    const Tksm &list = devices(session);
    for (int i = 0; i < list.KSM_DataCount(); ++i)
        controls.items << QString::number(list.GetKSM_Datas(i).Address_No);
    // Example: devices at addresses 1, 2 and 3 give items "1", "2" and "3", with the first
    // selected, the list enabled and apply-all shown. A single device gives a visible but disabled
    // list with no apply-all box, and no devices give selection -1.
    controls.selected = controls.items.isEmpty() ? -1 : 0;
    const bool several = controls.items.size() >= 2;
    controls.listEnabled = several;
    controls.applyAllVisible = several;
    return controls;
}

} // namespace

bool markModelUnconnected(TSession &session)
{
    // Demo mode leaves the model untouched and answers false. KSM_Name stores the untranslated
    // text.
    if (session.DemoMode)
        return false;
    session.CurrentModelRange.KSM_Connected = false;
    session.CurrentModelRange.KSM_Name = QString::fromUtf8(N_("Unconnected"));
    return true;
}

void ConnectionAssembler::startSearch()
{
    m_session.DeviceMismatch = false;
    m_firstSeen = false;
    m_started = true;
}

AssemblerStep ConnectionAssembler::take(TSendType sendType, const TJobRecord &record, bool closeRequested)
{
    AssemblerStep step;
    // Records of any other send type give an empty step and change nothing.
    if (sendType != SendType_KSM_Connecting)
        return step;
    VisitRecord(record, TOverloaded{
        [&](const tag_KSMVersion &r) {
            takeFirstDevice(r);
            step.modelLoaded = true;
        },
        [&](TCascadeVersion r) { takeCascadedDevice(r.version); },
        [&](const tag_KSM_Info &r) { takeDeviceInfo(r); },
        [&](const tag_KSMParameters &r) {
            byAddress(
                m_session, r, [](TSession &s, const auto &p, Byte i) { DecodeParameters(s, p, i, true); },
                true);
        },
        [&](const tag_KSMEDIDParas &r) { byAddress(m_session, r, DecodeEdidParas, true); },
        [&](const tag_KSMCropParas &r) { byAddress(m_session, r, DecodeCropParas, true); },
        [&](const tag_KSMCustName &r) { byAddress(m_session, r, DecodeCustomNames, false); },
        [&](const tag_KSMSchedule &r) { byAddress(m_session, r, DecodeSchedule, false); },
        [&](const tag_KSMUSBList &r) { byAddress(m_session, r, DecodeUsbList, false); },
        [&](TSendResult) {
            step.searchEnded = true;
            step.end = endSearch(closeRequested);
        },
        [](const auto &) {}, // not a record of the connection
    });
    return step;
}

void ConnectionAssembler::takeFirstDevice(const tag_KSMVersion &version)
{
    m_firstSeen = true;
    m_session.DeviceMismatch = false;
    tag_KSM_Info info;
    info.Address_No = version.Address;
    m_session.DeviceInfoList.assign(1, info);
    LoadModelRange(m_session, version.KSM_Type, version.Firmware_Function, false);
    InitDeviceInfo(m_session, m_session.DeviceInfoList.front());
    // Setup_Enable is set true here and afterwards can only be cleared, by this or a cascaded
    // device whose version record lacks it. It therefore stays true only if every device of the
    // search reports it.
    m_session.CurrentModelRange.Setup_Enable = true;

    // A new search replaces the device list; nothing of the previous devices
    // remains.
    Tksm &list = devices(m_session);
    list.KSM_DatasClear();
    auto device = std::make_unique<TKSM_Data>();
    InitDeviceData(m_session, version.KSM_Type, version.Address, *device);
    list.AddKSM_Data(std::move(device));
    if (!version.Setup_Enable)
        m_session.CurrentModelRange.Setup_Enable = false;
}

void ConnectionAssembler::takeCascadedDevice(const tag_KSMVersion &version)
{
    Tksm &list = devices(m_session);
    auto device = std::make_unique<TKSM_Data>();
    InitDeviceData(m_session, version.KSM_Type, version.Address, *device);
    list.AddKSM_Data(std::move(device));
    // The information list is grown to the device count and its new last entry filled, keeping one
    // entry per device in device order.
    m_session.DeviceInfoList.resize(static_cast<std::size_t>(list.KSM_DataCount()));
    tag_KSM_Info &info = m_session.DeviceInfoList.back();
    info.Address_No = version.Address;
    InitDeviceInfo(m_session, info);
    if (!version.Setup_Enable)
        m_session.CurrentModelRange.Setup_Enable = false;
}

void ConnectionAssembler::takeDeviceInfo(const tag_KSM_Info &record)
{
    for (tag_KSM_Info &info : m_session.DeviceInfoList) {
        if (info.Address_No != record.Address_No)
            continue;
        const tag_KSMRange &range = m_session.CurrentModelRange;
        // Counts of zero fall back to the model's range values, while the size limits are copied
        // as they come. Only the first entry with the record's address is filled, and no match
        // raises the mismatch flag.
        info.LCD_LanType = record.LCD_LanType > 0 ? record.LCD_LanType : range.Range_LCD_LanType;
        info.User_Count = record.User_Count > 0 ? record.User_Count : range.Range_User_Count;
        info.LED_W_Max = record.LED_W_Max;
        info.LED_H_Max = record.LED_H_Max;
        info.LED_W_Min = record.LED_W_Min;
        info.LED_H_Min = record.LED_H_Min;
        info.LED_Area_Max = record.LED_Area_Max;
        return;
    }
    m_session.DeviceMismatch = true;
}

SearchEnd ConnectionAssembler::endSearch(bool closeRequested)
{
    SearchEnd end;
    end.medium = devices(m_session).KSM_Comm_Mode;
    // Nobody answered at address 1: the model of an earlier search must not
    // stay shown as connected on a link that has no device. The device list
    // stays as it was. Only for a search seen from its start: a passed-on
    // search whose first records went elsewhere did find its device.
    if (m_started && !m_firstSeen)
        end.noDevice = markModelUnconnected(m_session);
    m_firstSeen = false;
    m_started = false;

    m_session.CurrentDeviceIndex = 0;
    const auto medium = static_cast<std::size_t>(end.medium);
    // Address controls are built only for this search's medium and only when the model allows
    // cascading; the other media keep their hidden defaults.
    if (m_session.CurrentModelRange.Cascade_Enable && medium < end.addressControls.size())
        end.addressControls[medium] = cascadeControls(m_session);

    // With a mismatch, the status text asks for a reconnection and close stays false even when a
    // close was requested.
    if (m_session.DeviceMismatch) {
        end.statusText = Format(_("%s connection exception, please reconnect!"), {_("Video processor")});
        return end;
    }
    end.close = closeRequested;
    return end;
}
