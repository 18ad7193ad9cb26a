// Demo mode from the Demo menu: its items, the model already demonstrated,
// the connected model taken into demo mode, another model with its factory
// parameters, and a background read-back stopped first.

#include "ui/shell/main_window.h"

#include "model/device_lookup.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/common/current_device.h"
#include "ui/shell/demo_rules.h"
#include "ui/support/main_window_harness.h"
#include "ui/support/window_model.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Two model types that the demo menu offers, used where a test needs two different models.
constexpr Word B4 = 25938;
constexpr Word T8 = 26194;

class WindowDemoTest : public testing::Test
{
protected:
    void TearDown() override { SwitchLanguage(nullptr, DefaultLanguageIndex, false); }

    // The window connected to a model that allows set-up, idle, its device
    // holding a brightness of 33 in both sets.
    std::unique_ptr<TFKSM_Main> connected(Word type)
    {
        auto window = harness.make();
        window->show();
        QApplication::processEvents();
        // Requests from the connection made on the first show are cleared, so later checks see
        // only what the test itself caused.
        harness.worker.requests.clear(); // the automatic connection of the first show
        TKSM_Data &device = useModelWithDevice(*window, type, false);
        window->session().CurrentModelRange.Setup_Enable = true;
        // Both parameter sets hold 33, so a kept device can be told apart from a factory set,
        // which must differ.
        device.KSM_Para.Brightness = 33;
        device.KSM_FilePara.Assign(device.KSM_Para);
        window->link().FSendType = SendType_KSM_ReadParas;
        // With its first argument true the controls read as idle. The running-job case below
        // passes false instead.
        window->Init_Enablechange(true, true);
        return window;
    }

    static QAction *demoItem(QWidget *window, Word type)
    {
        // Matches a menu action by the type stored in its data. It returns nullptr when no item
        // has that type, and the tests trigger the result without checking.
        for (QAction *item : window->findChild<QMenu *>(QStringLiteral("advpmn_Demo"))->actions())
            if (item->data().toInt() == type)
                return item;
        return nullptr;
    }

    static QString statusText(QWidget *window)
    {
        return window->findChild<QLabel *>(QStringLiteral("rzstspn_CommunicationInfo"))->text();
    }

    static void setFlags(ShellState &s)
    {
        // Raises every change flag, so a test can see which paths into demo mode clear them.
        s.m_LED_Changed = s.m_Reso_Changed = true;
        s.m_Win_Changed = s.m_Cut_Changed = s.m_EDID_Changed = 1;
    }

    static bool anyFlag(const ShellState &s)
    {
        return s.m_LED_Changed || s.m_Reso_Changed || s.m_Win_Changed || s.m_Cut_Changed || s.m_EDID_Changed;
    }

    // The prompt double matches answers and counts questions by their exact text, so the same text
    // must be built here.
    const QString question(const QString &model) const { return demoQuestionText(model); }

    MainWindowHarness harness;
};

TEST_F(WindowDemoTest, TheMenuOffersTheDemoModelsAndHidesWithoutThem)
{
    auto window = harness.make();
    window->show();
    auto *button = window->findChild<QToolButton *>(QStringLiteral("rztb_Demon"));
    auto *menu = window->findChild<QMenu *>(QStringLiteral("advpmn_Demo"));
    ASSERT_FALSE(window->session().DemoModels.empty());
    EXPECT_FALSE(button->isHidden());
    // One item per demo model, in the list's order, each checkable and unchecked, with the
    // translated name as text and the type as data.
    ASSERT_EQ(menu->actions().size(), qsizetype(window->session().DemoModels.size()));
    for (std::size_t i = 0; i < window->session().DemoModels.size(); ++i) {
        QAction *item = menu->actions()[qsizetype(i)];
        EXPECT_EQ(item->text(), _(window->session().DemoModels[i].KSM_Name));
        EXPECT_EQ(item->data().toInt(), window->session().DemoModels[i].KSM_Type);
        EXPECT_TRUE(item->isCheckable());
        EXPECT_FALSE(item->isChecked());
    }

    const std::vector<tag_KSMName> saved = window->session().DemoModels;
    window->session().DemoModels.clear();
    // Rebuilding with no demo models hides the button. Restoring the list and rebuilding must give
    // exactly one item per model, which shows the old items were removed first.
    window->Init_DemoMenu();
    EXPECT_TRUE(button->isHidden());
    EXPECT_TRUE(menu->actions().isEmpty());
    window->session().DemoModels = saved;
    window->Init_DemoMenu();
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(menu->actions().size(), qsizetype(saved.size())) << "built again, not added to";
    window->close();
}

