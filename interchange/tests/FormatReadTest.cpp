// Reading the four formats: files written the way the other tools write
// them, every reason to skip a question, files that are not of the format.
#include <gtest/gtest.h>

#include <clocale>

#include "InterchangeTestSupport.h"
#include "SourceText.h"

using namespace vornel;
using namespace vornel::interchange;
using namespace vornel::interchange::test;

namespace {

const std::string kNbsp = "\u00A0";

struct Expected {
    std::string question;
    std::string answers[3];
    int right;
    std::string comment;
    int theme;
    std::string author = {};
    bool marked = false;  // changed on the way in
};

void expectRecords(const std::vector<QuestionRecord>& records, const std::vector<Expected>& expected) {
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        const auto& r = records[i];
        const auto& e = expected[i];
        EXPECT_EQ(r.question(), e.question);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(r.reponse(k), e.answers[k]);
        EXPECT_EQ(r.correctAnswer(), e.right);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(r.bonneReponse(k), k == e.right ? -1 : 0);
        EXPECT_EQ(r.explic(), e.comment);
        EXPECT_EQ(r.theme(), e.theme);
        EXPECT_EQ(r.auteur(), e.author);
        EXPECT_EQ(r.marquage(), e.marked ? 1 : 0);
        EXPECT_EQ(r.typeMedia(), 0);
    }
}

void expectSkips(const ImportReport& report, const std::vector<std::pair<std::string, std::string>>& skips) {
    for (const auto& [where, reason] : skips) {
        const std::string line = lineAt(report, where + " ");
        EXPECT_NE(line.find(reason), std::string::npos) << where << " gave: " << line;
    }
}

}  // namespace

TEST(GiftRead, courseFileOfMixedTypes_takesMultipleChoiceAndReportsTheRest) {
    const Imported got = importText(FileFormat::Gift, readData("cours.gift"));
    expectRecords(
        got.records,
        {{"En quelle année a eu lieu la bataille de Marignan" + kNbsp + "?",
          {"1515", "1415", "1615 & après"},
          0,
          "François Ier l'emporte en 1515.",
          0},
         {"Que vaut {a} = 2 : vrai ~ faux # \\ ?",
          {"vrai", "faux", "ni l'un ni l'autre"},
          0,
          "C'est juste : a vaut 2.",
          0},
         {"La Terre est plate.", {"Vrai", "Faux", ""}, 1, "Non, elle est ronde.", 0},
         {"Quel est le plus grand océan ?", {"Atlantique", "Indien", "Pacifique"}, 2, "", 0, "", true},
         {"Quel fleuve traverse Paris ?", {"La Seine", "La Loire", "Le Rhône"}, 0, "", 0},
         {"Le _____ se jette dans la Méditerranée.", {"Rhône", "Rhin", "Danube"}, 0, "", 1},
         {"Cette question est bien trop longue pour la fiche de l'éditeur et pour la fenêtre de "
          "jeu, car elle raconte toute une histoire avant de poser enfin sa question…",
          {"Ulysse", "Achille", "Hector"},
          0,
          "",
          1,
          "",
          true}});
    EXPECT_EQ(got.catalogue.name(0), "Histoire");
    EXPECT_EQ(got.catalogue.name(1), "Géographie / Cartes");
    EXPECT_EQ(got.catalogue.name(2), "");
    EXPECT_EQ(got.report.summary(),
              "7 questions importées, 7 ignorées\u00A0; 2 questions marquées à relire dans l'éditeur");
    expectSkips(got.report,
                {{"ligne 27", "«\u00A0réponse courte\u00A0»"},
                 {"ligne 34", "«\u00A0appariement\u00A0»"},
                 {"ligne 42", "«\u00A0numérique\u00A0»"},
                 {"ligne 46", "«\u00A0composition\u00A0»"},
                 {"ligne 50", "réponses laissées de côté (3 au plus)\u00A0: «\u00A0Arctique\u00A0»"},
                 {"ligne 59", "aucune réponse entièrement juste"},
                 {"ligne 85", "«\u00A0description\u00A0»"},
                 {"ligne 89", "question coupée à 159 caractères (192 au départ)"},
                 {"ligne 97", "aucune bonne réponse"}});
    EXPECT_EQ(lineAt(got.report, "ligne 27 "),
              "ligne 27 «\u00A0Quelle est la capitale de la…\u00A0»\u00A0: question de type «\u00A0réponse "
              "courte\u00A0»\u00A0: "
              "seules les questions à choix multiple sont prises");
}

