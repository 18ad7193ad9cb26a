#include "private_home.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

int main(int argc, char **argv)
{
    // Tests never need a display; a caller may still choose another platform.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const PrivateHome home;
    testing::InitGoogleTest(&argc, argv);
    if (!home.problem().empty() && !GTEST_FLAG_GET(list_tests)) {
        std::cerr << "[  FAILED  ] " << home.problem() << std::endl;
        return 1;
    }
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
