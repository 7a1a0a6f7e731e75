#include "MidiWriter.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace vornel::assetgen {

namespace {
void putVarLen(std::vector<std::uint8_t>& out, std::uint32_t v) {
    std::uint8_t tmp[5];
    int n = 0;
    tmp[n++] = std::uint8_t(v & 0x7F);
    while (v >>= 7) tmp[n++] = std::uint8_t(0x80 | (v & 0x7F));
    while (n) out.push_back(tmp[--n]);
}
void putBe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(std::uint8_t(v >> (8 * i)));
}
std::uint8_t clamp7(int v) { return std::uint8_t(std::clamp(v, 0, 127)); }
}  // namespace

void MidiTrack::tempo(std::uint32_t tick, double bpm) {
    const auto us = std::uint32_t(std::lround(60e6 / bpm));
    m_events.push_back(
        {tick, 1, {0xFF, 0x51, 0x03, std::uint8_t(us >> 16), std::uint8_t(us >> 8), std::uint8_t(us)}});
}

void MidiTrack::timeSignature(std::uint32_t tick, int numerator, int denominatorPowerOfTwo) {
    m_events.push_back(
        {tick, 1, {0xFF, 0x58, 0x04, std::uint8_t(numerator), std::uint8_t(denominatorPowerOfTwo), 24, 8}});
}

void MidiTrack::program(std::uint32_t tick, int channel, int program) {
    m_events.push_back({tick, 1, {std::uint8_t(0xC0 | (channel & 15)), clamp7(program)}});
}

void MidiTrack::control(std::uint32_t tick, int channel, int controller, int value) {
    m_events.push_back({tick, 1, {std::uint8_t(0xB0 | (channel & 15)), clamp7(controller), clamp7(value)}});
}

void MidiTrack::note(std::uint32_t tick, std::uint32_t length, int channel, int pitch, int velocity) {
    if (length == 0) return;
    m_events.push_back(
        {tick, 2, {std::uint8_t(0x90 | (channel & 15)), clamp7(pitch), clamp7(std::max(1, velocity))}});
    m_events.push_back({tick + length, 0, {std::uint8_t(0x80 | (channel & 15)), clamp7(pitch), 0}});
}

std::uint32_t MidiTrack::lastTick() const {
    std::uint32_t last = 0;
    for (const auto& e : m_events) last = std::max(last, e.tick);
    return last;
}

std::vector<std::uint8_t> MidiTrack::encode() const {
    std::vector<Event> events = m_events;
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<std::uint8_t> body;
    if (!m_name.empty()) {
        body.insert(body.end(), {0x00, 0xFF, 0x03});
        putVarLen(body, std::uint32_t(m_name.size()));
        body.insert(body.end(), m_name.begin(), m_name.end());
    }
    std::uint32_t now = 0;
    for (const auto& e : events) {
        putVarLen(body, e.tick - now);
        now = e.tick;
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
    std::vector<std::uint8_t> out{'M', 'T', 'r', 'k'};
    putBe(out, std::uint32_t(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<std::uint8_t> encodeMidiFile(const std::vector<MidiTrack>& tracks, int ticksPerQuarter) {
    std::vector<std::uint8_t> out{'M', 'T', 'h', 'd'};
    putBe(out, 6, 4);
    putBe(out, 1, 2);
    putBe(out, std::uint32_t(tracks.size()), 2);
    putBe(out, std::uint32_t(ticksPerQuarter), 2);
    for (const auto& t : tracks) {
        const auto chunk = t.encode();
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

int parsePitch(const std::string& name) {
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("pitch: " + name);
    int pc = base[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#')
        ++pc, ++i;
    else if (name[i] == 'b')
        --pc, ++i;
    if (i >= name.size()) throw std::invalid_argument("pitch: " + name);
    const int octave = std::stoi(name.substr(i));
    return 12 * (octave + 1) + pc;
}

std::vector<Note> parseMelody(const std::string& text, double beatsPerBar) {
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string word;
    double now = 0, barStart = 0;
    while (in >> word) {
        if (word == "|") {
            if (beatsPerBar > 0 && std::fabs(now - barStart - beatsPerBar) > 1e-9)
                throw std::invalid_argument("bar of " + std::to_string(now - barStart) +
                                            " beats before beat " + std::to_string(now));
            barStart = now;
            continue;
        }
        const auto colon = word.find(':');
        if (colon == std::string::npos || colon + 1 >= word.size())
            throw std::invalid_argument("note: " + word);
        double length = 0;
        switch (word[colon + 1]) {
            case 'w':
                length = 4;
                break;
            case 'h':
                length = 2;
                break;
            case 'q':
                length = 1;
                break;
            case 'e':
                length = 0.5;
                break;
            case 's':
                length = 0.25;
                break;
            default:
                throw std::invalid_argument("length: " + word);
        }
        if (word.size() > colon + 2 && word[colon + 2] == '.') length *= 1.5;
        const std::string pitch = word.substr(0, colon);
        if (pitch != "r") notes.push_back({parsePitch(pitch), now, length});
        now += length;
    }
    if (beatsPerBar > 0 && now > barStart && std::fabs(now - barStart - beatsPerBar) > 1e-9)
        throw std::invalid_argument("last bar incomplete");
    return notes;
}

}  // namespace vornel::assetgen
