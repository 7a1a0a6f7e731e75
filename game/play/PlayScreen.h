#pragma once
// What the play window shows, control by control: the engine changes this
// model and the window draws it. Geometry is in twips.

#include <array>
#include <string>

#include "Ranking.h"

namespace vornel {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kAnswerBack{255, 255, 192};         // answer boxes
inline constexpr Rgb kCorrectAnswerBack{255, 255, 128};  // the correct answer once judged

// Geometry of the percentage bars and of the time bar, in twips.
inline constexpr double kBarBaseline = 6210;
inline constexpr double kBarFullHeight = 5250;
inline constexpr double kBarFullTop = 960;
inline constexpr double kTimeBarWidth = 4815;

// The controls of one player's column.
struct PlayerColumn {
    // LabelJoueurNom, LabelJoueurREP, ShapeJoueur, PictureBack, PictureBarre,
    // TextNomBarre and LabelPourcentage are shown together.
    bool visible = false;
    std::string labelJoueurNom;
    std::string labelJoueurREP;  // "*" while answered, then the answer number
    int shapeBorderWidth = 2;    // 6 during the answer window
    double barHeight = 0;        // PictureBarre, twips
    double barTop = kBarBaseline;
    std::string textNomBarre;
    std::string labelPourcentage;

    // Betting mode: points, and the result row "1 x 2 = 2".
    bool pointsPariVisible = false;
    std::string labelPointsPari;  // "+3", "0", "−4"
    bool pointsNegative = false;
    std::string labelPointRep;
    bool pointRepVisible = false;
    bool multVisible = false;  // LabelMult, "x"
    std::string labelCoef;
    bool coefVisible = false;
    bool egaleVisible = false;  // LabelEgale, "="
    std::string labelResultat;
    bool resultatVisible = false;
};

struct PlayScreen {
    std::string labelNBQuest = "Question :";
    std::string labelAuteur;
    std::string textQuestion;
    std::array<std::string, 3> textRep;
    std::array<Rgb, 3> textRepBack{kAnswerBack, kAnswerBack, kAnswerBack};
    std::array<bool, 3> textRepBold{};
    std::array<bool, 3> labelNumRepBold{};
    // Answer 3 and its number: hidden for a question of two answers.
    bool thirdAnswerVisible = true;
    std::string textExplication;
    bool textExplicationVisible = false;

    // ImageQuestion: the picture file of the question and its size code
    // (0 own size, 1..3 stretched 1.5, 2 and 3 times).
    bool imageVisible = false;
    std::string imageFile;
    int imageSizeCode = 0;

    std::string labelMSG;
    bool labelMSGVisible = true;
    std::string labelTheme;
    bool labelThemeVisible = true;

    bool shape1Visible = false;  // the time bar
    double shape1Width = kTimeBarWidth;
    // LabelEtat: whether answers are taken ("Attendez le signal…" while the
    // question is typed, "Temps écoulé" with who did not answer).
    std::string labelEtat;

    // The end of the game: the ranking screen with "Rejouer" and "Menu".
    bool rankingVisible = false;
    RankingScreen ranking;
    // A help screen over the game (keys, betting); the game waits meanwhile.
    bool helpVisible = false;
    std::string helpTitle, helpText;

    bool commandPariVisible = false;
    std::array<PlayerColumn, 3> columns;
};

}  // namespace vornel
