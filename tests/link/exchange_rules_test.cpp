/*
 * Checks IncWrap stepping a counter held by reference, and RoundHalfUp on values either side of a
 * half.
 */
#include "link/exchange_rules.h"

#include <gtest/gtest.h>

TEST(ExchangeRules, IncWrapRunsOneTo127)
{
    // From 126, one step gives 127, and the next passes 128 to land on 1, not 0. The counter keeps
    // the returned value.
    int counter = 126;
    EXPECT_EQ(IncWrap(0, 128, counter), 127);
    EXPECT_EQ(IncWrap(0, 128, counter), 1);
    EXPECT_EQ(counter, 1);
}

TEST(ExchangeRules, RoundHalfUp)
{
    const struct {
        long double value;
        std::int64_t expected;
    } cases[] = {{0.0L, 0}, {33.3333L, 33}, {49.5L, 50}, {66.6667L, 67}, {99.49L, 99},
                 {100.0L, 100}, {2.5L, 3}};
    for (const auto &c : cases)
        EXPECT_EQ(RoundHalfUp(c.value), c.expected) << static_cast<double>(c.value);
}
