/*
 * Free functions over a QuestionBank, whose RecordFile holds fixed records of
 * QuestionRecord::kSize bytes; openBank settles any interrupted commit on the case-resolved name
 * before opening.
 */
#include "QuestionBank.h"

#include "BankFiles.h"
#include "BankLock.h"

namespace vornel {

std::unique_ptr<QuestionBank> openBank(const std::filesystem::path& path) {
    // Done before the open, so the reader sees the bank and catalogue of one commit.
    finishInterruptedCommit(findFileNoCase(path));
    auto bank = std::make_unique<QuestionBank>();
    if (!bank->file.open(path, QuestionRecord::kSize)) return nullptr;
    return bank;
}

std::int64_t recordCount(const QuestionBank& bank) { return bank.file.count(); }

QuestionRecord readRecord(const QuestionBank& bank, std::int64_t n) {
    QuestionRecord r;
    bank.file.readWhole(n, r.bytes.data());
    return r;
}

bool writeRecord(QuestionBank& bank, std::int64_t n, const QuestionRecord& record) {
    return bank.file.write(n, record.bytes.data());
}

void closeBank(QuestionBank& bank) { bank.file.close(); }

ThemeCounts countThemes(const QuestionBank& bank) {
    ThemeCounts c;
    c.total = recordCount(bank);
    // Records run from 1 to the count inclusive.
    for (std::int64_t n = 1; n <= c.total; ++n) {
        const auto t = readRecord(bank, n).theme();
        if (t <= 8) ++c.perTheme[t];
        else ++c.others;
    }
    return c;
}

}  // namespace vornel
