// Screenshots of the editor window and the bank chooser on a fixture bank,
// for looking at the layout: editorcore_shots <output folder>.
// Run under Xvfb: xvfb-run -a -s "-screen 0 1024x768x24" editorcore_shots out
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include "EditorTools.h"
#include "EditorWindow.h"
#include "TransferDialog.h"
#include "PlatformQt.h"
#include "QuestionBank.h"
#include "Recorders.h"
#include "ThemeCatalogue.h"
#include "BankChooserDialog.h"

using namespace vornel;

namespace {

// Marks only the answer at `correct` with -1 and the others with 0. Every record shares the same
// explanation and author, and it has no media unless typeMedia and media are given.
QuestionRecord question(const std::string& q, const std::array<std::string, 3>& answers, int correct, int theme,
                        std::int16_t typeMedia = 0, const std::string& media = "") {
    QuestionRecord r;
    r.setQuestion(q);
    for (int i = 0; i < 3; ++i) {
        r.setReponse(i, answers[i]);
        r.setBonneReponse(i, i == correct ? -1 : 0);
    }
    r.setExplic("Le Mont-Blanc culmine à 4 806 mètres : c'est le plus haut sommet des Alpes et d'Europe "
                "occidentale.");
    r.setTheme(static_cast<std::uint8_t>(theme));
    r.setAuteur("JD");
    r.setTypeMedia(typeMedia);
    r.setFileMedia(media);
    return r;
}

// Lays out the fixture in `dir`: a drawn picture under BASE, a three-sheet bank BASE.QZB and a
// catalogue BASE.prm naming themes 0 to 3. The picture's name matches the media of the first
// sheet.
void makeFixture(const QDir& dir) {
    dir.mkpath("BASE");
    QImage picture(160, 110, QImage::Format_RGB32);
    picture.fill(QColor(150, 200, 255));
    QPainter p(&picture);
    p.setBrush(QColor(90, 90, 100));
    p.drawPolygon(QPolygon({QPoint(0, 110), QPoint(70, 20), QPoint(160, 110)}));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({QPoint(55, 40), QPoint(70, 20), QPoint(86, 40)}));
    // The painter is ended before the save, so the picture is complete when it is written.
    p.end();
    picture.save(dir.filePath("BASE/montagne.jpg"), "JPG");

    auto bank = openBank(dir.filePath("BASE.QZB").toStdString());
    const std::vector<QuestionRecord> records{
        question("Quel est le plus haut sommet des Alpes ?", {"Le Cervin", "Le Mont-Blanc", "La Meije"}, 1, 0, 11,
                 "montagne.jpg"),
        question("Quel instrument entend-on dans cet extrait ?", {"Un violon", "Une flûte", "Un piano"}, 2, 1, 2,
                 "piano.wav"),
        question("En quelle année a eu lieu la prise de la Bastille ?", {"1789", "1792", "1804"}, 0, 2)};
    // Records are numbered from 1. The bank is closed before the catalogue is written next to it.
    for (std::size_t i = 0; i < records.size(); ++i) writeRecord(*bank, static_cast<std::int64_t>(i) + 1, records[i]);
    closeBank(*bank);
    ThemeCatalogue c;
    const char* names[] = {"Géographie", "Musique et cinéma", "Histoire de France", "Sciences de la nature"};
    for (int i = 0; i < 4; ++i) c.setName(i, names[i]);
    writeCatalogue(dir.filePath("BASE.prm").toStdString(), c);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Vornel - Editeur de questions");
    installFrenchTranslation(app);  // the French translation of the standard dialogs
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(out);
    // The fixture folder is wiped first, so files from an earlier run cannot appear in the shots.
    QDir dir(QDir::temp().filePath("vornel-editor-shots"));
    dir.removeRecursively();
    QDir().mkpath(dir.path());
    makeFixture(dir);
    // With the fixture as the current folder, start() with no name opens the fixture's BASE.QZB.
    QDir::setCurrent(dir.path());

    // The services are recording objects. `dialogs` keeps every message the program shows, and
    // they are printed at the end.
    test::RecordingSound sound;
    test::RecordingMusic music;
    test::RecordingBeeper beeper;
    test::RecordingLauncher launcher;
    test::RecordingDialogs dialogs;
    test::ScriptedRandom random;
    test::RecordingPrinter printer;
    Services services{sound, music, beeper, launcher, dialogs, random, &printer};
    EditorWindow form(services, dir.path().toStdString());
    // The tools are installed before start(), so the buttons the window created are connected
    // before any of them is clicked.
    installEditorTools(form);
    form.start();
    form.move(0, 0);

