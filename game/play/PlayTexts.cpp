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

void rankingLines(std::string& t, const std::vector<RankEntry>& entries, const char* unit) {
    const auto ranked = entries.size() > 1 ? rank(entries) : entries;
    int place = 1;
    for (const auto& e : ranked)
        t += "Place N°" + std::to_string(place++) + ": " + e.name + " avec " + std::to_string(e.value) +
             unit + CR;
}
}  // namespace

std::string welcomeMessage(const std::vector<std::string>& names, const std::vector<std::string>& phrases) {
    std::string t =
        " Chaque joueur doit choisir l'une des trois réponses proposées avec les touches qui lui sont "
        "affectées";
    t += std::string(CR) + CR;
    t += keyLines(names, phrases, " joue avec les touches 1, 2, 3 du clavier.");
    t += std::string(CR) +
         "Bonne chance !..... Pensez à lire l'éventuelle explication de la réponse sur la droite! Vous "
         "apprendrez alors en vous amusant...";
    return t;
}

std::string keysMessage(const std::vector<std::string>& names, const std::vector<std::string>& phrases) {
    std::string t =
        keyLines(names, phrases, " joue avec les touches 1, 2, 3 du clavier(pas celles du pavé numérique.)");
    t += "Si les touches du joueur 1 ne fonctionnent pas, c'est sans doute parce que le clavier est en "
         "Majuscules; appuyez sur SHIFT pour basculer en minuscules";
    t += CR;
    return t;
}

std::string pariHelpMessage() {
    std::string t =
        "Chaque joueur doit choisir une réponse dès qu'il entends le Jingle en appuyant sur les "
        "touches du clavier";
    t += std::string(CR) + CR + "Explication du mode PARI :" + CR + CR;
    t += " Avant chaque question , le thème sera affiché pendant quelques secondes.";
    t += CR;
    t += "Vous pouvez alors presser vos touches de jeu 1, 2, 3 pendant ce bref instant afin de choisir votre "
         "bonus de pari ";
    t += CR;
    t += "Si vous répondez juste à la question, vous gagnerez 1, 2 ou 3 points selon le bonus PARI choisi.";
    t += CR;
    t +=
        "Si votre réponse est FAUSSE à la question, vous perdrez 1,2 ou 3 points selon le bonus PARI choisi.";
    t += CR;
    t += "Les scores seront affichés au dessus des pourcentages de bonnes réponses pour chaque joueur.";
    t += std::string(CR) + CR;
    return t;
}


}  // namespace vornel
