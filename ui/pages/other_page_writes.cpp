// The other-settings page's one-shot writes (lists, factory reset, wireless
// screen, test patterns), its show step and enable rules.

#include "ui/pages/other_page.h"

#include "link/prompt_service.h"
#include "model/factory_defaults.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "model/ksm_para.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/pages/other_settings_rules.h"
#include "ui/pages/page_write.h"
#include "ui/common/current_device.h"
#include "ui/common/main_shell.h"
#include "ui/common/quiet_write.h"
#include "ui/common/show_controls.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace {

// Returns the captions of all the list's items in order, or an empty list when it has no items.
QStringList itemsOf(const QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

} // namespace

// Shared path of the list writes. With no target it does nothing; otherwise the rule gets the
// target and the link gate. Demo only refreshes the window after the change. Any action other than
// Send or Demo ends quietly. Send shows the rule's notice, if any, before staging.
template <class Write>
void OtherPage::listWrite(Write write)
{
    const std::optional<PageTarget> target = currentPageTarget(m_shell);
    if (!target)
        return;
    const OtherWrite out = write(*target, shellLinkGate(m_shell));
    if (out.action == WriteAction::Demo) {
        m_shell.Refresh_AfterChange();
        return;
    }
    if (out.action != WriteAction::Send)
        return;
    if (out.notice)
        ShowPrompt(m_shell.hdl(), _(out.notice), _("Prompt"), PromptIcon::Information, PromptButtons::Ok);
    stageWrite(m_shell, out);
}

void OtherPage::cbb_Other_Output_StatusChange(int item)
{
    // The lambdas capture by reference, which holds because listWrite calls them before it
    // returns.
    listWrite([&](const PageTarget &t, const LinkGate &g) { return outputStatusWrite(item, t, g); });
}

void OtherPage::cbb_Other_SwitchEffectChange(int item)
{
    // Besides the index, the rules also get the chosen item's caption.
    listWrite([&](const PageTarget &t, const LinkGate &g) {
        return switchEffectWrite(item, cbb_Other_SwitchEffect->itemText(item), t, g);
    });
}

void OtherPage::cbb_Other_PreMonitorChange(int item)
{
    listWrite([&](const PageTarget &t, const LinkGate &g) {
        return preMonitorWrite(item, cbb_Other_PreMonitor->itemText(item), t, g);
    });
}

void OtherPage::cbb_Other_DVIOutputChange(int item)
{
    listWrite([&](const PageTarget &t, const LinkGate &g) {
        return sendCardWrite(item, cbb_Other_DVIOutput->itemText(item), t, g);
    });
}

void OtherPage::cbb_Other_PixelChange(int item)
{
    // Only item 1 turns pixel-to-pixel output on; any other index means off.
    KSM_PixelStatus(item == 1);
}

void OtherPage::KSM_PixelStatus(bool bStatus)
{
    listWrite([&](const PageTarget &t, const LinkGate &g) {
        // The caption passed is that of item 1 for on and item 0 for off.
        return pixelWrite(bStatus, cbb_Other_Pixel->itemText(bStatus ? 1 : 0), t, g);
    });
}

void OtherPage::cbb_Other_LanguageChange(int item)
{
    listWrite([&](const PageTarget &t, const LinkGate &g) {
        // The language is passed only by its caption, not by its index.
        return languageWrite(cbb_Other_Language->itemText(item), t, g);
    });
}

// Unlike listWrite, Send stages without a notice and Demo resets the session locally instead of
// refreshing.
void OtherPage::rzbtbtn_Other_FactoryClick()
{
    const std::optional<PageTarget> target = currentPageTarget(m_shell);
    if (!target)
        return;
    const OtherWrite out = factoryResetWrite(*target, shellLinkGate(m_shell));
    if (out.action == WriteAction::Send) {
        stageWrite(m_shell, out);
        return;
    }
    if (out.action != WriteAction::Demo)
        return;
    // The device list is replaced: the target's copies are gone.
    ApplyFactoryDefaults(m_shell.session(), false);
    // The current device is fetched again after the reset; if none is left, nothing is shown.
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    const TKSM_para blank;
    // A blank old set with compare false shows every field of the reset device state. The edited
    // copy is then made equal to that state, and the enables are re-applied for the session's demo
    // mode.
    m_shell.Show_Paras(device->KSM_Para, blank, false);
    device->KSM_FilePara.Assign(device->KSM_Para);
    m_shell.Init_Enablechange(m_shell.session().DemoMode, true);
}

