// The request helper's call for request descriptions: each form staged with
// the device's type and address, the set the plan names, the edit run only
// once the link is granted, and the background read-back a window asks for.

#include "ui/common/request_helper.h"

#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "model/translation.h"
#include "ui/pages/mode_send_plan.h"
#include "ui/support/fake_worker.h"
#include "ui/support/silent_window.h"
#include "ui/support/table_prompts.h"

#include <gtest/gtest.h>

namespace {

// Fixture around one device whose type 0x5A5A and address 4 must reach every staged request, with
// a helper that stages its requests through the fake worker on a link built over the fixture's own
// shared link state.
class RequestPlanTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SwitchLanguage(nullptr, DefaultLanguageIndex, false);
        device.KSM_Type = 0x5A5A;
        device.Address_No = 4;
        // The two sets get different brightness values so that a staged copy shows which one it
        // came from: 11 for the state set, 22 for the edited set.
        device.KSM_Para.Brightness = 11;
        device.KSM_FilePara.Brightness = 22;
        TKSM_OneTask task;
        task.Task_Number = 3;
        // One task in the list gives the TaskList form something to copy.
        device.KSM_TaskList.AddKSM_Task(task);
    }

    // Every plan carries ordinal 19, value 300 and sign 2, and only the form and the parameter
    // source vary, so each case shows which of these numbers its staged form keeps and which it
    // leaves at 0.
    SendPlan plan(SendForm form, ParaSource para = ParaSource::None)
    {
        SendPlan p;
        p.kind = SendType_ZRA_Modepara;
        p.form = form;
        p.ordinal = 19;
        p.value = 300;
        p.sign = 2;
        p.para = para;
        p.status = QStringLiteral("text");
        return p;
    }

    ScopedPrompts prompts;
    TLinkShared linkShared;
    TCommunication link{linkShared};
    FakeWorker worker;
    RequestHelper helper{worker, link};
    TKSM_Data device;
    SilentWindow results; // where the results go
    SilentWindow asker;   // the window that asks, owner of any notice
};

TEST_F(RequestPlanTest, EveryFormIsStagedWithTheDeviceAndTheResultWindow)
{
    // Each row names the form a plan asks for and what the single staged request must hold. For
    // example, OneParameter stages ParamValueSign with 19, 300 and 2, ValueSign keeps 300 and 2
    // but drops the ordinal to 0, and ParaSetSign copies the state set (brightness 11) and keeps
    // only the sign.
    const struct {
        SendForm form;
        ParaSource para;
        RequestForm staged;
        Byte ordinal;
        Word value, sign;
        int brightness; // of the set copied, -1 for none
        bool tasks;
    } cases[] = {
        {SendForm::Device, ParaSource::None, RequestForm::Device, 0, 0, 0, -1, false},
        {SendForm::Ordinal, ParaSource::None, RequestForm::Param, 19, 0, 0, -1, false},
        {SendForm::OneParameter, ParaSource::None, RequestForm::ParamValueSign, 19, 300, 2, -1, false},
        {SendForm::ValueSign, ParaSource::None, RequestForm::ModeValue, 0, 300, 2, -1, false},
        {SendForm::ParaSet, ParaSource::Edited, RequestForm::ParaSet, 0, 0, 0, 22, false},
        {SendForm::ParaSetSign, ParaSource::DeviceState, RequestForm::ParaSetSign, 0, 0, 2, 11, false},
        {SendForm::TaskList, ParaSource::None, RequestForm::TaskList, 0, 0, 0, -1, true},
    };
    for (const auto &c : cases) {
        // Cleared each round so that the size check sees only this case's request.
        worker.requests.clear();
        // The true argument comes back on the request as bApplyAll, and the link's FSendType takes
        // the plan's kind.
        ASSERT_TRUE(helper.sendPlan(plan(c.form, c.para), device, true, results.hdl(), asker.hdl()));
        ASSERT_EQ(worker.requests.size(), 1u);
        const RecordedRequest &r = worker.requests[0];
        EXPECT_EQ(r.form, c.staged) << int(c.form);
        EXPECT_EQ(r.sendType, SendType_ZRA_Modepara);
        EXPECT_EQ(link.FSendType, SendType_ZRA_Modepara);
        EXPECT_EQ(r.hdl, results.hdl());
        EXPECT_EQ(r.nksmtype, 0x5A5A);
        EXPECT_EQ(r.nAddress_No, 4);
        EXPECT_TRUE(r.bApplyAll);
        EXPECT_EQ(r.szMessagestr, QStringLiteral("text"));
        EXPECT_EQ(r.nksm_addr, c.ordinal) << int(c.form);
        EXPECT_EQ(r.nksm_data, c.value) << int(c.form);
        EXPECT_EQ(r.nSpecialSign, c.sign) << int(c.form);
        // A request without a copied set compares as -1, which matches the rows that copy no set.
        EXPECT_EQ(r.paras ? r.paras->Brightness : -1, c.brightness) << int(c.form);
        EXPECT_EQ(r.tasks.has_value(), c.tasks) << int(c.form);
    }
}

