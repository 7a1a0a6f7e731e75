#include <gtest/gtest.h>

#include <vector>

#include "Recorders.h"
#include "Text.h"
#include "TempDir.h"
#include "TipsFile.h"
#include "TipsRotation.h"

namespace vornel {
namespace {

using Lines = std::vector<std::string>;

TEST(TipsFile, linesEndAtCrLfOrALoneCr) {
    struct Case {
        const char* name;
        std::string bytes;
        Lines tips;
    };
    const Case cases[] = {
        {"crlf", "Un\r\nDeux\r\n", {"Un", "Deux"}},
        {"last line without line end", "Un\r\nDeux", {"Un", "Deux"}},
        {"lone cr", "Un\rDeux\r", {"Un", "Deux"}},
        {"lone lf", "Un\nDeux", {"Un", "Deux"}},
        {"empty line is an empty tip", "Un\r\n\r\nTrois\r\n", {"Un", "", "Trois"}},
        {"cr then crlf", "Un\r\r\nTrois", {"Un", "", "Trois"}},
        {"only a line end", "\r\n", {""}},
        {"spaces kept", "  Un  \r\n", {"  Un  "}},
        {"empty file", "", {}},
        {"windows-1252", "\xC9t\xE9 \x80 \x9C\r\n", {"Été € œ"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TipsFile::parse(c.bytes).tips(), c.tips);
    }
}

TEST(TipsFile, longLinesAreCutAtAWord) {
    const std::size_t max = TipsFile::kMaxTipChars;
    static_assert(TipsFile::kMaxTipChars % 4 == 0);
    const std::string words = [&] {
        std::string s;
        while (s.size() < max + 50) s += "mot ";
        return s;
    }();
    struct Case {
        const char* name;
        std::string line;
        std::string tip;
    };
    const Case cases[] = {
        {"exactly the limit is kept", std::string(max, 'x'), std::string(max, 'x')},
        {"one word too long is cut at the limit", std::string(max + 1, 'x'), std::string(max, 'x') + "…"},
        // Words of "mot " start every 4 characters and the limit is a multiple
        // of 4. "xxmot mot ...": the word at max-2 reaches past the limit;
        // the space before it is at max-3. "xmot mot ...": the word at
        // max-3 ends just at the limit.
        {"cut at the last space", "xx" + words, ("xx" + words).substr(0, max - 3) + "…"},
        {"a word ending at the limit is kept", "x" + words, ("x" + words).substr(0, max) + "…"},
        // Characters, not bytes: 400 é are 800 bytes of UTF-8.
        {"accents count as one", std::string(max, '\xE9'), [&] {
             std::string s;
             for (std::size_t i = 0; i < max; ++i) s += "é";
             return s;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TipsFile tips = TipsFile::parse(c.line + "\r\nSuivant\r\n");
        ASSERT_EQ(tips.count(), 2u);
        EXPECT_EQ(tips.tip(1), c.tip);
        EXPECT_LE(charCount(tips.tip(1)), max + 1);
        EXPECT_EQ(tips.tip(2), "Suivant");
    }
}

TEST(TipsFile, whatCannotBeReadHasNoTipsAndAHugeFileIsReadInPart) {
    test::TempDir dir;
    EXPECT_TRUE(TipsFile::read(dir / "conseils.txt").empty());
    for (test::NotAFile kind : test::kNotAFileKinds) {
        SCOPED_TRACE(test::kindName(kind));
        const auto p = dir / (std::string("bad-") + test::kindName(kind));
        test::makeNotAFile(p, kind);
        EXPECT_TRUE(TipsFile::read(p).empty());
    }
    // 8 MB: one endless line, then a tip that lies past what is read.
    const std::string huge = std::string(8u << 20, 'a') + "\r\nTrop loin";
    test::writeAll(dir / "conseils.txt", {huge.begin(), huge.end()});
    const TipsFile tips = TipsFile::read(dir / "conseils.txt");
    ASSERT_EQ(tips.count(), 1u);
    EXPECT_EQ(tips.tip(1), std::string(TipsFile::kMaxTipChars, 'a') + "…");
}

// The first tip is tip floor(count x r) + 1 for r drawn in [0, 1).
TEST(TipsRotation, firstTipIsDrawnUniformly) {
    const TipsFile tips = TipsFile::parse("Un\r\nDeux\r\nTrois\r\n");
    const struct {
        double r;
        std::size_t number;
    } cases[] = {{0.0, 1}, {0.3333, 1}, {1.0 / 3.0, 2}, {0.5, 2}, {0.6667, 3}, {0.999999, 3}};
    for (const auto& c : cases) {
        test::ScriptedRandom random;
        random.units = {c.r};
        const TipsRotation w(tips, random);
        EXPECT_EQ(w.tipNumber(), c.number) << "r = " << c.r;
        EXPECT_EQ(w.tip(), tips.tip(c.number));
    }
}

TEST(TipsRotation, nextFollowsFileOrderAndWraps) {
    test::ScriptedRandom random;
    random.units = {0.9};
    TipsRotation w(TipsFile::parse("Un\r\nDeux\r\nTrois"), random);
    Lines seen{w.tip()};
    for (int i = 0; i < 3; ++i) {
        w.next();
        seen.push_back(w.tip());
    }
    EXPECT_EQ(seen, (Lines{"Trois", "Un", "Deux", "Trois"}));
}

TEST(TipsRotation, oneLineFileShowsItsLineAgain) {
    test::ScriptedRandom random;
    random.units = {0.99};
    TipsRotation w(TipsFile::parse("Seul conseil"), random);
    EXPECT_EQ(w.tip(), "Seul conseil");
    w.next();
    EXPECT_EQ(w.tip(), "Seul conseil");
}

TEST(TipsRotation, opensFromTheProgramFolderOnlyWithAtLeastOneLine) {
    test::TempDir dir;
    test::ScriptedRandom random;
    EXPECT_FALSE(TipsRotation::open(dir.path(), random));
    test::writeAll(dir / "conseils.txt", {});
    EXPECT_FALSE(TipsRotation::open(dir.path(), random));
    // Found whatever the case of its name; an empty line is a tip.
    std::filesystem::remove(dir / "conseils.txt");
    test::writeAll(dir / "Conseils.TXT", {'\r', '\n'});
    const auto w = TipsRotation::open(dir.path(), random);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->count(), 1u);
    EXPECT_EQ(w->tip(), "");
}

}  // namespace
}  // namespace vornel
