// The yardstick of the start benchmark: a bare Qt window, started and
// quitted the way the programs are. With "--label" it shows one line of
// text, which makes Qt read the system's fonts as every real window does.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

#include "FirstWindowQuit.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vornel::FirstWindowQuit::installIfAsked(app);
    QWidget window;
    window.resize(640, 480);
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0) new QLabel("Bonjour à tous", &window);
    window.show();
    return app.exec();
}
