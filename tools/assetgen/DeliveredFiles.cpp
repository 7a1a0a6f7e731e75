/*
 * Reads the tips source, encodes the tips for conseils.txt and builds the options shipped with the
 * game. readTipSource and encodeTips work as a pipeline: every line kept by the first becomes one
 * CR LF line written by the second.
 */
#include "DeliveredFiles.h"

#include <fstream>
#include <stdexcept>

#include "BankFiles.h"
#include "Text.h"

namespace vornel::assetgen {

std::vector<std::string> readTipSource(const std::filesystem::path& source) {
    std::ifstream in(source, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + source.string());
    std::vector<std::string> tips;
    std::string line;
    while (std::getline(in, line)) {
        // Stripping a trailing CR lets a source saved with CR LF line endings give the same tips.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string trimmed = trimSpaces(line);
        // The # test runs on the trimmed line, so an indented comment line is skipped as well.
        if (trimmed.empty() || trimmed[0] == '#') continue;
        tips.push_back(trimmed);
    }
    return tips;
}

std::vector<std::uint8_t> encodeTips(const std::vector<std::string>& tips) {
    std::vector<std::uint8_t> out;
    for (const std::string& tip : tips) {
        for (char32_t cp : utf8ToCodePoints(tip)) {
            const std::uint8_t b = unicodeToCp1252(cp);
            // A code point with no Windows-1252 byte comes back as 0 and is refused. CR and LF are
            // refused because they would split the tip across two lines of the file.
            if (b == 0 || cp == U'\r' || cp == U'\n')
                throw std::runtime_error("a tip holds a character that conseils.txt cannot store: " + tip);
            out.push_back(b);
        }
        out.push_back('\r');
        out.push_back('\n');
    }
    return out;
}

GameOptions deliveredOptions() {
    GameOptions o;
    // The personal selection starts as the options window shows it at
    // first: every theme but the second.
    o.themeChosen.fill(true);
    o.themeChosen[1] = false;
    o.noSound = false;
    o.noMusic = false;
    o.timeMode = 1;
    o.answerDelay = 60;
    o.noTips = 0;
    o.noBonus = false;
    o.password = "";
    o.defaultBank = kDefaultBank;
    o.welcomeText = "Bienvenue dans Vornel, le jeu aux mille et une questions !";
    // The best-score table is delivered empty: the class fills it.
    return o;
}

}  // namespace vornel::assetgen
