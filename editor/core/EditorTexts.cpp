#include "EditorTexts.h"

#include <array>
#include <utility>

namespace vornel::editortext {

std::string_view helpText(std::string_view control) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kHelp{{
        {"Fichier", "Ouvre un fichier de questions existant, ou en crée un nouveau."},
        {"Nouveau",
         "Crée une nouvelle question. Cliquez ici pour écrire la première question d'un nouveau "
         "fichier."},
        {"Supprimer", "Supprime la question affichée, après confirmation."},
        {"Premier",
         "Va à la première question du thème précédent. La question affichée est enregistrée."},
        {"Précédent", "Passe à la question précédente. La question affichée est enregistrée."},
        {"Suivant", "Passe à la question suivante. La question affichée est enregistrée."},
        {"Dernier", "Passe à la dernière question. La question affichée est enregistrée."},
        {"Quitter", "Enregistre la question affichée, range les questions par thème et ferme l'éditeur."},
        {"BoutFind", "Recherche une question par son numéro ou par un mot de la question, avec ou sans accents."},
        {"BoutPrint",
         "Imprime toutes les questions du fichier\u00A0: seulement les questions, ou les questions "
         "avec leurs réponses."},
        {"Command1",
         "Transfère des questions du fichier ouvert vers un autre fichier, les exporte vers un autre "
         "logiciel de Q.C.M. ou en importe."},
        {"TextAffNumero", "Tapez un numéro de question puis appuyez sur Entrée pour l'afficher."},
    }};
    for (const auto& [name, text] : kHelp)
        if (name == control) return text;
    return {};
}

}  // namespace vornel::editortext
