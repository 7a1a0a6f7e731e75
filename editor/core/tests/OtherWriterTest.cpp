// The editor beside another program writing the same bank (an import, a
// second editor): it never writes into a bank replaced meanwhile, never
// overwrites a question changed meanwhile, and waits for the other writer.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "BankLock.h"
#include "EditorTestSupport.h"
#include "EditorTexts.h"

using namespace vornel;
using namespace vornel::test;
namespace fs = std::filesystem;

namespace {

// Another process replaces the bank as an import does: under the lock, a
// new file put in its place. `change` edits the records.
void otherProgramRewrites(const fs::path& bank,
                          const std::function<void(std::vector<QuestionRecord>&)>& change) {
    const pid_t child = fork();
    if (child == 0) {
        std::string refusal;
        bool ok = false;
        {
            auto lock = BankLock::take(bank, "import", refusal);
            std::vector<QuestionRecord> records = readBank(bank);
            change(records);
            writeBank(asidePath(bank), records);
            ok = lock && commitBankFiles(bank, {bank});
        }
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace

// Questions added by an import while the sheet is open: the sheet is saved
// into the new bank, and the added questions stay.
TEST(EditorOtherWriter, questionsAddedMeanwhileAreKeptAndTheSheetIsSaved) {
    EditorFixture f;
    f.open(themedRecords({0, 0, 1}));
    otherProgramRewrites(f.bankFile(), [](auto& rs) {
        rs.push_back(makeRecord("Importée 1"));
        rs.push_back(makeRecord("Importée 2"));
    });
    f.d().TextAuteur = "ZZ";
    f.editor.showNextSheet();
    EXPECT_TRUE(f.dialogs.messages.empty()) << f.messageTexts()[0];
    EXPECT_EQ(f.s().NumFiche, 2);
    const auto stored = f.stored();
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_EQ(stored[0].auteur(), "ZZ");
    EXPECT_EQ(stored[4].question(), "Importée 2");
    EXPECT_EQ(f.d().TextNbFiche, "5");
}

// A new sheet not saved yet goes after the questions added meanwhile.
TEST(EditorOtherWriter, aNewSheetGoesAfterTheQuestionsAddedMeanwhile) {
    EditorFixture f;
    f.open(themedRecords({0, 1}));
    f.editor.newSheet();
    ASSERT_EQ(f.s().NumFiche, 3);
    otherProgramRewrites(f.bankFile(), [](auto& rs) { rs.push_back(makeRecord("Importée")); });
    f.d().TextQuestion = "Nouvelle";
    f.d().OptionBonneReponse = {true, false, false};
    f.editor.showPreviousSheet();
    EXPECT_TRUE(f.dialogs.messages.empty());
    EXPECT_EQ(questions(f.stored()), (std::vector<std::string>{"Q1", "Q2", "Importée", "Nouvelle"}));
}

// The sheet shown was changed by the other program: nothing is written,
// the user is told, and the sheet shows what is on disk now.
TEST(EditorOtherWriter, aSheetChangedMeanwhileIsNotOverwritten) {
    EditorFixture f;
    f.open(themedRecords({0, 0}));
    otherProgramRewrites(f.bankFile(), [](auto& rs) { rs[0] = makeRecord("Changée ailleurs"); });
    f.d().TextQuestion = "Mienne";
    f.editor.showNextSheet();
    EXPECT_EQ(f.messageTexts(), (std::vector<std::string>{editortext::kBankChangedOnDisk}));
    EXPECT_EQ(f.s().NumFiche, 1);
    EXPECT_EQ(f.d().TextQuestion, "Changée ailleurs");
    EXPECT_EQ(f.stored()[0].question(), "Changée ailleurs");
    // Saved again, the sheet now goes in.
    f.dialogs.messages.clear();
    f.d().TextQuestion = "Mienne";
    f.editor.showNextSheet();
    EXPECT_TRUE(f.dialogs.messages.empty());
    EXPECT_EQ(f.stored()[0].question(), "Mienne");
}

// While another program writes the bank, a save is refused and says who
// writes; the sheet stays where it is.
TEST(EditorOtherWriter, aBankBeingWrittenIsNotWrittenAndTheWriterIsNamed) {
    EditorFixture f;
    f.open(themedRecords({0, 0}));
    const auto before = readAll(f.bankFile());
    std::string refusal;
    const auto held = BankLock::take(f.bankFile(), "import", refusal);
    ASSERT_TRUE(held);
    f.d().TextQuestion = "Mienne";
    f.editor.showNextSheet();
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    const std::string text = f.dialogs.messages[0].text;
    EXPECT_EQ(text.rfind(editortext::kBankBusyPrefix, 0), 0u) << text;
    EXPECT_NE(text.find("(import, processus " + std::to_string(getpid()) + ")"), std::string::npos) << text;
    EXPECT_EQ(f.s().NumFiche, 1);
    EXPECT_EQ(readAll(f.bankFile()), before);
}
