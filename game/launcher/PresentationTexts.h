#pragma once
// Fixed texts of the main menu's presentation: help line, scrolling
// message, side-launch captions and the web address.

namespace vornel {

// The scrolling message; 20 spaces go before it when it scrolls.
inline constexpr const char* kScrollMessage =
    "Vornel est fourni avec un éditeur de questions entièrement paramétrable… Passez par les OPTIONS "
    "pour choisir les 450 questions de CINÉMA ou les 200 questions sur l'informatique. ";
inline constexpr int kScrollLeadingSpaces = 20;
inline constexpr int kScrollWindow = 30;  // characters shown at once

// The game's web site: shown on the button, opened in the browser.
inline constexpr const char* kWebAddress = "www.vornel.fr";
inline constexpr const char* kWebUrl = "https://www.vornel.fr";
inline constexpr const char* kWebButtonPrefix = "&Site Internet\u00A0: ";
// Told when no browser could be started for the site.
inline constexpr const char* kWebFailedTitle = "Site Internet";
inline constexpr const char* kWebFailedText =
    "Aucun navigateur n'a pu être ouvert. Adresse du site\u00A0: www.vornel.fr";

inline constexpr const char* kEditorButtonCaption = "&Éditeur de questions";
// Told when the editor could not be started.
inline constexpr const char* kEditorFailedTitle = "Éditeur de questions";
inline constexpr const char* kEditorFailedText =
    "L'éditeur n'a pas pu être lancé\u00A0: vorneleditor est introuvable dans le dossier du programme ou "
    "ne peut pas y être exécuté.";
inline constexpr const char* kQuitButtonCaption = "&Quitter";
inline constexpr const char* kSurpriseCaption = "Coucou\u00A0! C'est moi…";

// Who wrote and who corrected the questions of the delivered bank.
inline constexpr const char* kCredits =
    "Questions de la base livrée écrites par l'équipe Vornel, "
    "relues et corrigées par les bénévoles du projet Vornel.";

// Help line texts.
inline constexpr const char* kHelpFrame1 =
    "Choisissez le nombre de joueurs et indiquez le nom de chaque joueur (10 caractères au plus).";
inline constexpr const char* kHelpFrame2 =
    "Vous pouvez définir le nombre de questions posées avec l'option «\u00A0Personnalisé\u00A0».";
inline constexpr const char* kHelpFrame3 =
    "Les scores ne sont enregistrés que pour une partie d'au moins 50 questions sur TOUS LES THÈMES.";
inline constexpr const char* kHelpCommandRUN =
    "Démarrez une partie avec les thèmes et le nombre de questions choisis. Pour être interrogé sur "
    "plusieurs thèmes de votre choix, cochez-les dans les OPTIONS, puis choisissez CHOIX PERSONNALISÉ "
    "dans la liste des thèmes du menu principal.";
inline constexpr const char* kHelpCommandOptions = "Personnalisez les thèmes et les paramètres de jeu.";
inline constexpr const char* kHelpCommandQuit = "Oserez-vous quitter ce magnifique jeu\u00A0?";
inline constexpr const char* kHelpCommand1 =
    "Retrouvez la communauté VORNEL sur Internet et téléchargez la dernière version du jeu\u00A0; "
    "envoyez-moi un e-mail ou signez le livre d'or des utilisateurs de VORNEL\u00A0; participez au forum "
    "sur les jeux de questions.";
inline constexpr const char* kHelpCheckPari =
    "Faites vos paris sur le thème annoncé en tentant de multiplier vos points par 2 ou 3 si votre réponse "
    "est juste. Mais attention, si la réponse est fausse, la perte sera importante\u00A0!";
inline constexpr const char* kHelpImage3 =
    "Une expérience HALLUCINANTE\u00A0! Cliquez et regardez le centre de l'écran pendant 30\u00A0secondes, "
    "puis détournez le regard… Étrange, non\u00A0?";
inline constexpr const char* kHelpImage4 =
    "Cliquez et bougez la souris très lentement à partir du centre… Quel voyage\u00A0!";

// Tips window.
inline constexpr const char* kTipsCaption = "Vornel Info";
inline constexpr const char* kTipsHeading = "Le saviez-vous\u00A0?";
inline constexpr const char* kTipsNextCaption = ">>";
inline constexpr const char* kTipsOkCaption = "&OK";

}  // namespace vornel
