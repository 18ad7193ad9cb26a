// The interface language of the main window: the language chosen at the
// first show (detected from the desktop when the settings ask for it), the
// language button and its menu, and the repair after every switch of what a
// retranslation of the designed texts cannot put right: lists the program
// filled or selected, texts it composed, the canvas's menu, the caption.
// A switch runs no change handler and addresses no device.

#include "ui/shell/main_window.h"

#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "ui/layout/canvas_panel.h"
#include "ui/layout/layout_page.h"
#include "ui/pages/crop_page.h"
#include "ui/pages/effect_page.h"
#include "ui/pages/input_source_page.h"
#include "ui/pages/mode_page.h"
#include "ui/pages/other_page.h"
#include "ui/pages/upgrade_page.h"
#include "ui/pages/usb_player_bar.h"
#include "ui/screen/led_page.h"
#include "ui/common/caption.h"
#include "ui/shell/client_area.h"
#include "ui/common/current_device.h"
#include "ui/common/designed_text.h"
#include "ui/common/language_rules.h"
#include "ui/common/page_placement.h"
#include "ui/common/quiet_write.h"
#include "ui/common/shell_environment.h"
#include "ui/common/slot_guard.h"
#include "ui/shell/status_bar.h"
#include "ui/shell/title_bar.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

void TFKSM_Main::connectLanguageMenu()
{
    const struct {
        const char *item;
        void (TFKSM_Main::*handler)();
        const char *name;
    } items[] = {
        {"mni_Automatic", &TFKSM_Main::mni_AutomaticClick, "mni_AutomaticClick"},
        {"mni_English", &TFKSM_Main::mni_EnglishClick, "mni_EnglishClick"},
        {"mni_SigleChinese", &TFKSM_Main::mni_SigleChineseClick, "mni_SigleChineseClick"},
        {"mni_ComplexChinese", &TFKSM_Main::mni_ComplexChineseClick, "mni_ComplexChineseClick"},
        {"mni_Russian", &TFKSM_Main::mni_RussianClick, "mni_RussianClick"},
    };
    for (const auto &i : items) {
        auto *action = m_title->languageItem(i.item);
        if (!action)
            continue;
        connect(action, &QAction::triggered, this, guarded(i.name, this, i.handler));
        // The items tick as the drop-down decides (tickLanguageItem), one at
        // a time, never by being chosen.
        if (QActionGroup *group = action->actionGroup())
            group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    }
    connect(m_title, &TitleBar::languageMenuOpening, this,
            guarded("rztb_LanguageDropDown", this, &TFKSM_Main::rztb_LanguageDropDown));
}

void TFKSM_Main::Select_Language(tag_SysParameter &settings)
{
    if (settings.nLanguageID == 0)
        settings.nLanguageID = LanguageIndexOfLangId(WindowsLanguageId(environment().systemLocale()));
    SwitchLanguage(this, settings.nLanguageID, false);
}

void TFKSM_Main::Show_Language(tag_SysParameter settings)
{
    // A language without an item of its own leaves the button as it is.
    if (const std::optional<LanguageButtonLook> look = languageButtonLook(settings.nLanguageID)) {
        m_title->showLanguageButton(look->caption, look->imageIndex);
    }
    Refresh_LanguageText();
}

void TFKSM_Main::retranslateComponent()
{
    retranslateDesignedTexts(this);
    retranslateImageWindows();
}

void TFKSM_Main::Refresh_LanguageText()
{
    const tag_KSMRange &range = session().CurrentModelRange;
    // The caption names the model again only when it did.
    setCaption(BuildCaption(session(), QString::fromLatin1(MainWindowTitle),
                            m_captionNamesModel ? range.KSM_Name : QString(), session().DemoMode));
    // Until a model has been configured (no device yet, or the first show
    // itself) the pages hold their designed lists, which the retranslation
    // has put into the language, and the choices of the start: neither the
    // model's lists nor a set's choices are theirs to take.
    const bool configured = configuration().configured();
    if (configured)
        Init_SourceList(false);
    Show_SendCaption();

    // The lists show the edited set of the current device; without a device
    // they go back to what a blank set holds.
    TKSM_para blank;
    TKSM_Data *device = CurrentDevice(session());
    TKSM_para &edited = device ? device->KSM_FilePara : blank;
    if (configured) {
        m_led->Refresh_LanguageText(edited, range);
        m_layout->Refresh_LanguageText(edited, range);
        m_other->Refresh_LanguageText(edited, range);
        m_input->Refresh_LanguageText(edited, range);
        m_crop->Refresh_LanguageText(edited, range);
        m_effect->Refresh_LanguageText(edited);
    }
    // The limit texts of the four splice modes are written in every family.
    m_led->Show_SplicLimit();

    Init_DeviceOptions(Word(session().CurrentDeviceIndex));
    if (configured)
        m_other->Refresh_LanguageOptions(edited);
    m_mode->Refresh_LanguageText();
    m_upgrade->Refresh_LanguageText();

    if (range.Range_WinCount >= 1) {
        if (TImgSizeMove *imgSizeMove = canvas())
            imgSizeMove->Change_popumenuLanguage();
    }
    m_client->canvasHost().retranslateUi();
    m_core->releaseUpdateResult();
    m_status->clearMessage();
    Show_ModePrompt(edited);
}

// --- The language menu -------------------------------------------------------

void TFKSM_Main::rztb_LanguageDropDown()
{
    if (const char *item = tickedItem(LanguageChoices, session().SystemSettings.nLanguageID))
        m_languageTick = m_title->languageItem(item);
    tickLanguageItem();
}

void TFKSM_Main::tickLanguageItem()
{
    // Only the drop-down ticks an item: one that was chosen (and so checked
    // itself) shows the tick of the last drop-down again.
    m_title->tickLanguageItem(m_languageTick);
}

void TFKSM_Main::chooseLanguage(int languageIndex)
{
    session().SystemSettings.nLanguageID = languageIndex;
    if (languageIndex == 0)
        Select_Language(session().SystemSettings);
    else
        SwitchLanguage(this, languageIndex, false);
    Show_Language(session().SystemSettings);
    Refresh_ClientArea(!rzpgcntrl_Settings->isHidden(), false, true);
}

void TFKSM_Main::mni_AutomaticClick()
{
    chooseLanguage(0);
}

void TFKSM_Main::mni_EnglishClick()
{
    chooseLanguage(1);
}

void TFKSM_Main::mni_SigleChineseClick()
{
    chooseLanguage(2);
}

void TFKSM_Main::mni_ComplexChineseClick()
{
    chooseLanguage(3);
}

void TFKSM_Main::mni_RussianClick()
{
    chooseLanguage(7);
}
