// A language switch at run time leaves the window as a start in that
// language would: every text of every page and dialog, every value, list
// and selection, the canvas's areas and the parameter sets, in each
// language the program offers, with no device and in demo mode on each
// protocol family (on the last also with the USB file lists in the client
// area). (Against the test device: tests/ui_device.)

#include "ui/shell/main_window.h"

#include "model/catalog.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/pages/custom_name_dialog.h"
#include "ui/pages/schedule_dialog.h"
#include "ui/pages/take_dialog.h"
#include "ui/pages/usb_rules.h"
#include "ui/pages/usb_dialog.h"
#include "ui/common/current_device.h"
#include "ui/common/dialog_slots.h"
#include "ui/support/main_window_harness.h"
#include "ui/support/page_checks.h"
#include "ui/support/snapshot.h"
#include "ui/support/window_capture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The first model of the catalogue that demo mode offers on the family.
Word demoModelOfFamily(int family)
{
    const TModelCatalogue catalogue = LoadModelCatalogue();
    for (pugi::xml_node group : catalogue.classList.children("KSM_Class_List"))
        for (pugi::xml_node list : group.children("KSM_List"))
            for (pugi::xml_node model : list.children("KSM")) {
                if (model.attribute("Enable_Demo").as_int() == 1
                    && model.attribute("KSM_Protocol").as_int(1) == family)
                    return Word(model.attribute("KSM_Type").as_uint());
            }
    return 0;
}

struct StartState {
    const char *name;
    int demoFamily;        // -1: no device
    bool usbShown = false; // image 1 shows the USB source (its file lists in the client area)
};

class LanguageSwitchTest : public testing::TestWithParam<StartState>
{
protected:
    void TearDown() override { SwitchLanguage(nullptr, DefaultLanguageIndex, false); }

    // The window as the program starts it in the language and the state.
    std::unique_ptr<TFKSM_Main> start(const MenuLanguage &language)
    {
        const StartState &state = GetParam();
        QByteArray settings = QStringLiteral(R"({"LanguageID": %1)").arg(language.index).toUtf8();
        if (state.demoFamily >= 0) {
            const Word model = demoModelOfFamily(state.demoFamily);
            EXPECT_NE(model, 0) << "no demo model of family " << state.demoFamily;
            settings += QStringLiteral(R"(, "KSM_Demo": true, "KSM_Type": %1)").arg(model).toUtf8();
        }
        h.writeSettings(settings + '}');
        auto window = h.make();
        window->createStartupCustomName();
        window->show();
        QApplication::processEvents();
        if (state.usbShown) {
            // As a read of the device would show it: a disk in, image 1 on
            // the USB source.
            TKSM_Data *device = CurrentDevice(window->session());
            EXPECT_NE(device, nullptr);
            if (device && device->KSM_Para.Window_ParaCount() > 0) {
                device->KSM_Para.GetWindow_Paras(0).Win_Source = UsbSourceId;
                device->KSM_Para.USB_Disk = 0x8000;
                const TKSM_para blank;
                window->Show_Paras(device->KSM_Para, blank, false);
                device->KSM_FilePara.Assign(device->KSM_Para);
            }
            EXPECT_NE(window->usbListForm(), nullptr);
        }
        return window;
    }

    // Opens a dialog with its launcher and captures it while it is shown.
    template <class Dialog>
    void captureDialog(TFKSM_Main &window, const char *name, const std::function<Dialog *()> &shown,
                       const std::function<void()> &launch, WindowCapture &into)
    {
        bool seen = false;
        QTimer::singleShot(0, &window, [&] {
            Dialog *d = shown();
            if (!d)
                return;
            seen = true;
            const WindowCapture dialog = captureWindow(d);
            for (auto it = dialog.cbegin(); it != dialog.cend(); ++it)
                into.insert(QLatin1String(name) + QLatin1Char('/') + it.key(), it.value());
            d->reject();
        });
        launch();
        into.insert(QLatin1String(name), seen ? QStringLiteral("shown") : QStringLiteral("not shown"));
    }

