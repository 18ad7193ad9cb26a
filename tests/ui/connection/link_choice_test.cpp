// The port and adapter selected after the lists were filled again.

#include "ui/connection/link_choice.h"

#include "link/pty_pair.h"
#include "link/serial_files.h"
#include "model/adapter_choice.h"

#include <QFile>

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

// A saved port the system does not list stays while its path under /dev
// leads somewhere: to a terminal device the link opens by that path, or to
// anything else, which a connection then tells is no serial port; one that
// leads nowhere is an adapter gone. A path elsewhere (socat's /tmp/ttyV0)
// is the operator's own and stays, there or not yet.
TEST(LinkChoice, AnUnlistedSavedPathThatLeadsSomewhereStays)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    const SavedElsewhere elsewhere(pty.path());
    ASSERT_TRUE(elsewhere.ok());
    const QString socatLink = elsewhere.link();
    const QString dangling = elsewhere.path("ttyV1");
    ASSERT_TRUE(QFile::link(elsewhere.path("gone"), dangling));
    const QStringList listed{"/dev/ttyS0", "/dev/ttyUSB1"};
    const struct {
        QString wanted;
        QString chosen;
    } cases[] = {
        {pty.path(), pty.path()},
        {socatLink, socatLink},
        {"/dev/pts/../" + pty.path().mid(5), "/dev/pts/../" + pty.path().mid(5)},
        {"/dev/shm", "/dev/shm"},   // a folder: told as no serial port
        {"/dev/zero", "/dev/zero"}, // a device of another kind: told as well
        {dangling, dangling},       // socat not started yet
        {"/nonexistent/ttyV0", "/nonexistent/ttyV0"},
        {"/dev/ttyUSB7", "/dev/ttyUSB1"},
        {"/dev/../tmp/ttyV0", "/dev/../tmp/ttyV0"}, // elsewhere after all
        {"ttyV0", "/dev/ttyUSB1"},  // a name, not a path
    };
    for (const auto &c : cases)
        EXPECT_EQ(chooseSerialPort(listed, c.wanted), c.chosen) << c.wanted.toStdString();
    EXPECT_EQ(chooseSerialPort({}, socatLink), socatLink);
    EXPECT_EQ(serialPortChoices(listed, socatLink).count(socatLink), 1) << "offered beside the listed ports";
}

TEST(LinkChoice, AdapterIsTheLastWithTheStoredId)
{
    const Ttag_adapterInfos adapters = {{"a", "first"}, {"b", "second"}, {"b", "third"}};
    EXPECT_EQ(chooseAdapter(adapters, "b"), 2);
    EXPECT_EQ(chooseAdapter(adapters, "a"), 0);
    EXPECT_EQ(chooseAdapter(adapters, "gone"), 0);
    EXPECT_EQ(chooseAdapter({}, "a"), -1);
}

// Without a stored choice that is listed, the adapter that can reach a
// processor comes first: up with an address, then up, then an address.
TEST(LinkChoice, FirstChoicePrefersAnAdapterThatIsUpWithAnAddress)
{
    const tag_AdapterInfo ifb{"ifb0", "ifb0", false, false};         // down, 0.0.0.0
    const tag_AdapterInfo unplugged{"eth1", "eth1", false, true};    // address, no link
    const tag_AdapterInfo linkOnly{"eth2", "eth2", true, false};     // link, no address
    const tag_AdapterInfo working{"enp3s0", "enp3s0", true, true};
    const tag_AdapterInfo working2{"enp4s0", "enp4s0", true, true};
    struct Case {
        Ttag_adapterInfos adapters;
        const char *stored;
        int chosen;
    };
    const Case cases[] = {
        {{ifb, working}, "", 1},                       // the case seen: ifb0 listed first
        {{ifb, unplugged, linkOnly, working}, "gone", 3},
        {{ifb, unplugged, linkOnly}, "", 2},
        {{ifb, unplugged}, "", 1},
        {{ifb, ifb}, "", 0},                           // nothing better: the first
        {{working, working2}, "", 0},                  // the first of equals
        {{ifb, working}, "ifb0", 0},                   // the operator's choice stays
        {{working, unplugged}, "eth1", 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(chooseAdapter(c.adapters, QString::fromLatin1(c.stored)), c.chosen)
            << c.adapters.size() << " adapters, stored " << c.stored;
    EXPECT_EQ(PreferredAdapter({}), -1);
}
