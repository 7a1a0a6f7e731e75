#pragma once
// Small building blocks for the sound effects: a mono signal of floats at
// 44.1 kHz, a repeatable noise source, filters and decaying partials.

#include <cstdint>
#include <vector>

namespace vornel::assetgen {

inline constexpr int kSampleRate = 44100;
using Signal = std::vector<float>;

Signal silence(double seconds);
inline double timeOf(std::size_t i) { return double(i) / kSampleRate; }
inline std::size_t sampleAt(double seconds) {
    return seconds <= 0 ? 0 : std::size_t(seconds * kSampleRate + 0.5);
}

// Repeatable white noise in [-1, 1].
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_state(seed ? seed : 1) {}
    float next();
    // A uniform number in [0, 1).
    double unit();

private:
    std::uint32_t m_state;
};

// Second-order filter (the "cookbook" band-pass, low-pass and high-pass).
class Biquad {
public:
    static Biquad bandPass(double freq, double q);
    static Biquad lowPass(double freq, double q = 0.7071);
    static Biquad highPass(double freq, double q = 0.7071);
    // Moves the centre of a band-pass without clearing its state (sweeps).
    void retuneBandPass(double freq, double q);
    float process(float x);

private:
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_z1 = 0, m_z2 = 0;
};

// Adds sin(2 pi f t) * amp * exp(-t / decay) from `start`, with a short
// raised-cosine attack, for `length` seconds (cut softly at the end).
void addPartial(Signal& s, double start, double freq, double amp, double decay, double attack = 0.002,
                double length = -1);
// Adds `src` into `dst` from `start` seconds, times `gain`; `dst` grows as needed.
void mixAt(Signal& dst, const Signal& src, double start, float gain = 1.0f);

float peakOf(const Signal& s);
// Scales the signal so that its largest sample is `peak`.
void normalise(Signal& s, float peak);
// Raised-cosine fade over the last `seconds`.
void fadeOut(Signal& s, double seconds);
void fadeIn(Signal& s, double seconds);

// Smooth 0..1 step between edges a and b.
double smoothStep(double a, double b, double x);

}  // namespace vornel::assetgen
