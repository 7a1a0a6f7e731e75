// Start benchmark (not a test): starts each program until its first window
// has been painted and it has quit, against a bare Qt window started the
// same way, on Qt's offscreen platform.
//
//   start_bench [runs]      (default 10; the programs are looked for beside
//                            this benchmark's build folders)
//
// For each program: the median time from starting the process to its
// "first window" line, and to the end of the process, and both as a
// multiple of the bare window's.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
    double firstWindow = -1;  // ms; -1 when the program never said so
    double whole = -1;        // ms
};

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

Timing runOnce(const std::vector<std::string>& command) {
    const std::string& program = command[0];
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0x1 /* O_WRONLY */, 0);
    std::vector<char*> argv;
    for (const auto& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    Timing t;
    const auto start = Clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed) {
        close(out[0]);
        return {};
    }
    std::string said;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, std::size_t(n));
        if (t.firstWindow < 0 && said.find("first window\n") != std::string::npos)
            t.firstWindow = ms(Clock::now() - start);
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    t.whole = ms(Clock::now() - start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) t.firstWindow = -1;
    return t;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("VORNEL_QUIT_AFTER_FIRST_WINDOW", "1", 1);
    const std::vector<std::pair<std::string, std::vector<std::string>>> programs = {
        {"bare Qt window", {VORNEL_BARE_WINDOW}},
        {"window + label", {VORNEL_BARE_WINDOW, "--label"}},
        {"vornelgame", {VORNEL_PROGRAM_DIR "/vornelgame"}},
        {"vorneleditor", {VORNEL_PROGRAM_DIR "/vorneleditor"}},
    };
    std::vector<std::vector<double>> first(programs.size()), whole(programs.size());
    for (std::size_t p = 0; p < programs.size(); ++p) runOnce(programs[p].second);  // warm the caches
    for (int r = 0; r < runs; ++r)
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const Timing t = runOnce(programs[p].second);
            if (t.firstWindow < 0) {
                std::fprintf(stderr, "%s did not show its first window\n", programs[p].second[0].c_str());
                return 1;
            }
            first[p].push_back(t.firstWindow);
            whole[p].push_back(t.whole);
        }
    const double bareFirst = median(first[0]), bareWhole = median(whole[0]);
    std::printf("median of %d runs, offscreen    first window          whole process\n", runs);
    for (std::size_t p = 0; p < programs.size(); ++p)
        std::printf("%-16s %12.0f ms (%.2fx) %12.0f ms (%.2fx)\n", programs[p].first.c_str(), median(first[p]),
                    median(first[p]) / bareFirst, median(whole[p]), median(whole[p]) / bareWhole);
    return 0;
}
