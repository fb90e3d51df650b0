"""BNEW.MID: J. S. Bach, Prelude and Fugue in C minor, BWV 847 (Well-Tempered Clavier I, 2),
for harpsichord.

The prelude is the running figure of both hands (top, middle, its lower neighbour, middle,
low, middle, neighbour, middle) over our harmony, with its Presto, Adagio and Allegro close;
the fugue has Bach's subject in three voices, with entries in C minor, G minor, E flat and
C minor again, the last over a tonic pedal.
"""

import random

from score import Q, Note, Song, Sounding, chords, free_voice, seq, transpose_chords

FILE = "BNEW.MID"
SECONDS = 215
BAR = 4 * Q
S16 = Q // 4

PRELUDE = """Cm Fm/C | G7/B Cm | Cm/Bb F7/A | Bb Eb/G | Fm/Ab Bb7 | Eb Ab | Dm7b5 G7 | Cm Cm/Bb |
 Fm/Ab G7 | Cm G/B | Eb/Bb D7/A | Gm D7/F# | Gm Cm/G | D7/F# Gm | Cm/Eb D7 | G7/D Cm/Eb |
 Dm7b5/Ab G7/B | Cm Fm/C | Bdim7/C Cm | Ab Fm | Dm7b5 G7 | G7 Cm/G | Bdim7/G Cm/G |
 Fm/G G7 | Bdim7/G G7 | Cm/G G7"""
PRESTO = "Cm/G G7 | Cm/G Bdim7/G | Fm/G Cm/G | G7 -"
ALLEGRO = "Cm Fm/C | G7/C Cm | Fm/C G7/C | C -"

SUBJECT = """r:16 c5 b4 c5 g4:8 ab4 r:16 c5 b4 c5 d5:8 g4 |
 r:16 c5 b4 c5 d5:8 f4:16 g4 ab4:8 g4:16 f4 eb4:8 r:8"""
SUBJECT_MAJOR = """r:16 eb5 d5 eb5 bb4:8 c5 r:16 eb5 d5 eb5 f5:8 bb4 |
 r:16 eb5 d5 eb5 f5:8 ab4:16 bb4 c5:8 bb4:16 ab4 g4:8 r:8"""
PLAN = "[Cm] Cm Fm Cm G | Cm G7 Fm Cm"
PLAN_MAJOR = "[Eb] Eb Ab Eb Bb | Eb Bb7 Ab Eb"

# fugue: (bar, voice, major?, semitones)
ENTRIES = [(1, "alto", False, 0), (3, "soprano", False, 7), (7, "bass", False, -24),
           (11, "soprano", True, 0), (15, "alto", False, -5), (20, "soprano", False, 0),
           (26, "bass", False, -24), (29, "soprano", False, 0)]
EPISODES = {5: "Cm G7 | Cm Bb7", 9: "Fm Bb7 | Eb Bb7", 13: "Cm D7 | Gm D7", 17: "Gm C7 | Fm Bb7 | Eb G7",
            22: "Cm Fm | Bb7 Eb | Ab Dm7b5 | G7 -", 28: "Fm G7"}
FUGUE_BARS = 31
VOICES = {"soprano": (67, 86), "alto": (58, 77), "bass": (36, 57)}


def figure_notes(spans, rng):
    """The prelude's sixteenths for both hands over a chord plan of half-bar chords."""
    rh, lh = [], []
    mid, top, lmid, ltop, bass = 63, 72, 51, 55, 43
    for span in spans:
        ch = span.chord

        def near(target, lo, hi, avoid=()):
            options = [p for p in range(lo, hi + 1) if p % 12 in ch.tones and p % 12 not in avoid]
            return min(options, key=lambda p: (abs(p - target), rng.random()))

        def below(p):
            # a root is approached from its leading note, other tones from the scale step
            if p % 12 == ch.root:
                return p - 1
            q = p - 1
            while q % 12 not in ch.scale:
                q -= 1
            return q

        mid = near(mid, 61, 68)
        top = near(top, mid + 5, mid + 12, avoid={mid % 12})
        low = near(mid - 4, mid - 9, below(mid) - 1)
        lmid = near(lmid, 48, 56)
        ltop = near(ltop, lmid + 3, lmid + 9, avoid={lmid % 12})
        options = [p for p in range(31, min(51, below(lmid))) if p % 12 == ch.bass]
        bass = min(options, key=lambda p: abs(p - bass))
        for hand, (a, b, c, d) in ((rh, (top, mid, below(mid), low)), (lh, (ltop, lmid, below(lmid), bass))):
            figure = [a, b, c, b, d, b, c, b]
            for i, p in enumerate(figure):
                hand.append(Note(span.start + i * S16, S16, p, 74 + (8 if i == 0 else 0) + rng.randint(-3, 3), 0.9))
    return rh, lh


