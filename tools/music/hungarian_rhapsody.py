"""5.MID: F. Liszt, Hungarian Rhapsody no. 2 in C sharp minor, for piano.

Our arrangement of its two halves. The Lassan, slow and free: the proclaiming octaves of the
opening, the dotted, sighing C sharp minor tune with its gypsy augmented seconds over full
chords, a mournful middle strain, and the tune again in octaves. The Friska, fast and ever
faster: a light F sharp minor dance over an oom-pah bass, the bright F sharp major tune with
its repeated notes, an A major strain, the tune again, and a whirling stretto to the end.
"""

import random

from score import Note, Q, Song, arp, chords, seq

FILE = "5.MID"
SECONDS = 475
BAR4 = 4 * Q
BAR2 = 2 * Q

INTRO = """c#2+c#3:2 r:4 g#1+g#2:4 | c#2+c#3:2. r:4 | e3:8. d#3:16 c#3:4 b#2:4. g#2:8 | c#3:1 |
 c#2+c#3:2 r:4 g#1+g#2:4 | a1+a2:2. r:4 | g#2:8. a2:16 b#2:4 d#3:4. c#3:8 | c#3:1"""
INTRO_PLAN = "C#m | C#m | G#7 | C#m | C#m | A | G#7 | C#m"
LASSAN = """g#4:8. a4:16 g#4:4 f##4:8. g#4:16 e4:4 | d#4:8. e4:16 f##4:8. e4:16 d#4:2 |
 c#4:8. d#4:16 e4:4 f##4:8. g#4:16 a4:4 | g#4:2. r:4 |
 b4:8. a4:16 g#4:4 a4:8. g#4:16 f##4:4 | e4:8. d#4:16 c#4:4 b#3:2 |
 c#4:8. e4:16 g#4:4 f##4:8. a4:16 d#4:4 | c#4:2. r:4"""
LASSAN_PLAN = "C#m - G#7 - | G#7 - - - | C#m - F#m - | C#m - - - | E - A - | G#7 - - - | C#m - G#7 - | C#m - - -"
MESTO = """f#4:4. g#4:8 a4:4 g#4:8 f#4:8 | e#4:2 c#4:2 | d4:4. c#4:8 b3:4 d4:4 | c#4:1 |
 f#4:4. g#4:8 a4:4 b4:8 c#5:8 | d5:2 c#5:4 b4:4 | a4:8. g#4:16 f#4:4 e#4:4. f#4:8 | f#4:1"""
MESTO_PLAN = "F#m - - - | C#7 - - - | Bm - E7 - | A - C#7 - | F#m - - - | Bm - F#m - | D - C#7 - | F#m - - -"

FRISKA_A = """c#5:16 d5 c#5 b#4 c#5:8 a4 | f#4:8 a4 c#5 f#5 | e5:16 f#5 e5 d5 c#5:8 b4 | c#5:4 r:4 |
 c#5:16 d5 c#5 b#4 c#5:8 a4 | f#4:8 a4 c#5 f#5 | g#5:16 f#5 e#5 d5 c#5:8 b#4 | c#5:4 r:4"""
FRISKA_A_PLAN = "F#m | F#m | C#7 | F#m | F#m | F#m | C#7 | C#7"
FRISKA_B = """c#5:8 c#5 c#5 d#5 | c#5:8 a#4 f#4:4 | d#5:8 d#5 d#5 e#5 | d#5:8 b4 g#4:4 |
 c#5:8 a#4 f#4 a#4 | c#5:8 f#5 e#5 d#5 | c#5:8 b4 a#4 g#4 | f#4:4 r:4"""
FRISKA_B_PLAN = "F# | F# | C#7 | C#7 | F# | F# | C#7 | F#"
FRISKA_C = """e5:8 a5 e5 c#5 | a4:8 c#5 e5 a5 | g#5:8 f#5 e5 d5 | c#5:4 e5:4 |
 d5:8 f#5 d5 b4 | a4:8 c#5 e5 a5 | g#5:8 e5 b4 g#4 | a4:4 r:4"""
FRISKA_C_PLAN = "A | A | E7 | A | D | A | E7 | A"
STRETTO = """f#5:16 c#5 a#4 c#5 f#5 c#5 a#4 c#5 | g#5:16 c#5 b4 c#5 g#5 c#5 b4 c#5 |
 a#5:16 f#5 c#5 f#5 a#5 f#5 c#5 f#5 | g#5:16 e#5 c#5 e#5 g#5 e#5 c#5 b4"""
STRETTO_PLAN = "F# | C#7 | F# | C#7"
CODA = """>f#4+a#4+c#5+f#5:8 r:8 >f#4+a#4+c#5+f#5:8 r:8 | >c#4+e#4+g#4+c#5:8 r:8 >c#4+e#4+g#4+c#5:8 r:8 |
 >f#4+a#4+c#5+f#5:4 >c#4+e#4+g#4+b4+c#5:4 | >f#4+a#4+c#5+f#5:2"""
CODA_PLAN = "F# | C#7 | F# C#7 | F#"


def lassan_accompaniment(left, plan, rng, rolled=True):
    for span in plan:
        ch = span.chord
        bass = max(p for p in range(29, 41) if p % 12 == ch.bass)
        tones = [p for p in range(48, 62) if p % 12 in ch.tones][:4]
        left.add([Note(span.start, span.length, bass, 70, 0.98), Note(span.start, span.length, bass + 12, 62, 0.98)])
        for i, p in enumerate(tones):  # a rolled chord
            off = i * 30 if rolled else 0
            left.add([Note(span.start + off, span.length - off, p, 52 + rng.randint(-3, 3), 0.96)])


