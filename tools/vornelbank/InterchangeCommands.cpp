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
            if (w.size() > 2 && w.compare(0, 2, "--") == 0) a.error = "option inconnue « " + w + " »";
            a.positional.push_back(w);
            continue;
        }
        if (i + 1 >= args.size()) {
            a.error = "valeur attendue après « " + w + " »";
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
        err << "vornelbank : " << what << "\n";
        return 2;
    };
    if (!a.error.empty()) return usage(a.error);
    std::optional<interchange::FileFormat> format;
    if (a.format) {
        format = interchange::formatFromName(*a.format);
        if (!format) return usage("format inconnu « " + *a.format + " » : gift, moodle, aiken ou csv");
    }
    try {
        if (isExport) {
            if (a.theme || a.author) return usage("--theme et --author ne servent qu'à l'import");
            if (a.positional.empty() || a.positional.size() > 2)
                return usage("usage : vornelbank export --format gift|moodle|aiken|csv BANQUE [SORTIE]");
            const auto paths = interchange::bankPathsBeside(a.positional[0]);
            if (a.positional.size() == 2) {
                // The export never takes the place of the bank or of its themes.
                std::error_code ec;
                for (const auto& own : {paths.bank, paths.catalogue})
                    if (fs::equivalent(a.positional[1], findFileNoCase(own), ec))
                        return usage("la sortie " + a.positional[1] +
                                     " est la banque ou ses thèmes : rien n'est écrit");
            }
            const std::string text = interchange::exportBank(*format, paths);
            if (a.positional.size() == 2) {
                interchange::writeExportFile(a.positional[1], text);
            } else {
                out << text;
                out.flush();
                if (!out) throw interchange::InterchangeError("écriture impossible sur la sortie standard");
            }
            return 0;
        }
        if (a.positional.size() != 2)
            return usage(
                "usage : vornelbank import [--format gift|moodle|aiken|csv] [--theme N] [--author XX] "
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
            if (a.author->size() > interchange::kAuthorMax) return usage("--author : 5 caractères au plus");
            options.author = *a.author;
        }
        const auto outcome = interchange::importFileIntoBank(
            a.positional[0], format, interchange::bankPathsBeside(a.positional[1]), options);
        out << outcome.report.text();
        return outcome.report.imported > 0 ? 0 : 1;
    } catch (const interchange::FormatError& e) {
        err << "vornelbank : " << (a.positional.empty() ? "" : a.positional[0] + ", ") << e.what()
            << " ; la banque n'a pas été modifiée\n";
    } catch (const std::exception& e) {
        err << "vornelbank : " << e.what() << "\n";
    }
    return 1;
}

}  // namespace vornel
