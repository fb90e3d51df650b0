#!/usr/bin/python3
"""Renders the game's six songs from the note data in tools/music/ to Standard MIDI Files in
assets/. Each song's tempo is scaled so that it lasts just under its time in the song table
(the player changes songs by that clock alone). Each song is then played once through FluidSynth
and its level over its whole length is written into the file, where the game reads the gain it
plays the song at (tools/music/level.py).

Run from the source tree: /usr/bin/python3 tools/make_music.py [NAME.MID ...]
"""

import importlib
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "music"))
ROOT = os.path.dirname(HERE)

import level  # noqa: E402  (from tools/music/)

PIECES = ["little_fugue", "trio_sonata", "c_minor_prelude_fugue", "moonlight", "hungarian_dance",
          "hungarian_rhapsody"]
END_EARLY = 3.0  # seconds of quiet left before the player's clock changes the song


def game_gain(rms, peak):
    """The gain the game plays a song of this level at (platform/multimedia/song_level.cpp)."""
    return min(10 ** (min(-16.0 - rms, 4.0 - peak) / 20), 10.0)


def main():
    wanted = set(sys.argv[1:])
    font = level.sound_font()
    print(f"levels measured with {font}")
    for name in PIECES:
        module = importlib.import_module(name)
        if wanted and module.FILE not in wanted:
            continue
        song = module.build()
        scale = song.fit(module.SECONDS - END_EARLY)
        path = os.path.join(ROOT, "assets", module.FILE)
        song.write(path, scale)
        rms, peak = level.measure(path, font)
        song.write(path, scale, level.level_event(rms, peak))
        tempos = sorted({round(bpm * scale) for _, bpm in song.tempos})
        print(f"{module.FILE:9} {song.seconds(scale):7.1f} s (table {module.SECONDS} s), "
              f"tempo x{scale:.3f} of written, quarter = {tempos[0]}..{tempos[-1]}, "
              f"{sum(len(p.notes) for p in song.parts)} notes, "
              f"level RMS {rms:.2f} dBFS, peak {peak:.2f} dBFS (gain {game_gain(rms, peak):.2f})")


if __name__ == "__main__":
    main()
