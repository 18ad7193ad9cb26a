#pragma once

// What each device parameter number stands for, per numbering family, and how
// its value converts in each direction. The receive routines and the senders
// both look numbers up here, so the two directions cannot drift apart.

#include "model/types.h"

#include <optional>

// The three numberings a device may speak. Protocol families 1 and 2 number alike.
enum class ParamFamily : Byte { P0, P12, P3 };

// The numbering of a protocol family (`KSM_Protocol`); none for an unknown family.
std::optional<ParamFamily> ParamFamilyOfProtocol(Word protocol);

// Highest number each family knows; every number above it is ignored.
Word ParamFamilyMaxNumber(ParamFamily family);

enum class ParamKind : Byte {
    Ignored,    // no field in this direction or family
    Field,      // a scalar field of the parameter set
    Window,     // an image window's Word field (window, column)
    Crop,       // a crop entry of one window and source id (window, source, column)
    Edid,       // the EDID entry of one source id (source, column)
    Command,    // a command the pages send with the constant value 1
    SourcePair  // family 0: the sources of windows 1 and 2 in one word
};

// Scalar fields of a parameter set that have a number in some family.
enum class ParamField : Byte {
    None,
    LED_W, LED_H, LED_Freq, DeviceMode,
    ResoOut_Mode, ResoOut_Ord, ResoOut_L, ResoOut_V, ResoOut_Freq,
    ResoIn_DVI_Ord, ResoIn_HDMI_Ord,
    Brightness, Sharpness, Contrast, Saturation, Dycontrast,
    ColorTemp_Type, ColorTemp_R, ColorTemp_G, ColorTemp_B,
    Out_Switch, Audio_Status, Audio_Volume, Audio_Volume_H, Audio_Volume_L,
    Usermode, Usermode1, Cut_Switch, Select_Window,
    Cut_X, Cut_Y, Cut_W, Cut_H,
    Graphic_Switch, Graphic_BackColor, Static_Frame,
    FastCut_Switch, FastCut_Source, VGA_X, VGA_Y, Language,
    Out1_X, Out1_Y, Out1_W, Out1_H,
    Out2_X, Out2_Y, Out2_W, Out2_H,
    Out3_X, Out3_Y, Out3_W, Out3_H,
    Out4_X, Out4_Y, Out4_W, Out4_H,
    Switch_Effect, PreMonitor_Reso, MCURAM_ReadWrite, DSPRAM_ReadWrite,
    USB_Disk, USB_PicTime, Testpattern
};

// Value conversion between the wire word and the field.
enum class ParamConv : Byte {
    Plain,            // the 16-bit pattern both ways
    Bool01,           // receive: 1 true, 0 false, other values leave it; send 1 or 0
    BoolNonZero,      // receive: true when not 0 (family 0)
    BoolIsOne,        // receive: true only for 1, false for any other value (family 0)
    HotSpareP3,       // receive: 255 -> 0, v -> v + 1; send: 0 -> 255, v -> v - 1
    SelectInverted,   // receive: 1 -> 0, 0 -> 1, other values leave it (family 0)
    LowByteOnSend,    // receive plain; send the low 8 bits
    UsbMaskOnSend     // receive plain; send with bits 13 to 15 cleared
};

struct ParamTarget {
    ParamKind kind = ParamKind::Ignored;
    ParamField field = ParamField::None;
    ParamConv conv = ParamConv::Plain;
    Byte window = 0;   // 0-based window index for Window and Crop
    Byte source = 0;   // source id for Crop and Edid
    Byte column = 0;   // WindowParamColumn, CropParamField or EdidParamField
    bool receive = false;       // stored by the receive routines
    bool send = false;          // put into lists by the senders
    bool mirrorCutSwitch = false; // window 1's crop switch is also the set's
};

// The meaning of one number in one family. Numbers out of range or unlisted
// give kind Ignored with neither direction set.
ParamTarget LookupParamNumber(ParamFamily family, Word number);

// The meaning of one pair of an EDID reply (kind Edid or Ignored).
ParamTarget LookupEdidReplyNumber(Word number);
