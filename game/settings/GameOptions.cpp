#include "GameOptions.h"

#include <algorithm>
#include <system_error>

#include "BankFiles.h"
#include "QuestionRecord.h"
#include "RecordFile.h"
#include "Text.h"

namespace vornel {
namespace {
constexpr std::size_t kThemeChosen = 0, kNoSound = 18, kNoMusic = 20, kTimeMode = 22, kBestName = 23,
                      kBestScore = 83, kPassword = 89, kNoBonus = 97, kWelcome = 99, kAnswerDelay = 165,
                      kDefaultBankAt = 167, kNoTips = 179;

void putFlag(std::uint8_t* p, bool value) { writeInt16(p, value ? -1 : 0); }
bool getFlag(const std::uint8_t* p) { return readInt16(p) == -1; }
}  // namespace

std::array<std::uint8_t, GameOptions::kSize> GameOptions::toBytes() const {
    std::array<std::uint8_t, kSize> b{};
    for (int i = 0; i < 9; ++i) putFlag(&b[kThemeChosen + 2 * i], themeChosen[i]);
    putFlag(&b[kNoSound], noSound);
    putFlag(&b[kNoMusic], noMusic);
    b[kTimeMode] = timeMode;
    for (int i = 0; i < 6; ++i) {
        encodeTextInto(bestName[i], &b[kBestName + 10 * i], 10);
        b[kBestScore + i] = bestScore[i];
    }
    encodeTextInto(password, &b[kPassword], 8);
    putFlag(&b[kNoBonus], noBonus);
    encodeTextInto(welcomeText, &b[kWelcome], 66);
    writeInt16(&b[kAnswerDelay], answerDelay);
    encodeTextInto(defaultBank, &b[kDefaultBankAt], 12);
    b[kNoTips] = noTips;
    return b;
}

GameOptions GameOptions::fromBytes(const std::uint8_t* data, std::size_t size) {
    std::array<std::uint8_t, kSize> b{};
    std::copy_n(data, std::min(size, kSize), b.begin());
    GameOptions o;
    for (int i = 0; i < 9; ++i) o.themeChosen[i] = getFlag(&b[kThemeChosen + 2 * i]);
    o.noSound = getFlag(&b[kNoSound]);
    o.noMusic = getFlag(&b[kNoMusic]);
    o.timeMode = b[kTimeMode];
    for (int i = 0; i < 6; ++i) {
        o.bestName[i] = decodeRaw(&b[kBestName + 10 * i], 10);
        o.bestScore[i] = b[kBestScore + i];
    }
    o.password = decodeRaw(&b[kPassword], 8);
    o.noBonus = getFlag(&b[kNoBonus]);
    o.welcomeText = decodeRaw(&b[kWelcome], 66);
    o.answerDelay = readInt16(&b[kAnswerDelay]);
    o.defaultBank = decodeRaw(&b[kDefaultBankAt], 12);
    o.noTips = b[kNoTips];
    return o;
}

GameOptions readOptions(const std::filesystem::path& file) {
    std::array<std::uint8_t, GameOptions::kSize> b{};
    RecordFile f;
    if (f.open(file, GameOptions::kSize)) f.read(1, b.data());
    return GameOptions::fromBytes(b.data(), b.size());
}

bool writeOptions(const GameOptions& options, const std::filesystem::path& file) {
    RecordFile f;
    if (!f.open(file, GameOptions::kSize)) return false;
    const auto b = options.toBytes();
    return f.write(1, b.data()) && f.flush();
}

bool resetOptions(const std::filesystem::path& file) {
    std::error_code ec;
    const auto actual = findFileNoCase(file);
    std::filesystem::remove(actual, ec);
    return !std::filesystem::exists(actual, ec);
}

}  // namespace vornel
