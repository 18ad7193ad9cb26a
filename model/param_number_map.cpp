/*
 * Builds one table per numbering family, indexed by parameter number, whose cells say what each
 * number stands for, how its value converts and in which directions it travels. Each table is
 * built by a chain of NumberMap helper calls on first use and then kept as a function-local
 * static. LookupParamNumber and LookupEdidReplyNumber only index these tables. A number past a
 * table's end, or one no helper touched, comes back as a default ParamTarget: kind Ignored,
 * neither receive nor send set. Family 0 cells are all receive-only, so nothing in that family is
 * ever sent.
 */
#include "model/param_number_map.h"

#include "model/param_number_tables.h"

#include <array>
#include <initializer_list>

namespace {

using F = ParamField;

// Highest number of each family; each table gets one more cell so the number itself is the index.
// The last crop numbers land exactly here: P12 226 + 4×6 + 3 = 253, P3 257 + 4×6 + 3 = 284.
constexpr Word MaxP12 = 253;
constexpr Word MaxP3 = 284;
constexpr Word MaxP0 = 255;

// Holds one cell per number 0..N−1, all starting as Ignored. Helpers reach cells through at(), so
// a table number at or above N throws std::out_of_range while the static table is built. A second
// helper call on the same number rewrites only the members it sets.
template <std::size_t N>
struct NumberMap {
    std::array<ParamTarget, N> cells{};

    // Marks a scalar field as received and, unless sendable is false, sent.
    void field(Word n, ParamField f, ParamConv conv = ParamConv::Plain, bool sendable = true)
    {
        ParamTarget &t = cells.at(n);
        t.kind = ParamKind::Field;
        t.field = f;
        t.conv = conv;
        t.receive = true;
        t.send = sendable;
    }

    // Consecutive numbers for consecutive fields.
    void run(Word first, std::initializer_list<ParamField> fields, bool sendable = true)
    {
        Word n = first;
        for (ParamField f : fields)
            field(n++, f, ParamConv::Plain, sendable);
    }

    // Only send is set, so the receive routines drop a command number, while the senders put out
    // the constant 1.
    void command(Word n)
    {
        ParamTarget &t = cells.at(n);
        t.kind = ParamKind::Command;
        t.send = true;
    }

    // Binds a number to one Word of window w; the cell keeps the window index and the column from
    // WindowParamColumn.
    void window(Word n, std::size_t w, std::size_t column, bool receivable, bool sendable,
                ParamConv conv = ParamConv::Plain)
    {
        ParamTarget &t = cells.at(n);
        t.kind = ParamKind::Window;
        t.window = Byte(w);
        t.column = Byte(column);
        t.conv = conv;
        t.receive = receivable;
        t.send = sendable;
    }

    // Fills all 4 × 11 cells of a window table; only the hot spare column gets the family's
    // conversion.
    void windows(const TWindowParamTable &table, ParamConv hotSpareConv)
    {
        for (std::size_t w = 0; w < ParamWindowCount; ++w) {
            for (std::size_t c = 0; c < WinCol_Count; ++c) {
                // The device reports the signal on each input; it is never set.
                const bool timing = c == WinCol_Source_W || c == WinCol_Source_H
                                    || c == WinCol_Source_Freq;
                window(table[w][c], w, c, true, !timing,
                       c == WinCol_HotSpare ? hotSpareConv : ParamConv::Plain);
            }
        }
        // Only window 0's crop switch also updates the set's Cut_Switch on receive: number 47 in
        // family 1-2, 127 in family 3.
        cells[table[0][WinCol_Cut_Switch]].mirrorCutSwitch = true;
    }

    // Binds 4 windows × 7 source ids × 4 fields = 112 numbers, all both receivable and sendable.
    void crops(const TCropParamTable &table)
    {
        for (std::size_t w = 0; w < ParamWindowCount; ++w)
            for (std::size_t s = 0; s < CropSourceCount; ++s)
                for (std::size_t k = 0; k < CropK_Count; ++k) {
                    ParamTarget &t = cells.at(table[w][s][k]);
                    t.kind = ParamKind::Crop;
                    t.window = Byte(w);
                    t.source = Byte(s);
                    t.column = Byte(k);
                    t.receive = true;
                    t.send = true;
                }
    }

