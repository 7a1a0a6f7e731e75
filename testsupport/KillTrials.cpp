#include "KillTrials.h"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <stdexcept>

#include "TempDir.h"

namespace fs = std::filesystem;

namespace vornel::test {

namespace {

using Clock = std::chrono::steady_clock;

struct Snapshot {
    std::vector<std::vector<std::uint8_t>> bytes;
    std::vector<bool> exists;
};

Snapshot snapshot(const std::vector<fs::path>& files) {
    Snapshot s;
    for (const auto& f : files) {
        std::error_code ec;
        const bool e = fs::exists(f, ec);
        s.exists.push_back(e);
        s.bytes.push_back(e ? readAll(f) : std::vector<std::uint8_t>{});
    }
    return s;
}

pid_t start(const std::function<void()>& run) {
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        run();
        _exit(0);
    }
    return pid;
}

}  // namespace

KillReport killTrials(const KillOperation& op, int trials, std::uint32_t seed) {
    KillReport report;
    op.prepare();
    const Snapshot before = snapshot(op.files);
    const auto t0 = Clock::now();
    int status = 0;
    waitpid(start(op.run), &status, 0);
    const auto duration = Clock::now() - t0;
    const Snapshot after = snapshot(op.files);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        report.faults.push_back(op.name + ": the operation failed when left to finish");
    if (after.bytes == before.bytes && after.exists == before.exists)
        report.faults.push_back(op.name + ": the operation changed nothing");

    // The kills are spread evenly from the start to twice the time of the
    // run left to finish, each moved by a little jitter drawn from `seed`:
    // the first ones land before anything is written and the last ones after
    // the end even on a machine slowed down twice over, so that both the old
    // and the new files are seen whatever the load, and the verdict stays.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> jitter(0.0, 1.0);
    const double step = 2.0 / std::max(1, trials - 1);
    for (int t = 0; t < trials; ++t) {
        op.prepare();
        const double moment = t == 0 ? 0.0 : step * (t - 1 + jitter(random));
        const auto delay = std::chrono::duration_cast<std::chrono::nanoseconds>(duration * moment);
        const pid_t pid = start(op.run);
        const timespec ts{static_cast<time_t>(delay.count() / 1000000000), static_cast<long>(delay.count() % 1000000000)};
        nanosleep(&ts, nullptr);
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);

        const Snapshot now = snapshot(op.files);
        bool allOld = true, allNew = true;
        for (std::size_t i = 0; i < op.files.size(); ++i) {
            const bool isOld = now.exists[i] == before.exists[i] && now.bytes[i] == before.bytes[i];
            const bool isNew = now.exists[i] == after.exists[i] && now.bytes[i] == after.bytes[i];
            allOld = allOld && isOld;
            allNew = allNew && isNew;
            if (!isOld && !isNew)
                report.faults.push_back(op.name + ": " + op.files[i].filename().string() + " is neither old nor new (" +
                                        std::to_string(now.bytes[i].size()) + " bytes) after a kill at " +
                                        std::to_string(std::chrono::duration<double, std::milli>(delay).count()) +
                                        " ms");
        }
        report.oldSeen += allOld;
        report.newSeen += allNew && !allOld;
        ++report.trials;
    }
    return report;
}

int killTrialCount(int fallback) {
    const char* v = std::getenv("VORNEL_KILL_TRIALS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : fallback;
}

}  // namespace vornel::test
