#pragma once

// What the LED screen page currently allows for the screen: the smallest and
// largest width and height and the highest refresh rate. The main window
// keeps one record and hands it to the pages that need it; the maxima also
// bound every image window, the minima stand in for a screen size of 0.

#include <cstdint>

struct LedLimits {
    // The values the main window starts with, before a model is applied.
    static constexpr std::uint32_t StartWMin = 1024;
    static constexpr std::uint32_t StartWMax = 3840;
    static constexpr std::uint32_t StartHMin = 320;
    static constexpr std::uint32_t StartHMax = 1920;

    std::uint32_t m_LED_W_Min = StartWMin;
    std::uint32_t m_LED_H_Min = StartHMin;
    std::uint32_t m_LED_W_Max = StartWMax;
    std::uint32_t m_LED_H_Max = StartHMax;
    std::uint32_t m_LED_Freq_Max = 0;
    bool operator==(const LedLimits &) const = default;
};
