#pragma once

// Rules of the other-settings page: the one-shot writes of its lists and
// buttons, the test patterns (also asked by the layout canvas), the boot
// logo's type, picture and send check, the LCD language by name, and which
// groups a model shows and enables.

#include "model/file_utils.h"
#include "ui/common/param_writes.h"

#include <QRect>
#include <QStringList>

#include <array>
#include <optional>

class TKSM_para;

inline constexpr FamilyNumbers OutputStatusNumbers{13, 14, 60};
inline constexpr FamilyNumbers SwitchEffectNumbers{44, 166, 1};
inline constexpr FamilyNumbers PreMonitorNumbers{NoNumber, 167, 2};
inline constexpr FamilyNumbers SendCardNumbers{NoNumber, 169, 4};
inline constexpr FamilyNumbers PixelNumbers{NoNumber, NoNumber, 5};
inline constexpr FamilyNumbers LanguageNumbers{52, 73, 66};
inline constexpr FamilyNumbers FactoryResetNumbers{51, 72, 65};
inline constexpr FamilyNumbers WifiScreenNumbers{NoNumber, 168, 3};

// "If an exception is displayed when not the default QV send card type, ...":
// the information box before a send-card request for "Other".
inline constexpr const char *SendCardNoticeText =
    N_("If an exception is displayed when not the default QV send card type, please properly reduce the LED pixels!");

// A write of the page, and a box the handler shows (caption "Prompt",
// information icon) before it stages the request.
struct OtherWrite : WriteOutcome {
    const char *notice = nullptr; // translation key, or null
};

// The word with bit 0 set or cleared and bits 1 to 15 kept (send-card type,
// pixel-to-pixel output).
constexpr Word bit0Word(Word word, bool on)
{
    return on ? static_cast<Word>(word | 1u) : static_cast<Word>(word & ~1u);
}

// cbb_Other_Output_StatusChange: Out_Switch := item 1, 1 or 0 sent.
OtherWrite outputStatusWrite(int item, const PageTarget &target, const LinkGate &linkBusy);
// cbb_Other_SwitchEffectChange, cbb_Other_PreMonitorChange: the item index.
OtherWrite switchEffectWrite(int item, const QString &itemText, const PageTarget &target,
                             const LinkGate &linkBusy);
OtherWrite preMonitorWrite(int item, const QString &itemText, const PageTarget &target,
                           const LinkGate &linkBusy);
// cbb_Other_DVIOutputChange: bit 0 of MCURAM_ReadWrite; "Other" (item 1)
// carries the notice outside demo mode.
OtherWrite sendCardWrite(int item, const QString &itemText, const PageTarget &target, const LinkGate &linkBusy);
// KSM_PixelStatus: bit 0 of DSPRAM_ReadWrite; itemText is "Open" or "Close"
// as the list shows it.
OtherWrite pixelWrite(bool on, const QString &itemText, const PageTarget &target, const LinkGate &linkBusy);

// The LCD language of a list item's text: the index of the first equal
// entry of LcdLanguageNames; current when none is equal.
Word lcdLanguageIndex(const QString &itemText, Word current);
// cbb_Other_LanguageChange.
OtherWrite languageWrite(const QString &itemText, const PageTarget &target, const LinkGate &linkBusy);
// The language list's items: the names whose bit is set in the device's
// mask, or the model's when the device reported 0; "English" and "中文"
// when neither gives one.
QStringList lcdLanguageItems(Word deviceMask, Word modelMask);
// The item showing Language: the item whose text is that entry of
// LcdLanguageNames; 0 when none or when Language is 4 or more.
int lcdLanguageItem(Word language, const QStringList &items);

// The items a shown set selects on every family: the output status from its
// value, the switch mode (item 0 when out of switchCount) and the LCD
// language by name.
struct OtherShowItems {
    int output = 0;
    int switchEffect = 0;
    int language = 0;
    bool operator==(const OtherShowItems &) const = default;
};
OtherShowItems otherShowItems(const TKSM_para &shown, int switchCount, const QStringList &languageItems);

// The send-card type and pixel-to-pixel items an edited set selects on
// families 1 to 3: item 1 when bit 0 of MCURAM_ReadWrite (DSPRAM_ReadWrite)
// is set and the list has its second item, else item 0 (onOffItem).
struct SendCardPixelItems {
    int sendCard = 0;
    int pixel = 0;
    bool operator==(const SendCardPixelItems &) const = default;
};
SendCardPixelItems sendCardPixelItems(const TKSM_para &edited, int sendCardCount, int pixelCount);

