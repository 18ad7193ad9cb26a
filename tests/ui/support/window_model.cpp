/*
 * Test helpers that put a loaded model in force with one new current device of it, and that fill a
 * parameter set with a given number of windows.
 */
#include "ui/support/window_model.h"

#include "model/device_lookup.h"
#include "model/globals.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "ui/shell/main_window.h"

#include <memory>

TKSM_Data &useModelWithDevice(TFKSM_Main &window, Word type, bool demo, Byte address)
{
    LoadModelRange(window.session(), type, 0xFF, demo);
    window.Refresh_ConfigData();
    // The list is emptied before the single device is added, so index 0, made current here, is
    // that device.
    DeviceList->KSM_DatasClear();
    CurrentDeviceIndex = 0;
    TKSM_Data &device = DeviceList->AddKSM_Data(std::make_unique<TKSM_Data>());
    InitDeviceData(window.session(), type, address, device);
    return device;
}

void setWindows(TKSM_para &set, Word family, int count, int open)
{
    set.ClearWindow_Paras();
    for (int i = 0; i < count; ++i) {
        TKSM_para_Window w;
        w.Win_Source = Word(i);
        // With count 5 and open 2, windows 0 and 1 are open and windows 2 to 4 get type 0.
        w.Win_Type = i < open ? (family == 0 ? 1 : 0x0800) : 0;
        set.AddWindow_Para(w);
    }
}
