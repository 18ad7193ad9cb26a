#pragma once

// The widgets of the window's parts that tests reach by their names:
// widgets(part).name. The parts keep them private and befriend their access
// struct.

#include "ui/layout/layout_page.h"
#include "ui/layout/source_bars.h"
#include "ui/pages/crop_page.h"
#include "ui/pages/effect_page.h"
#include "ui/pages/input_source_page.h"
#include "ui/pages/mode_page.h"
#include "ui/pages/other_page.h"
#include "ui/pages/upgrade_page.h"
#include "ui/shell/ribbon.h"

struct RibbonTestAccess
{
    explicit RibbonTestAccess(Ribbon &part)
        : rzpnl_Switch_Background(part.rzpnl_Switch_Background),
          rzpnl_USB_Background(part.rzpnl_USB_Background),
          rzpnl_USBList_Background(part.rzpnl_USBList_Background),
          rzpnl_WIFIScreen_Background(part.rzpnl_WIFIScreen_Background),
          rzpnl_Schedule_Background(part.rzpnl_Schedule_Background),
          rzpnl_Custom_Name_Background(part.rzpnl_Custom_Name_Background),
          advpmn_USB_Play(part.advpmn_USB_Play)
    {
    }
    decltype(Ribbon::rzpnl_Switch_Background) &rzpnl_Switch_Background;
    decltype(Ribbon::rzpnl_USB_Background) &rzpnl_USB_Background;
    decltype(Ribbon::rzpnl_USBList_Background) &rzpnl_USBList_Background;
    decltype(Ribbon::rzpnl_WIFIScreen_Background) &rzpnl_WIFIScreen_Background;
    decltype(Ribbon::rzpnl_Schedule_Background) &rzpnl_Schedule_Background;
    decltype(Ribbon::rzpnl_Custom_Name_Background) &rzpnl_Custom_Name_Background;
    decltype(Ribbon::advpmn_USB_Play) &advpmn_USB_Play;
};
inline RibbonTestAccess widgets(Ribbon &part) { return RibbonTestAccess(part); }

struct CropPageTestAccess
{
    explicit CropPageTestAccess(CropPage &part)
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
    decltype(CropPage::cbb_Cut_Window_Source) &cbb_Cut_Window_Source;
    decltype(CropPage::cbb_Cut_Status) &cbb_Cut_Status;
    decltype(CropPage::edt_Cut_Window) &edt_Cut_Window;
    decltype(CropPage::edt_Cut_Source) &edt_Cut_Source;
    decltype(CropPage::RzSpinEditEx_Cut_Crop_W) &RzSpinEditEx_Cut_Crop_W;
    decltype(CropPage::RzSpinEditEx_Cut_Crop_H) &RzSpinEditEx_Cut_Crop_H;
    decltype(CropPage::RzSpinEditEx_Cut_Crop_X) &RzSpinEditEx_Cut_Crop_X;
    decltype(CropPage::RzSpinEditEx_Cut_Crop_Y) &RzSpinEditEx_Cut_Crop_Y;
    decltype(CropPage::rzbtbtn_Cut_Crop_ParasSetup) &rzbtbtn_Cut_Crop_ParasSetup;
};
inline CropPageTestAccess widgets(CropPage &part) { return CropPageTestAccess(part); }

struct EffectPageTestAccess
{
    explicit EffectPageTestAccess(EffectPage &part)
        : cbb_Effect_ColorTemp_Type(part.cbb_Effect_ColorTemp_Type),
          cbb_Effect_Audio_Status(part.cbb_Effect_Audio_Status)
    {
    }
    decltype(EffectPage::cbb_Effect_ColorTemp_Type) &cbb_Effect_ColorTemp_Type;
    decltype(EffectPage::cbb_Effect_Audio_Status) &cbb_Effect_Audio_Status;
};
inline EffectPageTestAccess widgets(EffectPage &part) { return EffectPageTestAccess(part); }

struct InputSourcePageTestAccess
{
    explicit InputSourcePageTestAccess(InputSourcePage &part)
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
    decltype(InputSourcePage::cbb_EDID_Source) &cbb_EDID_Source;
    decltype(InputSourcePage::cbb_M_DVI_ResoOrd) &cbb_M_DVI_ResoOrd;
    decltype(InputSourcePage::cbb_M_HDMI_ResoOrd) &cbb_M_HDMI_ResoOrd;
    decltype(InputSourcePage::tmr_VGA_X) &tmr_VGA_X;
    decltype(InputSourcePage::tmr_VGA_Y) &tmr_VGA_Y;
    decltype(InputSourcePage::RzSpinEdit_VGA_X) &RzSpinEdit_VGA_X;
    decltype(InputSourcePage::RzSpinEdit_VGA_Y) &RzSpinEdit_VGA_Y;
    decltype(InputSourcePage::RzSpinEditEx_EDID_All_W) &RzSpinEditEx_EDID_All_W;
    decltype(InputSourcePage::RzSpinEditEx_EDID_All_H) &RzSpinEditEx_EDID_All_H;
    decltype(InputSourcePage::RzSpinEditEx_EDID_All_Freq) &RzSpinEditEx_EDID_All_Freq;
    decltype(InputSourcePage::rzbtbtn_EDID_All_Setup) &rzbtbtn_EDID_All_Setup;
};
inline InputSourcePageTestAccess widgets(InputSourcePage &part) { return InputSourcePageTestAccess(part); }

