// A main window on the headless device in a fresh temporary directory holding small effect and
// song files, with a script of steps that run whenever a modal loop waits for input.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/headless/headless.h"
#include "support/scratch_folder.h"
#include "window/main_window.h"

// A rectangle in dialog units, as the templates give it.
struct Units {
    int x, y, width, height;
};

// The screen rectangle of a control of `dialog`, given as in its template: the dialog's size and
// the control's rectangle in dialog units (8-point font: 6 x 13 pixels per 4 x 8 units).
TRect ControlRect(const TWindow& dialog, Units dialogSize, Units control);
// How many nearly black pixels the 13 pixels at the left end of a control hold: a check box's or
// radio button's outline and mark, before its text.
int DarkPixelsInMark(const TWindow& dialog, Units dialogSize, Units control);
// Clicks the middle of a control of `dialog`, given as in its template: the dialog's size and the
// control's rectangle in dialog units (8-point font: 6 x 13 pixels per 4 x 8 units).
void ClickControl(const TWindow& dialog, Units dialogSize, Units control);

// Black pixels of the screen within `rect` (screen coordinates, right and bottom excluded): the
// ink of dialog texts, which are drawn in black.
int BlackPixels(const TRect& rect);
// The same within a window's own picture (window coordinates).
int BlackPixels(const TWindow& window, const TRect& rect);
// The ink of `text` drawn alone, uncut, in the bold dialog font with the cell height and average
// character width of a dialog's point size (8 points: 13 x 6, 9 points: 15 x 7).
int TextInk(const std::string& text, int cellHeight, int averageWidth);
// The width of `text` in that font.
int TextWidth(const std::string& text, int cellHeight, int averageWidth);

class DialogFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Installs the headless device with this screen and constructs the main window.
    void Start(int screenWidth = 640, int screenHeight = 480);

    // A step runs when a modal loop finds the script empty; it looks at what is shown and queues
    // the next input. A loop that waits with no step left fails the run.
    void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
    size_t StepsLeft() const { return steps_.size(); }

    // Starts `song` as the music player does, so that it is playing when the dialog opens.
    void PlayAtStart(int16_t song, int16_t rotate);
    void RemoveFile(const char* name);
    // The screen picture, for looking at the dialogs: /tmp/kelvane_<name>.png
    void SavePicture(const std::string& name);
    // Number of sequencer commands so far, to look at the ones a dialog sends.
    static size_t MciMark();
    // The sequencer commands since `mark`, as "open A.MID", "play", "close" (a failed one with
    // "!<code>").
    static std::vector<std::string> MciSince(size_t mark);

    std::unique_ptr<TMyWindow> window_;

  private:
    std::unique_ptr<support::ScratchFolder> folder_;
    std::deque<std::function<void()>> steps_;
};

// A dialog of the game that notes where its set-up placed it and lets a test reach its controls.
template <class Dialog>
class Probe : public Dialog {
  public:
    using Dialog::Dialog;
    void SetupWindow() override {
        Dialog::SetupWindow();
        this->GetWindowRect(placed);
        setUp = true;
    }
    TRect placed;
    bool setUp = false;
};
