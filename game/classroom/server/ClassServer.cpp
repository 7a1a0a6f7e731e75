/*
 * Serves the phone page over HTTP and the game protocol over WebSockets on one listening port.
 * GuardedTcpServer admits each TCP connection only within the total and per-address caps and gives
 * it a byte and time budget. PageServer answers GET and HEAD for three resource files and passes
 * WebSocket handshakes on. ClassServer then lifts that budget through upgraded() and tracks each
 * WebSocket as a Phone under a fresh ConnectionId. Text from a phone goes through its rate limiter
 * and readClientMessage into ClassGame::receive, and deliver turns the resulting deliveries back
 * into text frames. A one-second housekeeping timer pings phones and aborts those that never
 * joined or went silent.
 */
#include "ClassServer.h"

#include <QAbstractHttpServer>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <map>

#include "MessageCodec.h"

namespace vornel::classroom {

// Accepts connections within the limits, and gives each page request a
// budget of bytes and time until it becomes a WebSocket.
class GuardedTcpServer : public QTcpServer {
public:
    // m_limits is held by reference, so the ServerLimits passed in must outlive this object;
    // ClassServer passes its own m_limits member.
    GuardedTcpServer(const ServerLimits& limits, QObject* parent) : QTcpServer(parent), m_limits(limits) {}

    // The socket with this peer became a WebSocket: no budget from now on.
    void upgraded(const QHostAddress& peer, quint16 peerPort) {
        // The key is the peer's address string and port, the same pair stored at accept time; a
        // peer with no entry, for example one whose socket was already destroyed, is ignored.
        const auto it = m_pending.find({peer.toString(), peerPort});
        if (it == m_pending.end()) return;
        // The QPointer is null once the socket is gone. Otherwise the byte counter is detached
        // from readyRead, and the "budget" timer is stopped so that it does not abort a live
        // WebSocket after httpLifetimeMs.
        if (it->second) {
            QObject::disconnect(it->second, &QTcpSocket::readyRead, this, nullptr);
            if (auto* timer = it->second->findChild<QTimer*>(QStringLiteral("budget"))) timer->stop();
        }
        m_pending.erase(it);
    }

protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QTcpSocket(this);
        // When the descriptor cannot be adopted, nothing has been counted yet, so deleting the
        // socket is all the cleanup needed.
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        const QString address = socket->peerAddress().toString();
        // Both caps are checked before counting. With maxPlayers 60 and extraConnections 64, the
        // 125th simultaneous socket is refused. A refused socket never gets the destroyed handler,
        // so the counters stay untouched.
        if (m_open >= m_limits.maxConnections() || m_perAddress[address] >= m_limits.connectionsPerAddress) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        ++m_open;
        ++m_perAddress[address];
        const std::pair<QString, quint16> key{address, socket->peerPort()};
        m_pending[key] = socket;
        // The counts are released only when the QTcpSocket object is destroyed, whatever led
        // there. Address and key are captured by value, so the cleanup never reads the dying
        // socket.
        connect(socket, &QObject::destroyed, this, [this, address, key] {
            --m_open;
            if (--m_perAddress[address] <= 0) m_perAddress.erase(address);
            m_pending.erase(key);
        });
        // The timer is a child of the socket, so it dies with it. Its object name is how
        // upgraded() finds it again.
        auto* timer = new QTimer(socket);
        timer->setObjectName(QStringLiteral("budget"));
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, socket, &QTcpSocket::abort);
        timer->start(m_limits.httpLifetimeMs);
        // The count is shared between calls of the lambda. At each readyRead it adds the bytes
        // waiting; past httpMaxBytes (8 KiB by default) the socket is aborted.
        auto received = std::make_shared<qint64>(0);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
            *received += socket->bytesAvailable();
            if (*received > m_limits.httpMaxBytes) socket->abort();
        });
        // Deleting on disconnect is what fires the destroyed handler above and frees the
        // connection's slot.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        addPendingConnection(socket);
    }

