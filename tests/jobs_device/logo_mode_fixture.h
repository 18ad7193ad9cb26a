#pragma once

// The boot-logo and user-mode jobs against the test device: a small
// catalogue of models that differ in what these jobs read, the job's context
// on the test thread, and an operator who answers from a table.

#include "link_device/command_fixture.h"

#include "link/communicate_thread.h"
#include "link/prompt_service.h"
#include "model/catalog.h"
#include "model/ksm_para.h"
#include "model/model_range.h"
#include "model/session.h"

#include <QStringList>

#include <deque>

namespace logomode {

// Model types of the fixture catalogue.
constexpr Word Mono = 21586;       // family 0, 1-bit 128 x 64 logo in one sector
constexpr Word Rgb565OneSector = 3001; // RGB565 128 x 64 (16444 bytes) in one sector
constexpr Word Rgb565FiveSectors = 3002;
constexpr Word GrayTwo = 3003;     // a gray type without a defined pixel form
constexpr Word Family0Twelve = 3010; // family 0 with twelve user-mode slots
constexpr Word Family1 = 3011;
constexpr Word Family3 = 3013;

inline const char *const kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM>
  <Class_List>
    <KSM_Class_List KSM_Class="1">
      <KSM_List>
        <KSM KSM_Type="21586" KSM_Protocol="0" Range_WinCount="2" Enable_LOGO="1" LOGO_GrayType="1"
             LOGO_Image_W="128" LOGO_Image_H="64" LOGO_Firmware_Signal="684032" LOGO_Firmware_Addr="684036"
             LOGO_Firmware_Sector="1" Package_Data_Len="256" Range_User_Count="8" Mode_Firmware_Signal="622592"/>
        <KSM KSM_Type="3001" KSM_Protocol="0" Enable_LOGO="1" LOGO_GrayType="0" LOGO_Image_W="128"
             LOGO_Image_H="64" LOGO_Firmware_Sector="1"/>
        <KSM KSM_Type="3002" KSM_Protocol="0" Enable_LOGO="1" LOGO_GrayType="0" LOGO_Image_W="128"
             LOGO_Image_H="64" LOGO_Firmware_Sector="5" Package_Data_Len="512"/>
        <KSM KSM_Type="3003" KSM_Protocol="1" Enable_LOGO="1" LOGO_GrayType="2" LOGO_Firmware_Sector="16"/>
        <KSM KSM_Type="3010" KSM_Protocol="0" Range_WinCount="2" Range_User_Count="12"
             Mode_Firmware_Signal="622592"/>
        <KSM KSM_Type="3011" KSM_Protocol="1" Range_WinCount="2" Range_User_Count="16"/>
        <KSM KSM_Type="3013" KSM_Protocol="3" Range_WinCount="4" Range_User_Count="16"/>
      </KSM_List>
    </KSM_Class_List>
  </Class_List>
</Root_KSM>
)";

// Answers each question with the next answer of its queue (Cancel when the
// queue is empty) and keeps the questions.
class TablePrompts : public PromptService
{
public:
    std::deque<PromptAnswer> answers;
    QStringList questions;
    QStringList captions;

    PromptAnswer showPrompt(TWindowHandle, const QString &text, const QString &caption, PromptIcon,
                            PromptButtons) override
    {
        questions << text;
        captions << caption;
        if (answers.empty())
            return PromptAnswer::Cancel;
        const PromptAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
};

} // namespace logomode

class LogoModeJobTest : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        timing.IdlePollCount = 3;
        timing.IdlePollInterval = 1;
        timing.IdlePollIntervalSpecial = 1;
        InstallModelCatalogue(LoadModelCatalogueFromText(QByteArray(logomode::kCatalogue), "logo and modes"));
        SetPromptService(&prompts);
    }

    void TearDown() override
    {
        SetPromptService(nullptr);
        ReleaseModelCatalogue();
        CommandTest::TearDown();
    }

    // The device and the capability record become the model's.
    void useModel(Word type)
    {
        device.setModelType(type);
        LoadModelRange(session, type, 255, false);
        TakeTransferSizes(shared, session.CurrentModelRange);
        modelType = type;
    }

    TJobContext context()
    {
        takeJobView();
        return TJobContext(link, request, status,
                           {.szMessagestr = requestText,
                            .hdl = sink.hdl(),
                            .nksmtype = modelType,
                            .nAddress_No = Address,
                            .nksm_addr = nksm_addr,
                            .nksm_data = nksm_data,
                            .nSpecialSign = nSpecialSign,
                            .ZRA_Paras = CopyParaSet(para),
                            .ReadBackStatus = readBack});
    }

    // Last message text the window saw.

    // The data messages of a kind, with their records copied while valid.
    void keepRecords()
    {
        sink.onMessage = [this](const ReceivedMessage &, const TJobRecord &record) {
            if (const auto *r = RecordOf<tag_KSMParameters>(record))
                parameters.push_back(*r);
            if (const auto *r = RecordOf<tag_UserParameters>(record))
                userModes.push_back(*r);
            if (const auto *r = RecordOf<tag_ReadBackStatus>(record))
                readBacks.push_back(*r);
        };
    }

    logomode::TablePrompts prompts;
    Word modelType = logomode::Mono;
    QString requestText = QStringLiteral("Request");
    Byte nksm_addr = 0;
    Word nksm_data = 0;
    Word nSpecialSign = 0;
    TKSM_para para;
    tag_ReadBackStatus readBack;
    std::vector<tag_KSMParameters> parameters;
    std::vector<tag_UserParameters> userModes;
    std::vector<tag_ReadBackStatus> readBacks;

private:
};
