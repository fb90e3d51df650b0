#!/usr/bin/python3
"""Renders the game's six songs from the note data in tools/music/ to Standard MIDI Files in
assets/. Each song's tempo is scaled so that it lasts just under its time in the song table
(the player changes songs by that clock alone).

Run from the source tree: /usr/bin/python3 tools/make_music.py [NAME.MID ...]
"""

import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "music"))
ROOT = os.path.dirname(HERE)

PIECES = ["little_fugue", "trio_sonata", "c_minor_prelude_fugue", "moonlight", "hungarian_dance",
          "hungarian_rhapsody"]
END_EARLY = 3.0  # seconds of quiet left before the player's clock changes the song


def main():
    wanted = set(sys.argv[1:])
    for name in PIECES:
        module = importlib.import_module(name)
        if wanted and module.FILE not in wanted:
            continue
        song = module.build()
        scale = song.fit(module.SECONDS - END_EARLY)
        path = os.path.join(ROOT, "assets", module.FILE)
        song.write(path, scale)
        tempos = sorted({round(bpm * scale) for _, bpm in song.tempos})
        print(f"{module.FILE:9} {song.seconds(scale):7.1f} s (table {module.SECONDS} s), "
              f"tempo x{scale:.3f} of written, quarter = {tempos[0]}..{tempos[-1]}, "
              f"{sum(len(p.notes) for p in song.parts)} notes")


if __name__ == "__main__":
    main()
