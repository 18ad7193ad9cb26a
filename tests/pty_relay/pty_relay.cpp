// A line-sharing tool in a process of its own, as device emulators and
// serial multiplexers are: it opens a pseudo-terminal, keeps its terminal
// side open without a session (so a client may close and open it again),
// prints that side's path on one line, and carries bytes both ways between
// it and the device path it was given, until its standard input closes or
// its parent ends.
//
//   pty_relay /dev/pts/7      -> prints /dev/pts/9, relays 9 <-> 7

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

void makeRaw(int fd)
{
    termios t{};
    if (::tcgetattr(fd, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(fd, TCSANOW, &t);
    }
}

// Moves what is waiting on from to to; false when from has hung up.
bool carry(int from, int to)
{
    char buf[4096];
    const ssize_t n = ::read(from, buf, sizeof buf);
    if (n <= 0)
        return n < 0 && (errno == EAGAIN || errno == EINTR);
    for (ssize_t done = 0; done < n;) {
        const ssize_t w = ::write(to, buf + done, static_cast<size_t>(n - done));
        if (w < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (w > 0)
            done += w;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pty_relay DEVICE\n");
        return 2;
    }
    const int device = ::open(argv[1], O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (device < 0) {
        std::perror(argv[1]);
        return 1;
    }
    makeRaw(device);
    int master = -1;
    int slave = -1;
    char name[256] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        std::perror("openpty");
        return 1;
    }
    makeRaw(slave);
    std::printf("%s\n", name);
    std::fflush(stdout);

    pollfd fds[3] = {{master, POLLIN, 0}, {device, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            return 1;
        }
        if (fds[2].revents)
            return 0; // the parent closed our input, or ended
        // A client closing the terminal side makes the master hang up until
        // the next client opens it: keep the slave open and go on.
        if ((fds[0].revents & POLLIN) && !carry(master, device))
            return 0;
        if ((fds[1].revents & POLLIN) && !carry(device, master))
            return 0;
        if (fds[1].revents & (POLLHUP | POLLERR))
            return 0;
    }
}
