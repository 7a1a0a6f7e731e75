// The delivered banks as built into the program folder: sound, complete,
// editable without loss, and written as the sources say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "BankCheck.h"
#include "BankFiles.h"
#include "BankSource.h"
#include "SourceLint.h"
#include "Text.h"

using namespace vornel;
namespace fs = std::filesystem;

namespace {
fs::path programDir() {
    const char* dir = std::getenv("VORNEL_PROGRAM_DIR");
    return dir ? fs::path(dir) : fs::path(".");
}

struct DeliveredSpec {
    const char* bank;    // file in the program folder
    const char* folder;  // its sources under data/
    int themes;          // themes 0..themes-1 hold questions
    int minPerTheme, maxPerTheme;
    std::size_t minTotal, maxTotal;
    int minMedia;
};

void PrintTo(const DeliveredSpec& spec, std::ostream* os) { *os << spec.bank; }

const DeliveredSpec kBanks[] = {
    {"BASE", "base", 9, 40, 80, 450, 700, 8},
    {"CINEMA", "cinema", 9, 45, 55, 450, 450, 10},
    {"INFORMAT", "informatique", 8, 20, 40, 200, 200, 5},
};

std::vector<std::string> sourceFiles(const DeliveredSpec& spec) {
    const fs::path dir = fs::path(VORNEL_DATA_SOURCE_DIR) / spec.folder;
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".txt" && e.path().filename() != "themes.txt") files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    files.insert(files.begin(), (dir / "themes.txt").string());
    return files;
}

// Question text reduced to its letters and digits, lower case: two
// questions equal under it are the same question.
std::string questionKey(const std::string& q) {
    std::string key;
    for (char32_t c : utf8ToCodePoints(toLowerText(q)))
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c >= 0xC0) key += codePointsToUtf8(std::u32string(1, c));
    return key;
}

std::map<std::string, BankContent>& loaded() {
    static std::map<std::string, BankContent> banks;
    return banks;
}

const BankContent& bankOf(const DeliveredSpec& spec) {
    auto it = loaded().find(spec.bank);
    if (it == loaded().end())
        it = loaded().emplace(spec.bank, loadBank((programDir() / (std::string(spec.bank) + ".QZB")).string())).first;
    return it->second;
}
}  // namespace

class DeliveredBank : public ::testing::TestWithParam<DeliveredSpec> {};

TEST_P(DeliveredBank, checksCleanWithNamedThemesAndExpectedSize) {
    const auto& spec = GetParam();
    EXPECT_EQ(checkBank((programDir() / (std::string(spec.bank) + ".QZB")).string()), std::vector<std::string>{});
    const auto& bank = bankOf(spec);
    std::vector<int> perTheme(9, 0);
    for (const auto& r : bank.records) {
        ASSERT_LT(r.theme(), spec.themes) << r.question();
        ++perTheme[r.theme()];
    }
    for (int t = 0; t < spec.themes; ++t) {
        EXPECT_FALSE(bank.catalogue.name(t).empty()) << "theme " << t;
        EXPECT_GE(perTheme[t], spec.minPerTheme) << bank.catalogue.name(t);
        EXPECT_LE(perTheme[t], spec.maxPerTheme) << bank.catalogue.name(t);
    }
    EXPECT_GE(bank.records.size(), spec.minTotal);
    EXPECT_LE(bank.records.size(), spec.maxTotal);
}

TEST_P(DeliveredBank, textsFitAnswersSpreadAndMediaPresent) {
    const auto& spec = GetParam();
    const auto& bank = bankOf(spec);
    int position[9][3] = {};
    int withMedia = 0;
    const fs::path mediaDir = programDir() / spec.bank;
    for (const auto& r : bank.records) {
        const std::string q = r.question();
        EXPECT_FALSE(q.empty());
        EXPECT_LE(charCount(q), 163u) << q;
        std::set<std::string> answers;
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(r.reponse(i).empty()) << q;
            EXPECT_LE(charCount(r.reponse(i)), 50u) << q;
            answers.insert(toLowerText(r.reponse(i)));
        }
        EXPECT_EQ(answers.size(), 3u) << "same answer twice: " << q;
        EXPECT_FALSE(r.explic().empty()) << q;
        EXPECT_LE(charCount(r.explic()), 200u) << q;
        EXPECT_LE(charCount(r.auteur()), 5u) << q;
        ASSERT_GE(r.correctAnswer(), 0) << q;
        ++position[r.theme()][r.correctAnswer()];
        if (r.typeMedia() != 0) {
            ++withMedia;
            EXPECT_TRUE(fs::is_regular_file(findFileNoCase(mediaFilePath(mediaDir, r.fileMedia())))) << r.fileMedia() << " for " << q;
        }
    }
    for (int t = 0; t < spec.themes; ++t) {
        const int lo = std::min({position[t][0], position[t][1], position[t][2]});
        const int hi = std::max({position[t][0], position[t][1], position[t][2]});
        EXPECT_LE(hi - lo, 2) << "theme " << t;
    }
    EXPECT_GE(withMedia, spec.minMedia);
}

TEST_P(DeliveredBank, sourcesAreCleanAndLevelsSpreadAsAimed) {
    const auto& spec = GetParam();
    const auto files = sourceFiles(spec);
    EXPECT_EQ(lintSources(files), std::vector<std::string>{});
    BankSourceParser parser;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        parser.parse(text.str(), f);
    }
    ASSERT_EQ(parser.content().records.size(), bankOf(spec).records.size()) << "bank older than its sources";
    int levels[4] = {};
    for (int l : parser.levels()) ++levels[l];
    const double n = static_cast<double>(parser.levels().size());
    const double aimed[4] = {0, 35, 40, 25};
    for (int l = 1; l <= 3; ++l) EXPECT_NEAR(100.0 * levels[l] / n, aimed[l], 8.0) << "level " << l;
}

INSTANTIATE_TEST_SUITE_P(, DeliveredBank, ::testing::ValuesIn(kBanks),
                         [](const auto& info) { return std::string(info.param.bank); });

TEST(DeliveredBanks, noQuestionAskedTwiceInOrAcrossBanks) {
    std::map<std::string, std::string> seen;  // key -> bank
    for (const auto& spec : kBanks)
        for (const auto& r : bankOf(spec).records) {
            const auto [it, fresh] = seen.emplace(questionKey(r.question()), spec.bank);
            EXPECT_TRUE(fresh) << "in " << spec.bank << " and " << it->second << ": " << r.question();
        }
}
