// The main window's part of the modes, the picture-time dialog, the clock
// and the USB player: its buttons reach their handlers, and the routines the
// shell calls reach the mode page.

#include "ui/shell/main_window.h"
#include "ui/support/widget_access.h"

#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/pages/mode_page.h"
#include "ui/pages/usb_dialog.h"
#include "ui/pages/usb_player_bar.h"
#include "ui/common/current_device.h"
#include "ui/support/main_window_harness.h"

#include <QListWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class MainWindowDialogsTest : public testing::Test
{
protected:
    void TearDown() override { SwitchLanguage(nullptr, DefaultLanguageIndex, false); }

    QToolButton *button(QWidget *w, const char *name)
    {
        return w->findChild<QToolButton *>(QString::fromLatin1(name));
    }

    MainWindowHarness h;
};

TEST_F(MainWindowDialogsTest, TheRibbonsButtonsReachTheirHandlers)
{
    h.writeSettings(R"({"LanguageID": 1})");
    auto window = h.make();
    window->show();
    ASSERT_TRUE(CurrentDevice(window->session()));
    window->session().CurrentModelRange.KSM_Protocol = 3;
    // As after a connection: the device is idle and allows set-up, an image
    // shows the USB source and a disk is in.
    CurrentDevice(window->session())->KSM_Para.USB_Disk = 0xB13A;
    window->state().m_USBEnabled = true;
    window->Init_Enablechange(true, true);
    h.worker.requests.clear();

    button(window.get(), "rztb_Schedule_Timing")->click();
    ASSERT_EQ(h.worker.requests.size(), 1u);
    EXPECT_EQ(h.worker.requests[0].sendType, SendType_KSM_Timing);
    EXPECT_EQ(h.worker.requests[0].hdl, window->hdl());

    widgets(window->usbPlayerBar()).rztb_USB_Last->click();
    ASSERT_EQ(h.worker.requests.size(), 2u);
    EXPECT_EQ(h.worker.requests[1].nksm_data, 0x003C);

    bool opened = false;
    QTimer::singleShot(0, window.get(), [&] {
        opened = window->FKSM_USB && window->FKSM_USB->isVisible();
        if (window->FKSM_USB)
            window->FKSM_USB->reject();
    });
    button(window.get(), "rztb_USB_PicTime")->click();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(window->FKSM_USB);
    window->close();
}

TEST_F(MainWindowDialogsTest, TheShellsModeRoutinesReachTheModePage)
{
    auto window = h.make();
    ModePage *page = window->modePage();
    window->Show_FixedMode(3, 0x000A);
    EXPECT_EQ(widgets(page).rzpgcntrl_Mode_Fixed->currentIndex(), 2);
    EXPECT_TRUE(widgets(page).rztb_Mode_Fixed[2][1]->isChecked());
    window->Show_UserMode(0x0004, true);
    EXPECT_TRUE(widgets(page).rztb_Mode_User[4]->isChecked());

    tag_UserParameters reply;
    reply.Mode_Num = 4;
    reply.Mode_Status = false;
    window->Show_UserModeInfo(reply);
    ASSERT_EQ(widgets(page).lst_Mode_User->count(), 3);
    EXPECT_EQ(widgets(page).lst_Mode_User->item(0)->text(), QStringLiteral("User mode 5"));
}

} // namespace
