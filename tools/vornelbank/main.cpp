// vornelbank: the command-line companion of the question banks.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "BankCheck.h"
#include "BankJson.h"
#include "BankSource.h"
#include "InterchangeCommands.h"
#include "PrintCommand.h"
#include "SourceLint.h"
#include "TextLint.h"

namespace {

const char* kUsage =
    "usage :\n"
    "  vornelbank dump BANQUE                 affiche la banque en JSON\n"
    "  vornelbank export BANQUE               écrit la source texte de la banque\n"
    "  vornelbank build SOURCE... BANQUE      compile une ou plusieurs sources en banque\n"
    "  vornelbank check BANQUE                signale ce qui est abîmé dans la banque\n"
    "  vornelbank lint SOURCE...              vérifie les sources à livrer (typographie, niveaux)\n"
    "  vornelbank lint-textes FICHIER...      vérifie les textes des programmes (sources C++,\n"
    "      conseils, pages de manuel) : typographie, accents, mots mal écrits\n"
    "  vornelbank import [--format F] [--theme N] [--author XX] FICHIER BANQUE\n"
    "      ajoute à BANQUE les questions à choix multiple de FICHIER (la banque et ses\n"
    "      noms de thèmes sont créés s'ils n'existent pas) ; F : gift, moodle, aiken ou\n"
    "      csv, deviné d'après l'extension et le contenu s'il manque ; chaque catégorie\n"
    "      va dans le thème du même nom ou dans le premier thème libre, sinon dans le\n"
    "      thème N (0 par défaut, aussi pour les questions sans catégorie) ; XX : les\n"
    "      initiales d'auteur des questions qui n'en ont pas. Affiche « N questions\n"
    "      importées, M ignorées ; K questions marquées à relire dans l'éditeur »\n"
    "      (réponses laissées de côté, texte coupé, caractères remplacés, média non\n"
    "      pris), puis une ligne par question ignorée ou modifiée.\n"
    "      Limites d'une question : 163 caractères pour la question, 50 par réponse,\n"
    "      200 pour l'explication (un texte plus long est coupé à un mot et fini par\n"
    "      « … ») ; trois réponses, ou deux (vrai ou faux) ; un seul média ; neuf\n"
    "      thèmes. Une question déjà dans la banque n'est pas ajoutée une seconde fois.\n"
    "      Sortie 0 si au moins une question est importée, 1 sinon ; un fichier qui\n"
    "      n'est pas du format laisse la banque inchangée\n"
    "  vornelbank export --format F BANQUE [SORTIE]\n"
    "      écrit toutes les questions de la banque au format F (gift, moodle, aiken,\n"
    "      csv) dans SORTIE, ou sur la sortie standard ; ce que le format ne peut pas\n"
    "      porter (commentaires, noms de thèmes, médias, auteurs) est dit sur la\n"
    "      sortie d'erreur\n"
    "  vornelbank print [--questions N] [--shuffle] [--seed S] [--title T] [--columns 2]\n"
    "                   [--no-pictures] [--themes] BANQUE SUJET.pdf CORRIGE.pdf\n"
    "      un questionnaire sur papier : le sujet de l'élève et son corrigé (la même\n"
    "      numérotation, la bonne réponse cochée, le commentaire, la grille « 1 : B »).\n"
    "      N questions tirées au hasard (toutes sinon) ; --shuffle mélange les\n"
    "      questions et leurs réponses ; S, le numéro de tirage affiché, refait le\n"
    "      même questionnaire ; T, le titre (le nom de la banque et la date sinon)\n"
    "  vornelbank --help                      affiche cette aide\n"
    "Codes de sortie : 0 réussi, 1 échec ou rien importé, 2 erreur d'usage.\n";

// 0 once the standard output took everything (a full disk, a closed pipe
// make it fail), 1 with a message otherwise.
int outputWritten() {
    std::cout.flush();
    if (std::cout) return 0;
    std::cerr << "vornelbank : écriture impossible sur la sortie standard\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string cmd = args[0];
    if (cmd == "--help" || cmd == "-h" || cmd == "help" || cmd == "aide") {
        std::cout << kUsage;
        return 0;
    }
    if (const int status = vornel::runInterchangeCommand(args, std::cout, std::cerr); status >= 0) return status;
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
            for (std::size_t i = 1; i + 1 < args.size(); ++i) parser.parse(vornel::readWholeFile(args[i]), args[i]);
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
        std::cerr << "vornelbank : " << e.what() << "\n";
        return 1;
    }
    std::cerr << "vornelbank : commande inconnue ou arguments incorrects\n" << kUsage;
    return 2;
}
