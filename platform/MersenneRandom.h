#pragma once

#include <cstdint>
#include <random>

#include "Platform.h"

namespace vornel {

// std::mt19937 behind the Random interface: seeded from std::random_device
// by the programs, from a fixed number in tests.
class MersenneRandom : public Random {
public:
    MersenneRandom() : m_engine(std::random_device{}()) {}
    explicit MersenneRandom(std::uint32_t seed) : m_engine(seed) {}
    int uniform(int lo, int hi) override { return std::uniform_int_distribution<int>(lo, hi)(m_engine); }
    double unit() override { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }

private:
    std::mt19937 m_engine;
};

}  // namespace vornel
