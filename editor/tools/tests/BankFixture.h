/*
 * Builds small question banks for tests. A Sheet holds one sheet's fields with defaults,
 * makeRecord turns it into a QuestionRecord, writeBank replaces a bank file with records numbered
 * from 1, and readBank reads every record back in order. numberedSheets gives distinct sheets
 * whose themes cycle 1, 2, 0 and whose marks come from a list of sheet numbers.
 */
#pragma once
// Small banks written into a test's temporary folder.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "QuestionBank.h"
#include "QuestionRecord.h"

namespace vornel::test {

// By default a sheet has three answers with the first one correct, and no mark, media or
// explanation.
struct Sheet {
    std::string question;
    std::int16_t mark = 0;
    std::string media = {};
    std::int16_t mediaKind = 0;
    std::vector<std::string> answers = {"Oui", "Non", "Peut-être"};
    int correct = 0;
    std::string explic = {};
    std::uint8_t theme = 0;
};

// Only the first three answers are stored, and missing ones become empty strings. The answer at
// `correct` gets -1 and the others 0, so a `correct` outside 0..2 leaves no answer marked.
inline QuestionRecord makeRecord(const Sheet& s) {
    QuestionRecord r;
    r.setQuestion(s.question);
    for (int i = 0; i < 3; ++i) {
        r.setReponse(i, i < static_cast<int>(s.answers.size()) ? s.answers[static_cast<std::size_t>(i)] : "");
        r.setBonneReponse(i, i == s.correct ? -1 : 0);
    }
    r.setExplic(s.explic);
    r.setMarquage(s.mark);
    r.setFileMedia(s.media);
    r.setTypeMedia(s.mediaKind);
    r.setTheme(s.theme);
    r.setAuteur("JD");
    return r;
}

inline void writeBank(const std::filesystem::path& path, const std::vector<QuestionRecord>& records) {
    // The old file is removed first so the bank holds just these records, numbered 1 to
    // records.size().
    std::filesystem::remove(path);
    auto bank = openBank(path);
    std::int64_t n = 0;
    for (const auto& r : records) writeRecord(*bank, ++n, r);
    closeBank(*bank);
}

inline std::vector<QuestionRecord> readBank(const std::filesystem::path& path) {
    std::vector<QuestionRecord> out;
    auto bank = openBank(path);
    for (std::int64_t n = 1; n <= recordCount(*bank); ++n) out.push_back(readRecord(*bank, n));
    closeBank(*bank);
    return out;
}

// `count` distinct sheets, marked where `marks` says (sheet numbers from 1).
inline std::vector<QuestionRecord> numberedSheets(int count, const std::vector<int>& marks = {},
                                                  std::int16_t markValue = 1) {
    std::vector<QuestionRecord> out;
    for (int n = 1; n <= count; ++n) {
        Sheet s;
        s.question = "Question " + std::to_string(n);
        // For n = 1, 2, 3, 4 the themes are 1, 2, 0, 1.
        s.theme = static_cast<std::uint8_t>(n % 3);
        for (int m : marks)
            if (m == n) s.mark = markValue;
        out.push_back(makeRecord(s));
    }
    return out;
}

}  // namespace vornel::test
