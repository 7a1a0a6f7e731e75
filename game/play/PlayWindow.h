#pragma once
// The play window: a thin Qt window over PlayGame. It forwards the typed
// characters, the timer ticks and the button clicks to the engine and
// draws the engine's screen model. Geometry is designed for 1024 x 768 and
// scales with the window.
//
// Window objectName `FormJEU`; its controls keep their historical objectNames, which tools that
// drive the running program look for: TextQuestion, TextRep_i, LabelNumRep_i, TextExplication,
// LabelTheme, LabelAuteur, LabelNBQuest, LabelMSG, ImageQuestion, Frame1, Shape1, Text1, Label2,
// LabelJoueurNom_i, LabelJoueurREP_i, LabelPourcentage_i, ShapeJoueur_i, PictureBack_i,
// PictureBarre_i, TextNomBarre_i, LabelPointsPari_i, LabelCoef_i, LabelMult_i, LabelEgale_i,
// LabelPointRep_i, LabelResultat_i, Command3, CommandPari, CommandQuit; timers TimerQuestion,
// TimerJingle, TimerMSG, TimerPari (`_i`: one per index, from 0).

#include <QPixmap>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "ControllerAssignments.h"
#include "GameOptions.h"
#include "GameSetup.h"
#include "PlatformQt.h"
#include "PlayGame.h"
#include "PlayLayout.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vornel {

class PlayWindow : public QWidget, private PlayView {
    Q_OBJECT
public:
    // Draws the deck from BASE.TMP in the working directory (the program
    // folder) and deletes it. The caller shows the window; the welcome
    // message follows once it is shown.
    PlayWindow(GameSetup& setup, GameOptions& options, Services& services, QWidget* parent = nullptr);
    ~PlayWindow() override;

    PlayGame& game() { return *m_game; }

signals:
    // The game has ended or was abandoned; the window is closed. Emitted
    // once, from the event loop: the receiver may delete the window.
    void closed();
    // The window has just shown a change of the game (after a tick, a key...).
    void refreshed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // PlayView
    void refresh() override;
    void paintNow() override;
    void focusAfterAnswer(bool noTimeLimit) override;
    void closeWindow() override;

    struct Column {
        QFrame* shape = nullptr;        // ShapeJoueur
        QLabel* nom = nullptr;          // LabelJoueurNom
        QLabel* rep = nullptr;          // LabelJoueurREP
        QFrame* back = nullptr;         // PictureBack
        QFrame* barre = nullptr;        // PictureBarre
        QLabel* nomBarre = nullptr;     // TextNomBarre
        QLabel* pourcentage = nullptr;  // LabelPourcentage
        QLabel* pointsPari = nullptr;   // LabelPointsPari
        QLabel* pointRep = nullptr;     // LabelPointRep
        QLabel* mult = nullptr;         // LabelMult
        QLabel* coef = nullptr;         // LabelCoef
        QLabel* egale = nullptr;        // LabelEgale
        QLabel* resultat = nullptr;     // LabelResultat
        int borderWidth = -1;
    };
    // A control and its place on the 1024 x 768 design (relative to its
    // parent), with its font size in pixels.
    struct Placed {
        QWidget* widget;
        QRect rect;
        int fontPx;
        bool right = false;  // kept at the same distance from the right edge
    };

    // The players' keys and controllers from the settings file, and the
    // controllers' events during the game.
    void setUpInputs();
    void controllerEvent(const ControllerEvent& e);
    void buildControls();
    QLabel* addLabel(QWidget* parent, const char* name, QRect rect, int fontPx, bool bold = false);
    void place(QWidget* widget, QRect rect, int fontPx);
    void relayout();
    void layoutBars();
    // The question area (question, answers, picture, time bar, explanation,
    // announcement) as PlayLayout says for the window and the picture.
    void layoutQuestionArea();
    void loadPicture();
    QRect toWindow(const Box& b) const;
    void buildOverlays();
    void showRanking();
    void showHelp();
    QString announcementText() const;
    void layoutBetRow(Column& c, std::size_t column);
    void setBold(QWidget* widget, bool bold);
    void fitText(QLabel* label, int fontPx, int margin);
    void setWrapped(QLabel* label, const std::string& text, int fontPx, int minFontPx = 8);
    void fitWrapped(QLabel* label, int fontPx, int minFontPx = 8);
    int px(double v) const;

    QtTimer m_timerQuestion, m_timerJingle, m_timerMSG, m_timerPari;
    std::unique_ptr<PlayGame> m_game;

    QLabel* m_labelNBQuest = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_labelAuteur = nullptr;
    QLabel* m_textQuestion = nullptr;
    std::array<QLabel*, 3> m_textRep{};
    std::array<QLabel*, 3> m_labelNumRep{};
    std::array<Rgb, 3> m_repBack{};
    QLabel* m_textExplication = nullptr;
    QLabel* m_imageQuestion = nullptr;
    QLabel* m_labelMSG = nullptr;
    QLabel* m_labelTheme = nullptr;
    QGroupBox* m_frame1 = nullptr;
    QFrame* m_shape1 = nullptr;
    QPushButton* m_commandQuit = nullptr;
    QPushButton* m_command3 = nullptr;
    QPushButton* m_commandPari = nullptr;
    QLineEdit* m_text1 = nullptr;
    QLabel* m_labelEtat = nullptr;
    // The ranking screen and the help screen, over the play window.
    QFrame* m_frameClassement = nullptr;
    QLabel* m_labelClassementTitre = nullptr;
    std::array<QLabel*, 3> m_podium{};
    QLabel* m_labelClassement = nullptr;
    QPushButton* m_commandRejouer = nullptr;
    QPushButton* m_commandMenu = nullptr;
    QFrame* m_frameAide = nullptr;
    QLabel* m_labelAideTitre = nullptr;
    QLabel* m_labelAide = nullptr;
    QPushButton* m_commandFermer = nullptr;
    bool m_rankingShown = false;
    std::array<Column, 3> m_columns;
    KeyMap m_keys;
    ControllerAssignments m_controllers;

    std::vector<Placed> m_placed;
    double m_scale = 1.0;
    QPixmap m_background;
    QPixmap m_backgroundScaled;
    QPixmap m_picture;
    std::string m_pictureFile;
    bool m_pictureTried = false;
    PlayLayout m_layout;
    ScoreColumns m_scoreColumns = scoreColumns(3);
    QSize m_pictureShown;  // the size the picture was last scaled to
    QString m_layoutKey;   // the picture the question area was laid out for
    bool m_welcomed = false;
    bool m_closedEmitted = false;
};

}  // namespace vornel
