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
    const char* typed;
    std::vector<std::string> listed;
    NewNameCheck expected;
    const char* bankName;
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
        NameCase{"abcdefgh", {}, NewNameCheck::Accepted, "abcdefgh.qzb"},
        NameCase{"abcdefghi", {}, NewNameCheck::TooLong, ""},
        // Spaces around the name do not count and are not kept.
        NameCase{"   abc  ", {}, NewNameCheck::Accepted, "abc.qzb"},
        NameCase{"  abcdefgh  ", {}, NewNameCheck::Accepted, "abcdefgh.qzb"},
        // Characters, not bytes: eight accented letters are eight.
        NameCase{"éèàçéèàç", {}, NewNameCheck::Accepted, "éèàçéèàç.qzb"},
        NameCase{"éèàçéèàçé", {}, NewNameCheck::TooLong, ""},
        // The listed names are compared with letter case.
        NameCase{"quiz", {"BASE.QZB", "quiz.qzb"}, NewNameCheck::AlreadyExists, ""},
        NameCase{"quiz", {"QUIZ.QZB"}, NewNameCheck::Accepted, "quiz.qzb"},
        NameCase{"Quiz", {"quiz.qzb"}, NewNameCheck::Accepted, "Quiz.qzb"},
        // The typed case is kept, the extension is lower case.
        NameCase{"MaBase", {}, NewNameCheck::Accepted, "MaBase.qzb"}));

TEST(CreateBank, makesTheMediaFolderAndNamesTheBank) {
    TempDir dir;
    EXPECT_EQ(createBank("abc", dir.path()), "abc.qzb");
    EXPECT_TRUE(fs::is_directory(dir / "abc"));
    // The bank file is made when the bank is opened, not here.
    EXPECT_FALSE(fs::exists(dir / "abc.qzb"));
}

TEST(CreateBank, keepsAnExistingFolderAndItsFiles) {
    TempDir dir;
    fs::create_directory(dir / "photos");
    std::ofstream(dir / "photos" / "a.jpg") << "x";
    EXPECT_EQ(createBank("photos", dir.path()), "photos.qzb");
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
    EXPECT_EQ(dialogs.messages[0].text, "Vous devez sélectionnez un fichier");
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
    EXPECT_EQ(dialogs.messages[0].text, "Impossible de charger le fichier sélectionné!");
    EXPECT_EQ(dialogs.messages[0].title, "Erreur");
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Exclamation);
}

TEST(ChooserNew, createsTheBankFromTheTrimmedAnswer) {
    TempDir dir;
    FakeCaller caller;
    caller.editor = true;
    RecordingDialogs dialogs;
    dialogs.inputs.push_back("  abc  ");
    BankChooser chooser(caller, dialogs, "Vornel - Editeur de questions", dir.path());
    EXPECT_TRUE(chooser.createNewBank({"BASE.QZB"}));
    EXPECT_EQ(dialogs.prompts, (std::vector<std::string>{"Tapez le nom d'un fichier (8 caractères maxi.)"}));
    EXPECT_EQ(caller.created, (std::vector<std::string>{"abc.qzb"}));
    EXPECT_TRUE(fs::is_directory(dir / "abc"));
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
        {"abcdefghi", {}, "le nom du fichier est trop long!"},
        {"quiz", {"quiz.qzb"}, "Le fichier existe deja! Donnez un autre nom."},
        {"a/b", {}, "Impossible de créer le dossier de ce fichier! Donnez un autre nom (sans / ni \\)."},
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
    EXPECT_EQ(dialogs.messages[0].text, "Le fichier existe deja! Donnez un autre nom.");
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
