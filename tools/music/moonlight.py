"""8.MID: L. van Beethoven, Piano Sonata no. 14 in C sharp minor, op. 27 no. 2
("Moonlight"), for piano.

The first movement, which gives the song its name, as the heart of it: the triplets, the bass
octaves and the dotted melody; then, to fill the song's long slot the way the sonata itself
does, our shorter settings of the Allegretto (minuet, trio, da capo) and of the Presto agitato
(its rising arpeggios and sforzato chords, the second theme over a broken-chord bass, the
closing chords, with the exposition repeated).
"""

import random

from score import Note, Q, Song, arp, chords, seq

FILE = "8.MID"
SECONDS = 928
BAR = 4 * Q
T3 = Q // 3  # triplet eighth

# ---------------------------------------------------------------------------------------
# I. Adagio sostenuto: one line per bar: bass octaves | triplets | melody

ADAGIO = """
c#2+c#3:1 | g#3+c#4+e4:1 | r:1
b1+b2:1 | g#3+c#4+e4:1 | r:1
a1+a2:2 f#1+f#2:2 | a3+c#4+e4:2 a3+d4+f#4:2 | r:1
g#1+g#2:1 | g#3+b#3+f#4:4 g#3+c#4+e4:4 g#3+c#4+d#4:4 f#3+b#3+d#4:4 | r:1
c#2+c#3:1 | g#3+c#4+e4:1 | r:2. g#4:8. g#4:16
b#1+b#2:1 | g#3+d#4+f#4:1 | g#4:2. g#4:8. g#4:16
c#2+c#3:2 a1+a2:2 | g#3+c#4+e4:2 a3+c#4+f#4:2 | g#4:2 a4:2
g#1+g#2:1 | g#3+c#4+e4:2 g#3+b#3+d#4:2 | g#4:2 f#4:2
c#2+c#3:2 b1+b2:2 | g#3+c#4+e4:2 g#3+b3+e4:2 | e4:2. b4:8. b4:16
b1+b2:1 | g#3+b3+e4:2 a3+b3+d#4:2 | b4:2. b4:8. b4:16
e2+e3:2 e2+e3:2 | g#3+b3+e4:2 a3+c#4+e4:2 | b4:2 c#5:2
e2+e3:2 b1+b2:2 | g#3+b3+e4:2 f#3+a3+d#4:2 | b4:2 a4:2
e2+e3:1 | g#3+b3+e4:1 | g#4:2. g#4:8. g#4:16
f#1+f#2:1 | f#3+a#3+e4:1 | g#4:2 f#4:2
b1+b2:1 | f#3+b3+d#4:1 | f#4:2. f#4:8. f#4:16
b1+b2:1 | f#3+b3+d4:1 | f#4:2. f#4:8. f#4:16
e2+e3:1 | g3+b3+e4:1 | g4:2. g4:8. g4:16
c2+c3:2 b1+b2:2 | g3+c4+e4:2 f#3+a3+d#4:2 | g4:2 f#4:2
e2+e3:1 | g3+b3+e4:1 | b4:2. b4:8. b4:16
a1+a2:1 | a3+c#4+f#4:1 | c#5:2 b4:4 a4:4
c#2+c#3:1 | g#3+b3+e#4:1 | g#4:2. g#4:8. g#4:16
f#1+f#2:1 | a3+c#4+f#4:1 | a4:2. a4:8. a4:16
d2+d3:1 | a3+d4+f#4:1 | f#4:2 a4:2
g#1+g#2:1 | g#3+b#3+f#4:1 | b#4:2 g#4:2
c#2+c#3:1 | g#3+c#4+e4:1 | g#4:2 r:2
g#1+g#2:1 | g#3+c#4+e4:2 g#3+b#3+f#4:2 | r:1
g#1+g#2:1 | a3+c#4+f#4:2 g#3+b#3+d#4:2 | r:1
g#1+g#2:1 | g#3+c#4+e4:1 | r:1
g#1+g#2:1 | g#3+b#3+f#4:1 | r:1
g#1+g#2:1 | g#3+c#4+e4:1 | r:1
g#1+g#2:1 | a3+b#3+f#4:1 | r:1
g#1+g#2:1 | *g#3+c#4+e4+g#4+c#5+e5:1 | r:1
g#1+g#2:1 | *a3+b#3+d#4+f#4+a4+b#4:1 | r:1
g#1+g#2:1 | /g#3+c#4+e4+g#4+c#5+e5:1 | r:1
g#1+g#2:1 | /a3+b#3+d#4+f#4+a4+b#4:1 | r:1
g#1+g#2:1 | *g#3+b#3+d#4+f#4+g#4+b#4:1 | r:1
g#1+g#2:1 | /g#3+b#3+d#4+f#4+g#4+b#4:1 | r:1
g#1+g#2:1 | g#3+c#4+e4:1 | r:1
g#1+g#2:1 | g#3+b#3+f#4:1 | r:1
g#1+g#2:1 | g#3+c#4+e4:2 g#3+b#3+f#4:2 | r:1
g#1+g#2:1 | g#3+b#3+f#4:2 f#3+b#3+d#4:2 | r:1
c#2+c#3:1 | g#3+c#4+e4:1 | r:1
b1+b2:1 | g#3+c#4+e4:1 | r:1
a1+a2:2 f#1+f#2:2 | a3+c#4+e4:2 a3+d4+f#4:2 | r:1
g#1+g#2:1 | g#3+b#3+f#4:4 g#3+c#4+e4:4 g#3+c#4+d#4:4 f#3+b#3+d#4:4 | r:1
c#2+c#3:1 | g#3+c#4+e4:1 | r:2. g#4:8. g#4:16
b#1+b#2:1 | g#3+d#4+f#4:1 | g#4:2. g#4:8. g#4:16
c#2+c#3:2 a1+a2:2 | g#3+c#4+e4:2 a3+c#4+f#4:2 | g#4:2 a4:2
g#1+g#2:1 | g#3+c#4+e4:2 g#3+b#3+d#4:2 | g#4:2 f#4:2
c#2+c#3:1 | g#3+c#4+e4:1 | e4:2. g#4:8. g#4:16
f#1+f#2:1 | a3+c#4+f#4:1 | a4:2. a4:8. a4:16
d2+d3:1 | a3+d4+f#4:1 | a4:2 f#4:2
g#1+g#2:1 | g#3+b#3+f#4:1 | g#4:2 f#4:2
c#2+c#3:1 | g#3+c#4+e4:1 | e4:2. g#4:8. g#4:16
f#1+f#2:1 | a3+c#4+f#4:2 a3+d4+f#4:2 | a4:2. a4:8. a4:16
d2+d3:1 | a3+d4+f#4:1 | a4:1
g#1+g#2:1 | g#3+b#3+d#4:2 g#3+c#4+e4:2 | g#4:2 f#4:2
g#1+g#2:1 | f#3+b#3+d#4:1 | b#4:2. b#4:8. b#4:16
c#2+c#3:1 | g#3+c#4+e4:1 | c#5:1
c#2+c#3:2. g#2:8. g#2:16 | g#3+c#4+e4:1 | r:1
g#2:2. g#2:8. g#2:16 | g#3+c#4+e4:2 g#3+b#3+f#4:2 | r:1
g#2:2 a2:2 | g#3+c#4+e4:2 a3+c#4+f#4:2 | r:1
g#2:2 f#2:2 | g#3+c#4+e4:2 g#3+b#3+d#4:2 | r:1
e2:2 c#2:2 | g#3+c#4+e4:1 | r:1
g#1+g#2:1 | g#3+b#3+f#4:2 g#3+b#3+d#4:2 | r:1
c#2+c#3:1 | g#3+c#4+e4:1 | r:1
c#2+c#3:1 | *g#3+c#4+e4+g#4+c#5+e5:1 | r:1
c#1+c#2:1 | r:1 | g#3+c#4+e4:2 g#3+c#4+e4:2
c#1+c#2:1 | r:1 | g#3+c#4+e4:1
"""


