#pragma once
// The rules of a class game: every pupil plays on a phone. Plain C++: the
// network layer turns bytes into calls of `receive`, and the windows call
// the teacher's operations; each returns what to send to whom. Time is the
// server's clock, given with every event. Scores use the play window's own
// rules (percentage, betting points, ranking).

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ClassMessages.h"
#include "ClassOptions.h"

namespace vornel::classroom {

inline constexpr int kDefaultMaxPlayers = kClassDefaultPlayers;
inline constexpr int kMaxPlayersLimit = kClassPlayersLimit;
inline constexpr int kNameMaxChars = 15;
// Wrong game codes one network address may send before its joins are
// refused for the rest of the game: 10 tries of 9000 codes.
inline constexpr int kWrongCodeLimit = 10;

// One pupil's answer to one question.
struct AnswerRecord {
    int choice = 0;       // 1..3, 0 for none
    Millis time = 0;      // from the opening of the answer window, ms
    int bet = 1;          // betting mode: the bet, 1..3
    bool played = false;  // the pupil was in the game when the window closed
};

struct ClassPlayer {
    std::string name;   // as shown: trimmed, Windows-1252 range, 1..15 characters
    std::string token;  // 32 hexadecimal digits (128 bits)
    std::string address;
    bool connected = false;
    bool removed = false;
    int rightCount = 0;
    int betPoints = 0;
    Millis totalTime = 0;               // sum of the times of the answers given
    std::vector<AnswerRecord> answers;  // index 0 is question 1
};

// One line of a ranking.
struct Standing {
    int player = 0;  // index into players()
    int rank = 0;    // 1 = first; equal values and times share a rank
    int value = 0;   // percentage, or betting points
};

struct ClassGameConfig {
    std::string code;  // four digits
    int questionCount = 1;
    bool betMode = false;
    int maxPlayers = kDefaultMaxPlayers;
};

// What a phone needs of a question: never its right answer nor its comment.
struct QuestionForPhones {
    std::array<std::string, 3> answers;
    std::string theme;  // betting mode: announced during the bet window
};

class ClassGame {
public:
    enum class Phase { Lobby, Bets, Answers, Judged, Ended };

    // `random64` gives the random bits of tokens; the programs pass a
    // generator seeded by the system, tests a seeded one.
    ClassGame(ClassGameConfig config, std::function<std::uint64_t()> random64);

    // A message from a phone (already read by the codec), from `address`.
    std::vector<Delivery> receive(ConnectionId conn, const std::string& address, const ClientMessage& message,
                                  Millis now);
    // A message the network layer refused before it reached the rules.
    static Delivery refuse(ConnectionId conn, Refusal why);
    // The phone's connection is gone; its player stays, score kept.
    void disconnected(ConnectionId conn);

    // Teacher's operations. Questions are numbered from 1 to questionCount.
    std::vector<Delivery> openBets(int number, const QuestionForPhones& question);
    // Opens the answer window of question `number` at `now`; with
    // `limitMs` > 0 answers stamped after now + limitMs are late.
    std::vector<Delivery> openAnswers(int number, const QuestionForPhones& question, Millis now,
                                      Millis limitMs);
    // Closes the window and judges it: `correct` (1..3, 0 when the question
    // has none) is given only now, so nothing can send it earlier.
    std::vector<Delivery> closeAnswers(int correct);
    std::vector<Delivery> endGame();
    void closeRegistration() { m_registrationOpen = false; }
    bool registrationOpen() const { return m_registrationOpen; }
    // Removes a player: their phone is told, their token dies and their
    // address may not join again. The connection to close is returned in
    // the delivery.
    std::vector<Delivery> removePlayer(int player);

    // What the windows show.
    Phase phase() const { return m_phase; }
    const std::string& code() const { return m_config.code; }
    const ClassGameConfig& config() const { return m_config; }
    int currentNumber() const { return m_current; }
    const std::vector<ClassPlayer>& players() const { return m_players; }
    // Players not removed; connected ones.
    int playerCount() const;
    int connectedCount() const;
    // Answers received in the open window, and whether every connected
    // player has answered (the window may then close at once).
    int answersReceived() const { return m_answersReceived; }
    bool everyoneAnswered() const;
    // How many chose 1, 2, 3 in the last judged question.
    std::array<int, 3> distribution() const { return m_distribution; }
    // Ranking by percentage (ties by the total answer time, shorter first),
    // or by betting points (ties by the same time).
    std::vector<Standing> ranking(bool byBetPoints = false) const;
    int percentageOf(int player) const;
    // Player index of a connection, or -1.
    int playerOf(ConnectionId conn) const;

    // Makes a name acceptable: trimmed, characters outside Windows-1252
    // replaced as the importer does; nullopt when empty, longer than 15
    // characters or holding a control character.
    static std::optional<std::string> cleanName(const std::string& typed);

private:
    std::vector<Delivery> join(ConnectionId conn, const std::string& address, const ClientMessage& m,
                               Millis now);
    std::vector<Delivery> resume(ConnectionId conn, const ClientMessage& m);
    std::vector<Delivery> answer(ConnectionId conn, const ClientMessage& m, Millis now);
    std::vector<Delivery> bet(ConnectionId conn, const ClientMessage& m);
    std::vector<Delivery> attach(ConnectionId conn, int player, bool fresh);
    OutMessage phaseMessage(int player) const;
    OutMessage resultMessage(int player, const std::vector<int>& ranks) const;
    std::vector<int> ranksByPlayer(bool byBetPoints) const;
    std::string newToken();
    std::string nameVariant(const std::string& name) const;
    bool nameTaken(const std::string& name) const;
    std::vector<ConnectionId> connectedPlayers() const;

    ClassGameConfig m_config;
    std::function<std::uint64_t()> m_random;
    std::vector<ClassPlayer> m_players;
    std::unordered_map<std::string, int> m_byToken;
    std::unordered_map<ConnectionId, int> m_byConnection;
    std::vector<ConnectionId> m_connectionOf;  // per player; 0 when none
    std::map<std::string, int> m_wrongCodes;   // per network address
    std::vector<std::string> m_bannedAddresses;
    bool m_registrationOpen = true;
    Phase m_phase = Phase::Lobby;
    int m_current = 0;
    int m_judged = 0;  // questions judged so far
    QuestionForPhones m_question;
    Millis m_openedAt = 0;
    Millis m_limit = 0;
    int m_answersReceived = 0;
    int m_correct = 0;
    std::array<int, 3> m_distribution{};
};

}  // namespace vornel::classroom
