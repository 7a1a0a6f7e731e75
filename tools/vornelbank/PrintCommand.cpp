#include "PrintCommand.h"

#include <QDate>
#include <QGuiApplication>
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

#include "BankFiles.h"
#include "BankSource.h"
#include "PaperTestPainter.h"

namespace fs = std::filesystem;

namespace vornel {

namespace {

struct PrintArgs {
    PaperDrawChoice draw;
    std::optional<std::uint32_t> seed;
    PaperTestLook look;
    bool titleGiven = false;
    std::string bank, sheet, key;
};

std::optional<long long> number(const std::string& text, long long low, long long high) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
    return value;
}

// The words after "print"; nothing when they are not a print command's.
std::optional<PrintArgs> parse(const std::vector<std::string>& args, std::ostream& err) {
    PrintArgs p;
    std::vector<std::string> files;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--shuffle") {
            p.draw.shuffleQuestions = p.draw.shuffleAnswers = true;
        } else if (a == "--no-pictures") {
            p.look.pictures = false;
        } else if (a == "--themes") {
            p.look.themes = true;
        } else if (a == "--questions" && hasValue) {
            const auto n = number(args[++i], 1, 32767);
            if (!n) {
                err << "vornelbank\u00A0: --questions attend un nombre de 1 à 32\u00A0767\n";
                return std::nullopt;
            }
            p.draw.questionCount = static_cast<int>(*n);
        } else if (a == "--seed" && hasValue) {
            const auto n = number(args[++i], 0, 0xFFFFFFFFLL);
            if (!n) {
                err << "vornelbank\u00A0: --seed attend un nombre de 0 à 4\u00A0294\u00A0967\u00A0295\n";
                return std::nullopt;
            }
            p.seed = static_cast<std::uint32_t>(*n);
        } else if (a == "--title" && hasValue) {
            p.look.title = args[++i];
            p.titleGiven = true;
        } else if (a == "--columns" && hasValue) {
            const auto n = number(args[++i], 1, 2);
            if (!n) {
                err << "vornelbank\u00A0: --columns attend 1 ou 2\n";
                return std::nullopt;
            }
            p.look.columns = static_cast<int>(*n);
        } else if (a.starts_with("--")) {
            err << "vornelbank\u00A0: option inconnue ou sans valeur\u00A0: " << a << "\n";
            return std::nullopt;
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 3) {
        err << "vornelbank\u00A0: print attend BANQUE SUJET.pdf CORRIGE.pdf\n";
        return std::nullopt;
    }
    p.bank = files[0];
    p.sheet = files[1];
    p.key = files[2];
    return p;
}

// Qt draws the pages; the offscreen platform needs no display. Its notes
// (no runtime folder...) say nothing to the user of a command: only its
// serious messages are shown.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "vornelbank\u00A0: %s\n", qPrintable(message));
}

std::unique_ptr<QGuiApplication> guiApplication() {
    if (QGuiApplication::instance()) return nullptr;
    qInstallMessageHandler(quietQtMessages);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "vornelbank";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int runPrintCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || args[0] != "print") return -1;
    std::optional<PrintArgs> p = parse(args, err);
    if (!p) return 2;
    if (fs::weakly_canonical(fs::absolute(p->sheet)) == fs::weakly_canonical(fs::absolute(p->key))) {
        err << "vornelbank\u00A0: le sujet et le corrigé doivent être deux fichiers différents\n";
        return 2;
    }

    BankContent bank;
    try {
        bank = loadBank(p->bank);
    } catch (const std::exception& e) {
        err << "vornelbank\u00A0: " << e.what() << "\n";
        return 1;
    }
    std::vector<PaperCandidate> candidates;
    for (std::size_t i = 0; i < bank.records.size(); ++i)
        candidates.push_back({static_cast<std::int64_t>(i) + 1, bank.records[i]});

    const fs::path bankPath = findFileNoCase(p->bank);
    const std::string bankName = bankPath.filename().string();
    if (!p->titleGiven) {
        const QDate today = QDate::currentDate();
        p->look.title = defaultPaperTitle(bankName, today.year(), today.month(), today.day());
    }
    p->draw.seed = p->seed ? *p->seed : freshSeed();
    const fs::path mediaFolder = findFileNoCase(bankPath.parent_path() / mediaFolderName(bankName));
    const PaperTest test = makePaperTest(candidates, p->draw, p->look, bank.catalogue, mediaFolder);

    if (test.unusable > 0)
        err << "vornelbank\u00A0: " << test.unusable
            << " question(s) laissée(s) de côté (sans bonne réponse, ou avec moins de deux réponses)\n";
    if (test.questions.empty()) {
        err << "vornelbank\u00A0: aucune question à imprimer dans " << p->bank << "\n";
        return 1;
    }
    if (p->draw.questionCount > test.usable)
        err << "vornelbank\u00A0: la banque n'a que " << test.usable
            << " question(s) utilisable(s), toutes sont prises\n";

    const auto app = guiApplication();
    const PaperPdfOutcome written = writePaperTestPdfs(test, QString::fromStdString(p->sheet),
                                                       QString::fromStdString(p->key), paperPageSize());
    for (const std::string& name : written.missingPictures)
        err << "vornelbank\u00A0: image illisible\u00A0: " << name << "\n";
    if (!written.written) {
        err << "vornelbank\u00A0: écriture impossible\u00A0: " << written.failedFile.toStdString() << "\n";
        return 1;
    }
    out << test.questions.size() << " questions, tirage n° " << test.seed << "\u00A0: " << p->sheet << ", "
        << p->key << "\n";
    return 0;
}

}  // namespace vornel
