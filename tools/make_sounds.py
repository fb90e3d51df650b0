#!/usr/bin/python3
"""Makes the game's sound effects and voices and writes them into assets/.

  squish.wav, pop.wav     synthesized here (a wet squish, a bright pop)
  topscore.wav ... plyagain.wav   spoken by espeak-ng, trimmed and levelled by sox

All files are 22050 Hz mono 16-bit PCM with a plain 44-byte RIFF WAVE header.
Run from the source tree: /usr/bin/python3 tools/make_sounds.py
Needs espeak-ng and sox on the PATH. The effects are seeded, so every run is the same.
"""

import math
import os
import random
import struct
import subprocess
import tempfile
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets")
RATE = 22050

VOICES = {
    "topscore.wav": ("You have the top score!", 60, 150),
    "top10.wav": ("You made the top ten!", 58, 150),
    "waytogo.wav": ("Way to go!", 65, 140),
    "tryagain.wav": ("Try again!", 45, 140),
    "plyagain.wav": ("Play again?", 55, 145),
}


def write_wav(path, samples):
    """Writes float samples in -1..1 as 16-bit mono PCM."""
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.9 * 32767 / peak
    data = b"".join(struct.pack("<h", int(round(s * scale))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data)


def squish():
    """Noise through a resonant band that slides down, with a falling gulp: wet and short."""
    rng = random.Random(7)
    length = int(0.36 * RATE)
    out = []
    y1 = y2 = 0.0
    phase = 0.0
    for n in range(length):
        t = n / RATE
        # the band slides from 2 kHz down to 250 Hz, a little wobble makes it wet
        centre = 250 + 1750 * math.exp(-t / 0.07) + 120 * math.sin(2 * math.pi * 23 * t)
        r = 0.985
        w = 2 * math.pi * centre / RATE
        x = rng.uniform(-1, 1)
        y = x * (1 - r) * 4 + 2 * r * math.cos(w) * y1 - r * r * y2
        y2, y1 = y1, y
        phase += 2 * math.pi * (110 + 380 * math.exp(-t / 0.05)) / RATE
        gulp = math.sin(phase) * math.exp(-t / 0.09)
        env = min(1.0, t / 0.006) * math.exp(-t / 0.11) * (1 + 0.5 * math.sin(2 * math.pi * 14 * t))
        out.append((0.8 * y + 0.5 * gulp) * env)
    fade = int(0.02 * RATE)
    for i in range(fade):
        out[-1 - i] *= i / fade
    return out


def pop():
    """A sine that drops fast from a high pitch, with a tiny click on top."""
    rng = random.Random(11)
    length = int(0.11 * RATE)
    out = []
    phase = 0.0
    for n in range(length):
        t = n / RATE
        phase += 2 * math.pi * (620 + 1500 * math.exp(-t / 0.012)) / RATE
        body = math.sin(phase) * math.exp(-t / 0.028)
        click = rng.uniform(-1, 1) * math.exp(-t / 0.002)
        out.append(min(1.0, t / 0.0015) * (body + 0.3 * click))
    fade = int(0.01 * RATE)
    for i in range(fade):
        out[-1 - i] *= i / fade
    return out


def speak(name, text, pitch, speed):
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        trimmed = os.path.join(tmp, "trimmed.wav")
        subprocess.run(["espeak-ng", "-v", "en-us", "-p", str(pitch), "-s", str(speed),
                        "-a", "180", "-w", raw, text], check=True)
        # cut the silence at both ends, level to -1 dB, and leave a short tail
        subprocess.run(["sox", raw, "-r", str(RATE), "-c", "1", "-b", "16", trimmed,
                        "silence", "1", "0.01", "0.5%", "reverse", "silence", "1", "0.01", "0.5%",
                        "reverse", "gain", "-n", "-1", "pad", "0", "0.08"], check=True)
        # rewrite through the wave module for a plain 44-byte header
        with wave.open(trimmed, "rb") as src:
            frames = src.readframes(src.getnframes())
            params = src.getparams()
        with wave.open(os.path.join(OUT, name), "wb") as dst:
            dst.setnchannels(params.nchannels)
            dst.setsampwidth(params.sampwidth)
            dst.setframerate(params.framerate)
            dst.writeframes(frames)


def main():
    os.makedirs(OUT, exist_ok=True)
    write_wav(os.path.join(OUT, "squish.wav"), squish())
    write_wav(os.path.join(OUT, "pop.wav"), pop())
    for name, (text, pitch, speed) in VOICES.items():
        speak(name, text, pitch, speed)
    for name in ["squish.wav", "pop.wav"] + list(VOICES):
        with wave.open(os.path.join(OUT, name), "rb") as w:
            print(f"{name:14} {w.getnframes() / w.getframerate():.3f} s")


if __name__ == "__main__":
    main()
