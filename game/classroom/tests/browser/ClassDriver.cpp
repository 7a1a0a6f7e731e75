// A class game served on 127.0.0.1 for the browser test, driven from its
// standard input one command a line:
//   open N      opens the answer window of question N (no time limit)
//   bets N      opens the bet window of question N
//   close       closes the window and sends the results
//   drop NAME   cuts the connection of that player's phone
//   end         ends the game
//   state       prints the players: name, connected, right answers
//   quit
// It prints "ready PORT CODE URL" once listening, and "ok" after each
// command.
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <iostream>
#include <random>
#include <sstream>

#include "ClassServer.h"
#include "NetworkChoice.h"

using namespace vornel::classroom;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::mt19937_64 engine(std::random_device{}());
    const bool betting = argc > 1 && std::string(argv[1]) == "--pari";
    ClassGame game({"7391", 3, betting, 60}, [&] { return engine(); });
    ServerLimits limits;
    limits.firstPort = 0;
    ClassServer server(game, limits);
    if (!server.start(QHostAddress::LocalHost)) return 1;
    const QuestionForPhones questions[3] = {{{"La Seine", "La Loire", "Le Rhône"}, "Géographie"},
                                            {{"Cinq", "Six", "Huit"}, "Sciences"},
                                            {{"Michel-Ange", "Raphaël", "Léonard de Vinci"}, "Arts"}};
    const int correct[3] = {1, 2, 3};
    std::cout << "ready " << server.port() << " " << game.code() << " "
              << pageAddress("127.0.0.1", server.port(), game.code()) << std::endl;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            app.quit();
            return;
        }
        std::istringstream words(line);
        std::string command, arg;
        words >> command;
        std::getline(words >> std::ws, arg);
        const int n = std::clamp(std::atoi(arg.c_str()), 1, 3);
        if (command == "open")
            server.deliver(game.openAnswers(n, questions[n - 1], server.now(), 0));
        else if (command == "bets")
            server.deliver(game.openBets(n, questions[n - 1]));
        else if (command == "close")
            server.deliver(game.closeAnswers(correct[game.currentNumber() - 1]));
        else if (command == "end")
            server.deliver(game.endGame());
        else if (command == "drop") {
            for (std::size_t i = 0; i < game.players().size(); ++i)
                if (game.players()[i].name == arg) server.dropPhone(static_cast<int>(i));
        } else if (command == "state") {
            for (const ClassPlayer& p : game.players())
                std::cout << "player " << p.name << " " << p.connected << " " << p.rightCount << "\n";
        } else if (command == "quit") {
            app.quit();
        }
        std::cout << "ok" << std::endl;
    });
    return app.exec();
}
