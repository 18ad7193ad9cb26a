#pragma once

// The capability record of the current model: what the pages, the codec and
// the jobs may offer and send. Filled from the model catalogue whenever the
// model changes; the "Unconnected" record stands in when there is no model.
//
// The record in force is the session's (model/session.h), written on the
// user-interface thread only, between jobs; the worker thread reads the copy
// its job was given (model/job_view.h).

#include "model/types.h"

#include <pugixml.hpp>

#include <cstdint>
#include <vector>

struct TSession;

struct tag_KSMRange {
    QString KSM_Name;
    QString Demo_Name;
    pugi::xml_node KSM_Node; // the model's catalogue element
    bool KSM_Connected = false;
    Word KSM_Protocol = 0; // protocol family 0 to 3
    bool Cascade_Enable = false;
    Byte Cascade_MaxNum = 0;
    bool Setup_Enable = false;
    bool Enable_LCD = false;
    bool Enable_DSP2 = false;
    bool Enable_FPGA1 = false;
    bool Enable_FPGA2 = false;
    bool Enable_FPGA3 = false;
    bool Enable_Txc1 = false;
    bool Enable_Txc2 = false;
    bool Enable_Wifi = false;
    bool Enable_Font = false;
    bool Enable_BarCode = false;
    bool Enable_USB = false;
    bool Enable_Fixmode = false;
    bool Enable_VGADDC = false;
    bool Enable_DDC = false;
    bool Enable_CVBSADC = false;
    bool Enable_Language = false;
    bool Enable_VGASource = false;
    bool Enable_CVSource = false;
    bool Enable_PreMonitor = false;
    bool Enable_SwitchEffect = false;
    bool Enable_Schedule = false;
    bool Enable_QuickCut = false;
    bool Enable_LOGO = false;
    bool Enable_WiFiScreen = false;
    bool Enable_DVIOutput = false;
    bool Enable_IPConfig = false;
    bool Enable_OutFreq = false;
    bool Enable_LEDW = false;
    bool Enable_Point = false;
    bool Enable_FunRAM = false;
    bool Enable_DSPRAM = false;
    bool Enable_WinCrop = false;
    bool Enable_CustName = false;
    Word FunCode_Setup = 0;
    Word FunCode_IPConfig = 0;
    Word FunCode_WiFiScreen = 0;
    Word FunCode_DVIOutput = 0;
    Word FunCode_LEDW = 0;
    Word FunCode_Point = 0;
    Word FunCode_USBList = 0;
    Word FunCode_FunRAM = 0;
    Word FunCode_DSPRAM = 0;
    Word FunCode_WinCrop = 0;
    Word FunCode_CustName = 0;
    bool Range_WifiScreenEnable = false;
    bool Range_DVIOutputEnable = false;
    bool Range_LEDWEnable = false;
    bool Range_PointEnable = false;
    bool Range_USBListEnable = false;
    bool Range_FunRAMEnable = false;
    bool Range_DSPRAMEnable = false;
    bool Range_WinCropEnable = false;
    bool Range_CustNameEnable = false;
    bool Status_ReadUSBList = false;
    Word Reso_StandNum = 0;
    Word Range_WinCount = 0;
    std::vector<tag_KSMRangeWindow> Range_Window;
    Word Range_Cut_W_Max = 0;
    Word Range_Cut_W_Min = 0;
    Word Range_Cut_H_Max = 0;
    Word Range_Cut_H_Min = 0;
    Word Range_Cut_X_Max = 0;
    Word Range_Cut_X_Min = 0;
    Word Range_Cut_Y_Max = 0;
    Word Range_Cut_Y_Min = 0;
    Word Range_LED_W_Max = 0;
    Word Range_LED_W_Min = 0;
    Word Range_LED_H_Max = 0;
    Word Range_LED_H_Min = 0;
    Word Range_ResolutionFull = 0; // pixel-clock budget, MHz
    std::uint32_t Range_LED_Area_Max = 0; // dots
    Word Range_LED_W_Increment = 0;
    Word Range_LED_H_Increment = 0;
    Word Range_LED_HTotal = 0; // blanking added to a width in the budget
    Word Range_LED_VTotal = 0; // blanking added to a height
    Word Range_LED_Freq = 0;
    Word Range_LED_Freq_Max = 0;
    Word Range_LED_Freq_Min = 0;
    Word Range_LED_OutCount = 0;
    Word Range_Splic_Mode = 0; // bit n: splice type n + 1
    Word Default_DeviceMode = 0;
    // Limits of the current splice mode and size range.
    Word Splic_WinCount = 0;
    std::uint32_t Splic_LED_Area_Max = 0;
    Word Splic_LED_OutCount = 0;
    Word Splic_LED_W_Max = 0;
    Word Splic_LED_W_Min = 0;
    Word Splic_LED_H_Max = 0;
    Word Splic_LED_H_Min = 0;
    Word Splic_Out_W_Max = 0;
    Word Splic_Out_W_Min = 0;
    Word Splic_Out_H_Max = 0;
    Word Splic_Out_H_Min = 0;
    Word Splic_Out_W_Increment = 0;
    Word Splic_Out_H_Increment = 0;
    Word Splic_Out_ResoFull = 0;
    pugi::xml_node Splic_Node; // KSM_Splic element of the current splice mode
    Word Range_Bright_Max = 0;
    Word Range_Bright_Min = 0;
    Word Range_Sharpness_Max = 0;
    Word Range_Sharpness_Min = 0;
    Word Range_Contrast_Max = 0;
    Word Range_Contrast_Min = 0;
    Word Range_Saturation_Max = 0;
    Word Range_Saturation_Min = 0;
    Word Range_DyContrast_Max = 0;
    Word Range_DyContrast_Min = 0;
    Word Range_ColorTemp_R_Max = 0;
    Word Range_ColorTemp_R_Min = 0;
    Word Range_ColorTemp_G_Max = 0;
    Word Range_ColorTemp_G_Min = 0;
    Word Range_ColorTemp_B_Max = 0;
    Word Range_ColorTemp_B_Min = 0;
    std::int16_t Range_VGA_X_Max = 0;
    std::int16_t Range_VGA_X_Min = 0;
    std::int16_t Range_VGA_Y_Max = 0;
    std::int16_t Range_VGA_Y_Min = 0;
    Word Range_Audio_Volume_Max = 0;
    Word Range_Audio_Volume_Min = 0;
    Word Range_Audio_Volume_H_Max = 0;
    Word Range_Audio_Volume_H_Min = 0;
    Word Range_Audio_Volume_L_Max = 0;
    Word Range_Audio_Volume_L_Min = 0;
    Word Range_TestPattern = 0;
    Word Range_USB_PicTimeMax = 0;
    Word Range_USB_PicTimeMin = 0;
    std::vector<tag_KSMRangeEDID> Range_EDID;
    Word Schedule_Cycle = 0; // repeat kinds offered, bit mask
    Word Schedule_Mode = 0;  // task kinds offered, bit mask
    std::uint32_t LOGO_GrayType = 0;
    std::uint32_t LOGO_Image_W = 0;
    std::uint32_t LOGO_Image_H = 0;
    double LOGO_Multiple = 0;
    std::uint32_t LOGO_Firmware_Signal = 0;
    std::uint32_t LOGO_Firmware_Addr = 0;
    Word LOGO_Firmware_Sector = 0;
    std::uint32_t Mode_Firmware_Signal = 0;
    std::uint32_t Mode_Firmware_Addr = 0;
    std::uint32_t Mode_Firmware_Length = 0;
    std::uint32_t RAM_DSP_USBListAddr = 0;
    Word Source_List = 0; // which source table the ids index
    Word Range_QuickCut_Source = 0; // masks over Source_Array positions
    Word Range_Cut_Source = 0;
    Word Range_EDID_Source = 0;
    TWordArray Source_Array;
    TWordArray Source_ImageArray;
    TStringArray Source_NameArray;
    Word Source_ArrayCount = 0;
    TWordArray Reso_Array;
    TWordArray Reso_In_DVI_Array;
    TWordArray Reso_In_HDMI_Array;
    TWordArray Splic_DeviceMode_Array;
    // Largest LED screen per splice mode; the areas in units of 10,000 dots.
    std::uint32_t Splic_Field_W_Max = 0;
    std::uint32_t Splic_Field_H_Max = 0;
    std::uint32_t Splic_Vertical_W_Max = 0;
    std::uint32_t Splic_Vertical_H_Max = 0;
    std::uint32_t Splic_Horizontal_W_Max = 0;
    std::uint32_t Splic_Horizontal_H_Max = 0;
    std::uint32_t Splic_Copy_W_Max = 0;
    std::uint32_t Splic_Copy_H_Max = 0;
    std::uint32_t Splic_Field_Area_Max = 0;
    std::uint32_t Splic_Vertical_Area_Max = 0;
    std::uint32_t Splic_Horizontal_Area_Max = 0;
    std::uint32_t Splic_Copy_Area_Max = 0;
    Word Range_LCD_LanType = 0; // bit mask over LcdLanguageNames
    Word Range_User_Count = 0;
    TWordArray TXC_Type_Array; // controller types of the sending cards
    // Transfer sizes the model asks for. The link takes them from here
    // (TakeTransferSizes, link/link_shared.h) once the model is loaded;
    // resetting the record keeps them, as the link keeps using them.
    Word Package_Data_Len = 512; // flash and RAM block size
    Word SendUnit_Len = 256;     // bytes per transport write
};

