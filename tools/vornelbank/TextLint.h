#pragma once
// Checks of the texts the programs themselves show (captions, messages,
// tips, manual pages): the typography of the delivered banks, plus the
// faults of wording a French reader notices at once.

#include <string>
#include <string_view>
#include <vector>

namespace vornel {

// One text of a program file and the line it starts on.
struct ProgramText {
    int line = 0;
    std::string text;
};

// The texts of a C++ file: its string literals that read as French words
// (adjacent literals joined, escapes decoded). Literals of code (names,
// style sheets, formats, paths) are left out, and so is every literal on a
// line marked "lint-texte: non".
std::vector<ProgramText> textsOfCppSource(std::string_view source);
// The texts of a tips file: every line but the empty ones and comments.
std::vector<ProgramText> textsOfTipsFile(std::string_view source);
// The running text of a manual page: its lines that are not requests, with
// the escapes of fonts and the non-breaking spaces decoded. Examples between
// .nf and .fi, and lines marked "lint-texte: non" (a keyword of a format
// shown as it is typed), are left out.
std::vector<ProgramText> textsOfManPage(std::string_view source);

// The faults of one text, one French description each: the typography of
// the banks (non-breaking spaces before ? ! : ; », inside « », between a
// number and its unit, thousands) except the apostrophe, no space before a
// comma, no double space, "…" for an ellipsis, and a list of words known to
// be misspelt (capitals without accent, missing hyphens, English).
std::vector<std::string> programTextFaults(std::string_view text);

// Reads the files (C++ sources, tips "*.txt*", manual pages "*.1") and
// returns their faults, one line each ("fichier:ligne : « début » : …").
std::vector<std::string> lintProgramTexts(const std::vector<std::string>& paths);

}  // namespace vornel
