#include "QtKeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>

#include "X11KeyCaps.h"

namespace vornel {

KeyPress keyPressOf(const QKeyEvent& e) {
    QString text = e.text();
    if (text.isEmpty() && (e.modifiers() & Qt::KeypadModifier) && e.key() >= Qt::Key_0 &&
        e.key() <= Qt::Key_9)
        text = QChar('0' + (e.key() - Qt::Key_0));
    KeyPress press;
    press.scanCode = e.nativeScanCode();
    const QList<uint> chars = text.toUcs4();
    if (chars.size() == 1 && chars[0] >= 32 && chars[0] != 127) press.typed = static_cast<char32_t>(chars[0]);
    return press;
}

std::string keyLabelOf(const QKeyEvent& e) {
    const KeyPress press = keyPressOf(e);
    const bool keypad = e.modifiers() & Qt::KeypadModifier;
    if (press.typed == U' ') return "Espace";
    const QString name = QKeySequence(e.key()).toString(QKeySequence::NativeText);
    return keyLabel(press.typed, keypad, name.toStdString(), press.scanCode);
}

KeyboardLayout currentKeyboardLayout() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return {};
    auto caps = x11KeyCaps();
    if (caps.empty()) return {};
    return [caps = std::move(caps)](std::uint32_t scanCode) {
        const auto it = caps.find(scanCode);
        return it == caps.end() ? KeyCaps{} : it->second;
    };
}

}  // namespace vornel
