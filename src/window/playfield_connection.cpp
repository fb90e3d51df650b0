// The window's side of the play field's hooks: drawing, the squish effect, the clock, the
// screen and the score, all through the main window.
#include "window/playfield_connection.h"

#include "platform/platform.h"
#include "sound/sound.h"
#include "window/main_window.h"
#include "window/screen_state.h"

namespace {

// Carries the play field rules' calls to the main window, the screen state, the sound switch and
// the clock. ConnectPlayField hands the rules a pointer to this one static object, which outlives
// any window. With no main window, the drawing calls and the squish do nothing.
WindowHooks windowHooks;

}  // namespace

void WindowHooks::DrawCell(int16_t column, int16_t row) {
    if (mainWindow != nullptr) {
        mainWindow->DrawCell(column, row);
    }
}

void WindowHooks::DrawBoard() {
    if (mainWindow != nullptr) {
        mainWindow->DrawBoard();
        // PaintPlaying calls the window's own DrawBoard instead, so an ordinary repaint does not
        // come through here.
        PresentFrame(true);
    }
}

void WindowHooks::DrawScore() {
    if (mainWindow != nullptr) {
        mainWindow->DrawScore();
    }
}

void WindowHooks::DrawFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour,
                            int16_t penWidth) {
    if (mainWindow != nullptr) {
        mainWindow->DrawFrame(x1, y1, x2, y2, colour, penWidth);
    }
}

void WindowHooks::FillOutlinedBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    if (mainWindow != nullptr) {
        mainWindow->FillOutlinedBox(x1, y1, x2, y2, colour);
    }
}

bool WindowHooks::SoundsOn() {
    return soundsOn != 0;
}

void WindowHooks::PlaySquish() {
    if (mainWindow != nullptr) {
        // Asynchronous, so the rules carry on while the effect sounds.
        mainWindow->PlayEffect(SquishEffect, SND_ASYNC);
    }
}

uint32_t WindowHooks::TickCount() {
    return GetTickCount();
}

void WindowHooks::SleepUntil(uint32_t tick) {
    // Takes a point in time, not a duration, on the TickCount clock: a 50 ms pause is TickCount()
    // + 50.
    SleepUntilTick(tick);
}

bool WindowHooks::ScreenIsPlaying() {
    return currentScreen == Playing;
}

int16_t WindowHooks::Score() {
    // Without a window the score reads 0 and SetScore drops its value.
    return mainWindow != nullptr ? mainWindow->score : 0;
}

void WindowHooks::SetScore(int16_t score) {
    if (mainWindow != nullptr) {
        mainWindow->score = score;
    }
}

void ConnectPlayField() {
    SetPlayFieldHooks(&windowHooks);
}

void DisconnectPlayField() {
    SetPlayFieldHooks(nullptr);
}
