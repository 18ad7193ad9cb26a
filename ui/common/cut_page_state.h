#pragma once

// The crop page's state that the main window holds for the crop and input
// pages (ShellState::cut). Plain data, kept apart from the crop rules: the
// window's shared state holds it, while the rules are the page's own.

#include "model/types.h"

#include <QString>

#include <cstdint>

// The crop area (m_Cut_W_Max, m_Cut_H_Max).
struct CropArea {
    std::int64_t w = 0;
    std::int64_t h = 0;
    bool operator==(const CropArea &) const = default;
};

// The page's state kept between calls (fields of the main window).
struct CutPageState {
    Word selectSource = 0;  // m_Select_Source: the crop source
    QString cutSourceStr;   // m_Cut_Source_Str
    bool cutEnable = true;  // m_Cut_Enable
    bool cutStatus = false; // m_Cut_Status
    CropArea area;          // m_Cut_W_Max, m_Cut_H_Max
    Word edidSource = 0;    // m_EDID_Source
};
