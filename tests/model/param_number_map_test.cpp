/*
 * Pins down the number tables and LookupParamNumber, which maps a parameter number to its place in
 * a set for each protocol family. The window, crop and EDID tables are first checked against
 * literal rows and number blocks. LookupParamNumber is then shown to send every table cell back to
 * the same window, source and column, to mark exactly the listed gaps and the numbers past each
 * family's maximum as ignored, and to give the expected field, conversion and direction for chosen
 * numbers. LookupEdidReplyNumber and ParamFamilyOfProtocol get their own checks, the first one
 * exhaustive.
 */
#include "model/param_number_map.h"
#include "model/param_number_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// The rows as the device documentation lists them, typed out independently of
// the generating rules.
TEST(ParamNumberTables, WindowRowsMatchTheListedNumbers)
{
    // Each window has eleven columns: type to Y in 0 to 5, hot spare in 6, three receive-only
    // signal columns in 7 to 9, and the crop switch in 10.
    const Word p12[4][11] = {{19, 20, 21, 22, 23, 24, 57, 77, 78, 79, 47},
                             {25, 26, 27, 28, 29, 30, 58, 80, 81, 82, 48},
                             {31, 32, 33, 34, 35, 36, 59, 83, 84, 85, 53},
                             {37, 38, 39, 40, 41, 42, 60, 86, 87, 88, 54}};
    // Family 3 window rows start 8 apart, which leaves gaps between them. The crop switches 127,
    // 132, 133 and 138 sit outside the rows.
    const Word p3[4][11] = {{20, 21, 22, 23, 24, 25, 55, 78, 79, 80, 127},
                            {28, 29, 30, 31, 32, 33, 56, 81, 82, 83, 132},
                            {36, 37, 38, 39, 40, 41, 57, 84, 85, 86, 133},
                            {44, 45, 46, 47, 48, 49, 58, 87, 88, 89, 138}};
    for (int w = 0; w < 4; ++w)
        for (int c = 0; c < 11; ++c) {
            EXPECT_EQ(WindowParamNumbers[w][c], p12[w][c]) << "window " << w + 1 << " col " << c;
            EXPECT_EQ(WindowParamNumbersP3[w][c], p3[w][c]) << "window " << w + 1 << " col " << c;
        }
}

// Collects every number in one window's seven-by-four crop block as a set, so the comparisons
// ignore table order.
std::set<Word> cropNumbers(const TCropParamTable &t, int w)
{
    std::set<Word> out;
    for (const auto &row : t[w])
        for (Word n : row)
            out.insert(n);
    return out;
}

// Inclusive at both ends, like the range helper in the list tests.
std::set<Word> range(Word a, Word b)
{
    std::set<Word> s;
    for (Word n = a; n <= b; ++n)
        s.insert(n);
    return s;
}

