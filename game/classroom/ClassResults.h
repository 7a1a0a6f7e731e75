#pragma once
// The results of a class game, written only when the teacher asks: a CSV
// file (one row per pupil) and a printable HTML page of the same, in the
// folder "resultats" of the working folder.

#include <filesystem>
#include <string>

#include "ClassGame.h"

namespace vornel::classroom {

inline constexpr const char* kResultsFolder = "resultats";

// "classe_2026-12-13_14h05_BASE": date, time and bank (its file name
// without extension, other characters than letters, digits, "-" and "_"
// made "_").
std::string resultsStem(const std::string& date, const std::string& time, const std::string& bankName);

// The CSV text (UTF-8 with a byte-order mark, ";" between fields, CRLF):
// name; right answers; percentage; betting points; total time (s), then per
// question its answer (0 = none, empty before the pupil joined) and time (s).
// Rows in ranking order. A name that a spreadsheet would take for a formula
// is written with a leading apostrophe.
std::string resultsCsv(const ClassGame& game);
// The same as a printable HTML page (names escaped), titled with the bank,
// date and time.
std::string resultsHtml(const ClassGame& game, const std::string& bankName, const std::string& date,
                        const std::string& time);

struct SavedResults {
    std::filesystem::path csv, html;
    std::string error;  // empty when both were written
};
// Writes both files under `folder`/resultats (made if missing).
SavedResults saveResults(const ClassGame& game, const std::filesystem::path& folder,
                         const std::string& bankName, const std::string& date, const std::string& time);

}  // namespace vornel::classroom
