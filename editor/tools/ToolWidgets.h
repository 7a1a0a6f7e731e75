#pragma once
// Small helpers shared by the tool windows.

#include <QColor>
#include <QString>
#include <string>

class QWidget;

namespace vornel {

inline QString qs(const std::string& text) { return QString::fromStdString(text); }
inline QString qs(const char* text) { return QString::fromUtf8(text); }

// Paints the widget's background in `colour` (labels used as boxes).
void setBackground(QWidget* widget, const QColor& colour);

// Disables `owner` and shows `window` enabled, in front, with the focus.
void showOver(QWidget* owner, QWidget* window);
// Enables `window` again and gives it the focus.
void giveBack(QWidget* window);

}  // namespace vornel
