// The program folder as the build laid it out: every sound, tune, picture
// and text file the programs name is there and loads.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "GameOptions.h"
#include "SoundFileInfo.h"
#include "Text.h"

namespace vornel {
namespace {

namespace fs = std::filesystem;

// VORNEL_PROGRAM_DIR, when set and non-empty, overrides the folder compiled in as
// VORNEL_BUILT_PROGRAM_DIR.
fs::path programFolder() {
    const char* dir = std::getenv("VORNEL_PROGRAM_DIR");
    return dir && *dir ? fs::path(dir) : fs::path(VORNEL_BUILT_PROGRAM_DIR);
}

// Reads the whole file as bytes. A missing file gives an empty vector rather than an error, which
// the callers' later checks then catch.
std::vector<std::uint8_t> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Mixer : public ::testing::Test {
protected:
    // Opens audio once for the whole suite with the dummy driver, so the tests run without a sound
    // device. open records whether both SDL and the mixer started, and each test decides from it
    // what to check.
    static void SetUpTestSuite() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Requests 44100 Hz, 16-bit native-endian, mono, with a 1024-sample buffer.
        open = SDL_Init(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) == 0;
    }
    static void TearDownTestSuite() {
        // The mixer is closed only if it was opened; SDL_Quit runs in either case.
        if (open) Mix_CloseAudio();
        SDL_Quit();
    }
    static inline bool open = false;
};

TEST_F(Mixer, soundsDecodeWithFittingLengthsAndNoClipping) {
    ASSERT_TRUE(open) << Mix_GetError();
    struct Case {
        const char* file;
        double minSeconds, maxSeconds;
    };
    // Key clicks come every 50 ms at normal speed, the jingle's beats every
    // 120 ms; nine bet beeps are each waited for within the bet window.
    const Case cases[] = {
        {"clav1.wav", 0.02, 0.05},  {"clav2.wav", 0.02, 0.05}, {"tic2.wav", 0.04, 0.11},
        {"toc2.wav", 0.04, 0.12},   {"beep.wav", 0.04, 0.1},   {"Livre.wav", 0.3, 1.0},
        {"ding.wav", 0.4, 2.0},     {"sword1.wav", 0.4, 1.5},  {"lock.wav", 0.2, 0.8},
        {"BASE/la440.wav", 1.5, 3}, {"BASE/gamme.wav", 3, 6},  {"BASE/sos.wav", 1.5, 3.5},
    };
    std::set<std::vector<std::uint8_t>> distinct;
    for (const auto& c : cases) {
        const fs::path file = programFolder() / c.file;
        ASSERT_TRUE(fs::exists(file)) << file;
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        ASSERT_NE(chunk, nullptr) << c.file << ": " << Mix_GetError();
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        // The length is computed in the mixer's output format at 2 bytes per sample; for example,
        // at 44100 Hz mono, an alen of 4410 bytes is 0.05 s.
        const double seconds = double(chunk->alen) / (freq * channels * 2);
        EXPECT_GE(seconds, c.minSeconds) << c.file;
        EXPECT_LE(seconds, c.maxSeconds) << c.file;
        // Samples are read as int16, matching the AUDIO_S16SYS format requested for the mixer.
        const auto* s = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        const std::size_t n = chunk->alen / 2;
        int peak = 0;
        double energy = 0;
        for (std::size_t i = 0; i < n; ++i) {
            peak = std::max(peak, std::abs(int(s[i])));
            energy += double(s[i]) * s[i];
        }
        // A peak below 32000 of 32767 counts as no clipping. The file must also peak above 6000
        // and have an RMS above 300.
        EXPECT_LT(peak, 32000) << c.file << " clips";
        EXPECT_GT(peak, 6000) << c.file << " is too quiet";
        EXPECT_GT(std::sqrt(energy / double(n)), 300) << c.file << " is nearly silent";
        // The set size equals the number of cases only when no two files decode to identical
        // bytes.
        distinct.insert(std::vector<std::uint8_t>(chunk->abuf, chunk->abuf + chunk->alen));
        Mix_FreeChunk(chunk);
    }
    EXPECT_EQ(distinct.size(), std::size(cases)) << "two sounds are the same";
}

TEST_F(Mixer, tunesOpenAndLastAsIntended) {
    struct Case {
        const char* file;
        double minSeconds, maxSeconds;
        int minVoices;
    };
    const Case cases[] = {{"twinp.mid", 30, 60, 4}, {"BASE/frere.mid", 12, 40, 1}};
    for (const auto& c : cases) {
        const fs::path file = programFolder() / c.file;
        const auto summary = midiSummary(bytesOf(file));
        ASSERT_TRUE(summary.has_value()) << c.file;
        EXPECT_GE(summary->seconds, c.minSeconds) << c.file;
        EXPECT_LE(summary->seconds, c.maxSeconds) << c.file;
        int voices = 0;
        // channels is a bit mask of the MIDI channels used, so counting its set bits among the low
        // 16 gives the number of voices.
        for (int ch = 0; ch < 16; ++ch) voices += (summary->channels >> ch) & 1;
        EXPECT_GE(voices, c.minVoices) << c.file;
        EXPECT_GT(summary->notes, 20) << c.file;
        // Loading through SDL_mixer is tried only when audio opened and sound fonts are
        // configured; otherwise only the parsed summary is checked.
        if (open && Mix_GetSoundFonts()) {
            Mix_Music* music = Mix_LoadMUS(file.c_str());
            EXPECT_NE(music, nullptr) << c.file << ": " << Mix_GetError();
            if (music) Mix_FreeMusic(music);
        }
    }
}

TEST(Pictures, loadWithQtAtTheirSizes) {
    struct Case {
        const char* file;
        const char* format;
        int w, h;  // 0: about 300 × 200
    };
    const Case cases[] = {
        {"imgmain1.jpg", "jpeg", 1024, 768},   {"imgmain2.jpg", "jpeg", 1280, 1024},
        {"imgmain3.jpg", "jpeg", 1600, 1200},  {"bebe150.gif", "gif", 120, 120},
        {"bebe151.gif", "gif", 120, 120},      {"bebe152.gif", "gif", 120, 120},
        {"bebe153.gif", "gif", 120, 120},      {"bebe154.gif", "gif", 120, 120},
        {"bebe155.gif", "gif", 120, 120},      {"etoile.gif", "gif", 64, 64},
        {"surprise.jpg", "jpeg", 220, 220},    {"fondjeu.jpg", "jpeg", 1024, 768},
        {"fondoptions.jpg", "jpeg", 800, 600}, {"fondconseil.jpg", "jpeg", 480, 320},
        {"vornelgame.png", "png", 256, 256},   {"vorneleditor.png", "png", 256, 256},
        {"BASE/anneaux.jpg", "jpeg", 0, 0},    {"BASE/drapjap.jpg", "jpeg", 0, 0},
        {"BASE/drapita.jpg", "jpeg", 0, 0},    {"BASE/drapsue.bmp", "bmp", 0, 0},
        {"BASE/drapgre.jpg", "jpeg", 0, 0},    {"BASE/arcciel.jpg", "jpeg", 0, 0},
    };
    for (const auto& c : cases) {
        const QString file = QString::fromStdString((programFolder() / c.file).string());
        QImageReader reader(file);
        EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.file;
        const QImage img = reader.read();
        ASSERT_FALSE(img.isNull()) << c.file << ": " << reader.errorString().toStdString();
        // A width of 0 means "about 300 by 200", accepted within ±30 in width and ±20 in height.
        if (c.w) {
            EXPECT_EQ(img.size(), QSize(c.w, c.h)) << c.file;
        } else {
            EXPECT_NEAR(img.width(), 300, 30) << c.file;
            EXPECT_NEAR(img.height(), 200, 20) << c.file;
        }
    }
    // Frames of an animation differ; the star and the baby show the menu
    // through their background.
    std::set<QByteArray> frames;
    // The six frames are compared by their ARGB32 pixel bytes, so the set holds six entries only
    // if every frame differs.
    for (int f = 0; f < 6; ++f) {
        const QImage img(
            QString::fromStdString((programFolder() / ("bebe15" + std::to_string(f) + ".gif")).string()));
        frames.insert(
            QByteArray(reinterpret_cast<const char*>(img.convertToFormat(QImage::Format_ARGB32).constBits()),
                       int(img.sizeInBytes())));
        // A transparent top-left pixel shows the frame's background lets the menu show through.
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
    }
    EXPECT_EQ(frames.size(), 6u);
    EXPECT_EQ(qAlpha(QImage(QString::fromStdString((programFolder() / "etoile.gif").string())).pixel(0, 0)),
              0);
}

TEST(Pictures, menuBackgroundsKeepBlackTextReadable) {
    // Relative luminance of (almost) every pixel high enough for a contrast
    // of at least 10:1 with black text.
    for (const char* name : {"imgmain1.jpg", "imgmain2.jpg", "imgmain3.jpg", "fondjeu.jpg", "fondoptions.jpg",
                             "fondconseil.jpg"}) {
        const QImage img(QString::fromStdString((programFolder() / name).string()));
        ASSERT_FALSE(img.isNull()) << name;
        // Converts an 8-bit sRGB channel to linear light before the luminance weights are applied.
        auto linear = [](int c) {
            const double v = c / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        long dark = 0, total = 0;
        for (int y = 0; y < img.height(); y += 3)
            for (int x = 0; x < img.width(); x += 3) {
                const QRgb p = img.pixel(x, y);
                const double l =
                    0.2126 * linear(qRed(p)) + 0.7152 * linear(qGreen(p)) + 0.0722 * linear(qBlue(p));
                // Contrast with black is (L + 0.05) / 0.05, which is below 10 when L < 0.45. Every
                // third pixel in each direction is sampled, and fewer than 1% of samples may be
                // this dark.
                dark += (l + 0.05) / 0.05 < 10.0;
                ++total;
            }
        EXPECT_LT(double(dark) / double(total), 0.01) << name;
    }
}

TEST(Tips, conseilsHoldsThirtyTipsInWindows1252WithCrLf) {
    const auto bytes = bytesOf(programFolder() / "conseils.txt");
    ASSERT_FALSE(bytes.empty());
    int lines = 0;
    bool accented = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t b = bytes[i];
        // Each CR must be followed by an LF. The pair counts as one line, and i skips over the LF.
        if (b == '\r') {
            ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "a CR without LF at byte " << i;
            ++lines;
            ++i;
            continue;
        }
        ASSERT_NE(b, '\n') << "a LF without CR at byte " << i;
        ASSERT_TRUE(b >= 32) << "control byte " << int(b) << " at " << i;
        // These five bytes have no character in Windows-1252.
        for (std::uint8_t undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) ASSERT_NE(b, undefined);
        accented |= b == 0xE9;  // é as one byte
        // 0xC3 followed by a continuation byte (0x80 to 0xBF) is how UTF-8 writes many accented
        // Latin letters, so this catches text that was never converted.
        ASSERT_FALSE(b == 0xC3 && i + 1 < bytes.size() && bytes[i + 1] >= 0x80 && bytes[i + 1] < 0xC0)
            << "UTF-8 at byte " << i;
    }
    // The last line must also end with a line break.
    EXPECT_EQ(bytes.back(), '\n');
    EXPECT_GE(lines, 30);
    EXPECT_TRUE(accented);
}

TEST(Options, deliveredOptionsReadBackAsIntended) {
    const fs::path file = programFolder() / kOptionsFile;
    // The options file has a fixed size, so any other length fails before the fields are read.
    ASSERT_EQ(fs::file_size(file), GameOptions::kSize);
    const GameOptions o = readOptions(file);
    EXPECT_EQ(trimSpaces(o.defaultBank), "BASE.QZB");
    const std::string welcome = trimSpaces(o.welcomeText);
    EXPECT_FALSE(welcome.empty());
    EXPECT_LE(charCount(welcome), 66u);
    EXPECT_EQ(o.answerDelay, 60);
    EXPECT_EQ(o.timeMode, 1);
    EXPECT_EQ(o.noTips, 0);
    EXPECT_FALSE(o.noSound);
    EXPECT_FALSE(o.noMusic);
    EXPECT_FALSE(o.noBonus);
    EXPECT_EQ(trimSpaces(o.password), "");
    // The best-score table is empty.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(trimSpaces(o.bestName[std::size_t(i)]), "") << i;
        EXPECT_EQ(o.bestScore[std::size_t(i)], 0) << i;
    }
}

}  // namespace
}  // namespace vornel
