#pragma once
// The pictures, tunes and sounds of the CINEMA and INFORMAT banks'
// questions, under their media folders.

#include <cstdint>
#include <string>
#include <vector>

#include "Pictures.h"
#include "SoundEffects.h"

namespace vornel::assetgen {

std::vector<NamedPicture> bankPictures();
std::vector<NamedSound> bankSounds();

struct NamedTune {
    std::string file;  // relative to the program folder
    std::vector<std::uint8_t> (*make)();
};
std::vector<NamedTune> bankTunes();

// The tunes, each the opening of a well-known classical piece.
std::vector<std::uint8_t> zarathustraFanfare();  // R. Strauss, "Ainsi parlait Zarathoustra"
std::vector<std::uint8_t> valkyriesRide();       // Wagner, "La Chevauchée des Walkyries"
std::vector<std::uint8_t> mountainKing();        // Grieg, "Dans l'antre du roi de la montagne"
std::vector<std::uint8_t> entertainerRag();      // Joplin, "The Entertainer"
std::vector<std::uint8_t> williamTellGalop();    // Rossini, the galop of "Guillaume Tell"

Signal projectorRunning();  // "CINEMA/projo.wav": an old film projector
Signal dialUpModem();       // "INFORMAT/modem.wav": a modem dialling and connecting

}  // namespace vornel::assetgen
