// The tests run in a home and runtime folder of their own: what they write
// into the configuration (a file dialog's history, settings) or the runtime
// folder never reaches the account's.

#include "private_home.h"

#include <gtest/gtest.h>

TEST(PrivateHome, TheTestsRunInFoldersOfTheirOwn)
{
    EXPECT_EQ(privatehome::notPrivate().toStdString(), "");
}
