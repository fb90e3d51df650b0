// The hall-of-fame screen: the framed panel with the level, the game's points and the ten places,
// revealed row by row, the game's own row lit up, and the heading that flashes while it is shown.
#include <cstdio>
#include <cstring>

#include "halloffame/halloffame.h"
#include "playfield/random.h"
#include "sound/sound.h"
#include "window/main_window.h"
#include "window/screen_state.h"

namespace {

// Colour numbers of the panel.
constexpr int16_t black = 0;
constexpr int16_t darkBlue = 1;
constexpr int16_t darkRed = 4;
constexpr int16_t lightGrey = 7;
constexpr int16_t blue = 9;
constexpr int16_t grey = 19;

// Columns and lines, relative to the layout origin.
constexpr int16_t panelLeft = 192;
constexpr int16_t nameColumn = 235;
constexpr int16_t scoreColumn = 350;
constexpr int16_t panelRight = 440;
constexpr int16_t panelTop = 34;
constexpr int16_t listTop = 146;
constexpr int16_t panelBottom = 426;
constexpr int16_t firstRowTop = 156;
constexpr int16_t rowPitch = 28;

struct LevelTitle {
    const char* text;
    int16_t left;
};
constexpr LevelTitle levelTitles[3] = {
    {"EASY LEVELS", 255},
    {"MEDIUM LEVELS", 251},
    {"HARD LEVELS", 255},
};

}  // namespace

void TMyWindow::ShowHallOfFame(int16_t difficulty, const char* player, int32_t points) {
    const int16_t x = layoutOriginX;
    const int16_t y = layoutOriginY;
    char number[16];

    SetCaption("How well did you do?    Hit the 'D' key to clear the bottom 5 scores");

    FillBox(x + panelLeft, y + panelTop, x + panelRight, y + listTop, grey);
    FillBox(x + panelLeft, y + listTop, x + panelRight, y + panelBottom, lightGrey);
    DrawFrame(x + 190, y + 32, x + 443, y + 429, darkBlue, 6);
    DrawFrame(x + 187, y + 29, x + 446, y + 431, black, 2);

    WriteText(x + 208, y + 38, 14, 22, blue, grey, "HALL OF FAME");
    if (difficulty >= 0 && difficulty <= 2) {
        const LevelTitle& title = levelTitles[difficulty];
        WriteText(x + title.left, y + 69, 8, 18, blue, grey, title.text);
    }

    // Column bars of the title row, then of the list.
    FillBox(x + nameColumn, y + 121, x + nameColumn + 2, y + 145, darkBlue);
    FillBox(x + scoreColumn, y + 121, x + scoreColumn + 2, y + 145, darkBlue);
    FillBox(x + nameColumn, y + 149, x + nameColumn + 2, y + 425, darkRed);
    FillBox(x + scoreColumn, y + 149, x + scoreColumn + 2, y + 425, darkRed);
    // Band lines across the panel.
    for (int16_t band = 62; band <= listTop; band = static_cast<int16_t>(band + rowPitch)) {
        const auto top = static_cast<int16_t>(y + band);
        FillBox(x + panelLeft, top, x + panelRight, static_cast<int16_t>(top + 2), darkBlue);
    }

    WriteText(x + 243, y + 97, 7, 18, blue, grey, "Your Score:");
    std::snprintf(number, sizeof number, "%ld", static_cast<long>(points));
    WriteText(x + 358, y + 97, 7, 18, blue, grey, number);
    WriteText(x + 196, y + 125, 7, 18, blue, grey, "TOP");
    WriteText(x + 243, y + 125, 7, 18, blue, grey, "NAME");
    WriteText(x + 358, y + 125, 7, 18, blue, grey, "SCORE");

    // A new game ranks above older games with the same score, so the first row that matches is
    // the game's own; only that one is lit.
    bool highlighted = false;
    for (int16_t place = 1; place <= 10; ++place) {
        const ScoreEntry& entry = scoreTable[place - 1];
        const auto top = static_cast<int16_t>(y + firstRowTop + rowPitch * (place - 1));

        WriteText(x + 243, top, 7, 18, darkRed, lightGrey, entry.name);
        std::snprintf(number, sizeof number, "%ld", static_cast<long>(entry.score));
        WriteText(x + 358, top, 7, 18, darkRed, lightGrey, number);
        std::snprintf(number, sizeof number, "%d", place);
        WriteText(x + 206, top, 7, 18, darkRed, lightGrey, number);

        // With sounds on, each row waits for its pop before the next appears.
        PlayEffect(PopEffect, SND_SYNC);

        if (!highlighted && entry.score == points && std::strcmp(entry.name, player) == 0) {
            BlitFilledBox(x + 193, top, x + 439, top + 15, darkRed, NOTSRCERASE);
            PlayVoice(place == 1 ? "topscore.wav" : "top10.wav", SND_SYNC);
            highlighted = true;
        }

        if (place < 10) {
            FillBox(x + 193, top + 16, x + 439, top + 17, darkRed);
        }
    }

    ArmInputGuard();
}

void TMyWindow::FlashHallOfFameTitle() {
    // Any of the twenty colours, the heading's own background among them.
    const int16_t colour = RandomBelow(20);
    WriteText(layoutOriginX + 210, layoutOriginY + 38, 14, 22, colour, grey, "HALL OF FAME");
}
