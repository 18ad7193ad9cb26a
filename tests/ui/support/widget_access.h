#pragma once

// The widgets of the window's parts that tests reach by their names:
// widgets(part).name. The parts keep them private and befriend their access
// struct.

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

template <class Part>
auto widgets(Part *part)
{
    return widgets(*part);
}
