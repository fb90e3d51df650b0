// The application object and the main window. TMyWindow is the one owner of everything the screens
// share; its members are declared here and defined in the folder of the subsystem they belong to:
// drawing, screens and input in window/, the hall of fame in halloffame/, the effect store and
// IdleAction in sound/, the dialog runners in dialogs/.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// The two preloaded effect images: slot 0 "squish.wav", slot 1 "pop.wav". For each slot the locked
// address of the image and the handle of its movable memory block (addresses first).
struct SoundBuffers {
    void* address[2] = {nullptr, nullptr};
    HGLOBAL handle[2] = {nullptr, nullptr};
};

class TMyApp : public TApplication {
  public:
    TMyApp();
    ~TMyApp() override;
    void InitMainWindow() override;
};

class TMyWindow : public TFrameWindow {
  public:
    TMyWindow(TWindow* parent, const char* caption);
    ~TMyWindow() override;

    // Data members, in this order.
    HBITMAP fillBitmap = nullptr;
    SoundBuffers soundBuffers;
    int16_t score = 0;
    int16_t clientWidth = 0;
    int16_t clientHeight = 0;

    // Framework overrides.
    bool IdleAction(long idleCount) override;               // sound/idle_action.cpp
    std::optional<uint32_t> NextIdleTick() override;        // sound/idle_action.cpp
    void Paint(TDC& dc, bool erase, TRect& rect) override;  // window/paint.cpp

    // Response-table handlers (window/input_handlers.cpp).
    void EvLButtonDown(uint modKeys, TPoint& point);
    void EvLButtonDblClk(uint modKeys, TPoint& point);
    void EvLButtonUp(uint modKeys, TPoint& point);
    void EvRButtonDown(uint modKeys, TPoint& point);
    void EvChar(uint key, uint repeatCount, uint flags);
    void EvKeyDown(uint key, uint repeatCount, uint flags);
    void EvMouseMove(uint modKeys, TPoint& point);

    // Drawing primitives and the play screen (window/drawing_primitives.cpp,
    // window/play_screen.cpp).
    void FillOutlinedBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
    void FillBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
    void DrawFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour,
                   int16_t penWidth);
    void WriteText(int16_t x, int16_t y, int16_t charWidth, int16_t charHeight, int16_t textColour,
                   int16_t backColour, const char* text);
    void BlitFilledBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour, DWORD rop);
    // Copies the named picture unscaled to the layout origin, clientWidth x copyHeight pixels of
    // the window (window/background.cpp).
    void CopyPicture(TDC& dc, const char* name, int16_t copyHeight);
    void DrawBackground(TDC& dc, int16_t copyHeight);
    void DrawCell(int16_t column, int16_t row);
    void DrawBoard();
    void DrawStatusBar();
    void DrawScore();
    void DrawHelp();  // window/help_screen.cpp

    // Screens (window/screens.cpp).
    int AskPlayAgain();
    void FinishGame();

    // Hall of fame (halloffame/hall_of_fame_screen.cpp).
    void ShowHallOfFame(int16_t difficulty, const char* player, int32_t points);
    void FlashHallOfFameTitle();

    // Effect store (sound/effect_store.cpp).
    int LoadSounds();
    void FreeSounds();
    // Plays effect `index` from memory with SND_ASYNC or SND_SYNC, only when soundsOn is set.
    void PlayEffect(int index, UINT mode);

    // Dialog runners (dialogs/).
    void AskPlayerName();
    bool RunDifficultyDialog();
    void RunMusicDialog();
    void RunOptionsDialog();

    DECLARE_RESPONSE_TABLE(TMyWindow);
};

struct WindowPlace {
    // The one main window, set by its constructor (null before and after it lives): the owner of
    // every message box of the game.
    TMyWindow* mainWindow = nullptr;
    // The layout origin: the client position of anything laid out on a 640 x 480 grid and
    // centred.
    int16_t layoutOriginX = 0;
    int16_t layoutOriginY = 0;
};
extern WindowPlace windowPlace;
inline TMyWindow*& mainWindow = windowPlace.mainWindow;
inline int16_t& layoutOriginX = windowPlace.layoutOriginX;
inline int16_t& layoutOriginY = windowPlace.layoutOriginY;

// The main window's handle as the owner of a message box; null while there is no main window.
HWND MessageBoxOwner();

// The bold Arial of every text of the game, characters charHeight x charWidth; the caller deletes
// it (window/drawing_primitives.cpp).
HFONT CreateGameFont(int16_t charHeight, int16_t charWidth);

struct ColourEntry {
    uint8_t red, green, blue;
};
extern const ColourEntry colourTable[20];
