// The port and adapter selected after the lists were filled again.

#include "ui/connection/link_choice.h"

#include <gtest/gtest.h>

TEST(LinkChoice, SerialPort)
{
    struct Case {
        QStringList listed;
        const char *wanted;
        const char *chosen;
    };
    const Case cases[] = {
        {{"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB1"}, "/dev/ttyUSB1", "/dev/ttyUSB1"}, // still there
        {{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyACM0"}, "/dev/ttyUSB9", "/dev/ttyACM0"},    // gone
        {{"/dev/ttyS0", "/dev/ttyS1"}, "", "/dev/ttyS0"},
        {{"/dev/ttyS0", "/dev/ttyUSB0"}, "/dev/ttyusb0", "/dev/ttyUSB0"}, // paths compare exactly
        {{}, "/dev/ttyUSB0", ""},                                          // nothing to store
    };
    for (const Case &c : cases)
        EXPECT_EQ(chooseSerialPort(c.listed, QString::fromLatin1(c.wanted)), QString::fromLatin1(c.chosen))
            << c.wanted;
}

TEST(LinkChoice, AdapterIsTheLastWithTheStoredId)
{
    const Ttag_adapterInfos adapters = {{"a", "first"}, {"b", "second"}, {"b", "third"}};
    EXPECT_EQ(chooseAdapter(adapters, "b"), 2);
    EXPECT_EQ(chooseAdapter(adapters, "a"), 0);
    EXPECT_EQ(chooseAdapter(adapters, "gone"), 0);
    EXPECT_EQ(chooseAdapter({}, "a"), -1);
}
