/*
 * Builds two multi-track MIDI files in memory from text. Chord names per bar and melody notes are
 * parsed, each part is written as note and controller events at tick positions with 480 ticks per
 * quarter note, and encodeMidiFile joins a tempo track with the instrument tracks. The menu tune
 * derives its clarinet line, piano patterns and bass from the chord list, choosing clarinet notes
 * against the melody, so the chord text and the melody text must cover the same bars. Frère
 * Jacques is one piano voice after a conductor track.
 */
#include "Tunes.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "MidiWriter.h"

namespace vornel::assetgen {

namespace {

constexpr int kPpq = 480;
// Converts a position in quarter notes to rounded ticks; for example, 1.9 quarters gives 912
// ticks.
std::uint32_t ticks(double quarters) { return std::uint32_t(std::lround(quarters * kPpq)); }

struct Chord {
    int root;  // pitch class, C = 0
    bool minor = false;
    bool seventh = false;
    int third() const { return root + (minor ? 3 : 4); }
    // Matches the pitch class against root, third, fifth and, for seventh chords, the minor
    // seventh. The double modulo keeps negative pitches in 0..11.
    bool has(int pitch) const {
        const int pc = ((pitch % 12) + 12) % 12;
        const int r = root % 12;
        return pc == r || pc == third() % 12 || pc == (r + 7) % 12 || (seventh && pc == (r + 10) % 12);
    }
};

Chord parseChord(const std::string& name) {
    Chord c;
    // Only the first character is read as the note letter, turned into a pitch by parsePitch with
    // octave 0 and lowered by 12. Any 'm' anywhere in the name marks minor, and any '7' marks a
    // seventh.
    c.root = parsePitch(name.substr(0, 1) + "0") - 12;
    c.minor = name.find('m') != std::string::npos;
    c.seventh = name.find('7') != std::string::npos;
    return c;
}

// One bar holds one chord, or two (a chord a half bar).
std::vector<std::vector<Chord>> parseChords(const std::vector<std::string>& bars) {
    std::vector<std::vector<Chord>> out;
    for (const auto& bar : bars) {
        std::istringstream in(bar);
        std::vector<Chord> chords;
        std::string name;
        while (in >> name) chords.push_back(parseChord(name));
        out.push_back(chords);
    }
    return out;
}

// The bar index is beat / 4, and the chords of a bar share its four beats evenly; for "Dm G",
// in-bar beat 2.0 picks G. The beat must fall inside the chord list.
const Chord& chordAt(const std::vector<std::vector<Chord>>& bars, double beat) {
    const auto& bar = bars[std::size_t(beat / 4)];
    const double inBar = std::fmod(beat, 4.0);
    return bar[std::size_t(inBar / (4.0 / bar.size()))];
}

// Returns the pitch sounding at beat, with a small tolerance at note edges. During a rest it
// returns the next note, and after the last note it returns 72.
int melodyPitchAt(const std::vector<Note>& melody, double beat) {
    for (const auto& n : melody)
        if (n.start <= beat + 1e-9 && beat < n.start + n.length - 1e-9) return n.pitch;
    for (const auto& n : melody)
        if (n.start > beat) return n.pitch;
    return 72;
}

enum Channel { kFlute = 0, kClarinet = 1, kPiano = 2, kGlock = 3, kBass = 4, kDrums = 9 };

void setUp(MidiTrack& t, int channel, int program, int volume, int pan) {
    // Channel 9 gets no program change. Volume (7), pan (10), reverb and chorus are set at tick 0
    // for every channel.
    if (channel != kDrums) t.program(0, channel, program);
    t.control(0, channel, 7, volume);
    t.control(0, channel, 10, pan);
    t.control(0, channel, 91, 50);  // reverb
    t.control(0, channel, 93, 12);  // chorus
}

}  // namespace

std::vector<std::uint8_t> menuTune() {
    // Two bars of introduction, a tune A of eight bars, a middle part B,
    // and A again with the glockenspiel, slowing down to the final chord.
    const std::vector<std::string> chordText = {"C", "G7",                                        //
                                                "C", "Am", "F",  "G",  "C",  "Am", "Dm G", "C",   // A
                                                "F", "G",  "Em", "Am", "Dm", "G",  "C F",  "G7",  // B
                                                "C", "Am", "F",  "G",  "C",  "Am", "Dm G", "C"};  // A again
    const auto bars = parseChords(chordText);
    const int barCount = int(bars.size());
    const std::string tuneA =
        "E5:q G5:q A5:q G5:q | E5:h C5:h | F5:q A5:q C6:q A5:q | G5:h. r:q | "
        "E5:q G5:q A5:q G5:q | C6:h. B5:q | A5:q F5:q D5:q B4:q | ";
    const std::string tuneB =
        "A5:e A5:e A5:q C6:q A5:q | G5:q. F5:e D5:h | G5:e G5:e G5:q B5:q G5:q | A5:q. G5:e E5:h | "
        "F5:q A5:q D6:q C6:q | B5:q A5:q G5:h | E5:q G5:q A5:q C6:q | B5:q C6:q D6:h | ";
    const std::string melodyText = "r:w | r:w | " + tuneA + "C5:h. r:q | " + tuneB + tuneA + "C5:w";
    const std::vector<Note> melody = parseMelody(melodyText);

    // chordText has 26 bars, so lastBar is beat 100, where the melody's final C5:w starts. The
    // intro makes A start at 8, B at 40 and the repeat at 72; these offsets must match the bar
    // counts of both texts.
    const double aStart = 8, bStart = 40, a2Start = 72, lastBar = (barCount - 1) * 4.0;

    MidiTrack conductor("Vornel - air du menu");
    conductor.timeSignature(0, 4, 2);
    conductor.tempo(0, 120);
    // The tempo eases to 110 two beats before the last bar, then to 96 on it.
    conductor.tempo(ticks(lastBar - 2), 110);
    conductor.tempo(ticks(lastBar), 96);

    MidiTrack flute("Flute"), clarinet("Clarinette"), piano("Piano"), glock("Glockenspiel"), bass("Basse"),
        drums("Batterie");
    setUp(flute, kFlute, 73, 100, 64);
    setUp(clarinet, kClarinet, 71, 78, 44);
    setUp(piano, kPiano, 0, 84, 84);
    setUp(glock, kGlock, 9, 64, 96);
    setUp(bass, kBass, 32, 96, 60);
    setUp(drums, kDrums, 0, 80, 64);

    // Melody, phrased: a little accent on the beat, notes slightly detached.
    for (const auto& n : melody) {
        const bool onBeat = std::fmod(n.start, 1.0) < 1e-9;
        // Off-beat notes get 80 and on-beat notes 92, with 6 more on a bar's first beat, so
        // downbeats get 98.
        const int velocity = (onBeat ? 92 : 80) + (std::fmod(n.start, 4.0) < 1e-9 ? 6 : 0);
        // Notes last 92% of their written length for a detached feel. The final note is held 4.5
        // beats to ring with the closing chord.
        const double length = n.start >= lastBar ? 4.5 : n.length * 0.92;
        flute.note(ticks(n.start), ticks(length), kFlute, n.pitch, velocity);
        // In the repeated A, the glockenspiel doubles the melody an octave up, cut to at most one
        // beat.
        if (n.start >= a2Start)
            glock.note(ticks(n.start), ticks(std::min(length, 1.0)), kGlock, n.pitch + 12, 44);
    }

    // Counter-melody in half notes from the middle part on: the chord tone
    // nearest the previous one, kept clear of the melody.
    int previous = 64;
    for (double beat = bStart; beat < lastBar; beat += 2) {
        const Chord& chord = chordAt(bars, beat);
        const int above = melodyPitchAt(melody, beat);
        int best = previous, bestCost = 1 << 20;
        // Among chord tones from 57 to 72, the cost is the leap from the previous note. For
        // example, with a previous note of 64 and a melody note of 81, a tone of 65 costs 1, while
        // 69 costs 5 + 4 = 9 for being exactly an octave below.
        for (int p = 57; p <= 72; ++p) {
            if (!chord.has(p)) continue;
            int cost = std::abs(p - previous);
            // Tones less than three semitones below the melody, or above it, cost 10 more.
            if (above - p < 3) cost += 10;
            if ((above - p) % 12 == 0) cost += 4;
            if (cost < bestCost) best = p, bestCost = cost;
        }
        // The clarinet is slightly softer in the repeated A.
        clarinet.note(ticks(beat), ticks(1.9), kClarinet, best, beat < a2Start ? 60 : 54);
        previous = best;
    }
    // The closing E is held for 4.5 beats with the final chord.
    clarinet.note(ticks(lastBar), ticks(4.5), kClarinet, 64, 54);

    // Piano: broken chords in eighths, held with the pedal for each chord.
    for (int bar = 0; bar < barCount - 1; ++bar) {
        const auto& chords = bars[std::size_t(bar)];
        const double span = 4.0 / double(chords.size());
        for (std::size_t c = 0; c < chords.size(); ++c) {
            const Chord& chord = chords[c];
            const double from = bar * 4.0 + double(c) * span;
            // Puts the pattern's lowest note between 43 and 55 for roots 0 to 11 by dropping it an
            // octave above 55.
            int root = 48 + chord.root;  // C3 .. B3
            if (root > 55) root -= 12;
            const int third = root + (chord.minor ? 3 : 4), fifth = root + 7;
            // Eight eighth notes fill a whole bar; a half-bar chord uses only the first four. For
            // seventh chords, the sixth eighth is root + 22, the minor seventh an octave up.
            const int pattern[8] = {root,       fifth,      root + 12,
                                    third + 12, fifth + 12, chord.seventh ? root + 22 : third + 12,
                                    root + 12,  fifth};
            // The sustain pedal (controller 64) goes down at each chord start and up 10 ticks
            // before the chord's span ends, so it is released before the next press.
            piano.control(ticks(from), kPiano, 64, 100);
            // int(span * 2) gives 8 eighths for a whole-bar chord and 4 for a half-bar chord.
            for (int k = 0; k < int(span * 2); ++k) {
                const int velocity = (k == 0 ? 56 : 46) + (k % 2 == 0 ? 4 : 0);
                piano.note(ticks(from + 0.5 * k), ticks(0.5), kPiano, pattern[k], velocity);
            }
            piano.control(ticks(from + span) - 10, kPiano, 64, 0);
        }
    }
    // The final chord, rolled.
    int roll = 0;
    // Seven notes are rolled 40 ticks apart and all held 4.5 beats.
    for (int p : {36, 48, 55, 60, 64, 67, 72})
        piano.note(ticks(lastBar) + 40 * roll++, ticks(4.5), kPiano, p, 60);

    // Bass: root and fifth, walking up to the octave.
    for (int bar = 0; bar < barCount - 1; ++bar) {
        const auto& chords = bars[std::size_t(bar)];
        const double from = bar * 4.0;
        // The bass root is 36 + root, dropped an octave when above 43, which keeps it between 32
        // and 43 for roots 0 to 11.
        auto low = [](const Chord& c) { return 36 + c.root > 43 ? 24 + c.root : 36 + c.root; };
        if (chords.size() == 1) {
            // A one-chord bar plays the root, a short root on beat 2.5, the fifth on beat 3 and
            // the octave on beat 4. Two-chord bars give each root a half bar.
            const int r = low(chords[0]);
            bass.note(ticks(from), ticks(1.4), kBass, r, 88);
            bass.note(ticks(from + 1.5), ticks(0.45), kBass, r, 70);
            bass.note(ticks(from + 2), ticks(0.9), kBass, r + 7, 80);
            bass.note(ticks(from + 3), ticks(0.9), kBass, r + 12, 74);
        } else {
            bass.note(ticks(from), ticks(1.9), kBass, low(chords[0]), 88);
            bass.note(ticks(from + 2), ticks(1.9), kBass, low(chords[1]), 84);
        }
    }
    bass.note(ticks(lastBar), ticks(4.5), kBass, 36, 90);

    // Drums from the tune on: kick, side stick, closed hi-hat.
    for (double beat = aStart; beat < lastBar; beat += 0.5) {
        // Steps run in eighths. Comparing inBar exactly with whole numbers works because multiples
        // of 0.5 are exact in double.
        const double inBar = std::fmod(beat, 4.0);
        const bool onBeat = std::fmod(beat, 1.0) < 1e-9;
        // A hi-hat (42) on every eighth, louder on beats; a kick (36) on beats 1 and 3; a side
        // stick (37) on 2 and 4, louder from B on.
        drums.note(ticks(beat), ticks(0.25), kDrums, 42, onBeat ? 44 : 30);
        if (inBar == 0 || inBar == 2) drums.note(ticks(beat), ticks(0.25), kDrums, 36, 72);
        if (inBar == 1 || inBar == 3)
            drums.note(ticks(beat), ticks(0.25), kDrums, 37, beat >= bStart ? 56 : 48);
    }
    // A crash (49) marks the start of A, the repeat of A and the last bar.
    for (double at : {aStart, a2Start, lastBar}) drums.note(ticks(at), ticks(2), kDrums, 49, 58);
    drums.note(ticks(lastBar), ticks(1), kDrums, 36, 76);

    return encodeMidiFile({conductor, flute, clarinet, piano, glock, bass, drums}, kPpq);
}

std::vector<std::uint8_t> frereJacques() {
    const std::vector<Note> melody = parseMelody(
        "C5:q D5:q E5:q C5:q | C5:q D5:q E5:q C5:q | E5:q F5:q G5:h | E5:q F5:q G5:h | "
        "G5:e A5:e G5:e F5:e E5:q C5:q | G5:e A5:e G5:e F5:e E5:q C5:q | C5:q G4:q C5:h | C5:q G4:q C5:h");
    MidiTrack conductor("Frere Jacques");
    conductor.timeSignature(0, 4, 2);
    conductor.tempo(0, 100);
    MidiTrack voice("Piano");
    voice.program(0, 0, 0);
    voice.control(0, 0, 7, 110);
    voice.control(0, 0, 91, 40);
    for (const auto& n : melody) {
        const int velocity = std::fmod(n.start, 4.0) < 1e-9 ? 96 : 84;
        // Notes last 95% of their written length, with accents on the first beat of each bar.
        voice.note(ticks(n.start), ticks(n.length * 0.95), 0, n.pitch, velocity);
    }
    return encodeMidiFile({conductor, voice}, kPpq);
}

}  // namespace vornel::assetgen
