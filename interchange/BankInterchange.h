#pragma once
// Importing a file into a bank and exporting a bank, on disk: the bank,
// its catalogue and its media folder.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Interchange.h"
#include "QuestionImport.h"
#include "QuestionRecord.h"
#include "ThemeCatalogue.h"

namespace vornel::interchange {

// How a name of the media folder is used, for shortMediaName: free, taken
// by a file of the same content (it can be shared), or by another file.
enum class NameUse { Free, SameContent, OtherContent };
struct ShortMediaName {
    std::string name;
    bool present = false;  // the name already holds the same content
};
// The name a media file `leaf` gets in a media folder: a record holds at
// most 8 + 1 + 3 characters. Its own name when it fits (plain letters,
// digits, "-" and "_") and is not taken by another file; otherwise its
// first letters without accents, then "_1", "_2"… until a name is free or
// holds the same content. ".jpeg" becomes ".jpg", ".midi" ".mid".
ShortMediaName shortMediaName(const std::string& leaf, const std::function<NameUse(const std::string&)>& use);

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

// Every question of the bank in `format`; `losses`, when given, receives
// what the format cannot carry of them (exportLosses). Throws
// InterchangeError when the bank cannot be read.
std::string exportBank(FileFormat format, const BankPaths& paths, std::string* losses = nullptr);

// Writes `content` to `target` safely (aside, then renamed over it).
// Throws InterchangeError on failure.
void writeExportFile(const std::filesystem::path& target, const std::string& content);

}  // namespace vornel::interchange