    // Binds 6 source ids × 3 fields = 18 numbers; sendable is false only for the EDID reply table.
    void edid(const TEdidParamTable &table, bool sendable)
    {
        for (std::size_t s = 0; s < EdidSourceCount; ++s)
            for (std::size_t k = 0; k < EdidK_Count; ++k)
                edidSlot(table[s][k], s, k, sendable);
    }

    void edidSlot(Word n, std::size_t s, std::size_t k, bool sendable)
    {
        ParamTarget &t = cells.at(n);
        t.kind = ParamKind::Edid;
        t.source = Byte(s);
        t.column = Byte(k);
        t.receive = true;
        t.send = sendable;
    }
};

// Numbers no call names, such as 4 or 16, stay Ignored.
NumberMap<MaxP12 + 1> buildP12()
{
    NumberMap<MaxP12 + 1> m;
    m.run(1, {F::LED_W, F::LED_H, F::LED_Freq});
    m.field(5, F::DeviceMode);
    m.run(6, {F::Brightness, F::Contrast, F::Saturation, F::Dycontrast,
              F::ColorTemp_Type, F::ColorTemp_R, F::ColorTemp_G, F::ColorTemp_B});
    m.field(14, F::Out_Switch, ParamConv::Bool01);
    m.field(15, F::Sharpness);
    m.run(17, {F::Usermode1, F::Usermode});
    // The window table takes 19..42 (type to Y), 57..60 (hot spare), 77..88 (source timing) and
    // 47, 48, 53, 54 (crop switches).
    m.windows(WindowParamNumbers, ParamConv::Plain);
    m.run(49, {F::Cut_X, F::Cut_Y, F::Cut_W, F::Cut_H});
    m.run(61, {F::Static_Frame, F::Select_Window});
    m.field(63, F::FastCut_Switch, ParamConv::Bool01);
    m.field(64, F::FastCut_Source);
    m.command(65);
    m.run(67, {F::VGA_X, F::VGA_Y});
    m.command(69);
    m.command(72);
    m.field(73, F::Language);
    m.field(89, F::Audio_Status, ParamConv::Bool01);
    m.run(90, {F::Audio_Volume, F::Audio_Volume_H, F::Audio_Volume_L});
    m.run(96, {F::Out1_X, F::Out1_Y, F::Out1_W, F::Out1_H});
    m.run(102, {F::Out2_X, F::Out2_Y, F::Out2_W, F::Out2_H});
    m.run(108, {F::Out3_X, F::Out3_Y, F::Out3_W, F::Out3_H});
    m.run(114, {F::Out4_X, F::Out4_Y, F::Out4_W, F::Out4_H});
    // Crops take 120..147 for window 0 and 170..253 for the other three; the EDID numbers 148..165
    // sit between them.
    m.crops(CropParamNumbers);
    m.edid(EdidParamNumbers, true);
    m.run(166, {F::Switch_Effect, F::PreMonitor_Reso});
    m.field(169, F::MCURAM_ReadWrite);
    return m;
}

// Family 3 stores hot spare shifted on receive, 255 -> 0 and v -> v + 1, and undoes it on send.
NumberMap<MaxP3 + 1> buildP3()
{
    NumberMap<MaxP3 + 1> m;
    m.run(1, {F::Switch_Effect, F::PreMonitor_Reso});
    m.run(4, {F::MCURAM_ReadWrite, F::DSPRAM_ReadWrite});
    m.run(6, {F::Brightness, F::Contrast, F::Saturation, F::Dycontrast,
              F::ColorTemp_Type, F::ColorTemp_R, F::ColorTemp_G, F::ColorTemp_B, F::Sharpness});
    m.windows(WindowParamNumbersP3, ParamConv::HotSpareP3);
    m.field(53, F::Usermode1);
    // Usermode is received whole but sent as its low byte only.
    m.field(54, F::Usermode, ParamConv::LowByteOnSend);
    m.field(59, F::Static_Frame);
    m.field(60, F::Out_Switch, ParamConv::Bool01);
    m.field(61, F::Select_Window);
    m.field(62, F::FastCut_Switch, ParamConv::Bool01);
    m.field(63, F::FastCut_Source);
    m.command(64);
    m.command(65);
    m.field(66, F::Language);
    // USB_Disk is sent with bits 13 to 15 cleared.
    m.field(67, F::USB_Disk, ParamConv::UsbMaskOnSend);
    m.field(69, F::USB_PicTime);
    m.run(71, {F::VGA_X, F::VGA_Y});
    m.command(73);
    m.command(74);
    m.field(93, F::Audio_Status, ParamConv::Bool01);
    m.run(94, {F::Audio_Volume, F::Audio_Volume_H, F::Audio_Volume_L});
    m.field(100, F::DeviceMode);
    m.run(101, {F::LED_W, F::LED_H});
    m.run(103, {F::Out1_X, F::Out1_Y, F::Out1_W, F::Out1_H});
    m.field(107, F::LED_Freq);
    m.run(109, {F::Out2_X, F::Out2_Y, F::Out2_W, F::Out2_H});
    m.run(115, {F::Out3_X, F::Out3_Y, F::Out3_W, F::Out3_H});
    m.run(121, {F::Out4_X, F::Out4_Y, F::Out4_W, F::Out4_H});
    // Window 0 crops run six apart from 128 to 167; the others start at 192, 224 and 257. Window
    // 2's source 3 has W and H at 254 and 255. EDID 170..187 falls in the gap after window 0's
    // crops.
    m.crops(CropParamNumbersP3);
    m.edid(EdidParamNumbersP3, true);
    return m;
}

// Family 0 is only ever received; nothing here is sent from a list.
NumberMap<MaxP0 + 1> buildP0()
{
    // Every call passes sendable false, so GetParamSendValue returns false for each family 0
    // number. Only windows 0 and 1 have numbers here.
    constexpr bool recvOnly = false;
    NumberMap<MaxP0 + 1> m;
    m.window(0, 0, WinCol_W, true, recvOnly);
    m.window(1, 0, WinCol_H, true, recvOnly);
    m.window(2, 0, WinCol_X, true, recvOnly);
    m.window(3, 0, WinCol_Y, true, recvOnly);
    m.field(4, F::ResoOut_Ord, ParamConv::Plain, recvOnly);
    m.run(5, {F::Brightness, F::Contrast, F::Saturation, F::Dycontrast}, recvOnly);
    m.field(13, F::Out_Switch, ParamConv::BoolNonZero, recvOnly);
    m.run(14, {F::ResoOut_L, F::ResoOut_V, F::ResoOut_Freq}, recvOnly);
    m.field(17, F::ResoOut_Mode, ParamConv::BoolNonZero, recvOnly);
    m.window(18, 1, WinCol_Type, true, recvOnly);
    m.window(19, 1, WinCol_W, true, recvOnly);
    m.window(20, 1, WinCol_H, true, recvOnly);
    m.window(21, 1, WinCol_X, true, recvOnly);
    m.window(22, 1, WinCol_Y, true, recvOnly);
    m.field(23, F::Cut_Switch, ParamConv::Plain, recvOnly);
    m.run(24, {F::Cut_X, F::Cut_Y, F::Cut_W, F::Cut_H}, recvOnly);
    m.field(29, F::Audio_Status, ParamConv::BoolIsOne, recvOnly);
    m.run(30, {F::Audio_Volume, F::Audio_Volume_H, F::Audio_Volume_L}, recvOnly);
    m.run(33, {F::Graphic_Switch, F::Graphic_BackColor}, recvOnly);
    // Blue comes before green in this family.
    m.run(35, {F::ColorTemp_R, F::ColorTemp_B, F::ColorTemp_G, F::ColorTemp_Type}, recvOnly);
    m.run(39, {F::LED_W, F::LED_H, F::LED_Freq}, recvOnly);
    m.window(42, 0, WinCol_HotSpare, true, recvOnly);
    m.field(43, F::Testpattern, ParamConv::Plain, recvOnly);
    m.field(44, F::Switch_Effect, ParamConv::Plain, recvOnly);
    m.run(46, {F::VGA_X, F::VGA_Y}, recvOnly);
    m.field(52, F::Language, ParamConv::Plain, recvOnly);
    {
        // SourcePair has no helper, so the cell is set directly; its send stays false.
        ParamTarget &t = m.cells[53];
        t.kind = ParamKind::SourcePair;
        t.receive = true;
    }
    m.field(54, F::Select_Window, ParamConv::SelectInverted, recvOnly);
    m.window(55, 0, WinCol_Source_W, true, recvOnly);
    m.window(56, 0, WinCol_Source_H, true, recvOnly);
    m.window(57, 0, WinCol_Source_Freq, true, recvOnly);
    m.window(58, 1, WinCol_Source_W, true, recvOnly);
    m.window(59, 1, WinCol_Source_H, true, recvOnly);
    m.window(60, 1, WinCol_Source_Freq, true, recvOnly);
    m.field(61, F::ResoIn_DVI_Ord, ParamConv::Plain, recvOnly);
    // EDID fields of source 0 take 62..64 and those of source 1 take 66..68, each following its
    // input-order field at 61 and 65.
    for (std::size_t k = 0; k < EdidK_Count; ++k)
        m.edidSlot(Word(62 + k), 0, k, recvOnly);
    m.field(65, F::ResoIn_HDMI_Ord, ParamConv::Plain, recvOnly);
    for (std::size_t k = 0; k < EdidK_Count; ++k)
        m.edidSlot(Word(66 + k), 1, k, recvOnly);
    // 255 is the table's last cell, equal to MaxP0.
    m.field(255, F::Usermode, ParamConv::Plain, recvOnly);
    return m;
}

// The table is built on the first call, and the language makes concurrent first calls wait for
// that single initialization.
const auto &mapP12()
{
    static const auto m = buildP12();
    return m.cells;
}
const auto &mapP3()
{
    static const auto m = buildP3();
    return m.cells;
}
const auto &mapP0()
{
    static const auto m = buildP0();
    return m.cells;
}

// For example, number 300 in family 1-2, beyond its 254 cells, gives Ignored instead of indexing
// past the array.
template <typename Cells>
ParamTarget lookupIn(const Cells &cells, Word number)
{
    // A number the device invents stays outside every table.
    if (number >= cells.size())
        return {};
    return cells[number];
}

} // namespace

