// The fast-switching dialog: the source list of the model, the writes per
// family, on and off with image 2's own source, TAKE, what families and sets
// without two images do, the enable table and the forwarded results.

#include "ui/pages/take_dialog.h"
#include "ui/common/theme_colors.h"
#include "ui/support/theme_in_force.h"
#include "ui/support/widget_access.h"

#include "dialog_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Builds a TFKSM_TAKE on DialogTest's shell; every test starts on family 3 with two images.
class TakeTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        useQuickCutFamily(3);
    }

    // A model of the family whose quick-cut sources are 2, 3, 4 and 5 (HDMI1
    // to DVI2); image 1 on source 0 with a signal, image 2 on source 1.
    void useQuickCutFamily(Word family, Word windows = 2)
    {
        useFamily(family, windows);
        // Bits 2 to 5 pick the quick-cut sources, so the combo box holds four items and item i is
        // source i + 2.
        session().CurrentModelRange.Range_QuickCut_Source = 0x3C;
        if (windows >= 2) {
            // The device's set (state) and the edited set get the same values, so a test can tell
            // what the dialog writes from what the device reports.
            for (TKSM_para *set : {&state(), &edited()}) {
                TKSM_para_Window &w1 = set->GetWindow_Paras(0);
                w1.Win_Source = 0;
                // Image 1 gets a width, height and rate, which the dialog shows as its input; a
                // zero height reads as no signal.
                w1.Win_Source_W = 1920;
                w1.Win_Source_H = 1080;
                w1.Win_Source_Freq = 60;
                set->GetWindow_Paras(1).Win_Source = 1;
                // Fast-cut source 2 is HDMI1, the first combo item.
                set->FastCut_Source = 2;
            }
        }
    }

    void open()
    {
        dialog.m_Enabled = true;
        // The recorded requests carry the handle set here.
        dialog.m_Handle = opener.hdl();
        dialog.show();
    }

    TFKSM_TAKE dialog{shell};
};

TEST_F(TakeTest, TheSourceListHoldsTheQuickCutSourcesAndSendsTheChosenOne)
{
    open();
    ASSERT_EQ(widgets(dialog).cbb_Switch_Fast_Source->count(), 4);
    EXPECT_EQ(widgets(dialog).cbb_Switch_Fast_Source->itemText(1), QStringLiteral("HDMI2"));
    // Item 1 is source 3, HDMI2, so the write goes to address 63 with data 3.
    dialog.cbb_Switch_Fast_SourceChange(1);
    ASSERT_EQ(requests().size(), 1u);
    const RecordedRequest &r = requests().front();
    EXPECT_EQ(r.sendType, SendType_KSM_WriteComPara);
    EXPECT_EQ(r.form, RequestForm::ParamValueSign);
    EXPECT_EQ(r.nksm_addr, 63);
    EXPECT_EQ(r.nksm_data, 3);
    EXPECT_EQ(r.nSpecialSign, 0);
    EXPECT_EQ(r.hdl, opener.hdl());
    EXPECT_EQ(r.szMessagestr, QStringLiteral("Set the fast switch source of the video processor to HDMI2"));
    // The edited set and image 2 take the new source at once, while the device's set waits for a
    // reply.
    EXPECT_EQ(edited().FastCut_Source, 3);
    EXPECT_EQ(edited().GetWindow_Paras(1).Win_Source, 3);
    EXPECT_EQ(state().FastCut_Source, 2) << "the device's set follows the replies";
}