private:
    // Sockets accepted and not yet destroyed, checked against maxConnections().
    const ServerLimits& m_limits;
    int m_open = 0;
    // Live sockets per address string; an entry is erased when its count reaches zero.
    std::map<QString, int> m_perAddress;
    // Sockets still under the HTTP budget, by peer address and port.
    std::map<std::pair<QString, quint16>, QPointer<QTcpSocket>> m_pending;
};

// The phone page: its few files from the program's resources, nothing else.
class PageServer : public QAbstractHttpServer {
public:
    using QAbstractHttpServer::QAbstractHttpServer;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        // A WebSocket handshake is handed to the WebSocket layer when its
        // path is the protocol's; any other is refused by missingHandler.
        if (request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0)
            return request.url().path() == QLatin1String("/ws");
        struct File {
            const char* path;
            const char* resource;
            const char* type;
        };
        // The whole list of pages served; the path must match exactly.
        static const File files[] = {
            {"/", ":/classroom/index.html", "text/html; charset=utf-8"},  // lint-texte: non
            {"/app.js", ":/classroom/app.js", "text/javascript; charset=utf-8"},  // lint-texte: non
            {"/style.css", ":/classroom/style.css", "text/css; charset=utf-8"},  // lint-texte: non
        };
        const auto method = request.method();
        // Any method other than GET or HEAD gets 405, whatever the path.
        if (method != QHttpServerRequest::Method::Get && method != QHttpServerRequest::Method::Head) {
            reply(request, socket, QHttpServerResponder::StatusCode::MethodNotAllowed, "Méthode refusée.\n");
            return true;
        }
        // Only the path is compared, so "/app.js?x=1" still serves app.js.
        const QString path = request.url().path();
        for (const File& f : files) {
            if (path != QLatin1String(f.path)) continue;
            QFile file(QString::fromLatin1(f.resource));
            // A resource that cannot be opened ends in the same 404 as an unknown path.
            if (!file.open(QIODevice::ReadOnly)) break;
            reply(request, socket, QHttpServerResponder::StatusCode::Ok, file.readAll(), f.type);
            return true;
        }
        reply(request, socket, QHttpServerResponder::StatusCode::NotFound, "Page introuvable.\n");
        return true;
    }
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override {
        reply(request, socket, QHttpServerResponder::StatusCode::NotFound, "Page introuvable.\n");
    }

private:
    // Content-Length is the body's size even for HEAD, whose body alone is left out at the end.
    static void reply(const QHttpServerRequest& request, QTcpSocket* socket,
                      QHttpServerResponder::StatusCode status, const QByteArray& body,
                      const QByteArray& type = "text/plain; charset=utf-8") {  // lint-texte: non
        QHttpServerResponder responder = makeResponder(request, socket);
        // The WebSocket of the page: the host it was typed with, when that
        // is a plain host name or address and port.
        QByteArray connect = "'self'";
        const QByteArray host = request.value("host");
        static const QRegularExpression plainHost(QStringLiteral("^[A-Za-z0-9.\\-]{1,253}(:[0-9]{1,5})?$"));
        if (plainHost.match(QString::fromLatin1(host)).hasMatch()) connect += " ws://" + host;
        responder.writeStatusLine(status);
        responder.writeHeader("Content-Type", type);
        responder.writeHeader("Content-Length", QByteArray::number(body.size()));
        responder.writeHeader(
            "Content-Security-Policy",
            "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; "  // lint-texte: non
            "connect-src " +
                connect +
                "; base-uri 'none'; form-action 'none'; "  // lint-texte: non
                "frame-ancestors 'none'");
        responder.writeHeader("X-Content-Type-Options", "nosniff");
        responder.writeHeader("Referrer-Policy", "no-referrer");
        responder.writeHeader("Cache-Control", "no-store");
        if (request.method() != QHttpServerRequest::Method::Head) responder.writeBody(body);
    }
};

ClassServer::ClassServer(ClassGame& game, ServerLimits limits, QObject* parent)
    : QObject(parent), m_game(game), m_limits(limits) {
    m_clock.start();
    m_housekeeping.setInterval(1000);
    connect(&m_housekeeping, &QTimer::timeout, this, &ClassServer::onHousekeeping);
}

