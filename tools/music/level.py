"""A song's level over its whole length, as the game's synthesizer plays it: FluidSynth (through
its library, with the game's settings: 22050 Hz, 64 voices, each channel's instrument from the
song) and the General MIDI sound font the game finds first, rendered offline at unit gain; sox
measures the RMS and the highest sample of the whole render.

The game reads the result from the song file (a sequencer-specific meta event, see
`level_event`) and sets the synthesizer's gain from it, so nothing is measured when it plays.
"""

import ctypes
import math
import os
import re
import struct
import subprocess

RATE = 22050
POLYPHONY = 64
BLOCK = 4096
FONTS = ["/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
         "/usr/share/sounds/sf2/FluidR3_GM.sf2"]
# Rendered at 1/8 of unit gain, so that sox, which clips floats at full scale, sees every peak;
# the figures are raised by the same 18.06 dB after.
RENDER_GAIN = 0.125
FLUID_OK = 0
FLUID_PLAYER_PLAYING = 1


def sound_font():
    for path in FONTS:
        if os.path.isfile(path):
            return os.path.realpath(path)
    raise SystemExit("no General MIDI sound font: sudo apt-get install timgm6mb-soundfont")


def _library():
    lib = ctypes.CDLL("libfluidsynth.so.3")
    lib.new_fluid_settings.restype = ctypes.c_void_p
    lib.new_fluid_synth.restype = ctypes.c_void_p
    lib.new_fluid_synth.argtypes = [ctypes.c_void_p]
    lib.new_fluid_player.restype = ctypes.c_void_p
    lib.new_fluid_player.argtypes = [ctypes.c_void_p]
    lib.fluid_settings_setnum.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_double]
    lib.fluid_settings_setint.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    lib.fluid_synth_sfload.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    lib.fluid_synth_set_gain.argtypes = [ctypes.c_void_p, ctypes.c_float]
    lib.fluid_player_add.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    lib.fluid_player_play.argtypes = [ctypes.c_void_p]
    lib.fluid_player_get_status.argtypes = [ctypes.c_void_p]
    lib.fluid_player_stop.argtypes = [ctypes.c_void_p]
    lib.fluid_synth_write_float.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_void_p,
                                            ctypes.c_int, ctypes.c_int, ctypes.c_void_p,
                                            ctypes.c_int, ctypes.c_int]
    for name in ("delete_fluid_player", "delete_fluid_synth", "delete_fluid_settings"):
        getattr(lib, name).argtypes = [ctypes.c_void_p]
    return lib


def measure(path, font=None):
    """(RMS dBFS, peak dBFS) of the whole song at unit gain: from its start until the player
    reaches the end of the file."""
    lib = _library()
    font = font or sound_font()
    settings = lib.new_fluid_settings()
    lib.fluid_settings_setnum(settings, b"synth.sample-rate", RATE)
    lib.fluid_settings_setint(settings, b"synth.polyphony", POLYPHONY)
    lib.fluid_settings_setint(settings, b"player.reset-synth", 0)
    synth = lib.new_fluid_synth(settings)
    if lib.fluid_synth_sfload(synth, font.encode(), 1) < 0:
        raise SystemExit(f"FluidSynth cannot load {font}")
    lib.fluid_synth_set_gain(synth, RENDER_GAIN)
    player = lib.new_fluid_player(synth)
    if lib.fluid_player_add(player, path.encode()) != FLUID_OK or \
            lib.fluid_player_play(player) != FLUID_OK:
        raise SystemExit(f"FluidSynth cannot play {path}")
    sox = subprocess.Popen(["sox", "-t", "raw", "-r", str(RATE), "-e", "floating-point", "-b", "32",
                            "-c", "2", "-L", "-", "-n", "stats"],
                           stdin=subprocess.PIPE, stderr=subprocess.PIPE)
    frames = (ctypes.c_float * (2 * BLOCK))()
    while lib.fluid_player_get_status(player) == FLUID_PLAYER_PLAYING:
        lib.fluid_synth_write_float(synth, BLOCK, frames, 0, 2, frames, 1, 2)
        sox.stdin.write(bytes(frames))
    sox.stdin.close()
    report = sox.stderr.read().decode()
    sox.wait()
    lib.fluid_player_stop(player)
    lib.delete_fluid_player(player)
    lib.delete_fluid_synth(synth)
    lib.delete_fluid_settings(settings)
    return _figure(report, "RMS lev dB"), _figure(report, "Pk lev dB")


def _figure(report, name):
    # sox stats: the first column is the whole of both channels.
    match = re.search(rf"^{re.escape(name)}\s+(-?[\d.]+)", report, re.M)
    if not match:
        raise SystemExit(f"sox stats gave no {name!r}:\n{report}")
    return float(match.group(1)) - 20 * math.log10(RENDER_GAIN)


def level_event(rms_db, peak_db):
    """The meta event the game reads: FF 7F 09, the non-commercial manufacturer ID 7D, "LEVL",
    then the RMS and the peak in hundredths of a dB as signed 16-bit big-endian numbers."""
    return bytes([0xFF, 0x7F, 0x09, 0x7D]) + b"LEVL" + struct.pack(
        ">hh", round(rms_db * 100), round(peak_db * 100))
