// The file writers of the asset generator, checked by reading their output
// back with the readers the programs use (Qt for GIF, SDL_mixer for WAV,
// the sound player's MIDI reader for MIDI).

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "DeliveredFiles.h"
#include "GifWriter.h"
#include "MidiWriter.h"
#include "SoundFileInfo.h"
#include "TempDir.h"
#include "WavWriter.h"

namespace vornel::assetgen {
namespace {

QImage loadGif(const std::vector<std::uint8_t>& bytes) {
    QImage img;
    img.loadFromData(bytes.data(), int(bytes.size()), "GIF");
    return img;
}

TEST(GifWriter, qtReadsBackEveryPixel) {
    // Noise over many colours fills the LZW table several times over (its
    // resets and every code width); a flat picture makes long runs.
    struct Case {
        const char* what;
        int w, h, colours;
        bool noisy;
    };
    const Case cases[] = {{"noise, 256 colours", 317, 211, 256, true},
                          {"noise, 2 colours", 64, 40, 2, true},
                          {"noise, 5 colours (table of 8)", 50, 50, 5, true},
                          {"one colour", 200, 100, 1, false},
                          {"one pixel", 1, 1, 3, true}};
    std::mt19937 rng(5);
    for (const auto& c : cases) {
        IndexedImage image;
        image.width = c.w;
        image.height = c.h;
        for (int k = 0; k < c.colours; ++k) image.palette.push_back(std::uint32_t(rng() & 0xFFFFFF));
        for (int i = 0; i < c.w * c.h; ++i)
            image.pixels.push_back(c.noisy ? std::uint8_t(rng() % unsigned(c.colours)) : std::uint8_t(0));
        const QImage back = loadGif(encodeGif(image));
        ASSERT_EQ(back.size(), QSize(c.w, c.h)) << c.what;
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                wrong +=
                    (back.pixel(x, y) & 0xFFFFFF) != image.palette[image.pixels[std::size_t(y * c.w + x)]];
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

TEST(GifWriter, transparentColourIsTransparent) {
    std::vector<std::uint32_t> argb(40 * 30, 0x00000000);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 30; ++x) argb[std::size_t(y * 40 + x)] = 0xFFFF8000;
    const QImage back = loadGif(encodeGif(quantise(40, 30, argb, 256, true)));
    ASSERT_FALSE(back.isNull());
    EXPECT_TRUE(back.hasAlphaChannel());
    EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0);
    EXPECT_EQ(back.pixel(15, 15), 0xFFFF8000u);
}

TEST(Quantise, keepsFewColoursExactlyAndBoundsMany) {
    std::vector<std::uint32_t> few;
    for (int i = 0; i < 600; ++i)
        few.push_back(0xFF000000u | (i % 3 == 0 ? 0x102030u : i % 3 == 1 ? 0xFFEEDDu : 0x00FF00u));
    const IndexedImage exact = quantise(30, 20, few, 256, false);
    for (std::size_t i = 0; i < few.size(); ++i) ASSERT_EQ(exact.palette[exact.pixels[i]], few[i] & 0xFFFFFF);

    std::vector<std::uint32_t> gradient;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            gradient.push_back(0xFF000000u | std::uint32_t(x * 4) << 16 | std::uint32_t(y * 4) << 8 | 0x80);
    const IndexedImage reduced = quantise(64, 64, gradient, 32, false);
    EXPECT_LE(reduced.palette.size(), 32u);
    int worst = 0;
    for (std::size_t i = 0; i < gradient.size(); ++i) {
        const std::uint32_t a = gradient[i], b = reduced.palette[reduced.pixels[i]];
        worst = std::max({worst, std::abs(int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF)),
                          std::abs(int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF))});
    }
    EXPECT_LT(worst, 40) << "32 colours must cover a 2-D gradient evenly";
}

TEST(WavWriter, sdlDecodesTheSamplesWritten) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0);
    ASSERT_EQ(Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    Signal s;
    for (int i = 0; i < 4410; ++i) s.push_back(float(i % 100) / 50.0f - 1.0f);
    s.push_back(1.7f);  // beyond full scale: clamped
    const auto bytes = encodeWav(s);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    ASSERT_EQ(chunk->alen, s.size() * 2);
    const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    EXPECT_EQ(samples[0], -32767);
    EXPECT_EQ(samples[50], 0);
    EXPECT_EQ(samples[4410], 32767);
    Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_Quit();
}

TEST(MidiWriter, writesWhatTheReaderTimes) {
    MidiTrack conductor;
    conductor.tempo(0, 120);
    conductor.tempo(960, 60);
    MidiTrack voice("voix");
    voice.program(0, 2, 73);
    voice.note(0, 960, 2, 72, 90);    // one second at 120
    voice.note(960, 480, 2, 74, 90);  // then one second at 60
    voice.note(960, 480, 9, 42, 40);
    const auto summary = midiSummary(encodeMidiFile({conductor, voice}, 480));
    ASSERT_TRUE(summary.has_value());
    EXPECT_NEAR(summary->seconds, 2.0, 1e-3);
    EXPECT_EQ(summary->notes, 3);
    EXPECT_EQ(summary->channels, (1u << 2) | (1u << 9));
}

TEST(MelodyText, readsNotesRestsAndDotsAndChecksBars) {
    const auto notes = parseMelody("C4:q. D#4:e r:h | Bb3:w");
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].pitch, 60);
    EXPECT_DOUBLE_EQ(notes[0].length, 1.5);
    EXPECT_EQ(notes[1].pitch, 63);
    EXPECT_DOUBLE_EQ(notes[1].start, 1.5);
    EXPECT_EQ(notes[2].pitch, 58);
    EXPECT_DOUBLE_EQ(notes[2].start, 4.0);
    EXPECT_THROW(parseMelody("C4:q C4:q | C4:w"), std::invalid_argument);  // short first bar
    EXPECT_THROW(parseMelody("C4:w | C4:h"), std::invalid_argument);       // short last bar
    EXPECT_THROW(parseMelody("H4:q"), std::invalid_argument);
}

TEST(Tips, areWindows1252WithCrLf) {
    test::TempDir dir;
    test::writeAll(dir / "src.txt", [] {
        const std::string text = "# comment\n\nÀ vous de jouer !\r\n  Les « PARI » coûtent cher  \nœuvre\n";
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }());
    const auto tips = readTipSource(dir / "src.txt");
    ASSERT_EQ(tips.size(), 3u);
    const auto bytes = encodeTips(tips);
    const std::string expected =
        "\xC0 vous de jouer !\r\nLes \xAB PARI \xBB co\xFBtent cher\r\n\x9C"
        "uvre\r\n";
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
    EXPECT_THROW(encodeTips({"Emoji \xF0\x9F\x98\x80"}), std::runtime_error);
}

}  // namespace
}  // namespace vornel::assetgen
