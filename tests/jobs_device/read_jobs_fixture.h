#pragma once

// The read, user-mode, schedule, custom-name and network jobs run against
// the test device, with a small catalogue of their own, every poll and pause
// shortened, and a window that keeps the records it is handed.

#include "link_device/command_fixture.h"
#include "link_device/udp_device_link.h"

#include "link/communicate_thread.h"
#include "model/catalog.h"
#include "model/timing.h"
#include "model/model_range.h"
#include "model/session.h"

#include <map>
#include <optional>

namespace jobmodels {
constexpr Word Family0 = 0x1100;
// Schedule, custom names, LCD, IP configuration behind function bit 5, USB list.
constexpr Word Family1 = 0x1101;
constexpr Word Family3 = 0x1103;
// A schedule without task kinds, no LCD, IP configuration not tied to the firmware.
constexpr Word Plain = 0x1104;

constexpr std::uint32_t NameTable = 0x1F0000;
constexpr std::uint32_t UsbListBase = 0x300000;
} // namespace jobmodels

inline const char *const kReadJobCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM>
  <Class_List>
    <KSM_Class_List KSM_Class="1">
      <KSM_List>
        <KSM KSM_Type="4352" KSM_Protocol="0" Range_WinCount="2" Enable_Schedule="0"/>
        <KSM KSM_Type="4353" KSM_Protocol="1" Range_WinCount="1" Enable_Schedule="1" Schedule_Cycle="15"
             Schedule_Mode="7" Enable_CustName="1" FunCode_CustName="0" Firmware_MCU_CustNameSignal="2031616"
             Firmware_MCU_CustNameAddr="2031617" Package_Data_Len="256" Enable_LCD="1" Enable_IPConfig="1"
             FunCode_IPConfig="133" Enable_USB="1" FunCode_USBList="0" RAM_DSP_USBListAddr="3145728"/>
        <KSM KSM_Type="4355" KSM_Protocol="3" Range_WinCount="1"/>
        <KSM KSM_Type="4356" KSM_Protocol="1" Range_WinCount="1" Enable_Schedule="1" Schedule_Cycle="15"
             Schedule_Mode="0" Enable_CustName="1" Firmware_MCU_CustNameSignal="2031616"
             Firmware_MCU_CustNameAddr="2031617" Enable_LCD="0" Enable_IPConfig="1" FunCode_IPConfig="5"/>
      </KSM_List>
    </KSM_Class_List>
  </Class_List>
</Root_KSM>
)";

// Two files, as the DSP keeps its USB list.
inline TAnsiCharArray twoFileUsbList()
{
    TAnsiCharArray l{0xAA, 0, 52, 0, 0, 0, 2, 0};
    const TAnsiCharArray entries{5, 0x00, 10, 0, 28, 0, 0, 0, 0, 0, 0x02, 0x11, 10, 0, 40, 0, 0, 0, 0, 0};
    l.insert(l.end(), entries.begin(), entries.end());
    for (const char *name : {"a.mp4", "b.jpg"}) {
        for (const char *c = name; *c; ++c) {
            l.push_back(Byte(*c));
            l.push_back(0);
        }
        l.push_back(0);
        l.push_back(0);
    }
    return l;
}

// The process-wide state the jobs read: catalogue and capability record,
// installed for a test and put back after it; and the test's poll timing.
class JobEnvironment
{
public:
    void install(TTimingSettings &timing)
    {
        InstallModelCatalogue(LoadModelCatalogueFromText(QByteArray(kReadJobCatalogue), "read jobs"));
        timing.IdlePollCount = 3;
        timing.IdlePollInterval = 1;
        timing.IdlePollIntervalSpecial = 2;
        timing.FrameWaitTimeout = 300;
    }
    void restore()
    {
        ReleaseModelCatalogue();
    }

private:
};

