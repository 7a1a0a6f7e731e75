// The SDL players on a machine without sound: the test runs set
// SDL_AUDIODRIVER=dummy. By default the dummy driver counts as no device
// (everything returns at once); the mixing tests ask to play on it, where
// sounds take their real time.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MidiWriter.h"
#include "Recorders.h"
#include "SdlMusicPlayer.h"
#include "SdlSoundPlayer.h"
#include "TempDir.h"
#include "WavWriter.h"

namespace vornel {
namespace {

using namespace std::chrono;
using test::TempDir;

// A 16-bit mono WAV of a soft 440 Hz tone.
void writeTone(const std::filesystem::path& file, double seconds) {
    const int rate = 22050;
    assetgen::Signal tone(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<float>(0.25 * std::sin(i * 2 * M_PI * 440 / rate));
    test::writeAll(file, assetgen::encodeWav(tone, rate));
}

// A MIDI file of one note lasting `beats` quarter notes at 120 a minute.
void writeNote(const std::filesystem::path& file, int beats) {
    assetgen::MidiTrack track;
    track.program(0, 0, 0);
    track.note(0, 96u * beats, 0, 60, 90);
    test::writeAll(file, assetgen::encodeMidiFile({track}, 96));
}

template <class F>
milliseconds timed(F&& f) {
    const auto start = steady_clock::now();
    f();
    return duration_cast<milliseconds>(steady_clock::now() - start);
}

TEST(SdlSoundPlayerWithoutDevice, everyCallReturnsAtOnce) {
    TempDir dir;
    writeTone(dir / "beep.wav", 2.0);
    writeNote(dir / "air.mid", 8);
    test::writeAll(dir / "bad.wav", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'});
    SdlSoundPlayer sound;
    SdlMusicPlayer music;
    ASSERT_FALSE(sound.audible()) << "the dummy driver must count as no audio device";
    const auto spent = timed([&] {
        for (const char* name : {"beep.wav", "air.mid", "bad.wav", "missing.wav", ""})
            for (bool wait : {true, false}) sound.play((dir / name).string(), wait);
        sound.stop();
        music.setFile((dir / "air.mid").string());
        music.open();
        music.play();
        music.stop();
    });
    EXPECT_LT(spent, milliseconds(1000)) << "the two seconds of beep.wav must not be waited for";
    EXPECT_EQ(sound.lastLength(), milliseconds(0));
    EXPECT_FALSE(sound.playing());
    EXPECT_FALSE(music.isOpen());
}

TEST(RecordingSound, keepsEachCallWithItsWaitingForm) {
    // The logic is tested against this double; it must keep the order and
    // the waiting form of each call.
    test::RecordingSound sound;
    SoundPlayer& player = sound;
    player.play("beep.wav", true);
    player.play("Livre.wav", false);
    player.stop();
    ASSERT_EQ(sound.calls.size(), 2u);
    EXPECT_EQ(sound.files(), (std::vector<std::string>{"beep.wav", "Livre.wav"}));
    EXPECT_TRUE(sound.calls[0].wait);
    EXPECT_FALSE(sound.calls[1].wait);
    EXPECT_EQ(sound.stops, 1);
}

class SdlMixing : public ::testing::Test {
protected:
    void SetUp() override {
        device = SdlAudioDevice::acquire(SdlAudioDevice::DummyDriver::Play);
        if (!device->audible()) GTEST_SKIP() << "SDL could not open even its dummy driver";
        writeTone(dir / "short.wav", 0.3);
        writeTone(dir / "long.wav", 3.0);
    }
    TempDir dir;
    std::shared_ptr<SdlAudioDevice> device;
};

TEST_F(SdlMixing, waitingFormReturnsWhenTheSoundEnds) {
    SdlSoundPlayer sound(device);
    const auto spent = timed([&] { sound.play((dir / "short.wav").string(), true); });
    EXPECT_EQ(sound.lastLength(), milliseconds(300));
    EXPECT_GE(spent, milliseconds(250));
    EXPECT_LT(spent, milliseconds(1500));
    EXPECT_FALSE(sound.playing());
}

TEST_F(SdlMixing, aNewSoundReplacesTheOnePlaying) {
    SdlSoundPlayer sound(device);
    sound.play((dir / "long.wav").string(), false);
    EXPECT_TRUE(sound.playing());
    // Waiting for the short sound must not wait for the long one.
    const auto spent = timed([&] { sound.play((dir / "short.wav").string(), true); });
    EXPECT_LT(spent, milliseconds(1500));
    EXPECT_FALSE(sound.playing());

    // A missing file stops the sound playing and is skipped.
    sound.play((dir / "long.wav").string(), false);
    sound.play((dir / "missing.wav").string(), true);
    EXPECT_FALSE(sound.playing());
    EXPECT_EQ(sound.lastLength(), milliseconds(0));
}

TEST_F(SdlMixing, fileNamesAreFoundWhateverTheirCase) {
    SdlSoundPlayer sound(device);
    sound.play((dir / "SHORT.WAV").string(), false);
    EXPECT_TRUE(sound.playing());
    EXPECT_EQ(sound.lastLength(), milliseconds(300));
}

TEST_F(SdlMixing, unreadableFileIsSkipped) {
    test::writeAll(dir / "bad.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
    SdlSoundPlayer sound(device);
    const auto spent = timed([&] { sound.play((dir / "bad.wav").string(), true); });
    EXPECT_LT(spent, milliseconds(500));
    EXPECT_FALSE(sound.playing());
    EXPECT_EQ(sound.lastLength(), milliseconds(0));
}

TEST_F(SdlMixing, waitingForMidiStopsAtItsLastNote) {
    // The synthesiser reports MIDI music as playing for seconds after its
    // end; the wait must follow the length written in the file instead.
    writeNote(dir / "note.mid", 1);  // half a second
    SdlSoundPlayer sound(device);
    const auto spent = timed([&] { sound.play((dir / "note.mid").string(), true); });
    if (sound.lastLength() == milliseconds(0)) GTEST_SKIP() << "no MIDI synthesiser or sound font";
    EXPECT_EQ(sound.lastLength(), milliseconds(500));
    EXPECT_GE(spent, milliseconds(450));
    EXPECT_LT(spent, milliseconds(2000));
    EXPECT_FALSE(sound.playing());
}

TEST_F(SdlMixing, musicAndMidiSoundsShareOneStream) {
    writeNote(dir / "tune.mid", 40);
    writeNote(dir / "media.mid", 40);
    SdlMusicPlayer music(device);
    SdlSoundPlayer sound(device);
    music.setFile((dir / "TUNE.MID").string());
    music.open();
    if (!music.isOpen()) GTEST_SKIP() << "no MIDI synthesiser or sound font";
    music.play();
    EXPECT_TRUE(music.playing());
    // A WAV sound plays beside the music.
    sound.play((dir / "short.wav").string(), false);
    EXPECT_TRUE(music.playing());
    // A MIDI sound takes the stream; stopping the music then leaves it alone.
    sound.play((dir / "media.mid").string(), false);
    EXPECT_FALSE(music.playing());
    EXPECT_TRUE(sound.playing());
    music.stop();
    EXPECT_TRUE(sound.playing());
    // The music takes it back.
    music.play();
    EXPECT_TRUE(music.playing());
    EXPECT_FALSE(sound.playing());
    music.stop();
    EXPECT_FALSE(music.playing());
}

// The programs' device comes up on a worker thread and is taken over by the
// event loop; what the players are asked before that is done, in order,
// once it is up.
class SdlBackgroundStart : public ::testing::Test {
protected:
    void SetUp() override {
        writeTone(dir / "short.wav", 0.3);
        writeTone(dir / "long.wav", 3.0);
        writeNote(dir / "tune.mid", 40);
        device = SdlAudioDevice::acquireInBackground(SdlAudioDevice::DummyDriver::Play);
    }
    // Runs the event loop until the device is up.
    bool bringUp() {
        const auto deadline = steady_clock::now() + seconds(20);
        while (!device->ready() && steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return device->ready();
    }
    bool channelPlaying() const { return device->audible() && device->mixer().Mix_Playing(-1) > 0; }

    int argc = 1;
    char name[8] = "sdltest";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
    TempDir dir;
    std::shared_ptr<SdlAudioDevice> device;
};

TEST_F(SdlBackgroundStart, commandsGivenBeforeTheDeviceIsUpAreCarriedOutInOrder) {
    SdlSoundPlayer sound(device);
    SdlMusicPlayer music(device);
    ASSERT_FALSE(device->ready()) << "only the event loop takes the device over";
    sound.play((dir / "long.wav").string(), false);
    music.setFile((dir / "tune.mid").string());
    music.open();
    music.play();
    music.setFile((dir / "other.mid").string());  // too late for the open asked for above
    EXPECT_FALSE(sound.playing());
    EXPECT_FALSE(music.isOpen());

    ASSERT_TRUE(bringUp());
    if (!device->audible()) GTEST_SKIP() << "SDL could not open even its dummy driver";
    EXPECT_TRUE(sound.playing());
    EXPECT_EQ(sound.lastLength(), milliseconds(3000));
    if (music.isOpen()) {
        EXPECT_TRUE(music.playing()) << "the tune opened and played once the device was up";
    }
}

TEST_F(SdlBackgroundStart, stopAfterPlayBeforeTheDeviceIsUpLeavesSilence) {
    SdlSoundPlayer sound(device);
    SdlMusicPlayer music(device);
    sound.play((dir / "long.wav").string(), false);
    sound.stop();
    music.setFile((dir / "tune.mid").string());
    music.open();
    music.play();
    music.stop();
    ASSERT_TRUE(bringUp());
    EXPECT_FALSE(sound.playing());
    EXPECT_FALSE(music.playing());
    EXPECT_FALSE(channelPlaying());
}

TEST_F(SdlBackgroundStart, waitingSoundWaitsForTheDeviceThenForItsEnd) {
    SdlSoundPlayer sound(device);
    sound.play((dir / "long.wav").string(), false);
    const auto spent = timed([&] { sound.play((dir / "short.wav").string(), true); });
    EXPECT_TRUE(device->ready());
    if (!device->audible()) GTEST_SKIP() << "SDL could not open even its dummy driver";
    EXPECT_EQ(sound.lastLength(), milliseconds(300));
    EXPECT_GE(spent, milliseconds(250));
    EXPECT_LT(spent, milliseconds(2500)) << "the long sound asked for first is replaced, not waited for";
    EXPECT_FALSE(sound.playing());
}

TEST_F(SdlBackgroundStart, playerGoneBeforeTheDeviceIsUpIsForgotten) {
    {
        SdlSoundPlayer gone(device);
        gone.play((dir / "long.wav").string(), false);
    }
    SdlSoundPlayer sound(device);
    ASSERT_TRUE(bringUp());
    EXPECT_FALSE(channelPlaying()) << "nothing plays for a player that no longer exists";
    sound.play((dir / "short.wav").string(), false);
    EXPECT_EQ(sound.playing(), device->audible());
}

}  // namespace
}  // namespace vornel
