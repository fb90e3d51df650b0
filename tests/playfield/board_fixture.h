#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "playfield/playfield.h"

// A fake window that writes down every call the rules make, in order, and runs a clock that
// moves on by `clockStep` at every reading.
class RecordingHooks : public PlayFieldHooks {
  public:
    std::vector<std::string> events;
    bool soundsOn = true;
    bool playing = true;
    bool recordTicks = true;
    uint32_t clock = 0;
    uint32_t clockStep = 1;
    // With `sleeping`, a sleep is written down and moves the clock on towards its deadline, at
    // most `longestSleep` at a time (a sleep woken early); without, sleeps pass unseen.
    bool sleeping = false;
    uint32_t longestSleep = UINT32_MAX;
    int16_t score = 1000;

    void DrawCell(int16_t column, int16_t row) override;
    void DrawBoard() override;
    void DrawScore() override;
    void DrawFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour,
                   int16_t penWidth) override;
    void FillOutlinedBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) override;
    bool SoundsOn() override { return soundsOn; }
    void PlaySquish() override;
    uint32_t TickCount() override;
    void SleepUntil(uint32_t tick) override;
    bool ScreenIsPlaying() override { return playing; }
    int16_t Score() override { return score; }
    void SetScore(int16_t value) override;

    // The recorded events that start with `prefix`.
    std::vector<std::string> EventsStartingWith(const std::string& prefix) const;
};

// Fresh field, difficulty and recording hooks for every test.
class PlayFieldTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    RecordingHooks hooks;
};

// Lays out a board drawn as text, top row first: '.' is empty, '1' ... '9' a colour. The field
// takes the drawing's size, 4-pixel cells from (0, 0), six colours and no cursor.
void LoadBoard(const std::vector<std::string>& rows);

// The current field drawn the same way.
std::vector<std::string> DrawnBoard();

namespace {

// Table cases that carry a name show it in test listings and failure messages.
template <typename Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace
