"""A small score language, the voices it makes, and a Standard MIDI File writer.

Notes are written as text, one token per note:

  c4:8      middle C, an eighth          r:4     a quarter rest
  f#5:8.    dotted eighth                 bb3:4t  triplet quarter (B flat)
  c4+eb4+g4:2   a chord                   g4:2_8  a half tied to an eighth
  c5        the last duration again       |       bar line, checked against the metre
  !p !mf !f ...  loudness from here on    >c5:8   accented note
  c5:8'     staccato (half its length)    c5:8~   fully legato

Durations: 1 whole, 2 half, 4 quarter, 8, 16, 32; '.' dots it, 't' makes it a triplet value.
Octaves as in scientific pitch: c4 is middle C (MIDI 60).

`seq` turns such text into notes, `arp` spreads each chord token into a figure (broken chords,
Alberti basses, triplet accompaniments), and `walk` writes a free voice over a chord plan
(inner voices of a fugue, a walking bass). A `Song` gathers parts and tempos and writes a
format-1 file.
"""

import random
import struct

Q = 480  # ticks per quarter note
DURATIONS = {"1": 4 * Q, "2": 2 * Q, "4": Q, "8": Q // 2, "16": Q // 4, "32": Q // 8, "64": Q // 16}
DYNAMICS = {"ppp": 30, "pp": 42, "p": 54, "mp": 66, "mf": 78, "f": 92, "ff": 106, "fff": 118}
LETTERS = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}


class ScoreError(ValueError):
    pass


def duration(text):
    total = 0
    for piece in text.split("_"):
        base = piece.rstrip(".t")
        if base not in DURATIONS:
            raise ScoreError(f"bad duration {text!r}")
        value = DURATIONS[base]
        dots = piece.count(".")
        add = value
        for _ in range(dots):
            add //= 2
            value += add
        if "t" in piece:
            value = value * 2 // 3
        total += value
    return total


def pitch(text):
    letter = text[0].lower()
    if letter not in LETTERS:
        raise ScoreError(f"bad pitch {text!r}")
    rest = text[1:]
    shift = 0
    while rest and rest[0] in "#b" and not rest[0].isdigit():
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    try:
        octave = int(rest)
    except ValueError:
        raise ScoreError(f"bad pitch {text!r}") from None
    return 12 * (octave + 1) + LETTERS[letter] + shift


class Note:
    __slots__ = ("start", "length", "pitch", "velocity", "gate")

    def __init__(self, start, length, pitch_, velocity, gate):
        self.start, self.length, self.pitch, self.velocity, self.gate = (
            start, length, pitch_, velocity, gate)


def _tokens(text):
    return text.replace("\n", " ").split()


def seq(text, start=0, velocity=78, bar=None, transpose=0, gate=0.9, _expand=None):
    """Notes of a text; returns (notes, end tick)."""
    notes = []
    t = start
    length = Q
    vel = velocity
    for tok in _tokens(text):
        if tok == "|":
            if bar and (t - start) % bar:
                raise ScoreError(f"bar line at tick {t - start} is off the metre near {notes[-1:]}"
                                 f" ({(t - start) / Q} quarters)")
            continue
        if tok[0] == "!":
            vel = DYNAMICS[tok[1:]]
            continue
        accent = 0
        while tok[0] == ">":
            accent += 16
            tok = tok[1:]
        g = gate
        if tok.endswith("'"):
            g, tok = 0.45, tok[:-1]
        elif tok.endswith("~"):
            g, tok = 1.0, tok[:-1]
        body, _, dur = tok.partition(":")
        if dur:
            length = duration(dur)
        if body != "r":
            pitches = [pitch(p) + transpose for p in body.split("+")]
            if _expand:
                notes.extend(_expand(t, length, pitches, min(127, vel + accent), g))
            else:
                for p in pitches:
                    notes.append(Note(t, length, p, min(127, vel + accent), g))
        t += length
    return notes, t


