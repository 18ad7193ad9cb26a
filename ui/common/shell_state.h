#pragma once

// The state of the main window that its pages and dialogs share: held once,
// in the shell, and reached through MainShell::state(). Plain data, no
// widgets.

#include "model/types.h"
#include "ui/common/cut_page_state.h"
#include "ui/common/led_limits.h"

#include <cstdint>

struct ShellState {
    // The controls may be used: a device is connected and idle, or demo mode.
    bool m_Enabled = false;
    // The ordinary parameter sections may be edited (false while fast
    // switching or USB playback holds the screen, or without set-up).
    bool m_NormalParaEnabled = true;
    // Some image shows the USB source on a model that plays USB media.
    bool m_USBEnabled = false;
    // Requests go to every cascaded device.
    bool m_ApplyAll = false;
    // The current image, 0 to 3.
    Word m_Current_WinNum = 0;

    // Edits a page holds that were not sent (or, in demo mode, saved) yet.
    bool m_LED_Changed = false;
    bool m_Reso_Changed = false;
    Word m_Win_Changed = 0; // bit n: image n + 1
    Word m_Cut_Changed = 0;
    Word m_EDID_Changed = 0;

    // Image 2's own source, kept while fast switching gives image 2 another.
    Word m_Win2_Source = 0;

    LedLimits led;

    // The crop and EDID sources of the crop and input pages, whether the
    // crop may be used and the largest crop area (m_Select_Source,
    // m_EDID_Source, m_Cut_Enable, m_Cut_W_Max, m_Cut_H_Max, ...): set by
    // the model configuration, kept up to date by those pages.
    CutPageState cut;

    void clearChangeFlags()
    {
        m_LED_Changed = false;
        m_Reso_Changed = false;
        m_Win_Changed = 0;
        m_Cut_Changed = 0;
        m_EDID_Changed = 0;
    }
};