ClassServer::~ClassServer() { stop(); }

bool ClassServer::start(const QHostAddress& address) {
    // Stopping first means a second start releases the old listener and phones before the new one
    // is opened.
    stop();
    // Port 0 asks the system for any free port (tests, benchmark).
    const int tries = m_limits.firstPort == 0 ? 1 : m_limits.portTries;
    for (int k = 0; k < tries; ++k) {
        // With firstPort 8080 and portTries 20, ports 8080 to 8099 are tried in turn, never above
        // 65535. When listen fails, the fresh PageServer and its child guard are freed by the
        // unique_ptr.
        const int port = m_limits.firstPort + k;
        if (port > 65535) break;
        auto http = std::make_unique<PageServer>();
        auto* tcp = new GuardedTcpServer(m_limits, http.get());
        if (!tcp->listen(address, static_cast<quint16>(port))) continue;
        http->bind(tcp);
        connect(http.get(), &QAbstractHttpServer::newWebSocketConnection, this, &ClassServer::onNewWebSocket);
        m_http = std::move(http);
        m_tcp = tcp;
        // With port 0, serverPort() gives the port the system picked, which running() and port()
        // then report.
        m_port = tcp->serverPort();
        m_housekeeping.start();
        return true;
    }
    return false;
}

void ClassServer::stop() {
    m_housekeeping.stop();
    // The server's slots are disconnected from each socket before the abort, so onGone cannot run
    // and erase from m_sockets during this loop; the game is told of each loss here instead.
    for (auto& [id, phone] : m_sockets) {
        phone.socket->disconnect(this);
        phone.socket->abort();
        phone.socket->deleteLater();
        m_game.disconnected(id);
    }
    m_sockets.clear();
    m_tcp = nullptr;
    // Resetting the page server also destroys the guard, its child, so m_tcp is only cleared.
    m_http.reset();
    m_port = 0;
}

void ClassServer::onNewWebSocket() {
    // One signal can stand for several handshakes, so the queue is drained.
    while (m_http && m_http->hasPendingWebSocketConnections()) {
        QWebSocket* socket = m_http->nextPendingWebSocketConnection().release();
        if (!socket) continue;
        socket->setParent(this);
        // The budget is lifted before the path check, so even a socket refused below is no longer
        // on the HTTP timer.
        if (m_tcp) m_tcp->upgraded(socket->peerAddress(), socket->peerPort());
        if (socket->requestUrl().path() != QLatin1String("/ws")) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
            socket->deleteLater();
            continue;
        }
        socket->setMaxAllowedIncomingMessageSize(static_cast<quint64>(m_limits.wsHardMaxBytes));
        socket->setMaxAllowedIncomingFrameSize(static_cast<quint64>(m_limits.wsHardMaxBytes));
        // Ids count up from 1 and are not reset by stop(), so an id is never reused while the
        // server lives.
        const ConnectionId id = m_nextId++;
        Phone phone{socket,
                    socket->peerAddress().toString(),
                    RateLimiter(m_limits.burst, m_limits.perSecond),
                    0,
                    now(),
                    now()};
        m_sockets.emplace(id, std::move(phone));
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, id](const QString& text) { onText(id, text); });
        connect(socket, &QWebSocket::binaryMessageReceived, this, [this, id] { onBinary(id); });
        // A pong only refreshes lastHeard, which housekeeping compares with silentAfterMs.
        connect(socket, &QWebSocket::pong, this, [this, id] {
            if (auto it = m_sockets.find(id); it != m_sockets.end()) it->second.lastHeard = now();
        });
        connect(socket, &QWebSocket::disconnected, this, [this, id] { onGone(id); });
    }
}

