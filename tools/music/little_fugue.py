"""A.MID: J. S. Bach, Fugue in G minor ("Little Fugue"), BWV 578, for organ.

Our arrangement in four voices: the subject and its answers as Bach wrote the theme, through
the exposition, middle entries in B flat, F, C minor, E flat and D minor and the last entry in
the pedal; the other voices walk over the harmony of each entry, episodes sequence the
subject's third bar.
"""

from score import Q, Song, Sounding, chords, free_voice, seq, shift, transpose_chords

FILE = "A.MID"
SECONDS = 365
BAR = 4 * Q

SUBJECT = """g4:4 d5 bb4:4. a4:8 | g4:8 bb4 a4 g4 f#4 a4 d4:4 |
 g4:8 d4 a4 d4 bb4 a4:16 g4 a4:8 d4 |
 g4:8 d4 g4:16 a4 bb4 g4 a4 bb4 c5 a4 bb4 c5 d5 bb4 |
 c5:16 a4 bb4 g4 a4 f#4 d4:8 g4:4 r:4"""
SUBJECT_MAJOR = """bb4:4 f5 d5:4. c5:8 | bb4:8 d5 c5 bb4 a4 c5 f4:4 |
 bb4:8 f4 c5 f4 d5 c5:16 bb4 c5:8 f4 |
 bb4:8 f4 bb4:16 c5 d5 bb4 c5 d5 eb5 c5 d5 eb5 f5 d5 |
 eb5:16 c5 d5 bb4 c5 a4 f4:8 bb4:4 r:4"""
PLAN_MINOR = "[Gm] Gm - - - | Gm - D - | Gm D Gm D | Gm - F Bb | Cm D7 Gm -"
PLAN_MAJOR = "[Bb] Bb - - - | Bb - F - | Bb F Bb F | Bb - F7 Bb | Eb F7 Bb -"
MOTIF = "g4:8 d4 a4 d4 bb4 a4:16 g4 a4:8 d4"  # the subject's third bar

VOICES = {  # name: (low, high, channel, pan)
    "soprano": (64, 84, 0, 84),
    "alto": (55, 76, 1, 52),
    "tenor": (43, 65, 2, 76),
    "pedal": (31, 52, 3, 64),
}

# (first bar, voice, major?, semitones from the G4 / B-flat-4 subject)
ENTRIES = [
    (1, "soprano", False, 0), (6, "alto", False, -5), (11, "tenor", False, -12),
    (16, "pedal", False, -29), (25, "soprano", True, 0), (30, "tenor", True, -17),
    (39, "alto", False, -7), (44, "pedal", False, -24), (53, "soprano", True, 5),
    (58, "tenor", False, -19), (67, "alto", False, -5), (72, "soprano", False, 0),
    (81, "pedal", False, -24),
]
# episodes: (first bar, chord plan, voice carrying the motif, semitone shifts per bar)
EPISODES = [
    (21, "[Bb] Dm - - - | Gm - - - | Cm - - - | F7 - - -", "soprano", [7, 0, 5, None]),
    (35, "[Cm] Gm - - - | Cm - - - | Fm - - - | G7 - - -", "alto", [0, 5, -2, None]),
    (49, "[Eb] Gm - - - | Cm - - - | Fm - - - | Bb7 - - -", "tenor", [-12, -7, -14, None]),
    (63, "[Dm] Cm - - - | Gm - - - | Dm - - - | A7 - - -", "soprano", [5, 0, 7, None]),
    (77, "[Gm] Gm/D - D7 - | Gm/D - D7 - | Cm/D - D7 - | D7 - - -", "soprano", [0, 0, 5, None]),
]
CODA = "[Gm] Cm/G - D7/G - | Gm - Cm/G - | G - - -"
BARS = 88
PEDAL_RESTS = [(25, 30), (39, 44)]  # the pedal is silent under these middle entries


def bar_tick(bar):
    return (bar - 1) * BAR


def build():
    song = Song("Bach - fugue", 64)
    plan = []
    busy = {v: [] for v in VOICES}
    subject_notes = {v: [] for v in VOICES}
    for bar, voice, major, semis in ENTRIES:
        text = SUBJECT_MAJOR if major else SUBJECT
        notes, _ = seq(text, bar_tick(bar), 84, BAR, semis, gate=0.9)
        subject_notes[voice] += notes
        busy[voice].append((bar_tick(bar), bar_tick(bar) + 19 * Q))
        base = PLAN_MAJOR if major else PLAN_MINOR
        plan.append((bar, transpose_chords(base, semis % 12)))
    for bar, text, voice, shifts in EPISODES:
        plan.append((bar, text))
        for i, s in enumerate(shifts):
            if s is None:
                continue
            t = bar_tick(bar + i)
            notes, _ = seq(MOTIF, t, 80, BAR, s)
            subject_notes[voice] += notes
            busy[voice].append((t, t + BAR))
    plan.append((86, CODA))
    plan.sort()
    text = " | ".join(p for _, p in plan)
    spans = chords(text, BAR, 0, "Gm")
    assert spans[-1].start + spans[-1].length == BARS * BAR, spans[-1].start / BAR

    def rhythm_for(voice):
        def pick(t):
            bar = t // BAR + 1
            if voice == "pedal":
                if bar < 16 or any(a <= bar < b for a, b in PEDAL_RESTS):
                    return None
                return [Q, Q, Q // 2, Q // 2, Q] if bar % 3 else [Q]
            if voice == "soprano" and bar < 6 or voice == "alto" and bar < 6:
                return None
            if voice == "tenor" and bar < 11:
                return None
            # the voice that has just given the theme goes on in running eighths
            return [Q // 2] if bar % 2 else [Q, Q // 2, Q // 2]
        return pick

    first_note = {"soprano": 72, "alto": 67, "tenor": 55, "pedal": 43}
    names = list(VOICES)
    written = dict(subject_notes)
    for seed, (voice, (lo, hi, channel, pan)) in enumerate(VOICES.items()):
        part = song.part(voice, 19, channel, volume=96 if voice != "pedal" else 110, pan=pan, reverb=70)
        # each voice keeps between its neighbours as far as it can
        i = names.index(voice)
        upper = Sounding([n for v in names[:i] for n in written[v]])
        lower = Sounding([n for v in names[i + 1:] for n in written[v]])
        # the coda is written out; the voices walk up to it
        coda_start = bar_tick(86)
        free = free_voice(spans, busy[voice] + [(coda_start, BARS * BAR)], lo, hi, first_note[voice],
                          rhythm_for(voice), seed + 3, velocity=70, gate=0.94, upper=upper, lower=lower)
        written[voice] = subject_notes[voice] + free
        part.add(written[voice])
    coda = {
        "soprano": "g4:2 f#4 | g4:2 g4:4 f#4:4 | b4:1",
        "alto": "eb4:2 d4:2 | d4:2 eb4:2 | d4:1",
        "tenor": "c4:2 c4:2 | bb3:2 c4:2 | g3:1",
        "pedal": "g2:1 | g2:1 | g2:1",
    }
    for part in song.parts:
        notes, _ = seq(coda[part.name], bar_tick(86), 84, BAR, gate=0.98)
        part.add(notes)
    # a sixteen-foot stop doubles the pedal an octave down
    pedal = next(p for p in song.parts if p.name == "pedal")
    pedal.notes += [n for n in shift(pedal.notes, semitones=-12) if n.pitch >= 24]
    # a broad close
    song.ramp(bar_tick(85), bar_tick(88), 64, 52, steps=6)
    return song