TEST(MoodleXmlRead, courseFileOfMixedTypes_takesMultipleChoiceAndReportsTheRest) {
    ThemeCatalogue catalogue;
    catalogue.setName(0, "Sciences");
    catalogue.setName(1, "HISTOIRE");
    const auto questions = readMoodleXml(readData("cours.xml"));
    Imported got;
    got.catalogue = catalogue;
    got.records = takeQuestions(questions, got.catalogue, {}, 32767, got.report);
    expectRecords(
        got.records,
        {{"Quelle planète est surnommée la planète rouge" + kNbsp + "? Regardez l'image" + kNbsp + ":",
          {"Vénus", "Mars", "Jupiter & ses lunes"},
          1,
          "Mars doit sa couleur à l'oxyde de fer & à la poussière.",
          2},
         {"Le Soleil est une étoile.", {"Vrai", "Faux", ""}, 0, "", 2},
         {"Combien de temps la lumière de la Lune met-elle pour nous parvenir ?",
          {"8 minutes", "1 seconde environ", "1 jour"},
          1,
          "Environ 1,3" + kNbsp + "s pour 384" + kNbsp + "000" + kNbsp + "km.",
          2},
         {"Quel est le satellite naturel de la Terre ?", {"Phobos", "La Lune", "Titan"}, 1, "", 2, "", true},
         {"En quelle année l’homme a-t-il marché sur la Lune ?",
          {"1969", "1959", "1979"},
          0,
          "Apollo 11, le 21 juillet 1969.",
          1}});
    EXPECT_EQ(got.catalogue.name(2), "Astronomie");
    EXPECT_EQ(got.report.summary(),
              "5 questions importées, 5 ignorées\u00A0; 1 question marquée à relire dans l'éditeur");
    expectSkips(got.report,
                {{"question 5", "aucune réponse entièrement juste"},
                 {"question 6", "réponses laissées de côté (3 au plus)\u00A0: «\u00A0Europe\u00A0»"},
                 {"question 9", "«\u00A0réponse courte\u00A0»"},
                 {"question 10", "«\u00A0appariement\u00A0»"},
                 {"question 11", "«\u00A0composition\u00A0»"},
                 {"question 12", "aucune bonne réponse"}});
    // The picture the question shows, with its embedded content.
    ASSERT_EQ(questions.front().mediaName, "planète rouge.png");
    ASSERT_TRUE(questions.front().mediaData);
    EXPECT_EQ(questions.front().mediaData->size(), 70u);
    EXPECT_EQ((*questions.front().mediaData)[1], 'P');
}

// A French user's programs have a decimal comma in the C library; the weights
// files write with a dot read the same.
TEST(AnswerWeights, readWithADotWhateverTheUsersDecimalSeparator) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"), nullptr)
        << "no French locale: run scripts/install-deps";
    ASSERT_EQ(*std::localeconv()->decimal_point, ',');

    const auto gift = readGift("::Q1:: Combien font 2 + 2 ? {~%33.5%quatre et demi ~%-50.25%trois =4}\n");
    ASSERT_EQ(gift.size(), 1u);
    ASSERT_EQ(gift[0].answers.size(), 3u);
    EXPECT_DOUBLE_EQ(gift[0].answers[0].credit, 33.5);
    EXPECT_DOUBLE_EQ(gift[0].answers[1].credit, -50.25);

    const auto moodle = readMoodleXml(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz><question type=\"multichoice\">"
        "<name><text>Q1</text></name><questiontext format=\"html\"><text>Combien font 2 + 2 "
        "?</text></questiontext>"
        "<answer fraction=\"99.99999\"><text>4</text></answer>"
        "<answer fraction=\"33.33333\"><text>5</text></answer>"
        "<answer fraction=\"0\"><text>3</text></answer></question></quiz>");
    ASSERT_EQ(moodle.size(), 1u);
    ASSERT_EQ(moodle[0].answers.size(), 3u);
    EXPECT_TRUE(moodle[0].answers[0].right) << "99.99999 % is the right answer";
    EXPECT_DOUBLE_EQ(moodle[0].answers[1].credit, 33.33333);

    std::setlocale(LC_NUMERIC, before.c_str());
    for (const auto& [text, value] : std::vector<std::pair<std::string, double>>{
             {"12.5", 12.5}, {" +7", 7}, {"-0.5x", -0.5}, {"", 0}, {"abc", 0}, {"1e2", 100}})
        EXPECT_DOUBLE_EQ(decimalNumber(text), value) << text;
}

