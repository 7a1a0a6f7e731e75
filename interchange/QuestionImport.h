#pragma once
// From the questions a reader found to the records of a bank: what can be
// taken, into which theme, and the report of everything else.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Interchange.h"
#include "QuestionRecord.h"
#include "ThemeCatalogue.h"

namespace vornel::interchange {

// What the editor's boxes (and so the game) show at most, in characters;
// a longer text is cut at a word and ended by "…".
inline constexpr std::size_t kQuestionMax = 163;
inline constexpr std::size_t kAnswerMax = 50;
inline constexpr std::size_t kCommentMax = 200;
inline constexpr std::size_t kAuthorMax = 5;

struct ImportOptions {
    // The theme of questions with no category, and of new categories once
    // the nine themes are taken.
    int theme = 0;
    // Author's initials for questions whose file names none.
    std::string author;
    // The questions the bank holds already: a theme that holds some is not
    // given to a new category, and the same question is not added twice.
    const std::vector<QuestionRecord>* bank = nullptr;
};

struct ImportReport {
    std::int64_t imported = 0, skipped = 0;
    // Questions taken with a change (answers left out, a text cut,
    // characters replaced, a picture not taken): marked in the bank.
    std::int64_t marked = 0;
    // Categories that found no free theme, and the theme they went to.
    std::vector<std::string> crowded;
    int crowdedTheme = 0;
    std::vector<std::string> lines;
    // "12 questions importées, 3 ignorées ; 4 questions marquées à relire
    // dans l'éditeur" (the marked ones only when there are).
    std::string summary() const;
    // The summary, the crowded themes and the lines, one per line.
    std::string text() const;
};

// Called for each question taken, to fill its media fields; may add notes.
using MediaHook =
    std::function<void(const SourceQuestion&, QuestionRecord&, std::vector<std::string>& notes)>;

// The records of the questions that can be taken, in file order, at most
// `room` of them. New categories are named in `catalogue`. Every question
// skipped, and every remark on one taken, gets a report line.
std::vector<QuestionRecord> takeQuestions(const std::vector<SourceQuestion>& questions,
                                          ThemeCatalogue& catalogue, const ImportOptions& options,
                                          std::int64_t room, ImportReport& report,
                                          const MediaHook& media = {});

}  // namespace vornel::interchange
