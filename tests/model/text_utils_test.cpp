/*
 * Table-driven checks of the model's text helpers: resolution text parsing, case-insensitive
 * substring counting, splitting, digit extraction for port names, bounded byte copies, least
 * common multiple and sentence joining. Rows stream their input on failure, so a broken case names
 * itself.
 */
#include "model/text_utils.h"

#include "model/tables.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(TextUtils, ParseResolutionText)
{
    // A field that fails to parse, or does not fit a Word, falls back to 1920, 1080 or 60 by its
    // position, while the other fields keep their parsed value: "abc*768@60Hz" gives 1920, 768,
    // 60. Text without the "*...@...Hz" shape gives all three defaults, and zeros are kept.
    const struct
    {
        const char *text;
        Word width, height, rate;
    } cases[] = {
        {"1024*768@60Hz", 1024, 768, 60},
        {"1536*1536@60Hz", 1536, 1536, 60},
        {"1920*1080@50Hz", 1920, 1080, 50},
        {"1024x768", 1920, 1080, 60},
        {"Custom", 1920, 1080, 60},
        {"", 1920, 1080, 60},
        {"1024*768@60", 1920, 1080, 60},
        {"abc*768@60Hz", 1920, 768, 60},
        {"1024*abc@60Hz", 1024, 1080, 60},
        {"1024*768@abcHz", 1024, 768, 60},
        {"1024*768@Hz", 1024, 768, 60},
        {"70000*768@60Hz", 1920, 768, 60},
        {"-5*768@60Hz", 1920, 768, 60},
        {"65535*0@0Hz", 65535, 0, 0},
        {"001024*0768@060Hz", 1024, 768, 60},
        {"65536*99999999999@60Hz", 1920, 1080, 60},
        // "@" only before the "*": no height or rate follow the "*".
        {"800@Hz*600", 1920, 1080, 60},
    };
    for (const auto &c : cases) {
        // Starting at 1 shows that a default was written, not left over.
        Word w = 1, h = 1, f = 1;
        ParseResolutionText(QString::fromLatin1(c.text), w, h, f);
        EXPECT_EQ(w, c.width) << c.text;
        EXPECT_EQ(h, c.height) << c.text;
        EXPECT_EQ(f, c.rate) << c.text;
    }
}

TEST(TextUtils, EveryResolutionNameParsesToItsOwnNumbers)
{
    // Each name after index 0 must round-trip: its parsed numbers, formatted back, give the name
    // exactly.
    for (std::size_t i = 1; i < ResolutionNames.size(); ++i) {
        Word w = 0, h = 0, f = 0;
        ParseResolutionText(ResolutionNames[i], w, h, f);
        EXPECT_EQ(QStringLiteral("%1*%2@%3Hz").arg(w).arg(h).arg(f), ResolutionNames[i]);
    }
}

