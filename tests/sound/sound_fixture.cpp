#include "tests/sound/sound_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/headless/headless.h"
#include "resources/game_resources.h"
#include "sound/sound.h"
#include "window/screen_state.h"

namespace {

void PutLittle(std::vector<char>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

void PutText(std::vector<char>& out, const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
        out.push_back(*c);
    }
}

}  // namespace

void SoundTest::SetUp() {
    previousDirectory_ = std::filesystem::current_path().string();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kelvane-sound-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    std::filesystem::current_path(directory_);

    headless::Options options;
    options.tickStep = 0;  // the clock moves only when a test moves it
    headless::Install(options);
    RegisterGameResources();
    // Every message box is answered with Return as soon as it waits for input.
    headless::SetScriptDryHandler([] { headless::Key(VK_RETURN); });

    soundsOn = 1;
    voicesOn = 1;
    currentSong = 0;
    musicPlaying = 0;
    rotateSongs = 0;
    musicStartPending = 1;
    songStartTick = 0;
    titleFlashTick = 0;
    openParams = MCI_OPEN_PARMS{};
    playParams = MCI_PLAY_PARMS{};
    currentScreen = EnterName;
}

void SoundTest::TearDown() {
    headless::SetScriptDryHandler(nullptr);
    std::filesystem::current_path(previousDirectory_);
    std::filesystem::remove_all(directory_);
}

std::vector<char> SoundTest::WavImage(uint32_t ms) {
    const uint32_t rate = 8000;
    const uint32_t dataBytes = rate * ms / 1000;
    std::vector<char> out;
    PutText(out, "RIFF");
    PutLittle(out, 36 + dataBytes, 4);
    PutText(out, "WAVEfmt ");
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);     // PCM
    PutLittle(out, 1, 2);     // mono
    PutLittle(out, rate, 4);  // samples per second
    PutLittle(out, rate, 4);  // bytes per second
    PutLittle(out, 1, 2);     // block align
    PutLittle(out, 8, 2);     // bits per sample
    PutText(out, "data");
    PutLittle(out, dataBytes, 4);
    for (uint32_t i = 0; i < dataBytes; ++i) {
        out.push_back(static_cast<char>(i % 32 < 16 ? 0xA0 : 0x60));
    }
    return out;
}

void SoundTest::WriteFile(const std::string& name, const std::vector<char>& bytes) {
    std::ofstream file(name, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.good()) << name;
}

std::vector<char> SoundTest::ReadFile(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
}

void SoundTest::WriteWav(const std::string& name, uint32_t ms) {
    WriteFile(name, WavImage(ms));
}

void SoundTest::WriteMidi(const std::string& name) {
    std::vector<char> out;
    PutText(out, "MThd");
    const char header[] = {0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
    out.insert(out.end(), std::begin(header), std::end(header));
    PutText(out, "MTrk");
    const char track[] = {0x00, char(0x90), 0x3C, 0x40,       0x60, char(0x80),
                          0x3C, 0x00,       0x00, char(0xFF), 0x2F, 0x00};
    const char length[] = {0, 0, 0, static_cast<char>(sizeof track)};
    out.insert(out.end(), std::begin(length), std::end(length));
    out.insert(out.end(), std::begin(track), std::end(track));
    WriteFile(name, out);
}

void SoundTest::WriteAllWavs() {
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
