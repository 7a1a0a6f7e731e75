#pragma once
// The tips window "Vornel Info": one tip at a time over the main menu,
// ">>" for the next one, "&OK" to close. The menu takes no input while it
// is open (the window is modal to it, without blocking its timers).
//
// Window objectName `FormConseil`; its controls keep their historical objectNames, which tools
// that drive the running program look for: Label1, Text1, Command2, Command3 (`_i`: one per index,
// from 0).

#include <QDialog>
#include <QPixmap>
#include <filesystem>

#include "TipsRotation.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vornel {

class TipsDialog : public QDialog {
    Q_OBJECT
public:
    // `menu` is the window the tips come over.
    TipsDialog(TipsRotation tips, const std::filesystem::path& programFolder, QWidget* menu);

    const TipsRotation& tips() const { return m_tips; }

    void showNextTip();  // ">>"
    void closeTips();  // "&OK"

signals:
    // The window has closed (by "&OK" or by the window's close button).
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void done(int result) override;

private:
    void showTip();

    TipsRotation m_tips;
    QPixmap m_background;
    QLabel* m_label1 = nullptr;
    QPlainTextEdit* m_text1 = nullptr;
    QPushButton* m_command2 = nullptr;
    QPushButton* m_command3 = nullptr;
    bool m_closed = false;
};

}  // namespace vornel
