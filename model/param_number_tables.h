#pragma once

// Parameter numbers of the per-window, per-crop and per-EDID fields, for the
// two numberings that have them (family 1-2 and family 3). They are generated
// from the rules the devices follow instead of being typed out, so that a
// slip in one cell cannot hide among two hundred others.

#include "model/types.h"

#include <array>
#include <cstddef>

// Column order of a window row: the eleven numbered Word fields of an image
// window, in the order the parameter classes declare them.
enum WindowParamColumn : std::size_t {
    WinCol_Type = 0,
    WinCol_Source,
    WinCol_W,
    WinCol_H,
    WinCol_X,
    WinCol_Y,
    WinCol_HotSpare,
    WinCol_Source_W,
    WinCol_Source_H,
    WinCol_Source_Freq,
    WinCol_Cut_Switch,
    WinCol_Count
};

// Field order of a crop row entry and of an EDID row.
enum CropParamField : std::size_t { CropK_X = 0, CropK_Y, CropK_W, CropK_H, CropK_Count };
enum EdidParamField : std::size_t { EdidK_W = 0, EdidK_H, EdidK_Freq, EdidK_Count };

inline constexpr std::size_t ParamWindowCount = 4;
inline constexpr std::size_t CropSourceCount = 7;   // source ids 0..6 have crop numbers
inline constexpr std::size_t EdidSourceCount = 6;   // source ids 0..5 have EDID numbers

using TWindowParamTable = std::array<std::array<Word, WinCol_Count>, ParamWindowCount>;
using TCropParamTable =
    std::array<std::array<std::array<Word, CropK_Count>, CropSourceCount>, ParamWindowCount>;
using TEdidParamTable = std::array<std::array<Word, EdidK_Count>, EdidSourceCount>;

namespace param_tables_detail {

// Window rows of family 1-2: type..Y run in blocks of six from 19; hot spare
// 57.., source timing in blocks of three from 77; the crop switches are the
// scattered 47, 48, 53, 54.
constexpr TWindowParamTable makeWindowTable()
{
    constexpr Word cutSwitch[ParamWindowCount] = {47, 48, 53, 54};
    TWindowParamTable t{};
    for (std::size_t w = 0; w < ParamWindowCount; ++w) {
        for (std::size_t c = 0; c <= WinCol_Y; ++c)
            t[w][c] = Word(19 + 6 * w + c);
        t[w][WinCol_HotSpare] = Word(57 + w);
        for (std::size_t c = 0; c < 3; ++c)
            t[w][WinCol_Source_W + c] = Word(77 + 3 * w + c);
        t[w][WinCol_Cut_Switch] = cutSwitch[w];
    }
    return t;
}

// Family 3: type..Y in blocks of eight from 20, hot spare 55.., source timing
// from 78, crop switches 127, 132, 133, 138.
constexpr TWindowParamTable makeWindowTableP3()
{
    constexpr Word cutSwitch[ParamWindowCount] = {127, 132, 133, 138};
    TWindowParamTable t{};
    for (std::size_t w = 0; w < ParamWindowCount; ++w) {
        for (std::size_t c = 0; c <= WinCol_Y; ++c)
            t[w][c] = Word(20 + 8 * w + c);
        t[w][WinCol_HotSpare] = Word(55 + w);
        for (std::size_t c = 0; c < 3; ++c)
            t[w][WinCol_Source_W + c] = Word(78 + 3 * w + c);
        t[w][WinCol_Cut_Switch] = cutSwitch[w];
    }
    return t;
}

constexpr TCropParamTable makeCropTable()
{
    constexpr Word base[ParamWindowCount] = {120, 170, 198, 226};
    TCropParamTable t{};
    for (std::size_t w = 0; w < ParamWindowCount; ++w)
        for (std::size_t s = 0; s < CropSourceCount; ++s)
            for (std::size_t k = 0; k < CropK_Count; ++k)
                t[w][s][k] = Word(base[w] + 4 * s + k);
    return t;
}

// Family 3 spaces window 1's sources six apart; window 3's source 3 lost its
// W and H to 254 and 255.
constexpr TCropParamTable makeCropTableP3()
{
    constexpr Word base[ParamWindowCount] = {128, 192, 224, 257};
    constexpr Word stride[ParamWindowCount] = {6, 4, 4, 4};
    TCropParamTable t{};
    for (std::size_t w = 0; w < ParamWindowCount; ++w)
        for (std::size_t s = 0; s < CropSourceCount; ++s)
            for (std::size_t k = 0; k < CropK_Count; ++k)
                t[w][s][k] = Word(base[w] + stride[w] * s + k);
    t[2][3][CropK_W] = 254;
    t[2][3][CropK_H] = 255;
    return t;
}

constexpr TEdidParamTable makeEdidTable(Word base)
{
    TEdidParamTable t{};
    for (std::size_t s = 0; s < EdidSourceCount; ++s)
        for (std::size_t k = 0; k < EdidK_Count; ++k)
            t[s][k] = Word(base + 3 * s + k);
    return t;
}

} // namespace param_tables_detail

inline constexpr TWindowParamTable WindowParamNumbers = param_tables_detail::makeWindowTable();
inline constexpr TWindowParamTable WindowParamNumbersP3 = param_tables_detail::makeWindowTableP3();
inline constexpr TCropParamTable CropParamNumbers = param_tables_detail::makeCropTable();
inline constexpr TCropParamTable CropParamNumbersP3 = param_tables_detail::makeCropTableP3();
inline constexpr TEdidParamTable EdidParamNumbers = param_tables_detail::makeEdidTable(148);
inline constexpr TEdidParamTable EdidParamNumbersP3 = param_tables_detail::makeEdidTable(170);

// Numbers of the pairs of an EDID reply: 4 + 3 x source id + field.
inline constexpr TEdidParamTable EdidReplyNumbers = param_tables_detail::makeEdidTable(4);
