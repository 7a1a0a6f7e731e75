#pragma once
// Fixed texts of the question editor: captions, help line, tooltips, messages.

#include <string>
#include <string_view>

namespace vornel::editortext {

inline constexpr const char* kProgramName = "Vornel - Editeur de questions";
inline constexpr const char* kWindowCaption = "Editeur de QCM - VornEdit";
inline constexpr const char* kLabelFichierPrefix = "Vornel - Editeur de questions   -- > Fichier ouvert : ";

// Messages.
inline constexpr const char* kCheckAnswer =
    "vous devez cocher une bonne réponse à votre question pour valider la saisie";
inline constexpr const char* kCheckAnswerNew =
    "vous devez cocher une bonne réponse à votre question pour valider la saisie ; de plus, "
    "n'oubliez pas de changer le Thème de la question si nécessaire...";
inline constexpr const char* kNoTheme = "Veuillez d'abord créer un thème au minimum pour les questions...";
inline constexpr const char* kReminder =
    "Pensez à saisir, une bonne fois pour toutes, vos initiales dans l'emplacement violet afin que "
    "les questions que vous aurez créées portent fièrement votre trace.";
inline constexpr const char* kReminderTitle = "Saisie des initiales de l'auteur des questions";
inline constexpr const char* kThemeGap = "Ne laissez jamais un champ vide entre deux thèmes! ";
inline constexpr const char* kPictureMissingPrefix = "Impossible de trouver le fichier : ";
inline constexpr const char* kPictureMissingSuffix = " Le fichier a été déplacé ou effacé";
inline constexpr const char* kLoadFailed = "Impossible de charger le fichier sélectionné!";
inline constexpr const char* kErrorTitle = "Erreur";

// Messages of this editor for failures the user must know of.
inline constexpr const char* kSaveFailed =
    "La question n'a pas pu être enregistrée dans le fichier de questions (disque plein ou "
    "fichier protégé en écriture ?).";
// The question before "Supprimer" deletes it: prefix, number, suffix, then
// the question's first words.
inline constexpr const char* kDeleteAskPrefix = "Supprimer définitivement la question ";
inline constexpr const char* kDeleteAskSuffix = " ?";
inline constexpr const char* kDeleteFailed =
    "La question n'a pas pu être supprimée : l'écriture du fichier de travail a échoué (disque "
    "plein ou dossier protégé en écriture ?). Le fichier de questions est resté tel qu'il était.";
inline constexpr const char* kReorderFailed =
    "Le classement des questions par thème n'a pas pu être enregistré : l'écriture du fichier de "
    "travail a échoué (disque plein ou dossier protégé en écriture ?). Le fichier de questions est "
    "resté tel qu'il était.";
// Another program writes the bank: the start of the message, before the
// name of that program.
inline constexpr const char* kBankBusyPrefix = "Rien n'a été enregistré, car ";
// Another program changed the bank and the sheet shown since it was read.
inline constexpr const char* kBankChangedOnDisk =
    "Un autre programme a modifié ce fichier de questions, et cette question aussi, depuis qu'elle "
    "est affichée. Elle vient d'être relue telle qu'elle est maintenant : vos modifications de cette "
    "question n'ont pas été enregistrées.";
inline constexpr const char* kThemesSaveFailed =
    "Les noms des thèmes n'ont pas pu être enregistrés (disque plein ou fichier protégé en "
    "écriture ?).";
inline constexpr const char* kBankFull =
    "Ce fichier contient déjà 32767 questions, le maximum possible : impossible d'en ajouter une "
    "autre. Supprimez des questions ou créez un nouveau fichier.";
inline constexpr const char* kBankTooLargePrefix = "Ce fichier contient ";
inline constexpr const char* kBankTooLargeSuffix =
    " questions : seules les 32767 premières peuvent être affichées et modifiées. Les suivantes "
    "sont conservées telles quelles.";
inline constexpr const char* kUnsafeMediaPrefix = "Le nom du fichier multimédia « ";
inline constexpr const char* kUnsafeMediaSuffix =
    " » n'est pas un simple nom de fichier du dossier multimédia : il n'est pas chargé.";

// Help line texts by control name; empty for a control without one.
std::string_view helpText(std::string_view control);

}  // namespace vornel::editortext
