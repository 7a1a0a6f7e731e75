#pragma once
// Questions and working files for the tests of the play window.

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "QuestionBank.h"

namespace vornel::test {

// A question with its three answers; `correct` 1..3 flags one answer, 0 none.
inline QuestionRecord makeQuestion(const std::string& question, const std::array<std::string, 3>& answers,
                                   int correct = 1, int theme = 0) {
    QuestionRecord r;
    r.setQuestion(question);
    for (int i = 0; i < 3; ++i) {
        r.setReponse(i, answers[static_cast<std::size_t>(i)]);
        r.setBonneReponse(i, correct == i + 1 ? -1 : 0);
    }
    r.setTheme(static_cast<std::uint8_t>(theme));
    return r;
}

inline void writeBank(const std::filesystem::path& file, const std::vector<QuestionRecord>& records) {
    auto bank = openBank(file);
    if (!bank) throw std::runtime_error("cannot create " + file.string());
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!writeRecord(*bank, static_cast<std::int64_t>(i + 1), records[i]))
            throw std::runtime_error("cannot write " + file.string());
    closeBank(*bank);
}

}  // namespace vornel::test
