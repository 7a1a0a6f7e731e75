#pragma once
// The readable text form of a bank: UTF-8, one question per block.
//
//   # a comment line
//   thème 0 = Littérature / B.D.        (a theme name of the catalogue)
//   [thème 0]                           (the theme of the questions below)
//
//   Q: Qui a écrit « Les Misérables » ?
//   R1: Victor Hugo
//   R2: Émile Zola
//   R3: Gustave Flaubert
//   Bonne: 1                            (or the three raw flags: -1 0 0)
//   Explic: Publié en 1862, pendant l'exil de Hugo à Guernesey.
//   Auteur: JD                          (optional)
//   Marque: 1                           (optional, default 0)
//   Media: drapjap.jpg 11               (optional: file name and kind)
//   Niveau: 2                           (optional difficulty 1 to 3; kept
//                                        in the source only, not in the bank)
//
//   octets réservés = 00ff...           (the catalogue's 42 reserved bytes
//                                        297-338 in hex, when not all zero)
//
// "Q:" starts a question; blank lines only separate. In values, "\\" is a
// backslash, "\n" and "\r" are line feed and carriage return.

#include <stdexcept>
#include <string>
#include <vector>

#include "QuestionRecord.h"
#include "ThemeCatalogue.h"

namespace vornel {

struct BankContent {
    ThemeCatalogue catalogue;
    std::vector<QuestionRecord> records;
};

// A key of the source format as messages quote it: « Niveau: ».
std::string quotedKey(const std::string& key);

struct SourceError : std::runtime_error {
    SourceError(const std::string& file, int line, const std::string& what);
    std::string file;
    int line;
};

// Parses one or more source texts (in order) into a bank. Throws
// SourceError naming the file and line of the first fault.
class BankSourceParser {
public:
    void parse(const std::string& text, const std::string& fileName);
    BankContent& content() { return m_content; }
    // The "Niveau:" of each record of content(), 0 where none was given.
    const std::vector<int>& levels() const { return m_levels; }

private:
    BankContent m_content;
    std::vector<int> m_levels;
    int m_theme = 0;
    bool m_inRecord = false;
};

// The source text of a bank; parsing it gives the same records and names.
std::string exportSource(const BankContent& bank);

// The whole content of a regular file given on the command line. Throws
// std::runtime_error with a French message when it is missing, is not a
// file (a folder, a FIFO...) or cannot be read to its end.
std::string readWholeFile(const std::string& path);

// Reads a bank and its catalogue (beside it) without creating anything.
// Throws std::runtime_error when the bank file is missing, is not a file or
// cannot be read; a catalogue that is missing or not a file gives no names.
BankContent loadBank(const std::string& bankPath);
// Writes the bank and its catalogue beside it. Both are written completely
// to temporary files first and only then put in place, so that on any
// failure (more than kMaxRecords questions, a folder in the way, a full
// disk) both stay as they were; throws std::runtime_error then.
void saveBank(const BankContent& bank, const std::string& bankPath);

}  // namespace vornel