struct ModePageTestAccess
{
    explicit ModePageTestAccess(ModePage &part)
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
    decltype(ModePage::rzpgcntrl_Mode) &rzpgcntrl_Mode;
    decltype(ModePage::rzpgcntrl_Mode_Fixed) &rzpgcntrl_Mode_Fixed;
    decltype(ModePage::rztbsht_Mode_User) &rztbsht_Mode_User;
    decltype(ModePage::advscrlbx_Mode_User) &advscrlbx_Mode_User;
    decltype(ModePage::rzpnl_Mode_User_BackGround) &rzpnl_Mode_User_BackGround;
    decltype(ModePage::rztb_Mode_User) &rztb_Mode_User;
    decltype(ModePage::advpmn_Mode_User) &advpmn_Mode_User;
    decltype(ModePage::lst_Mode_User) &lst_Mode_User;
    decltype(ModePage::edt_Mode_Current) &edt_Mode_Current;
    decltype(ModePage::rztb_Mode_Fixed) &rztb_Mode_Fixed;
};
inline ModePageTestAccess widgets(ModePage &part) { return ModePageTestAccess(part); }

struct OtherPageTestAccess
{
    explicit OtherPageTestAccess(OtherPage &part)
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
    decltype(OtherPage::cbb_Other_Output_Status) &cbb_Other_Output_Status;
    decltype(OtherPage::cbb_Other_SwitchEffect) &cbb_Other_SwitchEffect;
    decltype(OtherPage::cbb_Other_PreMonitor) &cbb_Other_PreMonitor;
    decltype(OtherPage::cbb_Other_DVIOutput) &cbb_Other_DVIOutput;
    decltype(OtherPage::cbb_Other_Pixel) &cbb_Other_Pixel;
    decltype(OtherPage::cbb_Other_Language) &cbb_Other_Language;
    decltype(OtherPage::cbb_Other_LOGOType) &cbb_Other_LOGOType;
    decltype(OtherPage::rzgrpbx_Other_LOGO) &rzgrpbx_Other_LOGO;
    decltype(OtherPage::rzpnl_Other_LOGO_File) &rzpnl_Other_LOGO_File;
    decltype(OtherPage::rzpnl_Other_LOGO_Send) &rzpnl_Other_LOGO_Send;
    decltype(OtherPage::advpmn_Other_Testpattern) &advpmn_Other_Testpattern;
    decltype(OtherPage::btn_Other_Testpattern) &btn_Other_Testpattern;
    decltype(OtherPage::edt_Other_LOGO_File) &edt_Other_LOGO_File;
    decltype(OtherPage::img_Other_LOGO_Custom) &img_Other_LOGO_Custom;
    decltype(OtherPage::rzbtbtn_Other_LOGO_Open) &rzbtbtn_Other_LOGO_Open;
};
inline OtherPageTestAccess widgets(OtherPage &part) { return OtherPageTestAccess(part); }

struct UpgradePageTestAccess
{
    explicit UpgradePageTestAccess(UpgradePage &part)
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
    decltype(UpgradePage::chk_Upgrade_ResParas) &chk_Upgrade_ResParas;
    decltype(UpgradePage::lst_Upgrade_VersionList) &lst_Upgrade_VersionList;
    decltype(UpgradePage::edt_Upgrade_FileName) &edt_Upgrade_FileName;
    decltype(UpgradePage::edt_Upgrade_ControllerType) &edt_Upgrade_ControllerType;
    decltype(UpgradePage::edt_Upgrade_Version) &edt_Upgrade_Version;
    decltype(UpgradePage::edt_Upgrade_CreateTime) &edt_Upgrade_CreateTime;
    decltype(UpgradePage::rzbtbtn_Upgrade_CheckVersion) &rzbtbtn_Upgrade_CheckVersion;
    decltype(UpgradePage::rzbtbtn_Upgrade_Openfile) &rzbtbtn_Upgrade_Openfile;
    decltype(UpgradePage::rzbtbtn_Upgrade_Update) &rzbtbtn_Upgrade_Update;
};
inline UpgradePageTestAccess widgets(UpgradePage &part) { return UpgradePageTestAccess(part); }

struct SourceBarsTestAccess
{
    explicit SourceBarsTestAccess(SourceBars &part)
        : rztb_Win_Select(part.rztb_Win_Select),
          rzpgcntrl_Source(part.rzpgcntrl_Source),
          rztbsht_Win_Source(part.rztbsht_Win_Source),
          buttons(part.buttons),
          imageItems(part.imageItems)
    {
    }
    decltype(SourceBars::rztb_Win_Select) &rztb_Win_Select;
    decltype(SourceBars::rzpgcntrl_Source) &rzpgcntrl_Source;
    decltype(SourceBars::rztbsht_Win_Source) &rztbsht_Win_Source;
    decltype(SourceBars::buttons) &buttons;
    decltype(SourceBars::imageItems) &imageItems;
};
inline SourceBarsTestAccess widgets(SourceBars &part) { return SourceBarsTestAccess(part); }

struct LayoutPageTestAccess
{
    explicit LayoutPageTestAccess(LayoutPage &part)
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
    decltype(LayoutPage::rzpgcntrl_Winlayout) &rzpgcntrl_Winlayout;
    decltype(LayoutPage::rztbsht_layout_Win) &rztbsht_layout_Win;
    decltype(LayoutPage::statusLists) &statusLists;
    decltype(LayoutPage::outputLists) &outputLists;
    decltype(LayoutPage::hotSpareLists) &hotSpareLists;
    decltype(LayoutPage::staticLists) &staticLists;
    decltype(LayoutPage::cbb_layout_Hotspare) &cbb_layout_Hotspare;
    decltype(LayoutPage::rotationButtons) &rotationButtons;
    decltype(LayoutPage::sendButtons) &sendButtons;
};
inline LayoutPageTestAccess widgets(LayoutPage &part) { return LayoutPageTestAccess(part); }

// A part held by a pointer, plain or smart.
template <class Holder>
auto widgets(const Holder &holder) -> decltype(widgets(*holder))
{
    return widgets(*holder);
}
