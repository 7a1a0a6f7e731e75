#pragma once
// A token bucket: `burst` messages at once, then `perSecond` a second.

#include <algorithm>

#include "ClassMessages.h"

namespace vornel::classroom {

class RateLimiter {
public:
    RateLimiter(int burst, int perSecond)
        : m_burst(burst), m_perSecond(perSecond), m_tokens(burst * 1000.0) {}
    // True when a message at `now` is within the limit (and counts it).
    bool take(Millis now) {
        if (m_last >= 0 && now > m_last)
            m_tokens = std::min(m_burst * 1000.0, m_tokens + double(now - m_last) * m_perSecond);
        m_last = std::max(m_last, now);
        if (m_tokens < 1000.0) return false;
        m_tokens -= 1000.0;
        return true;
    }

private:
    int m_burst, m_perSecond;
    double m_tokens;  // thousandths of a message
    Millis m_last = -1;
};

}  // namespace vornel::classroom
