#include "OptionsLock.h"

#include <sstream>

#include "BankFiles.h"
#include "Text.h"

namespace vornel {

std::string readMasterPassword(const std::filesystem::path& file) {
    // A settings file is small; a FIFO or a folder in its place reads as none.
    const FileRead r = readFileStart(findFileNoCase(file), 64 * 1024);
    std::istringstream in(r.ok() ? r.bytes : std::string());
    std::string line;
    const std::string key = kMasterPasswordKey;
    while (in && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (trimSpaces(line.substr(0, eq)) != key) continue;
        return trimSpaces(line.substr(eq + 1));
    }
    return {};
}

bool optionsProtected(std::string_view passwordCopy) { return !trimSpaces(passwordCopy).empty(); }

bool passwordOpens(std::string_view entered, std::string_view passwordCopy, std::string_view master) {
    const std::string typed = trimSpaces(entered);
    if (typed == trimSpaces(passwordCopy)) return true;
    return !master.empty() && typed == master;
}

}  // namespace vornel