TEST(ParamNumberTables, CropAndEdidBlocks)
{
    // Family 1-2 crop blocks are contiguous runs of 28, four numbers for each of seven sources,
    // with a jump from 147 to 170 after window 1.
    EXPECT_EQ(cropNumbers(CropParamNumbers, 0), range(120, 147));
    EXPECT_EQ(cropNumbers(CropParamNumbers, 1), range(170, 197));
    EXPECT_EQ(cropNumbers(CropParamNumbers, 2), range(198, 225));
    EXPECT_EQ(cropNumbers(CropParamNumbers, 3), range(226, 253));

    // Family 3 window 1 takes four numbers out of every six, in blocks starting at 128 and ending
    // at 167.
    std::set<Word> w1;
    for (Word b : {128, 134, 140, 146, 152, 158, 164})
        for (Word k = 0; k < 4; ++k)
            w1.insert(Word(b + k));
    EXPECT_EQ(cropNumbers(CropParamNumbersP3, 0), w1);
    EXPECT_EQ(cropNumbers(CropParamNumbersP3, 1), range(192, 219));
    // Window 3 skips 238, 239, 252 and 253, so its last four numbers land on 254 and 255. The
    // checks below show that these are source 3's W and H.
    std::set<Word> w3 = range(224, 237);
    for (Word n : range(240, 251))
        w3.insert(n);
    w3.insert(254);
    w3.insert(255);
    EXPECT_EQ(cropNumbers(CropParamNumbersP3, 2), w3);
    EXPECT_EQ(cropNumbers(CropParamNumbersP3, 3), range(257, 284));
    EXPECT_EQ(CropParamNumbersP3[2][3][CropK_X], 236);
    EXPECT_EQ(CropParamNumbersP3[2][3][CropK_Y], 237);
    EXPECT_EQ(CropParamNumbersP3[2][3][CropK_W], 254);
    EXPECT_EQ(CropParamNumbersP3[2][3][CropK_H], 255);

    // There are six EDID sources with three numbers each: family 1-2 uses 148 to 165, and family 3
    // uses 170 to 187.
    EXPECT_EQ(EdidParamNumbers[0][EdidK_W], 148);
    EXPECT_EQ(EdidParamNumbers[5][EdidK_Freq], 165);
    EXPECT_EQ(EdidParamNumbersP3[0][EdidK_W], 170);
    EXPECT_EQ(EdidParamNumbersP3[5][EdidK_Freq], 187);
}

// Every cell of a table must find its way back to the same slot; two cells
// sharing a number would show up here.
TEST(ParamNumberMap, EveryTableCellLooksUpToItself)
{
    // The tables are held by pointer so one loop body can serve both families.
    struct Case { ParamFamily family; const TWindowParamTable *win; const TCropParamTable *crop;
                  const TEdidParamTable *edid; };
    for (const Case &c : {Case{ParamFamily::P12, &WindowParamNumbers, &CropParamNumbers, &EdidParamNumbers},
                          Case{ParamFamily::P3, &WindowParamNumbersP3, &CropParamNumbersP3, &EdidParamNumbersP3}}) {
        for (int w = 0; w < 4; ++w) {
            for (int col = 0; col < 11; ++col) {
                const ParamTarget t = LookupParamNumber(c.family, (*c.win)[w][col]);
                EXPECT_EQ(t.kind, ParamKind::Window);
                EXPECT_EQ(t.window, w);
                EXPECT_EQ(t.column, col);
                EXPECT_TRUE(t.receive);
                // Every window column is received, but only the columns before the signal columns,
                // plus the crop switch, are sent.
                EXPECT_EQ(t.send, col < int(WinCol_Source_W) || col == int(WinCol_Cut_Switch));
            }
            for (int s = 0; s < 7; ++s)
                for (int k = 0; k < 4; ++k) {
                    const ParamTarget t = LookupParamNumber(c.family, (*c.crop)[w][s][k]);
                    EXPECT_EQ(t.kind, ParamKind::Crop);
                    EXPECT_EQ(t.window, w);
                    EXPECT_EQ(t.source, s);
                    EXPECT_EQ(t.column, k);
                }
        }
        for (int s = 0; s < 6; ++s)
            for (int k = 0; k < 3; ++k) {
                const ParamTarget t = LookupParamNumber(c.family, (*c.edid)[s][k]);
                EXPECT_EQ(t.kind, ParamKind::Edid);
                EXPECT_EQ(t.source, s);
                EXPECT_EQ(t.column, k);
            }
    }
}

// Expands inclusive pairs; {43, 46} gives 43, 44, 45 and 46.
std::vector<Word> expand(std::initializer_list<std::pair<Word, Word>> spans)
{
    std::vector<Word> out;
    for (auto [a, b] : spans)
        for (Word n = a; n <= b; ++n)
            out.push_back(n);
    return out;
}

