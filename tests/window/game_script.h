// Runs the real application on the headless device with a script of steps. Each step runs when the
// input queued so far has been handled (the script ran dry); it may check pixels and state and
// queue more input. After the last step the window is closed, which ends the run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "playfield/playfield.h"
#include "support/game_device.h"
#include "support/pixels.h"
#include "support/scratch_folder.h"
#include "support/script_steps.h"
#include "window/window.h"

// Each script runs in a fresh working directory of its own holding the game's sound and music
// files, so score files from one test never reach another.
class GameScript {
  public:
    explicit GameScript(int screenWidth = 640, int screenHeight = 480, uint32_t tickStep = 1);
    ~GameScript();
    GameScript(const GameScript&) = delete;
    GameScript& operator=(const GameScript&) = delete;

    // Runs after the application has made its main window, before the window is shown.
    void SetUp(std::function<void()> setUp) { setUp_ = std::move(setUp); }
    void Step(std::function<void()> step) { steps_.Add(std::move(step)); }
    // The exit code of Run; every step has run when it returns.
    int Run();
    size_t StepsRun() const { return steps_.StepsRun(); }
    // The application's show command before Run, and what InitMainWindow made of it.
    int showCommand = SW_SHOWNORMAL;
    // Whether the first idle starts the music, as in a real run; the window's own tests leave
    // the sequencer alone.
    bool music = false;
    int shownWith = -1;

  private:
    support::ScratchFolder folder_{"window"};
    std::function<void()> setUp_;
    support::ScriptSteps steps_;
};

// The colour of a colour number as the headless device reports pixels (0x00RRGGBB).
using support::Pixel;
using support::Rgb;

// A game of `difficulty` set up as the difficulty screen does, on the play screen.
void StartGame(Difficulty difficulty, uint32_t seed = 1);

// Fills the current field column by column from `columns`, one string per column, top row first;
// '.' is empty and '1' to '6' a block.
void LoadBoard(const std::vector<std::string>& columns);
// A settled board without lines: 1 + (c + 2r) mod 5.
void LoadPatternBoard();

// Centre of cell (c, r) in client pixels.
int CellCentreX(int c);
int CellCentreY(int r);

// How many pixels in the box (x1..x2, y1..y2 inclusive) have the colour.
using support::CountPixels;
