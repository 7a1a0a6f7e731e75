#pragma once
// The main menu window: the controls of the players' choices, shown from
// MainMenuControls and forwarded to the MainMenu logic. Decoration,
// animations and side launches are laid on top of it through the timers,
// placeControls and the objectNames of its controls.
//
// Window objectName `FormMAIN`; its controls keep their historical objectNames, which tools that
// drive the running program look for: Frame1 to Frame3, OptionNbJoueurs_i, LabelNom_i,
// TextNomJoueur_i, OptNbQUESTION_i, VScroll1, TextNBquestPERSO, ComboThemes, CheckPari,
// LabelScore_i, Label1, Label2, Label6, LabelBanque, TextPasse, CommandRUN, CommandOptions, CommandEdit; the
// decoration of PresentationLayer adds its own (`_i`: one per index, from 0).

#include <QPointer>
#include <QWidget>

#include <memory>

#include "OptionsDialog.h"
#include "MainMenu.h"
#include "PlatformQt.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace vornel {

class PresentationLayer;

class MainMenuWindow : public QWidget, public MenuView {
    Q_OBJECT
public:
    MainMenuWindow(GameSetup& setup, GameOptions& options, LauncherValues& values, Services& services,
             Options& optionsLogic, QWidget* parent = nullptr);
    ~MainMenuWindow() override;

    // Runs the start sequence for a screen of that size in pixels.
    void load(int screenWidth, int screenHeight);

    MainMenu& menu() { return *m_menu; }
    Services& services() { return m_services; }
    Options& optionsLogic() { return m_optionsLogic; }
    // The options window while it is shown.
    OptionsDialog* optionsDialog() const { return m_optionsDialog; }

    // Places every control at its designed position, Left and Top of the
    // window's own controls multiplied by the scales (frames carry their
    // controls along).
    void placeControls(double xScale, double yScale);

    // The presentation's timers: baby animation (200 ms), star and scrolling
    // message (100 ms). They are made stopped and without a handler.
    QtTimer& timerGIF() { return m_timerGIF; }
    QtTimer& timerEtoile() { return m_timerEtoile; }
    QtTimer& timerScroll() { return m_timerScroll; }
    // The decoration, animations, help line, side launches and tips window.
    PresentationLayer& presentation() { return *m_presentation; }

    // MenuView
    void refresh() override;
    void adapteEcran() override;
    void showOptionsWindow() override;
    void restartScroll() override;
    void startTipsTimer() override;
    void startGame() override;

signals:
    // The game is prepared: the caller unloads this window and opens the
    // play window.
    void gameRequested();

private:
    void build();

    GameSetup& m_setup;
    LauncherValues& m_values;
    Services& m_services;
    Options& m_optionsLogic;
    std::unique_ptr<MainMenu> m_menu;
    QPointer<OptionsDialog> m_optionsDialog;
    bool m_built = false;

    QtTimer m_timerGIF, m_timerEtoile, m_timerScroll;

    QLabel* m_label6 = nullptr;
    QRadioButton* m_optionNbJoueurs[4] = {};
    QLineEdit* m_textNomJoueur[3] = {};
    QRadioButton* m_optNbQuestion[4] = {};
    QLineEdit* m_textNBquestPERSO = nullptr;
    QScrollBar* m_vscroll1 = nullptr;
    QComboBox* m_comboThemes = nullptr;
    QCheckBox* m_checkPari = nullptr;
    QLabel* m_labelBanque = nullptr;
    QLabel* m_labelNom[6] = {};
    QLabel* m_labelScore[6] = {};
    QPushButton* m_commandRUN = nullptr;
    QPushButton* m_commandOptions = nullptr;
    QPushButton* m_commandEdit = nullptr;
    QLabel* m_labelPasse = nullptr;
    QLineEdit* m_textPasse = nullptr;
    std::unique_ptr<PresentationLayer> m_presentation;
};

}  // namespace vornel
