#pragma once

// The enable rules of the main window (Init_Enablechange) as one plan:
// which branch applies, the three state flags, the state of every control
// the window governs itself, and which section rule of a page runs with
// which flag. Plain rules, no widgets; an unset state (or section) means
// the control keeps its state (the rule does not run).
//
// Branches, chosen in this order: Demo (whatever the arguments), Off
// (bEnable false: a job runs or no device is connected), UpgradeOnly (the
// device allows no set-up: only the firmware page), Full.
//
// The sections follow the protocol family of the model: families 1 to 3
// keep the ordinary parameter sections off while fast switching or USB
// playback holds the screen (only sound, output status and the mode page
// stay); family 0 has its own output resolution page and no USB; any other
// family changes no section and none of their controls. Windows of the
// edited set are read by index only where the set has them: a missing
// window counts as closed, its crop word as 0.

#include "model/types.h"
#include "ui/pages/other_settings_rules.h"
#include "ui/pages/vga_rules.h"

#include <array>
#include <optional>

class TKSM_para;
struct tag_KSMRange;

enum class EnableBranch { Off, UpgradeOnly, Full, Demo };

struct EnableInputs {
    bool demo = false;           // the session's DemoMode
    bool bEnable = false;        // a device is connected and no job runs
    bool bSetupEnable = false;   // the device allows parameter set-up
    bool afterConnection = false; // the last job requested was the connection
    bool usbEnabled = false;     // m_USBEnabled: an image shows the USB source
    Word currentImage = 0;       // m_Current_WinNum
};

// The section rules of the pages, each with its flag.
struct SectionRules {
    struct Led {
        bool on = false;
        Word deviceMode = 0;
        Word splicStatus = 0;
        bool operator==(const Led &) const = default;
    };
    struct Cut {
        bool on = false;
        Word cropWord = 0;
        bool operator==(const Cut &) const = default;
    };
    std::optional<Led> led;        // Init_LEDEnable
    std::optional<bool> m;         // Init_MEnable
    std::optional<bool> window;    // Init_WindowEnable
    std::optional<Cut> cut;        // Init_CutEnable
    std::optional<bool> effect;    // Init_EffectEnable
    std::optional<bool> audio;     // Init_AudioEnable
    std::optional<bool> edid;      // Init_EDIDEnable
    std::optional<bool> mode;      // Init_ModeEnable
    // Init_VGAEnable, with the ADC calibration buttons of the input page.
    std::optional<VgaEnables> vga;
    // Init_Win2SourceEnable(edited set), after image 2's source bar went on.
    bool win2Source = false;
    bool operator==(const SectionRules &) const = default;
};

struct EnablePlan {
    EnableBranch branch = EnableBranch::Off;
    bool enabled = false;                   // m_Enabled
    std::optional<bool> normalParaEnabled;  // m_NormalParaEnabled
    std::optional<bool> usbEnabled;         // m_USBEnabled (family 0 has no USB)

    bool paras = false;            // rztlbr_Paras ("Load config parameters")
    bool commands = false;         // rztlbr_Config, rztlbr_Schedule, rztb_Switch_Fast,
                                   // rzgrp_ParasSet and "Check parameters"
    std::optional<bool> scheduleTiming; // rztb_Schedule_Timing
    std::array<std::optional<bool>, 4> sourceBars{}; // rztlbr_Win1_Source .. Win4
    std::optional<bool> usbBar;    // rztlbr_USB
    // The other-settings page; its output status and ordinary controls
    // follow the family and stay as they are when familyControls is false.
    OtherEnables other;
    bool otherFamilyControls = false;
    // The firmware page: usable with an idle device, whether it allows
    // set-up or not (its own rule keeps "Update" for a package of the model).
    bool firmwareUsable = false;

    bool showFirmwarePage = false;  // the settings pane on the firmware page
    bool showSourceRibbon = false;  // the ribbon on "Signal source"
    SectionRules sections;
};

// edited and device: the two parameter sets of the current device (the same
// blank set when there is none). HasWindowForSource reads the model
// through CurrentModelRange, so range is that record.
EnablePlan enablePlan(const EnableInputs &in, const tag_KSMRange &range, const TKSM_para &edited,
                      const TKSM_para &device);