void ClassServer::onText(ConnectionId id, const QString& text) {
    const auto it = m_sockets.find(id);
    if (it == m_sockets.end()) return;
    Phone& phone = it->second;
    const Millis t = now();
    // Any message counts as a sign of life, including one the limiter turns away.
    phone.lastHeard = t;
    if (!phone.limiter.take(t)) {
        // Strikes only ever grow for a connection. With floodStrikes 40, strikes 1, 11, 21 and 31
        // each get a refusal, and the 40th gets a refusal followed by a normal close.
        if (++phone.strikes >= m_limits.floodStrikes) {
            sendTo(id, QString::fromStdString(writeMessage(ClassGame::refuse(id, Refusal::TooFast).message)),
                   true);
            return;
        }
        // One refusal now and then is enough for a phone that floods.
        if (phone.strikes % 10 == 1)
            sendTo(id, QString::fromStdString(writeMessage(ClassGame::refuse(id, Refusal::TooFast).message)),
                   false);
        return;
    }
    const QByteArray bytes = text.toUtf8();
    const auto read =
        readClientMessage(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (const auto* why = std::get_if<Refusal>(&read)) {
        deliver({ClassGame::refuse(id, *why)});
        return;
    }
    const ClientMessage& message = std::get<ClientMessage>(read);
    // The player slot and answer count are taken before receive. Replies are then delivered first,
    // and the signals fire only on a change, so listeners react after the phones were answered.
    const int before = m_game.playerOf(id);
    const int answersBefore = m_game.answersReceived();
    deliver(m_game.receive(id, phone.address.toStdString(), message, t));
    if (m_game.playerOf(id) != before) emit playersChanged();
    if (m_game.answersReceived() != answersBefore) emit answerTaken();
}

// Binary frames are always refused as bad messages, but the connection stays open.
void ClassServer::onBinary(ConnectionId id) { deliver({ClassGame::refuse(id, Refusal::BadMessage)}); }

void ClassServer::onGone(ConnectionId id) {
    const auto it = m_sockets.find(id);
    if (it == m_sockets.end()) return;
    it->second.socket->deleteLater();
    m_sockets.erase(it);
    // This is read before the game handles the loss, so it reflects whether the connection was a
    // player.
    const bool wasPlayer = m_game.playerOf(id) >= 0;
    m_game.disconnected(id);
    if (wasPlayer) emit playersChanged();
}

void ClassServer::onHousekeeping() {
    const Millis t = now();
    std::vector<ConnectionId> drop;
    for (auto& [id, phone] : m_sockets) {
        const bool joined = m_game.playerOf(id) >= 0;
        // A connection that has not joined within joinWithinMs (60 s) is dropped even if it is
        // still talking. A joined one is dropped after silentAfterMs (35 s) without a message or
        // pong.
        if (!joined && t - phone.connectedAt > m_limits.joinWithinMs)
            drop.push_back(id);
        else if (t - phone.lastHeard > m_limits.silentAfterMs)
            drop.push_back(id);
        else if ((t - phone.connectedAt) / 1000 % (m_limits.pingEveryMs / 1000) == 0)
            phone.socket->ping();
    }
    // Aborting can run onGone, which erases from m_sockets, so ids are gathered first and looked
    // up again here.
    for (ConnectionId id : drop) {
        const auto it = m_sockets.find(id);
        if (it != m_sockets.end()) it->second.socket->abort();  // disconnected() follows
    }
}

// Only the first socket mapped to the player is aborted. The player's record stays, and onGone
// then reports the disconnection to the game.
void ClassServer::dropPhone(int player) {
    for (auto& [id, phone] : m_sockets) {
        if (m_game.playerOf(id) == player) {
            phone.socket->abort();  // disconnected() follows
            return;
        }
    }
}

// An id that is already gone is ignored. With closeAfter set, the close follows the queued text.
void ClassServer::sendTo(ConnectionId id, const QString& text, bool closeAfter) {
    const auto it = m_sockets.find(id);
    if (it == m_sockets.end()) return;
    it->second.socket->sendTextMessage(text);
    if (closeAfter) it->second.socket->close(QWebSocketProtocol::CloseCodeNormal);
}

void ClassServer::deliver(const std::vector<Delivery>& deliveries) {
    for (const Delivery& d : deliveries) {
        // Each delivery is serialized once and the same text goes to every recipient.
        const QString text = QString::fromStdString(writeMessage(d.message));
        for (ConnectionId id : d.to) sendTo(id, text, d.closeAfter);
    }
}

}  // namespace vornel::classroom