def adagio(song, piano, t0):
    t = t0
    bass_part, triplets, melody = piano
    for line in ADAGIO.strip().splitlines():
        bass, trip, mel = (x.strip() for x in line.split("|"))
        bass_part.add(seq(bass, t, 58, BAR, gate=0.98)[0])
        pattern = [0, 1, 2]
        if trip.startswith("*"):  # the arpeggio climbs over the whole bar
            trip, pattern = trip[1:], [0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 2, 3]
        elif trip.startswith("/"):  # and falls
            trip, pattern = trip[1:], [5, 4, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0]
        triplets.add(arp(trip, T3, pattern, t, 44, BAR, gate=1.0)[0])
        melody.add(seq(mel, t, 70, BAR, gate=0.97)[0])
        t += BAR
    return t


# ---------------------------------------------------------------------------------------
# II. Allegretto: melody bars with their chords; the left hand plays bass and after-beats.

MINUET_A = [("Db", "f5:2 eb5:4"), ("Db", "db5:2 ab4:4"), ("Ab7/Eb", "bb4:4 c5 db5"), ("Ab", "eb5:2."),
            ("Db", "f5:2 eb5:4"), ("Gb", "db5:2 bb4:4"), ("Ab7", "c5:4 eb5 c5"), ("Db", "db5:2.")]
