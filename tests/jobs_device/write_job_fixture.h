#pragma once

// The write jobs against the test device: a small catalogue of one model per
// protocol family, the device answering as that model, every wait shortened,
// the operator's answers taken from a list, and the records the jobs hand to
// the window kept for inspection.

#include "link_device/command_fixture.h"

#include "device/screen_commands.h"
#include "link/cmd_memory.h"
#include "link/communicate_thread.h"
#include "link/prompt_service.h"
#include "model/catalog.h"
#include "model/device_lookup.h"
#include "model/ksm_para.h"
#include "model/model_range.h"
#include "model/session.h"

#include <deque>

namespace writejobtest {

// 2000 family 0 with two windows; 2100 family 1, two windows, no splicing;
// 2110 family 1 with splice modes and per-window crop; 2300 family 3 with
// splice modes, two outputs and an output rate; 2340 family 3 with four
// windows cropped one by one.
inline const char *const kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="9"><KSM_List>
  <KSM KSM_Type="2000" KSM_Protocol="0" Range_WinCount="2"/>
  <KSM KSM_Type="2100" KSM_Protocol="1" Range_WinCount="2"/>
  <KSM KSM_Type="2110" KSM_Protocol="1" Range_WinCount="2" Range_Splic_Mode="15" Range_LED_OutCount="4"
       Enable_WinCrop="1"/>
  <KSM KSM_Type="2300" KSM_Protocol="3" Range_WinCount="2" Range_Splic_Mode="15" Range_LED_OutCount="2"
       Enable_OutFreq="1"/>
  <KSM KSM_Type="2340" KSM_Protocol="3" Range_WinCount="4" Enable_WinCrop="1"/>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)";

// Answers questions from a list (then Cancel) and keeps what was asked.
class ScriptedPrompts : public PromptService
{
public:
    std::deque<PromptAnswer> answers;
    QStringList asked;
    PromptAnswer showPrompt(TWindowHandle, const QString &text, const QString &, PromptIcon,
                            PromptButtons buttons) override
    {
        asked << text;
        if (buttons == PromptButtons::Ok)
            return PromptAnswer::Ok;
        if (answers.empty())
            return PromptAnswer::Cancel;
        const PromptAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
};

class WriteJobTest : public CommandTest
{
protected:
    static constexpr int PollCount = 3;

    void SetUp() override
    {
        CommandTest::SetUp();
        InstallModelCatalogue(LoadModelCatalogueFromText(kCatalogue, QStringLiteral("write jobs")));
        timing.IdlePollCount = PollCount;
        timing.IdlePollInterval = 1;
        timing.IdlePollIntervalSpecial = 2; // differs from the idle interval, as in the product
        SetPromptService(&prompts);
        testdevice::installScreenCommands(device);
        testdevice::presetEdidBlock(device);
        sink.onMessage = [this](const ReceivedMessage &, const TJobRecord &record) {
            if (const auto *r = RecordOf<tag_KSMParameters>(record))
                parameters.push_back(*r);
            if (const auto *r = RecordOf<tag_ReadBackStatus>(record))
                readBacks.push_back(*r);
            if (const auto *r = RecordOf<tag_UserParameters>(record))
                userModes.push_back(*r);
            if (const auto *r = RecordOf<tag_KSMEDIDParas>(record))
                edids.push_back(*r);
        };
    }

    void TearDown() override
    {
        SetPromptService(nullptr);
        ReleaseModelCatalogue();
        ResetModelRange(session);
        CommandTest::TearDown();
    }

    // The device and the capability record become the model's; the staged
    // set is shaped to it.
    void useModel(Word type)
    {
        LoadModelRange(session, type, 0, false);
        TakeTransferSizes(shared, session.CurrentModelRange);
        device.setModelType(type);
        paras = TKSM_para();
        ShapeParaToModel(session.CurrentModelRange, paras);
    }

    TJobContext context(const QString &text = QStringLiteral("Write"))
    {
        takeJobView();
        return TJobContext(link, request, status,
                           {.szMessagestr = text,
                            .hdl = hdl(),
                            .nksmtype = device.version().ksmType,
                            .nAddress_No = 1,
                            .ZRA_Paras = CopyParaSet(paras),
                            .ReadBackStatus = readBack});
    }

    Word parameter(int number) const
    {
        const TAnsiCharArray w = device.readRam(DeviceMemory::RamParameters + 2u * number, 2);
        return static_cast<Word>(w[0] | (w[1] << 8));
    }
    void setParameter(int number, Word value)
    {
        device.writeRam(DeviceMemory::RamParameters + 2u * number,
                        {static_cast<Byte>(value & 0xFF), static_cast<Byte>(value >> 8)});
    }

    // Sub-codes of the 0xB0 requests, in order.
    std::vector<Byte> subCodes() const
    {
        std::vector<Byte> out;
        for (const TAnsiCharArray &p : payloads(0xB0))
            out.push_back(p.empty() ? 0 : p[0]);
        return out;
    }

    void busy() { device.setReg(9, 0x00); }
    void updateDone() { device.setReg(9, 0x09); }

    TKSM_para paras;
    tag_ReadBackStatus readBack;
    ScriptedPrompts prompts;
    std::vector<tag_KSMParameters> parameters;
    std::vector<tag_ReadBackStatus> readBacks;
    std::vector<tag_UserParameters> userModes;
    std::vector<tag_KSMEDIDParas> edids;

private:
};

inline tag_KSMonePara pair(Word ord, Word data)
{
    return {ord, data};
}

} // namespace writejobtest
