#include "ui_device/shell/session_manager_peer.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>

// Last, and their macros undefined at the end of the file: in a unity batch
// the files after this one never see them.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

// libICE listens on every transport it has unless told not to: TCP on all
// the machine's addresses, a socket file in /tmp/.ICE-unix (the machine's
// folder) and an abstract socket of the same name. What tells it is exported
// by libICE, though none of its headers declares it.
extern "C" int _IceTransNoListen(const char *protocol);

struct SessionManagerPeer::Server {
    // A client on one of the connections, and what it told.
    struct Client {
        Server *server = nullptr;
        SmsConn sms = nullptr; // null once libSM is done with it
        IceConn ice = nullptr;
        bool registered = false;
        bool saving = false; // asked to save, its SaveYourselfDone not come yet
        bool waitsForPhase2 = false;
        std::map<std::string, SmProp *> properties; // libSM's, freed with SmFreeProperty

        ~Client()
        {
            for (const auto &entry : properties)
                SmFreeProperty(entry.second);
        }
    };

    // libICE writes to a connection with write(): to a client that has gone,
    // that raises SIGPIPE, whose default action would end the test. Held
    // blocked in this thread while the peer talks, and one raised then is
    // taken away; the write fails, and libICE tells the IO error handler.
    class PipeSignalHeld
    {
    public:
        PipeSignalHeld()
        {
            sigemptyset(&m_pipe);
            sigaddset(&m_pipe, SIGPIPE);
            sigset_t pending;
            sigpending(&pending);
            m_wasPending = sigismember(&pending, SIGPIPE) == 1;
            pthread_sigmask(SIG_BLOCK, &m_pipe, &m_before);
        }
        ~PipeSignalHeld()
        {
            sigset_t pending;
            sigpending(&pending);
            if (!m_wasPending && sigismember(&pending, SIGPIPE) == 1) {
                const timespec none{};
                sigtimedwait(&m_pipe, nullptr, &none);
            }
            pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
        }
        PipeSignalHeld(const PipeSignalHeld &) = delete;
        PipeSignalHeld &operator=(const PipeSignalHeld &) = delete;

    private:
        sigset_t m_pipe;
        sigset_t m_before;
        bool m_wasPending = false;
    };

    // The running peer's, for the handlers that libICE and libSM call
    // without data of the caller's.
    static inline Server *running = nullptr;

    int listenerCount = 0;
    IceListenObj *listeners = nullptr;
    std::vector<IceConn> connections; // accepted: pending or valid
    std::vector<std::unique_ptr<Client>> clients;
    std::string why;
    std::string address;
    IceIOErrorHandler previousIOError = nullptr;
    IceErrorHandler previousIceError = nullptr;
    SmsErrorHandler previousSmsError = nullptr;

    // This logout's answers.
    int savesAsked = 0;
    int savesDone = 0;
    int savesFailed = 0;
    bool interactRequested = false;
    bool shutdownCancelRequested = false;

    ~Server()
    {
        dropClients();
        if (listeners)
            IceFreeListenObjs(listenerCount, listeners);
        if (running == this) {
            IceSetIOErrorHandler(previousIOError);
            IceSetErrorHandler(previousIceError);
            SmsSetErrorHandler(previousSmsError);
            running = nullptr;
        }
    }

    bool start()
    {
        if (listeners)
            return true;
        if (running && running != this) {
            why = "another session manager peer runs in this process; libSM and libICE serve one";
            return false;
        }
        running = this;
        // libICE's own handlers end the process (exit()) on a broken
        // connection and on a grave error a client reports: a client that
        // is killed, or a test of a faulty one, would end the test run.
        // libSM's only prints; the peer's keeps the error for why().
        previousIOError = IceSetIOErrorHandler(ignoreIOError);
        previousIceError = IceSetErrorHandler(iceError);
        previousSmsError = SmsSetErrorHandler(smsError);

        char error[256] = "";
        if (!SmsInitialize("test session manager", "1", newClient, this, acceptLocalHost, sizeof error, error)) {
            why = std::string("SmsInitialize failed: ") + error;
            return false;
        }
        // The abstract socket alone: every client is on this machine, and
        // nothing is left in /tmp.
        _IceTransNoListen("tcp");
        _IceTransNoListen("unix");
        if (!IceListenForConnections(&listenerCount, &listeners, sizeof error, error)) {
            listeners = nullptr;
            why = std::string("IceListenForConnections failed: ") + error;
            return false;
        }
        for (int i = 0; i < listenerCount; ++i) {
            IceSetHostBasedAuthProc(listeners[i], acceptLocalHost);
            closeOnExec(IceGetListenConnectionNumber(listeners[i]));
        }
        char *ids = IceComposeNetworkIdList(listenerCount, listeners);
        address = ids ? ids : "";
        std::free(ids);
        return true;
    }

