#pragma once
// What the tips window shows: a first tip drawn at random, then the next
// ones in file order, the first coming again after the last.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Platform.h"
#include "TipsFile.h"

namespace vornel {

class TipsRotation {
public:
    // The tips of "conseils.txt" in `programFolder`, after `ownTips` (tips
    // made from the settings, such as the players' keys), with a first tip
    // drawn; nothing when the file is missing or holds no line.
    static std::optional<TipsRotation> open(const std::filesystem::path& programFolder, Random& random,
                                            const std::vector<std::string>& ownTips = {});
    // `tips` must not be empty. Every tip is equally likely to come first.
    TipsRotation(TipsFile tips, Random& random);

    const std::string& tip() const { return m_tips.tip(m_number); }
    std::size_t tipNumber() const { return m_number; }  // from 1
    std::size_t count() const { return m_tips.count(); }
    // ">>": the next tip in file order, after the last one the first.
    void next();

private:
    TipsFile m_tips;
    std::size_t m_number = 1;
};

}  // namespace vornel
