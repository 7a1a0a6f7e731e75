// The rules that let teachers' real files in: more answers than three,
// two-answer and true/false questions, partial credit, texts cut to fit,
// HTML and Markdown in GIFT, characters of other scripts, themes,
// duplicates, and the mark on every question changed on the way in.
#include <gtest/gtest.h>

#include "HtmlText.h"
#include "InterchangeTestSupport.h"
#include "SourceText.h"
#include "Text.h"

using namespace vornel;
using namespace vornel::interchange;
using namespace vornel::interchange::test;

namespace {

std::vector<std::string> answersOf(const QuestionRecord& r) {
    return {r.reponse(0), r.reponse(1), r.reponse(2)};
}

}  // namespace

TEST(ImportChanges, eachChangeTakesTheQuestionMarksItAndSaysWhy) {
    const std::string longQuestion =
        "Dans ce long texte de plusieurs mots qui raconte une histoire avant de poser sa question il faut "
        "lire jusqu'au bout pour savoir enfin quelle est la bonne réponse parmi celles proposées ici "
        "aujourd'hui même";
    struct Case {
        FileFormat format;
        std::string file;
        std::string question;
        std::vector<std::string> answers;
        int right;
        std::string line;  // what its report line says
    } cases[] = {
        {FileFormat::Gift,
         "Océan ? {~Atlantique ~Indien ~Arctique =Pacifique}",
         "Océan ?",
         {"Atlantique", "Indien", "Pacifique"},
         2,
         "réponses laissées de côté (3 au plus)\u00A0: «\u00A0Arctique\u00A0»"},
        // The wrong ones of least credit stay when the file weighs them.
        {FileFormat::Gift,
         "Q {~%50%moitié =juste ~%-50%pire ~faux ~%25%quart}",
         "Q",
         {"juste", "pire", "faux"},
         0,
         "réponses laissées de côté (3 au plus)\u00A0: «\u00A0moitié\u00A0», «\u00A0quart\u00A0»"},
        {FileFormat::Gift,
         "Q {=juste ~%50%moitié ~faux}",
         "Q",
         {"juste", "moitié", "faux"},
         0,
         "réponse «\u00A0moitié\u00A0» juste en partie (50\u00A0%)\u00A0: comptée fausse"},
        {FileFormat::Gift,
         longQuestion + " ? {=a ~b ~c}",
         "Dans ce long texte de plusieurs mots qui raconte une histoire avant de poser sa question il faut "
         "lire jusqu'au bout pour savoir enfin quelle est la bonne réponse…",
         {"a", "b", "c"},
         0,
         "question coupée à 162 caractères (207 au départ)"},
        {FileFormat::Gift,
         "Q {=une réponse beaucoup trop longue pour sa case, vraiment beaucoup trop ~b ~c}",
         "Q",
         {"une réponse beaucoup trop longue pour sa case…", "b", "c"},
         0,
         "réponse 1 coupée à 46 caractères (69 au départ)"},
        {FileFormat::Csv,
         "Question;Réponse 1;Réponse 2;Réponse 3;Bonne réponse;Auteur\nQ;a;b;c;1;Jean Dupont\n",
         "Q",
         {"a", "b", "c"},
         0,
         "initiales d'auteur «\u00A0Jean Dupont\u00A0» réduites à 5 caractères"},
        {FileFormat::Gift,
         "Capitale de la Russie ? {=Москва ~Paris ~Rome}",
         "Capitale de la Russie ?",
         {"Moskva", "Paris", "Rome"},
         0,
         "caractère remplacé\u00A0: «\u00A0Москва\u00A0» → «\u00A0Moskva\u00A0»"},
        {FileFormat::Gift,
         "Lancer un conteneur 🐳 à partir d'une image 🐳 ? {=run ~start ~go}",
         "Lancer un conteneur à partir d'une image ?",
         {"run", "start", "go"},
         0,
         "caractère remplacé\u00A0: «\u00A0🐳\u00A0» → rien"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Imported got = importText(c.format, c.file + "\n");
        ASSERT_EQ(got.records.size(), 1u) << got.report.text();
        const QuestionRecord& r = got.records[0];
        EXPECT_EQ(r.question(), c.question);
        EXPECT_EQ(answersOf(r), c.answers);
        EXPECT_EQ(r.correctAnswer(), c.right);
        EXPECT_EQ(r.marquage(), 1);
        EXPECT_EQ(got.report.marked, 1);
        EXPECT_TRUE(hasLine(got.report, c.line)) << got.report.text();
        EXPECT_EQ(got.report.summary(),
                  "1 question importée, 0 ignorée\u00A0; 1 question marquée à relire dans l'éditeur");
    }
}

TEST(ImportChanges, aCommentIsCutAndAComposedAccentIsNoChange) {
    const std::string comment(150, 'c');
    const Imported got =
        importText(FileFormat::Gift, "Qu'est-ce que l'e\u0301te\u0301 ? {=a ~b ~c ####" + comment + " " +
                                         comment + "}\n\nÉté ? {=a ~b ~c}\n");
    ASSERT_EQ(got.records.size(), 2u);
    EXPECT_EQ(got.records[0].question(), "Qu'est-ce que l'été ?");
    EXPECT_EQ(got.records[0].explic(), comment + "…");
    EXPECT_TRUE(hasLine(got.report, "explication coupée à 151 caractères (301 au départ)"));
    EXPECT_EQ(got.records[1].marquage(), 0);
    EXPECT_EQ(got.report.marked, 1);
    EXPECT_FALSE(hasLine(got.report, "remplacé")) << "composing « e » and its accent changes nothing";
}

TEST(TwoAnswerQuestions, trueFalseAndTwoChoicesInEachFormat) {
    struct Case {
        FileFormat format;
        std::string file;
        std::vector<std::string> answers;
        int right;
    } cases[] = {
        {FileFormat::Gift, "La Terre est plate. {F}", {"Vrai", "Faux", ""}, 1},
        {FileFormat::Gift,
         "Le Soleil est une étoile. {TRUE#Non.#Oui, la plus proche.}",
         {"Vrai", "Faux", ""},
         0},
        {FileFormat::Gift, "Pile ou face ? {~Pile =Face}", {"Pile", "Face", ""}, 1},
        {FileFormat::Aiken, "Pile ou face ?\nA. Pile\nB. Face\nANSWER: B", {"Pile", "Face", ""}, 1},
        {FileFormat::Csv,
         "Question;Réponse 1;Réponse 2;Réponse 3;Bonne réponse\nPile ou face ?;Pile;Face;;2",
         {"Pile", "Face", ""},
         1},
        {FileFormat::Moodle,
         "<quiz><question type=\"truefalse\"><questiontext format=\"html\"><text>Le Soleil est une "
         "étoile.</text></questiontext><answer fraction=\"0\"><text>true</text></answer><answer "
         "fraction=\"100\"><text>false</text><feedback><text>Si, c'en est une.</text></feedback></answer>"
         "</question></quiz>",
         {"Vrai", "Faux", ""},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Imported got = importText(c.format, c.file + "\n");
        ASSERT_EQ(got.records.size(), 1u) << got.report.text();
        EXPECT_EQ(answersOf(got.records[0]), c.answers);
        EXPECT_EQ(got.records[0].correctAnswer(), c.right);
        EXPECT_EQ(got.records[0].answerCount(), 2);
        EXPECT_EQ(got.records[0].marquage(), 0);
        EXPECT_TRUE(got.report.lines.empty()) << got.report.text();
    }
    const Imported feedback =
        importText(FileFormat::Gift, "Le Soleil est une étoile. {TRUE#Non.#Oui, la plus proche.}");
    EXPECT_EQ(feedback.records.at(0).explic(), "Oui, la plus proche.");
}

TEST(GiftText, unmarkedTextIsHtmlAndEveryMarkerGoes) {
    struct Case {
        std::string file, question;
        std::vector<std::string> answers;
    } cases[] = {
        {"Quelle plante ? <br>Choisissez :{=<u>Nux vomica</u> ~Arnica&nbsp;montana ~<p>Belladone</p>}",
         "Quelle plante ? Choisissez :",
         {"Nux vomica", "Arnica\u00A0montana", "Belladone"}},
        {"[markdown]Est-ce **vrai** ?{=[markdown]**non** ~[plain]<b>oui</b> ~[html]<i>peut-être</i>}",
         "Est-ce vrai ?",
         {"non", "<b>oui</b>", "peut-être"}},
        {"[plain]2 < 3 & 4 > 1 ?{=oui ~non ~[moodle]<b>bof</b>}", "2 < 3 & 4 > 1 ?", {"oui", "non", "bof"}},
        {"[markdown]Le [lien](http://exemple.fr) et `code` ?{=a ~b ~c}",
         "Le lien et code ?",
         {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Imported got = importText(FileFormat::Gift, c.file + "\n");
        ASSERT_EQ(got.records.size(), 1u) << got.report.text();
        EXPECT_EQ(got.records[0].question(), c.question);
        EXPECT_EQ(answersOf(got.records[0]), c.answers);
    }
}

TEST(GiftText, anInlinePictureBecomesTheMediaAndAPictureAnswerIsSaid) {
    // A 1 x 1 PNG, as a teacher's editor pastes it.
    const std::string png =
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==";
    const auto questions = readGift("Quel drapeau ? <img src=\"data:image/png;base64," + png +
                                    "\" alt=\"\">{=Japon ~Chine ~Corée}\n\n"
                                    "Lequel ? {=<img src\\=\"@@PLUGINFILE@@/a.png\"> ~b ~c}\n");
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].text, "Quel drapeau ?");
    EXPECT_EQ(questions[0].mediaName, "image.png");
    ASSERT_TRUE(questions[0].mediaData);
    EXPECT_EQ(questions[0].mediaData->size(), 70u);
    EXPECT_EQ((*questions[0].mediaData)[1], 'P');
    ThemeCatalogue catalogue;
    ImportReport report;
    EXPECT_EQ(takeQuestions({questions[1]}, catalogue, {}, 10, report).size(), 0u);
    EXPECT_TRUE(hasLine(report, "réponse 1\u00A0: une image seule, sans texte à lire")) << report.text();
}

TEST(GiftText, filesOfOtherKindsAreNamed) {
    EXPECT_THROW(readGift("<?xml version=\"1.0\"?>\n<quiz>\n<question type=\"multichoice\"/>\n</quiz>\n"),
                 FormatError);
    const Imported cloze = importText(FileFormat::Gift, "Complétez : {1:MC:=un~deux~trois~quatre~cinq}\n");
    EXPECT_TRUE(hasLine(cloze.report, "«\u00A0réponses intégrées (cloze)\u00A0»")) << cloze.report.text();
    EXPECT_EQ(markdownToText("# Titre\n> cité _ici_ et 2*3 = 6, snake_case"),
              "Titre cité ici et 2*3 = 6, snake_case");
}

TEST(MoodleXmlRead, olderImageTagsAndPartialCredit) {
    const std::string xml =
        "<quiz><question type=\"multichoice\"><questiontext format=\"html\"><text>Quel drapeau ?</text>"
        "</questiontext><image>images/drapeau.gif</image><image_base64>R0lGODlh</image_base64>"
        "<answer fraction=\"100\"><text>Japon</text></answer><answer fraction=\"33.33333\"><text>Chine</text>"
        "</answer><answer fraction=\"0\"><text>Corée</text></answer></question></quiz>";
    const auto questions = readMoodleXml(xml);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].mediaName, "drapeau.gif");
    ASSERT_TRUE(questions[0].mediaData);
    EXPECT_EQ(std::string(questions[0].mediaData->begin(), questions[0].mediaData->end()), "GIF89a");
    const Imported got = importText(FileFormat::Moodle, xml);
    ASSERT_EQ(got.records.size(), 1u);
    EXPECT_EQ(got.records[0].correctAnswer(), 0);
    EXPECT_TRUE(
        hasLine(got.report, "réponse «\u00A0Chine\u00A0» juste en partie (33\u00A0%)\u00A0: comptée fausse"));
}

