#include "SoundEffects.h"

#include "BankMedia.h"

#include <cmath>

namespace vornel::assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;

// A burst of filtered noise decaying with time constant `decay`.
Signal noiseBurst(std::uint32_t seed, double length, double decay, Biquad filter, double attack = 0.0005) {
    Noise noise(seed);
    Signal s = silence(length);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        double env = std::exp(-t / decay);
        if (t < attack) env *= t / attack;
        s[i] = filter.process(noise.next()) * float(env);
    }
    return s;
}

// A struck wooden bar: a few inharmonic modes and a click of noise.
Signal woodBlock(double f0, double decay, double length, std::uint32_t seed) {
    Signal s = silence(length);
    addPartial(s, 0, f0, 1.0, decay, 0.0008, length);
    addPartial(s, 0, f0 * 2.76, 0.35, decay * 0.45, 0.0008, length);
    addPartial(s, 0, f0 * 5.40, 0.12, decay * 0.25, 0.0008, length);
    mixAt(s, noiseBurst(seed, 0.01, 0.0015, Biquad::bandPass(f0 * 2.2, 1.5)), 0, 0.5f);
    fadeOut(s, 0.01);
    return s;
}

// A soft tone with a raised-cosine attack and release.
Signal tone(double freq, double length, double attack, double release, double secondHarmonic = 0) {
    Signal s = silence(length);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        s[i] = float(std::sin(2 * kPi * freq * t) + secondHarmonic * std::sin(4 * kPi * freq * t));
    }
    fadeIn(s, attack);
    fadeOut(s, release);
    return s;
}
}  // namespace

Signal keyClick(int variant) {
    // A typewriter-like key, soft: a short tick of bright noise over a
    // little low "thock". The two variants differ in colour and pitch.
    const bool first = variant == 1;
    const double length = 0.045;
    Signal s = noiseBurst(first ? 11 : 23, length, 0.0035, Biquad::bandPass(first ? 3300 : 2500, 1.3));
    Signal thock = silence(length);
    const double f = first ? 190 : 150;
    double phase = 0;
    for (std::size_t i = 0; i < thock.size(); ++i) {
        const double t = timeOf(i);
        phase += 2 * kPi * f * (1 + 0.35 * std::exp(-t / 0.004)) / kSampleRate;
        thock[i] = float(std::sin(phase) * std::exp(-t / 0.009));
    }
    mixAt(s, thock, 0, 0.25f);
    fadeIn(s, 0.0005);
    fadeOut(s, 0.006);
    normalise(s, 0.32f);
    return s;
}

Signal woodTick() {
    Signal s = woodBlock(1760, 0.022, 0.09, 31);
    normalise(s, 0.55f);
    return s;
}

Signal woodTock() {
    Signal s = woodBlock(990, 0.032, 0.11, 37);
    normalise(s, 0.6f);
    return s;
}

Signal pageTurn() {
    // The sheet is lifted (a swelling rustle whose colour rises), then
    // falls flat with a soft flap.
    const double length = 0.6;
    Noise noise(41), grain(43);
    Biquad band = Biquad::bandPass(1200, 0.8);
    Biquad crackleFilter = Biquad::highPass(2200);
    Signal s = silence(length);
    double rustle = 1.0, crackle = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        const double swell = smoothStep(0.0, 0.28, t) * (1 - smoothStep(0.30, 0.46, t));
        band.retuneBandPass(1200 + 2400 * smoothStep(0.0, 0.4, t), 0.8);
        if (i % 490 == 0) rustle = 0.55 + 0.45 * grain.unit();  // paper grain, about 90 a second
        if (grain.unit() < 0.0025 * swell) crackle = 0.8;
        crackle *= 0.985;
        s[i] = float(band.process(noise.next()) * swell * rustle +
                     crackleFilter.process(float(crackle * noise.next())) * 0.6);
    }
    Signal flap = noiseBurst(47, 0.12, 0.022, Biquad::lowPass(700));
    addPartial(flap, 0, 110, 0.5, 0.03, 0.002, 0.12);
    mixAt(s, flap, 0.43, 1.2f);
    fadeOut(s, 0.03);
    normalise(s, 0.6f);
    return s;
}

Signal bell() {
    // A small bell on E6: a few inharmonic partials, the higher ones dying first.
    const double f = 1318.5, length = 1.4;
    Signal s = silence(length);
    addPartial(s, 0, f, 1.0, 0.55, 0.0015, length);
    addPartial(s, 0, f * 2.0, 0.35, 0.35, 0.0015, length);
    addPartial(s, 0, f * 3.01, 0.12, 0.2, 0.0015, length);
    addPartial(s, 0, f * 4.16, 0.08, 0.1, 0.0015, length);
    addPartial(s, 0, f * 5.43, 0.04, 0.07, 0.0015, length);
    mixAt(s, noiseBurst(53, 0.01, 0.002, Biquad::bandPass(5000, 1)), 0, 0.2f);
    fadeOut(s, 0.1);
    normalise(s, 0.55f);
    return s;
}

Signal betBeep() {
    // Short (80 ms): the bet window plays nine of them waiting for each.
    Signal s = tone(1046.5, 0.08, 0.004, 0.025, 0.15);
    normalise(s, 0.35f);
    return s;
}