MINUET_B = [("Ab", "c5:4 eb5 ab5"), ("Eb7", "g5:2 f5:4"), ("Ab", "eb5:4 c5 ab4"), ("Eb7", "g4:2."),
            ("Ab", "ab4:4 c5 eb5"), ("Db", "f5:2 db5:4"), ("Eb7", "eb5:4 db5 bb4"), ("Ab", "ab4:2."),
            ("Ab7", "c5:4 eb5 gb5"), ("Db", "f5:2 ab5:4"), ("Bbm", "f5:4 db5 bb4"), ("Gb", "db5:2 bb4:4"),
            ("Db/Ab", "ab4:4 db5 f5"), ("Ab7", "eb5:2 c5:4"), ("Db", "db5:2 ab4:4"), ("Db", "db5:2.")]
TRIO_A = ["Db", "Db", "Gb", "Ab7", "Db", "Gb", "Ab7", "Db"]
TRIO_B = ["Ebm", "Ebm", "Ab7", "Ab7", "Db", "Db", "Gb", "Gb", "Db/Ab", "Bbm", "Ebm", "Ab7",
          "Db", "Gb", "Ab7", "Db"]
M3 = 3 * Q


def chord_tones(symbol, lo, count, key="Db"):
    ch = chords(symbol, M3, 0, key)[0].chord
    out = []
    p = lo
    while len(out) < count:
        if p % 12 in ch.tones:
            out.append(p)
        p += 1
    return ch, out


def minuet_bar(parts, t, symbol, melody, rng):
    right, left = parts
    notes, _ = seq(melody, t, 76, M3, gate=0.9)
    ch, _ = chord_tones(symbol, 60, 1)
    for n in list(notes):  # a third or sixth below the tune
        below = max(p for p in range(n.pitch - 9, n.pitch - 2) if p % 12 in ch.tones)
        notes.append(Note(n.start, n.length, below, n.velocity - 14, n.gate))
    right.add(notes)
    bass = max(p for p in range(36, 48) if p % 12 == ch.bass)
    _, after = chord_tones(symbol, 53, 3)
    left.add([Note(t, Q, bass, 66 + rng.randint(-3, 3), 0.9)])
    for beat in (1, 2):
        left.add([Note(t + beat * Q, Q, p, 50, 0.45) for p in after])


def trio_bar(parts, t, symbol, rng):
    right, left = parts
    ch, tones = chord_tones(symbol, 65, 3)
    # the trio's off-beat sforzati, held over the bar line, over a sounding bass
    right.add([Note(t + Q, 2 * Q, p, 82 + rng.randint(-2, 2), 0.98) for p in tones])
    bass = max(p for p in range(36, 48) if p % 12 == ch.bass)
    left.add([Note(t, M3, bass, 62, 0.98), Note(t, M3, bass - 12, 52, 0.98)])