// Copies of the records a job handed over, by data kind (the pointers die
// with the message).
struct ReceivedRecords {
    std::vector<Byte> kinds;
    std::vector<tag_KSMParameters> params;
    std::optional<tag_UserParameters> user;
    std::optional<tag_KSMEDIDParas> edid;
    std::optional<tag_KSMCropParas> crop;
    std::optional<tag_KSMSchedule> schedule;
    bool scheduleWithoutRecord = false;
    std::optional<tag_KSMCustName> names;
    std::optional<tag_Network_IPConfig> ipConfig;
    std::optional<tag_Net_SearchInfo> found;
    std::optional<tag_KSMUSBList> usb;
    std::vector<tag_ReadBackStatus> readBack;

    void take(const TJobRecord &record)
    {
        const std::optional<TReadDataKind> kind = KindOf(record);
        if (!kind)
            return;
        kinds.push_back(*kind);
        VisitRecord(record, TOverloaded{
            [&](const tag_KSMParameters &r) { params.push_back(r); },
            [&](const tag_UserParameters &r) { user = r; },
            [&](const tag_KSMEDIDParas &r) { edid = r; },
            [&](const tag_KSMCropParas &r) { crop = r; },
            [&](const tag_KSMSchedule &r) { schedule = r; },
            [&](TScheduleWritten) { scheduleWithoutRecord = true; },
            [&](const tag_KSMCustName &r) { names = r; },
            [&](const tag_Network_IPConfig &r) { ipConfig = r; },
            [&](const tag_Net_SearchInfo &r) { found = r; },
            [&](const tag_KSMUSBList &r) { usb = r; },
            [&](const tag_ReadBackStatus &r) { readBack.push_back(r); },
            [](const auto &) {},
        });
    }
};

// Jobs on the serial link to a processor at cascade address 1.
class ReadJobTest : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        env.install(timing);
        sink.onMessage = [this](const ReceivedMessage &, const TJobRecord &record) { got.take(record); };
    }
    void TearDown() override
    {
        env.restore();
        CommandTest::TearDown();
    }

    // The device reports this model and function byte, and the program runs
    // with its capability record, as after a connect.
    void useModel(Word type, Byte functionByte = 0)
    {
        modelType = type;
        device.setModelType(type);
        auto v = device.version();
        v.firmwareFunction = functionByte;
        device.setVersion(v);
        LoadModelRange(session, type, functionByte, false);
        TakeTransferSizes(shared, session.CurrentModelRange);
    }

    TJobContext context(TJobText text = QStringLiteral("Query video processor parameters"))
    {
        takeJobView();
        return TJobContext(link, request, status,
                           {.szMessagestr = std::move(text),
                            .hdl = sink.hdl(),
                            .nksmtype = modelType,
                            .nAddress_No = Address,
                            .ReadBackStatus = readBack});
    }

    bool run(bool (*job)(TJobContext &), const std::function<void(TJobContext &)> &tweak = {})
    {
        TJobContext ctx = context();
        if (tweak)
            tweak(ctx);
        const bool ok = job(ctx);
        readBack = ctx.ReadBackStatus; // the read-back request as the job left it
        return ok;
    }

    // A valid EDID block in the device's flash.
    void presetEdid()
    {
        TAnsiCharArray edid{0xAA, 0xAA};
        for (int i = 0; i < 50; ++i)
            edid.push_back(Byte(i));
        device.presetFlash(0xAA000, edid);
    }


    // Requests to one command whose payload starts with these bytes.
    int requestsStartingWith(Byte command, const TAnsiCharArray &prefix) const
    {
        int n = 0;
        for (const auto &p : payloads(command))
            n += p.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), p.begin());
        return n;
    }
    // Memory reads (0x61 RAM, 0x72 flash) of an address.
    int memoryReadsAt(Byte command, std::uint32_t address) const
    {
        return requestsStartingWith(command, {Byte(address), Byte(address >> 8), Byte(address >> 16),
                                              Byte(address >> 24)});
    }

    JobEnvironment env;
    Word modelType = jobmodels::Family1;
    tag_ReadBackStatus readBack;
    ReceivedRecords got;
};
