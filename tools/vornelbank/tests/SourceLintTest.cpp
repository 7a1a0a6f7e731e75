#include <gtest/gtest.h>

#include <fstream>

#include "BankSource.h"
#include "SourceLint.h"
#include "TempDir.h"

using namespace vornel;
using vornel::test::TempDir;

namespace {
#define NB "\u00A0"

struct TypoCase {
    const char* text;
    std::size_t faults;
};

std::string writeFile(const TempDir& dir, const char* name, const std::string& text) {
    const auto path = dir.path() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}
}  // namespace

TEST(SourceLint, typographyOfPlayerTexts) {
    const TypoCase cases[] = {
        {"Qui a écrit « Les Misérables » ?", 3},
        {"Qui a écrit «" NB "Les Misérables" NB "»" NB "?", 0},
        {"L'Arrivée d'un train", 2},
        {"L’Arrivée d’un train", 0},
        {"Vraiment ?!", 1},
        {"Vraiment" NB "?!", 0},
        {"Réponse: oui; non!", 3},
        {"Réponse" NB ": oui" NB "; non" NB "!", 0},
        {"Il est 12:30, voir https://exemple.fr", 0},
        {"Environ 10 000 habitants", 1},
        {"Environ 10" NB "000 habitants, 1" NB "440" NB "minutes", 0},
        {"Un marathon de 42,195 km, départ à 17 h 30, pour ses 20 ans", 3},
        {"Un marathon de 42,195" NB "km, départ à 17" NB "h 30, pour ses 20" NB "ans", 0},
        {"À 100 %, 3 octets, 30 km/h, 2 mètres, 4 heures", 4},
        {"Les 3 mousquetaires, 5 minutieux, 1 an’s, 7 hommes, 2 sur 3", 0},
        {"En 1895, 86400 secondes", 2},  // thousands, and the unit
        {"Pi vaut 3,14159" NB "; l’octet 01000001", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(typographyFaults(c.text).size(), c.faults) << c.text;
}

TEST(SourceLint, reportsFileLineLevelAndParseErrors) {
    TempDir dir;
    const std::string themes = writeFile(dir, "themes.txt", "thème 0 = Cinéma\n");
    const std::string good = writeFile(dir, "0-a.txt",
                                       "[thème 0]\n"
                                       "Q: Quel film" NB "?\nR1: A\nR2: B\nR3: C\nBonne: 1\nNiveau: 2\n"
                                       "Explic: Un film de 1902.\n\n"
                                       "Q: Quel autre film ?\nR1: A\nR2: B\nR3: C\nBonne: 2\n"
                                       "Explic: Sans niveau.\n");
    const auto faults = lintSources({themes, good});
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0], good + ":10\u00A0: Q\u00A0: espace insécable attendue avant «\u00A0?\u00A0»");
    EXPECT_NE(faults[1].find("question sans «\u00A0Niveau:\u00A0»\u00A0: Quel autre film ?"), std::string::npos);

    const std::string bad = writeFile(dir, "0-b.txt", "Q: X" NB "?\nR1: A\nR2: B\nR3: C\nBonne: 1\nNiveau: 4\n");
    const auto badFaults = lintSources({themes, bad});
    ASSERT_EQ(badFaults.size(), 1u);
    EXPECT_EQ(badFaults[0], bad + ":6: «\u00A0Niveau:\u00A0» attend 1, 2 ou 3");
    EXPECT_EQ(lintSources({(dir.path() / "absent.txt").string()}).size(), 1u);
}

TEST(SourceLint, levelsFollowTheRecordsAndAreNotStored) {
    BankSourceParser p;
    p.parse("Q: A\nR1: a\nR2: b\nR3: c\nBonne: 1\nNiveau: 3\n\nQ: B\nR1: a\nR2: b\nR3: c\nBonne: 1\n", "s.txt");
    EXPECT_EQ(p.levels(), (std::vector<int>{3, 0}));
    EXPECT_EQ(exportSource(p.content()).find("Niveau"), std::string::npos);
}
