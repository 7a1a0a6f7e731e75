#include "EditorTexts.h"

#include <array>
#include <utility>

namespace vornel::editortext {

std::string_view helpText(std::string_view control) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kHelp{{
        {"Fichier", "Ouvre un fichier existant ou permet de créer un nouveau fichier de questions"},
        {"Nouveau",
         "Permet de créer une nouvelle question. Cliquez ici si vous venez d'ouvrir un nouveau fichier."},
        {"Supprimer", "Supprime la question affichée"},
        {"Premier",
         "Cliquez ici pour faire un saut jusqu'à la première question du prochain thème. Toute saisie "
         "effectuée dans la question active sera mémorisée."},
        {"Précédent",
         "Cliquez ici pour passer à la question précédente. Toute saisie effectuée dans la question "
         "active sera mémorisée."},
        {"Suivant",
         "Cliquez ici pour passer à la question suivante. Toute saisie effectuée dans la question "
         "active sera mémorisée."},
        {"Dernier",
         "Cliquez ici pour passer à la dernière question. Toute saisie effectuée dans la question "
         "active sera mémorisée."},
        {"Quitter", "Allez! vous avez raison!...Vous avez bien mieux à faire....."},
        {"BoutFind",
         "permet d'effectuer une recherche de question par son numéro ou un texte contenu dans la "
         "question."},
        {"BoutPrint", "D'après vous....A quoi sert ce bouton?..hé! hé!"},
        {"Command1",
         "Permet de transférer des questions du fichier ouvert vers un autre fichier existant de votre "
         "choix"},
    }};
    for (const auto& [name, text] : kHelp)
        if (name == control) return text;
    return {};
}

}  // namespace vornel::editortext
