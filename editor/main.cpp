#include <QApplication>
#include <QMainWindow>

#include "PlatformQt.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Vornel - Editeur de questions");
    vornel::setUpApplication(app);
    // The editor window replaces this window.
    QMainWindow window;
    window.setObjectName("FormEdit");
    window.setWindowTitle("Vornel - Editeur de questions");
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