// The ignored numbers of each family, as listed, and everything else in
// range is known: together they cover the family exactly.
TEST(ParamNumberMap, IgnoredNumbersPerFamily)
{
    // max is the highest number a family knows. Everything above it counts as ignored without
    // being listed.
    struct Case { ParamFamily family; Word max; std::vector<Word> ignored; };
    // Family 0 ignores 69 to 254 but knows 255, which the next test maps to Usermode.
    const Case cases[] = {
        {ParamFamily::P12, 253,
         expand({{0, 0}, {4, 4}, {16, 16}, {43, 46}, {55, 56}, {66, 66}, {70, 71}, {74, 76}, {93, 95},
                 {100, 101}, {106, 107}, {112, 113}, {118, 119}, {168, 168}})},
        {ParamFamily::P3, 284,
         expand({{0, 0}, {3, 3}, {15, 19}, {26, 27}, {34, 35}, {42, 43}, {50, 52}, {68, 68}, {70, 70},
                 {75, 77}, {90, 92}, {97, 99}, {108, 108}, {113, 114}, {119, 120}, {125, 126}, {139, 139},
                 {144, 145}, {150, 151}, {156, 157}, {162, 163}, {168, 169}, {188, 191}, {220, 223},
                 {238, 239}, {252, 253}, {256, 256}})},
        {ParamFamily::P0, 255, expand({{9, 12}, {28, 28}, {45, 45}, {48, 51}, {69, 254}})},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ParamFamilyMaxNumber(c.family), c.max);
        const std::set<Word> ignored(c.ignored.begin(), c.ignored.end());
        // Walks all 65536 numbers for each family, so a stray mapping anywhere fails, even one far
        // above max.
        for (unsigned n = 0; n <= 0xFFFF; ++n) {
            const ParamTarget t = LookupParamNumber(c.family, Word(n));
            const bool shouldIgnore = n > c.max || ignored.count(Word(n));
            if (shouldIgnore) {
                EXPECT_EQ(t.kind, ParamKind::Ignored) << "family " << int(c.family) << " number " << n;
                // An ignored number is neither received nor sent.
                EXPECT_FALSE(t.receive || t.send) << n;
            } else {
                // Here a known number only has to be some kind other than Ignored; its field and
                // direction are checked in the next test.
                EXPECT_NE(t.kind, ParamKind::Ignored) << "family " << int(c.family) << " number " << n;
            }
        }
    }
}

