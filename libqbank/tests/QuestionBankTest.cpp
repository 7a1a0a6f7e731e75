/*
 * Checks the question record's fixed 803-byte layout and what is derived from it (media kind,
 * picture size, right answer, answer count), then the bank file as a run of such records: created
 * when missing, written and read by 1-based number, empty records past either end, a partial tail
 * left untouched, theme counts, and reads that see writes made in between. Every file lives in a
 * fresh TempDir.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "QuestionBank.h"
#include "TempDir.h"

using namespace vornel;
using vornel::test::TempDir;
namespace fs = std::filesystem;

namespace {
// Builds a full record whose right answer is the second one (index 1 flagged -1, the others 0), so
// tests that only vary the question or theme still write well-formed sheets.
QuestionRecord sample(const std::string& q, std::uint8_t theme) {
    QuestionRecord r;
    r.setQuestion(q);
    r.setReponse(0, "Un");
    r.setReponse(1, "Deux");
    r.setReponse(2, "Trois");
    r.setExplic("Parce que.");
    for (int i = 0; i < 3; ++i) r.setBonneReponse(i, i == 1 ? -1 : 0);
    r.setTheme(theme);
    r.setMarquage(1);
    r.setAuteur("JD");
    r.setFileMedia("PHOTO.JPG");
    r.setTypeMedia(12);
    return r;
}
}  // namespace

TEST(QuestionRecord, layoutIsByteForByte) {
    QuestionRecord r;
    r.setQuestion("Q");
    r.setReponse(0, "A");
    r.setReponse(1, "B");
    r.setReponse(2, "C");
    r.setExplic("E");
    r.setBonneReponse(0, 0);
    r.setBonneReponse(1, -1);
    r.setBonneReponse(2, 0);
    r.setTheme(7);
    r.setMarquage(1);
    r.setAuteur("XY");
    r.setFileMedia("PHOTO.JPG");
    r.setTypeMedia(12);
    const auto& b = r.bytes;
    // Offsets traced from the asserts: question 0..199, answers of 125 bytes at 200, 325 and 450,
    // explanation 575..774, each padded with spaces.
    EXPECT_EQ(b.size(), 803u);
    EXPECT_EQ(b[0], 'Q');
    EXPECT_EQ(b[199], ' ');
    EXPECT_EQ(b[200], 'A');
    EXPECT_EQ(b[325], 'B');
    EXPECT_EQ(b[450], 'C');
    EXPECT_EQ(b[574], ' ');
    EXPECT_EQ(b[575], 'E');
    EXPECT_EQ(b[774], ' ');
    // Each right-answer flag takes two bytes; -1 is stored as 0xFF 0xFF and 0 as two zero bytes,
    // so the second flag covers 777..778.
    EXPECT_EQ((std::array<int, 6>{b[775], b[776], b[777], b[778], b[779], b[780]}),
              (std::array<int, 6>{0, 0, 0xFF, 0xFF, 0, 0}));
    EXPECT_EQ(b[781], 7);
    EXPECT_EQ(b[782], 1);
    EXPECT_EQ(b[783], 0);
    // The author takes 5 bytes and the media file name 12, both space-padded; the media type fills
    // the last two bytes, 801..802.
    EXPECT_EQ(std::string(b.begin() + 784, b.begin() + 789), "XY   ");
    EXPECT_EQ(std::string(b.begin() + 789, b.begin() + 801), "PHOTO.JPG   ");
    EXPECT_EQ(b[801], 12);
    EXPECT_EQ(b[802], 0);
    EXPECT_EQ(r.correctAnswer(), 1);
    EXPECT_EQ(mediaKind(r.typeMedia()), MediaKind::Picture);
    EXPECT_EQ(pictureSize(r.typeMedia()), 2);
}

TEST(QuestionRecord, mediaKindsAndNoCorrectAnswer) {
    struct Case { std::int16_t type; MediaKind kind; };
    // Only 1..3 read as sound, 4 as video and 10..13 as picture; the gaps 5..9, 14 and a negative
    // code all give None.
    const Case cases[] = {{0, MediaKind::None}, {1, MediaKind::Sound}, {3, MediaKind::Sound},
                          {4, MediaKind::Video}, {5, MediaKind::None}, {9, MediaKind::None},
                          {10, MediaKind::Picture}, {13, MediaKind::Picture}, {14, MediaKind::None},
                          {-1, MediaKind::None}};
    for (const auto& c : cases) EXPECT_EQ(mediaKind(c.type), c.kind) << c.type;
    QuestionRecord none;
    EXPECT_EQ(none.correctAnswer(), -1);
}

TEST(QuestionRecord, twoAnswerQuestionIsAnEmptyThirdAnswerWithTheRightOneBefore) {
    struct Case {
        const char* third;
        int right;  // 0..2, -1 for none
        int count;
    } cases[] = {
        {"", 0, 2},     {"", 1, 2},
        {"", 2, 3},      // the right answer on the empty box: a damaged three-answer record
        {"", -1, 3},     // no right answer at all
        {"Faux", 0, 3},  // a third answer written
        {"   ", 1, 2},   // blanks read as empty
    };
    for (const auto& c : cases) {
        QuestionRecord r;
        r.setQuestion("Q");
        r.setReponse(0, "Vrai");
        r.setReponse(1, "Faux");
        r.setReponse(2, c.third);
        for (int k = 0; k < 3; ++k) r.setBonneReponse(k, k == c.right ? -1 : 0);
        EXPECT_EQ(r.answerCount(), c.count) << "« " << c.third << " », right " << c.right;
    }
    // A default record has an empty third answer but no right answer before it, so, like the case
    // with right -1, it counts three.
    EXPECT_EQ(QuestionRecord{}.answerCount(), 3);
}

TEST(QuestionBank, missingFileIsCreatedEmptyAndReadsZeroRecords) {
    TempDir dir;
    auto bank = openBank(dir / "NEW.QZB");
    ASSERT_TRUE(bank);
    EXPECT_TRUE(fs::exists(dir / "NEW.QZB"));
    EXPECT_EQ(recordCount(*bank), 0);
    // Reading number 1 of an empty bank returns a default record and, as the size check below
    // shows, writes nothing.
    EXPECT_EQ(readRecord(*bank, 1), QuestionRecord{});
    EXPECT_EQ(fs::file_size(dir / "NEW.QZB"), 0u);
}

TEST(QuestionBank, appendReadBackAndReadPastTheEnd) {
    TempDir dir;
    auto bank = openBank(dir / "b.qzb");
    ASSERT_TRUE(bank);
    for (int i = 1; i <= 4; ++i) ASSERT_TRUE(writeRecord(*bank, i, sample("Question " + std::to_string(i), 0)));
    EXPECT_EQ(recordCount(*bank), 4);
    ASSERT_TRUE(writeRecord(*bank, 5, sample("Cinquième", 3)));
    EXPECT_EQ(recordCount(*bank), 5);
    // Five records of 803 bytes make 4015, so the fifth write lands right after the fourth.
    EXPECT_EQ(fs::file_size(dir / "b.qzb"), 4015u);
    closeBank(*bank);

    auto again = openBank(dir / "b.qzb");  // reopening never truncates
    ASSERT_TRUE(again);
    EXPECT_EQ(recordCount(*again), 5);
    const auto r = readRecord(*again, 5);
    EXPECT_EQ(r.question(), "Cinquième");
    EXPECT_EQ(r.theme(), 3);
    EXPECT_EQ(r.auteur(), "JD");
    EXPECT_EQ(r.fileMedia(), "PHOTO.JPG");
    // Numbers are 1-based: one past the last and 0 both give an empty record.
    EXPECT_EQ(readRecord(*again, 6), QuestionRecord{});
    EXPECT_EQ(readRecord(*again, 0), QuestionRecord{});
    EXPECT_EQ(fs::file_size(dir / "b.qzb"), 4015u);  // reading past the end does not extend
}

TEST(QuestionBank, partialTailIsNotCountedAndNotLost) {
    TempDir dir;
    {
        auto bank = openBank(dir / "odd.qzb");
        ASSERT_TRUE(writeRecord(*bank, 1, sample("Une", 0)));
        ASSERT_TRUE(writeRecord(*bank, 2, sample("Deux", 0)));
    }
    // 1506 bytes: one whole record and 703 bytes of the second.
    fs::resize_file(dir / "odd.qzb", 803 * 2 - 100);
    auto bank = openBank(dir / "odd.qzb");
    ASSERT_TRUE(bank);
    // Only whole records count, so the cut second one reads as empty, and neither open nor close
    // trims the 703 spare bytes.
    EXPECT_EQ(recordCount(*bank), 1);
    EXPECT_EQ(readRecord(*bank, 2), QuestionRecord{});
    closeBank(*bank);
    EXPECT_EQ(fs::file_size(dir / "odd.qzb"), 803u * 2 - 100);
}

TEST(QuestionBank, countsThemesAndSetsAsideThemesAboveEight) {
    TempDir dir;
    auto bank = openBank(dir / "t.qzb");
    // Themes 0..8 are counted one by one; 9 and 200 both go to others, giving 1, 2 and 1 in slots
    // 0, 2 and 8 and others 2.
    const std::uint8_t themes[] = {0, 2, 2, 8, 9, 200};
    int n = 0;
    for (auto t : themes) writeRecord(*bank, ++n, sample("q", t));
    const ThemeCounts c = countThemes(*bank);
    EXPECT_EQ(c.total, 6);
    EXPECT_EQ(c.perTheme[0], 1);
    EXPECT_EQ(c.perTheme[2], 2);
    EXPECT_EQ(c.perTheme[8], 1);
    EXPECT_EQ(c.others, 2);
    EXPECT_EQ(readRecord(*bank, 6).theme(), 200);  // kept as it is
}

TEST(QuestionBank, aPassSeesEveryWriteMadeDuringIt) {
    TempDir dir;
    auto bank = openBank(dir / "p.qzb");
    for (int i = 1; i <= 300; ++i) writeRecord(*bank, i, sample("q" + std::to_string(i), 0));
    EXPECT_EQ(readRecord(*bank, 1).question(), "q1");
    EXPECT_EQ(readRecord(*bank, 2).question(), "q2");  // the pass reads ahead from here
    // Record 3 is rewritten after the pass may already have read past it; the next read must
    // return the new text, not the earlier "q3".
    writeRecord(*bank, 3, sample("changé", 0));
    EXPECT_EQ(readRecord(*bank, 3).question(), "changé");
    for (int i = 4; i <= 300; ++i) ASSERT_EQ(readRecord(*bank, i).question(), "q" + std::to_string(i));
    EXPECT_EQ(readRecord(*bank, 301), QuestionRecord{});
    // Another handle's write is seen by a single read.
    auto other = openBank(dir / "p.qzb");
    writeRecord(*other, 10, sample("ailleurs", 0));
    EXPECT_EQ(readRecord(*bank, 10).question(), "ailleurs");
}

TEST(QuestionBank, aFolderCannotBeOpenedAsABank) {
    TempDir dir;
    fs::create_directory(dir / "folder.qzb");
    // A path that is a folder gives a null handle instead of a bank.
    EXPECT_EQ(openBank(dir / "folder.qzb"), nullptr);
}

// The size code honoured, then kept inside the box with the picture's
// proportions.
TEST(PictureSize, shownSizeHonoursTheCodeAndFitsTheBox) {
    struct Case {
        int code, w, h, boxW, boxH;
        ShownSize shown;
    };
    // Traced: 300x200 at x1.5 is 450x300, scaled by 365/450 to 365x243; 300x200 into 616x178 is
    // scaled by 178/200 to 267x178; 1x1000 at x2 is 2x2000, and at 50/2000 its width falls below 1
    // and is held at 1.
    const Case cases[] = {
        {0, 100, 80, 600, 400, {100, 80}},   // its own size
        {1, 100, 80, 600, 400, {150, 120}},  // x 1.5
        {2, 100, 80, 600, 400, {200, 160}},  // x 2
        {3, 100, 80, 600, 400, {300, 240}},  // x 3
        {7, 100, 80, 600, 400, {100, 80}},   // an unknown code: its own size
        {3, 300, 200, 600, 400, {600, 400}}, // 900 x 600 fitted, proportions kept
        {1, 300, 200, 365, 380, {365, 243}}, // width decides
        {0, 300, 200, 616, 178, {267, 178}}, // height decides, even at size 0
        {2, 1, 1000, 50, 50, {1, 50}},       // a thin picture keeps a visible side
        {0, 0, 80, 600, 400, {0, 0}},        // no picture
        {0, 100, 80, 0, 400, {0, 0}},        // no room
    };
    for (const Case& c : cases)
        EXPECT_EQ(shownPictureSize(c.code, c.w, c.h, c.boxW, c.boxH), c.shown)
            << c.code << " " << c.w << "x" << c.h << " in " << c.boxW << "x" << c.boxH;
}