TEST_F(WindowDemoTest, FromNoDeviceAModelOpensWithItsFactoryParameters)
{
    auto window = harness.make();
    window->show();
    harness.worker.requests.clear(); // the automatic connection of the first show
    ASSERT_FALSE(window->session().DemoMode);
    // With nothing connected there is no question and no request to the worker; the single device
    // takes the model's factory set.
    demoItem(window.get(), B4)->trigger();
    EXPECT_TRUE(window->session().DemoMode);
    EXPECT_EQ(window->session().SelectedModelType, B4);
    EXPECT_FALSE(window->session().CurrentModelRange.KSM_Connected);
    ASSERT_EQ(window->session().DeviceList->KSM_DataCount(), 1);
    const TKSM_Data &device = *CurrentDevice(window->session());
    EXPECT_EQ(device.KSM_Type, B4);
    EXPECT_TRUE(device.KSM_FilePara == device.KSM_Para) << "the pages show the factory set";
    EXPECT_TRUE(window->windowTitle().contains(_("Demo mode")));
    EXPECT_EQ(window->findChild<QAbstractButton *>(QStringLiteral("rzbtbtn_LEDscreen"))->text(), _("Save"));
    EXPECT_TRUE(window->state().m_Enabled);
    EXPECT_TRUE(harness.prompts.asked.empty());
    EXPECT_TRUE(harness.worker.requests.empty());

    // The model demonstrated already: nothing, unless the controls are off.
    TKSM_Data *before = CurrentDevice(window->session());
    // Triggering the model already demonstrated leaves the device list alone but still runs the
    // enable rules, which turns the controls back on.
    window->state().m_Enabled = false;
    demoItem(window.get(), B4)->trigger();
    EXPECT_TRUE(window->state().m_Enabled) << "the enable rules ran";
    EXPECT_EQ(CurrentDevice(window->session()), before) << "the device list is the same";
    window->close();
}

TEST_F(WindowDemoTest, TheConnectedModelIsKeptWithItsParametersAfterTheQuestion)
{
    auto window = connected(B4);
    setFlags(window->state());
    TKSM_Data *device = CurrentDevice(window->session());

    // With no answer set, the prompt returns Cancel. The question is asked once and the connection
    // and change flags stay as they were.
    demoItem(window.get(), B4)->trigger(); // Cancel is the table's answer
    EXPECT_EQ(harness.prompts.count(question(window->session().CurrentModelRange.KSM_Name)), 1);
    EXPECT_FALSE(window->session().DemoMode);
    EXPECT_TRUE(window->session().CurrentModelRange.KSM_Connected);
    EXPECT_TRUE(anyFlag(window->state()));

    harness.prompts.answer(question(window->session().CurrentModelRange.KSM_Name), PromptAnswer::Ok);
    // The status text is set beforehand, so its emptiness afterwards shows that entering demo mode
    // cleared it.
    window->findChild<QLabel *>(QStringLiteral("rzstspn_CommunicationInfo"))->setText(QStringLiteral("Done"));
    demoItem(window.get(), B4)->trigger();
    EXPECT_TRUE(window->session().DemoMode);
    EXPECT_FALSE(window->session().CurrentModelRange.KSM_Connected);
    // The same device object is kept with its brightness of 33, and no request goes to the worker.
    EXPECT_EQ(CurrentDevice(window->session()), device) << "the device's data is kept";
    EXPECT_EQ(device->KSM_Para.Brightness, 33);
    EXPECT_FALSE(anyFlag(window->state()));
    EXPECT_TRUE(statusText(window.get()).isEmpty());
    EXPECT_TRUE(window->windowTitle().contains(_("Demo mode")));
    EXPECT_EQ(window->findChild<QAbstractButton *>(QStringLiteral("rzbtbtn_Cut_Crop_ParasSetup"))->text(), _("Save"));
    EXPECT_TRUE(harness.worker.requests.empty());
    window->close();
}

