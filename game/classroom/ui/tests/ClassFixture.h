#pragma once
// A class game on a fixture deck with pupils joined through the rules, for
// the window tests and the screenshots.

#include <memory>

#include "ClassSession.h"
#include "Recorders.h"

namespace vornel::classroom {

inline QuestionRecord fixtureQuestion(int n) {
    static const char* const texts[][5] = {
        {"Quel fleuve traverse Paris ?", "La Seine", "La Loire", "Le Rhône",
         "La Seine traverse Paris d'est en ouest."},
        {"Combien de côtés a un hexagone ?", "Cinq", "Six", "Huit", "Hexa- vient du grec « six »."},
        {"Qui a peint « La Joconde » ?", "Michel-Ange", "Raphaël", "Léonard de Vinci",
         "Peinte entre 1503 et 1519."},
    };
    const auto& t = texts[(n - 1) % 3];
    QuestionRecord q;
    q.setQuestion(t[0]);
    for (int i = 0; i < 3; ++i) q.setReponse(i, t[i + 1]);
    q.setBonneReponse((n - 1) % 3, -1);
    q.setExplic(t[4]);
    q.setTheme(static_cast<std::uint8_t>(n % 3));
    return q;
}

// A session on `deck` (deck[0] unused).
inline std::unique_ptr<ClassSession> fixtureSessionOf(std::vector<QuestionRecord> deck, bool betting,
                                                      int answerSeconds = 20) {
    ThemeCatalogue themes;
    themes.setName(0, "Sciences et nature");
    themes.setName(1, "Histoire / Géographie");
    themes.setName(2, "Arts / Musiques");
    ClassSettings settings;
    settings.port = 0;  // any free port
    settings.listen = "127.0.0.1";
    settings.answerSeconds = answerSeconds;
    return std::make_unique<ClassSession>(settings, std::move(deck), themes, "BASE.QZB", betting);
}

inline std::unique_ptr<ClassSession> fixtureSession(int questions, bool betting, int answerSeconds = 20) {
    std::vector<QuestionRecord> deck(1);
    for (int n = 1; n <= questions; ++n) deck.push_back(fixtureQuestion(n));
    return fixtureSessionOf(std::move(deck), betting, answerSeconds);
}

// The services of the windows, recording what they are asked.
struct RecordedServices {
    test::RecordingSound sound;
    test::RecordingMusic music;
    test::RecordingBeeper beeper;
    test::RecordingLauncher launcher;
    test::RecordingDialogs dialogs;
    test::ScriptedRandom random;
    Services services{sound, music, beeper, launcher, dialogs, random};
};

// The class play window's display ticks until the question is typed out.
template <class Window>
int typeOut(Window& play, ClassSession& s) {
    int ticks = 0;
    while (s.cycle->step() == ClassCycle::Step::Typing && ticks < 10000) {
        play.onDisplayTick();
        ++ticks;
    }
    return ticks;
}

// Joins `names` as pupils (connections 1000, 1001, ...).
inline void joinPupils(ClassSession& s, const std::vector<std::string>& names) {
    ConnectionId conn = 1000;
    for (const std::string& name : names) {
        ClientMessage m;
        m.code = s.game->code();
        m.name = name;
        s.game->receive(conn, "10.0.0." + std::to_string(conn), m, 0);
        ++conn;
    }
}

// Pupil `k` (connection 1000 + k) answers the current question.
inline void answerAs(ClassSession& s, int k, int choice, Millis now) {
    ClientMessage m;
    m.kind = ClientMessage::Kind::Answer;
    m.question = s.cycle->number();
    m.choice = choice;
    s.game->receive(static_cast<ConnectionId>(1000 + k), "", m, now);
}

}  // namespace vornel::classroom
