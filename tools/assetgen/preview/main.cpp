// Shows the generated pictures the way the main menu uses them: the
// background for the screen, the baby animation (200 ms a frame), the
// star, and a few sample controls on top to judge readability.
//   vornel_assetpreview <program folder> [screenshot.png]
// With a screenshot name, the window is grabbed after a second and the
// program ends.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Without a folder argument the program exits with 2 and shows nothing.
    if (argc < 2) return 2;
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    QWidget window;
    window.setWindowTitle("Vornel");
    window.setFixedSize(1024, 768);
    // Every widget is a child of window, which owns and deletes it. The background is created
    // first, so the widgets created after it are stacked on top.
    auto* background = new QLabel(&window);
    background->setPixmap(QPixmap(folder.filePath("imgmain1.jpg")));
    background->setGeometry(0, 0, 1024, 768);

    auto* welcome = new QLabel("Bienvenue dans Vornel, le jeu aux mille et une questions !", &window);
    QFont big = welcome->font();
    big.setPointSize(16);
    big.setBold(true);
    welcome->setFont(big);
    welcome->setGeometry(180, 20, 700, 40);

    auto* players = new QGroupBox("Nombre de joueurs (1 à 3)", &window);
    players->setGeometry(40, 110, 300, 150);
    auto* pl = new QVBoxLayout(players);
    for (const char* t : {"1 joueur", "2 joueurs", "3 joueurs"}) pl->addWidget(new QRadioButton(t));
    auto* count = new QGroupBox("Nombre de questions (10 à 100)", &window);
    count->setGeometry(40, 300, 300, 170);
    auto* cl = new QVBoxLayout(count);
    for (const char* t : {"Farniente :    20 Questions", "Défi :         50 Questions",
                          "Méga Défi : 100 Questions", "Personnalisé :"})
        cl->addWidget(new QRadioButton(t));
    auto* scores = new QGroupBox("Meilleurs scores sur 50 questions ", &window);
    scores->setGeometry(690, 300, 290, 200);
    auto* sl = new QVBoxLayout(scores);
    for (const char* t : {"CAMILLE     86 %", "LUCAS       79 %", "MANON       73 %", "HUGO        68 %"})
        sl->addWidget(new QLabel(t));
    auto* pari = new QCheckBox("Mode PARI Désactivé", &window);
    pari->setGeometry(420, 420, 200, 30);
    auto* run = new QPushButton("&DEMARRER UNE PARTIE", &window);
    run->setGeometry(416, 560, 220, 50);
    auto* help = new QLabel("Oserez vous quitter lâchement ce magnifique jeu?", &window);
    help->setGeometry(40, 700, 700, 30);

    auto* baby = new QLabel(&window);
    baby->setGeometry(850, 560, 120, 120);
    auto* star = new QLabel(&window);
    // The star is scaled to fill a 27 by 27 square whatever the file's own size.
    star->setScaledContents(true);
    star->setPixmap(QPixmap(folder.filePath("etoile.gif")));
    star->setGeometry(520, 120, 27, 27);

    int frame = 0;
    // Shows bebe150.gif through bebe155.gif in turn, reloading the file from disk on each call.
    // frame wraps from 5 back to 0. The lambda captures by reference, which works because the
    // timer and locals live until main returns.
    auto showFrame = [&] {
        baby->setPixmap(QPixmap(folder.filePath(QString("bebe15%1.gif").arg(frame))));
        frame = (frame + 1) % 6;
    };
    showFrame();
    QTimer gif;
    QObject::connect(&gif, &QTimer::timeout, showFrame);
    // Each timer tick every 200 ms advances one frame, matching the menu's animation rate.
    gif.start(200);

    window.show();
    if (argc > 2) {
        const QString shot = QString::fromLocal8Bit(argv[2]);
        // shot is copied, while window and app are held by reference. Both outlive the lambda,
        // which grabs the window after one second and ends the event loop.
        QTimer::singleShot(1000, [&window, &app, shot] {
            window.grab().save(shot);
            app.quit();
        });
    }
    return app.exec();
}