    // A program the test starts later must not hold a copy of a socket: the
    // peer's closing one would not end the connection.
    static void closeOnExec(int fd)
    {
        ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
    }

    // Until nothing more has come. libICE reads each message whole, and a
    // client writes each whole: a connection that is ready never keeps the
    // peer waiting. The rounds are bounded all the same: a listener whose
    // accept keeps failing stays ready.
    void process()
    {
        if (!listeners)
            return;
        const PipeSignalHeld held;
        for (int round = 0; round < 1000; ++round) {
            const std::vector<IceConn> polled = connections;
            std::vector<pollfd> fds;
            for (int i = 0; i < listenerCount; ++i)
                fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
            for (IceConn connection : polled)
                fds.push_back({IceConnectionNumber(connection), POLLIN, 0});
            if (::poll(fds.data(), fds.size(), 0) <= 0)
                return;
            for (int i = 0; i < listenerCount; ++i)
                if (fds[std::size_t(i)].revents != 0)
                    accept(listeners[i]);
            for (std::size_t i = 0; i < polled.size(); ++i)
                if (fds[std::size_t(listenerCount) + i].revents != 0
                    && std::find(connections.begin(), connections.end(), polled[i]) != connections.end())
                    readFrom(polled[i]);
        }
    }

    void accept(IceListenObj listener)
    {
        IceAcceptStatus status = IceAcceptFailure;
        const IceConn connection = IceAcceptConnection(listener, &status);
        if (!connection || status != IceAcceptSuccess)
            return;
        closeOnExec(IceConnectionNumber(connection));
        connections.push_back(connection);
    }

    // One message (the connection's setup, until accepted, or a protocol's).
    void readFrom(IceConn connection)
    {
        const IceProcessMessagesStatus status = IceProcessMessages(connection, nullptr, nullptr);
        if (status == IceProcessMessagesConnectionClosed) {
            forget(connection);
            return;
        }
        const IceConnectStatus state = IceConnectionStatus(connection);
        if (status == IceProcessMessagesIOError || state == IceConnectRejected || state == IceConnectIOError)
            close(connection);
    }

    // A connection broken or refused: libSM is done with its client, and
    // nothing more is written to it.
    void close(IceConn connection)
    {
        for (const auto &client : clients)
            if (client->ice == connection && client->sms) {
                SmsCleanUp(client->sms);
                client->sms = nullptr;
            }
        IceSetShutdownNegotiation(connection, False);
        IceCloseConnection(connection);
        forget(connection);
    }

    // A connection libICE has freed.
    void forget(IceConn connection)
    {
        clients.erase(std::remove_if(clients.begin(), clients.end(),
                                     [&](const auto &client) { return client->ice == connection; }),
                      clients.end());
        connections.erase(std::remove(connections.begin(), connections.end(), connection), connections.end());
        // A client that left saves nothing more: the others may be waiting
        // for it.
        startPhase2WhenAllWait();
    }

    void dropClients()
    {
        const PipeSignalHeld held;
        for (const auto &client : clients)
            if (client->sms)
                SmsCleanUp(client->sms);
        clients.clear();
        for (IceConn connection : connections) {
            IceSetShutdownNegotiation(connection, False);
            IceCloseConnection(connection);
        }
        connections.clear();
    }

    template<typename Send>
    void toRegistered(Send send)
    {
        const PipeSignalHeld held;
        for (const auto &client : clients)
            if (client->registered && client->sms)
                send(*client);
    }

    void askForLogout()
    {
        savesAsked = savesDone = savesFailed = 0;
        interactRequested = shutdownCancelRequested = false;
        toRegistered([&](Client &client) {
            client.saving = true;
            client.waitsForPhase2 = false;
            ++savesAsked;
            SmsSaveYourself(client.sms, SmSaveGlobal, True, SmInteractStyleAny, False);
        });
    }

