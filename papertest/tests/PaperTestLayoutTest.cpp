// Page rules of a paper test: blocks flow down the columns and pages and
// are never cut; page numbers, titles and file names.
#include <gtest/gtest.h>

#include "PaperTestLayout.h"

using namespace vornel;

namespace {

std::vector<PaperBlock> heights(std::initializer_list<double> hs) {
    std::vector<PaperBlock> blocks;
    for (double h : hs) blocks.push_back({h, false});
    return blocks;
}

}  // namespace

TEST(PaperTestLayout, blocksFlowDownColumnsAndPagesWithoutBeingCut) {
    // Columns of 100 from 0, the first page's starting at 40, 10 between blocks.
    PaperFrame one{1, 40, 0, 100, 10};
    PaperFrame two = one;
    two.columns = 2;
    struct Case {
        const char* what;
        PaperFrame frame;
        std::vector<PaperBlock> blocks;
        std::vector<PaperPlace> expected;
    };
    const Case cases[] = {
        {"fits under the title", one, heights({30, 30}), {{0, 0, 40}, {1, 0, 0}}},
        {"exactly to the bottom", one, heights({25, 25}), {{0, 0, 40}, {0, 0, 75}}},
        {"next page", one, heights({50, 60, 60}), {{0, 0, 40}, {1, 0, 0}, {2, 0, 0}}},
        {"second column, then next page",
         two,
         heights({50, 50, 60, 50}),
         {{0, 0, 40}, {0, 1, 40}, {1, 0, 0}, {1, 1, 0}}},
        {"two blocks in a column of the second page",
         two,
         heights({60, 60, 45, 45}),
         {{0, 0, 40}, {0, 1, 40}, {1, 0, 0}, {1, 0, 55}}},
        {"taller than a column: a column of its own",
         one,
         heights({10, 150, 10}),
         {{0, 0, 40}, {1, 0, 0}, {2, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto places = placeBlocks(c.blocks, c.frame);
        EXPECT_EQ(places, c.expected);
        EXPECT_EQ(pageCount(places), c.expected.back().page + 1);
    }
    EXPECT_EQ(pageCount(placeBlocks({}, one)), 1) << "an empty test still has its title page";
}

TEST(PaperTestLayout, aHeadingStaysWithTheBlockAfterIt) {
    std::vector<PaperBlock> blocks = heights({30, 10, 40});
    blocks[1].keepWithNext = true;
    // Room for the heading after the first block, not for what follows it.
    EXPECT_EQ(placeBlocks(blocks, {1, 0, 0, 90, 10}),
              (std::vector<PaperPlace>{{0, 0, 0}, {1, 0, 0}, {1, 0, 20}}));
    EXPECT_EQ(placeBlocks(blocks, {1, 0, 0, 120, 10}),
              (std::vector<PaperPlace>{{0, 0, 0}, {0, 0, 40}, {0, 0, 60}}));
}

TEST(PaperTestLayout, pageNumbersTitlesAndFileNames) {
    EXPECT_EQ(pageNumberText(2, 4), "2 / 4");
    EXPECT_EQ(defaultPaperTitle("INFORMAT.QZB", 2026, 12, 13), "INFORMAT – 13 décembre 2026");
    EXPECT_EQ(defaultPaperTitle(" cinema.qzb ", 2027, 2, 1), "cinema – 1er février 2027");
    EXPECT_EQ(defaultPaperTitle("BASE.QZB", 2027, 8, 31), "BASE – 31 août 2027");
    EXPECT_EQ(defaultSheetFileName("INFORMAT.QZB"), "INFORMAT-sujet.pdf");
    const struct {
        const char* sheet;
        const char* key;
    } keys[] = {
        {"/d/INFORMAT-sujet.pdf", "/d/INFORMAT-corrige.pdf"},
        {"/d/test.pdf", "/d/test-corrige.pdf"},
        {"/d/test", "/d/test-corrige.pdf"},
        {"/d/-sujet.pdf", "/d/-sujet-corrige.pdf"},
    };
    for (const auto& k : keys) EXPECT_EQ(keyFileFor(k.sheet), std::filesystem::path(k.key)) << k.sheet;
}
