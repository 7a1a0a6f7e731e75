#include "ToolWidgets.h"

#include <QPalette>
#include <QWidget>

namespace vornel {

void setBackground(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Base, colour);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

void showOver(QWidget* owner, QWidget* window) {
    if (owner) owner->setEnabled(false);
    // A window of a disabled owner is enabled explicitly.
    window->setEnabled(true);
    window->show();
    window->raise();
    window->activateWindow();
    window->setFocus();
}

void giveBack(QWidget* window) {
    if (!window) return;
    window->setEnabled(true);
    window->show();
    window->raise();
    window->activateWindow();
    window->setFocus();
}

}  // namespace vornel
