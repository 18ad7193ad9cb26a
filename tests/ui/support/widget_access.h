#pragma once

// The widgets of the window's parts that tests reach by their names:
// widgets(part).name. The parts keep them private and befriend their access
// struct.

#include "ui/layout/layout_page.h"
#include "ui/layout/source_bars.h"
#include "ui/pages/crop_page.h"
#include "ui/pages/custom_name_dialog.h"
#include "ui/pages/effect_page.h"
#include "ui/pages/input_source_page.h"
#include "ui/pages/mode_page.h"
#include "ui/pages/other_page.h"
#include "ui/pages/schedule_dialog.h"
#include "ui/pages/take_dialog.h"
#include "ui/pages/upgrade_page.h"
#include "ui/pages/usb_dialog.h"
#include "ui/pages/usb_list_panel.h"
#include "ui/pages/usb_player_bar.h"
#include "ui/screen/led_page.h"
#include "ui/shell/ribbon.h"

struct RibbonTestAccess
{
    explicit RibbonTestAccess(const Ribbon &part)
        : rzpnl_Switch_Background(part.rzpnl_Switch_Background),
          rzpnl_USB_Background(part.rzpnl_USB_Background),
          rzpnl_USBList_Background(part.rzpnl_USBList_Background),
          rzpnl_WIFIScreen_Background(part.rzpnl_WIFIScreen_Background),
          rzpnl_Schedule_Background(part.rzpnl_Schedule_Background),
          rzpnl_Custom_Name_Background(part.rzpnl_Custom_Name_Background),
          advpmn_USB_Play(part.advpmn_USB_Play)
    {
    }
    const decltype(Ribbon::rzpnl_Switch_Background) &rzpnl_Switch_Background;
    const decltype(Ribbon::rzpnl_USB_Background) &rzpnl_USB_Background;
    const decltype(Ribbon::rzpnl_USBList_Background) &rzpnl_USBList_Background;
    const decltype(Ribbon::rzpnl_WIFIScreen_Background) &rzpnl_WIFIScreen_Background;
    const decltype(Ribbon::rzpnl_Schedule_Background) &rzpnl_Schedule_Background;
    const decltype(Ribbon::rzpnl_Custom_Name_Background) &rzpnl_Custom_Name_Background;
    const decltype(Ribbon::advpmn_USB_Play) &advpmn_USB_Play;
};
inline RibbonTestAccess widgets(const Ribbon &part) { return RibbonTestAccess(part); }

struct CropPageTestAccess
{
    explicit CropPageTestAccess(const CropPage &part)
        : cbb_Cut_Window_Source(part.cbb_Cut_Window_Source),
          cbb_Cut_Status(part.cbb_Cut_Status),
          edt_Cut_Window(part.edt_Cut_Window),
          edt_Cut_Source(part.edt_Cut_Source),
          RzSpinEditEx_Cut_Crop_W(part.RzSpinEditEx_Cut_Crop_W),
          RzSpinEditEx_Cut_Crop_H(part.RzSpinEditEx_Cut_Crop_H),
          RzSpinEditEx_Cut_Crop_X(part.RzSpinEditEx_Cut_Crop_X),
          RzSpinEditEx_Cut_Crop_Y(part.RzSpinEditEx_Cut_Crop_Y),
          rzbtbtn_Cut_Crop_ParasSetup(part.rzbtbtn_Cut_Crop_ParasSetup)
    {
    }
    const decltype(CropPage::cbb_Cut_Window_Source) &cbb_Cut_Window_Source;
    const decltype(CropPage::cbb_Cut_Status) &cbb_Cut_Status;
    const decltype(CropPage::edt_Cut_Window) &edt_Cut_Window;
    const decltype(CropPage::edt_Cut_Source) &edt_Cut_Source;
    const decltype(CropPage::RzSpinEditEx_Cut_Crop_W) &RzSpinEditEx_Cut_Crop_W;
    const decltype(CropPage::RzSpinEditEx_Cut_Crop_H) &RzSpinEditEx_Cut_Crop_H;
    const decltype(CropPage::RzSpinEditEx_Cut_Crop_X) &RzSpinEditEx_Cut_Crop_X;
    const decltype(CropPage::RzSpinEditEx_Cut_Crop_Y) &RzSpinEditEx_Cut_Crop_Y;
    const decltype(CropPage::rzbtbtn_Cut_Crop_ParasSetup) &rzbtbtn_Cut_Crop_ParasSetup;
};
inline CropPageTestAccess widgets(const CropPage &part) { return CropPageTestAccess(part); }

