/*
 * Turns a phone's bytes into a ClientMessage or a Refusal, and an OutMessage into JSON text.
 * readClientMessage checks the size first, then the JSON, then the type field, then for each kind
 * the allowed keys and each field's type and range. The helpers do the key, number, code and token
 * tests, and the order of these checks decides which refusal a faulty message gets.
 */
#include "MessageCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace vornel::classroom {

namespace {

// The longest text a field may hold, in bytes: the name is cut to 15
// characters by the rules, the code is 4 digits, the token 32.
constexpr qsizetype kMaxNameBytes = 120;
constexpr qsizetype kTokenLength = 32;
constexpr int kMaxQuestion = 100000;

// Accepts only a JSON number that is whole and within lo..hi: 2.0 gives 2, while 2.5 and "2" are
// refused; the negated range test also rejects NaN.
bool wholeNumber(const QJsonValue& v, int lo, int hi, int& out) {
    if (!v.isDouble()) return false;
    const double d = v.toDouble();
    if (!(d >= lo && d <= hi) || std::floor(d) != d) return false;
    out = static_cast<int>(d);
    return true;
}

// Any key other than "type" and the listed ones rejects the object; a missing listed key passes
// here and is caught by the caller's type test.
bool onlyKeys(const QJsonObject& o, std::initializer_list<const char*> keys) {
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool known = it.key() == QLatin1String("type");
        for (const char* k : keys) known = known || it.key() == QLatin1String(k);
        if (!known) return false;
    }
    return true;
}

bool isCode(const QString& s) {
    if (s.size() != 4) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Only lowercase hexadecimal digits are accepted, so an uppercase token is refused.
bool isToken(const QString& s) {
    if (s.size() != kTokenLength) return false;
    for (QChar c : s)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    return true;
}

}  // namespace

std::variant<ClientMessage, Refusal> readClientMessage(std::string_view bytes) {
    // The size is checked before any parsing, so an oversized text is never handed to the JSON
    // reader.
    if (bytes.size() > kMaxMessageBytes) return Refusal::TooLong;
    QJsonParseError error{};
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return Refusal::BadMessage;
    const QJsonObject o = doc.object();
    const QJsonValue type = o.value(QLatin1String("type"));
    if (!type.isString()) return Refusal::BadMessage;
    const QString kind = type.toString();
    ClientMessage m;
    if (kind == QLatin1String("join")) {
        const QJsonValue code = o.value(QLatin1String("code"));
        const QJsonValue name = o.value(QLatin1String("name"));
        if (!onlyKeys(o, {"code", "name"}) || !code.isString() || !name.isString())
            return Refusal::BadMessage;
        const QByteArray utf8 = name.toString().toUtf8();
        // The limit is in UTF-8 bytes, not characters; a longer name is refused here, and a
        // shorter one is still checked by the rules.
        if (utf8.size() > kMaxNameBytes) return Refusal::NameInvalid;
        // A lone surrogate does not survive the trip through UTF-8.
        if (QString::fromUtf8(utf8) != name.toString()) return Refusal::NameInvalid;
        // A code of another shape is only a wrong code: it is counted as a try.
        m.kind = ClientMessage::Kind::Join;
        m.code = isCode(code.toString()) ? code.toString().toStdString() : std::string("?");
        m.name = utf8.toStdString();
        return m;
    }
    if (kind == QLatin1String("resume")) {
        const QJsonValue token = o.value(QLatin1String("token"));
        if (!onlyKeys(o, {"token"}) || !token.isString()) return Refusal::BadMessage;
        // A string of another shape is refused as an unknown token rather than a bad message,
        // since no token given by the game can have it.
        if (!isToken(token.toString())) return Refusal::UnknownToken;
        m.kind = ClientMessage::Kind::Resume;
        m.token = token.toString().toStdString();
        return m;
    }
    if (kind == QLatin1String("answer") || kind == QLatin1String("bet")) {
        if (!onlyKeys(o, {"q", "choice"})) return Refusal::BadMessage;
        // A missing or out-of-range question number is a bad message, while a wrong choice gets
        // its own refusal.
        if (!wholeNumber(o.value(QLatin1String("q")), 1, kMaxQuestion, m.question))
            return Refusal::BadMessage;
        if (!wholeNumber(o.value(QLatin1String("choice")), 1, 3, m.choice)) return Refusal::BadChoice;
        m.kind = kind == QLatin1String("answer") ? ClientMessage::Kind::Answer : ClientMessage::Kind::Bet;
        return m;
    }
    return Refusal::UnknownKind;
}

std::string writeMessage(const OutMessage& message) {
    QJsonObject o;
    o.insert(QLatin1String("type"), QString::fromStdString(message.kind));
    for (const auto& [key, value] : message.fields) {
        const QString k = QString::fromStdString(key);
        // Each alternative of FieldValue maps to its JSON form; QJsonObject::insert replaces an
        // existing key, so a repeated key or a field named "type" keeps only the last value.
        if (const auto* n = std::get_if<std::int64_t>(&value)) {
            o.insert(k, static_cast<qint64>(*n));
        } else if (const auto* s = std::get_if<std::string>(&value)) {
            o.insert(k, QString::fromStdString(*s));
        } else if (const auto* b = std::get_if<bool>(&value)) {
            o.insert(k, *b);
        } else if (const auto* list = std::get_if<std::vector<std::string>>(&value)) {
            QJsonArray a;
            for (const std::string& item : *list) a.append(QString::fromStdString(item));
            o.insert(k, a);
        } else if (const auto* numbers = std::get_if<std::vector<std::int64_t>>(&value)) {
            QJsonArray a;
            for (std::int64_t item : *numbers) a.append(static_cast<qint64>(item));
            o.insert(k, a);
        }
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

}  // namespace vornel::classroom
