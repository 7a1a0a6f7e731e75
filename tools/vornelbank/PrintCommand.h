#pragma once
// The bank tool's "print" command: a paper test of a bank as two PDF
// files, the pupil's sheet and the answer key. Needs no display.

#include <ostream>
#include <string>
#include <vector>

namespace vornel {

// Runs `args` (the words after the program name) when they are a print
// command: returns the exit status (0 done, 1 an error, 2 a usage error).
// Returns -1 for any other command.
int runPrintCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vornel
