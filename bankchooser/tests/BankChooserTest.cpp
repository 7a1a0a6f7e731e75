#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BankChooser.h"
#include "Recorders.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using namespace vornel;
using vornel::test::RecordingDialogs;
using vornel::test::TempDir;

namespace {

struct NameCase {
    std::string typed;
    std::vector<std::string> listed;
    NewNameCheck expected;
    std::string bankName;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class NewBankNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NewBankNameTest, followsTheNameRules) {
    const auto& c = GetParam();
    const auto r = checkNewBankName(c.typed, c.listed);
    EXPECT_EQ(r.check, c.expected);
    EXPECT_EQ(r.bankName, c.bankName);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewBankNameTest,
    ::testing::Values(
        NameCase{"", {}, NewNameCheck::Nothing, ""},
        NameCase{"    ", {}, NewNameCheck::Nothing, ""},
        // Any name a file can have: spaces, accents, more than 8 characters.
        NameCase{"Histoire 4e", {}, NewNameCheck::Accepted, "Histoire 4e.QZB"},
        NameCase{"Sciences et vie de la Terre, 3e", {}, NewNameCheck::Accepted,
                 "Sciences et vie de la Terre, 3e.QZB"},
        NameCase{"éèàçéèàçé", {}, NewNameCheck::Accepted, "éèàçéèàçé.QZB"},
        // Spaces around the name do not count and are not kept.
        NameCase{"   abc  ", {}, NewNameCheck::Accepted, "abc.QZB"},
        // Names no file can have.
        NameCase{"a/b", {}, NewNameCheck::NotAFileName, ""},
        NameCase{"a\\b", {}, NewNameCheck::NotAFileName, ""},
        NameCase{"..", {}, NewNameCheck::NotAFileName, ""},
        NameCase{"a\tb", {}, NewNameCheck::NotAFileName, ""},
        NameCase{std::string(201, 'x'), {}, NewNameCheck::NotAFileName, ""},
        NameCase{std::string(200, 'x'), {}, NewNameCheck::Accepted, std::string(200, 'x') + ".QZB"},
        // The listed names are compared without letter case: on a disk
        // that ignores it, "quiz.qzb" and "QUIZ.QZB" are one file.
        NameCase{"quiz", {"BASE.QZB", "quiz.qzb"}, NewNameCheck::AlreadyExists, ""},
        NameCase{"quiz", {"QUIZ.QZB"}, NewNameCheck::AlreadyExists, ""},
        // The typed case is kept, the extension is in capitals.
        NameCase{"MaBase", {"Autre.QZB"}, NewNameCheck::Accepted, "MaBase.QZB"}));

TEST(CreateBank, makesTheMediaFolderAndNamesTheBank) {
    TempDir dir;
    EXPECT_EQ(createBank("Histoire 4e", dir.path()), "Histoire 4e.QZB");
    EXPECT_TRUE(fs::is_directory(dir / "Histoire 4e"));
    // The bank file is made when the bank is opened, not here.
    EXPECT_FALSE(fs::exists(dir / "Histoire 4e.QZB"));
}

TEST(CreateBank, keepsAnExistingFolderAndItsFiles) {
    TempDir dir;
    fs::create_directory(dir / "photos");
    std::ofstream(dir / "photos" / "a.jpg") << "x";
    EXPECT_EQ(createBank("photos", dir.path()), "photos.QZB");
    EXPECT_TRUE(fs::exists(dir / "photos" / "a.jpg"));
}

TEST(CreateBank, refusesNamesThatAreNoFolderName) {
    TempDir dir;
    for (const char* bad : {"a/b", "..", ".", "a\\b"}) EXPECT_FALSE(createBank(bad, dir.path())) << bad;
    // A plain file in the way cannot become the folder.
    std::ofstream(dir / "taken") << "x";
    EXPECT_FALSE(createBank("taken", dir.path()));
}

class FakeCaller : public BankChooserCaller {
public:
    bool editor = false;
    bool loads = true;
    std::vector<std::string> opened, created;
    bool openChosen(const std::string& name) override {
        opened.push_back(name);
        return loads;
    }
    bool createChosen(const std::string& bankName) override {
        created.push_back(bankName);
        return loads;
    }
    bool offersNewBank() const override { return editor; }
};

TEST(ChooserOpen, emptyNameAsksForAFileAndStaysOpen) {
    FakeCaller caller;
    RecordingDialogs dialogs;
    BankChooser chooser(caller, dialogs, "Vornel");
    EXPECT_FALSE(chooser.openSelected(""));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, kMsgNoFileChosen);
    EXPECT_EQ(dialogs.messages[0].title, "Erreur");
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::None);
    EXPECT_TRUE(caller.opened.empty());
}