TEST(AikenRead, answersLettersAndTheirFaults) {
    const Imported got = importText(FileFormat::Aiken, readData("aiken.txt"));
    expectRecords(
        got.records,
        {{"Quelle est la capitale de l'Italie ?", {"Milan", "Rome", "Naples"}, 1, "", 0},
         {"Combien de côtés a un hexagone ?", {"5", "6", "8"}, 1, "", 0},
         {"Quel est le plus grand océan ?", {"Atlantique", "Indien", "Pacifique"}, 2, "", 0, "", true},
         {"En quelle année a commencé la Révolution française ?", {"1789", "1799", "1815"}, 0, "", 0}});
    EXPECT_EQ(got.report.summary(),
              "4 questions importées, 2 ignorées\u00A0; 1 question marquée à relire dans l'éditeur");
    expectSkips(got.report,
                {{"ligne 13", "réponses laissées de côté (3 au plus)\u00A0: «\u00A0Arctique\u00A0»"},
                 {"ligne 20", "la bonne réponse «\u00A0E\u00A0» n'est pas une des lettres proposées"},
                 {"ligne 26", "pas de ligne «\u00A0ANSWER:\u00A0»"}});

    // Only "ANSWER:" with its colon ends a question: lines joined into a
    // question text never read as an answer line once written back.
    const Imported joined = importText(FileFormat::Aiken, "Question\nANSWER\n: B\nA. a\nB. b\nC. c\nANSWER: A\n");
    ASSERT_EQ(joined.records.size(), 1u);
    EXPECT_EQ(joined.records[0].question(), "Question ANSWER : B");
    ExportQuestion q;
    q.text = "Question ANSWER : B";
    q.answers[0] = "a", q.answers[1] = "b", q.answers[2] = "c";
    q.right = 0;
    EXPECT_EQ(importText(FileFormat::Aiken, writeAiken({q})).records.size(), 1u);
}

TEST(CsvRead, spreadsheetFilesInBothEncodingsAndSeparators_giveTheSameQuestions) {
    const std::vector<Expected> expected = {
        {"Quel est le symbole chimique de l'or ; et de l'argent ?",
         {"Au ; Ag", "Or ; Ar", "Ag ; Au"},
         0,
         "L'or vient du latin \"aurum\".\nL'argent, d'\"argentum\".",
         0,
         "JD"},
        {"Combien coûtait une baguette en 2002, en euros (€) ?",
         {"0,10 €", "0,70 €", "2,00 €"},
         1,
         "Environ 0,70 €.",
         1},
        {"Quel mot s'écrit avec « œ » ?", {"cœur", "coeur", "ceur"}, 0, "", 2, "ML"}};
    for (const char* file : {"tableur-utf8.csv", "tableur-1252.csv"}) {
        SCOPED_TRACE(file);
        const Imported got = importText(FileFormat::Csv, readData(file));
        expectRecords(got.records, expected);
        EXPECT_EQ(got.catalogue.name(0), "Sciences");
        EXPECT_EQ(got.catalogue.name(1), "Économie");
        EXPECT_EQ(got.catalogue.name(2), "Français");
        EXPECT_EQ(got.report.summary(), "3 questions importées, 0 ignorée");
    }
}