void OtherPage::rztb_WIFIScreenClick()
{
    listWrite([](const PageTarget &t, const LinkGate &g) { return wifiScreenWrite(t, g); });
}

void OtherPage::SendSet_Testpattern(Word nWin_Num, Word npattern)
{
    const std::optional<PageTarget> target = currentPageTarget(m_shell);
    if (!target)
        return;
    // The rule's result goes straight to stageWrite, without listWrite's Demo and action checks.
    // The window number and pattern pass through as given; the menu always sends window 0.
    stageWrite(m_shell, testPatternWrite(nWin_Num, npattern, *target, shellLinkGate(m_shell)));
}

void OtherPage::showParas(const TKSM_para &shown)
{
    // otherShowItems picks the three items from the set, the switch-mode item count and the
    // language captions.
    const OtherShowItems items =
        otherShowItems(shown, cbb_Other_SwitchEffect->count(), itemsOf(cbb_Other_Language));
    setIndexQuietly(cbb_Other_Output_Status, items.output);
    setIndexQuietly(cbb_Other_SwitchEffect, items.switchEffect);
    setIndexQuietly(cbb_Other_Language, items.language);
}

void OtherPage::showMonitorOutput(TKSM_para &shown, const TKSM_para &old, bool compare)
{
    const int monitors = cbb_Other_PreMonitor->count();
    // A value past the list is clamped and stored back into shown: with 2 items, 5 becomes 1,
    // while an empty list leaves it unchanged. The clamp comes before the compare, so old is
    // compared against the clamped value.
    if (monitors > 0 && shown.PreMonitor_Reso >= monitors)
        shown.PreMonitor_Reso = Word(monitors - 1);
    if (!compare || shown.PreMonitor_Reso != old.PreMonitor_Reso)
        showFieldItem(cbb_Other_PreMonitor, shown.PreMonitor_Reso);
}

void OtherPage::showSendCardAndPixel(const TKSM_para &edited)
{
    // Both lists' counts go to sendCardPixelItems, and the two items are set quietly.
    const SendCardPixelItems items =
        sendCardPixelItems(edited, cbb_Other_DVIOutput->count(), cbb_Other_Pixel->count());
    setIndexQuietly(cbb_Other_DVIOutput, items.sendCard);
    setIndexQuietly(cbb_Other_Pixel, items.pixel);
}

void OtherPage::applyEnables(const OtherEnables &e)
{
    // The factory and send buttons are found by object name, since the page keeps no member for
    // them.
    cbb_Other_Output_Status->setEnabled(e.outputStatus);
    for (QWidget *w : std::initializer_list<QWidget *>{
             btn_Other_Testpattern, cbb_Other_SwitchEffect, cbb_Other_PreMonitor, cbb_Other_DVIOutput,
             cbb_Other_Pixel, cbb_Other_Language,
             findChild<QPushButton *>(QStringLiteral("rzbtbtn_Other_Factory"))})
        w->setEnabled(e.normal);
    cbb_Other_LOGOType->setEnabled(e.logoTypeOpen);
    rzbtbtn_Other_LOGO_Open->setEnabled(e.logoTypeOpen);
    findChild<QPushButton *>(QStringLiteral("rzbtbtn_Other_LOGO_Send"))->setEnabled(e.logoSend);
}

void OtherPage::setTestPatternEnabled(bool enabled)
{
    btn_Other_Testpattern->setEnabled(enabled);
}
