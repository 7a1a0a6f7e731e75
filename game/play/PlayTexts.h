#pragma once
// The fixed texts of the play window. Line breaks are carriage returns.

#include <string>
#include <vector>

#include "GameSetup.h"
#include "PlayRules.h"

namespace vornel {

// Message boxes without a title of their own carry the program's name.
inline constexpr const char* kPlayTitle = kGameTitle;
inline constexpr const char* kPlayCaption = "Fenêtre de jeu de VORNEL";
inline constexpr const char* kKeysTitle = "Touches pour jouer";
inline constexpr const char* kPariHelpTitle = "Aide de jeu";
inline constexpr const char* kAbandonTitle = "Abandon";
inline constexpr const char* kAbandonQuestion = "Êtes-vous sûr(e) de vouloir abandonner la partie en cours\u00A0?";
inline constexpr const char* kStartPrompt = "Appuyez sur la barre ESPACE pour démarrer la partie";
inline constexpr const char* kNextPrompt = "Appuyez sur ESPACE pour passer à la question suivante";
inline constexpr const char* kLastPrompt = "Appuyez sur ESPACE pour terminer la partie";
inline constexpr const char* kAnonymousAuthor = "Anne Onyme";
inline constexpr const char* kBetAnnounce = "Faites vos paris sur le thème\u00A0: ";
inline constexpr const char* kBetInstruction = "Misez 1, 2 ou 3 avec vos touches";
inline constexpr const char* kWaitSignal = "Attendez le signal…";
inline constexpr const char* kTimeUp = "Temps écoulé";
inline constexpr const char* kNoAnswerBy = " — sans réponse\u00a0: ";
// The ranking screen and its buttons.
inline constexpr const char* kGameOver = "Partie terminée\u00A0!";
inline constexpr const char* kRankingByPercentage = "Bonnes réponses";
inline constexpr const char* kRankingByPoints = "Points du mode PARI";
inline constexpr const char* kReplayCaption = "&Rejouer";
inline constexpr const char* kMenuCaption = "&Menu";
inline constexpr const char* kCloseHelpCaption = "&Fermer";
inline constexpr const char* kNoDeckMessage =
    "Aucune question n'a pu être lue dans le fichier de travail BASE.TMP\u00A0: la partie ne peut pas "
    "commencer.\rVérifiez le fichier de questions choisi dans les options, puis relancez une partie.";
inline constexpr const char* kScoresNotSavedMessage =
    "Les meilleurs scores de cette partie n'ont pas pu être enregistrés\u00A0: le fichier options.prm ne "
    "peut pas être écrit.\rVérifiez que le dossier du programme n'est pas protégé en écriture.";

// `names` are the trimmed names of the taking part players (1 to 3);
// `phrases` say how each answers when it is not with the standard keys
// ("les touches A, Z, E du clavier"), empty for the standard keys.
std::string welcomeMessage(const std::vector<std::string>& names,
                           const std::vector<std::string>& phrases = {});
std::string keysMessage(const std::vector<std::string>& names, const std::vector<std::string>& phrases = {});
std::string pariHelpMessage();

}  // namespace vornel