    // The window, its canvas and the parameter sets, then every dialog it
    // opens (closing one may show the parameters again, so they come last;
    // pictures of the pages, when wanted, are taken before).
    WindowCapture capture(TFKSM_Main &window, const MenuLanguage *pictured = nullptr)
    {
        WindowCapture c = captureMainWindow(window);
        if (pictured)
            snapshotPages(window, *pictured);
        TFKSM_Main *w = &window;
        captureDialog<TFKSM_CustomName>(
            window, "custom names", [w] { return w->FKSM_CustomName.data(); },
            [w] { w->rztb_Custom_NameClick(); }, c);
        captureDialog<TFKSM_TAKE>(
            window, "fast switching", [w] { return w->FKSM_TAKE.data(); },
            [w] { w->rztb_Switch_FastClick(); }, c);
        captureDialog<TFKSM_Schedule>(
            window, "schedule", [w] { return w->FKSM_Schedule.data(); },
            [w] { w->rztb_Schedule_TaskClick(); }, c);
        captureDialog<TFKSM_USB>(
            window, "picture time", [w] { return w->FKSM_USB.data(); },
            [w] { w->rztb_USB_PicTimeClick(); }, c);
        captureDialog<QDialog>(
            window, "connection",
            [w] { return qobject_cast<QDialog *>(w->dialogs().FKSM_Communication.dialog()); },
            [w] { w->rztb_DeviceClick(); }, c);
        return c;
    }

    // Pictures of the pages whose texts a switch composes again.
    void snapshotPages(TFKSM_Main &window, const MenuLanguage &language)
    {
        if (snapshotFolder().isEmpty())
            return;
        auto *pages = window.findChild<QTabWidget *>(QStringLiteral("rzpgcntrl_Settings"));
        const QString state = QString::fromLatin1(GetParam().name).replace(QLatin1Char(' '), QLatin1Char('_'));
        for (const char *page : {"rztbsht_LEDscreen", "rztbsht_Cut", "rztbsht_Mode", "rztbsht_Other"}) {
            pages->setCurrentWidget(window.findChild<QWidget *>(QLatin1String(page)));
            snapshot(&window, QStringLiteral("language_switch_%1_%2_%3").arg(state, QLatin1String(language.code),
                                                                             QLatin1String(page)));
        }
    }

    MainWindowHarness h;
};

// Each language of the menu is reached from the next: English from
// Simplified Chinese (the language of a first start), Russian from English.
TEST_P(LanguageSwitchTest, ASwitchLeavesTheWindowAsAStartInThatLanguage)
{
    constexpr std::size_t count = std::size(MenuLanguages);
    for (std::size_t i = 0; i < count; ++i) {
        const MenuLanguage &target = MenuLanguages[i];
        const MenuLanguage &from = MenuLanguages[(i + 1) % count];
        WindowCapture fresh;
        {
            auto window = start(target);
            fresh = capture(*window);
        }
        for (const char *dialog : {"custom names", "fast switching", "schedule", "picture time", "connection"})
            EXPECT_EQ(fresh.value(QLatin1String(dialog)), QStringLiteral("shown")) << dialog;
        auto window = start(from);
        window->findChild<QAction *>(QLatin1String(target.item))->trigger();
        QApplication::processEvents();
        const QString context = QStringLiteral("%1, %2 to %3")
                                    .arg(QLatin1String(GetParam().name), QLatin1String(from.code),
                                         QLatin1String(target.code));
        EXPECT_TRUE(capturesAgree(fresh, capture(*window, &target))) << context.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(States, LanguageSwitchTest,
                         testing::Values(StartState{"no device", -1}, StartState{"demo family 0", 0},
                                         StartState{"demo family 1", 1}, StartState{"demo family 2", 2},
                                         StartState{"demo family 3", 3},
                                         StartState{"demo family 3 USB", 3, true}),
                         [](const testing::TestParamInfo<StartState> &info) {
                             if (info.param.demoFamily < 0)
                                 return std::string("NoDevice");
                             return "DemoFamily" + std::to_string(info.param.demoFamily)
                                    + (info.param.usbShown ? "Usb" : "");
                         });

} // namespace
