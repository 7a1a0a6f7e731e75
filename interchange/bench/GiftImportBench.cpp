// Importing a GIFT file of 32,767 questions into a new bank, against
// compiling the same questions from the bank's readable text source (what
// `vornelbank build` does), then the time of hostile shapes at two sizes.
// Not a test: run it and read the figures.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "BankInterchange.h"
#include "BankSource.h"
#include "QuestionBank.h"
#include "QuestionImport.h"
#include "Text.h"

namespace fs = std::filesystem;
using namespace vornel;

namespace {

// Keeps the best of five runs, the one least disturbed by other work on the machine; each run must
// leave things so the next starts alike.
double seconds(const std::function<void()>& run) {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

// Reading and taking one file of `bytes` in `format`, once (large inputs).
double readAndTake(interchange::FileFormat format, const std::string& bytes) {
    // Timed once, since hostile inputs are large. A FormatError is swallowed so a rejected file
    // still reports how long reaching the failure took. It uses default options with room for
    // kMaxRecords.
    const auto t0 = std::chrono::steady_clock::now();
    try {
        ThemeCatalogue catalogue;
        interchange::ImportReport report;
        interchange::takeQuestions(interchange::readQuestions(format, bytes), catalogue, {}, kMaxRecords, report);
    } catch (const interchange::FormatError&) {
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The shapes that once took time growing with the square of their size: a
// GIFT answer list of many "~", a CSV field full of '"', and many
// different characters Windows-1252 cannot hold. At 1 MB and 10 MB, the
// second should take about ten times the first.
void hostileShapes() {
    // make builds an input of at least the given number of bytes.
    struct Shape {
        const char* name;
        interchange::FileFormat format;
        std::function<std::string(std::size_t)> make;
    };
    const Shape shapes[] = {
        {"GIFT many ~", interchange::FileFormat::Gift,
         [](std::size_t size) {
             // One question whose answer list grows by "~x " until the size is reached.
             std::string s = "=Q {=R ";
             while (s.size() < size) s += "~x ";
             return s + "}\n";
         }},
        {"CSV many \"", interchange::FileFormat::Csv,
         [](std::size_t size) {
             // A header, then a first field of 'a' followed by `size` quote characters, then the
             // other fields.
             std::string s = "Question;Réponse 1;Réponse 2;Réponse 3;Bonne réponse\na";
             s.append(size, '"');
             return s + ";b;c;d;1\n";
         }},
        {"distinct CJK", interchange::FileFormat::Gift,
         [](std::size_t size) {
             std::u32string cps;
             // Each step adds a new code point, first U+4E00..U+9FFF and then from 0x20000 on, so
             // none repeats; size / 3 counts three bytes each.
             for (char32_t c = 0x4E00; cps.size() * 3 < size; ++c) cps += c <= 0x9FFF ? c : 0x20000 + (c - 0xA000);
             return codePointsToUtf8(cps) + " {=a ~b ~c}\n";
         }},
    };
    for (const auto& shape : shapes) {
        // 1 << 20 is 1,048,576 bytes and 10 << 20 is 10,485,760; a ratio near 10 means linear
        // time, near 100 square time.
        const double one = readAndTake(shape.format, shape.make(1 << 20));
        const double ten = readAndTake(shape.format, shape.make(10 << 20));
        std::printf("%-14s 1 MB %8.1f ms, 10 MB %8.1f ms (%.1f x; linear: about 10)\n", shape.name, one * 1000,
                    ten * 1000, ten / one);
    }
}

}  // namespace

int main() {
    // A fresh directory, emptied first, so files left by an earlier run change nothing.
    const fs::path dir = fs::temp_directory_path() / "vornel-gift-bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string gift = "// banc d'essai\n", source = "# banc d'essai\n";
    // The nine themes are named up front in both inputs: as category lines in the GIFT, and as
    // theme definitions in the source.
    for (int t = 0; t < 9; ++t) {
        gift += "\n$CATEGORY: $course$/top/Thème numéro " + std::to_string(t) + "\n";
        source += "thème " + std::to_string(t) + " = Thème numéro " + std::to_string(t) + "\n";
    }
    int theme = -1;
    for (int n = 0; n < kMaxRecords; ++n) {
        // Spreads questions over themes 0..8 in equal blocks: with 32,767 questions, n = 3640
        // gives 32760 / 32767 = 0, and n = 3641 gives 32769 / 32767 = 1.
        const int t = n * 9 / static_cast<int>(kMaxRecords);
        const std::string num = std::to_string(n + 1);
        const std::string q = "Question numéro " + num + " : quelle réponse est la bonne, à votre avis ?";
        const std::string a[3] = {"La première réponse " + num, "La deuxième réponse",
                                  "La troisième réponse"};
        const std::string c = "Un commentaire sur la bonne réponse de la question " + num + ".";
        // A category line or section is written only when the theme changes, so each appears once,
        // in order.
        if (t != theme) {
            theme = t;
            gift += "\n$CATEGORY: $course$/top/Thème numéro " + std::to_string(t) + "\n";
            source += "\n[thème " + std::to_string(t) + "]\n";
        }
        // GIFT takes a title ::Qn::, the right answer after '=', two wrong ones after '~' and the
        // comment after "####"; the source says the same with "Bonne: 1" naming R1.
        gift += "\n::Q" + num + ":: " + q + " {\n\t=" + a[0] + "\n\t~" + a[1] + "\n\t~" + a[2] + "\n\t####" +
                c + "\n}\n";
        source += "\nQ: " + q + "\nR1: " + a[0] + "\nR2: " + a[1] + "\nR3: " + a[2] +
                  "\nBonne: 1\nExplic: " + c + "\n";
    }
    // Binary mode writes the bytes exactly as built, with no line-ending translation.
    std::ofstream(dir / "questions.gift", std::ios::binary) << gift;
    std::ofstream(dir / "questions.txt", std::ios::binary) << source;

    std::int64_t imported = 0;
    const double importTime = seconds([&] {
        // Each timed run removes the bank first, so every run creates a new bank instead of adding
        // to the last one.
        fs::remove(dir / "GIFT.QZB");
        fs::remove(dir / "GIFT.prm");
        const auto out = interchange::importFileIntoBank(dir / "questions.gift", std::nullopt,
                                                         interchange::bankPathsBeside(dir / "GIFT.QZB"), {});
        imported = out.report.imported;
    });
    const double buildTime = seconds([&] {
        std::ifstream in(dir / "questions.txt", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        BankSourceParser parser;
        parser.parse(text, "questions.txt");
        saveBank(parser.content(), (dir / "SOURCE.QZB").string());
    });
    // Equal file size is a cheap sign that both paths built the same bank, not a byte comparison.
    const bool same = fs::file_size(dir / "GIFT.QZB") == fs::file_size(dir / "SOURCE.QZB");
    std::printf("questions            %lld imported (banks of equal size: %s)\n",
                static_cast<long long>(imported), same ? "yes" : "NO");
    std::printf("GIFT import          %8.1f ms\n", importTime * 1000);
    std::printf("text source build    %8.1f ms\n", buildTime * 1000);
    // Import time over build time; the aim is at most 2.
    std::printf("ratio                %8.2f x (aim: at most 2)\n", importTime / buildTime);
    fs::remove_all(dir);
    hostileShapes();
    return 0;
}