    // The second phase is for the clients that save what depends on the
    // others (a window manager's windows): it starts once every client
    // still saving waits for it.
    void startPhase2WhenAllWait()
    {
        for (const auto &client : clients)
            if (client->saving && !client->waitsForPhase2)
                return;
        for (const auto &client : clients)
            if (client->waitsForPhase2 && client->sms) {
                client->waitsForPhase2 = false;
                SmsSaveYourselfPhase2(client->sms);
            }
    }

    void noteError(const char *protocol, int minorOpcode, int errorClass, int severity)
    {
        const std::string grave = severity == IceCanContinue       ? "it can go on"
                                  : severity == IceFatalToProtocol   ? "fatal to the protocol"
                                  : severity == IceFatalToConnection ? "fatal to the connection"
                                                                     : "severity " + std::to_string(severity);
        why += std::string(why.empty() ? "" : "; ") + "a client answered the peer's " + protocol
               + " message (minor opcode " + std::to_string(minorOpcode) + ") with an error of class "
               + std::to_string(errorClass) + ", " + grave;
    }

    static Status newClient(SmsConn sms, SmPointer data, unsigned long *mask, SmsCallbacks *callbacks, char **)
    {
        auto *server = static_cast<Server *>(data);
        auto client = std::make_unique<Client>();
        client->server = server;
        client->sms = sms;
        client->ice = SmsGetIceConnection(sms);
        *callbacks = SmsCallbacks{};
        callbacks->register_client.callback = registerClient;
        callbacks->interact_request.callback = interactRequest;
        callbacks->interact_done.callback = interactDone;
        callbacks->save_yourself_request.callback = saveYourselfRequest;
        callbacks->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
        callbacks->save_yourself_done.callback = saveYourselfDone;
        callbacks->close_connection.callback = closeConnection;
        callbacks->set_properties.callback = setProperties;
        callbacks->delete_properties.callback = deleteProperties;
        callbacks->get_properties.callback = getProperties;
        for (SmPointer *each :
             {&callbacks->register_client.manager_data, &callbacks->interact_request.manager_data,
              &callbacks->interact_done.manager_data, &callbacks->save_yourself_request.manager_data,
              &callbacks->save_yourself_phase2_request.manager_data, &callbacks->save_yourself_done.manager_data,
              &callbacks->close_connection.manager_data, &callbacks->set_properties.manager_data,
              &callbacks->delete_properties.manager_data, &callbacks->get_properties.manager_data})
            *each = client.get();
        *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask
                | SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask
                | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask
                | SmsGetPropertiesProcMask;
        server->clients.push_back(std::move(client));
        return 1;
    }

    // Every client comes through a socket of this machine: libICE names it
    // local/<host> through the abstract one (unix/<host> through a socket
    // file). A name of another transport is refused, should libICE listen on
    // one.
    static Bool acceptLocalHost(char *hostName)
    {
        const std::string name = hostName ? hostName : "";
        return name.rfind("unix/", 0) == 0 || name.rfind("local/", 0) == 0 ? True : False;
    }

    // The connection is left as libICE marks it (broken), and the next
    // IceProcessMessages on it tells, when the peer closes it.
    static void ignoreIOError(IceConn) {}

    static void iceError(IceConn, Bool, int minorOpcode, unsigned long, int errorClass, int severity, IcePointer)
    {
        if (running)
            running->noteError("ICE", minorOpcode, errorClass, severity);
    }

    static void smsError(SmsConn, Bool, int minorOpcode, unsigned long, int errorClass, int severity, SmPointer)
    {
        if (running)
            running->noteError("XSMP", minorOpcode, errorClass, severity);
    }

    static Status registerClient(SmsConn sms, SmPointer data, char *previousId)
    {
        auto *client = static_cast<Client *>(data);
        // This session is new and knows no client of an earlier one: the
        // refusal tells libSM's client side to register afresh.
        if (previousId) {
            std::free(previousId);
            return 0;
        }
        char *id = SmsGenerateClientID(sms);
        client->registered = id && SmsRegisterClientReply(sms, id);
        std::free(id);
        return client->registered ? 1 : 0;
    }