struct EffectPageTestAccess
{
    explicit EffectPageTestAccess(const EffectPage &part)
        : cbb_Effect_ColorTemp_Type(part.cbb_Effect_ColorTemp_Type),
          cbb_Effect_Audio_Status(part.cbb_Effect_Audio_Status)
    {
    }
    const decltype(EffectPage::cbb_Effect_ColorTemp_Type) &cbb_Effect_ColorTemp_Type;
    const decltype(EffectPage::cbb_Effect_Audio_Status) &cbb_Effect_Audio_Status;
};
inline EffectPageTestAccess widgets(const EffectPage &part) { return EffectPageTestAccess(part); }

struct InputSourcePageTestAccess
{
    explicit InputSourcePageTestAccess(const InputSourcePage &part)
        : cbb_EDID_Source(part.cbb_EDID_Source),
          cbb_M_DVI_ResoOrd(part.cbb_M_DVI_ResoOrd),
          cbb_M_HDMI_ResoOrd(part.cbb_M_HDMI_ResoOrd),
          tmr_VGA_X(part.tmr_VGA_X),
          tmr_VGA_Y(part.tmr_VGA_Y),
          RzSpinEdit_VGA_X(part.RzSpinEdit_VGA_X),
          RzSpinEdit_VGA_Y(part.RzSpinEdit_VGA_Y),
          RzSpinEditEx_EDID_All_W(part.RzSpinEditEx_EDID_All_W),
          RzSpinEditEx_EDID_All_H(part.RzSpinEditEx_EDID_All_H),
          RzSpinEditEx_EDID_All_Freq(part.RzSpinEditEx_EDID_All_Freq),
          rzbtbtn_EDID_All_Setup(part.rzbtbtn_EDID_All_Setup)
    {
    }
    const decltype(InputSourcePage::cbb_EDID_Source) &cbb_EDID_Source;
    const decltype(InputSourcePage::cbb_M_DVI_ResoOrd) &cbb_M_DVI_ResoOrd;
    const decltype(InputSourcePage::cbb_M_HDMI_ResoOrd) &cbb_M_HDMI_ResoOrd;
    const decltype(InputSourcePage::tmr_VGA_X) &tmr_VGA_X;
    const decltype(InputSourcePage::tmr_VGA_Y) &tmr_VGA_Y;
    const decltype(InputSourcePage::RzSpinEdit_VGA_X) &RzSpinEdit_VGA_X;
    const decltype(InputSourcePage::RzSpinEdit_VGA_Y) &RzSpinEdit_VGA_Y;
    const decltype(InputSourcePage::RzSpinEditEx_EDID_All_W) &RzSpinEditEx_EDID_All_W;
    const decltype(InputSourcePage::RzSpinEditEx_EDID_All_H) &RzSpinEditEx_EDID_All_H;
    const decltype(InputSourcePage::RzSpinEditEx_EDID_All_Freq) &RzSpinEditEx_EDID_All_Freq;
    const decltype(InputSourcePage::rzbtbtn_EDID_All_Setup) &rzbtbtn_EDID_All_Setup;
};
inline InputSourcePageTestAccess widgets(const InputSourcePage &part) { return InputSourcePageTestAccess(part); }

struct ModePageTestAccess
{
    explicit ModePageTestAccess(const ModePage &part)
        : rzpgcntrl_Mode(part.rzpgcntrl_Mode),
          rzpgcntrl_Mode_Fixed(part.rzpgcntrl_Mode_Fixed),
          rztbsht_Mode_User(part.rztbsht_Mode_User),
          advscrlbx_Mode_User(part.advscrlbx_Mode_User),
          rzpnl_Mode_User_BackGround(part.rzpnl_Mode_User_BackGround),
          rztb_Mode_User(part.rztb_Mode_User),
          advpmn_Mode_User(part.advpmn_Mode_User),
          lst_Mode_User(part.lst_Mode_User),
          edt_Mode_Current(part.edt_Mode_Current),
          rztb_Mode_Fixed(part.rztb_Mode_Fixed)
    {
    }
    const decltype(ModePage::rzpgcntrl_Mode) &rzpgcntrl_Mode;
    const decltype(ModePage::rzpgcntrl_Mode_Fixed) &rzpgcntrl_Mode_Fixed;
    const decltype(ModePage::rztbsht_Mode_User) &rztbsht_Mode_User;
    const decltype(ModePage::advscrlbx_Mode_User) &advscrlbx_Mode_User;
    const decltype(ModePage::rzpnl_Mode_User_BackGround) &rzpnl_Mode_User_BackGround;
    const decltype(ModePage::rztb_Mode_User) &rztb_Mode_User;
    const decltype(ModePage::advpmn_Mode_User) &advpmn_Mode_User;
    const decltype(ModePage::lst_Mode_User) &lst_Mode_User;
    const decltype(ModePage::edt_Mode_Current) &edt_Mode_Current;
    const decltype(ModePage::rztb_Mode_Fixed) &rztb_Mode_Fixed;
};
inline ModePageTestAccess widgets(const ModePage &part) { return ModePageTestAccess(part); }

