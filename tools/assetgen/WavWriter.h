#pragma once
// 16-bit PCM WAV files (mono) from a float signal in [-1, 1].

#include <cstdint>
#include <filesystem>
#include <vector>

#include "Synth.h"

namespace vornel::assetgen {

// The whole file: RIFF header, "fmt " and "data" chunks. Samples beyond
// [-1, 1] are clamped.
std::vector<std::uint8_t> encodeWav(const Signal& samples, int sampleRate = kSampleRate);

}  // namespace vornel::assetgen
