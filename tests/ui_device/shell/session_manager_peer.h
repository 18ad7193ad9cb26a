#pragma once

// A session manager of the test's own, as a desktop runs one: a program
// started with address() in its SESSION_MANAGER registers with it (X session
// management over ICE, the server side of libSM and libICE: Debian packages
// libsm-dev and libice-dev), and the test plays a desktop's logout against
// the program (the save asked for with the shutdown, the interaction
// granted, the cancel or the end that follows), or the session manager's own
// end.
//
// It lives in the test's thread and never waits: the test calls process()
// from its wait loops. One runs at a time in a process: libSM keeps one
// callback for new clients and libICE one handler of each kind for the
// whole process, the peer's own while it runs and the previous ones again
// after it.
//
// Listening makes one socket, an abstract one named after this process's id
// (@/tmp/.ICE-unix/<id>), gone with the peer: no socket file in /tmp, no
// TCP listener. Another process of the same id in another process namespace
// (a test's own) could not listen meanwhile; the tests that start a peer run
// among the machine's processes.

#include <memory>
#include <string>

class SessionManagerPeer
{
public:
    SessionManagerPeer();
    // Closes the clients' connections as dropClients() does, and the
    // listener, whose socket goes with it.
    ~SessionManagerPeer();
    SessionManagerPeer(const SessionManagerPeer &) = delete;
    SessionManagerPeer &operator=(const SessionManagerPeer &) = delete;

    // Listens, and lets in every client of this machine: the programs a test
    // starts have no entry in an ICE authority file, hence no cookie to
    // show, and are let in by their host, as a desktop lets in its own
    // programs. False when it cannot listen, or another peer runs in this
    // process; why() tells.
    bool start();
    // What start() failed on, then what a client found wrong in the peer's
    // messages (the protocol errors it sent back); empty while all is well.
    std::string why() const;
    // The value of SESSION_MANAGER for a client.
    std::string address() const;

    // Takes the connections and the messages that have come, and answers
    // them, without waiting for more.
    void process();

    // A client has registered (it got a new id) and is still connected.
    bool clientRegistered() const;

    // Asks every registered client to save itself as a desktop's logout
    // does: its data to permanent storage, the session ending, the user
    // there to be asked anything. What the clients answer from then on is
    // this logout's.
    void askForLogout();
    // A client asked to interact with the user; the peer let it at once, as
    // a desktop does when no other program is asking the user something.
    bool interactRequested() const;
    // A client's interaction ended with its asking for the logout to be
    // cancelled.
    bool shutdownCancelRequested() const;
    // Every client asked has told that its save is over; and all of them
    // that it succeeded. A client that left before telling never has.
    bool saveDone() const;
    bool saveSucceeded() const;

    // The end of the logout, for each registered client: cancelled (the
    // desktop's answer when a program asked for that), so the client goes on
    // as before, or over, so it quits.
    void cancelShutdown();
    void die();

    // Closes every client's connection without a word, as a session manager
    // that crashed or was killed: the client finds the connection gone.
    void dropClients();

private:
    // libSM's and libICE's side, in their types: their header's macros
    // (Bool, Status, True, False) stay out of the tests.
    struct Server;
    std::unique_ptr<Server> m_server;
};