def allegretto(song, piano, t0):
    rng = random.Random(27)
    parts = (piano[2], piano[0])
    t = t0

    def minuet(section):
        nonlocal t
        for symbol, mel in section:
            minuet_bar(parts, t, symbol, mel, rng)
            t += M3

    def trio(section):
        nonlocal t
        for symbol in section:
            trio_bar(parts, t, symbol, rng)
            t += M3

    minuet(MINUET_A), minuet(MINUET_A), minuet(MINUET_B), minuet(MINUET_B)
    trio(TRIO_A), trio(TRIO_A), trio(TRIO_B), trio(TRIO_B)
    minuet(MINUET_A), minuet(MINUET_B)
    return t


# ---------------------------------------------------------------------------------------
# III. Presto agitato

THEME2 = """d#5:2. e5:4 | d#5:2 c##5:2 | d#5:4 e5 f#5 e5 | d#5:1 | b4:2. c#5:4 | d#5:2 e5:2 |
 a#4:2 c#5:2 | b4:1 | d#6:2. e6:4 | d#6:2 c##6:2 | d#6:4 e6 f#6 e6 | d#6:1 | g#5:2 f#5:4 e5:4 |
 e5:2 d#5:4 c#5:4 | c##5:2 a#4:2 | g#4:1 | b4:2. c#5:4 | c##5:1 | d#5:2 g#5:2 | g#5:2 e5:2 |
 d#5:2 c##5:2 | d#5:1"""
THEME2_PLAN = """G#m | D#7 | G#m | D#7 | G#m/B | C#m | D#7 | G#m | G#m | D#7 | G#m | D#7 | E | C#m | D#7 |
 G#m | E | D#7 | G#m | C#m | D#7 | G#m"""
CLOSING = "G#m | D#7 | G#m | D#7 | G#m | D#7/A# | G#m/B | E | C#m/E | D#7 | G#m | D#7 | G#m | G#m"
CODETTA = "G#m | D#7 | G#m | D#7 | G#m | G#m | G#7 | G#7"

PRESTO = [  # (figure, plan, melody, semitones)
    ("arp", "C#m | C#m | C#m/B | C#m/B | A | F#m/A | G#7 | G#7 | C#m | C#m | A | F#m/A | G#7 | G#7", None, 0),
    ("arp", "G#7 | G#7 | D#7 | D#7 | D#7 | D#7", None, 0),
    ("theme", THEME2_PLAN, THEME2, 0),
    ("close", CLOSING, None, 0),
    ("arp", CODETTA, None, 0),
]
DEVELOPMENT = [
    ("arp", "C# | C# | F#m | F#m | G#7 | C#m", None, 0),
    ("theme", THEME2_PLAN, THEME2, -2),
    ("arp", "C#m/G# | G#7 | C#m/G# | G#7 | A/G# | G#7 | C#m/G# | G#7 | G#7 | G#7", None, 0),
    ("fall", "G#7 | G#7 | G#7 | G#7", None, 0),
]
RECAP = [
    ("arp", "C#m | C#m | C#m/B | C#m/B | A | A | G#7 | G#7 | C#m | C#m | A | F#m/A | G#7 | G#7", None, 0),
    ("theme", THEME2_PLAN, THEME2, -7),
    ("close", CLOSING, None, -7),
    ("arp", "C#m | G#7 | C#m | G#7 | C#m | C#m | C#m", None, 0),
]
CODA = [
    ("arp", "C#m | C#m | C#m/B | C#m/B | A | A | G#7 | G#7", None, 0),
    ("theme", " | ".join(THEME2_PLAN.split("|")[:12]), " | ".join(THEME2.split("|")[:12]), -7),
    ("arp", "C#m | C#m | F#m | G#7 | C#m | F#m/A | D/F# | G#7", None, 0),
    ("fall", "G#7 | G#7 | G#7 | G#7", None, 0),
    ("end", "C#m | G#7 | C#m | G#7 | C#m | C#m | C#m | C#m | C#m | C#m | C#m", None, 0),
]


