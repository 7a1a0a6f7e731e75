#pragma once
// Questions brought in from and taken out to the formats other quiz tools
// use: GIFT, Moodle XML, Aiken and CSV. A reader turns a file into
// SourceQuestions (everything the file says, nothing checked yet); the
// importer (QuestionImport.h) checks them against what a bank can hold.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vornel::interchange {

enum class FileFormat { Gift, Moodle, Aiken, Csv };

// "gift", "moodle", "aiken", "csv" (any letter case); nothing otherwise.
std::optional<FileFormat> formatFromName(std::string_view name);
const char* formatName(FileFormat format);
// The usual extension of a format, with its dot (".gift", ".xml"...).
const char* formatExtension(FileFormat format);

struct SourceAnswer {
    std::string text;
    // Fully right (100 % of the marks).
    bool right = false;
    std::string feedback;
    // The share of the marks it gets, in percent (a partly right answer
    // gets between 0 and 100).
    double credit = 0;
    // A picture with no text: nothing a player could read.
    bool pictureOnly = false;
};

// The texts a true/false question comes in with, right one marked.
inline constexpr const char* kTrueText = "Vrai";
inline constexpr const char* kFalseText = "Faux";
std::vector<SourceAnswer> trueFalseAnswers(bool trueIsRight);
// "true", "Vrai", "FALSE"...: which of the two a text says, nothing for
// another text.
std::optional<bool> truthOf(std::string_view text);

// The number a text starts with, written with a dot ("33.33333", "-50",
// " +12.5"), whatever the decimal separator of the user's locale; 0 when
// the text does not start with one. For the weights of answers.
double decimalNumber(std::string_view text);

struct SourceQuestion {
    // Where the question is in its file: "ligne 12", "question 3 (ligne 40)".
    std::string where;
    // Empty for a multiple-choice question; otherwise the French name of its
    // type ("vrai ou faux", "réponse courte"...), which cannot be taken.
    std::string kind;
    std::string text;
    std::vector<SourceAnswer> answers;
    // The general feedback; the right answer's feedback stands in for it
    // when it is empty.
    std::string comment;
    // The category in force (its last name, "Histoire"); nothing when the
    // file set none.
    std::optional<std::string> category;
    // A theme given by its number (a CSV theme column), -1 when none.
    int themeIndex = -1;
    std::string author;
    // The media file the question refers to, and its content when the file
    // carries it (Moodle's embedded files).
    std::string mediaName;
    std::optional<std::vector<std::uint8_t>> mediaData;
    // A reason to skip that only the reader can see ("ANSWER: E" with no
    // answer E...); checked before anything else.
    std::string skipReason;
    // Remarks to report even when the question is taken.
    std::vector<std::string> notes;
    // What the reader could not take (a second picture...): reported, and
    // the question is marked for a look in the editor.
    std::vector<std::string> losses;
};

// A file that is not of its format at all: nothing of it is taken.
struct FormatError : std::runtime_error {
    FormatError(int line, int column, const std::string& what);
    int line, column;
};

// Readers. `text` is the file's bytes; each throws FormatError.
std::vector<SourceQuestion> readGift(std::string_view bytes);
std::vector<SourceQuestion> readAiken(std::string_view bytes);
std::vector<SourceQuestion> readCsv(std::string_view bytes);
std::vector<SourceQuestion> readMoodleXml(std::string_view bytes);
std::vector<SourceQuestion> readQuestions(FileFormat format, std::string_view bytes);

// The format of a file from its name's extension and its content; nothing
// when neither tells.
std::optional<FileFormat> guessFormat(std::string_view fileName, std::string_view bytes);

// What a writer is given: one question of a bank with its theme's name.
struct ExportQuestion {
    std::string text;
    std::string answers[3];
    int right = -1;  // 0..2, -1 when the record has none
    int answerCount = 3;  // 2 for a two-answer question
    std::string comment;
    int theme = 0;
    std::string category;  // the theme's name, empty when it has none
    std::string author;
    std::string mediaName;
    std::int16_t mediaKind = 0;
    // The media file's content when it could be read (Moodle embeds it).
    std::optional<std::vector<std::uint8_t>> mediaData;
};

// The category a question goes to: its theme's name, or "Thème N" for a
// theme without one.
std::string themeLabel(const ExportQuestion& question);

// A two-answer question whose answers are « Vrai » then « Faux ».
bool isTrueFalse(const ExportQuestion& question);

// What `format` cannot carry of these questions, in one French line
// ("37 commentaires, 9 noms de thèmes et 1 média ne passent pas en
// Aiken"); empty when it carries everything.
std::string exportLosses(FileFormat format, const std::vector<ExportQuestion>& questions);

std::string writeGift(const std::vector<ExportQuestion>& questions);
std::string writeAiken(const std::vector<ExportQuestion>& questions);
std::string writeCsv(const std::vector<ExportQuestion>& questions);
std::string writeMoodleXml(const std::vector<ExportQuestion>& questions);
std::string writeQuestions(FileFormat format, const std::vector<ExportQuestion>& questions);

}  // namespace vornel::interchange