def arp(text, unit, pattern, start=0, velocity=64, bar=None, transpose=0, gate=0.95, accent=0):
    """Like seq, but every chord token becomes a figure of `unit` long notes.

    pattern: indexes into the chord's pitches from low to high, repeated for as long as the
    token lasts (e.g. [0, 1, 2] rising triplets, [0, 2, 1, 2] an Alberti bass). A one-note
    token is played as written. accent: extra loudness of the first note of each figure.
    """

    def expand(t0, length, pitches, vel, g):
        if len(pitches) == 1:
            return [Note(t0, length, pitches[0], vel, g)]
        ordered = sorted(pitches)
        out = []
        steps = max(1, length // unit)
        for i in range(steps):
            p = ordered[pattern[i % len(pattern)] % len(ordered)]
            v = vel + (accent if i % len(pattern) == 0 else 0)
            out.append(Note(t0 + i * unit, unit, p, min(127, v), g))
        return out

    return seq(text, start, velocity, bar, transpose, gate, _expand=expand)


# ---------------------------------------------------------------------------------------
# Chord plans

QUALITIES = {
    "": [0, 4, 7], "m": [0, 3, 7], "7": [0, 4, 7, 10], "m7": [0, 3, 7, 10],
    "maj7": [0, 4, 7, 11], "dim": [0, 3, 6], "dim7": [0, 3, 6, 9], "m7b5": [0, 3, 6, 10],
    "aug": [0, 4, 8], "sus4": [0, 5, 7], "6": [0, 4, 7, 9], "m6": [0, 3, 7, 9], "5": [0, 7],
    "9": [0, 4, 7, 10, 14], "7b9": [0, 4, 7, 10, 13],
}
MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]


def pitch_class(name):
    return pitch(name + "0") % 12


class Chord:
    def __init__(self, symbol, key):
        self.symbol = symbol
        main, _, bass = symbol.partition("/")
        n = 2 if len(main) > 1 and main[1] in "#b" else 1
        root, quality = main[:n], main[n:]
        if quality not in QUALITIES:
            raise ScoreError(f"bad chord {symbol!r}")
        self.root = pitch_class(root)
        self.tones = sorted({(self.root + i) % 12 for i in QUALITIES[quality]})
        self.bass = pitch_class(bass) if bass else self.root
        if self.bass not in self.tones:
            self.tones = sorted(self.tones + [self.bass])
        # the scale for passing notes: the key's, bent to the chord's own tones
        scale = set(key)
        for tone in self.tones:
            for s in list(scale):
                if (tone - s) % 12 in (1, 11) and tone not in scale:
                    scale.discard(s)
            scale.add(tone)
        self.scale = sorted(scale)


def key_scale(name):
    minor = name.endswith("m")
    tonic = pitch_class(name[:-1] if minor else name)
    return [(tonic + i) % 12 for i in (MINOR if minor else MAJOR)]


class Span:
    __slots__ = ("start", "length", "chord")

    def __init__(self, start, length, chord):
        self.start, self.length, self.chord = start, length, chord


def chords(text, bar, start=0, key="C"):
    """A chord plan: bars separated by '|', each bar's chords sharing it equally.

    '-' holds the chord before; '[Gm]' sets the key for passing notes from there on.
    """
    spans = []
    scale = key_scale(key)
    t = start
    for bar_text in text.split("|"):
        toks = []
        for tok in bar_text.split():
            if tok.startswith("["):
                scale = key_scale(tok.strip("[]"))
            else:
                toks.append(tok)
        if not toks:
            continue
        step = bar // len(toks)
        for tok in toks:
            if tok == "-":
                spans[-1].length += step
            else:
                spans.append(Span(t, step, Chord(tok, scale)))
            t += step
    return spans


def chord_at(spans, tick):
    for s in spans:
        if s.start <= tick < s.start + s.length:
            return s
    return spans[-1]


