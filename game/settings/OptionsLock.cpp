/*
 * Reads the master password's record from the game's settings file and decides whether a typed
 * password opens the locked options. A master word found in plain text is turned into a salted
 * record on the first read. The check accepts either the options' own password or a match with
 * that record.
 */
#include "OptionsLock.h"

#include <sstream>

#include "BankFiles.h"
#include "IniFile.h"
#include "PasswordHash.h"
#include "Text.h"

namespace vornel {

std::string loadMasterPasswordRecord(const std::filesystem::path& file) {
    // A settings file is small; a FIFO or a folder in its place reads as none.
    const FileRead r = readFileStart(findFileNoCase(file), 64 * 1024);
    std::istringstream in(r.ok() ? r.bytes : std::string());
    std::string line, section, plainSection, recordSection;
    std::string record, plain;
    bool recordFound = false, plainFound = false;
    // The first line of each key wins, whatever its section, and the section is remembered so the
    // write-back lands beside it. Comment lines and lines with no '=' are skipped, and the key
    // ends at the first '='.
    while (in && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string t = trimSpaces(line);
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            section = trimSpaces(t.substr(1, t.size() - 2));
            continue;
        }
        if (!t.empty() && (t.front() == '#' || t.front() == ';')) continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = trimSpaces(line.substr(0, eq));
        if (key == kMasterPasswordHashKey && !recordFound) {
            recordFound = true;
            record = trimSpaces(line.substr(eq + 1));
            recordSection = section;
        } else if (key == kMasterPasswordKey && !plainFound) {
            plainFound = true;
            plain = trimSpaces(line.substr(eq + 1));
            plainSection = section;
        }
    }
    // With no plain word, the record is returned as read, which may be empty.
    if (plain.empty()) return record;
    record = makePasswordRecord(plain);
    // The record goes where the reader finds it first: over an older one.
    if (writeIniValues(file, recordFound ? recordSection : plainSection, {{kMasterPasswordHashKey, record}}))
        writeIniValues(file, plainSection, {{kMasterPasswordKey, ""}});
    return record;
}

bool optionsProtected(std::string_view passwordCopy) { return !trimSpaces(passwordCopy).empty(); }

// Both sides are trimmed, so " abc " opens the password "abc"; the master record is tried only
// when it is non-empty.
bool passwordOpens(std::string_view entered, std::string_view passwordCopy, std::string_view masterRecord) {
    const std::string typed = trimSpaces(entered);
    if (typed.empty()) return false;
    if (typed == trimSpaces(passwordCopy)) return true;
    return !masterRecord.empty() && passwordRecordMatches(masterRecord, typed);
}

}  // namespace vornel
