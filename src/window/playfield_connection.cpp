#include "window/playfield_connection.h"

#include "platform/framework.h"
#include "platform/multimedia.h"
#include "playfield/playfield_hooks.h"
#include "window/main_window.h"
#include "window/screen_state.h"
#include "window/other_subsystems.h"

namespace {

class WindowHooks : public PlayFieldHooks {
public:
    void DrawCell(int16_t column, int16_t row) override {
        if (mainWindow != nullptr) {
            mainWindow->DrawCell(column, row);
        }
    }
    // The rules redraw the whole board only for a step of falling blocks. Each such step is held
    // on screen for one display frame, so that the blocks are seen to fall.
    void DrawBoard() override {
        if (mainWindow != nullptr) {
            mainWindow->DrawBoard();
            PresentFrame(true);
        }
    }
    void DrawScore() override {
        if (mainWindow != nullptr) {
            mainWindow->DrawScore();
        }
    }
    void DrawFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour,
                   int16_t penWidth) override {
        if (mainWindow != nullptr) {
            mainWindow->DrawFrame(x1, y1, x2, y2, colour, penWidth);
        }
    }
    void FillOutlinedBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                         int16_t colour) override {
        if (mainWindow != nullptr) {
            mainWindow->FillOutlinedBox(x1, y1, x2, y2, colour);
        }
    }
    bool SoundsOn() override { return soundsOn != 0; }
    void PlaySquish() override {
        if (mainWindow != nullptr) {
            mainWindow->PlayEffect(0, SND_ASYNC);
        }
    }
    uint32_t TickCount() override { return GetTickCount(); }
    bool ScreenIsPlaying() override { return currentScreen == Playing; }
    int16_t Score() override { return mainWindow != nullptr ? mainWindow->score : 0; }
    void SetScore(int16_t score) override {
        if (mainWindow != nullptr) {
            mainWindow->score = score;
        }
    }
};

WindowHooks windowHooks;

}  // namespace

void ConnectPlayField() {
    SetPlayFieldHooks(&windowHooks);
}

void DisconnectPlayField() {
    SetPlayFieldHooks(nullptr);
}
