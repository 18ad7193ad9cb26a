// The image operations from their controls, the delayed send, the "Send"
// buttons and the canvas's reports, on a recording shell and worker.

#include "image_windows_fixture.h"

#include "model/model_ops.h"
#include "model/translation.h"
#include "ui/common/quiet_write.h"
#include "ui/common/spin_edit.h"
#include "ui/support/widget_access.h"

#include <QAction>
#include <QComboBox>
#include <QTabWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

namespace {

const QString BusyText = QStringLiteral("Is communication, please try again later!");

// Adds helpers on top of ImageWindowsTest: finding the layout page's lists by object name, acting
// as the operator on a list, and reading the recording worker's requests and the page's
// delayed-send timer.
class ImageWindowControlsTest : public ImageWindowsTest
{
protected:
    // child records a test failure and returns null when no combo box of that object name exists
    // under the page.
    QComboBox *list(const char *name) { return child<QComboBox>(page.get(), name); }

    // The operator picks an item of a list.
    static void choose(QComboBox *box, int index)
    {
        // The index is set before activated is emitted, so a handler that reads currentIndex sees
        // the pick. setCurrentIndex alone does not emit activated, which Qt raises only for a
        // user's choice.
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // The requests in the order they reached the worker. Tests clear the vector before acting so
    // that it holds only what that step sent.
    const std::vector<RecordedRequest> &requests() const { return shell.fakeWorker.requests; }
    // The page's delayed-send timer: isActive tells whether a send is waiting.
    QTimer *timer() const { return page->tmr_WindowSend; }
};

TEST_F(ImageWindowControlsTest, EveryWayOfOpeningAnImageKeepsToTheSpliceModesLimit)
{
    const struct {
        const char *what;
        std::function<void()> open;
    } ways[] = {
        {"status list", [this] { choose(list("cbb_layout_Win3_Status"), 1); }},
        {"New image", [this] { newImage.click(); }},
        {"band on the canvas", [this] { windows->WMAreaChange(0, {2, 100, 100, 640, 360}); }},
    };
    // installCurrentDevice replaces only the device list, so this limit of two holds through every
    // pass of the loop.
    shell.sessionState.CurrentModelRange.Splic_WinCount = 2;
    for (const auto &way : ways) {
        // Each way starts again with images 1 and 2 open, the limit already reached, so one way's
        // changes never carry into the next.
        installCurrentDevice(shell.sessionState, 2100, layoutSet(4, {OpenP123, OpenP123, 0, 0}));
        setIndexQuietly(list("cbb_layout_Win3_Status"), 0);
        prompts.prompts.asked.clear();
        shell.calls.clear();
        way.open();
        EXPECT_EQ(prompts.prompts.asked.size(), 1u) << way.what;
        // Skips the remaining checks so that asked[0] is never read when no prompt was recorded;
        // the failure has already been reported above.
        if (prompts.prompts.asked.size() != 1u)
            continue;
        EXPECT_EQ(prompts.prompts.asked[0].text,
                  QStringLiteral("In the current splicing mode, only 2 images are supported. If you need "
                                 "to open the image, please switch the splicing mode or close the other one."))
            << way.what;
        EXPECT_EQ(prompts.prompts.asked[0].icon, PromptIcon::Warning) << way.what;
        EXPECT_TRUE(requests().empty()) << way.what;
        EXPECT_TRUE(shell.calls.empty()) << way.what << ": nothing drawn or selected";
        EXPECT_FALSE(timer()->isActive()) << way.what;
        EXPECT_EQ(list("cbb_layout_Win3_Status")->currentIndex(), 0) << way.what;
        EXPECT_FALSE(IsWindowEnabled(shell.sessionState.CurrentModelRange, editedWindow(2).Win_Type)) << way.what;
    }
}

TEST_F(ImageWindowControlsTest, StatusListsOpenAndCloseByFamily)
{
    // parameter, value and sign are the expected address, data and special sign of the one write.
    // For example, opening image 3 writes parameter 31 on family 1 but 36 on family 3, with the
    // same value OpenP123 and sign 11.
    struct Case {
        const char *what;
        Word family;
        const char *list;
        int image; // 0-based
        int item;
        Byte parameter;
        Word value;
        Word sign;
    };
    const Case cases[] = {
        {"family 0 opens image 2 without the limit", 0, "cbb_layout_Win2_Status", 1, 1, 18, 1, 0},
        {"family 1 opens image 3", 1, "cbb_layout_Win3_Status", 2, 1, 31, OpenP123, 11},
        {"family 3 opens image 3", 3, "cbb_layout_Win3_Status", 2, 1, 36, OpenP123, 11},
        {"family 1 closes image 2", 1, "cbb_layout_Win2_Status", 1, 0, 25, 0, 11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        tag_KSMRange range = layoutRange(c.family, c.family == 0 ? 2 : 4);
        range.Splic_WinCount = 1; // family 0 knows no limit; closing needs none
        // An open image is encoded as 1 on family 0 and as OpenP123 on the other families.
        const Word open = c.family == 0 ? 1 : OpenP123;
        // When the case closes image 2 (item 0), image 2 starts open so that there is something to
        // close. Otherwise only image 1 is open.
        useModel(range, layoutSet(c.family == 0 ? 2 : 4, {open, c.item == 0 ? open : Word(0), 0, 0}));
        if (c.family != 0)
            shell.sessionState.CurrentModelRange.Splic_WinCount = 3;
        shell.fakeWorker.requests.clear();
        shell.calls.clear();
        choose(list(c.list), c.item);
        // ASSERT ends the whole test, because the lines below read requests()[0].
        ASSERT_EQ(requests().size(), 1u);
        const RecordedRequest &r = requests()[0];
        EXPECT_EQ(r.sendType, SendType_KSM_WriteComPara);
        EXPECT_EQ(r.nksm_addr, c.parameter);
        EXPECT_EQ(r.nksm_data, c.value);
        EXPECT_EQ(r.nSpecialSign, c.sign);
        EXPECT_EQ(list(c.list)->currentIndex(), c.item);
        EXPECT_EQ(shell.count("Draw_WindowArea"), 1);
        // Opening an image leaves it closed in the device-state set, and closing one leaves it
        // open there: the write changes only what was sent and edited.
        EXPECT_EQ(IsWindowEnabled(shell.sessionState.CurrentModelRange, deviceSet().GetWindow_Paras(c.image).Win_Type),
                  c.item == 0)
            << "the device-state set follows when the device is read back";
    }
}

TEST_F(ImageWindowControlsTest, AChoiceNotCarriedOutShowsTheSetAgain)
{
    // A busy link: the operator is told, nothing changes, the list goes back.
    shell.fakeWorker.linkBusy = true;
    // Item 1 of image 2's output list, chosen while the link is busy.
    choose(list("cbb_layout_Win2_Output"), 1);
    EXPECT_EQ(prompts.prompts.count(BusyText), 1);
    EXPECT_EQ(list("cbb_layout_Win2_Output")->currentIndex(), 0);
    EXPECT_TRUE(requests().empty());

    // A worker that refuses the request: the edited set, the areas and the
    // rotation buttons are put back.
    shell.fakeWorker.linkBusy = false;
    shell.fakeWorker.refuseStaging = true;
    // Rotation button 2 of image 2, pressed while the worker refuses staging.
    widgets(page).rotationButtons[1][2]->click();
    EXPECT_EQ(prompts.prompts.count(BusyText), 2);
    // OpenP123 with no other bits: the rotation was taken back out of the edited set.
    EXPECT_EQ(editedWindow(1).Win_Type, OpenP123);
    EXPECT_TRUE(widgets(page).rotationButtons[1][0]->isChecked());
    EXPECT_FALSE(widgets(page).rotationButtons[1][2]->isChecked());
    EXPECT_EQ(shell.count("Draw_WindowArea"), 2) << "drawn changed, then drawn back";

    // Nothing to change (the source the image shows): its button stays.
    shell.fakeWorker.refuseStaging = false;
    // requests() is still empty here, so none of the three attempts in this test reached the
    // worker.
    widgets(bars).buttons[1][1]->click();
    EXPECT_TRUE(requests().empty());
    EXPECT_TRUE(widgets(bars).buttons[1][1]->isChecked());
}

TEST_F(ImageWindowControlsTest, SendButtonsAndNewImage)
{
    // Connected: an image's "Send" writes its windows, the title bar's all.
    widgets(page).sendButtons[2]->click();
    sendAll.click();
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_EQ(requests()[0].sendType, SendType_ZRA_Windowparas);
    // Sign 2 is image 3's 0-based index; 0xFFFF on the second request stands for all images, which
    // also carries the whole parameter set.
    EXPECT_EQ(requests()[0].nSpecialSign, 2);
    EXPECT_EQ(requests()[0].szMessagestr, QStringLiteral("Modify the image 3 parameter of the video processor"));
    EXPECT_EQ(requests()[1].nSpecialSign, 0xFFFF);
    ASSERT_TRUE(requests()[1].paras.has_value());

    // Demo mode: both apply the geometry to the device-state set.
    shell.sessionState.DemoMode = true;
    for (int n = 0; n < 4; ++n)
        editedWindow(n).Win_X = Word(10 + n);
    // One bit per image, so 0x000F marks all four images as changed.
    shell.shellState.m_Win_Changed = 0x000F;
    widgets(page).sendButtons[1]->click();
    // Only image 2's geometry is applied. Image 3 keeps its device value of 200, not the edited
    // 12.
    EXPECT_EQ(deviceSet().GetWindow_Paras(1).Win_X, 11);
    EXPECT_EQ(deviceSet().GetWindow_Paras(2).Win_X, 200);
    // 0x000F with bit 1, image 2's bit, cleared gives 0x000D.
    EXPECT_EQ(shell.shellState.m_Win_Changed, 0x000D);
    sendAll.click();
    EXPECT_EQ(deviceSet().GetWindow_Paras(3).Win_X, 13);
    EXPECT_EQ(shell.shellState.m_Win_Changed, 0);
    EXPECT_EQ(shell.count("Refresh_AfterChange"), 2);
    // Still the two requests from before: demo mode sends nothing to the worker.
    EXPECT_EQ(requests().size(), 2u);

    // New image with every image open: the message, nothing else.
    shell.sessionState.DemoMode = false;
    // With no closed image in the device-state set, New image has no image to open.
    for (int n = 0; n < 4; ++n)
        deviceSet().GetWindow_Paras(n).Win_Type = OpenP123;
    newImage.click();
    EXPECT_EQ(prompts.prompts.count(
                  QStringLiteral("Exceeding the maximum number of images supported by the current video processor!")),
              1);
    EXPECT_EQ(requests().size(), 2u);
}

TEST_F(ImageWindowControlsTest, Family0SendsImageThreeNothing)
{
    useModel(layoutRange(0, 4), layoutSet(4, {1, 1, 1, 0}));
    // Family 0 with images 1 to 3 open: image 3's Send writes nothing, while image 2's becomes a
    // single SetupParas request with sign 512.
    widgets(page).sendButtons[2]->click();
    widgets(page).sendButtons[1]->click();
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].sendType, SendType_KSM_SetupParas);
    EXPECT_EQ(requests()[0].nSpecialSign, 512);
}

TEST_F(ImageWindowControlsTest, DelayedSendWritesTheImagesThatDiffer)
{
    struct Case {
        const char *what;
        Word family;
        std::vector<int> moved;
        bool deviceClosedImage3;
        std::optional<TSendType> kind;
        Word sign;
    };
    const Case cases[] = {
        {"only image 3 moved, family 1", 1, {2}, false, SendType_ZRA_Windowparas, 2},
        {"images 1 and 2, family 0", 0, {0, 1}, false, SendType_KSM_SetupParas, 528},
        {"images 1 and 3, family 3", 3, {0, 2}, false, SendType_ZRA_Windowparas, 0xFFFF},
        {"image 3 closed on the device, only moved", 1, {2}, true, std::nullopt, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Word open = c.family == 0 ? 1 : OpenP123;
        TKSM_para set = layoutSet(4, {open, open, open, 0});
        if (c.deviceClosedImage3)
            set.GetWindow_Paras(2).Win_Type = 0;
        useModel(layoutRange(c.family, c.family == 0 ? 2 : 4), set);
        // Moving an image in the edited set only makes it differ from the device-state set, and
        // those differing images are what the handler writes.
        for (int n : c.moved)
            editedWindow(n).Win_Y += 8;
        shell.fakeWorker.requests.clear();
        // A Tag of 1 marks a send as waiting; the handler is then called directly, with no wait
        // for the timer.
        timer()->setProperty("Tag", 1);
        windows->tmr_WindowSendTimer();
        // The tag goes back to 0 whether or not anything was written, including in the case of the
        // image closed on the device.
        EXPECT_EQ(windows->windowSendTag(), 0);
        ASSERT_EQ(requests().size(), c.kind ? 1u : 0u);
        if (c.kind) {
            EXPECT_EQ(requests()[0].sendType, *c.kind);
            EXPECT_EQ(requests()[0].nSpecialSign, c.sign);
        }
    }
}

TEST_F(ImageWindowControlsTest, CanvasDropWaitsAndSendsOnceTheIntervalIsOver)
{
    // A 5 ms interval lets qWaitFor below finish almost at once.
    timer()->setInterval(5); // the window's delay interval, shortened
    const TKSM_para_Window &d = deviceSet().GetWindow_Paras(0);
    // At the old place with nothing waiting: nothing.
    windows->WMAreaChange(0, {0, d.Win_X, d.Win_Y, d.Win_W, d.Win_H});
    EXPECT_FALSE(timer()->isActive());

    windows->WMAreaChange(0, {0, 64, 32, d.Win_W, d.Win_H});
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(windows->windowSendTag(), 1);
    EXPECT_EQ(editedWindow(0).Win_X, 64);
    // A left press holds the send back, keeping its tag; a release without
    // a change lets it go on.
    windows->WMAreaSelect(0, 0);
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(windows->windowSendTag(), 1);
    // Image index 0 becomes current.
    EXPECT_EQ(shell.calls.back(), "Select_CurrentWindow 0 1");
    windows->WMAreaChange(1, {});
    EXPECT_TRUE(timer()->isActive());
    // Waits up to 10 s for the timer to fire and send.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !requests().empty(); }, 10000));
    EXPECT_EQ(requests().size(), 1u);
    // Sign 0 is image 1's index: only that image was moved.
    EXPECT_EQ(requests()[0].nSpecialSign, 0);
    EXPECT_EQ(windows->windowSendTag(), 0);
    EXPECT_FALSE(timer()->isActive());
}

TEST_F(ImageWindowControlsTest, ABandOpensTheFirstClosedImage)
{
    // Area id 2 is image 3, the first closed image, since SetUp opens only images 1 and 2.
    windows->WMAreaChange(0, {2, 100, 100, 640, 360});
    EXPECT_TRUE(IsWindowEnabled(shell.sessionState.CurrentModelRange, editedWindow(2).Win_Type));
    EXPECT_EQ(editedWindow(2).Win_W, 640);
    // The area is drawn first and then selected, in that order and with nothing else.
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"Draw_WindowArea 2", "Select_CurrentWindow 2 1"}));
    EXPECT_TRUE(timer()->isActive());
    // The new width also reaches image 3's width edit.
    EXPECT_EQ(child<SpinEdit>(page.get(), "RzSpinEditEx_layout_Win3_W")->Value(), 640);
}

