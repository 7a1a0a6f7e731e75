#pragma once

#include <string>

#include "BankSource.h"

namespace vornel {

// The bank as JSON: {"count": N, "themes": [9 names], "records": [...]}
// with texts decoded to UTF-8 and trimmed as readers take them.
std::string dumpJson(const BankContent& bank);
std::string jsonString(const std::string& utf8);

}  // namespace vornel
