/*
 * Checks runTransfer, which appends a selection of the source bank's sheets, with their marks
 * cleared, to a destination bank in the same folder. It also checks the helpers that build the
 * messages and choose or name the destination. A new destination gets the source's theme catalogue
 * and the media of the copied sheets, while an existing one keeps its own. Writes to the
 * destination are all or nothing. This is tested by a child process with a file-size limit, by
 * repeated kills during the transfer and by a lock held by another writer. In each case the
 * destination file must be either the old one or the complete new one.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "BankFixture.h"
#include "BankLock.h"
#include "KillTrials.h"
#include "SheetTransfer.h"
#include "TempDir.h"
#include "ThemeCatalogue.h"

namespace fs = std::filesystem;

using namespace vornel;
using namespace vornel::test;

namespace {

// Copies arrive with mark 0, so the expected copies are the source sheets with the mark cleared.
QuestionRecord unmarked(QuestionRecord r) {
    r.setMarquage(0);
    return r;
}

}  // namespace

TEST(SheetTransfer, allSheetsAreAppendedUnmarkedAndReportedWithASignSpace) {
    TempDir dir;
    const auto source = numberedSheets(10, {2, 5});
    const auto existing = numberedSheets(4, {1});
    writeBank(dir / "BASE.QZB", source);
    writeBank(dir / "AUTRE.QZB", existing);

    const TransferOutcome out = runTransfer(dir.path(), "BASE.QZB", "AUTRE.QZB", SheetSelection::All);

    EXPECT_EQ(out.status, TransferOutcome::Status::Done);
    EXPECT_EQ(out.copied, 10);
    // The text "de " is followed by signedNumber(10), " 10", hence the two spaces.
    EXPECT_EQ(out.message, "Transfert de  10 questions effectué vers le fichier AUTRE.QZB");
    // A success has no title and no exclamation icon.
    EXPECT_TRUE(out.title.empty());
    EXPECT_FALSE(out.exclamation);
    const auto dest = readBank(dir / "AUTRE.QZB");
    ASSERT_EQ(dest.size(), 14u);
    // The destination's own sheets stay first and unchanged, and the copies follow in source
    // order.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(dest[i], existing[i]) << "existing sheet " << i + 1;
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(dest[4 + i], unmarked(source[i])) << "copy of sheet " << i + 1;
    EXPECT_EQ(readBank(dir / "BASE.QZB"), source) << "the source keeps its marks";
}

TEST(SheetTransfer, selectionsTakeTheExpectedSheets) {
    struct Case {
        const char* what;
        int count;
        std::vector<int> marks;
        // The value given to each listed mark.
        std::int16_t markValue;
        SheetSelection selection;
        std::vector<int> copied;  // source sheet numbers, in order
    };
    const Case cases[] = {
        {"marked 3 and 7", 10, {3, 7}, 1, SheetSelection::Marked, {3, 7}},
        {"any non-zero mark counts as marked", 5, {2, 4}, -1, SheetSelection::Marked, {2, 4}},
        {"no marks", 6, {}, 1, SheetSelection::Marked, {}},
        {"ranges 2-5 and 9-end", 12, {2, 5, 9}, 1, SheetSelection::BetweenMarks, {2, 3, 4, 5, 9, 10, 11, 12}},
        {"a single mark on the last sheet", 6, {6}, 1, SheetSelection::BetweenMarks, {6}},
        {"adjacent marks", 6, {3, 4}, 1, SheetSelection::BetweenMarks, {3, 4}},
        {"only a mark of exactly 1 opens a range", 5, {2, 4}, 2, SheetSelection::BetweenMarks, {}},
        {"no marks between", 6, {}, 1, SheetSelection::BetweenMarks, {}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const auto source = numberedSheets(c.count, c.marks, c.markValue);
        writeBank(dir / "SRC.QZB", source);
        const TransferOutcome out = runTransfer(dir.path(), "SRC.QZB", "DEST.QZB", c.selection);
        EXPECT_EQ(out.copied, static_cast<std::int64_t>(c.copied.size())) << c.what;
        EXPECT_EQ(out.message, transferDoneMessage(out.copied, "DEST.QZB")) << c.what;
        std::vector<QuestionRecord> expected;
        for (int n : c.copied) expected.push_back(unmarked(source[static_cast<std::size_t>(n - 1)]));
        EXPECT_EQ(readBank(dir / "DEST.QZB"), expected) << c.what;
    }
}

TEST(SheetTransfer, aMarkInsideARangeIsCopiedLikeAnyOtherSheet) {
    TempDir dir;
    auto source = numberedSheets(6, {2, 5});
    // Mark 3 is not 1, so it neither ends the range 2-5 nor stops sheet 3 from being copied. Four
    // sheets, 2 to 5, are copied, and sheet 3 is the second copy.
    source[2].setMarquage(3);  // not a range boundary
    writeBank(dir / "SRC.QZB", source);
    EXPECT_EQ(runTransfer(dir.path(), "SRC.QZB", "D.QZB", SheetSelection::BetweenMarks).copied, 4);
    EXPECT_EQ(readBank(dir / "D.QZB")[1], unmarked(source[2]));
}

TEST(SheetTransfer, newDestinationIsCreatedAndTwoRunsAppendTwice) {
    TempDir dir;
    const auto source = numberedSheets(3);
    writeBank(dir / "BASE.QZB", source);
    EXPECT_FALSE(std::filesystem::exists(dir / "neuf.qzb"));

    // A destination that does not exist is created, with no media folder when the copied sheets
    // have no media.
    EXPECT_EQ(runTransfer(dir.path(), "BASE.QZB", "neuf.qzb", SheetSelection::All).copied, 3);
    auto dest = readBank(dir / "neuf.qzb");
    ASSERT_EQ(dest.size(), 3u);
    EXPECT_EQ(dest[0], source[0]);
    EXPECT_FALSE(std::filesystem::exists(dir / "neuf")) << "no media folder is made";

    // A second run appends the same three sheets again, after the first three.
    EXPECT_EQ(runTransfer(dir.path(), "BASE.QZB", "neuf.qzb", SheetSelection::All).copied, 3);
    dest = readBank(dir / "neuf.qzb");
    ASSERT_EQ(dest.size(), 6u);
    EXPECT_EQ(dest[3], source[0]);
    EXPECT_EQ(dest[5], source[2]);
}

TEST(SheetTransfer, refusesAMissingDestinationAndTheActiveBankUnderAnyLetterCase) {
    TempDir dir;
    writeBank(dir / "BASE.QZB", numberedSheets(2));
    const auto before = readBank(dir / "BASE.QZB");

    TransferOutcome out = runTransfer(dir.path(), "BASE.QZB", "", SheetSelection::All);
    EXPECT_EQ(out.status, TransferOutcome::Status::NoDestination);
    EXPECT_EQ(out.message, "Vous devez choisir un fichier de destination!");
    EXPECT_EQ(out.title, "Erreur");
    EXPECT_TRUE(out.exclamation);

    // "&Nouveau" with "base" names base.qzb, which is the active bank here.
    out = runTransfer(dir.path(), "BASE.QZB", "base.qzb", SheetSelection::All);
    EXPECT_EQ(out.status, TransferOutcome::Status::SameBank);
    EXPECT_EQ(out.message, "Vous ne pouvez choisir le fichier actif!");
    EXPECT_EQ(readBank(dir / "BASE.QZB"), before);
}

TEST(SheetTransfer, destinationChooserChecks) {
    TempDir dir;
    writeBank(dir / "BASE.QZB", numberedSheets(1));
    struct Case {
        const char* box;
        std::optional<std::string> name;
        const char* message;
        bool exclamation;
    };
    // The box is trimmed first. A blank box gives a message with no exclamation. The active bank
    // under any letter case gives a message with an exclamation. Any other name comes back
    // trimmed, with no message.
    const Case cases[] = {
        {"", std::nullopt, "Vous devez sélectionnez un fichier", false},
        {"   ", std::nullopt, "Vous devez sélectionnez un fichier", false},
        {" BASE.QZB ", std::nullopt, "Vous ne pouvez choisir le fichier actif!", true},
        {"base.qzb", std::nullopt, "Vous ne pouvez choisir le fichier actif!", true},
        {" AUTRE.QZB  ", "AUTRE.QZB", "", false},
        {"neuf.qzb", "neuf.qzb", "", false},
    };
    for (const auto& c : cases) {
        const DestinationChoice choice = chooseDestination(c.box, "BASE.QZB", dir.path());
        EXPECT_EQ(choice.name, c.name) << c.box;
        EXPECT_EQ(choice.message, c.message) << c.box;
        EXPECT_EQ(choice.exclamation, c.exclamation) << c.box;
    }
}

TEST(SheetTransfer, signedNumberKeepsThePlaceOfTheSign) {
    // The same sign place as printedNumber, but with no trailing space.
    EXPECT_EQ(signedNumber(0), " 0");
    EXPECT_EQ(signedNumber(12), " 12");
    EXPECT_EQ(signedNumber(-3), "-3");
}

TEST(SheetTransfer, newDestinationFollowsTheNewBankRulesAndCreatesNothing) {
    TempDir dir;
    writeBank(dir / "QUIZ.QZB", numberedSheets(1));
    const std::vector<std::string> listed = {"BASE.QZB", "essai.qzb"};
    struct Case {
        std::optional<std::string> answer;
        std::optional<std::string> name;
        const char* message;
    };
    // nullopt is a cancelled prompt. Blank input gives no name and no message. The input is
    // trimmed and ".qzb" is added. Eight characters are allowed and nine are too long. The listed
    // names are compared with letter case, but "quiz" is refused because of QUIZ.QZB in the
    // folder, so that check ignores letter case.
    const Case cases[] = {
        {std::nullopt, std::nullopt, ""},
        {"   ", std::nullopt, ""},
        {" abc ", "abc.qzb", ""},
        {"huitcarh", "huitcarh.qzb", ""},
        {"neufcarac", std::nullopt, "le nom du fichier est trop long!"},
        {"essai", std::nullopt, "Le fichier existe deja! Donnez un autre nom."},
        {"ESSAI", "ESSAI.qzb", ""},  // the list is compared with letter case
        {"quiz", std::nullopt, "Le fichier existe deja! Donnez un autre nom."},  // in the program folder
    };
    for (const auto& c : cases) {
        const NewDestination d = newDestination(c.answer, listed, dir.path());
        EXPECT_EQ(d.name, c.name) << c.answer.value_or("<cancel>");
        EXPECT_EQ(d.message, c.message) << c.answer.value_or("<cancel>");
    }
    // Choosing a new name creates neither the bank nor its media folder.
    EXPECT_FALSE(std::filesystem::exists(dir / "abc.qzb"));
    EXPECT_FALSE(std::filesystem::exists(dir / "abc"));
}

// A new destination gets the source's theme names; the media of the sheets
// copied follow them into the destination's media folder, a file already
// there is kept, and what is missing at the source is reported.
TEST(SheetTransfer, newDestinationGetsTheThemeNamesAndTheMediaOfTheSheetsCopied) {
    TempDir dir;
    // Sheets 1 and 2 are marked, so only their media may be copied.
    auto source = numberedSheets(4, {1, 2});
    source[0].setFileMedia("chat.jpg");
    source[0].setTypeMedia(10);
    source[1].setFileMedia("absent.wav");
    source[1].setTypeMedia(2);
    source[2].setFileMedia("cloche.mid");  // not marked: not copied
    writeBank(dir / "BASE.QZB", source);
    ThemeCatalogue themes;
    themes.setName(0, "Sport");
    themes.setName(1, "Cinéma");
    // The catalogue sits next to the bank, with the same name and the .prm extension. Media sit in
    // a folder named after the bank without its extension.
    ASSERT_TRUE(writeCatalogue(dir / "BASE.prm", themes));
    fs::create_directory(dir / "BASE");
    writeAll(dir / "BASE" / "chat.jpg", {1, 2, 3});
    writeAll(dir / "BASE" / "cloche.mid", {4});

    const TransferOutcome out = runTransfer(dir.path(), "BASE.QZB", "NOUVEAU.qzb", SheetSelection::Marked);
    EXPECT_EQ(out.copied, 2);
    EXPECT_EQ(readCatalogue(dir / "NOUVEAU.prm").name(1), "Cinéma");
    EXPECT_EQ(readAll(dir / "NOUVEAU" / "chat.jpg"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(fs::exists(dir / "NOUVEAU" / "cloche.mid"));
    EXPECT_EQ(out.mediaNotCopied, (std::vector<std::string>{"absent.wav"}));
    // The media report follows the count, separated by bare CRs. A media file that could not be
    // copied also sets the exclamation icon.
    EXPECT_EQ(out.message, "Transfert de  2 questions effectué vers le fichier NOUVEAU.qzb\r\r"
                           "Ces fichiers multimédia n'ont pas pu être copiés dans le dossier NOUVEAU :\rabsent.wav");
    EXPECT_TRUE(out.exclamation);

    // An existing destination keeps its own theme names and media files.
    ThemeCatalogue own;
    own.setName(0, "Autre");
    ASSERT_TRUE(writeCatalogue(dir / "NOUVEAU.prm", own));
    writeAll(dir / "NOUVEAU" / "chat.jpg", {9});
    writeAll(dir / "BASE" / "absent.wav", {5});
    const TransferOutcome again = runTransfer(dir.path(), "BASE.QZB", "NOUVEAU.qzb", SheetSelection::Marked);
    EXPECT_EQ(readCatalogue(dir / "NOUVEAU.prm").name(0), "Autre");
    EXPECT_EQ(readAll(dir / "NOUVEAU" / "chat.jpg"), (std::vector<std::uint8_t>{9}));
    // Media files already in the destination are kept, and a file now present at the source is
    // copied.
    EXPECT_EQ(readAll(dir / "NOUVEAU" / "absent.wav"), (std::vector<std::uint8_t>{5}));
    EXPECT_TRUE(again.mediaNotCopied.empty());
    EXPECT_FALSE(again.exclamation);
}

// The destination is replaced whole: a disk that fills up in the middle
// leaves it as it was, and the message says that nothing was transferred.
TEST(SheetTransfer, aFailedWriteLeavesTheDestinationAsItWas) {
    TempDir dir;
    // 2000 sheets of source is more than the size limit set in the child, so writing the new
    // destination must fail partway.
    writeBank(dir / "BASE.QZB", numberedSheets(2000));
    writeBank(dir / "AUTRE.QZB", numberedSheets(3));
    const auto before = readAll(dir / "AUTRE.QZB");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // process.
        signal(SIGXFSZ, SIG_IGN);
        const rlim_t max = 1000 * QuestionRecord::kSize;
        rlimit limit{max, max};
        setrlimit(RLIMIT_FSIZE, &limit);
        const auto out = runTransfer(dir.path(), "BASE.QZB", "AUTRE.QZB", SheetSelection::All);
        const bool reported =
            out.status == TransferOutcome::Status::WriteFailed && out.copied == 0 &&
            out.message == "Erreur d'écriture dans le fichier AUTRE.QZB (disque plein ?) : aucune question transférée.";
        // The child reports only through its exit code, since its test assertions would not reach
        // the parent.
        _exit(reported ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "outcome of the failed transfer";
    EXPECT_EQ(readAll(dir / "AUTRE.QZB"), before);
    // Only the two banks remain in the folder, so the failed write leaves no other file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 2);
}

TEST(SheetTransfer, killedTransferLeavesTheDestinationOldOrNew) {
    TempDir dir;
    writeBank(dir / "BASE.QZB", numberedSheets(8000, {5}));
    // The destination's starting bytes: 50 sheets, written afresh before each trial.
    const auto destination = [&] {
        std::vector<std::uint8_t> bytes;
        for (const auto& r : numberedSheets(50)) bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
        return bytes;
    }();
    const KillOperation transfer{"transfer",
                                 [&] { writeAll(dir / "AUTRE.QZB", destination); },
                                 [&] { runTransfer(dir.path(), "BASE.QZB", "AUTRE.QZB", SheetSelection::All); },
                                 {dir / "AUTRE.QZB"}};
    const KillReport report = killTrials(transfer, killTrialCount(40), 16);
    for (const auto& fault : report.faults) ADD_FAILURE() << fault;
    // Some kills must leave the old destination and some the complete new one, and the report must
    // list no fault.
    EXPECT_GT(report.oldSeen, 0);
    EXPECT_GT(report.newSeen, 0);
    std::printf("transfer: %d kills, %d old, %d new\n", report.trials, report.oldSeen, report.newSeen);
}

// While another program writes the destination, the transfer changes
// nothing and names that program.
TEST(SheetTransfer, aDestinationBeingWrittenIsLeftAsItWas) {
    TempDir dir;
    writeBank(dir / "BASE.QZB", numberedSheets(5));
    writeBank(dir / "AUTRE.QZB", numberedSheets(3));
    const auto before = readAll(dir / "AUTRE.QZB");
    std::string refusal;
    // Takes the destination's lock under the name "import", as another program writing it would.
    const auto held = BankLock::take(dir / "AUTRE.QZB", "import", refusal);
    ASSERT_TRUE(held);
    const auto out = runTransfer(dir.path(), "BASE.QZB", "AUTRE.QZB", SheetSelection::All);
    EXPECT_EQ(out.status, TransferOutcome::Status::WriteFailed);
    EXPECT_EQ(out.copied, 0);
    EXPECT_EQ(out.message.rfind("Le fichier AUTRE.QZB n'a pas été modifié, car la banque AUTRE.QZB est en cours", 0),
              0u)
        << out.message;
    // The refusal names the holder and its process id, here this test's own process.
    EXPECT_NE(out.message.find("(import, processus " + std::to_string(getpid()) + ")"), std::string::npos);
    EXPECT_EQ(readAll(dir / "AUTRE.QZB"), before);
}
