// vornelbank: the command-line companion of the question banks.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "BankCheck.h"
#include "BankJson.h"
#include "BankSource.h"

namespace {

const char* kUsage =
    "usage :\n"
    "  vornelbank dump BANQUE                 affiche la banque en JSON\n"
    "  vornelbank export BANQUE               écrit la source texte de la banque\n"
    "  vornelbank build SOURCE... BANQUE      compile une ou plusieurs sources en banque\n"
    "  vornelbank check BANQUE                signale ce qui est abîmé dans la banque\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string cmd = args[0];
    try {
        if (cmd == "dump" && args.size() == 2) {
            std::cout << vornel::dumpJson(vornel::loadBank(args[1]));
            return 0;
        }
        if (cmd == "export" && args.size() == 2) {
            std::cout << vornel::exportSource(vornel::loadBank(args[1]));
            return 0;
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
            return problems.empty() ? 0 : 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "vornelbank : " << e.what() << "\n";
        return 1;
    }
    std::cerr << "vornelbank : commande inconnue ou arguments incorrects\n" << kUsage;
    return 2;
}