TEST(QuestionChecks, eachReasonToSkip) {
    const std::string head =
        "Question;Réponse 1;Réponse 2;Réponse 3;Bonne réponse;Explication;Auteur;Réponse 4\n";
    const std::string longWord = "Q " + std::string(170, 'x');
    struct Case {
        std::string row, reason;
    } cases[] = {
        {";a;b;c;1;;;", "question sans texte"},
        {"Q;a;;;1;;;", "une seule réponse\u00A0: il en faut 2 ou 3"},
        {"Q;a;;c;1;;;", "réponse 2 vide"},
        {"Q;a;b;c;;;;", "aucune bonne réponse"},
        {"Q;a;b;c;1 et 2;;;", "bonne réponse «\u00A01 et 2\u00A0»\u00A0: 1, 2 ou 3 attendu"},
        {"Q;a;b;c;1,3;;;", "plusieurs bonnes réponses"},
        {"Q;a;b;c;4;;;", "pas de réponse 4"},
        {longWord + ";a;b;c;1;;;",
         "question de 172 caractères\u00A0: la couper à 163 lui ferait perdre plus du tiers"},
        {"Q;a;" + std::string(45, 'm') + " mot un;" + std::string(45, 'm') + " mot deux;1;;;",
         "réponses 2 et 3 identiques une fois coupées"},
        {"Q;\U00013000\U00013001;b;c;1;;;", "bonne réponse illisible"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const Imported got = importText(FileFormat::Csv, head + c.row + "\n");
        EXPECT_TRUE(got.records.empty());
        EXPECT_EQ(got.report.skipped, 1);
        EXPECT_EQ(lineAt(got.report, "ligne 2").find(c.reason) != std::string::npos, true)
            << lineAt(got.report, "ligne 2");
    }
    // At the limits, the question is taken.
    const std::string q163(163, 'q'), a50(50, 'a'), c200(200, 'c');
    const Imported fits = importText(FileFormat::Csv, head + q163 + ";" + a50 + ";b;c;3;" + c200 + ";ABCDE;\n");
    ASSERT_EQ(fits.records.size(), 1u);
    EXPECT_EQ(fits.records[0].question(), q163);
    EXPECT_EQ(fits.records[0].auteur(), "ABCDE");
    EXPECT_EQ(fits.records[0].correctAnswer(), 2);
}

TEST(QuestionChecks, charactersOutsideWindows1252_areReplacedAndReported) {
    const Imported got =
        importText(FileFormat::Gift, "2 ≤ 3 ‐ vraiment\u200B ? Ő{=oui ~non ~peut‐être ‘ok’ ※}\n");
    ASSERT_EQ(got.records.size(), 1u);
    EXPECT_EQ(got.records[0].question(), "2 ¤ 3 - vraiment ? O");
    EXPECT_EQ(got.records[0].reponse(2), "peut-être ‘ok’ ¤");
    const std::string line = lineAt(got.report, "ligne 1 ");
    for (const char* part :
         {"caractères remplacés", "«\u00A0≤\u00A0» → «\u00A0¤\u00A0»", "«\u00A0‐\u00A0» → «\u00A0-\u00A0»",
          "«\u00A0Ő\u00A0» → «\u00A0O\u00A0»", "«\u00A0※\u00A0» → «\u00A0¤\u00A0»", "→ rien"})
        EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
    EXPECT_EQ(line.find("‘"), std::string::npos) << "a character Windows-1252 holds is not reported";
}

TEST(QuestionThemes, categoriesMatchNamesFillFreeSlotsThenFallBack) {
    ThemeCatalogue catalogue;
    catalogue.setName(0, "Littérature / B.D.");
    catalogue.setName(1, "Cinéma");
    const std::string gift =
        "Sans catégorie {=a ~b ~c}\n\n"
        "$CATEGORY: $course$/top/LITTERATURE // b.d.\n\nQ1 {=a ~b ~c}\n\n"
        "$CATEGORY: $course$/top/Défaut/Une catégorie au nom bien trop long\n\nQ2 {=a ~b ~c}\n\n"
        "$CATEGORY: $course$/top/Ignorée seule\n\nQ3 {~a ~b ~c}\n\n"
        "$CATEGORY: $course$/top/cinema\n\nQ4 {=a ~b ~c}\n";
    ImportOptions options;
    options.theme = 1;
    const Imported got = importText(FileFormat::Gift, gift, catalogue, options);
    ASSERT_EQ(got.records.size(), 4u);
    EXPECT_EQ(got.records[0].theme(), 1);  // no category: the chosen theme
    EXPECT_EQ(got.records[1].theme(), 0);  // letter case and accents ignored
    EXPECT_EQ(got.records[2].theme(), 2);  // the first free slot, its name cut to 27 characters
    EXPECT_EQ(got.catalogue.name(2), "Une catégorie au nom bien t");
    EXPECT_EQ(got.catalogue.name(3), "") << "a category whose questions were all skipped names no theme";
    EXPECT_EQ(got.records[3].theme(), 1);

    ThemeCatalogue full;
    for (int i = 0; i < 9; ++i) full.setName(i, "Thème " + std::to_string(i));
    options.theme = 4;
    const Imported overflow =
        importText(FileFormat::Gift, "$CATEGORY: Nouvelle\n\nQ {=a ~b ~c}\n\nR {=a ~b ~c}\n", full, options);
    ASSERT_EQ(overflow.records.size(), 2u);
    EXPECT_EQ(overflow.records[0].theme(), 4);
    EXPECT_EQ(overflow.records[1].theme(), 4);
    EXPECT_EQ(overflow.catalogue, full);
    EXPECT_EQ(overflow.report.lines,
              std::vector<std::string>{"catégorie «\u00A0Nouvelle\u00A0»\u00A0: les neuf thèmes sont pris, "
                                       "ses questions vont dans le thème 4"});
}

TEST(QuestionImport, authorOptionFillsOnlyMissingInitialsAndTheBankLimitIsKept) {
    ImportOptions options;
    options.author = "XY";
    const Imported got =
        importText(FileFormat::Csv,
                   "Question;Réponse 1;Réponse 2;Réponse 3;Bonne réponse;Auteur\nQ;a;b;c;1;JD\nR;a;b;c;2;\n",
                   {}, options);
    ASSERT_EQ(got.records.size(), 2u);
    EXPECT_EQ(got.records[0].auteur(), "JD");
    EXPECT_EQ(got.records[1].auteur(), "XY");

    ThemeCatalogue catalogue;
    ImportReport report;
    const auto records = takeQuestions(readGift("A {=a ~b ~c}\n\nB {=a ~b ~c}\n"), catalogue, {}, 1, report);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(report.summary(), "1 question importée, 1 ignorée");
    EXPECT_NE(lineAt(report, "ligne 3 ").find("la banque est pleine (32767 questions au plus)"),
              std::string::npos);
}

TEST(FormatErrors, filesNotOfTheirFormat_sayWhereAndTakeNothing) {
    struct Case {
        FileFormat format;
        std::string bytes;
        int line, column;
        std::string what;
    } cases[] = {
        {FileFormat::Gift, "// début\nQuestion {=a ~b\n~c\n\nSuite {=a ~b ~c}\n", 2, 10,
         "accolade «\u00A0{\u00A0» jamais fermée"},
        {FileFormat::Gift, "::Titre sans fin {=a ~b ~c}\n", 1, 1, "titre «\u00A0::\u00A0» jamais fermé"},
        {FileFormat::Gift, std::string("\x89PNG\r\n\x1A\n\0\0", 10), 2, 1, "fichier binaire"},
        {FileFormat::Moodle, "<?xml version=\"1.0\"?>\n<quiz>\n  <question type=\"multichoice\">\n</quiz>\n",
         4, 8, "XML invalide"},
        {FileFormat::Moodle, "<html><body>Bonjour</body></html>", 1, 1, "élément racine <quiz> attendu"},
        {FileFormat::Moodle, std::string("<quiz>\0\0", 8), 1, 7, "fichier binaire"},
        {FileFormat::Aiken, "Juste du texte\nsur deux lignes\n", 1, 1, "aucune ligne «\u00A0ANSWER:\u00A0»"},
        {FileFormat::Csv, "Question;Réponse 1;Réponse 2;Réponse 3;Bonne réponse\n\"Quel;a;b;c;1\n", 2, 1,
         "guillemet «\u00A0\"\u00A0» jamais fermé"},
        {FileFormat::Csv, "Question;Réponse 1\nQ;a\n", 1, 1, "colonne «\u00A0Réponse 2\u00A0» absente"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            readQuestions(c.format, c.bytes);
            ADD_FAILURE() << "no error";
        } catch (const FormatError& e) {
            EXPECT_EQ(e.line, c.line);
            EXPECT_EQ(e.column, c.column);
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("ligne " + std::to_string(c.line) + ", colonne ", 0), 0u);
        }
    }
}