struct OtherPageTestAccess
{
    explicit OtherPageTestAccess(const OtherPage &part)
        : cbb_Other_Output_Status(part.cbb_Other_Output_Status),
          cbb_Other_SwitchEffect(part.cbb_Other_SwitchEffect),
          cbb_Other_PreMonitor(part.cbb_Other_PreMonitor),
          cbb_Other_DVIOutput(part.cbb_Other_DVIOutput),
          cbb_Other_Pixel(part.cbb_Other_Pixel),
          cbb_Other_Language(part.cbb_Other_Language),
          cbb_Other_LOGOType(part.cbb_Other_LOGOType),
          rzgrpbx_Other_LOGO(part.rzgrpbx_Other_LOGO),
          rzpnl_Other_LOGO_File(part.rzpnl_Other_LOGO_File),
          rzpnl_Other_LOGO_Send(part.rzpnl_Other_LOGO_Send),
          advpmn_Other_Testpattern(part.advpmn_Other_Testpattern),
          btn_Other_Testpattern(part.btn_Other_Testpattern),
          edt_Other_LOGO_File(part.edt_Other_LOGO_File),
          img_Other_LOGO_Custom(part.img_Other_LOGO_Custom),
          rzbtbtn_Other_LOGO_Open(part.rzbtbtn_Other_LOGO_Open)
    {
    }
    const decltype(OtherPage::cbb_Other_Output_Status) &cbb_Other_Output_Status;
    const decltype(OtherPage::cbb_Other_SwitchEffect) &cbb_Other_SwitchEffect;
    const decltype(OtherPage::cbb_Other_PreMonitor) &cbb_Other_PreMonitor;
    const decltype(OtherPage::cbb_Other_DVIOutput) &cbb_Other_DVIOutput;
    const decltype(OtherPage::cbb_Other_Pixel) &cbb_Other_Pixel;
    const decltype(OtherPage::cbb_Other_Language) &cbb_Other_Language;
    const decltype(OtherPage::cbb_Other_LOGOType) &cbb_Other_LOGOType;
    const decltype(OtherPage::rzgrpbx_Other_LOGO) &rzgrpbx_Other_LOGO;
    const decltype(OtherPage::rzpnl_Other_LOGO_File) &rzpnl_Other_LOGO_File;
    const decltype(OtherPage::rzpnl_Other_LOGO_Send) &rzpnl_Other_LOGO_Send;
    const decltype(OtherPage::advpmn_Other_Testpattern) &advpmn_Other_Testpattern;
    const decltype(OtherPage::btn_Other_Testpattern) &btn_Other_Testpattern;
    const decltype(OtherPage::edt_Other_LOGO_File) &edt_Other_LOGO_File;
    const decltype(OtherPage::img_Other_LOGO_Custom) &img_Other_LOGO_Custom;
    const decltype(OtherPage::rzbtbtn_Other_LOGO_Open) &rzbtbtn_Other_LOGO_Open;
};
inline OtherPageTestAccess widgets(const OtherPage &part) { return OtherPageTestAccess(part); }

struct UpgradePageTestAccess
{
    explicit UpgradePageTestAccess(const UpgradePage &part)
        : chk_Upgrade_ResParas(part.chk_Upgrade_ResParas),
          lst_Upgrade_VersionList(part.lst_Upgrade_VersionList),
          edt_Upgrade_FileName(part.edt_Upgrade_FileName),
          edt_Upgrade_ControllerType(part.edt_Upgrade_ControllerType),
          edt_Upgrade_Version(part.edt_Upgrade_Version),
          edt_Upgrade_CreateTime(part.edt_Upgrade_CreateTime),
          rzbtbtn_Upgrade_CheckVersion(part.rzbtbtn_Upgrade_CheckVersion),
          rzbtbtn_Upgrade_Openfile(part.rzbtbtn_Upgrade_Openfile),
          rzbtbtn_Upgrade_Update(part.rzbtbtn_Upgrade_Update)
    {
    }
    const decltype(UpgradePage::chk_Upgrade_ResParas) &chk_Upgrade_ResParas;
    const decltype(UpgradePage::lst_Upgrade_VersionList) &lst_Upgrade_VersionList;
    const decltype(UpgradePage::edt_Upgrade_FileName) &edt_Upgrade_FileName;
    const decltype(UpgradePage::edt_Upgrade_ControllerType) &edt_Upgrade_ControllerType;
    const decltype(UpgradePage::edt_Upgrade_Version) &edt_Upgrade_Version;
    const decltype(UpgradePage::edt_Upgrade_CreateTime) &edt_Upgrade_CreateTime;
    const decltype(UpgradePage::rzbtbtn_Upgrade_CheckVersion) &rzbtbtn_Upgrade_CheckVersion;
    const decltype(UpgradePage::rzbtbtn_Upgrade_Openfile) &rzbtbtn_Upgrade_Openfile;
    const decltype(UpgradePage::rzbtbtn_Upgrade_Update) &rzbtbtn_Upgrade_Update;
};
inline UpgradePageTestAccess widgets(const UpgradePage &part) { return UpgradePageTestAccess(part); }

