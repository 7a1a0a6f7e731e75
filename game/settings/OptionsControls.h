#pragma once
// The controls of the options window as plain values: the logic reads and
// changes these, the window shows them and writes the user's edits back.

#include <array>
#include <cstddef>
#include <string>

namespace vornel {

struct OptionsControls {
    struct ThemeBox {
        std::string caption;
        bool visible = true;
        bool ticked = true;
    };

    // The state of every control when the window loads.
    OptionsControls();

    std::array<ThemeBox, 9> checkThemes;   // CheckThemes(0..8)
    std::array<std::string, 9> labelTheme; // LabelTheme(0..8): questions per theme
    std::string labelTotal;                // LabelTotal
    int optionAffTexte = 1;                // OptionAffTexte: 0 no time limit, 1 limited time
    int answerMs = 20000;                  // TextDelaiRep: the answer time, shown in seconds
    bool delayEnabled = false;             // TextDelaiRep enabled
    int comboVitesse = 1;                  // ComboVitesse: typing speed 0 slow, 1 normal, 2 fast
    std::array<bool, 2> checkAmbiance{};   // "Aucun son", "Aucune musique"
    bool checkMessage = true;              // "Pas de messages Conseil"
    bool checkBonus = false;               // "Désactiver les bonus"
    bool checkEDIT = false;                // editor button of the main menu allowed
    std::string label5;                    // active bank
    bool checkFileActif = false;           // "Fichier par défaut"
    std::string textPasse1, textPasse2;    // new password and its confirmation
    std::string text1;                     // welcome message of the main menu
    // The class game (Frame6): port, maximum of pupils, answer time in
    // seconds, as typed.
    std::string textPortClasse, textJoueursMax, textTempsClasse;
};

// Fixed texts of the options window.
namespace options_text {
inline constexpr const char* kCaption = "Options de Vornel";
inline constexpr const char* kLabel2 = "- OPTIONS DE JEU -";
inline constexpr const char* kFrame1 = "Personnalisation des thèmes de jeu";
inline constexpr const char* kThemeCaptions[9] = {
    "Littérature / B.D.", "Cinéma / T.V.", "Arts / Musiques",
    "Sports", "Histoire / Géographie", "Sciences et nature",
    "Justice / Droits et devoirs", "Actualité / Société", "Divers"};
inline constexpr const char* kFrame3 = "Temps de réponse aux questions";
inline constexpr const char* kOptionAffTexte[2] = {"Pas de limite de temps", "Temps limité à\u00A0:"};
inline constexpr const char* kLabel7 =
    "Le signal sonore s'étale sur ce temps, compté une fois la question et les réponses affichées.";
inline constexpr const char* kSecondsSuffix = " s";
inline constexpr const char* kLabelVitesse = "Vitesse d'affichage\u00a0:";
inline constexpr const char* kComboVitesse[3] = {"lente", "normale", "rapide"};
inline constexpr const char* kFrame2 = "Paramètres ";
inline constexpr const char* kCheckAmbiance[2] = {"Aucun son", "Aucune musique"};
inline constexpr const char* kMusicTip = "Relancez Vornel pour que cette modification soit prise en compte.";
inline constexpr const char* kCheckMessage = "Pas de messages Conseil";
inline constexpr const char* kLabel1 =
    "Il faut quitter et redémarrer Vornel pour que les nouveaux paramètres du son soient pris en compte.";
inline constexpr const char* kCheckBonus = "Désactiver les bonus";
inline constexpr const char* kCheckEDIT = "Autoriser l'accès au bouton d'édition des questions du menu d'accueil";
inline constexpr const char* kFrame5 = "Choix du fichier de questions";
inline constexpr const char* kCheckFileActif = "Fichier par défaut";
inline constexpr const char* kLabelBankStays = "Gardé jusqu'au prochain changement.";
inline constexpr const char* kBoutFile = "&Fichier de questions…";
inline constexpr const char* kFrame4 = "Protection des options par mot de passe";
inline constexpr const char* kLabel3 = "Mot de passe\u00A0:";
inline constexpr const char* kLabel4 = "Confirmation\u00A0:";
inline constexpr const char* kLabel6 =
    "Personnalisation du message du menu principal de Vornel (lycée, message d'accueil…)";
inline constexpr const char* kText1 = "Le jeu Zibrel aux mille et une questions";
inline constexpr const char* kCommandQuit = "&Retour au menu principal";
inline constexpr const char* kFrame6 = "Jeu en classe (téléphones)";
inline constexpr const char* kLabelPortClasse = "Port\u00a0:";
inline constexpr const char* kLabelJoueursMax = "Élèves au plus\u00a0:";
inline constexpr const char* kLabelTempsClasse = "Temps de réponse (s, 0\u00a0: sans limite)\u00a0:";
inline constexpr const char* kCommandEffacerScores = "Effacer les meilleurs scores";
inline constexpr const char* kTotalTitle = "Nombre total de questions\u00A0:";

inline constexpr const char* kMsgPasswordsDiffer =
    "La saisie du mot de passe a échoué, car les deux mots de passe saisis étaient différents.";
inline constexpr const char* kMsgProtected = "LES OPTIONS SONT MAINTENANT PROTÉGÉES PAR UN MOT DE PASSE\u00A0!";
inline constexpr const char* kMsgWrongPassword = "Mot de passe incorrect\u00A0!";
inline constexpr const char* kClearScoresTitle = "Effacer les meilleurs scores";
inline constexpr const char* kMsgClearScores =
    "Effacer tous les noms et les scores du tableau des meilleurs scores\u00A0? Ils ne pourront pas être "
    "retrouvés.";
inline constexpr const char* kMsgCannotSave =
    "Les options n'ont pas pu être enregistrées\u00A0: le fichier options.prm ne peut pas être écrit.";
}  // namespace options_text

// Limits of the boxes.
inline constexpr int kPasswordLength = 8;
inline constexpr int kWelcomeLength = 66;
inline constexpr std::size_t kDefaultBankLength = 12;
inline constexpr int kDelayMin = 10, kDelayMax = 32000, kDelayDefault = 60;
inline constexpr int kDelaySmallStep = 10, kDelayLargeStep = 30;

inline OptionsControls::OptionsControls() {
    for (int i = 0; i < 9; ++i) {
        checkThemes[i].caption = options_text::kThemeCaptions[i];
        checkThemes[i].ticked = i != 1;
    }
    text1 = options_text::kText1;
}

}  // namespace vornel
