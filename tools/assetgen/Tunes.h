#pragma once
// The menu tune and the tune of the delivered bank, as MIDI files.

#include <cstdint>
#include <vector>

namespace vornel::assetgen {

// "twinp.mid": an original little tune of ours for the main menu, about 49
// seconds: flute melody, clarinet counter-melody, piano, bass, glockenspiel
// and light drums.
std::vector<std::uint8_t> menuTune();

// "BASE/frere.mid": the melody of the traditional round "Frère Jacques".
std::vector<std::uint8_t> frereJacques();

}  // namespace vornel::assetgen
