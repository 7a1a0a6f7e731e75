// The tool windows on the real editor window, offscreen, on a fixture bank.
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <map>
#include <sstream>

#include "BankChooserDialog.h"
#include "DestinationChooserDialog.h"
#include "EditorTestSupport.h"
#include "EditorTools.h"
#include "EditorWindow.h"
#include "FolderLists.h"
#include "ImportReportDialog.h"
#include "MediaAttachment.h"
#include "MediaDialog.h"
#include "PaperTestDialog.h"
#include "PaperTestPreviewDialog.h"
#include "PdfText.h"
#include "PlatformQt.h"
#include "QuestionRecord.h"
#include "SearchDialog.h"
#include "TransferDialog.h"

using namespace vornel;
using namespace vornel::test;

namespace {

// Drives the editor's tool windows (search, media, transfer with its export, import and paper
// test, and the print menu) on a real EditorWindow, through their named controls, over a fixture
// bank written to a scratch folder. Each test builds a ToolsFixture, an EditorWindow over its
// services, calls installEditorTools before start, then clicks, types and reads controls by object
// name and checks the editor state, the stored bank and the messages the fake dialogs recorded.
// The helpers find a control or abort, click it, and send a focus event; BoxWatcher answers real
// message boxes for the tests that show them. The last test swaps in real QtDialogs to check each
// window's owner, modality and Escape and Enter keys.
template <typename W>
W* child(QObject& parent, const QString& name) {
    // findChild searches the whole subtree by object name, so a control nested in frames or group
    // boxes is still found.
    W* w = parent.findChild<W*>(name);
    // qFatal ends the whole run instead of failing one test, so a renamed or missing control stops
    // everything with its name printed.
    if (!w) qFatal("no control %s", qPrintable(name));
    return w;
}

// A click on a button or an option button (as the user's click emits it).
void click(QObject& parent, const QString& name) { child<QAbstractButton>(parent, name)->click(); }

// A synthetic FocusIn is delivered synchronously to the widget's own handlers, which works
// offscreen where a window may never receive real focus.
void focusIn(QWidget* widget) {
    QFocusEvent event(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(widget, &event);
}

// A bank of six sheets, one of them about Rome, sheet 4 marked; a media
// folder with a picture of 120 x 80 and a sound.
struct ToolsFixture : EditorFixture {
    ToolsFixture() {
        dir.enter();
        // Six records with these themes; index i becomes sheet i + 1, so the Rome question at
        // index 4 is sheet 5 and the mark at index 3 is sheet 4, which the search and print tests
        // expect.
        auto rs = themedRecords({0, 0, 1, 1, 2, 2});
        rs[4].setQuestion("Quelle ville fut fondée par Romulus ?");
        rs[3].setMarquage(1);
        writeBank(bankFile(), rs);
        // Three theme names for themes 0 to 2, matching the themes given to the records above.
        nameThemes(dir / "BASE.prm", {"Sport", "Cinéma", "Histoire"});
        std::filesystem::create_directory(dir / "BASE");
        // The 120 x 80 size is what the media test reads back at normal size and doubles to 240 x
        // 160.
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(QString::fromStdString((dir / "BASE" / "chat.jpg").string()));
        // Only the four header bytes are written; the media lists go by file name, so the content
        // is never played.
        writeAll(dir / "BASE" / "cloche.wav", {'R', 'I', 'F', 'F'});
    }
};

// Answers every message box with its default answer as soon as it shows,
// noting the window it was shown over and its text.
struct BoxWatcher {
    // One message box as it was seen; the owner is a QPointer so a window destroyed later reads as
    // null instead of dangling.
    struct Seen {
        QPointer<QWidget> owner;
        QString text;
    };
    // The timer only fires while an event loop runs, such as the message box's own modal loop or a
    // QTRY wait, which is when a box can be open.
    QTimer timer;
    std::vector<Seen> seen;
    BoxWatcher() {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            // Only a QMessageBox on top of the modal stack is answered; other modal dialogs, such
            // as the choosers, are left alone.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen.push_back({box->parentWidget(), box->text()});
                // accept() ends the box's loop, so the code that showed it goes on as if the user
                // had confirmed it.
                box->accept();
            }
        });
        timer.start();
    }
};

}  // namespace