struct SourceBarsTestAccess
{
    explicit SourceBarsTestAccess(const SourceBars &part)
        : rztb_Win_Select(part.rztb_Win_Select),
          rzpgcntrl_Source(part.rzpgcntrl_Source),
          rztbsht_Win_Source(part.rztbsht_Win_Source),
          buttons(part.buttons),
          imageItems(part.imageItems)
    {
    }
    const decltype(SourceBars::rztb_Win_Select) &rztb_Win_Select;
    const decltype(SourceBars::rzpgcntrl_Source) &rzpgcntrl_Source;
    const decltype(SourceBars::rztbsht_Win_Source) &rztbsht_Win_Source;
    const decltype(SourceBars::buttons) &buttons;
    const decltype(SourceBars::imageItems) &imageItems;
};
inline SourceBarsTestAccess widgets(const SourceBars &part) { return SourceBarsTestAccess(part); }

struct LayoutPageTestAccess
{
    explicit LayoutPageTestAccess(const LayoutPage &part)
        : rzpgcntrl_Winlayout(part.rzpgcntrl_Winlayout),
          rztbsht_layout_Win(part.rztbsht_layout_Win),
          statusLists(part.statusLists),
          outputLists(part.outputLists),
          hotSpareLists(part.hotSpareLists),
          staticLists(part.staticLists),
          cbb_layout_Hotspare(part.cbb_layout_Hotspare),
          rotationButtons(part.rotationButtons),
          sendButtons(part.sendButtons)
    {
    }
    const decltype(LayoutPage::rzpgcntrl_Winlayout) &rzpgcntrl_Winlayout;
    const decltype(LayoutPage::rztbsht_layout_Win) &rztbsht_layout_Win;
    const decltype(LayoutPage::statusLists) &statusLists;
    const decltype(LayoutPage::outputLists) &outputLists;
    const decltype(LayoutPage::hotSpareLists) &hotSpareLists;
    const decltype(LayoutPage::staticLists) &staticLists;
    const decltype(LayoutPage::cbb_layout_Hotspare) &cbb_layout_Hotspare;
    const decltype(LayoutPage::rotationButtons) &rotationButtons;
    const decltype(LayoutPage::sendButtons) &sendButtons;
};
inline LayoutPageTestAccess widgets(const LayoutPage &part) { return LayoutPageTestAccess(part); }