    // Processing pending events before grab() lets layout and repaints finish, so the image shows
    // the current state.
    const auto shoot = [&](QWidget& w, const QString& name) {
        QApplication::processEvents();
        w.grab().save(QDir(out).filePath(name));
    };
    // Sheet 1: a picture at "Taille 1", shown by switching the panel.
    form.findChild<QAbstractButton*>("Command7")->click();
    shoot(form, "formedit-picture.png");
    form.findChild<QAbstractButton*>("Command7")->click();
    // Sheet 2: a sound; the help line of a button.
    form.findChild<QAbstractButton*>("Suivant")->click();
    // The help line is set directly in the display values. showSheet() then draws it on the
    // controls.
    form.editor().display().Aide =
        "Cliquez ici pour passer à la question suivante. Toute saisie effectuée dans la question active sera "
        "mémorisée.";
    form.showSheet();
    shoot(form, "formedit-sound.png");
    // The theme editor open.
    form.findChild<QAbstractButton*>("Command4")->click();
    shoot(form, "formedit-themes.png");
    form.findChild<QAbstractButton*>("Command6")->click();
    form.findChild<QAbstractButton*>("Command7")->click();
    form.findChild<QAbstractButton*>("Command7")->click();
    // The bank chooser, opened from "&Fichier...".
    form.findChild<QAbstractButton*>("Fichier")->click();
    QApplication::processEvents();
    // The chooser is a separate top-level window, found by its objectName, and it is shot before
    // being closed in a second pass.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "form_fichier") shoot(*w, "form_fichier.png");
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "form_fichier") w->close();
    // The transfer window, its export to another format (the file dialog)
    // and the report of an import.
    form.setEnabled(true);
    form.findChild<QAbstractButton*>("Command1")->click();
    // The transfer window is looked up by objectName among the form's children. If it is not
    // found, the whole export and import sequence is skipped.
    auto* transfer = form.findChild<TransferDialog*>("Form_export");
    if (transfer) {
        transfer->findChild<QAbstractButton*>("OptionTransfert_4")->click();
        shoot(*transfer, "form_export.png");
        // Clicking OK below opens a modal dialog that runs its own event loop and blocks the
        // click. This timer fires inside that loop, shoots the active modal widget and closes it,
        // so the click can return.
        QTimer::singleShot(300, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                shoot(*dialog, "form_export-dialog.png");
                dialog->close();
            }
        });
        transfer->findChild<QAbstractButton*>("bout_OK")->click();
        // Writes a small GIFT file into the fixture for the import to read.
        QFile gift(dir.filePath("cours.gift"));
        gift.open(QIODevice::WriteOnly);
        gift.write("$CATEGORY: $course$/top/Défaut pour Géographie 4e/Océans et mers\n\n"
                   "::Océan::Quel est le plus grand océan du monde ?{=Pacifique ~Atlantique ~Indien}\n\n"
                   "::VF::La mer Morte est une mer fermée.{T}\n\n"
                   "::Fleuves::Quel fleuve traverse à la fois Vienne, Budapest et Belgrade en Europe centrale ?"
                   "{=Le Danube ~Le Rhin ~La Vistule ~L'Elbe}\n\n"
                   "::Degrés::Quelle est la température de l’eau ≤ 0 °C ?{=glace ~eau ~vapeur}\n");
        gift.close();
        // Replacing chooseImportFile makes the import read this file without opening a file
        // dialog.
        transfer->chooseImportFile = [&] { return dir.filePath("cours.gift"); };
        transfer->findChild<QAbstractButton*>("CommandImporter")->click();
        QApplication::processEvents();
        // The report is shot only if the import created a child named Form_rapportimport.
        if (QWidget* report = transfer->findChild<QWidget*>("Form_rapportimport")) shoot(*report, "form_rapportimport.png");
        shoot(form, "formedit-imported.png");
    }
    std::printf("messages shown: %zu\n", dialogs.messages.size());
    for (const auto& m : dialogs.messages) std::printf("  [%s] %s\n", m.title.c_str(), m.text.c_str());
    // Only the fixture is removed. The shots stay in the output folder.
    dir.removeRecursively();
    return 0;
}
