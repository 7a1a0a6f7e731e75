// Screenshots of the lobby, class play and results windows on a fixture
// game: classroom_shots <output folder> <width> <height>
#include <QApplication>
#include <filesystem>
#include <iostream>

#include "ClassFixture.h"
#include "ClassLobbyWindow.h"
#include "ClassPlayWindow.h"
#include "ClassResultsWindow.h"

using namespace vornel::classroom;
namespace fs = std::filesystem;

namespace {
void save(QWidget* w, const fs::path& file) {
    w->show();
    QApplication::processEvents();
    if (!w->grab().save(QString::fromStdString(file.string())))
        std::cerr << "cannot write " << file << "\n";
    else
        std::cout << file.string() << "\n";
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) {
        std::cerr << "classroom_shots <output folder> <width> <height>\n";
        return 2;
    }
    const fs::path out = argv[1];
    const QSize size(std::atoi(argv[2]), std::atoi(argv[3]));
    const std::string tag = std::to_string(size.width()) + "x" + std::to_string(size.height());
    fs::create_directories(out);
    const std::vector<std::string> names{"Léa",    "Hugo",    "Inès",  "<b>x</b>&amp;", "Maximilien-Éloi",
                                         "Zoé",    "Nathan",  "Chloé", "Yanis",         "Manon",
                                         "Sacha",  "Jade",    "Noé",   "Louise",        "Adam",
                                         "Rose",   "Gabriel", "Ambre", "Raphaël",       "Lina",
                                         "Arthur", "Mia",     "Paul",  "Anna",          "Tom",
                                         "Emma",   "Lucas",   "Alice"};
    auto session = fixtureSession(3, false);
    joinPupils(*session, names);
    {
        ClassLobbyWindow lobby(*session, {"169.254.3.4", "192.168.1.20", "10.8.0.2"});
        lobby.resize(size);
        save(&lobby, out / ("lobby_" + tag + ".png"));
    }
    RecordedServices recorded;
    ClassPlayWindow play(*session, recorded.services);
    play.resize(size);
    const auto later = [&](Millis ms) { return session->server->now() + ms; };
    play.onSpacePressed();  // question 1
    for (int k = 0; k < 40; ++k) play.onDisplayTick();
    save(&play, out / ("play_typing_" + tag + ".png"));
    typeOut(play, *session);
    for (int k = 0; k < 17; ++k) answerAs(*session, k, 1 + (k * 7) % 3, later(300 + 250 * k));
    play.refresh();
    save(&play, out / ("play_question_" + tag + ".png"));
    for (int q = 1; q <= 3; ++q) {
        if (q > 1) {
            play.onSpacePressed();
            typeOut(play, *session);
            for (int k = 0; k < 25; ++k) answerAs(*session, k, 1 + (k * (q + 2)) % 3, later(200 + 120 * k));
        }
        session->server->deliver(session->cycle->tick(later(60000)));
        play.refresh();
        if (q == 3) save(&play, out / ("play_result_" + tag + ".png"));
    }
    play.onSpacePressed();  // the end
    ClassResultsWindow results(*session, out);
    results.resize(size);
    save(&results, out / ("results_" + tag + ".png"));
    return 0;
}
