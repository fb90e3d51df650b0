// The browser device: the page's canvas, its input, clock and sound.
#pragma once

namespace platform {

// Makes the browser device current, with the screen mode the page's size gets.
void StartWebDevice();
// The game has ended: the device goes and the page says so.
void StopWebDevice();

}  // namespace platform
