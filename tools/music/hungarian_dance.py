"""1.MID: J. Brahms, Hungarian Dance no. 1 in G minor, in an orchestral setting.

Our arrangement of the dance's sections: the G minor csardas tune with its Hungarian
augmented second and held-back phrase ends, the lilting B flat tune, a bright G major middle
section, a fast G minor variation, the tune again and a stamping close. Strings carry the
tunes, woodwinds double them in the repeats, pizzicato basses and off-beat chords dance under
them, timpani mark the cadences.
"""

import random

from score import Note, Q, Song, chords, seq

FILE = "1.MID"
SECONDS = 180
BAR = 2 * Q

A1 = "d5:4. c5:8 | bb4:8 a4 g4 f#4 | g4:4 a4:8 bb4 | c5:4. bb4:8 | a4:8 g4 f#4 e4 | d4:4 g4 | bb4:8 a4 g4 f#4 | g4:2"
A1_PLAN = "Gm | Gm D7 | Gm | Cm | D7 | Gm | D7 | Gm"
A2 = "g5:4. f#5:8 | eb5:8 d5 c5 bb4 | a4:4 c5:8 eb5 | d5:4. c5:8 | bb4:8 a4 g4 f#4 | g4:8 bb4 d5 g5 | f#5:8 d5 c5 a4 | g4:2"
A2_PLAN = "Gm D7 | Cm | D7 | Gm | D7 | Gm | D7 | Gm"
B1 = """f5:8. d5:16 bb4:8. d5:16 | c5:8. a4:16 f4:4 | g4:8. bb4:16 eb5:8. g5:16 | f5:4 d5 |
 eb5:8. c5:16 a4:8. c5:16 | bb4:8. g4:16 eb4:4 | f4:8 a4 c5 eb5 | d5:4 bb4"""
B1_PLAN = "Bb | F7 | Eb | Bb | F7 | Eb | F7 | Bb"
B2 = """f5:8. d5:16 bb4:8. d5:16 | c5:8. a4:16 f4:4 | g4:8. bb4:16 eb5:8. g5:16 | f5:4 d5 |
 eb5:8. c5:16 a4:8. c5:16 | bb4:8. g4:16 eb4:4 | f#4:8 a4 c5 eb5 | d5:2"""
B2_PLAN = "Bb | F7 | Eb | Bb | F7 | Eb | D7 | D7"
C1 = "b4:8 d5 g5 d5 | c5:8 e5 a5 e5 | d5:8 g5 b5 g5 | a5:4 f#5 | g5:8 f#5 e5 d5 | c5:8 b4 a4 g4 | a4:8 b4 c5 a4 | g4:2"
C1_PLAN = "G | Am | G | D7 | Em | C | D7 | G"
C2 = "d5:8 b4 g4 b4 | e5:8 c5 a4 c5 | f#5:8 d5 a4 d5 | g5:4 d5 | e5:8 g5 c5 e5 | d5:8 b4 g4 b4 | a4:8 c5 f#4 a4 | g4:2"
C2_PLAN = "G | C | D7 | G | C | G | D7 | G"
# the fast variation: the tune in running eighths
D1 = "d5:8 c5 bb4 c5 | bb4:8 a4 g4 f#4 | g4:8 a4 bb4 a4 | c5:8 d5 c5 bb4 | a4:8 g4 f#4 e4 | d4:8 f#4 g4 a4 | bb4:8 a4 g4 f#4 | g4:4 d4"
CODA = "g4:8 bb4 d5 g5 | f#5:8 d5 c5 a4 | g4:8 bb4 d5 g5 | f#5:8 d5 c5 a4 | g5:8 d5 bb4 g4 | d5:8 a4 f#4 d4 | g4:4 >g4+d5+g5:4 | r:2"
CODA_PLAN = "Gm | D7 | Gm | D7 | Gm | D7 | Gm | Gm"

