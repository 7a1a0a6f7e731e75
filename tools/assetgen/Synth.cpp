/*
 * Implements the signal helpers: silence buffers, a seeded xorshift noise source, second-order
 * filters whose coefficients all come from one shared design step, and functions that add decaying
 * sine partials, mix, measure, scale and fade float signals in place. Filters are made by a
 * factory or retuned, then fed one sample at a time through process, which keeps two state values
 * between calls. addPartial and mixAt extend the destination with zeros when needed, so a sound
 * can be built by layering parts at any start time.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace vornel::assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

Signal silence(double seconds) { return Signal(sampleAt(seconds), 0.0f); }

float Noise::next() { return float(unit() * 2.0 - 1.0); }

// Each call advances the state with three shift-xor steps and divides by 2^32, so the result lies
// in [0, 1). The constructor replaces a zero seed with 1 because a zero state would stay zero
// forever.
double Noise::unit() {
    // xorshift32
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return double(m_state) / 4294967296.0;
}

namespace {
struct Coefs {
    double b0, b1, b2, a1, a2;
};
Coefs design(int kind, double freq, double q) {
    // The frequency is clamped to between 10 Hz and 45% of the sample rate (about 19.8 kHz),
    // keeping the angle below Nyquist; for example, 1000 Hz gives w ≈ 0.1425 rad.
    const double w = 2 * kPi * std::clamp(freq, 10.0, kSampleRate * 0.45) / kSampleRate;
    const double cw = std::cos(w), sw = std::sin(w), alpha = sw / (2 * q);
    // All five coefficients are divided by a0, so the leading denominator term is 1, which process
    // relies on by never multiplying by it.
    const double a0 = 1 + alpha;
    switch (kind) {
        case 0:  // band-pass, 0 dB peak
            return {alpha / a0, 0, -alpha / a0, -2 * cw / a0, (1 - alpha) / a0};
        case 1:  // low-pass
            return {(1 - cw) / 2 / a0, (1 - cw) / a0, (1 - cw) / 2 / a0, -2 * cw / a0, (1 - alpha) / a0};
        default:  // high-pass
            return {(1 + cw) / 2 / a0, -(1 + cw) / a0, (1 + cw) / 2 / a0, -2 * cw / a0, (1 - alpha) / a0};
    }
}
}  // namespace

// Starts from the default pass-through coefficients and zero state, then takes its coefficients
// through retuneBandPass, the same path that sweeps use.
Biquad Biquad::bandPass(double freq, double q) {
    Biquad b;
    b.retuneBandPass(freq, q);
    return b;
}

Biquad Biquad::lowPass(double freq, double q) {
    Biquad b;
    const Coefs c = design(1, freq, q);
    b.m_b0 = c.b0, b.m_b1 = c.b1, b.m_b2 = c.b2, b.m_a1 = c.a1, b.m_a2 = c.a2;
    return b;
}

Biquad Biquad::highPass(double freq, double q) {
    Biquad b;
    const Coefs c = design(2, freq, q);
    b.m_b0 = c.b0, b.m_b1 = c.b1, b.m_b2 = c.b2, b.m_a1 = c.a1, b.m_a2 = c.a2;
    return b;
}

// Only the five coefficients change; m_z1 and m_z2 keep their values, so a sweep continues from
// the filter's current memory.
void Biquad::retuneBandPass(double freq, double q) {
    const Coefs c = design(0, freq, q);
    m_b0 = c.b0, m_b1 = c.b1, m_b2 = c.b2, m_a1 = c.a1, m_a2 = c.a2;
}

// Calls must come in sample order, since each output depends on the two delayed terms kept in
// double precision from earlier calls.
float Biquad::process(float x) {
    // Transposed direct form II.
    const double y = m_b0 * x + m_z1;
    m_z1 = m_b1 * x - m_a1 * y + m_z2;
    m_z2 = m_b2 * x - m_a2 * y;
    return float(y);
}

void addPartial(Signal& s, double start, double freq, double amp, double decay, double attack,
                double length) {
    // A negative length means seven decay times, when exp(-t/decay) has fallen below 0.1%.
    if (length < 0) length = decay * 7;
    const std::size_t from = sampleAt(start), n = sampleAt(length);
    if (s.size() < from + n) s.resize(from + n, 0.0f);
    // The soft cut lasts 10 ms, or a quarter of the length for partials shorter than 40 ms.
    const double tail = std::min(0.01, length / 4);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = timeOf(i);
        double env = amp * std::exp(-t / decay);
        // Raised-cosine ramp from 0 up to 1 across the attack time.
        if (t < attack) env *= 0.5 - 0.5 * std::cos(kPi * t / attack);
        // Across the final tail the envelope is multiplied by a half cosine falling from 1 to 0,
        // so the partial ends near zero instead of stopping abruptly.
        if (t > length - tail) env *= 0.5 + 0.5 * std::cos(kPi * (t - (length - tail)) / tail);
        s[from + i] += float(env * std::sin(2 * kPi * freq * t));
    }
}

void mixAt(Signal& dst, const Signal& src, double start, float gain) {
    const std::size_t from = sampleAt(start);
    if (dst.size() < from + src.size()) dst.resize(from + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[from + i] += gain * src[i];
}

float peakOf(const Signal& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

void normalise(Signal& s, float peak) {
    const float p = peakOf(s);
    // An empty or all-zero signal is left unchanged, which also avoids dividing by zero.
    if (p <= 0) return;
    for (float& v : s) v *= peak / p;
}

void fadeOut(Signal& s, double seconds) {
    // The fade is limited to the signal's length. The gain is 1 at the first faded sample and
    // falls towards 0 without quite reaching it at the last.
    const std::size_t n = std::min(s.size(), sampleAt(seconds));
    for (std::size_t i = 0; i < n; ++i)
        s[s.size() - n + i] *= float(0.5 + 0.5 * std::cos(kPi * double(i) / double(n)));
}

void fadeIn(Signal& s, double seconds) {
    const std::size_t n = std::min(s.size(), sampleAt(seconds));
    // Unlike fadeOut, the gain starts at exactly 0 on the first sample and rises towards 1.
    for (std::size_t i = 0; i < n; ++i) s[i] *= float(0.5 - 0.5 * std::cos(kPi * double(i) / double(n)));
}

double smoothStep(double a, double b, double x) {
    // x is mapped to 0..1 between the edges, clamped, then shaped by 3t² − 2t³; for example, a =
    // 0, b = 2, x = 1 gives t = 0.5 and a result of 0.5.
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

}  // namespace vornel::assetgen