TEST_F(RequestPlanTest, TheEditRunsOnceTheLinkIsGrantedAndTheCopyCarriesIt)
{
    int edits = 0;
    // The edit counts its runs and sets the edited brightness to 33, a value neither set held, so
    // a staged copy can only show 33 if it was taken after the edit.
    const auto edit = [&] {
        ++edits;
        device.KSM_FilePara.Brightness = 33;
    };
    // A busy link stops the send before the edit runs and raises a single notice.
    worker.linkBusy = true;
    EXPECT_FALSE(helper.sendPlan(plan(SendForm::ParaSet, ParaSource::Edited), device, false,
                                 results.hdl(), asker.hdl(), edit));
    EXPECT_EQ(edits, 0);
    ASSERT_EQ(prompts.prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.prompts.asked[0].owner, asker.hdl()) << "the asking window owns the notice";

    worker.linkBusy = false;
    // With the link free but staging refused, the edit has already run once by the time the send
    // fails.
    worker.refuseStaging = true;
    EXPECT_FALSE(helper.sendPlan(plan(SendForm::ParaSet, ParaSource::Edited), device, false,
                                 results.hdl(), asker.hdl(), edit));
    EXPECT_EQ(edits, 1) << "refused after the edit: the caller puts it back";

    worker.refuseStaging = false;
    // The third, accepted send runs the edit again and copies the edited set after it, so the
    // request carries 33.
    ASSERT_TRUE(helper.sendPlan(plan(SendForm::ParaSet, ParaSource::Edited), device, false,
                                results.hdl(), asker.hdl(), edit));
    ASSERT_TRUE(worker.requests.back().paras);
    EXPECT_EQ(worker.requests.back().paras->Brightness, 33);
}

// Unlike a plan, a read-back answers a busy link with false and no notice, so a window's timed
// read-back yields without asking the operator anything.
TEST_F(RequestPlanTest, AWindowsReadBackYieldsQuietly)
{
    tag_ReadBackStatus status;
    status.Address_No = 4;
    status.RetryCount = 1;
    worker.linkBusy = true;
    EXPECT_FALSE(helper.sendReadBack(status, results.hdl(), asker.hdl()));
    EXPECT_TRUE(worker.requests.empty());
    EXPECT_TRUE(prompts.prompts.asked.empty());

    worker.linkBusy = false;
    // Once the link is free, one ReadBack request goes to the result window, carrying a copy of
    // the status with address 4.
    ASSERT_TRUE(helper.sendReadBack(status, results.hdl(), asker.hdl()));
    ASSERT_EQ(worker.requests.size(), 1u);
    EXPECT_EQ(worker.requests[0].form, RequestForm::ReadBack);
    EXPECT_EQ(worker.requests[0].sendType, SendType_KSM_ReadBack);
    EXPECT_EQ(worker.requests[0].hdl, results.hdl());
    ASSERT_TRUE(worker.requests[0].readBack);
    EXPECT_EQ(worker.requests[0].readBack->Address_No, 4);
}

} // namespace
