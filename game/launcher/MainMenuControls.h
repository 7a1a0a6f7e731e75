#pragma once
// The controls of the main menu that the menu's logic drives, as plain
// values: the logic reads and changes these, the window shows them and
// writes the players' edits back.

#include <array>
#include <string>
#include <vector>

namespace vornel {

struct MainMenuControls {
    struct NameBox {
        std::string text;
        bool visible = false;
    };
    struct ComboEntry {
        std::string text;
        int theme = -1;  // theme number carried by a one-theme entry
    };

    MainMenuControls() { textNomJoueur[0].visible = true; }

    bool enabled = true;                  // the window accepts input
    int optionNbJoueurs = 0;              // OptionNbJoueurs: selected index
    std::array<NameBox, 3> textNomJoueur; // TextNomJoueur(0..2)
    int optNbQuestion = 1;                // OptNbQUESTION: selected index
    std::string textNBquestPERSO = "10";  // TextNBquestPERSO
    int vscroll1 = 10;                    // VScroll1
    bool persoEnabled = false;            // TextNBquestPERSO and VScroll1 enabled
    std::vector<ComboEntry> comboThemes;  // ComboThemes
    int comboIndex = -1;                  // selected entry, -1 for none
    bool checkPari = false;               // CheckPari ticked
    std::string checkPariCaption = "Mode PARI Désactivé";
    bool checkPariBold = false;
    std::array<std::string, 6> labelNom;  // LabelNom(0..5)
    std::array<std::string, 6> labelScore;  // LabelScore(0..5)
    std::string label6;                   // welcome message
    std::string labelBanque;              // the bank in use and its size
    std::string textPasse;                // password entry
    bool textPasseVisible = false;
    bool commandEditVisible = false;      // the editor button
};

// Fixed texts of the main menu.
namespace menu_text {
inline constexpr const char* kFrame1 = "Nombre de joueurs (1 à 3)";
// The fourth choice: the whole class plays on its phones (no names here).
inline constexpr const char* kOptionNbJoueurs[4] = {"1 joueur", "2 joueurs", "3 joueurs",
                                                   "Toute la classe (téléphones)"};
inline constexpr const char* kLabel1 = "Noms des joueurs";
inline constexpr const char* kFrame2 = "Nombre de questions (10 à 100)";
inline constexpr const char* kOptNbQuestion[4] = {"Farniente\u00A0: 20 questions", "Défi\u00A0: 50 questions",
                                                  "Méga Défi\u00A0: 100 questions", "Personnalisé\u00A0:"};
inline constexpr const char* kLabel2 = "Choix des thèmes ";
inline constexpr const char* kComboTip =
    "Choisissez un thème, une sélection de thèmes paramétrés dans le menu Options ou Tous les thèmes sur "
    "lesquels les questions vous seront posées.";
inline constexpr const char* kPariOff = "Mode PARI Désactivé";
inline constexpr const char* kPariOn = "Mode PARI Activé";
inline constexpr const char* kFrame3 = "Meilleurs scores sur 50 questions ";
inline constexpr const char* kCommandRUN = "&DÉMARRER UNE PARTIE";
inline constexpr const char* kCommandOptions = "&Options";
inline constexpr const char* kCommandEdit = "&Éditeur de questions";
inline constexpr const char* kLabelPasse = "Mot de passe des options\u00A0:";
inline constexpr const char* kBankPrefix = "Banque\u00A0: ";
inline constexpr const char* kAllThemes = "TOUS LES THÈMES";
inline constexpr const char* kPersonalChoice = "CHOIX PERSONNALISÉ";

inline constexpr const char* kMsgNames = "Merci de saisir le nom de chaque joueur.";
inline constexpr const char* kMsgCannotPrepare =
    "Impossible de préparer la partie\u00A0: le fichier BASE.TMP ne peut pas être écrit dans le dossier du programme.";
inline constexpr const char* kMsgCannotReset =
    "Impossible de remettre les options à zéro\u00A0: le fichier options.prm ne peut pas être supprimé.";
}  // namespace menu_text

inline constexpr int kNameLength = 10;
inline constexpr int kCustomMin = 10, kCustomMax = 95, kCustomSmallStep = 5, kCustomLargeStep = 10;
inline constexpr int kQuestionCounts[3] = {20, 50, 100};

}  // namespace vornel
