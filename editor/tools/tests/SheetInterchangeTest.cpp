// Import and export of the transfer window on a real editor.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "EditorTestSupport.h"
#include "SheetInterchange.h"
#include "Text.h"

using namespace vornel;
using namespace vornel::test;

namespace {

// Writes the bytes exactly as given, so the import reads the test text unchanged.
void writeText(const std::filesystem::path& p, const std::string& s) {
    std::ofstream(p, std::ios::binary) << s;
}
// Reads the whole file in binary so a bank can be compared byte for byte before and after.
std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(SheetInterchange, importAppendsToTheOpenBankAndShowsTheNewCountsAndFirstQuestion) {
    EditorFixture f;
    f.open(themedRecords({0, 0, 1, 2}));
    f.s().NumFiche = 2;
    // Loads sheet 2 into the dialog. The edit on the next line is not saved, and the import must
    // write it to the bank first: stored[1] holds the edited text.
    f.editor.readSheet();
    f.d().TextQuestion = "Modifiée avant l'import";
    writeText(f.dir / "q.gift",
              "$CATEGORY: $course$/top/HISTOIRE\n\nPremière importée {=a ~b ~c}\n\n"
              "$CATEGORY: $course$/top/Géographie\n\nSeconde {~a =b ~c}\n\nCapitale ? {=Paris}\n\n"
              "Quatre ? {=a ~b ~c ~d}\n");
    // Of the four GIFT questions the report counts three imported and one ignored. The last stored
    // sheet carries mark 1, the one to review.
    const SheetImportOutcome out = importIntoEditor(f.editor, f.dir / "q.gift");
    EXPECT_FALSE(out.failed);
    EXPECT_EQ(out.imported, 3);
    EXPECT_EQ(out.title, "Importer des questions");
    EXPECT_EQ(out.report.rfind(
                  "3 questions importées, 1 ignorée\u00A0; 1 question marquée à relire dans l'éditeur\n", 0),
              0u)
        << out.report;

    const auto stored = f.stored();
    ASSERT_EQ(stored.size(), 7u);
    EXPECT_EQ(stored[6].marquage(), 1);
    EXPECT_EQ(stored[1].question(), "Modifiée avant l'import");
    EXPECT_EQ(stored[4].theme(), 2);
    EXPECT_EQ(stored[5].theme(), 3);
    // Four sheets were there and three were added, giving seven.
    EXPECT_EQ(f.s().NbFiches, 7);
    EXPECT_EQ(f.d().TextNbFiche, "7");
    EXPECT_EQ(f.d().LabelTotal, "7");
    // Theme 2 had one sheet and gets the first import. Theme 3 had none, takes the category name
    // Géographie, becomes visible and gets both later imports, so each count reads 2.
    EXPECT_EQ(f.d().LabelTheme[2], "2");
    EXPECT_EQ(f.d().LabelTheme[3], "2");
    EXPECT_EQ(trimSpaces(f.d().ThemeCaption[3]), "Géographie");
    EXPECT_TRUE(f.d().ThemeVisible[3]);
    // The current sheet moves to the first imported sheet, number 5 after the four existing ones,
    // and its question is shown.
    EXPECT_EQ(f.s().NumFiche, 5);
    EXPECT_EQ(f.d().TextQuestion, "Première importée");
    // The result is given back through the outcome, so no dialog is opened.
    EXPECT_TRUE(f.dialogs.messages.empty()) << "no opening messages";
}

TEST(SheetInterchange, withTheNineThemesTakenNewCategoriesGoToTheChosenThemeAndTheReportSaysWhereToChoose) {
    EditorFixture f;
    f.open(themedRecords({0, 1}),
           {"Sport", "Cinéma", "Histoire", "Arts", "Sciences", "Jeux", "Musique", "Nature", "Cuisine"});
    // Each choice is the theme number, an en dash and the name. A theme with no name is shown as
    // "(sans nom)".
    const auto choices = importThemeChoices(f.editor.catalogue());
    ASSERT_EQ(choices.size(), 9u);
    EXPECT_EQ(choices[0], "0 – Sport");
    EXPECT_EQ(choices[8], "8 – Cuisine");
    EXPECT_EQ(importThemeChoices(ThemeCatalogue{})[5], "5 – (sans nom)");

    writeText(f.dir / "q.gift",
              "$CATEGORY: $course$/top/Danse\n\nUne ? {=a ~b ~c}\n\n"
              "$CATEGORY: $course$/top/Musique\n\nDeux ? {=a ~b ~c}\n");
    // The third argument is the theme for categories the bank does not have. It is used here
    // because all nine themes have names.
    const SheetImportOutcome out = importIntoEditor(f.editor, f.dir / "q.gift", 7);
    EXPECT_EQ(out.imported, 2);
    const auto stored = f.stored();
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[2].theme(), 7);  // no free theme: the chosen one
    EXPECT_EQ(stored[3].theme(), 6);  // a name the bank has: its theme
    // The report says where the Danse question went and that this theme is chosen before the
    // import.
    EXPECT_NE(out.report.find("va dans le thème 7"), std::string::npos) << out.report;
    EXPECT_NE(out.report.find("se choisit avant l'import"), std::string::npos) << out.report;