// Protocols 1 and 2 share one numbering. Any other protocol gives nullopt, so SetParamByProtocol
// stores nothing.
std::optional<ParamFamily> ParamFamilyOfProtocol(Word protocol)
{
    switch (protocol) {
    case 0:
        return ParamFamily::P0;
    case 1:
    case 2:
        return ParamFamily::P12;
    case 3:
        return ParamFamily::P3;
    default:
        return std::nullopt;
    }
}

// The final 0 is reached only for a value outside the enum.
Word ParamFamilyMaxNumber(ParamFamily family)
{
    switch (family) {
    case ParamFamily::P0:
        return MaxP0;
    case ParamFamily::P12:
        return MaxP12;
    case ParamFamily::P3:
        return MaxP3;
    }
    return 0;
}

ParamTarget LookupParamNumber(ParamFamily family, Word number)
{
    switch (family) {
    case ParamFamily::P0:
        return lookupIn(mapP0(), number);
    case ParamFamily::P12:
        return lookupIn(mapP12(), number);
    case ParamFamily::P3:
        return lookupIn(mapP3(), number);
    }
    return {};
}

// Uses 4 + 3 × 6 = 22 cells for reply numbers 4..21; numbers 0..3 stay Ignored. None of these
// cells is sendable.
ParamTarget LookupEdidReplyNumber(Word number)
{
    static const auto cells = [] {
        NumberMap<4 + 3 * EdidSourceCount> m;
        m.edid(EdidReplyNumbers, false);
        return m.cells;
    }();
    return lookupIn(cells, number);
}
