// Load of a class game on loopback: N simulated phones join, then answer
// ten questions at random moments of a 3-second answer window.
//
//   classroom_bench [phones...]      (default: 30 300 1000)
//
// The server runs in this process; the phones in a child process, so that
// the server's CPU time and memory are its own. Both read the same
// monotonic clock. Reported per run: time for all to join; answer to
// acknowledgement (median, 99th percentile); window close to the last
// phone told its result; the server's CPU time per answer; the server's
// memory per connected phone; refusals and lost answers.
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "ClassServer.h"
#include "PhoneClient.h"

using namespace vornel::classroom;

namespace {

constexpr int kQuestions = 10;
constexpr int kWindowMs = 3000;

std::int64_t micros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

long rssKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop for `ms` milliseconds, asleep while nothing happens.
void pump(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * double(v.size() - 1) + 0.5))];
}

// The phones: join, answer each question at a random moment, write what
// they measured to `out`.
int runPhones(int argc, char** argv, quint16 port, int n, const std::string& code, const std::string& out) {
    QCoreApplication app(argc, argv);
    std::mt19937 random(42);
    std::vector<std::unique_ptr<PhoneClient>> phones;
    std::vector<double> ackMs;
    std::vector<std::int64_t> sentAt(static_cast<std::size_t>(n), 0);
    std::vector<std::int64_t> lastResult(kQuestions + 1, 0);
    int refused = 0, acks = 0, sent = 0, welcomed = 0, ended = 0;
    const std::int64_t start = micros();
    std::int64_t allJoined = 0;
    for (int i = 0; i < n; ++i) {
        phones.push_back(std::make_unique<PhoneClient>(port));
        PhoneClient* p = phones.back().get();
        QObject::connect(&p->socket, &QWebSocket::connected, [p, i, &code] {
            p->send(
                {{"type", "join"}, {"code", QString::fromStdString(code)}, {"name", QString("P%1").arg(i)}});
        });
        p->onMessage = [&, p, i](const QJsonObject& m) {
            const QString type = m.value("type").toString();
            if (type == "welcome" && ++welcomed == n)
                allJoined = micros();
            else if (type == "question") {
                const int q = m.value("q").toInt();
                const int delay = std::uniform_int_distribution<int>(0, kWindowMs * 8 / 10)(random);
                QTimer::singleShot(delay, [&, p, i, q] {
                    sentAt[static_cast<std::size_t>(i)] = micros();
                    ++sent;
                    p->send({{"type", "answer"}, {"q", q}, {"choice", 1 + i % 3}});
                });
            } else if (type == "ack") {
                ++acks;
                ackMs.push_back(double(micros() - sentAt[static_cast<std::size_t>(i)]) / 1000.0);
            } else if (type == "result") {
                const auto q = static_cast<std::size_t>(m.value("q").toInt());
                if (q < lastResult.size()) lastResult[q] = std::max(lastResult[q], micros());
            } else if (type == "refused") {
                ++refused;
            } else if (type == "end" && ++ended == n) {
                QCoreApplication::quit();
            }
        };
    }
    QTimer::singleShot(600000, &app, &QCoreApplication::quit);
    app.exec();
    std::ofstream f(out);
    f << "join_ms " << double(allJoined - start) / 1000.0 << "\n";
    f << "ack_median_ms " << percentile(ackMs, 0.5) << "\nack_p99_ms " << percentile(ackMs, 0.99) << "\n";
    f << "sent " << sent << "\nacks " << acks << "\nrefused " << refused << "\nwelcomed " << welcomed << "\n";
    for (int q = 1; q <= kQuestions; ++q)
        f << "last_result " << q << " " << lastResult[static_cast<std::size_t>(q)] << "\n";
    return 0;
}

void runOnce(char** argv, int n) {
    std::mt19937_64 engine(n);
    ClassGame game({"5555", kQuestions, false, n}, [&] { return engine(); });
    ServerLimits limits;
    limits.firstPort = 0;
    limits.maxPlayers = n;
    limits.connectionsPerAddress = n + 10;  // every phone comes from 127.0.0.1
    ClassServer server(game, limits);
    if (!server.start(QHostAddress::LocalHost)) {
        std::cerr << "no port\n";
        return;
    }
    const std::string out =
        "/tmp/classroom_bench_" + std::to_string(getpid()) + "_" + std::to_string(n) + ".txt";
    const long rssBefore = rssKb();
    const std::string port = std::to_string(server.port()), count = std::to_string(n);
    const pid_t child = fork();
    if (child == 0) {
        // The child must not run the parent's Qt objects: a fresh exec of
        // the same program in phone mode.
        execl("/proc/self/exe", argv[0], "--phones", port.c_str(), count.c_str(), "5555", out.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // Join, then ten questions; a window closes when all answered or at its end.
    while (game.playerCount() < n) pump(20);
    const long rssJoined = rssKb();
    std::vector<std::int64_t> closedAt(kQuestions + 1, 0);
    const double cpuBefore = cpuSeconds();
    for (int q = 1; q <= kQuestions; ++q) {
        server.deliver(game.openAnswers(q, {{"Un", "Deux", "Trois"}, ""}, server.now(), kWindowMs));
        const Millis end = server.now() + kWindowMs;
        // The window closes as the class play window closes it: on the last
        // answer (checked on each one) or at its end.
        QEventLoop window;
        const auto onAnswer = QObject::connect(&server, &ClassServer::answerTaken, &window, [&] {
            if (game.everyoneAnswered()) window.quit();
        });
        QTimer::singleShot(static_cast<int>(end - server.now()) + 1, &window, &QEventLoop::quit);
        window.exec();
        QObject::disconnect(onAnswer);
        closedAt[static_cast<std::size_t>(q)] = micros();
        server.deliver(game.closeAnswers(1));
        // A short pause between questions, as a teacher would take.
        pump(300);
    }
    const double cpuAnswers = cpuSeconds() - cpuBefore;
    server.deliver(game.endGame());
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) pump(20);
    server.stop();

    std::map<std::string, double> v;
    std::vector<double> toLast;
    std::ifstream in(out);
    std::string key;
    while (in >> key) {
        if (key == "last_result") {
            int q = 0;
            std::int64_t t = 0;
            in >> q >> t;
            toLast.push_back(double(t - closedAt[static_cast<std::size_t>(q)]) / 1000.0);
        } else {
            in >> v[key];
        }
    }
    std::remove(out.c_str());
    int answers = 0;
    for (const ClassPlayer& p : game.players())
        for (const AnswerRecord& a : p.answers) answers += a.choice != 0;
    std::printf(
        "%5d phones: join all %.0f ms | ack median %.2f ms, p99 %.2f ms | close to last result: worst %.1f "
        "ms, "
        "median %.1f ms | server CPU %.1f us/answer | memory %.1f KB/phone | sent %.0f, acked %.0f, stored "
        "%d, "
        "refused %.0f\n",
        n, v["join_ms"], v["ack_median_ms"], v["ack_p99_ms"], percentile(toLast, 1.0),
        percentile(toLast, 0.5), answers ? cpuAnswers * 1e6 / answers : 0.0,
        double(rssJoined - rssBefore) / n, v["sent"], v["acks"], answers, v["refused"]);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    if (argc == 6 && std::string(argv[1]) == "--phones")
        return runPhones(argc, argv, static_cast<quint16>(std::atoi(argv[2])), std::atoi(argv[3]), argv[4],
                         argv[5]);
    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {30, 300, 1000};
    for (int n : sizes) runOnce(argv, n);
    return 0;
}
