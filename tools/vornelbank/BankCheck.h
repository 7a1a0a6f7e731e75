#pragma once

#include <string>
#include <vector>

namespace vornel {

// What is damaged in a bank: a length that is not a whole number of
// records, themes out of range, no or several correct answers, an empty
// correct answer (a two-answer question leaves only answer 3 empty), unknown
// media kinds, media files missing from the media folder. One French line
// per problem; empty when the bank is sound. Throws std::runtime_error when
// the bank cannot be read at all.
std::vector<std::string> checkBank(const std::string& bankPath);

}  // namespace vornel
