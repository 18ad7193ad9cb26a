#pragma once

// Factory values of the current model: the demo menu starts a demo model from
// them (full reset) and the factory-reset command of the main window shows
// and sends them (not full).

#include "model/types.h"

struct TSession;
class TKSM_para;
struct TSession;

// The values the catalogue's Factory_Paras element gives, or their defaults.
struct TFactoryParas {
    Word DeviceMode = 0;
    Word LEDW = 1920;
    Word LEDH = 1080;
    Word WinOtherW = 240;
    Word WinOtherH = 136;
    Word CutW = 1024;
    Word CutH = 768;
    Word EDIDW = 1920;
    Word EDIDH = 1080;
    Word Bright = 50;
    Word Sharpness = 5;
    Word Contrast = 50;
    Word Saturation = 50;
    Word DyContrast = 0;
    Word ColorTemp = 1;
    Word ColorTemp_R = 50;
    Word ColorTemp_B = 50;
    Word ColorTemp_G = 50;
    bool Audio_Status = true;
    Word Audio_Volume = 50;
    Word Mode = 8;
    Word WinSource[4] = {0, 0, 0, 0};
};

// Reads the Factory_Paras element of the current model (the KSM_Node of the
// session's CurrentModelRange); without it every value is its default. The
// window sources default to the model's first source id (0 when it has none).
TFactoryParas ReadFactoryParas(const TSession &session);

// Lays out the four outputs of a set for its DeviceMode (1 cross, 2 vertical,
// 3 horizontal, 4 copy) over its LED size with outputCount outputs (at least
// 1 is used). Outputs a mode does not reach, and every output for any other
// mode, keep their values.
void LayoutOutputsForSpliceMode(TKSM_para &para, Word outputCount);

// The splice type a factory DeviceMode becomes on a model with the given
// splice mask: kept when the model has it, else the model's first type.
Word FactorySpliceType(Word deviceMode, Word spliceMask);

// Resets, in a set whose LED screen is applied locally in demo mode, what the
// device would reset on taking it. Families 1 to 3: picture, sound and mode
// values from Factory_Paras, window 1 open over the LED screen, the other
// windows of the model closed and placed apart, crop and EDID entries; the LED
// screen, splice layout and output fields stay. Family 0: single screen; in
// manual output mode the LED screen becomes the output resolution and the
// windows, overlay, crop, picture, sound and input values their fixed defaults.
// Only windows the set has are touched.
void ApplyFactoryPartial(const TSession &session, TKSM_para &para);

// Replaces the session's device list by one device of the current model (address 1,
// the session's SelectedModelType) whose device-state set holds the factory
// values; full also resets the device-wide settings (output switch, effects,
// logo, LCD language, USB playback, test pattern). Nothing happens when no
// model is loaded. The edited set keeps the shaped defaults; callers copy or
// show the result themselves.
void ApplyFactoryDefaults(TSession &session, bool full);
