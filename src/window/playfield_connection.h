// Connects the play field's rules to the main window: its drawing, the squish effect, the clock,
// the screen and the score.
#pragma once

#include <cstdint>

#include "playfield/playfield_hooks.h"

class WindowHooks : public PlayFieldHooks {
  public:
    void DrawCell(int16_t column, int16_t row) override;
    // The rules redraw the whole board only for a step of falling blocks; each such step is held
    // on screen for one display frame, so that the blocks are seen to fall.
    void DrawBoard() override;
    void DrawScore() override;
    void DrawFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour,
                   int16_t penWidth) override;
    void FillOutlinedBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) override;
    bool SoundsOn() override;
    void PlaySquish() override;
    uint32_t TickCount() override;
    void SleepUntil(uint32_t tick) override;
    bool ScreenIsPlaying() override;
    int16_t Score() override;
    void SetScore(int16_t score) override;
};

// Installs the window's hooks (the main window's constructor does), or goes back to the rules'
// own silent defaults.
void ConnectPlayField();
void DisconnectPlayField();
