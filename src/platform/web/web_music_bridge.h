// The page's side of the browser's songs (library_music.js).
#pragma once

#include <cstdint>

extern "C" {

// What the page's synthesizer met, as the song requests return it.
enum KvMusicResult {
    kKvMusicOk = 0,
    kKvMusicNoSynthesizer = 1,  // the browser has no AudioWorklet, or FluidSynth did not start
    kKvMusicNoSoundFont = 2,    // the sound font could not be fetched
    kKvMusicFontDamaged = 3,    // FluidSynth refused the sound font
    kKvMusicSongDamaged = 4,    // FluidSynth refused the song
    kKvMusicPlayFailed = 5,     // the player did not start
};

// Hands the song's bytes to the page, which loads it behind the synthesizer and the sound font
// (fetched once, after the page's first frame). The gain is FluidSynth's, as on the desktop.
int kv_music_load(const uint8_t* bytes, int size, double gain);
// The loaded song plays from its beginning as soon as it is ready and the page may sound.
int kv_music_start();
// 1 while a song asked to play is loading or playing.
int kv_music_playing();
// 1 while a song asked to play has not been heard yet (the page may not sound before the
// player's first key or click, or the song is still loading).
int kv_music_waiting();
// When the song asked to play was first heard (kv_now's clock), given once; negative otherwise.
double kv_music_heard();
// A load that failed after kv_music_load accepted it, given once; 0 otherwise.
int kv_music_failure();
// Stops the song and forgets it; gives a load failure nobody was told of.
int kv_music_unload();
}