struct LedScreenPageTestAccess
{
    explicit LedScreenPageTestAccess(const LedScreenPage &part)
        : rzpgcntrl_LED(part.rzpgcntrl_LED),
          rzpgcntrl_Splicing(part.rzpgcntrl_Splicing),
          rztbsht_LED_H(part.rztbsht_LED_H),
          rztbsht_LED_M(part.rztbsht_LED_M),
          rztbsht_Splic_Field(part.rztbsht_Splic_Field),
          rzpnl_LED_Splic_Mode(part.rzpnl_LED_Splic_Mode),
          rzpnl_LED_Splic_Type(part.rzpnl_LED_Splic_Type),
          rzpnl_LED_Screen(part.rzpnl_LED_Screen),
          rzpnl_LED_Setup(part.rzpnl_LED_Setup),
          rzgrpbx_LEDscreen(part.rzgrpbx_LEDscreen),
          rzgrpbx_LED_Output(part.rzgrpbx_LED_Output),
          RzSpinEditEx_LED_W(part.RzSpinEditEx_LED_W),
          RzSpinEditEx_LED_H(part.RzSpinEditEx_LED_H),
          lbl_LED_Freq(part.lbl_LED_Freq),
          cbb_LED_Freq(part.cbb_LED_Freq),
          cbb_Splic_mode(part.cbb_Splic_mode),
          rzbtbtn_LED_Setup(part.rzbtbtn_LED_Setup),
          rzbtbtn_LEDscreen(part.rzbtbtn_LEDscreen),
          cbb_M_Out_ResoOrd(part.cbb_M_Out_ResoOrd),
          spliceTips(part.spliceTips),
          ledEdits(part.ledEdits),
          rzrdbtn_Splic_Equal(part.rzrdbtn_Splic_Equal),
          rzrdbtn_Splic_Unequal(part.rzrdbtn_Splic_Unequal),
          RzSpinEditEx_M_LED_W(part.RzSpinEditEx_M_LED_W),
          RzSpinEditEx_M_LED_H(part.RzSpinEditEx_M_LED_H),
          RzSpinEditEx_M_Out_ResoL(part.RzSpinEditEx_M_Out_ResoL),
          RzSpinEditEx_M_Out_ResoV(part.RzSpinEditEx_M_Out_ResoV),
          RzSpinEditEx_M_Out_ResoFreq(part.RzSpinEditEx_M_Out_ResoFreq),
          rzrdbtn_M_Reso_Auto(part.rzrdbtn_M_Reso_Auto),
          rzrdbtn_M_Reso_User(part.rzrdbtn_M_Reso_User),
          rzbtbtn_M_LED_Setup(part.rzbtbtn_M_LED_Setup),
          rzbtbtn_M_Out_ResoSet(part.rzbtbtn_M_Out_ResoSet)
    {
    }
    const decltype(LedScreenPage::rzpgcntrl_LED) &rzpgcntrl_LED;
    const decltype(LedScreenPage::rzpgcntrl_Splicing) &rzpgcntrl_Splicing;
    const decltype(LedScreenPage::rztbsht_LED_H) &rztbsht_LED_H;
    const decltype(LedScreenPage::rztbsht_LED_M) &rztbsht_LED_M;
    const decltype(LedScreenPage::rztbsht_Splic_Field) &rztbsht_Splic_Field;
    const decltype(LedScreenPage::rzpnl_LED_Splic_Mode) &rzpnl_LED_Splic_Mode;
    const decltype(LedScreenPage::rzpnl_LED_Splic_Type) &rzpnl_LED_Splic_Type;
    const decltype(LedScreenPage::rzpnl_LED_Screen) &rzpnl_LED_Screen;
    const decltype(LedScreenPage::rzpnl_LED_Setup) &rzpnl_LED_Setup;
    const decltype(LedScreenPage::rzgrpbx_LEDscreen) &rzgrpbx_LEDscreen;
    const decltype(LedScreenPage::rzgrpbx_LED_Output) &rzgrpbx_LED_Output;
    const decltype(LedScreenPage::RzSpinEditEx_LED_W) &RzSpinEditEx_LED_W;
    const decltype(LedScreenPage::RzSpinEditEx_LED_H) &RzSpinEditEx_LED_H;
    const decltype(LedScreenPage::lbl_LED_Freq) &lbl_LED_Freq;
    const decltype(LedScreenPage::cbb_LED_Freq) &cbb_LED_Freq;
    const decltype(LedScreenPage::cbb_Splic_mode) &cbb_Splic_mode;
    const decltype(LedScreenPage::rzbtbtn_LED_Setup) &rzbtbtn_LED_Setup;
    const decltype(LedScreenPage::rzbtbtn_LEDscreen) &rzbtbtn_LEDscreen;
    const decltype(LedScreenPage::cbb_M_Out_ResoOrd) &cbb_M_Out_ResoOrd;
    const decltype(LedScreenPage::spliceTips) &spliceTips;
    const decltype(LedScreenPage::ledEdits) &ledEdits;
    const decltype(LedScreenPage::rzrdbtn_Splic_Equal) &rzrdbtn_Splic_Equal;
    const decltype(LedScreenPage::rzrdbtn_Splic_Unequal) &rzrdbtn_Splic_Unequal;
    const decltype(LedScreenPage::RzSpinEditEx_M_LED_W) &RzSpinEditEx_M_LED_W;
    const decltype(LedScreenPage::RzSpinEditEx_M_LED_H) &RzSpinEditEx_M_LED_H;
    const decltype(LedScreenPage::RzSpinEditEx_M_Out_ResoL) &RzSpinEditEx_M_Out_ResoL;
    const decltype(LedScreenPage::RzSpinEditEx_M_Out_ResoV) &RzSpinEditEx_M_Out_ResoV;
    const decltype(LedScreenPage::RzSpinEditEx_M_Out_ResoFreq) &RzSpinEditEx_M_Out_ResoFreq;
    const decltype(LedScreenPage::rzrdbtn_M_Reso_Auto) &rzrdbtn_M_Reso_Auto;
    const decltype(LedScreenPage::rzrdbtn_M_Reso_User) &rzrdbtn_M_Reso_User;
    const decltype(LedScreenPage::rzbtbtn_M_LED_Setup) &rzbtbtn_M_LED_Setup;
    const decltype(LedScreenPage::rzbtbtn_M_Out_ResoSet) &rzbtbtn_M_Out_ResoSet;
};
inline LedScreenPageTestAccess widgets(const LedScreenPage &part) { return LedScreenPageTestAccess(part); }