    static void interactRequest(SmsConn sms, SmPointer data, int)
    {
        static_cast<Client *>(data)->server->interactRequested = true;
        SmsInteract(sms);
    }

    static void interactDone(SmsConn, SmPointer data, Bool cancelShutdown)
    {
        if (cancelShutdown)
            static_cast<Client *>(data)->server->shutdownCancelRequested = true;
    }

    // A save the client asks for itself: the test decides when saves
    // happen, and a session manager may leave the request unanswered.
    static void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

    static void saveYourselfPhase2Request(SmsConn, SmPointer data)
    {
        auto *client = static_cast<Client *>(data);
        if (!client->saving)
            return;
        client->waitsForPhase2 = true;
        client->server->startPhase2WhenAllWait();
    }

    static void saveYourselfDone(SmsConn, SmPointer data, Bool success)
    {
        auto *client = static_cast<Client *>(data);
        if (!client->saving)
            return;
        client->saving = false;
        client->waitsForPhase2 = false;
        ++client->server->savesDone;
        if (!success)
            ++client->server->savesFailed;
        client->server->startPhase2WhenAllWait();
    }

    // The client leaves (after a Die, say): libSM is done with it, and the
    // connection goes once IceProcessMessages returns, which then tells.
    static void closeConnection(SmsConn sms, SmPointer data, int count, char **reasons)
    {
        auto *client = static_cast<Client *>(data);
        SmFreeReasons(count, reasons);
        SmsCleanUp(sms);
        client->sms = nullptr;
        client->registered = false;
        IceSetShutdownNegotiation(client->ice, False);
        IceCloseConnection(client->ice);
    }

    static void setProperties(SmsConn, SmPointer data, int count, SmProp **properties)
    {
        auto &kept = static_cast<Client *>(data)->properties;
        for (int i = 0; i < count; ++i) {
            SmProp *&slot = kept[properties[i]->name];
            if (slot)
                SmFreeProperty(slot);
            slot = properties[i];
        }
        std::free(properties);
    }

    static void deleteProperties(SmsConn, SmPointer data, int count, char **names)
    {
        auto &kept = static_cast<Client *>(data)->properties;
        for (int i = 0; i < count; ++i) {
            const auto found = kept.find(names[i]);
            if (found != kept.end()) {
                SmFreeProperty(found->second);
                kept.erase(found);
            }
            std::free(names[i]);
        }
        std::free(names);
    }

    static void getProperties(SmsConn sms, SmPointer data)
    {
        std::vector<SmProp *> properties;
        for (const auto &entry : static_cast<Client *>(data)->properties)
            properties.push_back(entry.second);
        SmsReturnProperties(sms, int(properties.size()), properties.data());
    }
};

SessionManagerPeer::SessionManagerPeer() : m_server(std::make_unique<Server>()) {}

SessionManagerPeer::~SessionManagerPeer() = default;

bool SessionManagerPeer::start()
{
    return m_server->start();
}

std::string SessionManagerPeer::why() const
{
    return m_server->why;
}

std::string SessionManagerPeer::address() const
{
    return m_server->address;
}

void SessionManagerPeer::process()
{
    m_server->process();
}

bool SessionManagerPeer::clientRegistered() const
{
    return std::any_of(m_server->clients.begin(), m_server->clients.end(),
                       [](const auto &client) { return client->registered; });
}

void SessionManagerPeer::askForLogout()
{
    m_server->askForLogout();
}

bool SessionManagerPeer::interactRequested() const
{
    return m_server->interactRequested;
}

bool SessionManagerPeer::shutdownCancelRequested() const
{
    return m_server->shutdownCancelRequested;
}

bool SessionManagerPeer::saveDone() const
{
    return m_server->savesAsked > 0 && m_server->savesDone == m_server->savesAsked;
}

bool SessionManagerPeer::saveSucceeded() const
{
    return saveDone() && m_server->savesFailed == 0;
}

void SessionManagerPeer::cancelShutdown()
{
    m_server->toRegistered([](Server::Client &client) { SmsShutdownCancelled(client.sms); });
}

void SessionManagerPeer::die()
{
    m_server->toRegistered([](Server::Client &client) { SmsDie(client.sms); });
}

void SessionManagerPeer::dropClients()
{
    m_server->dropClients();
}

#undef Bool
#undef Status
#undef True
#undef False
