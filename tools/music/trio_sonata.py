"""2.MID: J. S. Bach, Trio Sonata no. 1 in E flat major, BWV 525, in three movements.

Bach wrote it for organ, two manuals and pedal: three equal lines. Our arrangement gives the
two upper lines to flute and violin and the bass to cello, with a quiet harpsichord continuo.
Each movement is built the way Bach builds it: a theme taken up in imitation by the second
voice, passed through related keys between episodes, and brought home; the slow movement in
C minor is a siciliano in 12/8; the last movement is in two halves, each repeated.
"""

from score import Note, Q, Song, Sounding, chords, free_voice, seq, transpose_chords

FILE = "2.MID"
SECONDS = 530

UPPER = {"flute": (67, 91), "violin": (55, 79)}

MOVEMENTS = [
    {   # I. (Allegro moderato) 4/4
        "bar": 4 * Q, "metre": (4, 4), "tempo": 96, "key": "Eb", "strong": Q,
        "theme": """eb5:8 bb4:16 c5 d5 eb5 f5 g5 ab5:8 g5:16 f5 eb5:8 d5 |
                    eb5:16 f5 g5 eb5 bb4:8 bb5 ab5:16 g5 f5 eb5 d5:8 bb4""",
        "plan": "Eb - Fm Bb7 | Eb - Ab Bb",
        "free": [Q // 4], "bass": [Q // 2],
        "blocks": [
            ("R", "flute", 0), ("R", "violin", -12), ("E", "Cm Fm | Bb7 Eb | Ab F7 | Bb -"),
            ("R", "flute", 7), ("R", "violin", -5), ("E", "Gm Cm | F7 Bb | Eb C7 | F7 Bb"),
            ("R", "flute", 0), ("E", "Ab Bb7 | Gm Cm | Fm Bb7 | Eb -"),
            ("R", "flute", 5), ("R", "violin", -7), ("E", "Db Bb7 | Eb Ab | Fm Bb7 | Eb -"),
            ("R", "violin", -12), ("E", "Cm Gm | Ab Eb | Fm Bb7 | Eb Bb7"),
            ("R", "flute", 7), ("R", "violin", -5), ("E", "Gm Cm | F7 Bb | Cm F7 | Bb Bb7"),
            ("R", "flute", 0), ("R", "violin", -12), ("E", "Ab Bb7 | Eb Cm | Ab Bb7 | Eb -"),
        ],
        "end": "Eb",
    },
    {   # II. Adagio, C minor, 12/8
        "bar": 6 * Q, "metre": (12, 8), "tempo": 64, "key": "Cm", "strong": 3 * Q // 2,
        "theme": """g5:4. ab5:8 g5:16 f5 eb5:8 d5:4 c5:8 b4:4. |
                    c5:4 d5:8 eb5:4 f5:8 g5:4. c5:8 d5 eb5""",
        "plan": "Cm Fm G7 G | Cm Fm Cm Cm",
        "free": [Q, Q // 2], "bass": [Q, Q // 2],
        "blocks": [
            ("R", "flute", 0), ("R", "violin", -12), ("E", "Fm Bb7 Eb Ab | Dm7b5 G7 Cm -"),
            ("R", "flute", 7), ("R", "violin", -5), ("E", "Cm F7 Bb Eb | Am7b5 D7 Gm -"),
            ("R", "flute", 5), ("R", "violin", -7), ("E", "Bbm Eb7 Ab Db | G7 - Cm -"),
            ("R", "flute", 0), ("R", "violin", -12), ("E", "Fm G7 Cm Ab | Dm7b5 G7 Cm -"),
            ("R", "violin", -5), ("E", "Cm F7 Bb Eb | Ab Dm7b5 G7 -"),
            ("R", "flute", 0), ("E", "Fm G7 Cm Ab | Fm G7 C -"),
        ],
        "end": "C",
    },
    {   # III. Allegro, 3/4, two halves, each repeated
        "bar": 3 * Q, "metre": (3, 4), "tempo": 150, "key": "Eb", "strong": Q,
        "theme": "eb5:8 g5 bb5 g5 eb5 bb4 | c5:8 ab5 g5 f5 eb5 d5",
        "plan": "Eb - - | Ab - Bb",
        "free": [Q // 2], "bass": [Q],
        "halves": [
            [("R", "flute", 0), ("R", "violin", -12), ("E", "Cm | Fm | Bb7 | Eb | Ab | F7 | Bb | Bb"),
             ("R", "flute", 7), ("R", "violin", -5), ("E", "Cm | F7 | Bb | Bb"),
             ("R", "violin", -12), ("R", "flute", 0), ("E", "Ab | Fm | Cm | F7 | Bb | Gm | Cm | F7"),
             ("R", "flute", 7), ("E", "F7 | Bb")],
            [("R", "violin", -5), ("R", "flute", 7), ("E", "Gm | Cm | F7 | Bb | Eb | Ab | Fm | Bb7"),
             ("R", "flute", 5), ("R", "violin", -7), ("E", "Fm | Bb7 | Eb | Cm | Ab | Bb7 | Eb | Eb"),
             ("R", "violin", -12), ("R", "flute", 5), ("E", "Db | Bb7 | Eb | Cm | Fm | Bb7 | Eb | Bb7"),
             ("R", "flute", 0), ("R", "violin", -12), ("E", "Ab | Bb7 | Eb | Eb")],
        ],
        "end": "Eb",
    },
]


def movement(song, parts, m, t0, blocks, seed, final=True):
    bar = m["bar"]
    theme_len = 2 * bar
    plan = []
    busy = {v: [] for v in UPPER}
    theme = {v: [] for v in UPPER}
    t = t0
    for block in blocks:
        if block[0] == "R":
            _, voice, semis = block
            notes, _ = seq(m["theme"], t, 82, bar, semis, gate=0.9)
            theme[voice] += notes
            busy[voice].append((t, t + theme_len))
            key = m["key"]
            plan.append(f"[{transpose_chords('[' + key + ']', semis % 12).strip('[]')}] "
                        + transpose_chords(m["plan"], semis % 12))
            t += theme_len
        else:
            text = block[1]
            plan.append(f"[{m['key']}] " + text)
            t += bar * len(text.split("|"))
    if final:
        plan.append(m["end"])
        t += bar
    spans = chords(" | ".join(plan), bar, t0, m["key"])
    end = t
    assert spans[-1].start + spans[-1].length == end
    upper_start = {"flute": 79, "violin": 67}
    written = dict(theme)
    for i, (voice, (lo, hi)) in enumerate(UPPER.items()):
        closing = [(end - bar, end)] if final else []
        other = Sounding(written["violin" if voice == "flute" else "flute"])
        free = free_voice(spans, busy[voice] + closing, lo, hi, upper_start[voice],
                          lambda _t: m["free"], seed + i, velocity=66, gate=0.9, split=bar,
                          strong=m["strong"], origin=t0,
                          upper=other if voice == "violin" else None, lower=other if voice == "flute" else None)
        written[voice] = theme[voice] + free
        parts[voice].add(written[voice])
    bass = free_voice(spans, [(end - bar, end)] if final else [], 36, 57, 48, lambda _t: m["bass"],
                      seed + 7, velocity=72, gate=0.8, split=bar, strong=m["strong"], origin=t0,
                      upper=Sounding(written["flute"] + written["violin"]))
    parts["cello"].add(bass)
    for span in spans:  # continuo chords, struck once per harmony
        tones = [p for p in range(53, 66) if p % 12 in span.chord.tones][:3]
        parts["harpsichord"].add([Note(span.start, min(span.length, 2 * Q), p, 46, 0.9) for p in tones])
    if final:
        last = spans[-1]
        tones = [p for p in range(48, 80) if p % 12 in last.chord.tones]
        parts["flute"].add([Note(last.start, bar, max(tones), 78, 1.0)])
        parts["violin"].add([Note(last.start, bar, tones[len(tones) // 2], 74, 1.0)])
        root = max(p for p in range(36, 48) if p % 12 == last.chord.root)
        parts["cello"].add([Note(last.start, bar, root, 80, 1.0)])
    return end


def build():
    song = Song("Bach - trio sonata no. 1", MOVEMENTS[0]["tempo"])
    parts = {
        "flute": song.part("flute", 73, 0, volume=104, pan=84, reverb=50),
        "violin": song.part("violin", 40, 1, volume=96, pan=44, reverb=50),
        "cello": song.part("cello", 42, 2, volume=100, pan=64, reverb=50),
        "harpsichord": song.part("harpsichord", 6, 3, volume=70, pan=70, reverb=40),
    }
    t = 0
    for n, m in enumerate(MOVEMENTS):
        if n:
            t += 2 * Q  # a breath between movements
            song.tempo(t, m["tempo"])
        song.metre(t, m["metre"])
        if "halves" in m:
            first, second = m["halves"]
            for rep in range(2):
                t = movement(song, parts, m, t, first, 40 + rep, final=False)
            for rep in range(2):
                t = movement(song, parts, m, t, second, 50 + rep, final=(rep == 1))
        else:
            t = movement(song, parts, m, t, m["blocks"], 10 * (n + 1))
    return song
