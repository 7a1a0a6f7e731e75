#pragma once
// The question deck of a game, drawn at random from the working file.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "Platform.h"
#include "QuestionRecord.h"

namespace vornel {

// Draws `count` record numbers without replacement from records 1..available:
// each draw takes a record chosen uniformly among those not drawn yet,
// counted in file order once the earlier ones are taken out. Returns fewer
// numbers when there are fewer records.
std::vector<std::int64_t> drawRecordNumbers(std::int64_t available, int count, Random& random);

// Draws the deck of a game from the bank file `file` (the working file) and
// deletes the file. Position 0 of the result is unused; positions 1..n hold
// the questions in playing order, n being `count` or the number of records
// the file holds when it holds fewer (none when it is missing).
std::vector<QuestionRecord> drawDeck(const std::filesystem::path& file, int count, Random& random);

}  // namespace vornel