def _tones(ch, lo, hi):
    return [p for p in range(lo, hi + 1) if p % 12 in ch.tones]


def presto_section(piano, t, figure, plan_text, melody, semis, rng):
    from score import transpose_chords
    bass_part, inner, top = piano
    plan = chords(transpose_chords(plan_text, semis % 12) if semis else plan_text, BAR, t, "C#m")
    s16 = Q // 4
    if melody:
        top.add(seq(melody, t, 90, BAR, semis, gate=0.95)[0])
    for span in plan:
        ch = span.chord
        bass = max(p for p in range(31, 43) if p % 12 == ch.bass)
        if figure in ("arp", "fall"):
            rising = _tones(ch, 56, 90)[:12]
            if figure == "fall":
                rising = _tones(ch, 60, 96)[-12:][::-1]
            for i, p in enumerate(rising):
                inner.add([Note(span.start + i * s16, s16, p, 70 + i * 2 + rng.randint(-3, 3), 0.95)])
            chord_top = _tones(ch, 72, 92)[:3] if figure == "arp" else _tones(ch, 55, 70)[:3]
            inner.add([Note(span.start + 3 * Q, Q // 2, p, 112, 0.6) for p in chord_top])
            for i in range(8):
                bass_part.add([Note(span.start + i * Q // 2, Q // 2, bass + (0 if i % 2 == 0 else 12), 74, 0.5)])
        elif figure == "theme":
            low = _tones(ch, 44, 58)
            alberti = [low[0], low[2], low[1], low[2]]
            bass_part.add([Note(span.start, BAR, bass, 70, 0.98)])
            for i in range(16):
                inner.add([Note(span.start + i * s16, s16, alberti[i % 4], 58 + rng.randint(-3, 3), 0.9)])
        elif figure == "close":
            hands = _tones(ch, 63, 80)[:3]
            for i, d in enumerate([Q // 2 + Q // 4, Q // 4] * 4):
                start = span.start + sum([Q // 2 + Q // 4, Q // 4][j % 2] for j in range(i))
                inner.add([Note(start, d, p, 92 if i % 2 == 0 else 80, 0.7) for p in hands])
            for i in range(16):
                bass_part.add([Note(span.start + i * s16, s16, bass + (12 if i % 2 else 0), 76, 0.8)])
        elif figure == "end":
            hands = _tones(ch, 56, 76)[:4]
            inner.add([Note(span.start, Q, p, 110, 0.9) for p in hands])
            inner.add([Note(span.start + 2 * Q, Q, p, 104, 0.9) for p in hands])
            bass_part.add([Note(span.start, Q, bass, 100, 0.9), Note(span.start, Q, bass - 12, 96, 0.9),
                           Note(span.start + 2 * Q, Q, bass, 96, 0.9)])
    return plan[-1].start + plan[-1].length


def presto(song, piano, t0):
    rng = random.Random(14)
    t = t0
    for _ in range(2):  # the exposition is repeated
        for section in PRESTO:
            t = presto_section(piano, t, *section, rng)
    for part in (DEVELOPMENT, RECAP, CODA):
        for section in part:
            t = presto_section(piano, t, *section, rng)
    return t


def build():
    song = Song("Beethoven - Moonlight Sonata", 54)
    piano = (song.part("left hand", 0, 0, volume=127, pan=56, reverb=60),
             song.part("accompaniment", 0, 1, volume=118, pan=64, reverb=60),
             song.part("melody", 0, 2, volume=127, pan=72, reverb=60))
    t = adagio(song, piano, 0)
    t += BAR // 2  # a pause, then the Allegretto attacca
    song.tempo(t, 156)
    song.metre(t, (3, 4))
    t = allegretto(song, piano, t)
    t += Q
    song.tempo(t, 168)  # Presto agitato: the half note at 84
    song.metre(t, (4, 4))
    presto(song, piano, t)
    return song
