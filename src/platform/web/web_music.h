// The browser's songs: FluidSynth compiled to WebAssembly plays them in an AudioWorklet of the
// page (library_music.js), with the desktop's General MIDI sound font and settings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/multimedia/multimedia.h"

namespace platform::web {

// The AudioOutput's song requests, as the desktop's synthesizer answers them: the load checks at
// once what fails cheaply and goes on in the page; a song asked to play starts once it is loaded
// and the page may sound; a failure found later is given once, by TakeSongFailure or UnloadSong.
MCIERROR LoadWebSong(const std::string& path, double gain);
MCIERROR StartWebSong();
bool WebSongPlaying();
// A song asked to play is heard once it is loaded and the page may sound: until then it waits,
// and then the tick of that moment is given once.
bool WebSongWaiting();
std::optional<uint32_t> TakeWebSongHeard();
MCIERROR TakeWebSongFailure();
MCIERROR UnloadWebSong();

}  // namespace platform::web