TEST(ParamNumberMap, ConversionsAndDirections)
{
    struct Case { ParamFamily family; Word number; ParamKind kind; ParamField field; ParamConv conv;
                  bool receive; bool send; };
    // Bool01 is used where 1 sets and 0 clears, while the family 0 booleans here use BoolNonZero
    // or BoolIsOne. Commands are send-only, and the family 0 entries listed here are receive-only.
    const Case cases[] = {
        {ParamFamily::P12, 1, ParamKind::Field, ParamField::LED_W, ParamConv::Plain, true, true},
        {ParamFamily::P12, 14, ParamKind::Field, ParamField::Out_Switch, ParamConv::Bool01, true, true},
        {ParamFamily::P12, 63, ParamKind::Field, ParamField::FastCut_Switch, ParamConv::Bool01, true, true},
        {ParamFamily::P12, 89, ParamKind::Field, ParamField::Audio_Status, ParamConv::Bool01, true, true},
        {ParamFamily::P12, 65, ParamKind::Command, ParamField::None, ParamConv::Plain, false, true},
        {ParamFamily::P12, 69, ParamKind::Command, ParamField::None, ParamConv::Plain, false, true},
        {ParamFamily::P12, 72, ParamKind::Command, ParamField::None, ParamConv::Plain, false, true},
        {ParamFamily::P12, 169, ParamKind::Field, ParamField::MCURAM_ReadWrite, ParamConv::Plain, true, true},
        {ParamFamily::P3, 54, ParamKind::Field, ParamField::Usermode, ParamConv::LowByteOnSend, true, true},
        {ParamFamily::P3, 55, ParamKind::Window, ParamField::None, ParamConv::HotSpareP3, true, true},
        {ParamFamily::P3, 60, ParamKind::Field, ParamField::Out_Switch, ParamConv::Bool01, true, true},
        {ParamFamily::P3, 67, ParamKind::Field, ParamField::USB_Disk, ParamConv::UsbMaskOnSend, true, true},
        {ParamFamily::P3, 74, ParamKind::Command, ParamField::None, ParamConv::Plain, false, true},
        {ParamFamily::P3, 107, ParamKind::Field, ParamField::LED_Freq, ParamConv::Plain, true, true},
        {ParamFamily::P0, 13, ParamKind::Field, ParamField::Out_Switch, ParamConv::BoolNonZero, true, false},
        {ParamFamily::P0, 29, ParamKind::Field, ParamField::Audio_Status, ParamConv::BoolIsOne, true, false},
        {ParamFamily::P0, 36, ParamKind::Field, ParamField::ColorTemp_B, ParamConv::Plain, true, false},
        {ParamFamily::P0, 53, ParamKind::SourcePair, ParamField::None, ParamConv::Plain, true, false},
        {ParamFamily::P0, 54, ParamKind::Field, ParamField::Select_Window, ParamConv::SelectInverted, true, false},
        {ParamFamily::P0, 255, ParamKind::Field, ParamField::Usermode, ParamConv::Plain, true, false},
    };
    for (const Case &c : cases) {
        const ParamTarget t = LookupParamNumber(c.family, c.number);
        EXPECT_EQ(t.kind, c.kind) << c.number;
        EXPECT_EQ(t.field, c.field) << c.number;
        EXPECT_EQ(t.conv, c.conv) << c.number;
        EXPECT_EQ(t.receive, c.receive) << c.number;
        EXPECT_EQ(t.send, c.send) << c.number;
    }
    // Only window 1's crop switch doubles as the set's.
    EXPECT_TRUE(LookupParamNumber(ParamFamily::P12, 47).mirrorCutSwitch);
    EXPECT_FALSE(LookupParamNumber(ParamFamily::P12, 48).mirrorCutSwitch);
    EXPECT_TRUE(LookupParamNumber(ParamFamily::P3, 127).mirrorCutSwitch);
    EXPECT_FALSE(LookupParamNumber(ParamFamily::P3, 132).mirrorCutSwitch);
}

TEST(ParamNumberMap, EdidReplyNumbering)
{
    // Reply numbers 4 to 21 cover six sources of three numbers each. For example, 10 gives source
    // (10 - 4) / 3 = 2 and column (10 - 4) % 3 = 0.
    for (unsigned n = 0; n < 300; ++n) {
        const ParamTarget t = LookupEdidReplyNumber(Word(n));
        if (n >= 4 && n <= 21) {
            EXPECT_EQ(t.kind, ParamKind::Edid);
            EXPECT_EQ(t.source, (n - 4) / 3);
            EXPECT_EQ(t.column, (n - 4) % 3);
        } else {
            EXPECT_EQ(t.kind, ParamKind::Ignored) << n;
        }
    }
    // The loop stops at 299, so 0xFFFF is checked on its own.
    EXPECT_EQ(LookupEdidReplyNumber(0xFFFF).kind, ParamKind::Ignored);
}

TEST(ParamNumberMap, FamilyOfProtocol)
{
    EXPECT_EQ(ParamFamilyOfProtocol(0), ParamFamily::P0);
    EXPECT_EQ(ParamFamilyOfProtocol(1), ParamFamily::P12);
    EXPECT_EQ(ParamFamilyOfProtocol(2), ParamFamily::P12);
    EXPECT_EQ(ParamFamilyOfProtocol(3), ParamFamily::P3);
    // Protocols past 3 have no family and give an empty optional.
    EXPECT_FALSE(ParamFamilyOfProtocol(4).has_value());
}

} // namespace
