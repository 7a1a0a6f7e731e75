#pragma once
// What a paper test is drawn from in the editor: the sheets of the open bank
// that a selection takes (all, marked, between two marks), the bank's theme
// names and media folder.

#include <filesystem>
#include <string>
#include <vector>

#include "Editor.h"
#include "PaperTestDraw.h"
#include "SheetTransfer.h"

namespace vornel {

struct PaperTestSource {
    std::vector<PaperCandidate> candidates;
    ThemeCatalogue catalogue;
    std::filesystem::path mediaFolder;
    std::string bankName;                   // "INFORMAT.QZB"
    std::filesystem::path documentsFolder;  // where PDF files are offered: the program folder's documents/
};

// Saves the sheet shown (so that its last changes are printed), then reads
// the selected sheets of the open bank through a handle of its own.
PaperTestSource paperTestFromEditor(Editor& editor, SheetSelection selection);

}  // namespace vornel
