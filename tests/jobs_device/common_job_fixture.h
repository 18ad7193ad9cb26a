#pragma once

// A job run against the test device: the command fixture's link and
// recording window, a job context over them, the ready polls shortened, and
// the window's part of the connect hand-over (the kind-0 message loads the
// model) played by the recording window.

#include "link_device/command_fixture.h"

#include "link/communicate_thread.h"
#include "model/catalog.h"
#include "model/model_range.h"
#include "model/session.h"

#include <initializer_list>
#include <map>
#include <set>
#include <vector>

// The processors answering at cascade addresses `present` (and the sides of
// address 1 the jobs address).
inline std::set<Word> cascade(std::initializer_list<int> present)
{
    std::set<Word> out{0xF100, 0xF200};
    for (int n : present) {
        out.insert(static_cast<Word>(0xF100 + n));
        out.insert(static_cast<Word>(0xF200 + n));
    }
    return out;
}

class JobDeviceTest : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        timing.IdlePollCount = 3;
        timing.IdlePollInterval = 1;
        timing.IdlePollIntervalSpecial = 1;
        sink.onMessage = [this](const ReceivedMessage &m, const TJobRecord &record) {
            if (m.kind)
                take(*m.kind, record);
        };
    }

    void TearDown() override
    {
        ReleaseModelCatalogue();
        ResetModelRange(session);
        CommandTest::TearDown();
    }

    void installCatalogue(const char *xml)
    {
        InstallModelCatalogue(LoadModelCatalogueFromText(xml, QStringLiteral("test")));
    }

    // The device's version reply for a model, with the function byte given.
    void setDeviceModel(Word type, Byte function)
    {
        testdevice::DeviceVersion v;
        v.ksmType = type;
        v.firmwareFunction = function;
        device.setVersion(v);
    }

    // A context for a request to the device at `address` for model `type`.
    TJobContext context(const QString &text, Word type, Byte address = 1, bool applyAll = false)
    {
        takeJobView();
        return TJobContext(link, request, status,
                           {.szMessagestr = text,
                            .hdl = hdl(),
                            .nksmtype = type,
                            .nAddress_No = address,
                            .bApplyAll = applyAll,
                            .ReadBackStatus = readBack});
    }

    // (kind, address) of every data message, in order.
    std::vector<std::pair<int, int>> dataKinds;
    std::vector<tag_KSMVersion> versions;
    std::vector<tag_KSM_Info> infos;
    std::vector<tag_KSMParameters> parameters;
    std::vector<tag_KSMFirmware> firmwares;
    std::vector<tag_ReadBackStatus> readBacks;
    tag_ReadBackStatus readBack;

private:
    void take(Byte kind, const TJobRecord &record)
    {
        int address = -1;
        const auto version = [&](const tag_KSMVersion &v, bool first) {
            versions.push_back(v);
            address = v.Address;
            if (first) {
                // What the main window does with the version of address 1.
                LoadModelRange(session, v.KSM_Type, v.Firmware_Function, false);
                TakeTransferSizes(shared, session.CurrentModelRange);
                session.CurrentModelRange.Setup_Enable = v.Setup_Enable;
            }
        };
        VisitRecord(record, TOverloaded{
            [&](const tag_KSMVersion &v) { version(v, true); },
            [&](TCascadeVersion c) { version(c.version, false); },
            [&](const tag_KSM_Info &r) {
                infos.push_back(r);
                address = r.Address_No;
            },
            [&](const tag_KSMParameters &r) {
                parameters.push_back(r);
                address = r.Address_No;
                // The decoder marks the USB list as worth reading.
                session.CurrentModelRange.Status_ReadUSBList = session.CurrentModelRange.Range_USBListEnable;
            },
            [&](const tag_KSMEDIDParas &r) { address = r.Address_No; },
            [&](const tag_KSMCropParas &r) { address = r.Address_No; },
            [&](const tag_KSMSchedule &r) { address = r.Address_No; },
            [&](const tag_KSMCustName &r) { address = r.Address_No; },
            [&](const tag_KSMUSBList &r) { address = r.Address_No; },
            [&](const tag_KSMFirmware &r) {
                firmwares.push_back(r);
                address = r.Address_No;
            },
            [&](const tag_ReadBackStatus &r) {
                readBacks.push_back(r);
                address = r.Address_No;
            },
            [](const auto &) {},
        });
        dataKinds.emplace_back(kind, address);
    }
};