    // With a free theme, no word about choosing one.
    EditorFixture roomy;
    roomy.open(themedRecords({0}), {"Sport"});
    writeText(roomy.dir / "q.gift", "$CATEGORY: $course$/top/Danse\n\nUne ? {=a ~b ~c}\n");
    // With unnamed themes left, the new category Danse goes to theme 1 and not to the chosen theme
    // 7, and the report says nothing about choosing.
    const SheetImportOutcome placed = importIntoEditor(roomy.editor, roomy.dir / "q.gift", 7);
    EXPECT_EQ(roomy.stored().back().theme(), 1);
    EXPECT_EQ(placed.report.find("se choisit"), std::string::npos) << placed.report;
}

TEST(SheetInterchange, aFileNotOfItsFormatLeavesTheBankAndTheSheet) {
    EditorFixture f;
    f.open(themedRecords({0, 1}));
    f.s().NumFiche = 2;
    f.editor.readSheet();
    const auto before = readText(f.bankFile());
    writeText(f.dir / "q.xml", "<quiz><question type=\"multichoice\"></quiz>");
    const SheetImportOutcome out = importIntoEditor(f.editor, f.dir / "q.xml");
    EXPECT_TRUE(out.failed);
    // The report names the file and gives the line and column where reading stopped.
    EXPECT_NE(out.report.find("Le fichier q.xml n'a pas été importé\u00A0:\nligne 1, colonne"), std::string::npos)
        << out.report;
    EXPECT_NE(out.report.find("La banque n'a pas été modifiée."), std::string::npos);
    // A failed import leaves the bank bytes, the sheet count and the current sheet as they were.
    EXPECT_EQ(readText(f.bankFile()), before);
    EXPECT_EQ(f.s().NbFiches, 2);
    EXPECT_EQ(f.s().NumFiche, 2);
}

TEST(SheetInterchange, exportWritesTheSelectedSheetsAndSaysHowMany) {
    EditorFixture f;
    auto records = themedRecords({0, 1, 2});
    records[1].setMarquage(1);
    f.open(records);
    const auto out =
        exportFromEditor(f.editor, interchange::FileFormat::Csv, SheetSelection::Marked, f.dir / "x.csv");
    EXPECT_TRUE(out.written);
    EXPECT_EQ(out.count, 1);
    const std::string csv = readText(f.dir / "x.csv");
    // The marked question begins a line after a CRLF and is followed by ';'. The unmarked first
    // question must not appear at all.
    EXPECT_NE(csv.find("\r\n" + records[1].question() + ";"), std::string::npos) << csv;
    EXPECT_EQ(csv.find(records[0].question() + ";"), std::string::npos);
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].text,
              "Exportation de 1 question au format CSV effectuée vers le fichier x.csv");
    EXPECT_EQ(f.dialogs.messages[0].title, "Exporter des questions");

    // What the format cannot carry is said with the count.
    records[0].setAuteur("JD");
    EditorFixture lossy;
    lossy.open(records);
    ASSERT_TRUE(exportFromEditor(lossy.editor, interchange::FileFormat::Aiken, SheetSelection::All,
                                 lossy.dir / "x.txt")
                    .written);
    // The message adds what Aiken cannot hold, counted over the three sheets: their comments,
    // their theme names and the one author.
    EXPECT_EQ(lossy.messageTexts(),
              std::vector<std::string>{
                  "Exportation de 3 questions au format Aiken effectuée vers le fichier "
                  "x.txt.\n3 commentaires, 3 noms de thèmes et 1 auteur ne passent pas en Aiken."});

    EditorFixture unmarked;
    unmarked.open(themedRecords({0, 1}));
    EXPECT_FALSE(exportFromEditor(unmarked.editor, interchange::FileFormat::Gift, SheetSelection::Marked,
                                  unmarked.dir / "none.gift")
                     .written);
    // With nothing marked the export writes no file and shows only this message.
    EXPECT_EQ(unmarked.messageTexts(), std::vector<std::string>{"Aucune question à exporter."});
    EXPECT_FALSE(std::filesystem::exists(unmarked.dir / "none.gift"));
}