struct TFKSM_CustomNameTestAccess
{
    explicit TFKSM_CustomNameTestAccess(const TFKSM_CustomName &part)
        : rzpgcntrl_CustomName(part.rzpgcntrl_CustomName),
          cbb_Image_ID(part.cbb_Image_ID),
          cbb_Source_ID(part.cbb_Source_ID),
          cbb_UserMode_ID(part.cbb_UserMode_ID),
          edt_Image_Name(part.edt_Image_Name),
          edt_Source_Name(part.edt_Source_Name),
          edt_UserMode_Name(part.edt_UserMode_Name),
          rzbtbtn_CustomName_Read(part.rzbtbtn_CustomName_Read),
          rzbtbtn_CustomName_Setup(part.rzbtbtn_CustomName_Setup),
          rzstsbr_Bottom(part.rzstsbr_Bottom)
    {
    }
    const decltype(TFKSM_CustomName::rzpgcntrl_CustomName) &rzpgcntrl_CustomName;
    const decltype(TFKSM_CustomName::cbb_Image_ID) &cbb_Image_ID;
    const decltype(TFKSM_CustomName::cbb_Source_ID) &cbb_Source_ID;
    const decltype(TFKSM_CustomName::cbb_UserMode_ID) &cbb_UserMode_ID;
    const decltype(TFKSM_CustomName::edt_Image_Name) &edt_Image_Name;
    const decltype(TFKSM_CustomName::edt_Source_Name) &edt_Source_Name;
    const decltype(TFKSM_CustomName::edt_UserMode_Name) &edt_UserMode_Name;
    const decltype(TFKSM_CustomName::rzbtbtn_CustomName_Read) &rzbtbtn_CustomName_Read;
    const decltype(TFKSM_CustomName::rzbtbtn_CustomName_Setup) &rzbtbtn_CustomName_Setup;
    const decltype(TFKSM_CustomName::rzstsbr_Bottom) &rzstsbr_Bottom;
};
inline TFKSM_CustomNameTestAccess widgets(const TFKSM_CustomName &part) { return TFKSM_CustomNameTestAccess(part); }

struct TFKSM_TAKETestAccess
{
    explicit TFKSM_TAKETestAccess(const TFKSM_TAKE &part)
        : rzbtbtn_Switch_Fast_Open(part.rzbtbtn_Switch_Fast_Open),
          edt_Switch_Fast_Status(part.edt_Switch_Fast_Status),
          cbb_Switch_Fast_Source(part.cbb_Switch_Fast_Source),
          rzbtbtn_Switch_Fast_TASK(part.rzbtbtn_Switch_Fast_TASK),
          edt_Switch_Fast_Current(part.edt_Switch_Fast_Current),
          edt_Switch_Fast_CurInput(part.edt_Switch_Fast_CurInput),
          edt_Switch_Fast_Premonitor(part.edt_Switch_Fast_Premonitor),
          edt_Switch_Fast_PreInput(part.edt_Switch_Fast_PreInput),
          rzbtbtn_Check_Paras(part.rzbtbtn_Check_Paras),
          rzstsbr_Bottom(part.rzstsbr_Bottom)
    {
    }
    const decltype(TFKSM_TAKE::rzbtbtn_Switch_Fast_Open) &rzbtbtn_Switch_Fast_Open;
    const decltype(TFKSM_TAKE::edt_Switch_Fast_Status) &edt_Switch_Fast_Status;
    const decltype(TFKSM_TAKE::cbb_Switch_Fast_Source) &cbb_Switch_Fast_Source;
    const decltype(TFKSM_TAKE::rzbtbtn_Switch_Fast_TASK) &rzbtbtn_Switch_Fast_TASK;
    const decltype(TFKSM_TAKE::edt_Switch_Fast_Current) &edt_Switch_Fast_Current;
    const decltype(TFKSM_TAKE::edt_Switch_Fast_CurInput) &edt_Switch_Fast_CurInput;
    const decltype(TFKSM_TAKE::edt_Switch_Fast_Premonitor) &edt_Switch_Fast_Premonitor;
    const decltype(TFKSM_TAKE::edt_Switch_Fast_PreInput) &edt_Switch_Fast_PreInput;
    const decltype(TFKSM_TAKE::rzbtbtn_Check_Paras) &rzbtbtn_Check_Paras;
    const decltype(TFKSM_TAKE::rzstsbr_Bottom) &rzstsbr_Bottom;
};
inline TFKSM_TAKETestAccess widgets(const TFKSM_TAKE &part) { return TFKSM_TAKETestAccess(part); }