TEST_F(ImageWindowControlsTest, DemoMoveIsAppliedAtOnce)
{
    shell.sessionState.DemoMode = true;
    shell.shellState.m_Win_Changed = 0x0002;
    windows->WMAreaChange(0, {1, 300, 200, 500, 400});
    EXPECT_EQ(deviceSet().GetWindow_Paras(1).Win_X, 300);
    EXPECT_EQ(deviceSet().GetWindow_Paras(1).Win_H, 400);
    EXPECT_EQ(shell.shellState.m_Win_Changed, 0) << "its open state did not change";
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"Refresh_AfterChange"}));
    EXPECT_FALSE(timer()->isActive());

    windows->WMAreaChange(0, {2, 0, 0, 400, 300}); // opening image 3 by a band
    // Opening an image does change its open state, so image 3's bit (0x0004) is set.
    EXPECT_EQ(shell.shellState.m_Win_Changed, 0x0004);
}

TEST_F(ImageWindowControlsTest, PopupCommandsReachTheirOperations)
{
    windows->WMAreaCommand(7, 1); // "Pattern 4" on image 2
    windows->WMAreaCommand(0, 1); // the canvas's own: never arrives, ignored
    windows->WMAreaCommand(16, 1); // black screen
    // The arguments are the 0-based image index and then the pattern number.
    EXPECT_EQ(shell.calls.front(), "SendSet_Testpattern 1 4");
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].nksm_addr, 25);
    // The same parameter, 25, that closes image 2 on family 1, here written with an extra bit.
    EXPECT_EQ(requests()[0].nksm_data, OpenP123 | 0x0100);
    EXPECT_EQ(requests()[0].nSpecialSign, 8);
}

TEST_F(ImageWindowControlsTest, TheImageMenuMakesAnImageCurrent)
{
    // (The layout page's tabs are the main window's: its navigation test.)
    widgets(bars).imageItems[2]->trigger();
    // The menu item only makes image 3 current; nothing is drawn or sent.
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"Select_CurrentWindow 2 1"}));
}

TEST_F(ImageWindowControlsTest, ImageNamesComeBackWhateverWayTheDialogEnds)
{
    // Only the device-state set is given this name. The edited name ends up matching it, so the
    // edited name is taken back from the device-state set.
    deviceSet().GetWindow_Paras(1).Win_Custom_Name = QStringLiteral("Left");
    shell.customNameDialog = [] { throw std::runtime_error("the dialog failed"); };
    // The dialog's exception does not escape WMAreaCommand, since the test goes on to its checks.
    windows->WMAreaCommand(36, 1);
    EXPECT_EQ(editedWindow(1).Win_Custom_Name, QStringLiteral("Left"));
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"ShowCustomNameDialog 2 1", "Show_CustomNames 1"}));
}

} // namespace
