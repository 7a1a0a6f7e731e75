#pragma once
// Standard MIDI files (format 1): one track per voice, events placed at
// absolute ticks and written in time order.

#include <cstdint>
#include <string>
#include <vector>

namespace vornel::assetgen {

class MidiTrack {
public:
    explicit MidiTrack(std::string name = {}) : m_name(std::move(name)) {}
    void tempo(std::uint32_t tick, double beatsPerMinute);
    void timeSignature(std::uint32_t tick, int numerator, int denominatorPowerOfTwo);
    void program(std::uint32_t tick, int channel, int program);
    void control(std::uint32_t tick, int channel, int controller, int value);
    void note(std::uint32_t tick, std::uint32_t length, int channel, int pitch, int velocity);
    // The track chunk ("MTrk", length, events, end of track).
    std::vector<std::uint8_t> encode() const;
    std::uint32_t lastTick() const;

private:
    struct Event {
        std::uint32_t tick;
        int order;  // at one tick: note-offs first, then settings, then note-ons
        std::vector<std::uint8_t> bytes;
    };
    std::string m_name;
    std::vector<Event> m_events;
};

std::vector<std::uint8_t> encodeMidiFile(const std::vector<MidiTrack>& tracks, int ticksPerQuarter);

// A melody written as text: "E5:q G5:e. r:h ..." (pitch or "r" for a rest,
// then w h q e s for whole to sixteenth, "." for dotted), turned into
// (pitch, start, length) in quarter notes. "|" separates bars and is
// checked against `beatsPerBar` when it is not zero. Throws on bad text.
struct Note {
    int pitch;      // MIDI number; C4 = 60
    double start;   // in quarter notes
    double length;  // in quarter notes
};
std::vector<Note> parseMelody(const std::string& text, double beatsPerBar = 4);
int parsePitch(const std::string& name);

}  // namespace vornel::assetgen
