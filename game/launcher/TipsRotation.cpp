#include "TipsRotation.h"

#include <cmath>
#include <stdexcept>

#include "BankFiles.h"

namespace vornel {

std::optional<TipsRotation> TipsRotation::open(const std::filesystem::path& programFolder, Random& random,
                                               const std::vector<std::string>& ownTips) {
    TipsFile tips = TipsFile::read(findFileNoCase(programFolder / kTipsFileName));
    if (tips.empty()) return std::nullopt;
    tips.prepend(ownTips);
    return TipsRotation(std::move(tips), random);
}

TipsRotation::TipsRotation(TipsFile tips, Random& random) : m_tips(std::move(tips)) {
    if (m_tips.empty()) throw std::invalid_argument("TipsWindow needs at least one tip");
    const std::size_t count = m_tips.count();
    double r = random.unit();
    if (!(r >= 0.0)) r = 0.0;
    const auto k = static_cast<std::size_t>(std::floor(static_cast<double>(count) * r)) + 1;
    m_number = k < 1 ? 1 : (k > count ? count : k);
}

void TipsRotation::next() { m_number = m_number >= m_tips.count() ? 1 : m_number + 1; }

}  // namespace vornel
