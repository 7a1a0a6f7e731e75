#pragma once
// Checks of question sources meant for delivery, beyond what the bank format
// needs: the French typography players read, and a level on every question.

#include <string>
#include <string_view>
#include <vector>

namespace vornel {

// One apostrophe (’), a non-breaking space before ? ! : ; » and after «,
// and numbers of five digits or more grouped by thousands with a
// non-breaking space ("10 000"; years and codes starting with 0 are left
// alone), and a non-breaking space between a number and its unit ("42,195 km",
// "17 h", "20 ans"). Returns one French description per fault, empty when clean.
std::vector<std::string> typographyFaults(std::string_view text);

// Reads the source files in order as one bank and returns its faults, one
// line each ("fichier:ligne : …"): a parse error, a question, answer or
// comment breaking the typography, a question without "Niveau:".
std::vector<std::string> lintSources(const std::vector<std::string>& paths);

}  // namespace vornel
