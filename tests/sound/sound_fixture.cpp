/*
 * Gives each sound test its own scratch folder, a headless device whose clock stands still, and
 * message boxes that answer themselves. The writers fill that folder with small generated WAV and
 * MIDI files under the names the game asks for. The window variant adds a main window on top,
 * built after the files exist and destroyed before the folder goes.
 */
#include "tests/sound/sound_fixture.h"

#include "platform/headless/headless.h"
#include "sound/sound.h"
#include "support/game_device.h"
#include "support/message_boxes.h"
#include "support/sound_files.h"
#include "window/main_window.h"
#include "window/screen_state.h"

void SoundTest::SetUp() {
    folder_ = std::make_unique<support::ScratchFolder>("sound");
    ASSERT_TRUE(folder_->Made());
    // The clock moves only when a test moves it.
    support::InstallGameDevice(640, 480, 0);
    support::AnswerBoxesWithReturn();
}

void SoundTest::TearDown() {
    // A test may have put in a handler that captures its locals by reference, so none is left
    // behind for the next test.
    headless::SetScriptDryHandler(nullptr);
    folder_.reset();
}

std::vector<char> SoundTest::WavImage(uint32_t ms) {
    const uint32_t rate = 8000;
    // One byte per sample: 120 ms gives 8000 * 120 / 1000 = 960 samples. Multiplying first keeps
    // lengths under a second from becoming zero.
    support::Bytes samples(rate * ms / 1000);
    for (size_t i = 0; i < samples.size(); ++i) {
        // A square wave of 32 samples a period, 250 Hz at this rate, swinging 0x20 either side of
        // the 8-bit midpoint 0x80.
        samples[i] = i % 32 < 16 ? 0xA0 : 0x60;
    }
    const support::Bytes image = support::WavImage(rate, 1, 8, samples);
    return std::vector<char>(image.begin(), image.end());
}

void SoundTest::WriteFile(const std::string& name, const std::vector<char>& bytes) {
    ASSERT_TRUE(support::WriteBytes(name, support::Bytes(bytes.begin(), bytes.end()))) << name;
}

std::vector<char> SoundTest::ReadFile(const std::string& name) {
    const support::Bytes bytes = support::ReadBytes(name);
    return std::vector<char>(bytes.begin(), bytes.end());
}

void SoundTest::WriteWav(const std::string& name, uint32_t ms) {
    WriteFile(name, WavImage(ms));
}

void SoundTest::WriteMidi(const std::string& name) {
    ASSERT_TRUE(support::WriteBytes(name, support::OneNoteMidi())) << name;
}

void SoundTest::WriteAllWavs() {
    // Every length differs, so the time a sound holds the clock tells which file was played.
    WriteWav("squish.wav", 120);
    WriteWav("pop.wav", 50);
    WriteWav("topscore.wav", 900);
    WriteWav("top10.wav", 800);
    WriteWav("waytogo.wav", 700);
    WriteWav("tryagain.wav", 600);
    WriteWav("plyagain.wav", 500);
}

void SoundTest::WriteAllSongs() {
    for (const char* song : songFiles) {
        WriteMidi(song);
    }
}

void SoundWindowTest::SetUp() {
    SoundTest::SetUp();
    // Building the window reports a missing squish.wav or pop.wav in a message box, which would
    // upset tests that count boxes.
    WriteAllWavs();
    window_ = std::make_unique<TMyWindow>(nullptr, "Wendora");
}

void SoundWindowTest::TearDown() {
    window_.reset();
    SoundTest::TearDown();
}
