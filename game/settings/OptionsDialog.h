#pragma once
// The options window "Options de Vornel": shows OptionsControls, writes the
// user's edits back and forwards the events to Options. Made when the
// window is shown; closed (and deleted) when the logic unloads it. A dialog
// of the main menu, modal to it; Enter presses "&Retour au Menu principal",
// Escape does nothing (there is no cancel).
//
// Window objectName `FormOPTIONS`; its controls keep their historical objectNames, which tools
// that drive the running program look for: Frame1 to Frame5, CheckThemes_i, LabelTheme_i,
// LabelTotal, LabelTotalTitre, OptionAffTexte_i, VScrollDelaiREP, TextDelaiRep, CheckAmbiance_i,
// CheckBonus, CheckMessage, CheckEDIT, CheckFileActif, BoutFile, Text1, TextPasse1, TextPasse2,
// CommandTouches, CommandQuit, Image1, Label1 to Label7 (`_i`: one per index, from 0); the class
// game's Frame6 with TextPortClasse, TextJoueursMax and TextTempsClasse.

#include <QDialog>

#include "Options.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QComboBox;
class QDoubleSpinBox;

namespace vornel {

// A password box of the game (the main menu's lock and the options window's
// two boxes): every character typed is shown as "*".
void makePasswordBox(QLineEdit& box);

class OptionsDialog : public QDialog, public OptionsView {
    Q_OBJECT
public:
    OptionsDialog(Options& logic, Dialogs& dialogs, QWidget* parent = nullptr);
    ~OptionsDialog() override;

    Options& logic() { return m_logic; }

    // OptionsView
    void refresh() override;
    void closeWindow() override;
    void openChooser(BankChooserCaller& caller) override;

    // Escape: nothing to cancel, the window stays.
    void reject() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void buildClassFrame();

    Options& m_logic;
    Dialogs& m_dialogs;
    bool m_closing = false;
    bool m_built = false;

    QCheckBox* m_checkThemes[9] = {};
    QLabel* m_labelTheme[9] = {};
    QLabel* m_labelTotal = nullptr;
    QRadioButton* m_optionAffTexte[2] = {};
    QDoubleSpinBox* m_textDelaiRep = nullptr;  // the answer time in seconds
    QComboBox* m_comboVitesse = nullptr;
    QCheckBox* m_checkAmbiance[2] = {};
    QCheckBox* m_checkMessage = nullptr;
    QCheckBox* m_checkBonus = nullptr;
    QCheckBox* m_checkEDIT = nullptr;
    QLabel* m_label5 = nullptr;
    QCheckBox* m_checkFileActif = nullptr;
    QPushButton* m_boutFile = nullptr;
    QLineEdit* m_textPasse1 = nullptr;
    QLineEdit* m_textPasse2 = nullptr;
    QLineEdit* m_text1 = nullptr;
    QPushButton* m_commandQuit = nullptr;
    QLineEdit* m_textPortClasse = nullptr;
    QLineEdit* m_textJoueursMax = nullptr;
    QLineEdit* m_textTempsClasse = nullptr;
};

}  // namespace vornel