def friska_accompaniment(left, plan, rng, loud=0):
    for span in plan:
        ch = span.chord
        bass = max(p for p in range(31, 43) if p % 12 == ch.bass)
        tones = [p for p in range(53, 66) if p % 12 in ch.tones][:3]
        for i in range(span.length // (Q // 2)):
            t = span.start + i * Q // 2
            if i % 2 == 0:
                left.add([Note(t, Q // 2, bass - (12 if i % 4 == 0 else 0), 76 + loud, 0.6)])
            else:
                left.add([Note(t, Q // 2, p, 58 + loud + rng.randint(-2, 2), 0.45) for p in tones])


def tremolo(notes):
    """The tune struck like a cimbalom: every note beaten in sixteenths with its octave."""
    out = []
    for n in notes:
        for i in range(max(1, n.length // (Q // 4))):
            p = n.pitch + (12 if i % 2 else 0)
            out.append(Note(n.start + i * Q // 4, Q // 4, p, n.velocity - (8 if i % 2 else 0), 0.7))
    return out


def build():
    rng = random.Random(1851)
    song = Song("Liszt - Hungarian Rhapsodie no. 2", 44)
    right = song.part("right hand", 0, 0, volume=127, pan=72, reverb=64)
    left = song.part("left hand", 0, 1, volume=120, pan=56, reverb=64)
    t = 0
    # Lassan
    right.add(seq(INTRO, t, 96, BAR4, gate=0.95)[0])
    left.add(seq(INTRO, t, 90, BAR4, -12, gate=0.95)[0])  # the octaves, doubled below
    t += 8 * BAR4
    song.tempo(t, 58)
    for rep, octave in enumerate((0, 12)):
        plan = chords(LASSAN_PLAN, BAR4, t, "C#m")
        mel = seq(LASSAN, t, 78 + 8 * rep, BAR4, octave, gate=0.95)[0]
        right.add(mel)
        if rep:  # the second time in octaves
            right.add([Note(n.start, n.length, n.pitch - 12, n.velocity - 12, n.gate) for n in mel])
        lassan_accompaniment(left, plan, rng)
        song.ramp(t + 6 * BAR4, t + 8 * BAR4, 58, 46, steps=4)
        t += 8 * BAR4
        song.tempo(t, 58)
    for rep in range(2):
        plan = chords(MESTO_PLAN, BAR4, t, "F#m")
        right.add(seq(MESTO, t, 70, BAR4, 12 * rep, gate=0.96)[0])
        lassan_accompaniment(left, plan, rng)
        song.ramp(t + 7 * BAR4, t + 8 * BAR4, 54, 44, steps=2)
        t += 8 * BAR4
        song.tempo(t, 54)
    # the opening octaves again, then the tune in full octaves, twice
    song.tempo(t, 44)
    right.add(seq(INTRO, t, 104, BAR4, gate=0.95)[0])
    left.add(seq(INTRO, t, 98, BAR4, -12, gate=0.95)[0])
    t += 8 * BAR4
    for rep in range(2):
        song.tempo(t, 60)
        plan = chords(LASSAN_PLAN, BAR4, t, "C#m")
        mel = seq(LASSAN, t, 88 + 4 * rep, BAR4, 12, gate=0.95)[0]
        right.add(mel + [Note(n.start, n.length, n.pitch - 12, n.velocity - 10, n.gate) for n in mel])
        lassan_accompaniment(left, plan, rng, rolled=rep == 0)
        song.ramp(t + 6 * BAR4, t + 8 * BAR4, 60, 40 if rep else 50, steps=4)
        t += 8 * BAR4
    t += Q  # a breath, then the Friska
    # Friska, in 2/4, getting faster section by section
    song.metre(t, (2, 4))
    A, B, C, S = ((FRISKA_A, FRISKA_A_PLAN, "F#m"), (FRISKA_B, FRISKA_B_PLAN, "F#"),
                  (FRISKA_C, FRISKA_C_PLAN, "A"), (STRETTO, STRETTO_PLAN, "F#"))
    # (section, repeats, quarter-note tempo, like a cimbalom?)
    sections = [(A, 2, 112, False), (B, 2, 120, False), (A, 2, 124, True), (C, 2, 128, False),
                (C, 2, 132, True), (B, 2, 136, False), (A, 2, 140, False), (B, 2, 146, False),
                (C, 2, 150, False), (B, 2, 156, True), (S, 4, 164, False), (B, 2, 170, False),
                (S, 4, 176, False)]
    for n, ((tune, plan_text, key), times, bpm, cimbalom) in enumerate(sections):
        song.tempo(t, bpm)
        for rep in range(times):
            plan = chords(plan_text, BAR2, t, key)
            octave = 12 if rep % 2 else 0
            mel = seq(tune, t, 80 + n * 2, BAR2, octave, gate=0.8)[0]
            if cimbalom:
                mel = tremolo(mel)
            right.add(mel)
            if n >= 7:  # the tune in octaves as it gathers speed
                right.add([Note(x.start, x.length, x.pitch - 12, x.velocity - 10, x.gate) for x in mel])
            friska_accompaniment(left, plan, rng, loud=n * 2)
            t = plan[-1].start + plan[-1].length
    plan = chords(CODA_PLAN, BAR2, t, "F#")
    right.add(seq(CODA, t, 112, BAR2, gate=0.9)[0])
    left.add(seq(CODA, t, 108, BAR2, -24, gate=0.9)[0])
    left.add(arp("f#1+c#2+f#2:2 c#2+g#2:2 f#1+c#2:4 c#2+g#2:4 f#1+f#2:2", Q // 4, [0, 1, 2, 1], t, 90)[0][:1])
    return song