Signal swordDraw() {
    // A whoosh whose band sweeps up, then the ring of the blade.
    const double length = 0.95;
    Noise noise(61);
    Biquad band = Biquad::bandPass(500, 2.0);
    Signal s = silence(length);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        if (t > 0.3) break;
        band.retuneBandPass(500 * std::pow(9.0, std::min(t / 0.28, 1.0)), 2.0);
        const double env = std::pow(std::sin(kPi * std::min(t / 0.3, 1.0)), 2);
        s[i] = band.process(noise.next()) * float(env);
    }
    Signal ring = silence(length - 0.18);
    const double freqs[] = {2350, 2357, 3520, 4830, 6110, 7480};
    const double amps[] = {0.5, 0.5, 0.35, 0.25, 0.18, 0.12};
    const double decays[] = {0.42, 0.42, 0.3, 0.2, 0.14, 0.1};
    for (int k = 0; k < 6; ++k) addPartial(ring, 0, freqs[k], amps[k], decays[k], 0.003, length - 0.18);
    mixAt(ring, noiseBurst(67, 0.08, 0.02, Biquad::highPass(5000)), 0, 0.6f);
    mixAt(s, ring, 0.18, 0.55f);
    fadeOut(s, 0.08);
    normalise(s, 0.65f);
    return s;
}

Signal lockTurn() {
    // Two clicks of the key, then the bolt: a low thud and a short metallic ring.
    const double length = 0.5;
    Signal s = silence(length);
    auto click = [](std::uint32_t seed, double f1, double f2) {
        Signal c = noiseBurst(seed, 0.05, 0.003, Biquad::bandPass(3000, 1.2));
        addPartial(c, 0, f1, 0.5, 0.012, 0.0005, 0.05);
        addPartial(c, 0, f2, 0.3, 0.009, 0.0005, 0.05);
        return c;
    };
    mixAt(s, click(71, 1900, 3100), 0.0, 0.6f);
    mixAt(s, click(73, 2200, 3500), 0.11, 0.7f);
    Signal bolt = silence(0.25);
    double phase = 0;
    for (std::size_t i = 0; i < bolt.size(); ++i) {
        const double t = timeOf(i);
        phase += 2 * kPi * 95 * (1 + 0.5 * std::exp(-t / 0.01)) / kSampleRate;
        bolt[i] = float(std::sin(phase) * std::exp(-t / 0.07) * std::min(1.0, t / 0.002));
    }
    addPartial(bolt, 0, 820, 0.35, 0.05, 0.001, 0.25);
    addPartial(bolt, 0, 1310, 0.25, 0.04, 0.001, 0.25);
    addPartial(bolt, 0, 2170, 0.15, 0.03, 0.001, 0.25);
    mixAt(bolt, noiseBurst(79, 0.05, 0.008, Biquad::lowPass(1500)), 0, 0.7f);
    mixAt(s, bolt, 0.24, 1.0f);
    fadeOut(s, 0.02);
    normalise(s, 0.6f);
    return s;
}

Signal pureTone440() {
    Signal s = tone(440, 2.0, 0.05, 0.25);
    normalise(s, 0.4f);
    return s;
}

Signal majorScale() {
    // C4 to C5, a note every 0.45 s, with a soft plucked timbre: harmonics
    // that fade the faster the higher they are.
    const int steps[] = {0, 2, 4, 5, 7, 9, 11, 12};
    const double spacing = 0.45, noteLength = 0.62;
    Signal s = silence(spacing * 7 + noteLength + 0.1);
    for (int k = 0; k < 8; ++k) {
        const double f = 261.63 * std::pow(2.0, steps[k] / 12.0);
        Signal note = silence(noteLength);
        for (int h = 1; h <= 6; ++h)
            addPartial(note, 0, f * h, 1.0 / std::pow(h, 1.5), 0.9 / h, 0.005, noteLength);
        fadeOut(note, 0.08);
        mixAt(s, note, 0.05 + k * spacing);
    }
    fadeOut(s, 0.05);
    normalise(s, 0.5f);
    return s;
}

Signal morseSos() {
    // ... --- ... at 700 Hz; a dot lasts one unit of 75 ms, a dash three;
    // one unit between signs, three between letters.
    const double unit = 0.075, f = 700;
    const char* code = "... --- ...";
    double t = 0.1;
    Signal s = silence(0.1);
    for (const char* c = code; *c; ++c) {
        if (*c == ' ') {
            t += 2 * unit;  // with the unit after the last sign: three
            continue;
        }
        const double len = (*c == '.' ? 1 : 3) * unit;
        mixAt(s, tone(f, len, 0.005, 0.005), t);
        t += len + unit;
    }
    s.resize(sampleAt(t + 0.2), 0.0f);
    normalise(s, 0.4f);
    return s;
}

std::vector<NamedSound> allSounds() {
    std::vector<NamedSound> sounds = {
        {"clav1.wav", [] { return keyClick(1); }},
        {"clav2.wav", [] { return keyClick(2); }},
        {"tic2.wav", woodTick},
        {"toc2.wav", woodTock},
        {"Livre.wav", pageTurn},
        {"ding.wav", bell},
        {"beep.wav", betBeep},
        {"sword1.wav", swordDraw},
        {"lock.wav", lockTurn},
        {"BASE/la440.wav", pureTone440},
        {"BASE/gamme.wav", majorScale},
        {"BASE/sos.wav", morseSos},
    };
    for (auto& sound : bankSounds()) sounds.push_back(std::move(sound));
    return sounds;
}

}  // namespace vornel::assetgen
