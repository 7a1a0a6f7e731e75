/*
 * Turns a bank's candidate sheets into a reproducible paper test: drawPaperTest keeps only usable
 * sheets, takes all of them or a random subset through SeededDraw, restores their given order
 * unless questions are shuffled, then converts each to a PaperQuestion and may shuffle its
 * answers. All random numbers come from one engine seeded by choice.seed, used first by the
 * question shuffle and then by each question's answer shuffle in printed order, so reordering
 * these calls changes what a seed reprints. makePaperTest wraps one draw with the catalogue's
 * theme names and the media folder.
 */
#include "PaperTestDraw.h"

#include <algorithm>
#include <random>

namespace vornel {

namespace {

// Draws from a seeded Mersenne twister with a bounded draw of our own: the
// standard distributions may differ from one library to another, and a
// teacher who reprints with the same seed must get the same test.
class SeededDraw {
public:
    explicit SeededDraw(std::uint32_t seed) : m_engine(seed) {}
    // Uniform in [0, n), n >= 1.
    std::size_t below(std::size_t n) {
        const std::uint64_t range = 0x100000000ULL;
        // mt19937 yields 32-bit values; values from limit up are drawn again so each remainder is
        // equally likely. For n = 3, 2^32 % 3 is 1, so only 4294967295 is redrawn.
        const std::uint64_t limit = range - range % n;  // whole copies of [0, n)
        std::uint64_t x;
        do x = m_engine();
        while (x >= limit);
        return static_cast<std::size_t>(x % n);
    }
    // Fisher-Yates on the first `count` places: they end up holding a
    // uniform draw of `count` elements in random order.
    template <typename T>
    void shuffleFront(std::vector<T>& items, std::size_t count) {
        // Stops when a single place is left, since that swap could only be with itself.
        for (std::size_t i = 0; i < count && i + 1 < items.size(); ++i)
            std::swap(items[i], items[i + below(items.size() - i)]);
    }

private:
    std::mt19937 m_engine;
};

PaperQuestion paperQuestion(const PaperCandidate& c) {
    const QuestionRecord& r = c.record;
    PaperQuestion q;
    q.sheet = c.sheet;
    q.question = r.question();
    for (int i = 0; i < 3; ++i) {
        std::string text = r.reponse(i);
        // Empty answers are dropped, so a two-answer sheet prints two, and an answer after a gap
        // moves up one printed index.
        if (text.empty()) continue;
        q.answers.push_back({std::move(text), r.bonneReponse(i) == -1});
    }
    q.comment = r.explic();
    q.theme = r.theme();
    // A picture is carried only for picture media codes with a file name; sound and video are left
    // off the paper.
    if (mediaKind(r.typeMedia()) == MediaKind::Picture && !r.fileMedia().empty()) {
        q.fileMedia = r.fileMedia();
        q.pictureSize = pictureSize(r.typeMedia());
    }
    return q;
}

}  // namespace

int PaperQuestion::rightIndex() const {
    for (std::size_t i = 0; i < answers.size(); ++i)
        if (answers[i].right) return static_cast<int>(i);
    return -1;
}

bool usableOnPaper(const QuestionRecord& record) {
    if (record.question().empty()) return false;
    int answers = 0, right = 0;
    for (int i = 0; i < 3; ++i) {
        if (record.reponse(i).empty()) continue;
        ++answers;
        // Flags on empty answers are never counted, matching paperQuestion, which drops those
        // answers.
        if (record.bonneReponse(i) == -1) ++right;
    }
    return answers >= 2 && right == 1;
}

PaperDraw drawPaperTest(const std::vector<PaperCandidate>& candidates, const PaperDrawChoice& choice) {
    PaperDraw draw;
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (usableOnPaper(candidates[i].record))
            order.push_back(i);
        else
            ++draw.unusable;
    }
    draw.usable = static_cast<std::int64_t>(order.size());

    SeededDraw random(choice.seed);
    std::size_t count = order.size();
    if (choice.questionCount > 0) count = std::min(count, static_cast<std::size_t>(choice.questionCount));
    // With no shuffle and every question taken, no random number is used; with 10 usable and a
    // count of 3, the first three places are filled at random and the sort below puts them back in
    // bank order.
    if (choice.shuffleQuestions || count < order.size()) random.shuffleFront(order, count);
    order.resize(count);
    if (!choice.shuffleQuestions) std::sort(order.begin(), order.end());

    for (std::size_t i : order) {
        PaperQuestion q = paperQuestion(candidates[i]);
        if (choice.shuffleAnswers) random.shuffleFront(q.answers, q.answers.size());
        draw.questions.push_back(std::move(q));
    }
    return draw;
}

std::string answerLetter(int index) { return std::string(1, static_cast<char>('A' + index)); }

std::vector<std::string> markingGrid(const std::vector<PaperQuestion>& questions) {
    std::vector<std::string> cells;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const int right = questions[i].rightIndex();
        cells.push_back(std::to_string(i + 1) +
                        "\u00A0: " + (right < 0 ? std::string("?") : answerLetter(right)));
    }
    return cells;
}

PaperTest makePaperTest(const std::vector<PaperCandidate>& candidates, const PaperDrawChoice& choice,
                        const PaperTestLook& look, const ThemeCatalogue& catalogue,
                        const std::filesystem::path& mediaFolder) {
    PaperDraw draw = drawPaperTest(candidates, choice);
    PaperTest test;
    test.look = look;
    test.questions = std::move(draw.questions);
    for (int i = 0; i < ThemeCatalogue::kThemes; ++i)
        test.themeNames[static_cast<std::size_t>(i)] = catalogue.name(i);
    test.mediaFolder = mediaFolder;
    test.seed = choice.seed;
    test.unusable = draw.unusable;
    test.usable = draw.usable;
    return test;
}

std::uint32_t freshSeed() {
    // Six digits at most: short enough to copy onto the key and type again.
    std::random_device device;
    // The result lies in 0..999999.
    return device() % 1000000;
}

}  // namespace vornel
