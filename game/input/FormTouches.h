#pragma once
// The window "Touches et manettes", opened from the options window: shows
// KeysWindow. A key box is chosen with a click, then the next key pressed
// is its key; "Choisir" then a button of a controller gives that controller
// to the player. OK keeps the choice in the settings file; "Annuler" (or
// Escape) leaves it as it was.

#include <QDialog>
#include <array>
#include <filesystem>

#include "KeysWindow.h"
#include "Platform.h"

class QLabel;
class QPushButton;

namespace vornel {

class FormTouches : public QDialog {
    Q_OBJECT
public:
    FormTouches(Dialogs& dialogs, std::filesystem::path settingsFile, QWidget* parent = nullptr);

    KeysWindow& logic() { return m_logic; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void refresh();
    void controllerEvent(const ControllerEvent& e);
    void accept() override;

    Dialogs& m_dialogs;
    std::filesystem::path m_file;
    KeysWindow m_logic;
    std::array<QPushButton*, 9> m_keyBoxes{};        // TextTouche_0..8, player by player
    std::array<QLabel*, 3> m_controllerNames{};      // LabelManette_0..2
    std::array<QPushButton*, 3> m_chooseButtons{};   // CommandManette_0..2
    std::array<QPushButton*, 3> m_releaseButtons{};  // CommandRetirer_0..2
    std::array<QLabel*, 9> m_lights{};               // LabelEssai_0..8
    QLabel* m_litText = nullptr;                     // LabelEssai
};

}  // namespace vornel
