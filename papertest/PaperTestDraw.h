#pragma once
// The draw of a paper test: which questions of a bank go on paper, in what
// order, and in what order their answers stand. One draw gives both the
// pupil's sheet and the answer key, so the two always agree.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "QuestionRecord.h"
#include "ThemeCatalogue.h"

namespace vornel {

// A sheet of the bank offered to the draw: its number and its record.
struct PaperCandidate {
    std::int64_t sheet = 0;
    QuestionRecord record;
};

struct PaperDrawChoice {
    int questionCount = 0;  // questions drawn at random; 0 (or more than there are): all of them
    bool shuffleQuestions = false;
    bool shuffleAnswers = false;
    std::uint32_t seed = 0;  // the same seed and the same choices give the same draw
};

struct PaperAnswer {
    std::string text;
    bool right = false;
};

// A question as printed: its answers in printed order (two or three).
struct PaperQuestion {
    std::int64_t sheet = 0;  // its number in the bank
    std::string question;
    std::vector<PaperAnswer> answers;
    std::string comment;
    int theme = 0;
    std::string fileMedia;  // the picture's file name; empty when none
    int pictureSize = -1;   // display size 0..3 of the picture; -1 when none

    // Index of the right answer in printed order (-1 when none).
    int rightIndex() const;
};

struct PaperDraw {
    std::vector<PaperQuestion> questions;
    // Sheets left out because they cannot be asked on paper: no question
    // text, fewer than two answers, or no right answer among them.
    std::int64_t unusable = 0;
    std::int64_t usable = 0;  // the sheets that could have been drawn
};

// A sheet that can be asked: a question, at least two answers, and exactly
// one right answer whose text is not empty. An empty answer is left out
// (a two-answer question has an empty third answer).
bool usableOnPaper(const QuestionRecord& record);

// Draws the test. Without a count, every usable candidate, in the order
// given unless questions are shuffled. With a count, that many drawn at
// random, kept in the order given unless shuffled.
PaperDraw drawPaperTest(const std::vector<PaperCandidate>& candidates, const PaperDrawChoice& choice);

// "A", "B", "C": the letter of the answer at printed index i.
std::string answerLetter(int index);

// The cells of the marking grid: "1 : B" (a non-breaking space before the
// colon), one per question in printed order; "?" for a question with no
// right answer.
std::vector<std::string> markingGrid(const std::vector<PaperQuestion>& questions);

// How the teacher wants the test to look on paper.
struct PaperTestLook {
    std::string title;
    bool pupilHeader = true;  // "Nom : ... Prénom : ... Classe : ... Date : ..."
    int columns = 1;          // 1 or 2
    bool pictures = true;
    bool themes = false;  // the theme's name above each question
};

// Everything both documents are made from.
struct PaperTest {
    PaperTestLook look;
    std::vector<PaperQuestion> questions;
    std::array<std::string, ThemeCatalogue::kThemes> themeNames;
    std::filesystem::path mediaFolder;  // where the pictures are
    std::uint32_t seed = 0;
    std::int64_t unusable = 0;  // sheets of the selection that could not be drawn
    std::int64_t usable = 0;
};

// One draw with the bank's theme names and media folder.
PaperTest makePaperTest(const std::vector<PaperCandidate>& candidates, const PaperDrawChoice& choice,
                        const PaperTestLook& look, const ThemeCatalogue& catalogue,
                        const std::filesystem::path& mediaFolder);

// A seed for a new draw, from the system's random source.
std::uint32_t freshSeed();

}  // namespace vornel
