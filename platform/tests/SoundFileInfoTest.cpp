/*
 * Checks the MIDI reading helpers against files built byte by byte here. The helpers write a
 * header chunk and one track chunk per list of events, so each case states its exact tempo,
 * division and delta times. Expected lengths then follow from the ticks: seconds are ticks divided
 * by the division, times microseconds per quarter. File names are checked apart, by their ending
 * only.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "SoundFileInfo.h"

namespace vornel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes ints so that char literals and status bytes can be mixed in one list; each value keeps
// only its low 8 bits.
void append(Bytes& out, std::initializer_list<int> bytes) {
    for (int b : bytes) out.push_back(std::uint8_t(b));
}
// Writes a MIDI variable-length number, 7 bits a byte, most significant first, with the top bit
// set on all but the last byte: 20000 becomes 0x81 0x9C 0x20, since 1*16384 + 28*128 + 32 = 20000.
void appendVarLen(Bytes& out, std::uint32_t v) {
    Bytes tmp{std::uint8_t(v & 0x7F)};
    while (v >>= 7) tmp.insert(tmp.begin(), std::uint8_t(0x80 | (v & 0x7F)));
    out.insert(out.end(), tmp.begin(), tmp.end());
}
// Writes the low `n` bytes of `v`, high first: appendBe(out, 6, 4) gives 00 00 00 06.
void appendBe(Bytes& out, std::uint32_t v, int n) {
    for (int i = n - 1; i >= 0; --i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// Events of one track: a delta time then the event bytes.
struct Event {
    std::uint32_t delta;
    Bytes bytes;
};
// The tempo meta event carries microseconds per quarter note in three bytes, high first; 500000 is
// 120 quarters a minute.
Event tempo(std::uint32_t delta, std::uint32_t usPerQuarter) {
    return {delta,
            {0xFF, 0x51, 0x03, std::uint8_t(usPerQuarter >> 16), std::uint8_t(usPerQuarter >> 8),
             std::uint8_t(usPerQuarter)}};
}
Event endOfTrack(std::uint32_t delta = 0) { return {delta, {0xFF, 0x2F, 0x00}}; }

// The header is 14 bytes: tag, length 6, format, track count, then division at offsets 12 and 13,
// which the SMPTE case below relies on.
Bytes midiFile(int format, int division, const std::vector<std::vector<Event>>& tracks) {
    Bytes out{'M', 'T', 'h', 'd'};
    appendBe(out, 6, 4);
    appendBe(out, format, 2);
    appendBe(out, std::uint32_t(tracks.size()), 2);
    appendBe(out, division, 2);
    for (const auto& track : tracks) {
        // Each body is built first because the chunk's length must be written before it.
        Bytes body;
        for (const auto& e : track) {
            appendVarLen(body, e.delta);
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        }
        append(out, {'M', 'T', 'r', 'k'});
        appendBe(out, std::uint32_t(body.size()), 4);
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

TEST(MidiDuration, followsTempoChangesAcrossTracks) {
    struct Case {
        const char* what;
        Bytes file;
        double seconds;
    };
    // Each case is traced in its ticks: in the tempo change, 480 ticks at 500000 us give 0.5 s and
    // the next 480 at 250000 us give 0.25 s. In the running status case the note ends on the last
    // event, after 480 + 20000 ticks, which is about 21.33 s at 0.5 s a quarter.
    const Case cases[] = {
        {"no tempo event: 120 a minute",
         midiFile(0, 480, {{{0, {0x90, 60, 100}}, {960, {0x80, 60, 0}}, endOfTrack()}}), 1.0},
        {"tempo change half way",
         midiFile(0, 480,
                  {{tempo(0, 500000),
                    {0, {0x90, 60, 100}},
                    tempo(480, 250000),
                    {480, {0x80, 60, 0}},
                    endOfTrack()}}),
         0.5 + 0.25},
        {"tempo track governs the note track",
         midiFile(
             1, 96,
             {{tempo(0, 600000), endOfTrack()}, {{0, {0x90, 60, 100}}, {384, {0x80, 60, 0}}, endOfTrack()}}),
         4 * 0.6},
        {"running status, program change and long delta",
         midiFile(0, 480,
                  {{{0, {0xC0, 73}},
                    {0, {0x90, 60, 100}},
                    {240, {64, 100}},
                    {240, {60, 0}},
                    {20000, {64, 0}},
                    endOfTrack()}}),
         (480 + 20000) / 480.0 * 0.5},
        {"a tempo change after the last note changes nothing",
         midiFile(0, 480, {{{0, {0x90, 60, 100}}, {480, {0x80, 60, 0}}, tempo(0, 2000000), endOfTrack()}}),
         0.5},
        {"system exclusive and text events are skipped",
         midiFile(0, 480,
                  {{{0, {0xF0, 0x03, 0x7E, 0x7F, 0xF7}},
                    {0, {0xFF, 0x03, 0x04, 'T', 'u', 'n', 'e'}},
                    {0, {0x90, 60, 100}},
                    {480, {0x80, 60, 0}},
                    endOfTrack()}}),
         0.5},
    };
    for (const auto& c : cases) {
        const auto d = midiDuration(c.file);
        ASSERT_TRUE(d.has_value()) << c.what;
        EXPECT_NEAR(*d, c.seconds, 1e-9) << c.what;
    }
}

TEST(MidiDuration, refusesWhatIsNotAWholeMidiFile) {
    const Bytes good = midiFile(0, 480, {{{0, {0x90, 60, 100}}, {480, {0x80, 60, 0}}, endOfTrack()}});
    // Dropping the last 5 bytes leaves the track shorter than its declared length.
    Bytes cut(good.begin(), good.end() - 5);
    Bytes smpte = good;
    smpte[12] = 0xE7;  // -25 frames a second
    Bytes riff{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 0, 0, 0, 0};
    // The first event is a bare data byte with no status before it for running status to repeat.
    Bytes runningWithoutStatus = midiFile(0, 480, {{{0, {60, 100}}, endOfTrack()}});
    for (const Bytes& b : {cut, smpte, riff, runningWithoutStatus, Bytes{}})
        EXPECT_FALSE(midiDuration(b).has_value());
}

// The four notes are 60 and 64 on channel 0, 42 on channel 9 and 72 on channel 3. Both tracks end
// at tick 480, which gives 0.5 s at the default tempo.
TEST(MidiSummary, countsSoundingNotesAndTheirChannels) {
    // Note-ons of velocity 0 end a note; running status carries the channel.
    const Bytes file =
        midiFile(1, 480,
                 {{{0, {0x90, 60, 100}}, {240, {64, 100}}, {240, {60, 0}}, {0, {64, 0}}, endOfTrack()},
                  {{0, {0x99, 42, 50}},
                   {0, {0xB3, 7, 100}},
                   {0, {0x93, 72, 80}},
                   {480, {0x89, 42, 0}},
                   {0, {0x83, 72, 0}},
                   endOfTrack()}});
    const auto summary = midiSummary(file);
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(summary->notes, 4);
    // The controller change on channel 3 adds no bit that the note on that channel does not
    // already set.
    EXPECT_EQ(summary->channels, (1u << 0) | (1u << 3) | (1u << 9));
    EXPECT_NEAR(summary->seconds, 0.5, 1e-9);
}

// "mid" alone has no dot before the ending, so it is not taken as a MIDI name.
TEST(MidiFileName, isRecognisedByItsEndingInAnyCase) {
    EXPECT_TRUE(isMidiFileName("twinp.mid"));
    EXPECT_TRUE(isMidiFileName("BASE/FRERE.MID"));
    EXPECT_TRUE(isMidiFileName("chant.midi"));
    EXPECT_FALSE(isMidiFileName("Livre.wav"));
    EXPECT_FALSE(isMidiFileName("mid"));
    EXPECT_FALSE(isMidiFileName("son.mp3"));
}

}  // namespace
}  // namespace vornel
