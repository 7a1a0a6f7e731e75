#pragma once
// Kills in the middle of a rewrite of files: the operation runs in a child
// process that is killed (SIGKILL) at a random moment of its run, and each
// file it rewrites must then be byte for byte either the old one or the new
// one. One more operation is one more KillOperation.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vornel::test {

struct KillOperation {
    std::string name;
    // Puts the old files in place; called before every run.
    std::function<void()> prepare;
    // The rewrite; runs in a child process (it may exec another program).
    std::function<void()> run;
    // The files that must each be old or new after a kill.
    std::vector<std::filesystem::path> files;
};

struct KillReport {
    int trials = 0;
    int oldSeen = 0;  // trials after which every file was still the old one
    int newSeen = 0;  // ... already the new one
    std::vector<std::string> faults;  // a file neither old nor new, with when
};

// Runs `op` once to the end to learn its new files and its duration, then
// `trials` times, each killed after a delay: the first at once, the others
// spread evenly up to twice that duration, with a jitter seeded by `seed`.
KillReport killTrials(const KillOperation& op, int trials, std::uint32_t seed);

// The number of trials per operation: VORNEL_KILL_TRIALS when set (for long
// runs by hand), else `fallback`.
int killTrialCount(int fallback);

}  // namespace vornel::test