TEST(ImportCharacters, otherScriptsInLatinLettersPictographsDroppedTheRestAPlaceholder) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Москва", "Moskva"},
        {"北京", "bei jing"},
        {"Αθήνα", "Athena"},
        {"e\u0301te\u0301", "été"},                              // composed first
        {"Docker 🐳 ! 👍🏽 ✅", "Docker !"},              // pictographs, skin tones, marks
        {"🇫🇷 drapeau", "drapeau"},                               // flag letters
        {"\U00013000", std::string(kPlaceholder)},               // no Latin letters for it
        {"L'été, « ça » coûte 5 €", "L'été, « ça » coûte 5 €"},  // Windows-1252 as it is
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trimSpaces(toWindows1252Range(c.in)), c.out) << c.in;
    }
    EXPECT_TRUE(unreadable(std::string(kPlaceholder) + " " + std::string(kPlaceholder)));
    EXPECT_FALSE(unreadable("a" + std::string(kPlaceholder)));
    EXPECT_FALSE(unreadable(""));
}

TEST(QuestionThemes, aNewCategoryTakesAThemeWithNeitherNameNorQuestions) {
    QuestionRecord held;
    held.setQuestion("Ancienne");
    held.setTheme(0);  // theme 0 has no name but holds a question
    const std::vector<QuestionRecord> bank = {held};
    ImportOptions options;
    options.bank = &bank;
    ThemeCatalogue catalogue;
    catalogue.setName(2, "Docker");
    const Imported got = importText(
        FileFormat::Gift, "$CATEGORY: Réseaux\n\nQ {=a ~b ~c}\n\n$CATEGORY: docker\n\nR {=a ~b ~c}\n",
        catalogue, options);
    ASSERT_EQ(got.records.size(), 2u);
    EXPECT_EQ(got.catalogue.name(0), "") << "the questions already in theme 0 keep their theme's name";
    EXPECT_EQ(got.records[0].theme(), 1);
    EXPECT_EQ(got.catalogue.name(1), "Réseaux");
    EXPECT_EQ(got.records[1].theme(), 2);

    ThemeCatalogue full;
    for (int i = 0; i < 9; ++i) full.setName(i, "Thème " + std::to_string(i));
    const Imported crowded =
        importText(FileFormat::Gift, "$CATEGORY: A\n\nQ {=a ~b ~c}\n\n$CATEGORY: B\n\nR {=a ~b ~c}\n", full);
    EXPECT_EQ(crowded.report.crowded, (std::vector<std::string>{"A", "B"}));
    EXPECT_NE(crowded.report.text().find(
                  "les neuf thèmes sont pris\u00A0: «\u00A0A\u00A0», «\u00A0B\u00A0» vont dans le thème 0\n"),
              std::string::npos)
        << crowded.report.text();
}

