/*
 * Checks RequestHelper, which asks the worker whether the link is free, sets the link's send type,
 * has the worker stage a request and, when either step fails, shows one busy prompt owned by the
 * asking window. The fake worker records each staged request with its form and payload, and the
 * scoped prompts record what was asked. Page requests skip the link check and are given a request
 * form chosen by their payload.
 */
#include "ui/common/request_helper.h"

#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "model/translation.h"
#include "ui/common/param_writes.h"
#include "ui/support/fake_worker.h"
#include "ui/common/shell_worker.h"
#include "ui/support/silent_window.h"
#include "ui/support/table_prompts.h"

#include <gtest/gtest.h>

namespace {

// The busy message as it reads in the default language, which SetUp selects.
const QString Busy = QStringLiteral("Is communication, please try again later!");

class RequestHelperTest : public testing::Test
{
protected:
    void SetUp() override { SwitchLanguage(nullptr, DefaultLanguageIndex, false); }

    ScopedPrompts prompts;
    TLinkShared linkShared;
    // Members are built in declaration order, so linkShared must come before link, and worker and
    // link before helper, which is given both at construction.
    TCommunication link{linkShared};
    FakeWorker worker;
    RequestHelper helper{worker, link};
    TKSM_Data device;
    SilentWindow window; // the window that asks
};

TEST_F(RequestHelperTest, AFreeLinkStagesTheRequestWithItsKind)
{
    device.KSM_Type = 25938;
    device.Address_No = 3;
    // The send type starts as Connecting so that the change to ReadParas shows the helper set it.
    link.FSendType = SendType_KSM_Connecting;
    // The last argument is true and comes back as the request's apply-all flag.
    ASSERT_TRUE(helper.sendToDevice(SendType_KSM_ReadParas, QStringLiteral("Query"), window.hdl(), device,
                                    true));
    EXPECT_EQ(link.FSendType, SendType_KSM_ReadParas);
    ASSERT_EQ(worker.requests.size(), 1u);
    const RecordedRequest &r = worker.requests.front();
    EXPECT_EQ(r.form, RequestForm::Device);
    EXPECT_EQ(r.sendType, SendType_KSM_ReadParas);
    EXPECT_EQ(r.szMessagestr, QStringLiteral("Query"));
    EXPECT_EQ(r.hdl, window.hdl());
    EXPECT_EQ(r.nksmtype, 25938);
    EXPECT_EQ(r.nAddress_No, 3);
    EXPECT_TRUE(r.bApplyAll);
    // A successful send asks nothing.
    EXPECT_TRUE(prompts.prompts.asked.empty());
}

TEST_F(RequestHelperTest, ABusyLinkOrARefusingWorkerSendsNothingAndSaysSoOnce)
{
    const struct {
        bool linkBusy;
        bool refuse;
    } cases[] = {{true, false}, {false, true}, {true, true}};
    // Worker flags, records, prompts and send type are reset so that each case counts only its own
    // request and prompt.
    for (const auto &c : cases) {
        worker.linkBusy = c.linkBusy;
        worker.refuseStaging = c.refuse;
        worker.requests.clear();
        prompts.prompts.asked.clear();
        link.FSendType = SendType_KSM_Connecting;
        EXPECT_FALSE(helper.sendToDevice(SendType_KSM_WriteComPara, QStringLiteral("x"), window.hdl(),
                                         device, false));
        EXPECT_TRUE(worker.requests.empty());
        // Even when the link is busy and staging would also be refused, the prompt appears only
        // once.
        EXPECT_EQ(prompts.prompts.count(Busy), 1) << c.linkBusy << c.refuse;
        ASSERT_FALSE(prompts.prompts.asked.empty());
        EXPECT_EQ(prompts.prompts.asked.front().caption, QStringLiteral("Prompt"));
        EXPECT_EQ(prompts.prompts.asked.front().owner, window.hdl());
        // The kind is set only once the link was granted.
        EXPECT_EQ(link.FSendType, c.linkBusy ? SendType_KSM_Connecting : SendType_KSM_WriteComPara);
    }
}

TEST_F(RequestHelperTest, EveryFormRecordsItsFields)
{
    TKSM_para para;
    para.LED_W = 1234;
    TKSM_TaskList tasks;
    tag_ReadBackStatus readBack;
    readBack.IntervalTime = 1000;
    const TAnsiCharArray firmware{1, 2, 3};
    // send takes the send type and a routine that builds the request itself through SendCommand,
    // so each form carries its own fields: the whole parameter set, one address and value,
    // firmware bytes with the restore flag, a task list or read-back timing.
    ASSERT_TRUE(helper.send(SendType_KSM_SetupParas, window.hdl(), [&](ShellWorker &w, TCommunication &l) {
        return w.SendCommand(l, {.form = RequestForm::ParaSetSign,
                                 .szMessagestr = QStringLiteral("all"),
                                 .hdl = window.hdl(),
                                 .nksmtype = 25938,
                                 .nAddress_No = 1,
                                 .nSpecialSign = 0xFFFF,
                                 .ZRA_Paras = CopyParaSet(para)});
    }));
    ASSERT_TRUE(helper.send(SendType_KSM_WriteComPara, window.hdl(), [&](ShellWorker &w, TCommunication &l) {
        return w.SendCommand(l, {.form = RequestForm::ParamValueSign,
                                 .szMessagestr = QStringLiteral("one"),
                                 .hdl = window.hdl(),
                                 .nksmtype = 25938,
                                 .nAddress_No = 2,
                                 .bApplyAll = true,
                                 .nksm_addr = 12,
                                 .nksm_data = 50,
                                 .nSpecialSign = 3});
    }));
    ASSERT_TRUE(helper.send(SendType_KSM_UpdateFirmware, window.hdl(), [&](ShellWorker &w, TCommunication &l) {
        return w.SendCommand(l, {.form = RequestForm::Firmware,
                                 .szMessagestr = QStringLiteral("fw"),
                                 .hdl = window.hdl(),
                                 .nksmtype = 1,
                                 .nAddress_No = 1,
                                 .bRestore = true,
                                 .SendChar = std::make_shared<const TAnsiCharArray>(firmware),
                                 .nSendLength = 3});
    }));
    ASSERT_TRUE(helper.send(SendType_KSM_WriteSchedule, window.hdl(), [&](ShellWorker &w, TCommunication &l) {
        return w.SendCommand(l, {.form = RequestForm::TaskList,
                                 .szMessagestr = QStringLiteral("tasks"),
                                 .hdl = window.hdl(),
                                 .nksmtype = 1,
                                 .nAddress_No = 1,
                                 .KSM_TaskList = CopyTaskList(tasks)});
    }));
    ASSERT_TRUE(helper.send(SendType_KSM_ReadBack, window.hdl(), [&](ShellWorker &w, TCommunication &l) {
        return w.SendCommand(l, {.form = RequestForm::ReadBack,
                                 .hdl = window.hdl(),
                                 .ReadBackStatus = readBack});
    }));
    // The worker keeps the requests in the order they were staged, so index 0 is the parameter set
    // and index 4 the read-back.
    ASSERT_EQ(worker.requests.size(), 5u);
    EXPECT_EQ(worker.requests[0].form, RequestForm::ParaSetSign);
    ASSERT_TRUE(worker.requests[0].paras.has_value());
    EXPECT_EQ(worker.requests[0].paras->LED_W, 1234);
    EXPECT_EQ(worker.requests[0].nSpecialSign, 0xFFFF);
    EXPECT_EQ(worker.requests[1].form, RequestForm::ParamValueSign);
    EXPECT_EQ(worker.requests[1].nksm_addr, 12);
    EXPECT_EQ(worker.requests[1].nksm_data, 50);
    EXPECT_EQ(worker.requests[1].nSpecialSign, 3);
    EXPECT_EQ(worker.requests[2].form, RequestForm::Firmware);
    EXPECT_EQ(worker.requests[2].firmware, firmware);
    EXPECT_TRUE(worker.requests[2].bRestore);
    EXPECT_EQ(worker.requests[3].form, RequestForm::TaskList);
    EXPECT_TRUE(worker.requests[3].tasks.has_value());
    EXPECT_EQ(worker.requests[4].form, RequestForm::ReadBack);
    ASSERT_TRUE(worker.requests[4].readBack.has_value());
    EXPECT_EQ(worker.requests[4].readBack->IntervalTime, 1000);
    EXPECT_EQ(worker.requests[4].sendType, SendType_KSM_ReadBack);
}

// A page's request, its link check already passed: the form of its payload,
// the device's type and address, and the edited set where the form takes one.
TEST_F(RequestHelperTest, APagesRequestTakesTheFormOfItsPayload)
{
    device.KSM_Type = 25938;
    device.Address_No = 4;
    device.KSM_FilePara.Brightness = 77;
    // Every case below is still staged although the worker reports the link as busy, which shows
    // the helper makes no link check of its own here.
    worker.linkBusy = true; // the page's rule asked already; no second check
    struct Case {
        RequestPayload payload;
        RequestForm form;
        bool paras;
    } cases[] = {
        {RequestPayload::Param, RequestForm::ParamValueSign, false},
        {RequestPayload::Ordinal, RequestForm::Param, false},
        {RequestPayload::ParaSet, RequestForm::ParaSet, true},
        {RequestPayload::ParaSetSigned, RequestForm::ParaSetSign, true},
        {RequestPayload::Device, RequestForm::Device, false},
        {RequestPayload::FileBytes, RequestForm::Firmware, false},
    };
    for (const Case &c : cases) {
        worker.requests.clear();
        // Number, value, bytes and restore are filled for every payload so each form shows which
        // of them it takes; only the parameter-set forms carry the device's file parameters, whose
        // brightness was set to 77.
        PageRequest r = pageRequest(SendType_KSM_SetupParas, c.payload, QStringLiteral("text"), 0x0203);
        r.number = 62;
        r.value = 768;
        r.bytes = {9, 8, 7};
        r.restore = true;
        ASSERT_TRUE(helper.stagePageRequest(r, window.hdl(), device, true));
        ASSERT_EQ(worker.requests.size(), 1u);
        const RecordedRequest &got = worker.requests.front();
        EXPECT_EQ(got.form, c.form);
        EXPECT_EQ(got.sendType, SendType_KSM_SetupParas);
        EXPECT_EQ(got.nksmtype, 25938);
        EXPECT_EQ(got.nAddress_No, 4);
        EXPECT_TRUE(got.bApplyAll);
        EXPECT_EQ(got.paras.has_value(), c.paras);
        if (c.paras) {
            EXPECT_EQ(got.paras->Brightness, 77);
        }
    }
    // The requests are cleared on each pass, so after the loop only the last case's firmware
    // request is left, carrying the bytes 9, 8, 7 and the restore flag.
    EXPECT_EQ(worker.requests.front().firmware, (TAnsiCharArray{9, 8, 7}));
    EXPECT_TRUE(worker.requests.front().bRestore);
    EXPECT_TRUE(prompts.prompts.asked.empty());

    worker.refuseStaging = true;
    // A refused staging still returns false and shows the busy prompt once, even though no link
    // check ran.
    EXPECT_FALSE(helper.stagePageRequest(paramRequest(5, 1, 0, QString()), window.hdl(), device, false));
    EXPECT_EQ(prompts.prompts.count(Busy), 1);
}

} // namespace
