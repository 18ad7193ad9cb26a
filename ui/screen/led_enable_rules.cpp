/*
 * Computes the enable states of the LED page's controls as plain values: ledEnables from power,
 * device mode and splice status, and outputResolutionEnables from the edited set and the model
 * range. A timing group asks HasWindowForSource whether its input is shown.
 */
#include "ui/screen/led_enable_rules.h"

#include "model/device_lookup.h"
#include "model/ksm_para.h"

namespace {

constexpr Word HdmiSource = 1;
constexpr Word DviSource = 0;
constexpr Word CustomResolution = 1;

void setOutputs(LedEnables &e, bool on)
{
    for (OutputEditEnables &out : e.outputs)
        out = {on, on, on, on};
}

// Unequal splicing: which sizes of OUT2 to OUT4 the direction leaves free.
void unequalOutputs(LedEnables &e, Word deviceMode)
{
    // In unequal splicing the LED size follows the outputs, so its edits are disabled, and no
    // output's X or Y is ever typed.
    e.ledSize = false;
    for (OutputEditEnables &out : e.outputs) {
        out.x = false;
        out.y = false;
    }
    // OUT1's sizes are enabled in every mode reaching here; a mode other than 1, 2 or 3 leaves
    // OUT2 to OUT4 sizes unset, keeping their state.
    e.outputs[0].w = true;
    e.outputs[0].h = true;
    switch (deviceMode) {
    case 1: // cross: OUT4 closes the square
        for (std::size_t k = 1; k < 3; ++k)
            e.outputs[k].w = e.outputs[k].h = false;
        e.outputs[3].w = e.outputs[3].h = true;
        break;
    case 2: // vertical: the heights
        for (std::size_t k = 1; k < 4; ++k) {
            e.outputs[k].w = false;
            e.outputs[k].h = true;
        }
        break;
    case 3: // horizontal: the widths
        for (std::size_t k = 1; k < 4; ++k) {
            e.outputs[k].w = true;
            e.outputs[k].h = false;
        }
        break;
    default:
        break;
    }
}

TimingGroupEnables timingGroup(const tag_KSMRange &range, const TKSM_para &edited, Word source, Word resolution)
{
    TimingGroupEnables g;
    g.listAndSend = HasWindowForSource(range, edited, source);
    g.custom = g.listAndSend && resolution == CustomResolution;
    return g;
}

} // namespace

LedEnables ledEnables(bool bEnable, Word deviceMode, Word splicStatus)
{
    LedEnables e;
    if (!bEnable) {
        e.ledSize = false;
        setOutputs(e, false);
        return e;
    }
    e.sendAndRefresh = true;
    // Single screen and copy have no splice type: the LED size is typed, outputs are locked, and
    // only copy enables the splice-mode list.
    if (deviceMode == 0 || deviceMode == 4) {
        e.spliceMode = deviceMode == 4;
        e.ledSize = true;
        setOutputs(e, false);
        return e;
    }
    e.spliceMode = true;
    e.spliceType = true;
    // A status of 2 or more takes neither branch, so ledSize and all output edits stay unset and
    // keep their state.
    if (splicStatus == 0) {
        e.ledSize = true;
        setOutputs(e, false);
    } else if (splicStatus == 1) {
        unequalOutputs(e, deviceMode);
    }
    return e;
}

OutputResolutionEnables outputResolutionEnables(const tag_KSMRange &range, bool bEnable, const TKSM_para &edited)
{
    OutputResolutionEnables e;
    if (!bEnable)
        return e;
    e.modeAndSize = true;
    e.presetAndSend = edited.ResoOut_Mode;
    e.custom = edited.ResoOut_Mode && edited.ResoOut_Ord == CustomResolution;
    e.hdmi = timingGroup(range, edited, HdmiSource, edited.ResoIn_HDMI_Ord);
    e.dvi = timingGroup(range, edited, DviSource, edited.ResoIn_DVI_Ord);
    return e;
}