// Each private slot runs as one test under QTest, each with its own fixture and editor window.
class ToolWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // The search window stays open and non-modal until a match is shown, then keeps the editor
    // disabled; cancel hides it, and reopening gives the same window with its option and text
    // kept.
    void searchWindowFindsTextKeepsItsSettingsAndFreesTheEditor() {
        ToolsFixture f;
        EditorWindow form(f.services, f.dir.path());
        EditorTools& tools = installEditorTools(form);
        form.start();
        // Drops the messages shown by start(), so the emptiness check below only sees what the
        // searches produced.
        f.dialogs.messages.clear();

        click(form, "BoutFind");
        SearchDialog* rech = tools.search();
        QVERIFY(rech && rech->isVisible());
        QVERIFY(form.isEnabled());
        auto* text = child<QLineEdit>(*rech, "textrech_1");
        // The focus-in comes before the option check, so the check covers the option that focusing
        // the text field leaves selected.
        focusIn(text);
        QVERIFY(child<QRadioButton>(*rech, "optrech_1")->isChecked());
        QTest::keyClicks(text, "ROMULUS");
        click(*rech, "boutOK");
        // The upper-case "ROMULUS" still finds "Romulus" on sheet 5, so the text search ignores
        // case.
        QCOMPARE(form.editor().state().NumFiche, 5);
        QCOMPARE(child<QLineEdit>(form, "TextAffNumero")->text(), QStringLiteral("5"));
        // Once a match is shown the editor is disabled while the search window stays usable for
        // the next search.
        QVERIFY(!form.isEnabled());
        QVERIFY(rech->isEnabled() && rech->isVisible());

        click(*rech, "boutOK");  // the only match: itself, after the wrap
        QCOMPARE(form.editor().state().NumFiche, 5);
        QVERIFY(f.dialogs.messages.empty());

        // With the second option the search lands on sheet 4, the only sheet the fixture marks.
        child<QRadioButton>(*rech, "optrech_2")->setChecked(true);
        click(*rech, "boutOK");
        QCOMPARE(form.editor().state().NumFiche, 4);

        // Cancel hides the window instead of destroying it, which is why tools.search() below
        // returns the same pointer with the option and text kept.
        click(*rech, "boutcancel");
        QVERIFY(!rech->isVisible());
        QVERIFY(form.isEnabled());
        click(form, "BoutFind");
        QCOMPARE(tools.search(), rech);
        QVERIFY(child<QRadioButton>(*rech, "optrech_2")->isChecked());
        QCOMPARE(text->text(), QStringLiteral("ROMULUS"));
    }

    // Text typed in the editor while the search window is open is saved by
    // the next search, not thrown away.
    void searchKeepsWhatWasTypedSinceTheWindowOpened() {
        ToolsFixture f;
        EditorWindow form(f.services, f.dir.path());
        EditorTools& tools = installEditorTools(form);
        form.start();
        click(form, "BoutFind");
        auto* question = form.findChild<QPlainTextEdit*>("TextQuestion");
        // Set straight into the editor's question field while the search window is open, as typing
        // would.
        question->setPlainText(QStringLiteral("Tapée pendant la recherche"));
        // textrech_0 takes a sheet number, so this search goes straight to sheet 3.
        child<QLineEdit>(*tools.search(), "textrech_0")->setText("3");
        click(*tools.search(), "boutOK");
        QCOMPARE(form.editor().state().NumFiche, 3);
        // The edit was on sheet 1, the one shown after start(), so the search that left it wrote
        // it to record 0 before moving.
        QCOMPARE(f.stored()[0].question(), std::string("Tapée pendant la recherche"));
    }

    // The sounds list offers WAV, MIDI and MP3 files; the kind stored
    // follows the file's ending.
    void mediaWindowListsEverySoundTheProgramsPlay() {
        ToolsFixture f;
        // Only header bytes again; the list must show these because of their .mid and .mp3
        // endings.
        writeAll(f.dir / "BASE" / "frere.mid", {'M', 'T', 'h', 'd'});
        writeAll(f.dir / "BASE" / "musique.mp3", {'I', 'D', '3'});
        EditorWindow form(f.services, f.dir.path());
        EditorTools& tools = installEditorTools(form);
        form.start();
        click(form, "BoutMultimedia");
        MediaDialog* media = tools.media();
        // Switches the window to its sound list, which holds all three sound files.
        click(*media, "OptionMedia_1");
        QStringList names;
        auto* list = child<QListWidget>(*media, "listefile");
        // trimmed() so any padding the list adds around a name does not affect the comparison.
        for (int i = 0; i < list->count(); ++i) names << list->item(i)->text().trimmed();
        names.sort();
        QCOMPARE(names, QStringList({"cloche.wav", "frere.mid", "musique.mp3"}));
        child<QLineEdit>(*media, "textfilename")->setText("frere.mid");
        click(*media, "boutOK");
        // A .mid file gives media kind 1; the media test below shows a .wav gives 2 and a picture
        // 10.
        QCOMPARE(form.editor().state().TypeMediaFiche, std::int16_t(1));
        QCOMPARE(form.editor().state().FileMediaFiche, std::string("frere.mid"));
    }

    // The transfer window is modal to the editor; it refuses a missing or active destination,
    // copies all six sheets to a new bank chosen in its destination chooser, then prints the
    // marked sheet.
    void transferWindowCopiesToAChosenBankAndPrintsMarkedSheets() {
        ToolsFixture f;
        EditorWindow form(f.services, f.dir.path());
        EditorTools& tools = installEditorTools(form);
        form.start();
        f.dialogs.messages.clear();

        click(form, "Command1");
        TransferDialog* transfer = tools.transfer();
        QVERIFY(transfer && transfer->isVisible());
        // Unlike the search window, the transfer window disables the editor as soon as it opens.
        QVERIFY(!form.isEnabled());
        QCOMPARE(child<QLabel>(*transfer, "textefichieractif")->text(), QStringLiteral("BASE.QZB"));
        QVERIFY(!child<QRadioButton>(*transfer, "OptionTransfert_3")->isEnabled());

        // With no destination chosen yet, OK only shows a message and copies nothing.
        click(*transfer, "bout_OK");
        QCOMPARE(QString::fromStdString(f.dialogs.messages.back().text),
                 QStringLiteral("Vous devez choisir un fichier de destination\u00A0!"));

        click(*transfer, "Command3");
        auto* chooser = transfer->chooser();
        QVERIFY(chooser && chooser->isVisible() && chooser->isEnabled());
        // The chooser is modal to the transfer window, which stays disabled until the chooser
        // closes.
        QVERIFY(!transfer->isEnabled());
        QVERIFY(chooser->lists().fileNames().contains("BASE.QZB"));
        child<QLineEdit>(*chooser, "Text1")->setText("BASE.QZB");
        click(*chooser, "bout_open");
        // The bank being edited cannot be its own destination; the chooser stays open after the
        // refusal.
        QCOMPARE(QString::fromStdString(f.dialogs.messages.back().text),
                 QStringLiteral("Vous ne pouvez pas choisir le fichier actif\u00A0!"));
        QVERIFY(chooser->isVisible());
        // Queued input that answers the name prompt Command2 asks for; ".QZB" is appended to the
        // name, giving "autre.QZB".
        f.dialogs.inputs.push_back(std::string("autre"));
        click(*chooser, "Command2");
        // The chooser goes away only after the event loop runs, so this polls until
        // transfer->chooser() returns null.
        QTRY_VERIFY(!transfer->chooser());
        QVERIFY(transfer->isEnabled());
        QCOMPARE(child<QLabel>(*transfer, "textedest")->text(), QStringLiteral("autre.QZB"));

        click(*transfer, "bout_OK");
        // The count is padded, which gives the two spaces before "6"; the text must match exactly.
        QCOMPARE(QString::fromStdString(f.dialogs.messages.back().text),
                 QStringLiteral("Transfert de  6 questions effectué vers le fichier autre.QZB"));
        QCOMPARE(readBank(f.dir / "autre.QZB").size(), std::size_t(6));
        // After a copy to a file the window stays open and the editor stays disabled, ready for
        // another transfer.
        QVERIFY(transfer->isVisible());
        QVERIFY(!form.isEnabled());

        // Printer destination: the light layout of the marked sheet.
        click(*transfer, "OptionTransfert_1");
        // With the printer as destination the destination label is greyed out and painted in a
        // light grey.
        QVERIFY(!child<QLabel>(*transfer, "textedest")->isEnabled());
        QCOMPARE(child<QLabel>(*transfer, "textedest")->palette().color(QPalette::Window),
                 QColor(224, 224, 224));
        // With choixopt_1 only the marked sheet is printed: one print job, whose last line starts
        // with sheet 4's number.
        click(*transfer, "choixopt_1");
        click(*transfer, "bout_OK");
        QCOMPARE(f.printer.ended, 1);
        QCOMPARE(QString::fromStdString(f.printer.lines.back()).left(5), QStringLiteral(" 4 )Q"));
        QCOMPARE(QString::fromStdString(f.dialogs.messages.back().text),
                 QStringLiteral(" 1 Fiche(s) envoyées à l'impression"));
        // After printing the window closes itself, asynchronously, and the editor is enabled
        // again.
        QTRY_VERIFY(!tools.transfer());
        QVERIFY(form.isEnabled());
    }

    void transferWindowExportsToAnotherFormatAndImportsWithAReport() {
        ToolsFixture f;
        EditorWindow form(f.services, f.dir.path());
        EditorTools& tools = installEditorTools(form);
        form.start();
        f.dialogs.messages.clear();
        click(form, "Command1");
        TransferDialog* transfer = tools.transfer();

        click(*transfer, "OptionTransfert_4");
        QVERIFY(!child<QLabel>(*transfer, "textedest")->isEnabled());
        const QString out = QString::fromStdString((f.dir / "sortie.xml").string());
        // Replacing the file chooser hook avoids a native save dialog and fixes both the path and
        // the format.
        transfer->chooseExportFile = [&] { return TransferDialog::ExportChoice{out, interchange::FileFormat::Moodle}; };
        click(*transfer, "bout_OK");
        QCOMPARE(QString::fromStdString(f.dialogs.messages.back().text),
                 QStringLiteral("Exportation de 6 questions au format Moodle XML effectuée vers le fichier sortie.xml"));
        // A first byte of '<' confirms an XML file was written.
        QCOMPARE(readAll(f.dir / "sortie.xml").front(), std::uint8_t('<'));
        QVERIFY(transfer->isVisible());

        {
            const std::string csv =
                "Question;Réponse 1;Réponse 2;Réponse 3;Bonne réponse;Thème\n"
                "Nouvelle ?;a;b;c;1;Géographie\nAutre ?;a;b;c;9;Sport\n"
                "Vu ?;Vrai;Faux 🐳;;1;Géographie\n";
            writeAll(f.dir / "q.csv", std::vector<std::uint8_t>(csv.begin(), csv.end()));
        }
        // The import hook replaces the open-file dialog with the CSV just written.
        transfer->chooseImportFile = [&] { return QString::fromStdString((f.dir / "q.csv").string()); };
        click(*transfer, "CommandImporter");
        // The report is a child of the transfer window, found by its object name.
        auto* report = transfer->findChild<ImportReportDialog*>("Form_rapportimport");
        QVERIFY(report && report->isVisible());
        QCOMPARE(report->windowTitle(), QStringLiteral("Importer des questions"));
        QCOMPARE(child<QLabel>(*report, "LabelRapport")->text(),
                 QStringLiteral(
                     "2 questions importées, 1 ignorée\u00A0; 1 question marquée à relire dans l'éditeur"));
        // (the raw text: the plain one turns non-breaking spaces into spaces)
        QVERIFY(child<QPlainTextEdit>(*report, "TextRapport")
                    ->document()
                    ->toRawText()
                    .contains(QStringLiteral("ligne 3 «\u00A0Autre ?\u00A0»\u00A0: bonne réponse "
                                             "«\u00A09\u00A0»\u00A0: pas de réponse 9")));
        // Six sheets plus the two imported ones give 8.
        QCOMPARE(child<QLineEdit>(form, "TextNbFiche")->text(), QStringLiteral("8"));
        // The editor now shows the first imported sheet.
        QCOMPARE(child<QPlainTextEdit>(form, "TextQuestion")->toPlainText(), QStringLiteral("Nouvelle ?"));
        click(*report, "CommandOK");
        // The report is destroyed after the event loop runs, so its absence is polled.
        QTRY_VERIFY(!transfer->findChild<ImportReportDialog*>("Form_rapportimport"));
    }

    // A CSV category with no matching theme name and no free theme slot goes to the theme chosen
    // in the window's combo; a category matching an existing name keeps that theme.
    void importSendsCategoriesWithoutAFreeThemeToTheThemeChosenInTheWindow() {
        ToolsFixture f;
        // Nine names leave no free theme for the unknown category "Danse".
        nameThemes(f.dir / "BASE.prm", {"Sport", "Cinéma", "Histoire", "Arts", "Sciences", "Jeux", "Musique",
                                        "Nature", "Cuisine"});
        EditorWindow form(f.services, f.dir.path());
        EditorTools& tools = installEditorTools(form);
        form.start();
        click(form, "Command1");
        TransferDialog* transfer = tools.transfer();
        auto* themes = child<QComboBox>(*transfer, "ComboThemeImport");
        QCOMPARE(themes->count(), 9);
        // Item index equals theme number, so index 6 is theme 6.
        QCOMPARE(themes->itemText(6), QStringLiteral("6 – Musique"));
        QCOMPARE(themes->currentIndex(), 0);
        // Theme 6 becomes the destination for categories that cannot get a theme of their own.
        themes->setCurrentIndex(6);

        const std::string csv =
            "Question;Réponse 1;Réponse 2;Réponse 3;Bonne réponse;Thème\n"
            "Nouvelle ?;a;b;c;1;Danse\nSportive ?;a;b;c;2;Sport\n";
        writeAll(f.dir / "q.csv", std::vector<std::uint8_t>(csv.begin(), csv.end()));
        transfer->chooseImportFile = [&] { return QString::fromStdString((f.dir / "q.csv").string()); };
        click(*transfer, "CommandImporter");
        const auto stored = f.stored();
        // Six existing sheets plus two imported ones.
        QCOMPARE(int(stored.size()), 8);
        QCOMPARE(int(stored[6].theme()), 6);  // no free theme: the chosen one
        QCOMPARE(int(stored[7].theme()), 0);  // an existing name keeps its theme
        auto* report = transfer->findChild<ImportReportDialog*>("Form_rapportimport");
        QVERIFY(report);
        const QString text = child<QPlainTextEdit>(*report, "TextRapport")->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("va dans le thème 6")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("se choisit avant l'import")), qPrintable(text));
        QCOMPARE(themes->currentIndex(), 6);  // kept for the next import
    }

    // Cancel only hides the transfer window; reopening it after another bank is opened gives the
    // same window with its option kept and the new bank's name shown.
    void transferWindowIsHiddenByCancelAndShowsTheBankOpenNow() {
        ToolsFixture f;
        EditorWindow form(f.services, f.dir.path());
        EditorTools& tools = installEditorTools(form);
        form.start();
        click(form, "Command1");
        TransferDialog* transfer = tools.transfer();
        click(*transfer, "OptionTransfert_2");
        // Command2 is the cancel button here: the window hides and the editor is enabled again.
        click(*transfer, "Command2");
        QVERIFY(!transfer->isVisible());
        QVERIFY(form.isEnabled());

        writeBank(f.dir / "QUIZ.QZB", themedRecords({0}));
        // Opens a one-sheet bank in place of BASE.QZB while the transfer window is hidden.
        QVERIFY(form.editor().openChosenBank("QUIZ.QZB"));
        click(form, "Command1");
        // Same pointer, so the hidden window was kept rather than rebuilt, and its active bank
        // label was refreshed on showing.
        QCOMPARE(tools.transfer(), transfer);
        QVERIFY(child<QRadioButton>(*transfer, "OptionTransfert_2")->isChecked());
        QCOMPARE(child<QLabel>(*transfer, "textefichieractif")->text(), QStringLiteral("QUIZ.QZB"));
    }

    // A picture is attached through the media window, then its size options change the shown size
    // and kind; a sound is then attached from the sound list.
    void mediaWindowAttachesAPictureThenItsSizeChanges() {
        ToolsFixture f;
        EditorWindow form(f.services, f.dir.path());
        EditorTools& tools = installEditorTools(form);
        form.start();
        f.dialogs.messages.clear();

        click(form, "BoutMultimedia");
        MediaDialog* media = tools.media();
        QVERIFY(media && media->isVisible());
        QVERIFY(!form.isEnabled());
        // The media folder is the folder named after the bank, beside it.
        QCOMPARE(media->lists().folder(), QString::fromStdString((f.dir / "BASE").string()));
        // The picture list holds only chat.jpg; the sound file appears only in the sound list.
        QCOMPARE(media->lists().fileNames(), QStringList{"chat.jpg"});

        auto* files = child<QListWidget>(*media, "listefile");
        // A real mouse click at the centre of the first item's rectangle, in viewport coordinates,
        // which fills the name field and the preview.
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                          files->visualItemRect(files->item(0)).center());
        QCOMPARE(child<QLineEdit>(*media, "textfilename")->text(), QStringLiteral("chat.jpg"));
        QVERIFY(!child<QLabel>(*media, "Image2")->pixmap().isNull());
        click(*media, "boutOK");
        QTRY_VERIFY(!tools.media());
        QVERIFY(form.isEnabled());
        QCOMPARE(QString::fromStdString(form.editor().state().FileMediaFiche), QStringLiteral("chat.jpg"));
        // Kind 10 is a picture at normal size; OptionImage_2 below gives 12 and double the size.
        QCOMPARE(int(form.editor().state().TypeMediaFiche), 10);
        // At normal size the picture is shown in Frame4 and Frame1 is hidden.
        QVERIFY(child<QWidget>(form, "Frame4")->isVisible());
        QVERIFY(!child<QWidget>(form, "Frame1")->isVisible());
        QCOMPARE(form.imageMedia()->size(), QSize(120, 80));

        click(form, "OptionImage_2");
        QCOMPARE(int(form.editor().state().TypeMediaFiche), 12);
        QCOMPARE(form.imageMedia()->size(), QSize(240, 160));
        click(form, "OptionImage_3");
        // Three times the picture, or less to stay whole in the panel.
        const QWidget* panel = child<QWidget>(form, "Frame1");
        // The expected size comes from the same function and the panel's actual size, so the check
        // holds whatever size the offscreen panel gets.
        const ShownSize big = shownPictureSize(3, 120, 80, panel->width(), panel->height());
        QCOMPARE(form.imageMedia()->size(), QSize(big.width, big.height));
        // Inside the panel, under nothing else.
        QVERIFY(child<QWidget>(form, "Frame1")->geometry().contains(form.imageMedia()->geometry()));

        // A sound from the "SONS" list.
        click(form, "BoutMultimedia");
        media = tools.media();
        click(*media, "OptionMedia_1");
        QCOMPARE(media->lists().fileNames(), QStringList{"cloche.wav"});
        child<QLineEdit>(*media, "textfilename")->setText("cloche.wav");
        click(*media, "boutOK");
        QTRY_VERIFY(!tools.media());
        // Kind 2 is a WAV sound, and the Frame1 panel is shown again once the picture is gone.
        QCOMPARE(int(form.editor().state().TypeMediaFiche), 2);
        QVERIFY(child<QWidget>(form, "Frame1")->isVisible());
    }

    // Every tool window is a dialog of the window that opened it, modal to
    // it where that window is disabled for the dialog's whole life; its
    // messages are shown over it and it is active again afterwards; Escape
    // acts as its cancel button.
    // "Imprimer un questionnaire..." of the transfer window: four of the six
    // sheets drawn, answers shuffled, two columns; the preview shows both
    // documents; "Enregistrer en PDF" writes the sheet where the teacher
    // says and the key beside it, and the two agree.
    void paperTestIsPreviewedThenSavedAsASheetAndItsKey() {
        // Four of the six sheets are drawn with shuffled answers in two columns, both documents
        // are previewed, and "Enregistrer en PDF" writes the sheet and its key whose answer
        // letters agree.
        ToolsFixture f;
        EditorWindow form(f.services, f.dir.path());
        EditorTools& tools = installEditorTools(form);
        form.start();
        click(form, "Command1");
        TransferDialog* transfer = tools.transfer();
        // Opens the paper test dialog as a child of the transfer window, with the whole selection
        // of six.
        click(*transfer, "CommandQuestionnaire");
        auto* dialog = transfer->findChild<PaperTestDialog*>();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(child<QLabel>(*dialog, "LabelSelection")->text(),
                 QStringLiteral("La sélection compte 6 questions imprimables."));
        QVERIFY(child<QLineEdit>(*dialog, "TextTitre")->text().startsWith(QStringLiteral("BASE – ")));
        // Random draw of four questions, shuffled answers and two columns, the choices the checks
        // below rely on.
        click(*dialog, "OptionTirage");
        child<QSpinBox>(*dialog, "NombreQuestions")->setValue(4);
        click(*dialog, "CheckMelangerReponses");
        click(*dialog, "OptionColonnes_1");
        click(*dialog, "CommandApercu");

        PaperTestPreviewDialog* preview = dialog->preview();
        QVERIFY(preview && preview->isVisible());
        QCOMPARE(preview->test().questions.size(), std::size_t(4));
        QCOMPARE(preview->test().look.columns, 2);
        // Each document is shown and its preview refreshed, then its page count is polled until
        // rendering has produced at least one page.
        for (PaperDocument document : {PaperDocument::Sheet, PaperDocument::Key}) {
            preview->showDocument(document);
            preview->previewOf(document)->updatePreview();
            QTRY_VERIFY(preview->previewOf(document)->pageCount() >= 1);
        }
        // Printing is offered only where there is a printer.
        QCOMPARE(child<QPushButton>(*preview, "CommandImprimer")->isEnabled(),
                 !QPrinterInfo::availablePrinters().isEmpty());

        const auto sheet = f.dir / "documents" / "BASE-sujet.pdf";
        // The hook replaces the save dialog; the key is written beside the sheet with "-corrige"
        // in place of "-sujet".
        preview->chooseSheetFile = [&] { return QString::fromStdString(sheet.string()); };
        // The folder must exist before saving.
        std::filesystem::create_directories(sheet.parent_path());
        // The confirmation is a real message box, so BoxWatcher answers it and records it.
        BoxWatcher boxes;
        click(*preview, "CommandEnregistrerPdf");
        QCOMPARE(int(boxes.seen.size()), 1);
        QVERIFY(boxes.seen[0].text.startsWith(QStringLiteral("Le sujet et le corrigé sont enregistrés")));
        const auto key = f.dir / "documents" / "BASE-corrige.pdf";
        QVERIFY(std::filesystem::exists(key));

        // The right answer of every sheet is its answer "… r1": the letter
        // the sheet shows before it, under each number, is the one the
        // key's grid gives for that number.
        const std::string sheetText = pdfText(sheet), keyText = pdfText(key);
        // Four questions of three answers each give twelve empty boxes.
        QCOMPARE(occurrences(sheetText, "☐"), std::size_t(12));
        // The sheet shows no ticked box and no explanation.
        QCOMPARE(occurrences(sheetText, "☑") + occurrences(sheetText, "explication de"), std::size_t(0));
        // The key has one ticked box and one explanation for each of the four questions.
        QCOMPARE(occurrences(keyText, "☑"), std::size_t(4));
        QCOMPARE(occurrences(keyText, "explication de"), std::size_t(4));
        std::map<std::string, std::string> letterAt;
        // A line "N. " starts question N; a line "☐ X. Qd r1" is its right answer, shown as letter
        // X after shuffling.
        const QRegularExpression number("^(\\d+)\\. "), right(QString::fromUtf8("^☐ ([ABC])\\. Q\\d r1"));
        std::string current;
        std::istringstream lines(sheetText);
        for (std::string line; std::getline(lines, line);) {
            const QString l = QString::fromStdString(line);
            // Each answer line is credited to the most recent question number seen.
            if (const auto m = number.match(l); m.hasMatch()) current = m.captured(1).toStdString();
            if (const auto m = right.match(l); m.hasMatch()) letterAt[current] = m.captured(1).toStdString();
        }
        // Exactly one right answer was found under each of the four numbers.
        QCOMPARE(letterAt.size(), std::size_t(4));
        // For each question the key must hold "N : X" as a separate word; for instance if question
        // 2's right answer was shown as B, the key must contain "2 : B".
        for (const auto& [n, letter] : letterAt)
            QVERIFY2(QRegularExpression(QString::fromStdString("(^|\\s)" + n + " : " + letter + "(\\s|$)"))
                         .match(QString::fromStdString(keyText))
                         .hasMatch(),
                     n.c_str());
    }

    // "&Impression..." offers the sheets as lines, as before, or a paper
    // test of the whole bank.
    void printButtonOffersTheListingOrAPaperTest() {
        // The print button opens a menu whose two actions lead to the paper test dialog or the
        // line listing.
        ToolsFixture f;
        EditorWindow form(f.services, f.dir.path());
        installEditorTools(form);
        form.start();
        f.dialogs.messages.clear();
        // Clicks the print button, waits for its menu to show, triggers the named action and
        // closes the menu, since triggering an action does not close it.
        const auto choose = [&](const char* action) {
            click(form, "BoutPrint");
            auto* menu = form.findChild<QMenu*>("MenuImpression");
            QVERIFY(menu);
            QTRY_VERIFY(menu->isVisible());
            child<QAction>(*menu, action)->trigger();
            menu->close();
        };
        // Opened from the editor itself, the paper test covers all six sheets of the bank.
        choose("ImpressionQuestionnaire");
        auto* dialog = form.findChild<PaperTestDialog*>();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(child<QLabel>(*dialog, "LabelSelection")->text(),
                 QStringLiteral("La sélection compte 6 questions imprimables."));
        click(*dialog, "CommandFermer");
        // Closing destroys the dialog, which happens once the event loop runs.
        QTRY_VERIFY(!form.findChild<PaperTestDialog*>());

        // Queued answer to the question the listing asks before printing; its title is the first
        // message shown.
        f.dialogs.answers.push_back(MsgResult::Yes);  // quick
        choose("ImpressionFiches");
        QCOMPARE(f.printer.ended, 1);
        QCOMPARE(QString::fromStdString(f.dialogs.messages.front().title),
                 QStringLiteral("Paramètres d'impression"));
    }

    // With real message boxes, each tool window is checked for its parent, its modality, which
    // window is active, the owner of its messages, and the Enter and Escape keys.
    void toolWindowsAreDialogsOfTheirOwner() {
        ToolsFixture f;
        // Real dialogs instead of the fixture's fakes, so message boxes actually appear and
        // BoxWatcher can see their owners.
        QtDialogs dialogs;
        Services services{f.sound, f.music, f.beeper, f.launcher, dialogs, f.random, &f.printer};
        BoxWatcher boxes;
        EditorWindow form(services, f.dir.path());
        // Gives the dialogs the editor as parent, which the reminder box shown by start() uses as
        // its owner.
        dialogs.setParent(&form);
        EditorTools& tools = installEditorTools(form);
        form.start();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(!boxes.seen.empty());  // the reminder, over the editor
        QCOMPARE(boxes.seen.back().owner.data(), &form);
        boxes.seen.clear();

        // Exactly one box was shown, with this text, over this owner, and the owner becomes the
        // active window again once it closes.
        const auto expectBox = [&](QWidget* owner, const QString& text) {
            QCOMPARE(int(boxes.seen.size()), 1);
            QCOMPARE(boxes.seen[0].text, text);
            QCOMPARE(boxes.seen[0].owner.data(), owner);
            boxes.seen.clear();
            QTRY_COMPARE(QApplication::activeWindow(), owner);
        };

        // The bank chooser: "&Ouvrir" by Enter with no name.
        click(form, "Fichier");
        QPointer<BankChooserDialog> chooser = form.findChild<BankChooserDialog*>();
        QVERIFY(chooser && chooser->isVisible());
        QCOMPARE(chooser->parentWidget(), &form);
        QCOMPARE(chooser->windowModality(), Qt::WindowModal);
        QTRY_COMPARE(QApplication::activeWindow(), chooser.data());
        QVERIFY(chooser->isEnabled() && !form.isEnabled());
        // Enter in the empty name field triggers "&Ouvrir", which refuses with a message over the
        // chooser.
        QTest::keyClick(chooser->findChild<QLineEdit*>("Text1"), Qt::Key_Return);
        expectBox(chooser, QStringLiteral("Vous devez sélectionner un fichier."));
        // Escape acts as cancel, and the chooser is destroyed, which the QPointer shows by
        // becoming null.
        QTest::keyClick(chooser.data(), Qt::Key_Escape);
        QTRY_VERIFY(chooser.isNull());
        QVERIFY(form.isEnabled());
        QTRY_COMPARE(QApplication::activeWindow(), &form);

        // The search window: not modal, the editor stays usable.
        click(form, "BoutFind");
        SearchDialog* rech = tools.search();
        QCOMPARE(rech->parentWidget(), &form);
        // The search window is not modal, so the editor stays enabled under it.
        QCOMPARE(rech->windowModality(), Qt::NonModal);
        QTRY_COMPARE(QApplication::activeWindow(), rech);
        child<QLineEdit>(*rech, "textrech_0")->setText("99");
        QTest::keyClick(child<QLineEdit>(*rech, "textrech_0"), Qt::Key_Return);
        // Enter in the number field searches, and the missing sheet 99 is reported over the search
        // window.
        expectBox(rech, QString::fromUtf8("La fiche numéro 99 n'existe pas\u00A0!"));
        // Escape only hides the search window, as cancel does.
        QTest::keyClick(rech, Qt::Key_Escape);
        QVERIFY(!rech->isVisible());
        QVERIFY(form.isEnabled());

        // The transfer window and its destination chooser.
        click(form, "Command1");
        TransferDialog* transfer = tools.transfer();
        QCOMPARE(transfer->parentWidget(), &form);
        QCOMPARE(transfer->windowModality(), Qt::WindowModal);
        QTRY_COMPARE(QApplication::activeWindow(), transfer);
        // Enter on the transfer window acts as its OK button, which reports the missing
        // destination.
        QTest::keyClick(transfer, Qt::Key_Return);
        expectBox(transfer, QStringLiteral("Vous devez choisir un fichier de destination\u00A0!"));
        click(*transfer, "Command3");
        QPointer<DestinationChooserDialog> destination = transfer->chooser();
        // The destination chooser belongs to the transfer window, not to the editor, so its
        // modality disables only the transfer window.
        QCOMPARE(destination->parentWidget(), transfer);
        QCOMPARE(destination->windowModality(), Qt::WindowModal);
        QTRY_COMPARE(QApplication::activeWindow(), destination.data());
        QVERIFY(destination->isEnabled() && !transfer->isEnabled());
        QTest::keyClick(destination->findChild<QLineEdit*>("Text1"), Qt::Key_Return);
        expectBox(destination, QStringLiteral("Vous devez sélectionner un fichier."));
        QTest::keyClick(destination.data(), Qt::Key_Escape);
        QTRY_VERIFY(destination.isNull());
        QVERIFY(transfer->isEnabled());
        QTRY_COMPARE(QApplication::activeWindow(), transfer);
        // Escape hides the transfer window and enables the editor again.
        QTest::keyClick(transfer, Qt::Key_Escape);
        QVERIFY(!transfer->isVisible());
        QVERIFY(form.isEnabled());

        // The media window: not modal ("Aucun Fichier" frees the editor
        // while it stays).
        click(form, "BoutMultimedia");
        // A QPointer because Escape destroys the media window.
        QPointer<MediaDialog> media = tools.media();
        QCOMPARE(media->parentWidget(), &form);
        QCOMPARE(media->windowModality(), Qt::NonModal);
        QTRY_COMPARE(QApplication::activeWindow(), media.data());
        // Enter acts as OK, and with no file chosen the window reports it over itself.
        QTest::keyClick(media.data(), Qt::Key_Return);
        expectBox(media, QString::fromUtf8(kNoFileChosen));
        QTest::keyClick(media.data(), Qt::Key_Escape);
        QTRY_VERIFY(media.isNull());
        QVERIFY(form.isEnabled());
        // No message box was shown beyond those checked one by one.
        QVERIFY(boxes.seen.empty());
    }
};

// Creates the application and runs every private slot; the moc include below is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(ToolWindowsTest)
#include "ToolWindowsTest.moc"