# (tune, plan, key, melody instruments, held-back ending?)
FORM = [
    (A1, A1_PLAN, "Gm", ("strings",), True), (A2, A2_PLAN, "Gm", ("strings",), True),
    (A1, A1_PLAN, "Gm", ("strings", "winds"), True), (A2, A2_PLAN, "Gm", ("strings", "winds"), True),
    (B1, B1_PLAN, "Bb", ("winds",), False), (B2, B2_PLAN, "Bb", ("winds",), False),
    (B1, B1_PLAN, "Bb", ("strings", "winds"), False), (B2, B2_PLAN, "Bb", ("strings", "winds"), True),
    (A1, A1_PLAN, "Gm", ("strings",), True), (A2, A2_PLAN, "Gm", ("strings", "winds"), True),
    (C1, C1_PLAN, "G", ("winds",), False), (C2, C2_PLAN, "G", ("winds",), False),
    (C1, C1_PLAN, "G", ("strings", "winds"), False), (C2, C2_PLAN, "G", ("strings", "winds"), True),
    (D1, A1_PLAN, "Gm", ("strings",), False), (D1, A1_PLAN, "Gm", ("strings", "winds"), False),
    (D1, A1_PLAN, "Gm", ("strings",), False), (D1, A1_PLAN, "Gm", ("strings", "winds"), True),
    (A1, A1_PLAN, "Gm", ("strings", "winds"), True), (A2, A2_PLAN, "Gm", ("strings", "winds"), True),
    (CODA, CODA_PLAN, "Gm", ("strings", "winds"), False),
]
TEMPO = 120


def build():
    rng = random.Random(1869)
    song = Song("Brahms - Hungarian Dance no. 1", TEMPO, (2, 4))
    parts = {
        "strings": song.part("violins", 48, 0, volume=72, pan=50, reverb=60),
        "winds": song.part("clarinet and flute", 71, 1, volume=60, pan=80, reverb=60),
        "chords": song.part("off-beat chords", 45, 2, volume=58, pan=70, reverb=50),
        "bass": song.part("basses", 45, 3, volume=68, pan=60, reverb=50),
        "horns": song.part("horns", 60, 4, volume=50, pan=40, reverb=60),
        "timpani": song.part("timpani", 47, 5, volume=62, pan=64, reverb=60),
    }
    t = 0
    for tune, plan_text, key, melody, held in FORM:
        plan = chords(plan_text, BAR, t, key)
        vel = 92 if len(melody) > 1 else 80
        for name in melody:
            octave = 12 if name == "winds" and len(melody) > 1 else 0
            notes, _ = seq(tune, t, vel, BAR, octave, gate=0.88)
            parts[name].add(notes)
        for span in plan:
            ch = span.chord
            bass = max(p for p in range(31, 43) if p % 12 == ch.bass)
            fifth = [p for p in range(bass - 7, bass + 8) if p % 12 == (ch.root + 7) % 12 and p != bass]
            step = span.length // 2
            for i in range(span.length // step):
                p = bass if i % 2 == 0 or not fifth else fifth[0]
                parts["bass"].add([Note(span.start + i * step, step, p, 84 + rng.randint(-3, 3), 0.6)])
            tones = [p for p in range(55, 68) if p % 12 in ch.tones][:3]
            for i in range(span.length // Q):
                parts["chords"].add([Note(span.start + i * Q + Q // 2, Q // 2, p, 62, 0.5) for p in tones])
            if key == "G":
                parts["horns"].add([Note(span.start, span.length, p, 60, 0.98) for p in tones[:2]])
        end = plan[-1].start + plan[-1].length
        # timpani on the cadence: tonic and dominant
        tonic = 43 if key in ("Gm", "G") else 46
        parts["timpani"].add([Note(end - BAR, Q // 2, tonic - 7 + 12, 90, 0.9), Note(end - BAR + Q, Q // 2, tonic, 100, 0.9)])
        if held:  # the csardas holds back at the phrase end and springs off again
            song.ramp(end - 2 * BAR, end, TEMPO, TEMPO * 0.72, steps=4)
            song.tempo(end, TEMPO)
        t = end
    song.ramp(t - 4 * BAR, t - BAR, TEMPO, TEMPO * 1.12, steps=3)
    return song
