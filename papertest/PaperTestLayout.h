#pragma once
// The page rules of a paper test, in any unit: blocks (a question, a piece
// of the marking grid) flow down the columns of a page and on to the next
// page; a block is never cut across two columns or two pages.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vornel {

struct PaperBlock {
    double height = 0;
    // Stays in the same column as the block after it (a heading).
    bool keepWithNext = false;
};

// The frame the blocks flow into: `columns` columns side by side, from
// `top` to `bottom` of each page; the first page starts lower, at
// `firstPageTop` (under the title). `spacing` stands between two blocks of
// a column.
struct PaperFrame {
    int columns = 1;
    double firstPageTop = 0;
    double top = 0;
    double bottom = 0;
    double spacing = 0;
};

struct PaperPlace {
    int page = 0;  // from 0
    int column = 0;
    double top = 0;
    bool operator==(const PaperPlace&) const = default;
};

// Where each block goes. A block goes to the next column (or page) when
// it does not fit below the blocks already there; a block taller than a
// whole column starts a column of its own and runs past its bottom.
std::vector<PaperPlace> placeBlocks(const std::vector<PaperBlock>& blocks, const PaperFrame& frame);

// The number of pages the placed blocks need (at least one: a title page).
int pageCount(const std::vector<PaperPlace>& places);

// "2 / 4"
std::string pageNumberText(int page, int pages);

// The title a test gets when the teacher types none: the bank's name and
// the date, "INFORMAT – 13 décembre 2026".
std::string defaultPaperTitle(std::string_view bankFileName, int year, int month, int day);

// The key saved beside the pupil's sheet: "test-sujet.pdf" ->
// "test-corrige.pdf", "test.pdf" -> "test-corrige.pdf".
std::filesystem::path keyFileFor(const std::filesystem::path& sheetFile);
// The sheet's file name offered by default: "INFORMAT-sujet.pdf".
std::string defaultSheetFileName(std::string_view bankFileName);

}  // namespace vornel
