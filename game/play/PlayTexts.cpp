#include "PlayTexts.h"

namespace vornel {
namespace {
constexpr const char* CR = "\r";

// The key lines shared by the welcome and keys messages.
std::string keyLines(const std::vector<std::string>& names, const std::vector<std::string>& phrases,
                     const char* firstLine) {
    const char* const standard[3] = {firstLine, " joue avec les touches I, O, P du clavier.",
                                     " joue avec les touches 1, 2, 3 du pavé numérique."};
    std::string t;
    for (std::size_t i = 0; i < names.size() && i < 3; ++i) {
        const bool own = i < phrases.size() && !phrases[i].empty();
        t += names[i] + (own ? " joue avec " + phrases[i] + "." : std::string(standard[i])) + CR;
    }
    if (names.size() == 3) t += CR;
    return t;
}
}  // namespace

std::string welcomeMessage(const std::vector<std::string>& names, const std::vector<std::string>& phrases) {
    std::string t =
        "Chaque joueur choisit l'une des trois réponses proposées avec les touches qui lui sont "
        "affectées.";
    t += std::string(CR) + CR;
    t += keyLines(names, phrases, " joue avec les touches 1, 2, 3 du clavier.");
    t += std::string(CR) +
         "Bonne chance\u00A0! Pensez à lire l'explication, sous les réponses\u00A0: vous "
         "apprendrez en vous amusant\u00A0!";
    return t;
}

std::string keysMessage(const std::vector<std::string>& names, const std::vector<std::string>& phrases) {
    std::string t =
        keyLines(names, phrases, " joue avec les touches 1, 2, 3 du clavier (pas celles du pavé numérique).");
    if (t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\r") == 0) t.pop_back();  // nothing follows the lines
    return t;
}

std::string pariHelpMessage() {
    std::string t =
        "Chaque joueur choisit une réponse dès qu'il entend le signal sonore, en appuyant sur ses "
        "touches du clavier.";
    t += std::string(CR) + CR + "Explication du mode PARI\u00A0:" + CR + CR;
    t += "Avant chaque question, le thème est affiché pendant quelques secondes.";
    t += CR;
    t += "Pressez alors vos touches de jeu 1, 2 ou 3 pendant ce bref instant pour choisir votre "
         "mise.";
    t += CR;
    t += "Si vous répondez juste, vous gagnez 1, 2 ou 3 points selon votre mise.";
    t += CR;
    t +=
        "Si votre réponse est FAUSSE, ou sans réponse, vous perdez 1, 2 ou 3 points selon votre mise.";
    t += CR;
    t += "Les points de chaque joueur sont affichés au-dessus de son pourcentage de bonnes réponses.";
    t += std::string(CR) + CR;
    return t;
}


}  // namespace vornel
