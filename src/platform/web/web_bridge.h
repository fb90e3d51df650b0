// The browser page's side of the device (library_kelvane.js): the canvas, the DOM's input queue,
// the clock, waits that hand control back to the browser, Web Audio and the text of the canvas.
#pragma once

#include <cmath>
#include <cstdint>

extern "C" {

// ---- page ----
double kv_now();
// The page's size in CSS pixels, and the canvas's in device pixels (what is drawn on).
void kv_window_size(int* width, int* height, int* canvasWidth, int* canvasHeight);
void kv_set_title(const char* utf8);
// Rows top ... bottom - 1 of the view (0x00RRGGBB pixels, `width` x `height`) reach the page,
// which shows the whole view at (x, y) with w x h device pixels, taking `step` whole device
// pixels a view pixel before a smooth remainder (0: smaller than the view, averaged).
void kv_present(const uint32_t* pixels, int width, int height, int top, int bottom, int x, int y,
                int w, int h, int step);
// Switches the page in or out of full screen.
void kv_toggle_fullscreen();
// The game has ended: the page says so.
void kv_ended();

// ---- input ----
// Takes the next DOM event: kind, position (device pixels of the page), virtual key (a mouse
// button: the DOM's button), modifiers (1 Shift, 2 Ctrl, 4 Alt, 8 a repeated press; a mouse
// button's press: how many presses came in a row at one place) and the UTF-8 text a key typed (up
// to 15 bytes). 0: none.
int kv_next_event(int* kind, int* x, int* y, int* key, int* modifiers, char* text);
// Waits up to `ms` milliseconds (negative: without end) for an event, handing control to the
// browser meanwhile; returns at once when the page is closing.
void kv_wait(int ms);
// Hands control to the browser for a moment (a busy handler lets the page breathe).
void kv_yield();
int kv_closing();

// ---- sound ----
// Plays mono or stereo float samples (interleaved) at `rate`, cutting off what played.
int kv_audio_play(const float* samples, int frames, int channels, int rate);
void kv_audio_stop();

// ---- text ----
// A face ("bold" or "regular") at emX x emY pixels per em: a handle, with its ascent and descent
// in whole pixels.
int kv_font_open(int bold, double emX, double emY, int* ascent, int* descent);
// The advance of one character, in whole pixels.
int kv_font_advance(int font, uint32_t codePoint);
// Draws the UTF-8 text with its characters at the given pen positions into a `width` x `height`
// coverage map (1 where a pixel is ink), with the baseline `ascent` rows down.
void kv_font_render(int font, const char* utf8, const int* penX, int count, uint8_t* coverage,
                    int width, int height);
}

namespace platform::web {

// A moment of the page's clock (kv_now, milliseconds) as the game's 32-bit tick count.
inline uint32_t PageTick(double ms) {
    return static_cast<uint32_t>(std::fmod(ms, 4294967296.0));
}

}  // namespace platform::web
