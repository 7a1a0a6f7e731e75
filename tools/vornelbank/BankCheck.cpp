#include "BankCheck.h"

#include <filesystem>

#include "BankFiles.h"
#include "BankSource.h"
#include "QuestionBank.h"
#include "QuestionRecord.h"

namespace fs = std::filesystem;

namespace vornel {

std::vector<std::string> checkBank(const std::string& bankPath) {
    const BankContent bank = loadBank(bankPath);
    std::vector<std::string> problems;
    const fs::path path = findFileNoCase(bankPath);
    std::error_code sizeError;
    const auto length = fs::file_size(path, sizeError);
    if (length % QuestionRecord::kSize != 0)
        problems.push_back("longueur de " + std::to_string(length) +
                           "\u00A0octets\u00A0: " + std::to_string(length % QuestionRecord::kSize) +
                           "\u00A0octets en fin de fichier ne forment pas une question entière");
    if (bank.records.size() > static_cast<std::size_t>(kMaxRecords))
        problems.push_back(std::to_string(bank.records.size()) +
                           " questions\u00A0: les programmes n'atteignent que les " +
                           std::to_string(kMaxRecords) + " premières");
    const fs::path media = path.parent_path() / mediaFolderName(path.filename().string());
    for (std::size_t i = 0; i < bank.records.size(); ++i) {
        const auto& r = bank.records[i];
        const std::string at = "question " + std::to_string(i + 1) + "\u00A0: ";
        if (r.theme() > 8) problems.push_back(at + "thème " + std::to_string(r.theme()) + " hors de 0 à 8");
        int correct = 0;
        for (int k = 0; k < 3; ++k)
            if (r.bonneReponse(k) == -1) ++correct;
        if (correct == 0) problems.push_back(at + "aucune bonne réponse");
        if (correct > 1) problems.push_back(at + "plusieurs bonnes réponses");
        // A question of two answers leaves the third empty; the right one
        // is never an empty answer.
        if (correct == 1 && r.reponse(r.correctAnswer()).empty())
            problems.push_back(at + "la bonne réponse (" + std::to_string(r.correctAnswer() + 1) +
                               ") est vide");
        const auto type = r.typeMedia();
        const bool known = type == 0 || mediaKind(type) != MediaKind::None;
        if (!known) problems.push_back(at + "type de média inconnu " + std::to_string(type));
        if (known && type != 0) {
            const std::string name = r.fileMedia();
            const fs::path file = mediaFilePath(media, name);
            std::error_code ec;
            if (name.empty()) problems.push_back(at + "média sans nom de fichier");
            else if (file.empty())
                problems.push_back(at + "nom de média hors du dossier des médias\u00A0: " + name);
            else if (!fs::is_regular_file(file, ec))
                problems.push_back(at + "fichier média absent\u00A0: " + (media / name).string());
        }
    }
    return problems;
}

}  // namespace vornel
