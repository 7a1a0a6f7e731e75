#pragma once
// Fixed texts of the main menu's presentation: help line, scrolling
// message, side-launch captions and the web address.

namespace vornel {

// The scrolling message; 20 spaces go before it when it scrolls.
inline constexpr const char* kScrollMessage =
    "Vornel est fourni avec un éditeur de questions entièrement paramétrable.... Passez par les OPTIONS "
    "pour choisir les 450 questions de CINEMA ou les 200 questions sur l 'informatique. ";
inline constexpr int kScrollLeadingSpaces = 20;
inline constexpr int kScrollWindow = 30;  // characters shown at once

// The game's web site: shown on the button, opened in the browser.
inline constexpr const char* kWebAddress = "www.vornel.fr";
inline constexpr const char* kWebUrl = "https://www.vornel.fr";
inline constexpr const char* kWebButtonPrefix = "&Site Internet : ";

inline constexpr const char* kEditorButtonCaption = "&Editeur de questions";
inline constexpr const char* kQuitButtonCaption = "&Quitter";
inline constexpr const char* kSurpriseCaption = "Coucou! c'est moi...";

// Who wrote and who corrected the questions of the delivered bank.
inline constexpr const char* kCredits =
    "Questions de la base livrée écrites par l'équipe Vornel, "
    "relues et corrigées par les bénévoles du projet Vornel.";

// Help line texts.
inline constexpr const char* kHelpFrame1 =
    "Choisissez le nombre de joueurs et indiquez les noms de chaque joueur (10 caractères maxi.)";
inline constexpr const char* kHelpFrame2 =
    "Vous pouvez définir le nombre de questions posées avec l'option PERSONNALISE";
inline constexpr const char* kHelpFrame3 =
    "Les scores ne sont enregistrés que sur un choix de 50 questions minimum sur TOUS LES THEMES";
inline constexpr const char* kHelpCommandRUN =
    "Démarrer une partie à partir des thèmes  et du nombre de questions choisis. Pour être questionné sur "
    "plusieurs thèmes de votre choix, allez dans OPTIONS et cochez les thèmes choisis et activez le CHOIX "
    "PERSONNALISE dans la liste des thèmes du menu principal ";
inline constexpr const char* kHelpCommandOptions = "Personnalisez les thèmes et les paramètres de jeu.";
inline constexpr const char* kHelpCommandQuit = "Oserez vous quitter lâchement ce magnifique jeu?";
inline constexpr const char* kHelpCommand1 =
    "Retrouvez la communauté VORNEL sur internet et venez charger la dernière version du jeu; Envoyez moi "
    "un Email ou signez le livre d'or des utilisateurs de VORNEL; participez au forum sur les jeux de "
    "questions.";
inline constexpr const char* kHelpCheckPari =
    "Faites vos paris sur le thème annoncé en tentant de multiplier vos points par 2 ou 3 si votre réponse "
    "est juste mais attention si la réponse est fausse, la perte sera importante!";
inline constexpr const char* kHelpImage3 =
    "Une expérience HALLUCINANTE!! Cliquez et regarder le centre de l'écran pendant 30 secondes, "
    "détournez ensuite le regard... Etrange non??";
inline constexpr const char* kHelpImage4 =
    "Cliquez et bouger la souris très lentement à partir du centre... Quel voyage!!....";

// Tips window.
inline constexpr const char* kTipsCaption = "Vornel Info";
inline constexpr const char* kTipsHeading = "Le saviez vous ?";
inline constexpr const char* kTipsNextCaption = ">>";
inline constexpr const char* kTipsOkCaption = "&OK";

}  // namespace vornel