TEST(FormatGuess, fromExtensionThenContent) {
    struct Case {
        std::string name, bytes;
        std::optional<FileFormat> format;
    } cases[] = {
        {"cours.gift", "", FileFormat::Gift},
        {"cours.XML", "", FileFormat::Moodle},
        {"liste.csv", "", FileFormat::Csv},
        {"a.txt", "\xEF\xBB\xBF  <?xml version=\"1.0\"?><quiz/>", FileFormat::Moodle},
        {"a.txt", "Question ?\nA. x\nB. y\nanswer: A\n", FileFormat::Aiken},
        {"a.txt", "::T:: Q {=a ~b ~c}", FileFormat::Gift},
        {"a.txt", "Question,Réponse 1,Réponse 2\n", FileFormat::Csv},
        {"a.txt", "rien de reconnaissable\n", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(guessFormat(c.name, c.bytes), c.format) << c.name << " " << c.bytes;
}

TEST(SourceTextHelpers, categoryPathsAndDecoding) {
    EXPECT_EQ(categoryLeaf("$course$/top/Défaut pour X/Géo // Cartes"), "Géo / Cartes");
    EXPECT_EQ(categoryLeaf("$course$/top"), std::nullopt);
    EXPECT_EQ(categoryLeaf(""), std::nullopt);
    EXPECT_EQ(categoryLeaf(categoryPath("Arts / Musiques")), "Arts / Musiques");
    EXPECT_EQ(decodeInput("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9"), "été");
    EXPECT_EQ(decodeInput("\xE9t\xE9 \x80 \x9C"), "été € œ");                             // Windows-1252
    EXPECT_EQ(decodeInput(std::string("\xFF\xFE\xE9\0t\0\x3D\xD8\x00\xDE", 10)), "ét😀");  // UTF-16
}
