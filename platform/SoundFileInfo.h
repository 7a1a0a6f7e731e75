#pragma once
// Lengths of sound files, found by reading them: the sound player uses them
// to know how long to wait for a sound whose end the mixer reports late.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace vornel {

// Playing time of a standard MIDI file (formats 0 and 1) in seconds: the
// last event of any track, through the tempo changes. Nothing when the data
// is not a MIDI file or is cut short.
std::optional<double> midiDuration(std::span<const std::uint8_t> data);

// What a MIDI file holds, for checks of the delivered tunes.
struct MidiSummary {
    double seconds = 0;
    int notes = 0;               // note-on events with a velocity
    std::uint16_t channels = 0;  // bit c set when channel c (0..15) plays a note
};
std::optional<MidiSummary> midiSummary(std::span<const std::uint8_t> data);
std::optional<double> midiFileDuration(const std::filesystem::path& file);

// True for the file names the sound player hands to the MIDI synthesiser.
bool isMidiFileName(const std::filesystem::path& file);

}  // namespace vornel
