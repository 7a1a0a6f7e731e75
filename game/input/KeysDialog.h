#pragma once
// The window "Touches et manettes", opened from the options window: shows
// KeyAssignment. A key box is chosen with a click, then the next key pressed
// is its key; "Choisir" then a button of a controller gives that controller
// to the player. OK keeps the choice in the settings file; "Annuler" (or
// Escape) leaves it as it was. Escape while a box or a player waits only
// stops the waiting. Keys are named as the keyboard layout in use names them.
//
// Window objectName `FormTouches`; its controls keep their historical objectNames, which tools
// that drive the running program look for: LabelJoueur_i, TextTouche_i, CommandManette_i,
// LabelManette_i, CommandRetirer_i, FrameEssai, LabelEssai, LabelEssai_i, LabelAide,
// CommandDefaut, CommandOK, CommandAnnuler (`_i`: one per index, from 0).

#include <QDialog>
#include <array>
#include <filesystem>

#include "KeyAssignment.h"
#include "Platform.h"

class QLabel;
class QPushButton;

namespace vornel {

class KeysDialog : public QDialog {
    Q_OBJECT
public:
    // `names`: the players' names for the rows (empty ones: "Joueur 1"…).
    KeysDialog(Dialogs& dialogs, std::filesystem::path settingsFile, QWidget* parent = nullptr,
               const std::array<std::string, 3>& names = {});

    KeyAssignment& logic() { return m_logic; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void refresh();
    void controllerEvent(const ControllerEvent& e);
    void accept() override;

    Dialogs& m_dialogs;
    std::filesystem::path m_file;
    KeyAssignment m_logic;
    std::array<QPushButton*, 9> m_keyBoxes{};        // TextTouche_0..8, player by player
    std::array<QLabel*, 3> m_controllerNames{};      // LabelManette_0..2
    std::array<QPushButton*, 3> m_chooseButtons{};   // CommandManette_0..2
    std::array<QPushButton*, 3> m_releaseButtons{};  // CommandRetirer_0..2
    std::array<QLabel*, 9> m_lights{};               // LabelEssai_0..8
    QLabel* m_litText = nullptr;                     // LabelEssai
};

}  // namespace vornel