TEST(ChooserOpen, handsOverTheNameExactlyAsTypedAndCloses) {
    FakeCaller caller;
    RecordingDialogs dialogs;
    BankChooser chooser(caller, dialogs, "Vornel");
    EXPECT_TRUE(chooser.openSelected("essai"));
    EXPECT_TRUE(chooser.openSelected("PHOTOS.QZB"));
    EXPECT_EQ(caller.opened, (std::vector<std::string>{"essai", "PHOTOS.QZB"}));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(ChooserOpen, aBankThatCannotBeLoadedIsReportedAndTheChooserCloses) {
    FakeCaller caller;
    caller.loads = false;
    RecordingDialogs dialogs;
    BankChooser chooser(caller, dialogs, "Vornel");
    EXPECT_TRUE(chooser.openSelected("dossier"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, kMsgCannotLoad);
    EXPECT_EQ(dialogs.messages[0].title, "Erreur");
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Exclamation);
}

TEST(ChooserNew, createsTheBankFromTheTrimmedAnswer) {
    TempDir dir;
    FakeCaller caller;
    caller.editor = true;
    RecordingDialogs dialogs;
    dialogs.inputs.push_back("  Histoire 4e  ");
    BankChooser chooser(caller, dialogs, "Vornel - Éditeur de questions", dir.path());
    EXPECT_TRUE(chooser.createNewBank({"BASE.QZB"}));
    EXPECT_EQ(dialogs.prompts, (std::vector<std::string>{kNewBankPrompt}));
    EXPECT_EQ(caller.created, (std::vector<std::string>{"Histoire 4e.QZB"}));
    EXPECT_TRUE(fs::is_directory(dir / "Histoire 4e"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(ChooserNew, refusalsKeepTheChooserOpen) {
    struct Case {
        std::optional<std::string> answer;
        std::vector<std::string> listed;
        const char* message;  // nullptr: nothing shown
    };
    const Case cases[] = {
        {std::nullopt, {}, nullptr},  // input box cancelled
        {"   ", {}, nullptr},
        {"a/b", {}, kMsgNotAFileName},
        {"quiz", {"quiz.qzb"}, kMsgNameExists},
    };
    for (const auto& c : cases) {
        TempDir dir;
        FakeCaller caller;
        caller.editor = true;
        RecordingDialogs dialogs;
        dialogs.inputs.push_back(c.answer);
        BankChooser chooser(caller, dialogs, "Vornel", dir.path());
        EXPECT_FALSE(chooser.createNewBank(c.listed));
        EXPECT_TRUE(caller.created.empty());
        if (c.message) {
            ASSERT_EQ(dialogs.messages.size(), 1u) << c.message;
            EXPECT_EQ(dialogs.messages[0].text, c.message);
            EXPECT_EQ(dialogs.messages[0].title, "Erreur");
            EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Stop);
        } else {
            EXPECT_TRUE(dialogs.messages.empty());
        }
    }
}

TEST(ChooserNew, aBankOfThatNameInTheProgramFolderIsNotReopenedAsNew) {
    // The list showed another folder; the program folder already holds the
    // bank (in another letter case).
    TempDir dir;
    std::ofstream(dir / "QUIZ.QZB") << std::string(803, 'x');
    FakeCaller caller;
    caller.editor = true;
    RecordingDialogs dialogs;
    dialogs.inputs.push_back("quiz");
    BankChooser chooser(caller, dialogs, "Vornel", dir.path());
    EXPECT_FALSE(chooser.createNewBank({}));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, kMsgNameExists);
    EXPECT_TRUE(caller.created.empty());
    EXPECT_EQ(fs::file_size(dir / "QUIZ.QZB"), 803u);
}

TEST(ChooserNew, theGameOffersNoNewBank) {
    FakeCaller caller;  // the game's options window
    RecordingDialogs dialogs;
    dialogs.inputs.push_back("abc");
    BankChooser chooser(caller, dialogs, "Vornel");
    EXPECT_FALSE(chooser.createNewBank({}));
    EXPECT_TRUE(dialogs.prompts.empty());
    EXPECT_TRUE(caller.created.empty());
}

}  // namespace