TEST_F(WindowDemoTest, AnotherModelReplacesTheConnectedDevice)
{
    auto window = connected(B4);
    const QString asked = question(window->session().CurrentModelRange.KSM_Name);
    harness.prompts.answer(asked, PromptAnswer::Ok);
    // A different model is asked about once, then the device list is replaced by one device of
    // that type holding its factory set.
    demoItem(window.get(), T8)->trigger();
    EXPECT_EQ(harness.prompts.count(asked), 1);
    EXPECT_TRUE(window->session().DemoMode);
    EXPECT_EQ(window->session().SelectedModelType, T8);
    ASSERT_EQ(window->session().DeviceList->KSM_DataCount(), 1);
    EXPECT_EQ(CurrentDevice(window->session())->KSM_Type, T8);
    EXPECT_NE(CurrentDevice(window->session())->KSM_Para.Brightness, 33) << "the factory set";
    window->close();
}

TEST_F(WindowDemoTest, NoQuestionWhileAJobRunsOrWithoutSetUp)
{
    for (const bool jobRuns : {true, false}) {
        auto window = connected(B4);
        // Either a running job or a model without set-up skips the question; demo mode is entered
        // directly and the controls end enabled.
        if (jobRuns)
            window->Init_Enablechange(false, true);
        else
            window->session().CurrentModelRange.Setup_Enable = false;
        demoItem(window.get(), B4)->trigger();
        EXPECT_TRUE(harness.prompts.asked.empty()) << jobRuns;
        EXPECT_TRUE(window->session().DemoMode) << jobRuns;
        EXPECT_TRUE(window->state().m_Enabled) << jobRuns;
        window->close();
    }
}

TEST_F(WindowDemoTest, ATypeTheCatalogueLacksResetsTheRecordAndKeepsThePages)
{
    auto window = connected(B4);
    const QString title = window->windowTitle();
    harness.prompts.answer(question(window->session().CurrentModelRange.KSM_Name), PromptAnswer::Ok);
    // A type the catalogue lacks leaves demo mode off but disconnects and renames the record
    // "Unconnected". The pages and the device's data stay as they were. Type 0 also leaves demo
    // mode off.
    window->DemoItemClick(4242);
    EXPECT_FALSE(window->session().DemoMode);
    EXPECT_FALSE(window->session().CurrentModelRange.KSM_Connected);
    EXPECT_EQ(window->session().CurrentModelRange.KSM_Name, QStringLiteral("Unconnected"));
    EXPECT_EQ(window->windowTitle(), title) << "the pages are not rebuilt";
    EXPECT_EQ(CurrentDevice(window->session())->KSM_Para.Brightness, 33);

    window->DemoItemClick(0);
    EXPECT_FALSE(window->session().DemoMode);
    window->close();
}

TEST_F(WindowDemoTest, AChoiceDuringTheReadBackStopsItFirst)
{
    auto window = connected(B4);
    // Starts the read-back timer so the test can check that the demo choice stops it.
    window->core().readBackTimer()->start(3000);
    harness.prompts.answer(question(window->session().CurrentModelRange.KSM_Name), PromptAnswer::Ok);
    int devicesWhenAsked = -1;
    bool timerWhenAsked = true;
    // The worker calls this hook at the moment of arbitration, recording the first device's type
    // and whether the timer was still running then.
    harness.worker.onArbitrate = [&] {
        devicesWhenAsked = window->session().DeviceList->GetKSM_Datas(0).KSM_Type;
        timerWhenAsked = window->core().readBackTimer()->isActive();
    };
    harness.worker.arbitrations.clear();
    demoItem(window.get(), T8)->trigger();
    harness.worker.onArbitrate = nullptr;

    // Exactly one arbitration happens, at normal priority with an empty handle. At that moment the
    // device is still B4 and the timer has stopped, so the order is: stop the read-back,
    // arbitrate, then replace the devices.
    ASSERT_EQ(harness.worker.arbitrations.size(), 1u);
    EXPECT_EQ(harness.worker.arbitrations[0].priority, ptNormal) << "as a request of the operator";
    EXPECT_EQ(harness.worker.arbitrations[0].hdl, TWindowHandle{}) << "a running user job is not told about";
    EXPECT_EQ(devicesWhenAsked, B4) << "before the device list is replaced";
    EXPECT_FALSE(timerWhenAsked);
    EXPECT_FALSE(window->core().readBackTimer()->isActive());
    EXPECT_EQ(CurrentDevice(window->session())->KSM_Type, T8);
    window->close();
}

} // namespace
