#pragma once
// Question records for the paper-test tests.

#include <string>
#include <vector>

#include "PaperTestDraw.h"

namespace vornel::test {

struct PaperSpec {
    std::string question;
    std::vector<std::string> answers;  // three, "" for none
    int right = 0;                     // -1: no right answer
    std::string media = {};
    std::int16_t mediaKind = 0;
    std::string comment = {};
    std::uint8_t theme = 0;
};

inline QuestionRecord record(const PaperSpec& s) {
    QuestionRecord r;
    r.setQuestion(s.question);
    for (int i = 0; i < 3; ++i) {
        r.setReponse(i, s.answers[static_cast<std::size_t>(i)]);
        r.setBonneReponse(i, i == s.right ? -1 : 0);
    }
    r.setFileMedia(s.media);
    r.setTypeMedia(s.mediaKind);
    r.setExplic(s.comment);
    r.setTheme(s.theme);
    return r;
}

// Sheet n asks "Question n ?"; its right answer is "Vrai n", at place
// n % 3; the others are "Faux n a" and "Faux n b"; its comment "Pourquoi n".
inline QuestionRecord numberedQuestion(int n) {
    std::vector<std::string> answers = {"Faux " + std::to_string(n) + " a",
                                        "Faux " + std::to_string(n) + " b"};
    answers.insert(answers.begin() + n % 3, "Vrai " + std::to_string(n));
    return record({"Question " + std::to_string(n) + " ?", answers, n % 3, "", 0,
                   "Pourquoi " + std::to_string(n), static_cast<std::uint8_t>(n % 2)});
}

inline std::vector<PaperCandidate> paperCandidates(int count) {
    std::vector<PaperCandidate> out;
    for (int n = 1; n <= count; ++n) out.push_back({n, numberedQuestion(n)});
    return out;
}

}  // namespace vornel::test