// rzbtbtn_Other_FactoryClick: 0 on family 0, 1 on families 1 to 3; nothing
// stored. Demo: action Demo, and the handler replaces the device list by the
// factory defaults (ApplyFactoryDefaults), shows it against a blank set,
// copies it into the edited set and runs the enable rules.
OtherWrite factoryResetWrite(const PageTarget &target, const LinkGate &linkBusy);
// rztb_WIFIScreenClick: the word with only bit 0 set; nothing in demo mode.
OtherWrite wifiScreenWrite(const PageTarget &target, const LinkGate &linkBusy);

// Items of the test-pattern menu: "Close", "Pattern 1" .. "Pattern 8"
// (translation keys).
extern const std::array<const char *, 9> TestPatternNames;

// SendSet_Testpattern(image, pattern) for a family: job kind, number,
// value, special sign and the text put for "%s". None for a family outside 0
// to 3, a pattern outside 0 to 8 or a negative image.
struct TestPatternRequest {
    TSendType kind = SendType_KSM_WriteComPara;
    Byte number = 0;
    Word value = 0;
    Word sign = 0;
    QString argument;
    bool operator==(const TestPatternRequest &) const = default;
};
std::optional<TestPatternRequest> testPatternRequest(Word family, int image, int pattern);
// The whole write: nothing in demo mode, the link check, and the request with
// "Close the test pattern of %s" or "Set the test pattern of %s to " and the
// pattern's item text. Nothing is stored.
WriteOutcome testPatternWrite(int image, int pattern, const PageTarget &target, const LinkGate &linkBusy);

// cbb_Other_LOGOTypeChange: LOGO_Type := item (edited set only); any item but
// "Custom" (1) empties LOGO_File. True when the picture panel and Open show.
bool logoTypeChange(int item, TKSM_para &edited);

// After the file dialog of Open and the load (read: why LoadLogoImage did not
// take the file). A file that does not exist, that is no regular file or that
// is too large changes nothing; one that was not taken otherwise (empty,
// unreadable, damaged, cut short) empties LOGO_File; a picture that loaded
// becomes LOGO_File. Each file not taken is told, in the interface language.
struct LogoOpen {
    QString warning;      // the text of the warning box; empty: none
    bool changed = false; // LOGO_File was set or emptied: the edit and the preview follow
};
LogoOpen logoOpenResult(const QString &file, const FileReadResult &read, bool loaded, TKSM_para &edited);

// rzbtbtn_Other_LOGO_SendClick: nothing in demo mode; with "Custom" shown and
// LOGO_File, trimmed, empty or naming no file: the warning text and nothing
// sent; else the link check and the logo request with the edited set.
struct LogoSend : WriteOutcome {
    const char *warning = nullptr;
};
LogoSend logoSendWrite(int typeItem, const TKSM_para &edited, bool demo, const LinkGate &linkBusy);

// The preview: the logo size divided by LOGO_Multiple and rounded to the
// nearest pixel, a half to the even one (a multiple of 0 or less counts as
// 1), and where the loaded picture is drawn in it.
QSize logoPreviewSize(std::uint32_t width, std::uint32_t height, double multiple);
QRect logoDrawRect(QSize preview, QSize picture);
// "Monochrome picture" or "Colour picture", ": ", then "%d x %d" (each
// translated).
QString logoPromptText(std::uint32_t grayType, std::uint32_t width, std::uint32_t height);

// Groups a model shows.
struct OtherGroups {
    bool switchEffect = false;
    bool preMonitor = false;
    bool pixel = false;
    bool sendCard = false;
    bool language = false;
    bool logo = false;
    bool operator==(const OtherGroups &) const = default;
};
OtherGroups otherGroupsFor(const tag_KSMRange &range);
// The main window's "Wireless device" panel.
bool wirelessPanelShown(const tag_KSMRange &range, const TKSM_para &shown);

// Enabled controls. usable: a device that can set parameters is connected.
struct OtherEnables {
    bool outputStatus = false;
    bool normal = false; // test pattern, switch mode, monitor, send card, pixel, reset, LCD language
    bool logoTypeOpen = false;
    bool logoSend = false;
    bool operator==(const OtherEnables &) const = default;
};
OtherEnables otherPageEnables(bool usable, bool demo, Word family, bool normalParaEnabled);
