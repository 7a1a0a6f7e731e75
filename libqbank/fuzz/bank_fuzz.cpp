// A bank file of any content: whole records read as stored, the tail kept,
// and writing what was read gives the same file back.
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "QuestionBank.h"
#include "QuestionRecord.h"
#include "Text.h"

using namespace vornel;

namespace {

// A stored text read back after writing it is the same text, within width.
void checkText(const std::uint8_t* field, std::size_t width) {
    const std::string text = decodeText(field, width);
    VORNEL_FUZZ_CHECK(charCount(text) <= width);
    const Bytes stored = encodeText(text, width);
    VORNEL_FUZZ_CHECK(stored.size() == width);
    VORNEL_FUZZ_CHECK(decodeText(stored) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t kSize = QuestionRecord::kSize;
    const auto file = fuzz::scratchFile("BANK.QZB", data, size);
    auto bank = openBank(file);
    VORNEL_FUZZ_CHECK(bank);
    const std::int64_t count = recordCount(*bank);
    VORNEL_FUZZ_CHECK(count == static_cast<std::int64_t>(size / kSize));

    std::vector<QuestionRecord> records;
    for (std::int64_t n = 1; n <= count; ++n) {
        const QuestionRecord r = readRecord(*bank, n);
        VORNEL_FUZZ_CHECK(std::memcmp(r.bytes.data(), data + (n - 1) * kSize, kSize) == 0);
        records.push_back(r);
        checkText(&r.bytes[QuestionRecord::kQuestion], QuestionRecord::kQuestionWidth);
        for (int i = 0; i < 3; ++i)
            checkText(&r.bytes[QuestionRecord::kReponse + i * QuestionRecord::kReponseWidth],
                      QuestionRecord::kReponseWidth);
        checkText(&r.bytes[QuestionRecord::kExplic], QuestionRecord::kExplicWidth);
        checkText(&r.bytes[QuestionRecord::kAuteur], QuestionRecord::kAuteurWidth);
        checkText(&r.bytes[QuestionRecord::kFileMedia], QuestionRecord::kFileMediaWidth);
        const int correct = r.correctAnswer();
        VORNEL_FUZZ_CHECK(correct >= -1 && correct <= 2);
        VORNEL_FUZZ_CHECK(pictureSize(r.typeMedia()) <= 3);
    }
    // Past the end: the empty record, and the file does not grow.
    VORNEL_FUZZ_CHECK(readRecord(*bank, count + 1) == QuestionRecord{});
    VORNEL_FUZZ_CHECK(bank->file.byteLength() == size);
    const auto tail = bank->file.tail();
    VORNEL_FUZZ_CHECK(tail.size() == size % kSize);
    closeBank(*bank);

    // Written back record by record with its tail: the same bytes.
    const auto copyFile = fuzz::scratchFile("COPY.QZB", nullptr, 0);
    auto copy = openBank(copyFile);
    VORNEL_FUZZ_CHECK(copy);
    for (std::size_t i = 0; i < records.size(); ++i)
        VORNEL_FUZZ_CHECK(writeRecord(*copy, static_cast<std::int64_t>(i + 1), records[i]));
    VORNEL_FUZZ_CHECK(copy->file.writeTail(count, tail));
    VORNEL_FUZZ_CHECK(copy->file.byteLength() == size);
    const auto again = openBank(copyFile);
    for (std::int64_t n = 1; n <= count; ++n) VORNEL_FUZZ_CHECK(readRecord(*again, n) == records[n - 1]);
    VORNEL_FUZZ_CHECK(again->file.tail() == tail);
    return 0;
}
