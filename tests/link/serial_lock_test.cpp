// Serial ports that another program holds by a lock file: what a lock file
// tells, and a pseudo-terminal whose lock names a running program.

#include "link/serial_lock.h"

#include "port_lock_holder.h"
#include "pty_pair.h"

#include "link/link_settings.h"
#include "link/serial_port.h"
#include "link/serial_transport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

TEST(SerialLock, ALockFileNamesItsProcessAndProgram)
{
    const struct {
        QByteArray content;
        qint64 pid; // 0: names no process
        const char *program;
    } cases[] = {
        {"      1234\n", 1234, ""},                          // UUCP
        {"  1234 minicom root\n", 1234, "minicom"},          // UUCP with the program's name
        {"1234\nledproc-config\nhost\nid\n", 1234, "ledproc-config"}, // the serial library's own
        {"1234", 1234, ""},
        {"2147483647\n", 2147483647, ""},
        {"2147483648\n", 0, ""},                             // beyond a process id
        {"12345678901\n", 0, ""},
        {"0\n", 0, ""},
        {"-12\n", 0, ""},
        {"+12\n", 0, ""},
        {"12a\n", 0, ""},
        {"\n1234\n", 0, ""},
        {"", 0, ""},
        {QByteArray("\x04\xd2\x00\x00", 4), 0, ""},           // a binary id of old programs
        {"77\nbad\x01\x7fname\n", 77, "badname"},            // nothing unprintable is shown
    };
    for (const auto &c : cases) {
        const std::optional<SerialLockContent> holder = ParseSerialLockFile(c.content);
        SCOPED_TRACE(c.content.toStdString());
        if (c.pid == 0) {
            EXPECT_FALSE(holder.has_value());
            continue;
        }
        ASSERT_TRUE(holder.has_value());
        EXPECT_EQ(holder->pid, c.pid);
        EXPECT_EQ(holder->program, QString::fromLatin1(c.program));
    }
}

// The port is refused while a running program's lock names it, in any of the
// forms programs write, and the lock stays where its program put it.
TEST(SerialLock, APortAnotherProgramHoldsIsRefusedAndNamed)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    for (const auto form : {PortLockHolder::Form::Uucp, PortLockHolder::Form::UucpWithName,
                            PortLockHolder::Form::SerialLibrary}) {
        PortLockHolder other(pty.path(), form);
        ASSERT_TRUE(other.ok());
        const std::optional<SerialPortHolder> holder = FindSerialPortHolder(pty.path());
        ASSERT_TRUE(holder.has_value());
        EXPECT_EQ(holder->pid, other.pid());
        EXPECT_EQ(holder->program, QStringLiteral("sleep")); // the running process's name

        TSerialPort settings;
        settings.FszComPort = pty.path();
        settings.FnCloseWait = 0;
        EXPECT_FALSE(OpenSerialLink(settings));
        ASSERT_TRUE(settings.FPortHolder.has_value());
        EXPECT_EQ(settings.FPortHolder->pid, other.pid());
        EXPECT_TRUE(QFile::exists(other.lockPath())) << "the other program's lock stays";
    }
    // Held by no one now: the port opens, and the failure reason is gone.
    TSerialPort settings;
    settings.FszComPort = pty.path();
    settings.FnCloseWait = 0;
    settings.FPortHolder = SerialPortHolder{SerialPortHolder::Kind::LockFile, 1, QStringLiteral("gone"), {}};
    EXPECT_TRUE(OpenSerialLink(settings));
    EXPECT_FALSE(settings.FPortHolder.has_value());
    CloseSerialLink(settings);
}

// Locks that hold nothing: one whose process has ended does not keep the
// port from opening, nor does this program's own lock when it opens its port
// again; one that names no process names no holder.
TEST(SerialLock, AStaleOrOwnLockDoesNotHoldThePort)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    {
        PortLockHolder garbage(pty.path(), QByteArray("not a lock\n"));
        ASSERT_TRUE(garbage.ok());
        EXPECT_FALSE(FindSerialPortHolder(pty.path()).has_value());
    }
    {
        PortLockHolder ended(pty.path(), QByteArray("2147483000\n"));
        ASSERT_TRUE(ended.ok());
        EXPECT_FALSE(FindSerialPortHolder(pty.path()).has_value());
        SerialPortTransport port;
        EXPECT_TRUE(port.open(pty.path(), 115200));
    }

    SerialPortTransport port;
    ASSERT_TRUE(port.open(pty.path(), 115200));
    EXPECT_TRUE(port.open(pty.path(), 57600));
    EXPECT_FALSE(port.holder().has_value());
}
