#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

// Entry point of the window tests: a QApplication on the offscreen platform
// unless the caller chose another (to watch the windows under Xvfb, say).
int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
