// The delivered bank as built into the program folder: sound, complete,
// and editable without loss.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "BankCheck.h"
#include "BankSource.h"
#include "Text.h"

using namespace vornel;
namespace fs = std::filesystem;

namespace {
fs::path programDir() {
    const char* dir = std::getenv("VORNEL_PROGRAM_DIR");
    return dir ? fs::path(dir) : fs::path(".");
}
}  // namespace

class DeliveredBank : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_bank = new BankContent(loadBank((programDir() / "BASE.QZB").string())); }
    static void TearDownTestSuite() { delete s_bank; }
    static BankContent* s_bank;
};
BankContent* DeliveredBank::s_bank = nullptr;

TEST_F(DeliveredBank, checksClean) {
    EXPECT_EQ(checkBank((programDir() / "BASE.QZB").string()), std::vector<std::string>{});
}

TEST_F(DeliveredBank, hasNineNamedThemesWithAtLeastFortyQuestionsEach) {
    const char* names[] = {"Littérature / B.D.", "Cinéma / T.V.", "Arts / Musiques", "Sports",
                           "Histoire / Géographie", "Sciences et nature", "Justice / Droits et devoirs",
                           "Actualité / Société", "Divers"};
    int perTheme[9] = {};
    for (const auto& r : s_bank->records) {
        ASSERT_LE(r.theme(), 8);
        ++perTheme[r.theme()];
    }
    for (int t = 0; t < 9; ++t) {
        EXPECT_EQ(s_bank->catalogue.name(t), names[t]);
        EXPECT_GE(perTheme[t], 40) << names[t];
    }
    EXPECT_GE(s_bank->records.size(), 450u);
}

TEST_F(DeliveredBank, textsFitTheEditorAndAnswersAreSpreadEvenly) {
    std::set<std::string> seen;
    int position[9][3] = {};
    int withMedia = 0;
    for (const auto& r : s_bank->records) {
        const std::string q = r.question();
        EXPECT_FALSE(q.empty());
        EXPECT_LE(charCount(q), 163u) << q;
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(r.reponse(i).empty()) << q;
            EXPECT_LE(charCount(r.reponse(i)), 50u) << q;
        }
        EXPECT_FALSE(r.explic().empty()) << q;
        EXPECT_LE(charCount(r.explic()), 200u) << q;
        EXPECT_LE(charCount(r.auteur()), 5u) << q;
        EXPECT_TRUE(seen.insert(toLowerText(q)).second) << "duplicate: " << q;
        ASSERT_GE(r.correctAnswer(), 0) << q;
        ++position[r.theme()][r.correctAnswer()];
        if (r.typeMedia() != 0) ++withMedia;
    }
    for (int t = 0; t < 9; ++t) {
        const int lo = std::min({position[t][0], position[t][1], position[t][2]});
        const int hi = std::max({position[t][0], position[t][1], position[t][2]});
        EXPECT_LE(hi - lo, 2) << "theme " << t;
    }
    EXPECT_GE(withMedia, 8);
}
