/*
 * Carries out a GameScript's run of the application and builds the boards that tests play on. The
 * board helpers work on the global playField and take its size as it stands, so the field must be
 * set up before a board is loaded.
 */
#include "game_script.h"

#include "sound/sound.h"

GameScript::GameScript(int screenWidth, int screenHeight, uint32_t tickStep) {
    folder_.CopyAssets();
    support::InstallGameDevice(screenWidth, screenHeight, tickStep);
}

GameScript::~GameScript() = default;

int GameScript::Run() {
    // The music as at program start, whatever a run before this one in the process left.
    musicStartPending = music ? 1 : 0;
    musicPlaying = 0;
    support::HookedApp app(setUp_);
    // Copied in before the run and read back after it, because InitMainWindow may change the
    // value.
    app.nCmdShow = showCommand;
    const int result = steps_.RunWith(app);
    shownWith = app.nCmdShow;
    return result;
}

void StartGame(Difficulty difficulty, uint32_t seed) {
    currentDifficulty = difficulty;
    // Seeding comes before generation, so repeated attempts continue one random sequence until
    // GenerateLevel returns nonzero.
    SeedRandom(seed);
    SetUpField(mainWindow->clientWidth, mainWindow->clientHeight);
    while (GenerateLevel() == 0) {
    }
    currentScreen = Playing;
}

void LoadBoard(const std::vector<std::string>& columns) {
    for (int c = 0; c < playField.columns; ++c) {
        for (int r = 0; r < playField.rows; ++r) {
            // Too few columns or too short a string makes at() throw; '3' - '0' stores 3.
            const char cell = columns.at(c).at(r);
            playField.cells[c][r] = static_cast<int16_t>(cell == '.' ? 0 : cell - '0');
        }
    }
}

void LoadPatternBoard() {
    for (int c = 0; c < playField.columns; ++c) {
        for (int r = 0; r < playField.rows; ++r) {
            // Neighbours differ by 1 across and by 2 down, modulo 5, so no two adjacent cells
            // match.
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