TEST(Duplicates, aQuestionAlreadyInTheBankOrEarlierInTheFileIsSkipped) {
    QuestionRecord held;
    held.setQuestion("Q");
    held.setReponse(0, "a");
    held.setReponse(1, "b");
    held.setReponse(2, "c");
    held.setBonneReponse(0, -1);
    const std::vector<QuestionRecord> bank = {held};
    ImportOptions options;
    options.bank = &bank;
    const Imported got =
        importText(FileFormat::Gift, "Q {=a ~b ~c}\n\nQ {=a ~c ~b}\n\nQ {=a ~c ~b}\n", {}, options);
    ASSERT_EQ(got.records.size(), 1u) << got.report.text();
    EXPECT_EQ(answersOf(got.records[0]), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(lineAt(got.report, "ligne 1 "), "ligne 1 «\u00A0Q\u00A0»\u00A0: déjà dans la banque");
    EXPECT_EQ(lineAt(got.report, "ligne 5 "),
              "ligne 5 «\u00A0Q\u00A0»\u00A0: déjà plus haut dans le fichier (ligne 3)");
}

TEST(ExportLosses, whatEachFormatCannotCarryIsCounted) {
    std::vector<ExportQuestion> questions(3);
    for (auto& q : questions) {
        q.text = "Q";
        q.answers[0] = "a", q.answers[1] = "b", q.answers[2] = "c";
        q.right = 0;
    }
    questions[0].comment = "c1";
    questions[1].comment = "c2";
    questions[0].category = "Histoire";
    questions[1].category = "Histoire";
    questions[2].category = "Géo";
    questions[2].mediaName = "photo.jpg";
    EXPECT_EQ(exportLosses(FileFormat::Aiken, questions),
              "2 commentaires, 2 noms de thèmes et 1 média ne passent pas en Aiken");
    EXPECT_EQ(exportLosses(FileFormat::Gift, questions), "1 média ne passe pas en GIFT");
    EXPECT_EQ(exportLosses(FileFormat::Csv, questions), "");
    questions[2].mediaData = std::vector<std::uint8_t>{1, 2};
    questions[1].author = "JD";
    EXPECT_EQ(exportLosses(FileFormat::Moodle, questions), "1 auteur ne passe pas en Moodle XML");
}

TEST(TwoAnswerQuestions, writersGiveTwoAnswersAndMoodleTrueFalse) {
    ExportQuestion tf;
    tf.text = "La Terre est ronde.";
    tf.answers[0] = "Vrai", tf.answers[1] = "Faux";
    tf.right = 0;
    tf.answerCount = 2;
    ExportQuestion two = tf;
    two.answers[0] = "Pile", two.answers[1] = "Face";
    EXPECT_NE(writeMoodleXml({tf}).find("<question type=\"truefalse\">"), std::string::npos);
    EXPECT_NE(writeMoodleXml({two}).find("<question type=\"multichoice\">"), std::string::npos);
    EXPECT_EQ(writeAiken({two}), "La Terre est ronde.\nA. Pile\nB. Face\nANSWER: A\n\n");
    EXPECT_NE(writeGift({tf}).find("La Terre est ronde. {TRUE}"), std::string::npos);
    EXPECT_EQ(writeGift({two}).find("~\n"), std::string::npos) << "no empty third answer";
}

// Files shaped as other tools and teachers write them: nine questions in ten
// that have one fully right answer, or are true/false, come in; every one
// changed on the way is marked.
TEST(OtherToolsFiles, almostEveryPlayableQuestionComesIn) {
    struct Case {
        const char* file;
        FileFormat format;
        std::string summary;
        std::int64_t marked;
    } cases[] = {
        {"autres-outils/exemples-moodle.gift", FileFormat::Gift, "7 questions importées, 5 ignorées", 1},
        {"autres-outils/mooc-docker.gift", FileFormat::Gift, "11 questions importées, 3 ignorées", 8},
        {"autres-outils/moodle-reseaux.xml", FileFormat::Moodle, "11 questions importées, 3 ignorées", 8},
        {"autres-outils/quiz-kahoot.csv", FileFormat::Csv, "11 questions importées, 1 ignorée", 9},
        {"autres-outils/examen-es.txt", FileFormat::Aiken, "7 questions importées, 0 ignorée", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Imported got = importText(c.format, readData(c.file));
        EXPECT_EQ(got.report.summary().substr(0, c.summary.size()), c.summary) << got.report.text();
        EXPECT_EQ(got.report.marked, c.marked);
        std::int64_t marked = 0;
        for (const auto& r : got.records) {
            marked += r.marquage();
            EXPECT_FALSE(r.question().empty());
            EXPECT_GE(r.correctAnswer(), 0);
            EXPECT_FALSE(r.reponse(r.correctAnswer()).empty());
        }
        EXPECT_EQ(marked, c.marked);
    }
    const Imported kahoot = importText(FileFormat::Csv, readData("autres-outils/quiz-kahoot.csv"));
    EXPECT_EQ(answersOf(kahoot.records.at(8)), (std::vector<std::string>{"Vrai", "Faux", ""}));
}
