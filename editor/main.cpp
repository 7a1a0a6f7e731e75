// vorneleditor: the question editor. Builds the real services and the main
// window EditorWindow, installs the tools and runs until the editor ends.
#include <QApplication>

#include <random>

#include "EditorTexts.h"
#include "EditorTools.h"
#include "EditorWindow.h"
#include "MersenneRandom.h"
#include "PlatformQt.h"
#include "QtPrinter.h"
#include "SdlMusicPlayer.h"
#include "SdlSoundPlayer.h"

int main(int argc, char** argv) {
    vornel::GuardedApplication app(argc, argv);
    app.setApplicationName(QString::fromUtf8(vornel::editortext::kProgramName));
    if (!vornel::setUpApplication(app)) return 1;
    vornel::setWindowIconOnceShown("vorneleditor.png");  // from the program folder

    vornel::SdlSoundPlayer sound;
    vornel::SdlMusicPlayer music;
    vornel::QtBeeper beeper;
    vornel::QtLauncher launcher;
    vornel::QtDialogs dialogs;
    vornel::MersenneRandom random{std::random_device{}()};
    vornel::QtPrinter printer;
    vornel::Services services{sound, music, beeper, launcher, dialogs, random, &printer};

    // The program folder is the working directory (set up above).
    vornel::EditorWindow form(services, ".");
    dialogs.setParent(&form);
    printer.setParent(&form);
    vornel::installEditorTools(form);
    QObject::connect(&form, &vornel::EditorWindow::finished, &app, &QApplication::quit, Qt::QueuedConnection);
    // A bank named on the command line (the game passes the bank being
    // played) is opened instead of BASE.QZB.
    const QStringList arguments = QApplication::arguments();
    form.start(arguments.size() > 1 ? arguments.at(1).toStdString() : std::string());
    return app.exec();
}
