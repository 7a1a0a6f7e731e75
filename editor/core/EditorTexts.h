#pragma once
// Fixed texts of the question editor: captions, help line, tooltips, messages.
// A non-breaking space (\u00A0) goes before ? ! : ; and inside « ».

#include <string>
#include <string_view>

namespace vornel::editortext {

inline constexpr const char* kProgramName = "Vornel - Éditeur de questions";
inline constexpr const char* kWindowCaption = "Éditeur de questions - Vornel";
inline constexpr const char* kLabelFichierPrefix = "Fichier ouvert\u00A0: ";

// Messages.
inline constexpr const char* kCheckAnswer =
    "Cochez la bonne réponse de cette question pour l'enregistrer.";
inline constexpr const char* kCheckAnswerNew =
    "Cochez la bonne réponse de cette question pour l'enregistrer. Pensez aussi à choisir le "
    "thème de la question.";
inline constexpr const char* kNoTheme =
    "Donnez d'abord un nom à un thème au moins\u00A0: tapez-le à droite, dans «\u00A0Édition des "
    "thèmes\u00A0», puis cliquez sur «\u00A0OK\u00A0».";
inline constexpr const char* kReminder =
    "Tapez vos initiales dans la case violette «\u00A0Initiales de l'auteur\u00A0»\u00A0: les "
    "questions que vous créerez porteront votre signature. L'éditeur s'en souviendra.";
inline constexpr const char* kReminderTitle = "Initiales de l'auteur des questions";
inline constexpr const char* kThemeGap = "Ne laissez jamais un champ vide entre deux thèmes\u00A0!";
inline constexpr const char* kPictureMissingPrefix = "Impossible de trouver le fichier\u00A0: ";
inline constexpr const char* kPictureMissingSuffix = ". Le fichier a été déplacé ou effacé.";
inline constexpr const char* kLoadFailed = "Impossible de charger le fichier sélectionné\u00A0!";
inline constexpr const char* kErrorTitle = "Erreur";

// An empty bank, in place of its sheet: without a theme, then with one.
inline constexpr const char* kEmptyBankNoTheme =
    "Ce fichier ne contient encore aucune question.\n\nCommencez par donner un nom à un premier "
    "thème, à droite, puis cliquez sur «\u00A0OK\u00A0» et sur «\u00A0Nouvelle question\u00A0».";
inline constexpr const char* kEmptyBank =
    "Ce fichier ne contient encore aucune question.\n\nCliquez sur «\u00A0Nouvelle question\u00A0» "
    "pour écrire la première.";

// The number typed in the sheet's number box.
inline constexpr const char* kNumberMissing = "Tapez le numéro de la question à afficher.";
inline constexpr const char* kNumberUnknownPrefix = "Il n'y a pas de question numéro ";
inline constexpr const char* kNumberUnknownMiddle = "\u00A0: ce fichier en compte ";
inline constexpr const char* kNumberUnknownSuffix = ".";

// Messages of this editor for failures the user must know of.
inline constexpr const char* kSaveFailed =
    "La question n'a pas pu être enregistrée dans le fichier de questions (disque plein ou "
    "fichier protégé en écriture\u00A0?).";
// The question before "Supprimer" deletes it: prefix, number, suffix, then
// the question's first words.
inline constexpr const char* kDeleteAskPrefix = "Supprimer définitivement la question ";
inline constexpr const char* kDeleteAskSuffix = "\u00A0?";
inline constexpr const char* kDeleteFailed =
    "La question n'a pas pu être supprimée\u00A0: l'écriture du fichier de travail a échoué "
    "(disque plein ou dossier protégé en écriture\u00A0?). Le fichier de questions est resté tel qu'il "
    "était.";
inline constexpr const char* kReorderFailed =
    "Le classement des questions par thème n'a pas pu être enregistré\u00A0: l'écriture du "
    "fichier de travail a échoué (disque plein ou dossier protégé en écriture\u00A0?). Le fichier de "
    "questions est resté tel qu'il était.";
// Another program writes the bank: the start of the message, before the
// name of that program.
inline constexpr const char* kBankBusyPrefix = "Rien n'a été enregistré, car ";
// Another program changed the bank and the sheet shown since it was read.
inline constexpr const char* kBankChangedOnDisk =
    "Un autre programme a modifié ce fichier de questions, et cette question aussi, depuis qu'elle "
    "est affichée. Elle vient d'être relue telle qu'elle est maintenant\u00A0: vos modifications de cette "
    "question n'ont pas été enregistrées.";
inline constexpr const char* kThemesSaveFailed =
    "Les noms des thèmes n'ont pas pu être enregistrés (disque plein ou fichier protégé en "
    "écriture\u00A0?).";
inline constexpr const char* kBankFull =
    "Ce fichier contient déjà 32\u00A0767 questions, le maximum possible\u00A0: impossible d'en "
    "ajouter une autre. Supprimez des questions ou créez un nouveau fichier.";
inline constexpr const char* kBankTooLargePrefix = "Ce fichier contient ";
inline constexpr const char* kBankTooLargeSuffix =
    " questions\u00A0: seules les 32\u00A0767 premières peuvent être affichées et modifiées. Les "
    "suivantes sont conservées telles quelles.";
inline constexpr const char* kUnsafeMediaPrefix = "Le nom du fichier multimédia «\u00A0";
inline constexpr const char* kUnsafeMediaSuffix =
    "\u00A0» n'est pas un simple nom de fichier du dossier multimédia\u00A0: il n'est pas chargé.";

// Help line texts by control name; empty for a control without one.
std::string_view helpText(std::string_view control);

}  // namespace vornel::editortext
