// vornelbank: the command-line companion of the question banks.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "BankCheck.h"
#include "BankJson.h"
#include "BankSource.h"
#include "InterchangeCommands.h"
#include "PrintCommand.h"
#include "SourceLint.h"
#include "TextLint.h"

namespace {

// One command of the usage: what to type (not prose: a line with "..." is
// not checked as French text), its lines under its first argument; then
// what it does, a line at a time, beside a short synopsis or under it.
void command(std::ostream& out, std::string_view synopsis, std::string_view text) {
    constexpr std::size_t kTextColumn = 41;
    const std::size_t argumentColumn = 2 + synopsis.find(' ', synopsis.find(' ') + 1) + 1;
    std::string typed = "  ";
    for (const char c : synopsis)
        typed += c == '\n' ? "\n" + std::string(argumentColumn, ' ') : std::string(1, c);
    const bool beside = typed.size() < kTextColumn && synopsis.find('\n') == std::string_view::npos;
    out << typed << (beside ? std::string(kTextColumn - typed.size(), ' ') : "\n");
    for (std::size_t from = 0, line = 0; from <= text.size(); ++line) {
        std::size_t to = text.find('\n', from);
        if (to == std::string_view::npos) to = text.size();
        if (line > 0 || !beside) out << std::string(6, ' ');
        out << text.substr(from, to - from) << "\n";
        from = to + 1;
    }
}

void printUsage(std::ostream& out) {
    out << "usage\u00A0:\n";
    command(out, "vornelbank dump BANQUE", "affiche la banque en JSON");
    command(out, "vornelbank export BANQUE", "écrit la source texte de la banque");
    command(out, "vornelbank build SOURCE... BANQUE",  // lint-texte: non
            "compile une ou plusieurs sources en banque");
    command(out, "vornelbank check BANQUE", "signale ce qui est abîmé dans la banque");
    command(out, "vornelbank lint SOURCE...",  // lint-texte: non
            "vérifie les sources à livrer (typographie, niveaux)");
    command(out, "vornelbank lint-textes FICHIER...",  // lint-texte: non
            "vérifie les textes des programmes (sources C++,\n"
            "conseils, pages de manuel)\u00A0: typographie, accents, mots mal écrits");
    command(
        out, "vornelbank import [--format F] [--theme N] [--author XX] FICHIER BANQUE",
        "ajoute à BANQUE les questions à choix multiple de FICHIER (la banque et ses\n"
        "noms de thèmes sont créés s'ils n'existent pas)\u00A0; F\u00A0: gift, moodle, aiken ou\n"
        "csv, deviné d'après l'extension et le contenu s'il manque\u00A0; chaque catégorie\n"
        "va dans le thème du même nom ou dans le premier thème libre, sinon dans le\n"
        "thème N (0 par défaut, aussi pour les questions sans catégorie)\u00A0; XX\u00A0: les\n"
        "initiales d'auteur des questions qui n'en ont pas. Affiche «\u00A0N questions\n"
        "importées, M ignorées\u00A0; K questions marquées à relire dans l'éditeur\u00A0»\n"
        "(réponses laissées de côté, texte coupé, caractères remplacés, média non\n"
        "pris), puis une ligne par question ignorée ou modifiée.\n"
        "Limites d'une question\u00A0: 163 caractères pour la question, 50 par réponse,\n"
        "200 pour l'explication (un texte plus long est coupé à un mot et fini par\n"
        "«\u00A0…\u00A0»)\u00A0; trois réponses, ou deux (vrai ou faux)\u00A0; un seul média\u00A0; neuf\n"
        "thèmes. Une question déjà dans la banque n'est pas ajoutée une seconde fois.\n"
        "Sortie 0 si au moins une question est importée, 1 sinon\u00A0; un fichier qui\n"
        "n'est pas du format laisse la banque inchangée");
    command(out, "vornelbank export --format F BANQUE [SORTIE]",
            "écrit toutes les questions de la banque au format F (gift, moodle, aiken,\n"
            "csv) dans SORTIE, ou sur la sortie standard\u00A0; ce que le format ne peut pas\n"
            "porter (commentaires, noms de thèmes, médias, auteurs) est dit sur la\n"
            "sortie d'erreur");
    command(out,
            "vornelbank print [--questions N] [--shuffle] [--seed S] [--title T] [--columns 2]\n"
            "[--no-pictures] [--themes] BANQUE SUJET.pdf CORRIGE.pdf",
            "un questionnaire sur papier\u00A0: le sujet de l'élève et son corrigé (la même\n"
            "numérotation, la bonne réponse cochée, le commentaire, la grille «\u00A01\u00A0: B\u00A0»).\n"
            "N questions tirées au hasard (toutes sinon)\u00A0; --shuffle mélange les\n"
            "questions et leurs réponses\u00A0; S, le numéro de tirage affiché, refait le\n"
            "même questionnaire\u00A0; T, le titre (le nom de la banque et la date sinon)");
    command(out, "vornelbank --help", "affiche cette aide");
    out << "Codes de sortie\u00A0: 0 réussi, 1 échec ou rien importé, 2 erreur d'usage.\n";
}

// 0 once the standard output took everything (a full disk, a closed pipe
// make it fail), 1 with a message otherwise.
int outputWritten() {
    std::cout.flush();
    if (std::cout) return 0;
    std::cerr << "vornelbank\u00A0: écriture impossible sur la sortie standard\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        printUsage(std::cerr);
        return 2;
    }
    const std::string cmd = args[0];
    if (cmd == "--help" || cmd == "-h" || cmd == "help" || cmd == "aide") {
        printUsage(std::cout);
        return 0;
    }
    if (const int status = vornel::runInterchangeCommand(args, std::cout, std::cerr); status >= 0)
        return status;
    if (const int status = vornel::runPrintCommand(args, std::cout, std::cerr); status >= 0) return status;
    try {
        if (cmd == "dump" && args.size() == 2) {
            std::cout << vornel::dumpJson(vornel::loadBank(args[1]));
            return outputWritten();
        }
        if (cmd == "export" && args.size() == 2) {
            std::cout << vornel::exportSource(vornel::loadBank(args[1]));
            return outputWritten();
        }
        if (cmd == "build" && args.size() >= 3) {
            vornel::BankSourceParser parser;
            for (std::size_t i = 1; i + 1 < args.size(); ++i)
                parser.parse(vornel::readWholeFile(args[i]), args[i]);
            vornel::saveBank(parser.content(), args.back());
            return 0;
        }
        if (cmd == "check" && args.size() == 2) {
            const auto problems = vornel::checkBank(args[1]);
            for (const auto& p : problems) std::cout << p << "\n";
            return outputWritten() != 0 || !problems.empty() ? 1 : 0;
        }
        if (cmd == "lint" && args.size() >= 2) {
            const auto faults = vornel::lintSources({args.begin() + 1, args.end()});
            for (const auto& f : faults) std::cout << f << "\n";
            return faults.empty() ? 0 : 1;
        }
        if (cmd == "lint-textes" && args.size() >= 2) {
            const auto faults = vornel::lintProgramTexts({args.begin() + 1, args.end()});
            for (const auto& f : faults) std::cout << f << "\n";
            return faults.empty() ? 0 : 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "vornelbank\u00A0: " << e.what() << "\n";
        return 1;
    }
    std::cerr << "vornelbank\u00A0: commande inconnue ou arguments incorrects\n";
    printUsage(std::cerr);
    return 2;
}
