#include "ui/common/spin_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(SpinRules, ClampKeepsWholeValuesInsideFractionalLimits)
{
    const struct {
        std::int64_t value;
        double min, max;
        std::int64_t expected;
    } cases[] = {
        {200, 0, 100, 100},
        {-20, -100, 100, -20},
        {-200, -100, 100, -100},
        {0, 0.5, 99.5, 1},     // ceil(Min)
        {100, 0.5, 99.5, 99},  // floor(Max)
        {50, 60, 40, 40},      // Min above Max: the upper limit wins
        {5'000'000'000, 0, 1e12, 5'000'000'000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(clampToLimits(c.value, c.min, c.max), c.expected)
            << c.value << " in " << c.min << ".." << c.max;
}

TEST(SpinRules, TypedText)
{
    using K = SpinTextReading::Kind;
    const struct {
        const char *text;
        double min, max;
        K kind;
        std::int64_t value;
    } cases[] = {
        {"", 10, 100, K::Empty, 10},      // empty reads Min
        {"  ", 10, 100, K::Empty, 10},
        {"-", -100, 100, K::Empty, -100}, // a lone minus where negatives are allowed
        {"-", 0, 100, K::Refused, 0},     // no minus where they are not
        {"-5", 0, 100, K::Refused, 0},
        {"5", 10, 100, K::Number, 5},     // below Min: kept until the commit
        {"150", 0, 100, K::Capped, 100},  // above Max: Max at once
        {"-40", -100, 100, K::Number, -40},
        {"-400", -100, 100, K::Number, -400},
        {"12a", 0, 100, K::Refused, 0},
        {"+3", 0, 100, K::Refused, 0},
        {"99999999999999999999999", 0, 65535, K::Capped, 65535},
        {"\u0663", 0, 100, K::Refused, 0}, // only ASCII digits
    };
    for (const auto &c : cases) {
        const SpinTextReading r = readSpinText(QString::fromUtf8(c.text), c.min, c.max);
        EXPECT_EQ(r.kind, c.kind) << c.text;
        if (r.kind != K::Refused) {
            EXPECT_EQ(r.value, c.value) << c.text;
        }
    }
}

} // namespace