struct TFKSM_USBTestAccess
{
    explicit TFKSM_USBTestAccess(const TFKSM_USB &part)
        : RzSpinEditEx_USB_PicTime(part.RzSpinEditEx_USB_PicTime),
          advtrckbr_USB_PicTime(part.advtrckbr_USB_PicTime),
          tmr_USB_PicTime(part.tmr_USB_PicTime),
          rzstsbr_Bottom(part.rzstsbr_Bottom)
    {
    }
    const decltype(TFKSM_USB::RzSpinEditEx_USB_PicTime) &RzSpinEditEx_USB_PicTime;
    const decltype(TFKSM_USB::advtrckbr_USB_PicTime) &advtrckbr_USB_PicTime;
    const decltype(TFKSM_USB::tmr_USB_PicTime) &tmr_USB_PicTime;
    const decltype(TFKSM_USB::rzstsbr_Bottom) &rzstsbr_Bottom;
};
inline TFKSM_USBTestAccess widgets(const TFKSM_USB &part) { return TFKSM_USBTestAccess(part); }

struct TFKSM_USBListTestAccess
{
    explicit TFKSM_USBListTestAccess(const TFKSM_USBList &part)
        : rzpgcntrl_USB(part.rzpgcntrl_USB),
          AdvListView_USB_Video(part.AdvListView_USB_Video),
          AdvListView_USB_Picture(part.AdvListView_USB_Picture),
          rztlbr_USB_PlayBar(part.rztlbr_USB_PlayBar),
          advpmn_USB_Play(part.advpmn_USB_Play),
          tmr_FirstReadBack(part.tmr_FirstReadBack),
          rztb_USB_Last(part.rztb_USB_Last),
          rztb_USB_Play(part.rztb_USB_Play),
          rztb_USB_Next(part.rztb_USB_Next),
          rztb_USB_Stop(part.rztb_USB_Stop),
          mni_USB_Single(part.mni_USB_Single)
    {
    }
    const decltype(TFKSM_USBList::rzpgcntrl_USB) &rzpgcntrl_USB;
    const decltype(TFKSM_USBList::AdvListView_USB_Video) &AdvListView_USB_Video;
    const decltype(TFKSM_USBList::AdvListView_USB_Picture) &AdvListView_USB_Picture;
    const decltype(TFKSM_USBList::rztlbr_USB_PlayBar) &rztlbr_USB_PlayBar;
    const decltype(TFKSM_USBList::advpmn_USB_Play) &advpmn_USB_Play;
    const decltype(TFKSM_USBList::tmr_FirstReadBack) &tmr_FirstReadBack;
    const decltype(TFKSM_USBList::rztb_USB_Last) &rztb_USB_Last;
    const decltype(TFKSM_USBList::rztb_USB_Play) &rztb_USB_Play;
    const decltype(TFKSM_USBList::rztb_USB_Next) &rztb_USB_Next;
    const decltype(TFKSM_USBList::rztb_USB_Stop) &rztb_USB_Stop;
    const decltype(TFKSM_USBList::mni_USB_Single) &mni_USB_Single;
};
inline TFKSM_USBListTestAccess widgets(const TFKSM_USBList &part) { return TFKSM_USBListTestAccess(part); }