class Sounding:
    """Which pitches a set of notes sounds at a tick (for keeping voices apart)."""

    def __init__(self, notes):
        self.buckets = {}
        for n in notes:
            for b in range(n.start // Q, (n.start + n.length - 1) // Q + 1):
                self.buckets.setdefault(b, []).append(n)

    def at(self, tick):
        return [n.pitch for n in self.buckets.get(tick // Q, ()) if n.start <= tick < n.start + n.length]


def _nearest_tone(pcs, near, lo, hi, rng, avoid=None, taken=()):
    best = []
    for p in range(lo, hi + 1):
        if p % 12 in pcs and p != avoid and p not in taken:
            best.append((abs(p - near) + rng.random() * 1.5, p))
    best.sort()
    return best[0][1] if best else near


def walk(spans, rhythm, lo, hi, start_pitch, seed=1, velocity=68, strong=Q, gate=0.92, leap=0.15,
         origin=0, upper=None, lower=None):
    """A free voice over a chord plan: chord tones on the strong beats, stepwise passing
    notes of the scale between them, inside lo..hi. rhythm repeats for the whole plan.
    upper and lower (Sounding) are the voices to stay below and above, sharing no note."""
    rng = random.Random(seed)
    begin = spans[0].start
    end = spans[-1].start + spans[-1].length
    slots = []
    t = begin
    i = 0
    while t < end:
        d = rhythm[i % len(rhythm)]
        slots.append((t, min(d, end - t)))
        t += d
        i += 1
    # targets on strong slots
    prev = start_pitch
    direction = 1
    chosen = [None] * len(slots)
    for n, (t, d) in enumerate(slots):
        if (t - origin) % strong == 0 or n == 0:
            span = chord_at(spans, t)
            if prev >= hi - 3:
                direction = -1
            elif prev <= lo + 3:
                direction = 1
            elif rng.random() < 0.25:
                direction = -direction
            aim = prev + direction * (rng.choice([2, 3, 4]) if rng.random() > leap else 7)
            above = upper.at(t) if upper else []
            below = lower.at(t) if lower else []
            top = min([hi] + [x - 1 for x in above])
            bottom = max([lo] + [x + 1 for x in below])
            if top - bottom < 5:  # no room between them: keep the range, avoid unisons
                top, bottom = hi, lo
            p = _nearest_tone(span.chord.tones, aim, bottom, top, rng, avoid=prev, taken=set(above + below))
            chosen[n] = p
            prev = p
    # passing notes between targets
    last = start_pitch
    for n, (t, d) in enumerate(slots):
        if chosen[n] is not None:
            last = chosen[n]
            continue
        nxt = next((chosen[m] for m in range(n + 1, len(slots)) if chosen[m] is not None), last)
        span = chord_at(spans, t)
        scale = span.chord.scale
        step = 1 if nxt > last else -1
        cand = last + step
        while cand % 12 not in scale:
            cand += step
        if nxt == last or abs(nxt - last) <= 2:
            # a neighbour note, or a chord tone close by
            cand = last + (2 if rng.random() < 0.5 else -1)
            while cand % 12 not in scale:
                cand += 1 if cand > last else -1
        cand = max(lo, min(hi, cand))
        chosen[n] = cand
        last = cand
    notes = []
    for (t, d), p in zip(slots, chosen):
        v = velocity + (6 if (t - origin) % (2 * Q) == 0 else 0) + rng.randint(-3, 3)
        notes.append(Note(t, d, p, v, gate))
    return notes


def bass_line(spans, rhythm, lo, hi, seed=2, velocity=72, gate=0.85, octave_jumps=True):
    """Chord basses in the given rhythm: the bass note on each chord's first beat, then the
    bass, its octave or the fifth on the following beats."""
    rng = random.Random(seed)
    notes = []
    prev = (lo + hi) // 2
    for span in spans:
        t = span.start
        end = span.start + span.length
        i = 0
        first = _nearest_tone([span.chord.bass], prev, lo, hi, rng)
        while t < end:
            d = min(rhythm[i % len(rhythm)], end - t)
            if i == 0:
                p = first
            else:
                options = [first]
                if octave_jumps:
                    options += [first + 12 if first + 12 <= hi else first - 12]
                fifth = (span.chord.root + 7) % 12
                if fifth in span.chord.tones:
                    options.append(_nearest_tone([fifth], first, lo, hi, rng))
                p = rng.choice(options)
            notes.append(Note(t, d, p, velocity + (8 if i == 0 else 0), gate))
            prev = p
            t += d
            i += 1
    return notes


def shift(notes, ticks=0, semitones=0, velocity=0):
    return [Note(n.start + ticks, n.length, n.pitch + semitones, max(1, min(127, n.velocity + velocity)),
                 n.gate) for n in notes]


def end_of(notes):
    return max((n.start + n.length for n in notes), default=0)


# ---------------------------------------------------------------------------------------
# The song and its file


class Part:
    def __init__(self, name, program, channel, volume=100, pan=64, reverb=40):
        self.name, self.program, self.channel = name, program, channel
        self.volume, self.pan, self.reverb = volume, pan, reverb
        self.notes = []

    def add(self, notes):
        if isinstance(notes, tuple):
            notes = notes[0]
        self.notes.extend(notes)
        return end_of(notes)


class Song:
    def __init__(self, title, bpm, metre=(4, 4)):
        self.title = title
        self.tempos = [(0, float(bpm))]
        self.metres = [(0, metre)]
        self.parts = []

    def part(self, *args, **kwargs):
        p = Part(*args, **kwargs)
        self.parts.append(p)
        return p

    def tempo(self, tick, bpm):
        self.tempos = [x for x in self.tempos if x[0] != tick] + [(tick, float(bpm))]
        self.tempos.sort()

    def ramp(self, tick0, tick1, bpm0, bpm1, steps=8):
        for i in range(steps + 1):
            self.tempo(tick0 + (tick1 - tick0) * i // steps, bpm0 + (bpm1 - bpm0) * i / steps)

    def metre(self, tick, metre):
        self.metres.append((tick, metre))

    def end(self):
        return max(end_of(p.notes) for p in self.parts)

    def seconds(self, scale=1.0):
        end = self.end()
        total = 0.0
        tempos = self.tempos + [(end, None)]
        for (t0, bpm), (t1, _) in zip(tempos, tempos[1:]):
            if t0 >= end:
                break
            total += (min(t1, end) - t0) / Q * 60.0 / (bpm * scale)
        return total

    def fit(self, seconds):
        """The tempo factor that makes the song last `seconds`."""
        return self.seconds() / seconds

    def write(self, path, scale=1.0, level_event=None):
        """Writes the file; `level_event`, the song's level as a meta event, goes into the
        tempo track at its start."""
        tracks = [self._conductor(scale, level_event)] + [self._track(p) for p in self.parts]
        with open(path, "wb") as out:
            out.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), Q))
            for data in tracks:
                out.write(b"MTrk" + struct.pack(">I", len(data)) + data)

    def _conductor(self, scale, level_event=None):
        events = [(0, 0, _meta(0x03, self.title.encode("ascii"))),
                  (0, 0, _meta(0x02, b"Arrangement for Kelvane, public-domain music"))]
        if level_event:
            events.append((0, 0, level_event))
        for t, (num, den) in self.metres:
            events.append((t, 1, _meta(0x58, bytes([num, den.bit_length() - 1, 24, 8]))))
        for t, bpm in self.tempos:
            mpq = int(round(60_000_000 / (bpm * scale)))
            events.append((t, 2, _meta(0x51, mpq.to_bytes(3, "big"))))
        return _encode(events, self.end())

    def _track(self, part):
        ch = part.channel
        events = [(0, 0, _meta(0x03, part.name.encode("ascii"))),
                  (0, 1, bytes([0xC0 | ch, part.program])),
                  (0, 1, bytes([0xB0 | ch, 7, part.volume])),
                  (0, 1, bytes([0xB0 | ch, 10, part.pan])),
                  (0, 1, bytes([0xB0 | ch, 91, part.reverb]))]
        for n in part.notes:
            if not 0 <= n.pitch <= 127:
                raise ScoreError(f"pitch {n.pitch} out of range in {part.name}")
            sound = max(1, int(n.length * n.gate))
            events.append((n.start, 3, bytes([0x90 | ch, n.pitch, max(1, min(127, n.velocity))])))
            events.append((n.start + sound, 2, bytes([0x80 | ch, n.pitch, 0])))
        return _encode(events, self.end())


def _meta(kind, data):
    return bytes([0xFF, kind]) + _varlen(len(data)) + data


def _varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def _encode(events, end):
    # at one tick: set-up first, then note-offs, then note-ons
    events.sort(key=lambda e: (e[0], e[1]))
    data = bytearray()
    now = 0
    for t, _, payload in events:
        data += _varlen(t - now) + payload
        now = t
    data += _varlen(max(0, end - now)) + b"\xff\x2f\x00"
    return bytes(data)


def diatonic(notes, steps, key):
    """Moves notes by scale steps inside a key ('Gm', 'Bb'); notes off the scale keep their
    distance from the scale note below them."""
    scale = key_scale(key)
    tonic = scale[0]
    out = []
    for n in notes:
        rel = (n.pitch - tonic) % 12
        base_octave = (n.pitch - tonic) // 12
        degree = max(i for i, s in enumerate(scale) if (s - tonic) % 12 <= rel)
        alt = rel - (scale[degree] - tonic) % 12
        d = degree + steps
        octave = base_octave + d // 7
        d %= 7
        p = tonic + 12 * octave + (scale[d] - tonic) % 12 + alt
        out.append(Note(n.start, n.length, p, n.velocity, n.gate))
    return out


def transpose_chords(text, semitones):
    """A chord plan moved by semitones, spelt with flats."""
    names = ["C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"]
    out = []
    for tok in text.split():
        if tok in ("|", "-") or tok.startswith("["):
            if tok.startswith("["):
                k = tok.strip("[]")
                minor = k.endswith("m")
                root = pitch_class(k[:-1] if minor else k)
                tok = "[" + names[(root + semitones) % 12] + ("m" if minor else "") + "]"
            out.append(tok)
            continue
        main, _, bass = tok.partition("/")
        n = 2 if len(main) > 1 and main[1] in "#b" else 1
        root = names[(pitch_class(main[:n]) + semitones) % 12]
        res = root + main[n:]
        if bass:
            res += "/" + names[(pitch_class(bass) + semitones) % 12]
        out.append(res)
    return " ".join(out)


def crop(spans, t0, t1):
    """The part of a chord plan between two ticks."""
    out = []
    for s in spans:
        a, b = max(s.start, t0), min(s.start + s.length, t1)
        if a < b:
            out.append(Span(a, b - a, s.chord))
    return out


def last_pitch(notes, default):
    return max(notes, key=lambda n: n.start).pitch if notes else default


def free_voice(spans, busy, lo, hi, start_pitch, rhythm_for, seed, velocity=68, gate=0.92,
               split=4 * Q, strong=Q, origin=0, upper=None, lower=None):
    """A walking voice over the plan wherever `busy` (a list of (t0, t1)) leaves it free.
    The free time is cut at every multiple of `split`; rhythm_for(t0) gives the rhythm of the
    stretch that starts at t0 (None: rest)."""
    begin = spans[0].start
    end = spans[-1].start + spans[-1].length
    free = []
    t = begin
    for a, b in sorted(busy):
        if a > t:
            free.append((t, a))
        t = max(t, b)
    if t < end:
        free.append((t, end))
    pieces = []
    for a, b in free:
        while a < b:
            c = min(b, origin + ((a - origin) // split + 1) * split)
            pieces.append((a, c))
            a = c
    free = pieces
    notes = []
    prev = start_pitch
    for i, (a, b) in enumerate(free):
        rhythm = rhythm_for(a)
        if not rhythm:
            continue
        part = walk(crop(spans, a, b), rhythm, lo, hi, prev, seed=seed * 100 + i, velocity=velocity,
                    strong=strong, gate=gate, origin=origin, upper=upper, lower=lower)
        notes.extend(part)
        prev = last_pitch(part, prev)
    return notes