struct TSession;

// Fills the session's CurrentModelRange for a model type, transfer sizes
// included (512 and 256 when the catalogue lacks the type). functionByte is
// the device's function byte (in demo mode the model's FunCode_MCU replaces
// it). Sets the session's DemoMode and SelectedModelType; a type the
// catalogue lacks gives the "Unconnected" record and ends demo mode.
void LoadModelRange(TSession &session, Word type, Byte functionByte, bool demo);

// Sets the session's CurrentModelRange to the "Unconnected" record; the
// transfer sizes stay.
void ResetModelRange(TSession &session);

// Applies the LED limits that device `index` of DeviceInfoList reported to the
// session's CurrentModelRange; `changed` tells the caller to refresh the LED
// screen page.
void ApplyDeviceLedLimits(TSession &session, Word index, bool &changed);

// Prepares a new DeviceInfoList entry; its Address_No stays.
void InitDeviceInfo(const TSession &session, tag_KSM_Info &entry);

// Rule A of the function byte: a feature the model has is available when its
// code has bit 7 clear, or when the function byte has bit (code AND 7).
bool FeatureFromFunctionByte(bool enabled, Word funCode, Byte functionByte);
// Rule B (the LED width function): true when the model lacks the function.
bool LedWidthFromFunctionByte(bool enabled, Word funCode, Byte functionByte);
