// The help screen's text, its key notes and its layouts for the screen widths.
#include "window/help_screen.h"

// Holds the help screen's words and measurements as constant tables, which DrawHelp combines by
// row index. HelpLayoutForWidth picks the layout. The array must fill all kHelpLineCount entries:
// a missing one would be a null pointer, which DrawLine hands to strlen.
const char* const HelpText[kHelpLineCount] = {
    "                                 Kelvane Help",
    "",
    "The object of the game is to remove all the blocks from the",
    "playing field. Do this by swapping blocks so that three blocks",
    "of the same color form a vertical or horizontal line.  When",
    "three blocks form a line, they are removed from the playing",
    "field and any blocks above them drop down. To swap two",
    "blocks just position the mouse over them and click the left",
    "mouse button.",
    "",
    "A bit of strategy - try to make as many swaps as you can near",
    "the bottom of the playing field. This will cause more blocks",
    "from above to fall down - this can set up a chain reaction",
    "with more blocks being removed after the dust settles.",
    "",
    "You start off with 1000 points, each swap you make costs you",
    "points. Try not to make any more swaps than you have to. If",
    "you get stuck and can't remove any more blocks, hit the 'Q'",
    "key to quit - you won't get into the TOP-10 this time!!",
    "",
    "Points -",
    "  Swap two blocks",
    "",
    "Keyboard commands -",
    "  M",
    "  O",
    "  F1",
    "  Q",
};

// The numbers are zero-based HelpText rows: 21 is "Swap two blocks" and 24 to 27 are the four
// keys. Adding or removing a text line above them means renumbering here.
const KeyNote KeyNotes[kKeyNoteCount] = {
    {":-5 points", 21, true},
    {":Music selection.", 24, false},
    {":Options - turn on/off sound effects, voices, and music.", 25, false},
    {":Go to this help screen.", 26, false},
    {":Quit the game.", 27, false},
};

namespace {

// With 28 rows the text ends at 7 + 28 * 15 = 427 here, at 548 for 800 and at 720 for 1024.
constexpr HelpLayout kLayout640 = {15, 10, 20, 200, 62, 7};
constexpr HelpLayout kLayout800 = {19, 12, 38, 265, 85, 16};
constexpr HelpLayout kLayout1024 = {25, 15, 50, 330, 110, 20};
// Widths other than the three screen modes use the sizes of 640, a little lower down.
constexpr HelpLayout kLayoutOther = {15, 10, 20, 200, 62, 15};

}  // namespace

// 640 and 800 must match exactly, while 1024 is a lower bound: 1280 gets kLayout1024, but 900 gets
// kLayoutOther.
HelpLayout HelpLayoutForWidth(int16_t clientWidth) {
    if (clientWidth == 640) {
        return kLayout640;
    }
    if (clientWidth == 800) {
        return kLayout800;
    }
    // Wider screens keep the largest sizes.
    if (clientWidth >= 1024) {
        return kLayout1024;
    }
    return kLayoutOther;
}