def presto_notes(spans, rng):
    rh, lh = [], []
    for span in spans:
        ch = span.chord
        tones = [p for p in range(60, 86) if p % 12 in ch.tones]
        run = tones[:4] + tones[4:8][::-1] if len(tones) >= 8 else tones
        for i in range(span.length // S16):
            rh.append(Note(span.start + i * S16, S16, run[i % len(run)], 80 + rng.randint(-3, 3), 0.85))
        bass = max(p for p in range(36, 48) if p % 12 == ch.bass)
        for i in range(span.length // (Q // 2)):
            lh.append(Note(span.start + i * Q // 2, Q // 2, bass + (12 if i % 2 else 0), 76, 0.7))
    return rh, lh


def build():
    rng = random.Random(847)
    song = Song("Bach - another fugue", 96)
    right = song.part("right hand", 6, 0, volume=127, pan=76, reverb=40)
    left = song.part("left hand", 6, 1, volume=124, pan=52, reverb=40)
    t = 0
    pre = chords(PRELUDE, BAR, t, "Cm")
    rh, lh = figure_notes(pre, rng)
    right.add(rh)
    left.add(lh)
    t = pre[-1].start + pre[-1].length
    song.tempo(t, 124)  # Presto
    presto = chords(PRESTO, BAR, t, "Cm")
    rh, lh = presto_notes(presto, rng)
    right.add(rh)
    left.add(lh)
    t = presto[-1].start + presto[-1].length
    song.tempo(t, 40)  # Adagio: a falling flourish over the dominant
    flourish, end = seq("g5:32 f5 eb5 d5 c5 b4 ab4 g4 f4 eb4 d4 c4 b3 c4 d4 eb4 f4:16 d4 b3:8 g3:4 r:4 r:8", t, 70, gate=0.9)
    right.add(flourish)
    left.add(seq("g2+d3+f3+b3:2. r:4", t, 64)[0])
    t = end
    song.tempo(t, 100)  # Allegro
    close = chords(ALLEGRO, BAR, t, "Cm")
    rh, lh = figure_notes(close[:-1], rng)
    right.add(rh)
    left.add(lh)
    last = close[-1].start
    right.add(seq("c4+e4+g4+c5:1", last, 84, gate=1.0)[0])
    left.add(seq("c2+c3:1", last, 84, gate=1.0)[0])
    t = last + BAR + BAR // 2  # a breath before the fugue
    song.tempo(t, 76)
    fugue(song, t, right, left)
    song.ramp(t + (FUGUE_BARS - 2) * BAR, t + FUGUE_BARS * BAR, 76, 60, steps=4)
    for part in song.parts:  # a harpsichord is quiet beside the other songs
        for n in part.notes:
            n.velocity = min(127, int(n.velocity * 1.15))
    return song


def fugue(song, t0, right, left):
    plan = []
    busy = {v: [] for v in VOICES}
    theme = {v: [] for v in VOICES}
    for bar, voice, major, semis in ENTRIES:
        start = t0 + (bar - 1) * BAR
        notes, _ = seq(SUBJECT_MAJOR if major else SUBJECT, start, 84, BAR, semis, gate=0.85)
        theme[voice] += notes
        busy[voice].append((start, start + 2 * BAR - Q // 2))
        if bar != 29:
            plan.append((bar, transpose_chords(PLAN_MAJOR if major else PLAN, semis % 12)))
    for bar, text in EPISODES.items():
        plan.append((bar, text))
    plan.append((29, "Cm/C Fm/C | G7/C Cm/C | Fm/C G7/C C"))
    plan.sort()
    spans = chords(" | ".join(p for _, p in plan), BAR, t0, "Cm")
    end = t0 + FUGUE_BARS * BAR
    assert spans[-1].start + spans[-1].length == end, (spans[-1].start - t0) / BAR

    def rhythm(voice):
        def pick(t):
            bar = (t - t0) // BAR + 1
            if voice == "soprano" and bar < 3 or voice == "bass" and bar < 7:
                return None
            if voice == "bass":
                return [Q // 2]
            return [S16] if bar % 2 else [Q // 2, S16, S16]
        return pick

    starts = {"soprano": 76, "alto": 67, "bass": 48}
    last_bars = t0 + 30 * BAR
    names = list(VOICES)
    written = dict(theme)
    for seed, (voice, (lo, hi)) in enumerate(VOICES.items()):
        i = names.index(voice)  # each voice keeps between its neighbours as far as it can
        upper = Sounding([n for v in names[:i] for n in written[v]])
        lower = Sounding([n for v in names[i + 1:] for n in written[v]])
        written[voice] = theme[voice] + free_voice(
            spans, busy[voice] + [(last_bars, end)], lo, hi, starts[voice], rhythm(voice), seed + 11,
            velocity=72, gate=0.85, upper=upper, lower=lower)
        (left if voice == "bass" else right).add(written[voice])
    # the close: a tonic pedal under the last entry and a C major chord
    left.notes = [n for n in left.notes if n.start < t0 + 28 * BAR]
    left.add(seq("c2+c3:1 | c2+c3:1 | c2+c3:2 c2+c3:2", t0 + 28 * BAR, 80, gate=1.0)[0])
    right.add(seq("e4+g4+c5:1", last_bars, 84, gate=1.0)[0])

