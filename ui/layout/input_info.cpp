/*
 * Fills the canvas description tinputinfo from a parameter set, the model range and the LED
 * limits, and separately copies the theme colours into it. Init_InputInfo leaves the colours
 * alone, and SetInputInfoColors writes nothing but colours.
 */
#include "ui/layout/input_info.h"

#include "model/theme_palette.h"
#include "model/ksm_para.h"
#include "model/model_range.h"

namespace {

TRect outputRect(Word x, Word y, Word w, Word h)
{
    // Right and bottom are start plus size; for example, x 100 and w 200 give Left 100 and Right
    // 300.
    return {x, y, x + w, y + h};
}

} // namespace

void Init_InputInfo(tinputinfo &info, TKSM_para &para, const tag_KSMRange &range, const LedLimits &limits)
{
    // An unset LED size of 0 falls back to the model minimum, so the canvas never gets a zero
    // screen.
    info.basicwidth = para.LED_W != 0 ? para.LED_W : static_cast<int>(limits.m_LED_W_Min);
    info.basicheight = para.LED_H != 0 ? para.LED_H : static_cast<int>(limits.m_LED_H_Min);
    switch (range.KSM_Protocol) {
    case 1:
    case 2:
    case 3:
        // With Splic_Status 0, inputrect keeps whatever it held before.
        if (para.Splic_Status != 0) {
            info.inputrect = {outputRect(para.Out1_X, para.Out1_Y, para.Out1_W, para.Out1_H),
                              outputRect(para.Out2_X, para.Out2_Y, para.Out2_W, para.Out2_H),
                              outputRect(para.Out3_X, para.Out3_Y, para.Out3_W, para.Out3_H),
                              outputRect(para.Out4_X, para.Out4_Y, para.Out4_W, para.Out4_H)};
        }
        break;
    default:
        para.DeviceMode = 0;
        para.Splic_Status = 0;
        break;
    }
    // The smallest size of image 1 applies to every area.
    if (!range.Range_Window.empty()) {
        // Only image 1's minimum is read, whatever the other windows' entries say.
        info.areaminw = range.Range_Window.front().Win_W_Min;
        info.areaminh = range.Range_Window.front().Win_H_Min;
    }
    info.inputmode = para.DeviceMode;
    info.manualrect = para.Splic_Status;
    info.outcount = range.Range_LED_OutCount;
}

void SetInputInfoColors(tinputinfo &info)
{
    info.backcolor = ThemeCanvasColor;
    info.framecolor = ThemeFrameColor;
    info.fareabackcolor = ThemeFlatColor;
    info.fareaframecolor = ThemeFlatColor;
    info.fareafontcolor = ThemeTextColor;
    info.fareafontnosignalcolor = ThemeDisabledColor;
}