TEST_F(TakeTest, OnKeepsImageTwosSourceAndOffGivesItBack)
{
    const struct {
        Word family;
        Byte number;
    } cases[] = {{1, 63}, {2, 63}, {3, 62}};
    for (const auto &c : cases) {
        useQuickCutFamily(c.family);
        requests().clear();
        // Zeroed first so the check can see the on click store image 2's source 1 in
        // m_Win2_Source.
        dialog.m_Win2_Source = 0;
        dialog.rzbtbtn_Switch_Fast_OpenClick();
        EXPECT_TRUE(edited().FastCut_Switch);
        EXPECT_EQ(dialog.m_Win2_Source, 1);
        // Switching on points image 2 at the fast-cut source 2.
        EXPECT_EQ(edited().GetWindow_Paras(1).Win_Source, 2);
        // The device reports fast switching on; switching off restores.
        state().FastCut_Switch = true;
        dialog.rzbtbtn_Switch_Fast_OpenClick();
        EXPECT_FALSE(edited().FastCut_Switch);
        EXPECT_EQ(edited().GetWindow_Paras(1).Win_Source, 1);
        ASSERT_EQ(requests().size(), 2u);
        EXPECT_EQ(requests()[0].nksm_addr, c.number);
        EXPECT_EQ(requests()[0].nksm_data, 1);
        EXPECT_EQ(requests()[0].szMessagestr,
                  QStringLiteral("Open the fast switch mode of the video processor"));
        EXPECT_EQ(requests()[1].nksm_data, 0);
    }
}

TEST_F(TakeTest, TakeSwapsTheImagesInDemoMode)
{
    // In demo mode TAKE is applied to both sets locally and nothing is sent.
    shell.sessionState.DemoMode = true;
    for (TKSM_para *set : {&state(), &edited()}) {
        set->FastCut_Switch = true;
        set->GetWindow_Paras(0).Win_Source = 5; // A, 1920*1080@60Hz
        TKSM_para_Window &w2 = set->GetWindow_Paras(1);
        w2.Win_Source = 4; // B
        w2.Win_Source_W = 1920; // no height: no signal
    }
    open();
    // TAKE swaps the images' sources along with their signal data, so image 1 inherits B's missing
    // height; the fast-cut source becomes image 1's former source 5.
    dialog.rzbtbtn_Switch_Fast_TASKClick();
    for (TKSM_para *set : {&state(), &edited()}) {
        EXPECT_EQ(set->GetWindow_Paras(0).Win_Source, 4);
        EXPECT_EQ(set->GetWindow_Paras(0).Win_Source_H, 0);
        EXPECT_EQ(set->GetWindow_Paras(1).Win_Source, 5);
        EXPECT_EQ(set->FastCut_Source, 5);
    }
    // Current shows source 4, DVI1, with no signal; the preview shows 5, DVI2, with A's
    // 1920*1080@60Hz.
    EXPECT_EQ(widgets(dialog).edt_Switch_Fast_Current->text(), QStringLiteral("DVI1"));
    EXPECT_EQ(widgets(dialog).edt_Switch_Fast_CurInput->text(), QStringLiteral("No signal"));
    EXPECT_EQ(widgets(dialog).edt_Switch_Fast_Premonitor->text(), QStringLiteral("DVI2"));
    EXPECT_EQ(widgets(dialog).edt_Switch_Fast_PreInput->text(), QStringLiteral("1920*1080@60Hz"));
    EXPECT_EQ(widgets(dialog).cbb_Switch_Fast_Source->currentText(), QStringLiteral("DVI2"));
    EXPECT_EQ(widgets(dialog).edt_Switch_Fast_Status->text(), QStringLiteral("Open"));
    // With switching on, the status reads Open and the button offers OFF.
    EXPECT_EQ(widgets(dialog).rzbtbtn_Switch_Fast_Open->text(), QStringLiteral("OFF"));
    EXPECT_TRUE(requests().empty());
}

