#pragma once
// The bank tool's "import" and "export --format" commands.

#include <ostream>
#include <string>
#include <vector>

namespace vornel {

// Runs `args` (the words after the program name) when they are an import,
// or an export with --format: returns the exit status (0 done, 1 nothing
// imported or an error, 2 a usage error). Returns -1 for any other command.
int runInterchangeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vornel
