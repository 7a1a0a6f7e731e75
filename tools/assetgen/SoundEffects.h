#pragma once
// The sound effects of the game and the sounds of the delivered bank, made
// from noise and decaying partials.

#include <string>
#include <vector>

#include "Synth.h"

namespace vornel::assetgen {

Signal keyClick(int variant);  // "clav1.wav", "clav2.wav": one per letter typed
Signal woodTick();             // "tic2.wav": the high beat of the jingle
Signal woodTock();             // "toc2.wav": the low beat of the jingle
Signal pageTurn();             // "Livre.wav": a new question
Signal bell();                 // "ding.wav"
Signal betBeep();              // "beep.wav": nine of them in each bet window
Signal swordDraw();            // "sword1.wav": a game starts
Signal lockTurn();             // "lock.wav": leaving the game

Signal pureTone440();  // "BASE/la440.wav"
Signal majorScale();   // "BASE/gamme.wav"
Signal morseSos();     // "BASE/sos.wav"

struct NamedSound {
    std::string file;  // relative to the program folder
    Signal (*make)();
};
// Every sound the generator writes.
std::vector<NamedSound> allSounds();

}  // namespace vornel::assetgen
