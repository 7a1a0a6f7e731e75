#pragma once
// What every reader's fuzz target checks: reading never fails other than
// by FormatError, and the questions taken, written back in the same format
// and read again, are taken again unchanged (as far as the format carries
// them).

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Interchange.h"
#include "QuestionImport.h"

namespace vornel::interchange::fuzz {

inline std::vector<ExportQuestion> asExport(const std::vector<QuestionRecord>& records,
                                            const ThemeCatalogue& c) {
    std::vector<ExportQuestion> out;
    for (const auto& r : records) {
        ExportQuestion q;
        q.text = r.question();
        for (int i = 0; i < 3; ++i) q.answers[i] = r.reponse(i);
        q.right = r.correctAnswer();
        q.comment = r.explic();
        q.theme = r.theme();
        q.category = c.name(r.theme());
        q.author = r.auteur();
        out.push_back(q);
    }
    return out;
}

inline int checkRoundTrip(FileFormat format, const std::uint8_t* data, std::size_t size) {
    std::vector<SourceQuestion> questions;
    try {
        questions = readQuestions(format, std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const FormatError&) {
        return 0;
    }
    ThemeCatalogue first;
    ImportReport report;
    const auto records = takeQuestions(questions, first, {}, 32767, report);
    if (records.empty()) return 0;
    const std::string written = writeQuestions(format, asExport(records, first));
    ThemeCatalogue second;
    ImportReport again;
    const auto reread = takeQuestions(readQuestions(format, written), second, {}, 32767, again);
    if (reread.size() != records.size()) std::abort();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& a = records[i];
        const auto& b = reread[i];
        if (a.question() != b.question() || a.correctAnswer() != b.correctAnswer()) std::abort();
        for (int k = 0; k < 3; ++k)
            if (a.reponse(k) != b.reponse(k)) std::abort();
    }
    return 0;
}

}  // namespace vornel::interchange::fuzz
