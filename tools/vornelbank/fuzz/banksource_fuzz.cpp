// The bank tool's text source of any content. A source that parses exports
// to a source that parses to the same bank and catalogue, byte for byte.
// The same bytes taken as a bank file export to a source that parses, with
// the same texts and values as the bank.
#include <algorithm>
#include <cstring>

#include "BankJson.h"
#include "BankSource.h"
#include "FuzzSupport.h"

using namespace vornel;

namespace {

BankContent parseOrNothing(const std::string& text, bool& ok) {
    BankSourceParser parser;
    try {
        parser.parse(text, "source");
        ok = true;
    } catch (const SourceError&) {
        ok = false;
    }
    return parser.content();
}

bool sameBytes(const BankContent& a, const BankContent& b) {
    if (a.catalogue != b.catalogue || a.records.size() != b.records.size()) return false;
    for (std::size_t i = 0; i < a.records.size(); ++i)
        if (a.records[i] != b.records[i]) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    bool ok = false;
    const BankContent parsed = parseOrNothing(text, ok);
    if (ok) {
        bool again = false;
        const BankContent reparsed = parseOrNothing(exportSource(parsed), again);
        VORNEL_FUZZ_CHECK(again);
        VORNEL_FUZZ_CHECK(sameBytes(parsed, reparsed));
    }

    BankContent bank;
    bank.records.resize(size / QuestionRecord::kSize);
    for (std::size_t i = 0; i < bank.records.size(); ++i)
        std::memcpy(bank.records[i].bytes.data(), data + i * QuestionRecord::kSize, QuestionRecord::kSize);
    std::memcpy(bank.catalogue.bytes.data(), data, std::min(size, ThemeCatalogue::kSize));
    bool exported = false;
    const BankContent fromSource = parseOrNothing(exportSource(bank), exported);
    VORNEL_FUZZ_CHECK(exported);
    VORNEL_FUZZ_CHECK(dumpJson(fromSource) == dumpJson(bank));
    return 0;
}
