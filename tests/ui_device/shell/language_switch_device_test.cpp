// A language switch while the window is connected to the test device leaves
// the window as a connection started in that language shows it: every text,
// value, list and selection, the canvas's areas and the parameter sets, in
// each language the program offers, on a model of each protocol family; and
// the same for the window whose search at the start found no device.

#include "ui_device/main_window_on_device.h"

#include "ui/support/page_checks.h"
#include "ui/support/snapshot.h"
#include "ui/support/window_capture.h"

#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

namespace {


class LanguageSwitchOnDevice : public MainWindowOnDevice
{
protected:
    // The job's own report in the status pane is the job's, not a page's:
    // a switch clears it.
    WindowCapture capture()
    {
        WindowCapture c = captureMainWindow(*window);
        for (auto it = c.begin(); it != c.end();) {
            if (it.key().endsWith(QLatin1String("/rzstspn_CommunicationInfo")))
                it = c.erase(it);
            else
                ++it;
        }
        return c;
    }

    // The window shown in the language, its own connection ended (with a
    // device when one answers).
    void started(const MenuLanguage &language)
    {
        make(language.index);
        window->show();
        ASSERT_TRUE(waitForJobs(1));
    }

    // Each language is reached from the next of the table.
    void expectSwitchesAsStarts(const QString &state)
    {
        constexpr std::size_t count = std::size(MenuLanguages);
        for (std::size_t i = 0; i < count; ++i) {
            const MenuLanguage &target = MenuLanguages[i];
            const MenuLanguage &from = MenuLanguages[(i + 1) % count];
            SCOPED_TRACE(QStringLiteral("%1, %2 to %3")
                             .arg(state, QLatin1String(from.code), QLatin1String(target.code))
                             .toStdString());
            started(target);
            const WindowCapture fresh = capture();
            window.reset();

            started(from);
            window->findChild<QAction *>(QLatin1String(target.item))->trigger();
            QApplication::processEvents();
            snapshot(window.get(), QStringLiteral("language_switch_%1_%2")
                                       .arg(QString(state).replace(QLatin1Char(' '), QLatin1Char('_')),
                                            QLatin1String(target.code)));
            EXPECT_TRUE(capturesAgree(fresh, capture()));
            lastRange = window->session().CurrentModelRange;
            window.reset();
        }
    }

    tag_KSMRange lastRange; // the record of the last switched window, as it closed
};

class LanguageSwitchDeviceTest : public LanguageSwitchOnDevice, public testing::WithParamInterface<Word>
{
};

TEST_P(LanguageSwitchDeviceTest, ASwitchLeavesTheConnectedWindowAsAStartInThatLanguage)
{
    answerAs(GetParam());
    expectSwitchesAsStarts(QStringLiteral("connected %1").arg(GetParam()));
    EXPECT_TRUE(lastRange.KSM_Connected);
}

// A model of each protocol family.
INSTANTIATE_TEST_SUITE_P(Models, LanguageSwitchDeviceTest,
                         testing::Values(Word(21586), Word(23890), Word(25938), Word(26194)));

// The search at the start found nothing: the window without a device.
using LanguageSwitchWithoutDeviceTest = LanguageSwitchOnDevice;
TEST_F(LanguageSwitchWithoutDeviceTest, ASwitchLeavesTheWindowAsAStartInThatLanguage)
{
    device.setFault(testdevice::TestDevice::AnyCommand, testdevice::DeviceFault{});
    expectSwitchesAsStarts(QStringLiteral("no device"));
    EXPECT_FALSE(lastRange.KSM_Connected);
}

} // namespace
