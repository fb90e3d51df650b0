#include "screen_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "dialogs/dialogs.h"
#include "platform/headless/headless.h"
#include "playfield/playfield.h"
#include "resources/game_resources.h"
#include "sound/sound.h"
#include "window/main_window.h"
#include "window/screen_state.h"

namespace {

void PutLittle(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// A mono 8-bit 8 kHz WAV image `ms` long.
void WriteWav(const std::string& name, uint32_t ms) {
    const uint32_t rate = 8000;
    const uint32_t dataBytes = rate * ms / 1000;
    std::string out = "RIFF";
    PutLittle(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);
    PutLittle(out, 1, 2);
    PutLittle(out, rate, 4);
    PutLittle(out, rate, 4);
    PutLittle(out, 1, 2);
    PutLittle(out, 8, 2);
    out += "data";
    PutLittle(out, dataBytes, 4);
    out.append(dataBytes, static_cast<char>(0x80));
    std::ofstream(name, std::ios::binary) << out;
}

class ScriptedApp : public TMyApp {
  public:
    explicit ScriptedApp(const HallOfFameGame& game) : game_(game) {}
    void InitMainWindow() override {
        TMyApp::InitMainWindow();
        // Straight to the hall of fame of a game that has just ended, without music.
        musicStartPending = 0;
        soundsOn = game_.soundsOn;
        voicesOn = game_.voicesOn;
        std::strcpy(playerName, game_.player);
        currentDifficulty = static_cast<Difficulty>(game_.difficulty);
        mainWindow->score = game_.score;
        if (game_.recorded) {
            RecordGame(game_.difficulty, game_.player, game_.score);
        }
        for (int i = 0; i < 10 && !game_.recorded; ++i) {
            if (i < static_cast<int>(game_.table.size())) {
                scoreTable[i] = game_.table[i];
            } else {
                scoreTable[i] = ScoreEntry{"xxxx", 0};
            }
        }
        currentScreen = HallOfFame;
    }

  private:
    const HallOfFameGame& game_;
};

}  // namespace

ScreenScript::ScreenScript(int screenWidth, int screenHeight) {
    previous_ = std::filesystem::current_path();
    char pattern[] = "/tmp/kelvane-hof-screen-XXXXXX";
    EXPECT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    std::filesystem::current_path(folder_);
    WriteWav("squish.wav", popMs);
    WriteWav("pop.wav", popMs);
    WriteWav("topscore.wav", voiceMs);
    WriteWav("top10.wav", voiceMs);
    headless::Options options;
    options.screenWidth = screenWidth;
    options.screenHeight = screenHeight;
    options.tickStep = 0;  // the clock moves only with the sounds and the idle loop
    headless::Install(options);
    RegisterGameResources();
}

ScreenScript::~ScreenScript() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
}

void ScreenScript::Run(const HallOfFameGame& game, std::vector<std::function<void()>> steps) {
    size_t next = 0;
    bool closing = false;
    headless::SetScriptDryHandler([&] {
        while (next < steps.size()) {
            steps[next++]();
            if (headless::PendingInput() > 0) {
                return;
            }
        }
        if (!closing) {
            closing = true;
            headless::CloseRequest();
        }
    });
    ScriptedApp app(game);
    EXPECT_EQ(app.Run(), 0);
    headless::SetScriptDryHandler(nullptr);
    EXPECT_EQ(next, steps.size()) << "not every step ran";
}

uint32_t Pixel(int16_t colourNumber) {
    const ColourEntry& c = colourTable[colourNumber];
    return static_cast<uint32_t>(c.red << 16 | c.green << 8 | c.blue);
}

int CountPixels(int x1, int y1, int x2, int y2, uint32_t colour) {
    int count = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            count += headless::ClientPixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}
