#pragma once
// A phone for tests and the benchmark: a real WebSocket client on loopback
// that keeps every message it receives.

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QWebSocket>
#include <functional>
#include <memory>
#include <vector>

namespace vornel::classroom {

class PhoneClient {
public:
    explicit PhoneClient(quint16 port, const QString& path = QStringLiteral("/ws")) {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            raw.push_back(text);
            // Text that is not a JSON object is stored as an empty object, so `messages` stays
            // index-aligned with `raw`.
            messages.push_back(QJsonDocument::fromJson(text.toUtf8()).object());
            if (onMessage) onMessage(messages.back());
        });
        QObject::connect(&socket, &QWebSocket::disconnected, [this] { closed = true; });
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(port).arg(path)));
    }
    bool waitConnected(int ms = 5000) {
        // The wait ends on either connection or disconnect, but the result is true only when the
        // socket did not close.
        return QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState || closed; },
                               ms) &&
               !closed;
    }
    void send(const QJsonObject& o) {
        socket.sendTextMessage(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
    }
    void sendText(const QString& text) { socket.sendTextMessage(text); }
    // Waits for a message of `type` after the first `from` messages; its index or -1.
    int waitFor(const QString& type, std::size_t from = 0, int ms = 5000) {
        int found = -1;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                // Rescans from `from` on every poll and returns the earliest match, so callers
                // pass the count they have already seen to skip older messages of the same type.
                for (std::size_t i = from; i < messages.size(); ++i)
                    if (messages[i].value(QStringLiteral("type")).toString() == type) {
                        found = static_cast<int>(i);
                        return true;
                    }
                // A closed socket ends the wait at once, leaving -1 unless a match was found in
                // that same scan.
                return closed;
            },
            ms));
        return found;
    }
    // Gives an empty object before any message has arrived, so callers can read fields without
    // checking first.
    QJsonObject last() const { return messages.empty() ? QJsonObject() : messages.back(); }

    QWebSocket socket;
    std::vector<QString> raw;
    std::vector<QJsonObject> messages;
    std::function<void(const QJsonObject&)> onMessage;
    bool closed = false;
};

}  // namespace vornel::classroom
