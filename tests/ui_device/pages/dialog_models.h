#pragma once

// A small catalogue for the function pages and dialogs against the test
// device: a family-0 model with user-mode slots in flash, a family-1 model
// with fixed modes, a schedule and custom names in flash, and a family-3
// model whose device lists the files of its USB disk.

#include "model/types.h"

#include <cstdint>

namespace dialogmodels {

constexpr Word Family0 = 0x1300;
constexpr Word Family1 = 0x1301;
constexpr Word Family3 = 0x1303;

// Where the family-3 model's device keeps its USB file list.
constexpr std::uint32_t UsbListBase = 0x300000;

inline const char *const kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="1"><KSM_List>
  <KSM KSM_Type="4864" KSM_Name="Zero" KSM_Protocol="0" Range_WinCount="2" Range_User_Count="8"
       Package_Data_Len="256" Mode_Firmware_Signal="622592"/>
  <KSM KSM_Type="4865" KSM_Name="One" KSM_Protocol="1" Range_WinCount="2" Range_User_Count="16"
       Enable_Fixmode="1" Enable_Schedule="1" Schedule_Cycle="15" Schedule_Mode="7" Enable_CustName="1"
       FunCode_CustName="0" Firmware_MCU_CustNameSignal="2031616" Firmware_MCU_CustNameAddr="2031617"
       Package_Data_Len="256"/>
  <KSM KSM_Type="4867" KSM_Name="Three" KSM_Protocol="3" Range_WinCount="2" Range_User_Count="16"
       Enable_Fixmode="1" Enable_USB="1" Range_USBListEnable="1" FunCode_USBList="0"
       RAM_DSP_USBListAddr="3145728" Range_USB_PicTimeMin="1" Range_USB_PicTimeMax="60"/>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)";

} // namespace dialogmodels
