#include "game_script.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

#include "platform/headless/headless.h"
#include "resources/game_resources.h"
#include "sound/sound.h"

namespace {

class ScriptedApp : public TMyApp {
  public:
    explicit ScriptedApp(const std::function<void()>& setUp) : setUp_(setUp) {}
    void InitMainWindow() override {
        TMyApp::InitMainWindow();
        if (setUp_) {
            setUp_();
        }
    }

  private:
    const std::function<void()>& setUp_;
};

}  // namespace

GameScript::GameScript(int screenWidth, int screenHeight, uint32_t tickStep) {
    namespace fs = std::filesystem;
    previousDirectory_ = fs::current_path().string();
    char pattern[] = "/tmp/kelvane-window-XXXXXX";
    directory_ = mkdtemp(pattern);
    const char* source = std::getenv("KELVANE_SOURCE_DIR");
    const fs::path assets = fs::path(source != nullptr ? source : ".") / "assets";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(assets, error)) {
        fs::copy_file(entry.path(), fs::path(directory_) / entry.path().filename(), error);
    }
    fs::current_path(directory_);

    headless::Options options;
    options.screenWidth = screenWidth;
    options.screenHeight = screenHeight;
    options.tickStep = tickStep;
    headless::Install(options);
    RegisterGameResources();
}

GameScript::~GameScript() {
    std::error_code error;
    std::filesystem::current_path(previousDirectory_, error);
    std::filesystem::remove_all(directory_, error);
}

void GameScript::RunDry() {
    while (next_ < steps_.size()) {
        steps_[next_++]();
        if (headless::PendingInput() > 0) {
            return;
        }
    }
    if (!closing_) {
        closing_ = true;
        headless::CloseRequest();
    }
}

int GameScript::Run() {
    headless::SetScriptDryHandler([this] { RunDry(); });
    if (!music) {
        musicStartPending = 0;
    }
    ScriptedApp app(setUp_);
    app.nCmdShow = showCommand;
    const int result = app.Run();
    shownWith = app.nCmdShow;
    headless::SetScriptDryHandler(nullptr);
    return result;
}

uint32_t Rgb(int red, int green, int blue) {
    return static_cast<uint32_t>(red << 16 | green << 8 | blue);
}

uint32_t Pixel(int16_t colourNumber) {
    const ColourEntry& c = colourTable[colourNumber];
    return Rgb(c.red, c.green, c.blue);
}

void StartGame(Difficulty difficulty, uint32_t seed) {
    currentDifficulty = difficulty;
    SeedRandom(seed);
    SetUpField(mainWindow->clientWidth, mainWindow->clientHeight);
    while (GenerateLevel() == 0) {
    }
    currentScreen = Playing;
}

void LoadBoard(const std::vector<std::string>& columns) {
    for (int c = 0; c < playField.columns; ++c) {
        for (int r = 0; r < playField.rows; ++r) {
            const char cell = columns.at(c).at(r);
            playField.cells[c][r] = static_cast<int16_t>(cell == '.' ? 0 : cell - '0');
        }
    }
}

void LoadPatternBoard() {
    for (int c = 0; c < playField.columns; ++c) {
        for (int r = 0; r < playField.rows; ++r) {
            playField.cells[c][r] = static_cast<int16_t>(1 + (c + 2 * r) % 5);
        }
    }
}

int CellCentreX(int c) {
    return playField.left + c * playField.cellWidth + playField.cellWidth / 2;
}

int CellCentreY(int r) {
    return playField.top + r * playField.cellHeight + playField.cellHeight / 2;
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