TEST_F(TakeTest, ActionsThatCannotApplyChangeAndSendNothing)
{
    // Family 0 has none of the writes; on/off and TAKE need images 1 and 2;
    // an item that names no quick-cut source names nothing to send.
    const struct {
        const char *what;
        Word family, windows, mask;
        bool onOffAndTake, source;
    } cases[] = {
        {"family 0", 0, 2, 0x3C, true, true},
        {"one image", 3, 1, 0x3C, true, false},
        {"no quick-cut source", 3, 2, 0, false, true},
    };
    for (const auto &c : cases) {
        useQuickCutFamily(c.family, c.windows);
        session().CurrentModelRange.Range_QuickCut_Source = c.mask;
        // Source 6 lies outside bits 2 to 5, so no combo item matches the sets' fast-cut source.
        edited().FastCut_Source = state().FastCut_Source = 6;
        dialog.show();
        const TKSM_para before = edited();
        if (c.onOffAndTake) {
            dialog.rzbtbtn_Switch_Fast_OpenClick();
            dialog.rzbtbtn_Switch_Fast_TASKClick();
        }
        if (c.source)
            dialog.cbb_Switch_Fast_SourceChange(1);
        EXPECT_TRUE(requests().empty()) << c.what;
        EXPECT_TRUE(edited() == before) << c.what;
        dialog.hide();
    }
    // Without quick-cut sources the shown set keeps its own fast-switch source.
    EXPECT_EQ(state().FastCut_Source, 6);
}

TEST_F(TakeTest, ARefusedWriteLeavesTheSetAndTheSavedSource)
{
    open();
    dialog.m_Win2_Source = 6;
    // The worker refuses every request here, so each action shows the busy prompt and changes
    // nothing.
    shell.fakeWorker.refuseStaging = true;
    const TKSM_para before = edited();
    dialog.rzbtbtn_Switch_Fast_OpenClick();
    dialog.rzbtbtn_Switch_Fast_TASKClick();
    // The combo box is moved by hand before the handler runs, as a user's pick would be; the
    // refused write must move it back.
    widgets(dialog).cbb_Switch_Fast_Source->setCurrentIndex(2);
    dialog.cbb_Switch_Fast_SourceChange(2);
    EXPECT_TRUE(edited() == before);
    EXPECT_EQ(dialog.m_Win2_Source, 6);
    // The list shows the source the set still has.
    EXPECT_EQ(widgets(dialog).cbb_Switch_Fast_Source->currentIndex(), 0);
    // One prompt for each refused action: on/off, TAKE and the source change.
    EXPECT_EQ(prompts.prompts.count(QStringLiteral("Is communication, please try again later!")), 3);
}

TEST_F(TakeTest, TheEnableTableFollowsTheDevicesFastSwitching)
{
    open();
    const struct {
        // The arguments demo, enable and setup and the device's on state are followed by the
        // expected m_Enabled and the enables of on/off with its status, the check button and the
        // source group.
        bool demo, enable, setup, on;
        bool enabled, onOff, check, group;
    } cases[] = {
        {false, true, true, false, true, true, true, false},
        {false, true, true, true, true, true, true, true},
        {true, false, false, true, true, true, false, true},
        {false, true, false, true, true, false, false, false},
        {false, false, true, true, false, false, false, false},
    };
    for (const auto &c : cases) {
        // Outside demo mode the group needs both arguments true and switching on. Demo mode
        // enables on/off and the group even with both arguments false, but disables the check
        // button.
        shell.sessionState.DemoMode = c.demo;
        state().FastCut_Switch = c.on;
        dialog.Init_Enablechange(c.enable, c.setup);
        EXPECT_EQ(dialog.m_Enabled, c.enabled);
        EXPECT_EQ(widgets(dialog).rzbtbtn_Switch_Fast_Open->isEnabled(), c.onOff);
        EXPECT_EQ(widgets(dialog).edt_Switch_Fast_Status->isEnabled(), c.onOff);
        EXPECT_EQ(widgets(dialog).rzbtbtn_Check_Paras->isEnabled(), c.check);
        for (QWidget *w : std::initializer_list<QWidget *>{
                 widgets(dialog).cbb_Switch_Fast_Source, widgets(dialog).rzbtbtn_Switch_Fast_TASK,
                 widgets(dialog).edt_Switch_Fast_Current, widgets(dialog).edt_Switch_Fast_PreInput})
            EXPECT_EQ(w->isEnabled(), c.group) << w->objectName().toStdString();
    }
}

