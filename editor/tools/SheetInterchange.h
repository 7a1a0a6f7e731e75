#pragma once
// The transfer window's exchanges with other quiz tools: exporting the
// chosen sheets of the open bank to GIFT, Moodle XML, Aiken or CSV, and
// importing a file of one of these formats into the open bank.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Editor.h"
#include "Interchange.h"
#include "SheetTransfer.h"
#include "ThemeCatalogue.h"

namespace vornel {

// The export: saves the sheet shown, writes the selected sheets to
// `target` and tells the user how many were written (or why nothing was),
// and what the format could not carry of them (exportLosses).
struct SheetExportOutcome {
    bool written = false;
    std::int64_t count = 0;
};
SheetExportOutcome exportFromEditor(Editor& editor, interchange::FileFormat format, SheetSelection selection,
                                    const std::filesystem::path& target);

// "Importer des questions…": saves the sheet shown, imports `file`
// (its format guessed) into the open bank, then shows the bank's new
// counts and its first added question. `report` is what the report
// window shows: the counts and one line per remark, or the error with
// "La banque n'a pas été modifiée.". `theme` is where questions without a
// category go, and those of new categories once the nine themes are taken.
struct SheetImportOutcome {
    bool failed = false;
    std::int64_t imported = 0;
    std::string title;
    std::string report;
};
SheetImportOutcome importIntoEditor(Editor& editor, const std::filesystem::path& file, int theme = 0);

// The entries of the import's theme box, themes 0 to 8 in order:
// "2 – Histoire", or "5 – (sans nom)".
std::vector<std::string> importThemeChoices(const ThemeCatalogue& catalogue);

inline constexpr const char* kImportTitle = "Importer des questions";
inline constexpr const char* kExportTitle = "Exporter des questions";

}  // namespace vornel
