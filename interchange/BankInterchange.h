#pragma once
// Importing a file into a bank and exporting a bank, on disk: the bank,
// its catalogue and its media folder.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Interchange.h"
#include "QuestionImport.h"
#include "QuestionRecord.h"
#include "ThemeCatalogue.h"

namespace vornel::interchange {

struct BankPaths {
    std::filesystem::path bank, catalogue, mediaFolder;
};
// The catalogue and the media folder beside the bank, named after it.
BankPaths bankPathsBeside(const std::filesystem::path& bank);

// A file that cannot be read, a format that cannot be told, a bank that
// cannot be written. (A file not of its format throws FormatError.)
struct InterchangeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ImportOutcome {
    ImportReport report;
    FileFormat format = FileFormat::Gift;
    // The number (from 1) of the first question added, 0 when none was.
    std::int64_t firstAdded = 0;
};

// Appends the questions of `file` to the bank, creating the bank and its
// catalogue when missing. The format is guessed when not given. Media
// files the questions carry (or that lie beside `file`) are copied into
// the media folder. The bank and the catalogue are written aside and put
// in place once complete; when nothing can be taken, nothing is written.
// Throws FormatError or InterchangeError, the bank unchanged.
ImportOutcome importFileIntoBank(const std::filesystem::path& file, std::optional<FileFormat> format,
                                 const BankPaths& paths, const ImportOptions& options);

// The questions of records for a writer, with their theme names and, when
// `withMediaData`, the content of their media files.
std::vector<ExportQuestion> exportQuestions(const std::vector<QuestionRecord>& records,
                                            const ThemeCatalogue& catalogue,
                                            const std::filesystem::path& mediaFolder, bool withMediaData);

// Every question of the bank in `format`. Throws InterchangeError when the
// bank cannot be read.
std::string exportBank(FileFormat format, const BankPaths& paths);

// Writes `content` to `target` safely (aside, then renamed over it).
// Throws InterchangeError on failure.
void writeExportFile(const std::filesystem::path& target, const std::string& content);

}  // namespace vornel::interchange