TEST_F(TakeTest, FinalResultsAndReadBacksShowTheDevicesSet)
{
    open();
    // The check button asks the device for all its parameters.
    dialog.rzbtbtn_Check_ParasClick();
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].sendType, SendType_KSM_ReadParas);
    EXPECT_EQ(requests()[0].form, RequestForm::Device);
    EXPECT_EQ(requests()[0].szMessagestr, QStringLiteral("Query video processor parameters"));

    state().FastCut_Switch = true;
    const TSendResult ok = seOK;
    const ResultMessage final = ResultMessage::item(ok);
    // A final OK result refreshes the status text from the device's set but does not rerun the
    // enable logic, so the group keeps the disabled state it had while switching was off.
    dialog.WMCommunicate(final.status, final.record);
    EXPECT_EQ(widgets(dialog).edt_Switch_Fast_Status->text(), QStringLiteral("Open"));
    EXPECT_FALSE(widgets(dialog).cbb_Switch_Fast_Source->isEnabled()) << "no enable call after a read";

    // With the send type set to ReadBack, the read-back item refreshes the shown sources (source 3
    // reads HDMI2) and enables the group.
    shell.linkSettings.FSendType = SendType_KSM_ReadBack;
    state().GetWindow_Paras(0).Win_Source = 3;
    tag_ReadBackStatus readBack;
    const ResultMessage item = ResultMessage::item(readBack);
    dialog.WMCommunicate(item.status, item.record);
    EXPECT_EQ(widgets(dialog).edt_Switch_Fast_Current->text(), QStringLiteral("HDMI2"));
    EXPECT_TRUE(widgets(dialog).cbb_Switch_Fast_Source->isEnabled());
}

// In every theme and checked language; enabled, and with its buttons
// disabled: a disabled button's face stands out from the panel no more than
// an enabled one's (a lighter face in the dark theme would).
TEST_F(TakeTest, SnapshotsInBothLanguages)
{
    // Switching is on so that TAKE and the source group start enabled.
    state().FastCut_Switch = true;
    for (const CheckedTheme &theme : CheckedThemes) {
        const ThemeInForce inForce(theme.id);
        for (const CheckedLanguage &language : CheckedLanguages) {
            useLanguage(language.index);
            TFKSM_TAKE shown(shell);
            shown.m_Enabled = true;
            shown.show();
            QApplication::processEvents();
            const QString suffix =
                QString::fromLatin1(language.code) + QLatin1Char('_') + QLatin1String(theme.name);
            expectShownControlsWhole(&shown, suffix);
            snapshot(&shown, QStringLiteral("take_") + suffix);
            QPushButton *take = widgets(shown).rzbtbtn_Switch_Fast_TASK;
            const auto faceContrast = [&] {
                // Samples one pixel 4 px inside the TAKE button's corner and compares it with the
                // active palette's window colour.
                const QImage face = shown.grab(QRect(take->mapTo(&shown, QPoint(4, 4)), QSize(1, 1))).toImage();
                return contrastRatio(face.pixelColor(0, 0), shown.palette().color(QPalette::Active, QPalette::Window));
            };
            ASSERT_TRUE(take->isEnabled()) << suffix.toStdString();
            const double enabled = faceContrast();
            // Both arguments false disable TAKE outside demo mode, as the enable table shows.
            shown.Init_Enablechange(false, false);
            QApplication::processEvents();
            ASSERT_FALSE(take->isEnabled()) << suffix.toStdString();
            // The disabled face may not stand out from the panel more than the enabled one does.
            EXPECT_LE(faceContrast(), enabled) << suffix.toStdString();
            snapshot(&shown, QStringLiteral("take_disabled_") + suffix);
        }
    }
}

} // namespace
