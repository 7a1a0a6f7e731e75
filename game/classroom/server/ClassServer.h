#pragma once
// The class game on the network: the phone page over HTTP and the
// protocol over a WebSocket, on one port. Turns bytes into calls of the
// rules (ClassGame) and their deliveries into bytes; the limits are in
// ServerLimits. Runs in the Qt event loop of the program.

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <memory>
#include <unordered_map>

#include "ClassGame.h"
#include "RateLimiter.h"
#include "ServerLimits.h"

class QWebSocket;
class QTcpSocket;

namespace vornel::classroom {

class PageServer;
class GuardedTcpServer;

class ClassServer : public QObject {
    Q_OBJECT
public:
    ClassServer(ClassGame& game, ServerLimits limits, QObject* parent = nullptr);
    ~ClassServer() override;

    // Listens on `address` from limits.firstPort, taking the next free port
    // when one is busy. False when none of them could be had.
    bool start(const QHostAddress& address = QHostAddress::Any);
    void stop();
    quint16 port() const { return m_port; }
    bool running() const { return m_port != 0; }

    // The server's clock, in ms, the one the rules judge by.
    Millis now() const { return m_clock.elapsed(); }
    // Sends what a teacher's operation returned.
    void deliver(const std::vector<Delivery>& deliveries);
    ClassGame& game() { return m_game; }

    // Cuts the connection of a player's phone as a lost Wi-Fi does; the
    // player stays (the browser test uses it).
    void dropPhone(int player);

    // Counters for the windows, the tests and the benchmark.
    int openConnections() const { return static_cast<int>(m_sockets.size()); }

signals:
    // A player joined, came back, left or was removed.
    void playersChanged();
    // An answer was taken (the window may close when everyone answered).
    void answerTaken();

private:
    struct Phone {
        QWebSocket* socket = nullptr;
        QString address;
        RateLimiter limiter;
        int strikes = 0;
        Millis lastHeard = 0;
        Millis connectedAt = 0;
    };
    void onNewWebSocket();
    void onText(ConnectionId id, const QString& text);
    void onBinary(ConnectionId id);
    void onGone(ConnectionId id);
    void onHousekeeping();
    void sendTo(ConnectionId id, const QString& text, bool closeAfter);

    ClassGame& m_game;
    ServerLimits m_limits;
    QElapsedTimer m_clock;
    std::unique_ptr<PageServer> m_http;
    GuardedTcpServer* m_tcp = nullptr;  // owned by m_http's parent chain
    quint16 m_port = 0;
    ConnectionId m_nextId = 1;
    std::unordered_map<ConnectionId, Phone> m_sockets;
    QTimer m_housekeeping;
};

}  // namespace vornel::classroom
