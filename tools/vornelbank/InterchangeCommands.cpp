#include "InterchangeCommands.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "BankFiles.h"
#include "BankInterchange.h"

namespace fs = std::filesystem;

namespace vornel {

namespace {

struct Arguments {
    std::vector<std::string> positional;
    std::optional<std::string> format, theme, author;
    std::string error;
};

Arguments parse(const std::vector<std::string>& args) {
    Arguments a;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& w = args[i];
        std::optional<std::string>* option = nullptr;
        if (w == "--format")
            option = &a.format;
        else if (w == "--theme")
            option = &a.theme;
        else if (w == "--author")
            option = &a.author;
        if (!option) {
            if (w.size() > 2 && w.compare(0, 2, "--") == 0)
                a.error = "option inconnue «\u00A0" + w + "\u00A0»";
            a.positional.push_back(w);
            continue;
        }
        if (i + 1 >= args.size()) {
            a.error = "valeur attendue après «\u00A0" + w + "\u00A0»";
            break;
        }
        *option = args[++i];
    }
    return a;
}

}  // namespace

int runInterchangeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return -1;
    const std::string& cmd = args[0];
    const bool isImport = cmd == "import";
    const bool isExport =
        cmd == "export" && args.size() > 1 && std::find(args.begin(), args.end(), "--format") != args.end();
    if (!isImport && !isExport) return -1;
    const Arguments a = parse(args);
    auto usage = [&](const std::string& what) {
        err << "vornelbank\u00A0: " << what << "\n";
        return 2;
    };
    if (!a.error.empty()) return usage(a.error);
    std::optional<interchange::FileFormat> format;
    if (a.format) {
        format = interchange::formatFromName(*a.format);
        if (!format)
            return usage("format inconnu «\u00A0" + *a.format + "\u00A0»\u00A0: gift, moodle, aiken ou csv");
    }
    try {
        if (isExport) {
            if (a.theme || a.author) return usage("--theme et --author ne servent qu'à l'import");
            if (a.positional.empty() || a.positional.size() > 2)
                return usage("usage\u00A0: vornelbank export --format gift|moodle|aiken|csv BANQUE [SORTIE]");
            const auto paths = interchange::bankPathsBeside(a.positional[0]);
            if (a.positional.size() == 2) {
                // The export never takes the place of the bank or of its themes.
                std::error_code ec;
                for (const auto& own : {paths.bank, paths.catalogue})
                    if (fs::equivalent(a.positional[1], findFileNoCase(own), ec))
                        return usage("la sortie " + a.positional[1] +
                                     " est la banque ou ses thèmes\u00A0: rien n'est écrit");
            }
            std::string losses;
            const std::string text = interchange::exportBank(*format, paths, &losses);
            if (a.positional.size() == 2) {
                interchange::writeExportFile(a.positional[1], text);
            } else {
                out << text;
                out.flush();
                if (!out) throw interchange::InterchangeError("écriture impossible sur la sortie standard");
            }
            if (!losses.empty()) err << "vornelbank\u00A0: " << losses << "\n";
            return 0;
        }
        if (a.positional.size() != 2)
            return usage(
                "usage\u00A0: vornelbank import [--format gift|moodle|aiken|csv] [--theme N] [--author XX] "
                "FICHIER BANQUE");
        interchange::ImportOptions options;
        if (a.theme) {
            int n = -1;
            const auto& t = *a.theme;
            const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
            if (ec != std::errc() || p != t.data() + t.size() || n < 0 || n > 8)
                return usage("--theme attend un numéro de thème de 0 à 8");
            options.theme = n;
        }
        if (a.author) {
            if (a.author->size() > interchange::kAuthorMax)
                return usage("--author\u00A0: 5 caractères au plus");
            options.author = *a.author;
        }
        const auto outcome = interchange::importFileIntoBank(
            a.positional[0], format, interchange::bankPathsBeside(a.positional[1]), options);
        out << outcome.report.text();
        if (!outcome.report.crowded.empty())
            err << "vornelbank\u00A0: les neuf thèmes de la banque sont pris\u00A0; --theme N (0 à 8) "
                   "choisit le thème "
                   "de ces questions\n";
        return outcome.report.imported > 0 ? 0 : 1;
    } catch (const interchange::FormatError& e) {
        err << "vornelbank\u00A0: " << (a.positional.empty() ? "" : a.positional[0] + ", ") << e.what()
            << "\u00A0; la banque n'a pas été modifiée\n";
    } catch (const std::exception& e) {
        err << "vornelbank\u00A0: " << e.what() << "\n";
    }
    return 1;
}

}  // namespace vornel
