/*
 * Places blocks of known heights into columns and pages, and builds the title, page-number and
 * file-name strings of a paper test. placeBlocks walks the blocks once, keeping the bottom of the
 * last block in the current column, and moves to the next column when a block does not fit, or to
 * the next page after the last column; pageCount reads the highest page from that result.
 */
#include "PaperTestLayout.h"

#include <algorithm>

#include "BankFiles.h"

namespace vornel {

std::vector<PaperPlace> placeBlocks(const std::vector<PaperBlock>& blocks, const PaperFrame& frame) {
    std::vector<PaperPlace> places;
    const int columns = std::max(1, frame.columns);
    int page = 0, column = 0;
    double y = frame.firstPageTop;
    // Only the very first block skips the fit test and the leading spacing; the flag is never
    // cleared, so a block moved to a fresh column is placed there even when taller than the
    // column.
    bool columnUsed = false;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        double needed = blocks[i].height;
        // A heading reserves room for itself, the spacing and the next block, so both move
        // together; on the last block the flag is ignored.
        if (blocks[i].keepWithNext && i + 1 < blocks.size()) needed += frame.spacing + blocks[i + 1].height;
        double start = columnUsed ? y + frame.spacing : y;
        // Example: two columns, firstPageTop 50, bottom 200, spacing 5, heights 100 then 80: the
        // first goes at 50, the second would run from 155 to 235, so it moves to column 1 of page
        // 0 at 50.
        if (columnUsed && start + needed > frame.bottom) {
            if (++column == columns) {
                column = 0;
                ++page;
            }
            // The second column of page 0 also starts below the title.
            y = page == 0 ? frame.firstPageTop : frame.top;
            start = y;
        }
        places.push_back({page, column, start});
        y = start + blocks[i].height;
        columnUsed = true;
    }
    return places;
}

int pageCount(const std::vector<PaperPlace>& places) {
    // Starts at 1, so an empty test still has its title page.
    int pages = 1;
    for (const PaperPlace& p : places) pages = std::max(pages, p.page + 1);
    return pages;
}

std::string pageNumberText(int page, int pages) {
    return std::to_string(page) + " / " + std::to_string(pages);
}

std::string defaultPaperTitle(std::string_view bankFileName, int year, int month, int day) {
    static const char* const kMonths[12] = {"janvier",   "février", "mars",     "avril",
                                            "mai",       "juin",    "juillet",  "août",
                                            "septembre", "octobre", "novembre", "décembre"};
    const std::string date = (day == 1 ? std::string("1er") : std::to_string(day)) + " " +
                             kMonths[std::clamp(month, 1, 12) - 1] + " " + std::to_string(year);
    return companionStem(bankFileName) + " – " + date;
}

std::filesystem::path keyFileFor(const std::filesystem::path& sheetFile) {
    std::string stem = sheetFile.stem().string();
    const std::string suffix = "-sujet";
    // The stem must be longer than the suffix, so a file named just "-sujet.pdf" becomes
    // "-sujet-corrige.pdf".
    if (stem.size() > suffix.size() && stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0)
        stem.resize(stem.size() - suffix.size());
    std::string extension = sheetFile.extension().string();
    // A sheet name without an extension still gets a PDF key: "test" gives "test-corrige.pdf".
    if (extension.empty()) extension = ".pdf";
    return sheetFile.parent_path() / (stem + "-corrige" + extension);
}

std::string defaultSheetFileName(std::string_view bankFileName) {
    return companionStem(bankFileName) + "-sujet.pdf";
}

}  // namespace vornel