TEST(TextUtils, CountOccurrencesIgnoresCaseAndCountsOverlaps)
{
    // Overlapping matches count: "aa" in "aaaa" matches at 0, 1 and 2. An empty pattern or an
    // empty text gives 0.
    const struct
    {
        const char *pattern, *text;
        int count;
    } cases[] = {
        {"aa", "aaaa", 3}, {"Hz", "hzHZhZ", 3}, {".", "192.168.1.1", 3}, {"aba", "ababa", 2},
        {"x", "abc", 0},   {"abc", "", 0},      {"", "abc", 0},          {"abcd", "abc", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CountOccurrences(QString::fromLatin1(c.pattern), QString::fromLatin1(c.text)), c.count)
            << c.pattern << " in " << c.text;
}

TEST(TextUtils, SplitToListKeepsEveryPiece)
{
    const QString dot = QStringLiteral(".");
    // Empty pieces are kept, so "a..b." gives four. Empty input gives one empty piece, and an
    // empty separator leaves the text whole.
    EXPECT_EQ(SplitToList(QString(), dot), QStringList{QString()});
    EXPECT_EQ(SplitToList(QStringLiteral("192.168.1.10"), dot),
              (QStringList{QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("1"), QStringLiteral("10")}));
    EXPECT_EQ(SplitToList(QStringLiteral("a..b."), dot),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b"), QString()}));
    EXPECT_EQ(SplitToList(QStringLiteral("00-FF-FE"), QStringLiteral("-")).size(), 3);
    EXPECT_EQ(SplitToList(QStringLiteral("abc"), QStringLiteral("-")), QStringList{QStringLiteral("abc")});
    EXPECT_EQ(SplitToList(QStringLiteral("a,b"), QString()), QStringList{QStringLiteral("a,b")});
}

TEST(TextUtils, DigitsAndPortNames)
{
    // Every digit is joined wherever it stands and leading zeros drop. A value past the int range
    // gives 0.
    EXPECT_EQ(DigitsToInt(QString()), 0);
    EXPECT_EQ(DigitsToInt(QStringLiteral("COM12")), 12);
    EXPECT_EQ(DigitsToInt(QStringLiteral("a1b2c3")), 123);
    EXPECT_EQ(DigitsToInt(QStringLiteral("COM007")), 7);
    EXPECT_EQ(DigitsToInt(QStringLiteral("2147483647")), 2147483647);
    EXPECT_EQ(DigitsToInt(QStringLiteral("COM99999999999")), 0);
    EXPECT_EQ(RemoveDigits(QStringLiteral("COM12a3")), QStringLiteral("COMa"));
    EXPECT_EQ(ComPortName(3), QStringLiteral("COM3"));
    EXPECT_EQ(DigitsToInt(ComPortName(42)), 42);
}

TEST(TextUtils, BytesToAnsiNeverReadsPastTheBuffer)
{
    // The copy stops at the array's end, and the zero and 0xFF bytes survive, so the expected
    // value is built with its length.
    const TAnsiCharArray bytes{'A', 0, 0xFF};
    EXPECT_EQ(BytesToAnsi(bytes, 3), QByteArray("A\0\xFF", 3));
    EXPECT_EQ(BytesToAnsi(bytes, 1), QByteArray("A"));
    EXPECT_TRUE(BytesToAnsi(bytes, 0).isEmpty());
    EXPECT_EQ(BytesToAnsi(bytes, 1000).size(), 3);
    EXPECT_TRUE(BytesToAnsi({}, 5).isEmpty());
}

TEST(TextUtils, Lcm)
{
    EXPECT_EQ(Lcm(16, 16), 16u);
    EXPECT_EQ(Lcm(4, 6), 12u);
    EXPECT_EQ(Lcm(12, 18), 36u);
    EXPECT_EQ(Lcm(1, 7), 7u);
    EXPECT_EQ(Lcm(2, 2), 2u);
    // Zero or negative arguments throw rather than return a value.
    EXPECT_THROW(Lcm(0, 5), std::invalid_argument);
    EXPECT_THROW(Lcm(8, 0), std::invalid_argument);
    EXPECT_THROW(Lcm(-2, 4), std::invalid_argument);
}

TEST(TextUtils, SentencesArePartedByOneBlank)
{
    // A blank goes between the two only when neither side has one at the join and the first does
    // not end in a full-width mark. An empty side gives the other unchanged.
    const struct {
        const char *first, *second, *joined;
    } cases[] = {
        {"Only 2 images are supported.", "If you need", "Only 2 images are supported. If you need"},
        {"Setup failed!", "Current model", "Setup failed! Current model"},
        {"Setup failed! ", "Current model", "Setup failed! Current model"},
        {"failed!", " Please reconnect!", "failed! Please reconnect!"},
        {"仅支持2个画面。", "如需打开", "仅支持2个画面。如需打开"},
        {"失败！", "当前型号", "失败！当前型号"},
        {"支持吗？", "是", "支持吗？是"},
        {"", "alone", "alone"},
        {"alone", "", "alone"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JoinSentences(QString::fromUtf8(c.first), QString::fromUtf8(c.second)), QString::fromUtf8(c.joined))
            << c.first << '|' << c.second;
}

} // namespace
