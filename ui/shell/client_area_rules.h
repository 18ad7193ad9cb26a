#pragma once

// Rules of the device options and the client area of the main window: the
// device's LCD languages and user modes completed from the model, where the
// embedded USB file list lies, and the prompt line under the canvas. Plain
// rules, no widgets.

#include "model/types.h"

#include <QRect>
#include <QString>

class TKSM_para;
struct tag_KSMRange;

// What the device did not report (0) in its entry takes the model's value:
// the LCD menu languages (Range_LCD_LanType) and the user-mode count
// (Range_User_Count).
void completeDeviceInfo(tag_KSM_Info &entry, const tag_KSMRange &range);

// Where the embedded USB file list lies, in the window's coordinates: from
// the right edge of anchor (the settings pane when it is shown, else the
// group bar) to the right edge of the ribbon, as high as anchor.
QRect embeddedListRect(const QRect &anchor, const QRect &ribbon);

// The prompt line under the canvas: fast switching on (on a model that has
// it) wins over USB playback; empty when neither holds the screen.
QString modePromptText(const tag_KSMRange &range, const TKSM_para &para, bool usbEnabled);
