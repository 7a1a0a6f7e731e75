#pragma once
// The editor's state, shared by all the editor's windows, and what its main
// window shows. Plain values: the window draws EditorDisplay and writes the
// user's edits back into it; the procedures of Editor work on both.

#include <array>
#include <cstdint>
#include <string>

#include "BankFiles.h"

namespace vornel {

// Record numbers are signed 16-bit: the editor never shows a sheet past this.
inline constexpr int kMaxSheetNumber = 32767;

struct EditorState {
    // File name of the open bank, without folder ("BASE.QZB").
    std::string NomFichier = kDefaultBank;
    // Number of the question shown on the sheet (1-based, at most 32767).
    int NumFiche = 0;
    // Number of questions: the bank's record count when it is opened, then
    // +1 for a new question and -1 for a delete.
    int NbFiches = 0;
    // Questions of each theme 0..8, counted when the bank is opened.
    std::array<int, 9> CompteTheme{};
    // Media name and kind of the sheet being edited.
    std::string FileMediaFiche;
    std::int16_t TypeMediaFiche = 0;
};

// Background colours of the sheet's boxes.
enum class BoxColour { LightGreen, LightYellow, LightViolet };
struct Rgb {
    int r, g, b;
};
constexpr Rgb rgbOf(BoxColour c) {
    switch (c) {
        case BoxColour::LightGreen: return {192, 255, 192};
        case BoxColour::LightYellow: return {255, 255, 192};
        case BoxColour::LightViolet: return {255, 192, 255};
    }
    return {255, 255, 255};
}

// Limits of the boxes (characters the user may type).
inline constexpr int kQuestionBoxLength = 163;
inline constexpr int kAnswerBoxLength = 50;
inline constexpr int kCommentBoxLength = 200;
inline constexpr int kAuthorBoxLength = 5;
inline constexpr int kThemeBoxLength = 27;

// What the main window EditorWindow shows, control by control. Member names are
// the controls' names; the window copies them onto its widgets.
struct EditorDisplay {
    std::string LabelFichier;

    // The sheet (frame "Fiche de question").
    std::string TextQuestion;
    std::array<std::string, 3> TextReponse;
    std::string TextExplic;
    std::array<bool, 3> OptionBonneReponse{};
    std::array<BoxColour, 3> TextReponseColour{BoxColour::LightGreen, BoxColour::LightGreen,
                                               BoxColour::LightGreen};
    bool CheckMarquage = false;
    std::string TextAuteur;
    std::string TextAffNumero;
    std::string TextNbFiche;
    // TextQuestion, TextReponse (0-2), OptionBonneReponse (0-2), TextExplic.
    bool sheetBoxesVisible = true;
    // Dernier, Premier, Suivant, Précédent and Supprimer.
    bool navigationEnabled = true;

    // Theme choice (Frame1): the selected option (-1 when none), captions,
    // visibility and bold captions; counts of the opening.
    int Theme = -1;
    std::array<std::string, 9> ThemeCaption;
    std::array<bool, 9> ThemeVisible{};
    std::array<bool, 9> ThemeBold{};
    std::array<std::string, 9> LabelTheme;
    std::string LabelTotal;
    bool Frame1Visible = true;

    // Theme editor (FrameThemes).
    bool FrameThemesVisible = false;
    std::array<std::string, 9> ThemeEdit;
    std::array<bool, 9> ThemeEditEnabled{true, false, false, false, false, false, false, false, false};

    // Media area. The picture itself (ImageMedia) is drawn by the window
    // through EditorView.
    bool Command3Visible = false;
    std::string Command3Caption;  // "U" sound, "µ" picture or video
    bool LabelMediaVisible = false;
    bool LabelFileMediaVisible = false;
    std::string LabelFileMedia;
    bool Frame4Visible = false;
    int OptionImage = 0;  // selected picture size 0..3
    std::string Command7Caption = "&Voir l'image";

    // The help line.
    std::string Aide;
};

}  // namespace vornel
