// The lint of the programs' own texts: what it takes from a C++ file, a
// tips file and a manual page, and the faults it names.
#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "TextLint.h"

using namespace vornel;

namespace {
#define NB "\u00A0"

std::vector<std::string> textsOf(const std::vector<ProgramText>& texts) {
    std::vector<std::string> out;
    for (const auto& t : texts) out.push_back(t.text);
    return out;
}
}  // namespace

TEST(TextLint, faultsOfProgramTexts) {
    struct Case {
        const char* text;
        std::size_t faults;
    };
    const Case cases[] = {
        {"Êtes-vous sûr(e) de vouloir quitter la partie" NB "?", 0},
        {"Etes vous sûr(e) de vouloir abandonner lâchement la partie?", 3},
        {"Le saviez vous ?", 2},
        {"Le saviez vous" NB "?", 1},
        {"&DEMARRER UNE PARTIE", 1},
        {"&DÉMARRER UNE PARTIE", 0},
        {"TOUS LES THEMES", 1},
        {"&Editer les thèmes", 1},
        {"Envoyez moi un Email", 2},
        {"Appuyer sur ESPACE pour terminer la partie.........", 2},
        {"Bonne chance" NB "! Pensez à lire l'éventuelle explication…", 0},
        {"Avant chaque question , le thème", 1},
        {"Q.C.M.(nom du fichier)  et", 1},
        {"D'après vous....A quoi sert ce bouton?..hé! hé!", 5},
        {"A quoi sert ce bouton" NB "?", 1},
        {"Farniente" NB ": 20 Questions", 1},
        {"Défi" NB ": 50 questions, 20 s pour répondre", 1},
        {"Défi" NB ": 50 questions, 20" NB "s pour répondre", 0},
        {"« Rapide »", 2},
        {"Question créée par" NB ": l'auteur", 0},
        {"L'Arrivée d'un train", 0},
    };
    for (const auto& c : cases) {
        const auto faults = programTextFaults(c.text);
        std::string all;
        for (const auto& f : faults) all += f + " | ";
        EXPECT_EQ(faults.size(), c.faults) << c.text << " -> " << all;
    }
}

TEST(TextLint, takesTheFrenchLiteralsOfACppFile) {
    const char* source =
        "// Un commentaire : pas un texte !\n"
        "const char* a = \"Le fichier existe\" \" déjà\" NB_IGNORE;\n"
        "auto b = QStringLiteral(\"Mot de passe\\u00A0:\");\n"
        "setStyleSheet(\"color: rgb(0, 0, 128);\");\n"
        "setObjectName(\"TextNomJoueur_0\"); char q = '\"';\n"
        "o << \"  <question type=\\\"category\\\">\\n\" << \"</text>\\n    </category>\\n\";\n"
        "msg(\"Texte de test : ignoré\");  // lint-texte: non\n"
        "/* \"Dans un commentaire ?\" */\n"
        "f(\"Première ligne\\n\"\n"
        "  \"deuxième ligne ?\");\n";
    const auto texts = textsOfCppSource(source);
    EXPECT_EQ(textsOf(texts), (std::vector<std::string>{"Le fichier existe déjà", "Mot de passe" NB ":",
                                                        "Première ligne\ndeuxième ligne ?"}));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].line, 2);
    EXPECT_EQ(texts[2].line, 9);
}

TEST(TextLint, takesTheRunningTextOfTipsAndManualPages) {
    EXPECT_EQ(textsOf(textsOfTipsFile("# commentaire\n\nUn conseil\r\nUn autre\n")),
              (std::vector<std::string>{"Un conseil", "Un autre"}));
    const char* page =
        ".TH X 1\n"
        ".SH NOM\n"
        "vornelgame \\- le jeu\\~; il lit\n"
        ".IR BASE.QZB \\~;\n"
        ".RB ( joueur1 \" à \" joueur3 ),\n"
        ".PP\n"
        "le \\fBplein écran\\fR, «\\~F11\\~»\n"
        ".nf\n"
        "Q: Qui a écrit « Les Misérables » ?\n"
        ".fi\n"
        ".B Niveau: \\\" lint-texte: non\n"
        "Une ligne après l'exemple\n";
    EXPECT_EQ(textsOf(textsOfManPage(page)),
              (std::vector<std::string>{"NOM", "vornelgame - le jeu" NB "; il lit", "BASE.QZB" NB ";",
                                        "(joueur1 à joueur3),", "le plein écran, «" NB "F11" NB "»",
                                        "Une ligne après l'exemple"}));
}

TEST(TextLint, namesTheFileAndLineOfEachFault) {
    vornel::test::TempDir dir;
    const auto path = (dir.path() / "Texts.h").string();
    std::ofstream(path) << "// x\nconst char* t = \"Le transfert sera effectué!\";\nconst char* u = \"Tout va bien.\";\n";
    const auto faults = lintProgramTexts({path});
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], path + ":2\u00A0: «\u00A0Le transfert sera effectué!\u00A0»\u00A0: espace insécable attendue avant «\u00A0!\u00A0»");
    EXPECT_EQ(lintProgramTexts({(dir.path() / "absent.cpp").string()}).size(), 1u);
}
