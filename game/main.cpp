#include <QApplication>
#include <QMainWindow>

#include "PlatformQt.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Vornel");
    vornel::setUpApplication(app);
    // The main menu replaces this window.
    QMainWindow window;
    window.setObjectName("FormMAIN");
    window.setWindowTitle("Vornel");
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
