// The main window's construction and destruction: layout origin, fill bitmap, effects and the
// play field's hooks.
#include "window/main_window.h"

#include <ctime>

#include "playfield/random.h"
#include "sound/sound.h"
#include "window/game_module.h"
#include "window/playfield_connection.h"

WindowPlace windowPlace;

HWND MessageBoxOwner() {
    return mainWindow != nullptr ? mainWindow->GetHandle() : nullptr;
}

TMyWindow::TMyWindow(TWindow* parent, const char* caption)
    : TFrameWindow(parent, caption, nullptr, false, nullptr) {
    // The window owns every message box of the game, the sound errors below among them, and the
    // rules draw and keep the score through it.
    mainWindow = this;
    ConnectPlayField();

    SeedRandom(static_cast<uint32_t>(time(nullptr)));

    clientWidth = static_cast<int16_t>(GetSystemMetrics(SM_CXFULLSCREEN));
    clientHeight = static_cast<int16_t>(GetSystemMetrics(SM_CYFULLSCREEN) + 1);

    // Signed divisions that truncate toward zero: a client area lower than 480 rows gives a
    // negative origin, and nothing is clamped.
    layoutOriginX = static_cast<int16_t>((clientWidth - 640) / 2);
    layoutOriginY = static_cast<int16_t>((clientHeight - 480) / 2);

    fillBitmap = LoadBitmap(GameInstance(), "GRAY_RECT_1");

    // A missing effect file is reported and leaves its slot empty; the window opens anyway.
    LoadSounds();

    songStartTick = titleFlashTick = GetTickCount();
}

TMyWindow::~TMyWindow() {
    DeleteObject(fillBitmap);
    FreeSounds();
    DisconnectPlayField();
    if (mainWindow == this) {
        mainWindow = nullptr;
    }
}
