/*
 * Serialises a float signal as a mono 16-bit PCM WAV in one byte vector: a 44-byte little-endian
 * header written by the put helpers, then one clamped and rounded sample for each input value.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>

namespace vornel::assetgen {

namespace {
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void tag(std::vector<std::uint8_t>& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
}
}  // namespace

std::vector<std::uint8_t> encodeWav(const Signal& samples, int sampleRate) {
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> b;
    b.reserve(44 + dataBytes);
    tag(b, "RIFF");
    // The RIFF size counts everything after this field: 4 bytes of "WAVE", 24 for the fmt chunk, 8
    // for the data header, plus the samples.
    put32(b, 36 + dataBytes);
    tag(b, "WAVE");
    tag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, std::uint32_t(sampleRate));
    put32(b, std::uint32_t(sampleRate) * 2);
    put16(b, 2);   // bytes per frame
    put16(b, 16);  // bits per sample
    tag(b, "data");
    put32(b, dataBytes);
    for (float v : samples) {
        // Clamping before scaling by 32767 keeps q within ±32767, so the int16 cast cannot
        // overflow.
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        put16(b, std::uint16_t(std::int16_t(q)));
    }
    return b;
}

}  // namespace vornel::assetgen