struct TFKSM_ScheduleTestAccess
{
    explicit TFKSM_ScheduleTestAccess(const TFKSM_Schedule &part)
        : advstrngrd_Schedule_TaskList(part.advstrngrd_Schedule_TaskList),
          rztb_Task_Add(part.rztb_Task_Add),
          rztb_Task_Edit(part.rztb_Task_Edit),
          rztb_Task_Delete(part.rztb_Task_Delete),
          rzpnl_Schedule_Task(part.rzpnl_Schedule_Task),
          edt_Task_Num(part.edt_Task_Num),
          cbb_Task_Cycle(part.cbb_Task_Cycle),
          rzdtmpckr_Task_Single_Date(part.rzdtmpckr_Task_Single_Date),
          rzdtmpckr_Task_Single_Time(part.rzdtmpckr_Task_Single_Time),
          chk_Task_Week(part.chk_Task_Week),
          cbb_Task_Mode(part.cbb_Task_Mode),
          cbb_Task_Mode_ModeSwitch(part.cbb_Task_Mode_ModeSwitch),
          cbb_Task_Mode_Output(part.cbb_Task_Mode_Output),
          rzbtbtn_Task_OK(part.rzbtbtn_Task_OK),
          rzbtbtn_Task_Change(part.rzbtbtn_Task_Change),
          rzbtbtn_Task_Cancel(part.rzbtbtn_Task_Cancel),
          rzbtbtn_Schedule_Timing(part.rzbtbtn_Schedule_Timing),
          rzbtbtn_Schedule_Read(part.rzbtbtn_Schedule_Read),
          rzbtbtn_Schedule_Setup(part.rzbtbtn_Schedule_Setup),
          rzstsbr_Bottom(part.rzstsbr_Bottom)
    {
    }
    const decltype(TFKSM_Schedule::advstrngrd_Schedule_TaskList) &advstrngrd_Schedule_TaskList;
    const decltype(TFKSM_Schedule::rztb_Task_Add) &rztb_Task_Add;
    const decltype(TFKSM_Schedule::rztb_Task_Edit) &rztb_Task_Edit;
    const decltype(TFKSM_Schedule::rztb_Task_Delete) &rztb_Task_Delete;
    const decltype(TFKSM_Schedule::rzpnl_Schedule_Task) &rzpnl_Schedule_Task;
    const decltype(TFKSM_Schedule::edt_Task_Num) &edt_Task_Num;
    const decltype(TFKSM_Schedule::cbb_Task_Cycle) &cbb_Task_Cycle;
    const decltype(TFKSM_Schedule::rzdtmpckr_Task_Single_Date) &rzdtmpckr_Task_Single_Date;
    const decltype(TFKSM_Schedule::rzdtmpckr_Task_Single_Time) &rzdtmpckr_Task_Single_Time;
    const decltype(TFKSM_Schedule::chk_Task_Week) &chk_Task_Week;
    const decltype(TFKSM_Schedule::cbb_Task_Mode) &cbb_Task_Mode;
    const decltype(TFKSM_Schedule::cbb_Task_Mode_ModeSwitch) &cbb_Task_Mode_ModeSwitch;
    const decltype(TFKSM_Schedule::cbb_Task_Mode_Output) &cbb_Task_Mode_Output;
    const decltype(TFKSM_Schedule::rzbtbtn_Task_OK) &rzbtbtn_Task_OK;
    const decltype(TFKSM_Schedule::rzbtbtn_Task_Change) &rzbtbtn_Task_Change;
    const decltype(TFKSM_Schedule::rzbtbtn_Task_Cancel) &rzbtbtn_Task_Cancel;
    const decltype(TFKSM_Schedule::rzbtbtn_Schedule_Timing) &rzbtbtn_Schedule_Timing;
    const decltype(TFKSM_Schedule::rzbtbtn_Schedule_Read) &rzbtbtn_Schedule_Read;
    const decltype(TFKSM_Schedule::rzbtbtn_Schedule_Setup) &rzbtbtn_Schedule_Setup;
    const decltype(TFKSM_Schedule::rzstsbr_Bottom) &rzstsbr_Bottom;
};
inline TFKSM_ScheduleTestAccess widgets(const TFKSM_Schedule &part) { return TFKSM_ScheduleTestAccess(part); }

struct UsbPlayerBarTestAccess
{
    explicit UsbPlayerBarTestAccess(const UsbPlayerBar &part)
        : rztlbr_USB(part.rztlbr_USB),
          edt_USB_Status(part.edt_USB_Status),
          rztb_USB_Last(part.rztb_USB_Last),
          rztb_USB_Play(part.rztb_USB_Play),
          rztb_USB_Next(part.rztb_USB_Next),
          rztb_USB_Stop(part.rztb_USB_Stop),
          mni_USB_Single(part.mni_USB_Single),
          mni_USB_Full(part.mni_USB_Full)
    {
    }
    const decltype(UsbPlayerBar::rztlbr_USB) &rztlbr_USB;
    const decltype(UsbPlayerBar::edt_USB_Status) &edt_USB_Status;
    const decltype(UsbPlayerBar::rztb_USB_Last) &rztb_USB_Last;
    const decltype(UsbPlayerBar::rztb_USB_Play) &rztb_USB_Play;
    const decltype(UsbPlayerBar::rztb_USB_Next) &rztb_USB_Next;
    const decltype(UsbPlayerBar::rztb_USB_Stop) &rztb_USB_Stop;
    const decltype(UsbPlayerBar::mni_USB_Single) &mni_USB_Single;
    const decltype(UsbPlayerBar::mni_USB_Full) &mni_USB_Full;
};
inline UsbPlayerBarTestAccess widgets(const UsbPlayerBar &part) { return UsbPlayerBarTestAccess(part); }

// A part held by a pointer, plain or smart.
template <class Holder>
auto widgets(const Holder &holder) -> decltype(widgets(*holder))
{
    return widgets(*holder);
}
