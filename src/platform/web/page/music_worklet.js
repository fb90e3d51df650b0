// The songs' synthesizer on the page's audio thread: FluidSynth (js-synthesizer's Synthesizer,
// loaded into this scope before this module) renders the song into the output. It answers the
// page's requests (the sound font, a song, play, stop) and tells nothing otherwise, and while no
// song plays and its last notes and reverb have died away it renders nothing at all, so that a
// quiet page costs next to nothing.
'use strict';

// After a stop, the synthesizer runs this long for the release and reverb tails.
const TAIL_SECONDS = 3;
// The music never rises above -1 dBFS, as on the desktop: a look-ahead peak limiter with the
// desktop mix's ceiling, look-ahead and release.
const CEILING = 0.8913;
const LOOK_AHEAD_MS = 3;
const RELEASE_MS = 100;
// An envelope this close to 1 gives a gain of exactly 1 in single precision.
const AT_REST = 1 - 2 ** -26;

// A look-ahead peak limiter on two channels: the output never rises above the ceiling, and a
// signal that stays below it passes unchanged, only delayed by the look-ahead. Each frame's gain is
// the largest that keeps the louder channel at the ceiling; that gain is held as a minimum over the
// look-ahead, rises back with the release time and is smoothed by a moving average as long as the
// look-ahead, and the signal is delayed so that the smoothed gain is at its low point when the peak
// passes. While the gain is at rest and a quantum stays below the ceiling, the quantum only goes
// through the delay.
class PeakLimiter {
  constructor(rate) {
    this.size = Math.max(1, Math.round(rate * LOOK_AHEAD_MS / 1000));
    this.releaseCoef = Math.exp(-1 / Math.max(1, rate * RELEASE_MS / 1000));
    this.required = new Float32Array(this.size);
    this.queue = new Float64Array(this.size);  // frames that may yet be the window's minimum
    this.averaged = new Float64Array(this.size);
    this.delay = [new Float32Array(this.size), new Float32Array(this.size)];
    this.reset();
  }

  reset() {
    this.required.fill(1);
    this.averaged.fill(1);
    this.delay[0].fill(0);
    this.delay[1].fill(0);
    this.head = this.tail = 0;
    this.envelope = 1;
    this.sum = this.size;
    this.position = 0;
    this.restFrames = this.size;  // frames in a row with the gain at rest
  }

  // The smallest required gain of the last `size` frames, this one's included.
  heldMinimum(required) {
    const size = this.size;
    const position = this.position;
    this.required[position % size] = required;
    while (this.tail > this.head && this.required[this.queue[(this.tail - 1) % size] % size] >= required) {
      this.tail--;
    }
    this.queue[this.tail % size] = position;
    this.tail++;
    while (this.queue[this.head % size] <= position - size) this.head++;
    return this.required[this.queue[this.head % size] % size];
  }

  // Limits the two channels in place.
  process(left, right) {
    const frames = left.length;
    const size = this.size;
    if (this.restFrames >= size) {
      let peak = 0;
      for (let f = 0; f < frames; f++) {
        const l = Math.abs(left[f]);
        const r = Math.abs(right[f]);
        if (l > peak) peak = l;
        if (r > peak) peak = r;
      }
      if (peak <= CEILING) {
        this.pass(left, right);
        return;
      }
    }
    const dl = this.delay[0];
    const dr = this.delay[1];
    for (let f = 0; f < frames; f++) {
      const peak = Math.max(Math.abs(left[f]), Math.abs(right[f]));
      const held = this.heldMinimum(peak > CEILING ? CEILING / peak : 1);
      // Down at once, back up with the release time.
      this.envelope = held < this.envelope ? held : held + (this.envelope - held) * this.releaseCoef;
      const slot = this.position % size;
      this.sum += this.envelope - this.averaged[slot];
      this.averaged[slot] = this.envelope;
      const gain = Math.fround(Math.min(1, this.sum / size));
      // In with this frame, out with the one `size - 1` frames before it.
      const out = (slot + 1) % size;
      dl[slot] = left[f];
      dr[slot] = right[f];
      left[f] = dl[out] * gain;
      right[f] = dr[out] * gain;
      this.position++;
      // The running sum is made afresh now and then, so that rounding never builds up.
      if (this.position % (size * 4096) === 0) {
        this.sum = 0;
        for (let i = 0; i < size; i++) this.sum += this.averaged[i];
      }
      // Once the envelope has been within a float's rounding of 1 for a whole look-ahead, the
      // gain is 1 to the last bit: the limiter is at rest.
      this.restFrames = this.envelope >= AT_REST ? this.restFrames + 1 : 0;
      if (this.restFrames === size) {
        this.envelope = 1;
        this.averaged.fill(1);
        this.sum = size;
      }
    }
  }

  // A quantum below the ceiling with the gain at rest: through the delay only. The held window and
  // the average stay all at 1; the minimum's queue keeps only the last frame.
  pass(left, right) {
    const size = this.size;
    const dl = this.delay[0];
    const dr = this.delay[1];
    let slot = this.position % size;
    for (let f = 0; f < left.length; f++) {
      const out = slot + 1 === size ? 0 : slot + 1;
      dl[slot] = left[f];
      dr[slot] = right[f];
      left[f] = dl[out];
      right[f] = dr[out];
      slot = out;
    }
    this.position += left.length;
    this.queue[0] = this.position - 1;
    this.head = 0;
    this.tail = 1;
    this.restFrames += left.length;
  }
}

class KelvaneMusic extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.synth = null;
    this.playing = false;
    this.quietAt = -1;  // the moment the tails are over, once stopped
    this.pending = [];
    this.limiter = new PeakLimiter(sampleRate);
    const settings = options.processorOptions.settings;
    JSSynth.Synthesizer.waitForWasmInitialized().then(() => {
      this.synth = new JSSynth.Synthesizer();
      this.synth.init(sampleRate, settings);
      this.pending.splice(0).forEach((m) => this.take(m));
    }, (e) => { this.failed = String(e && e.message || e); this.pending.splice(0).forEach((m) => this.take(m)); });
    this.port.onmessage = (e) => (this.synth || this.failed ? this.take(e.data) : this.pending.push(e.data));
  }

  answer(id, work) {
    Promise.resolve().then(work).then(() => this.port.postMessage({id, ok: true}),
                                      (e) => this.port.postMessage({id, ok: false,
                                                                    error: String(e && e.message || e)}));
  }

  silence() {
    const synth = this.synth;
    synth.stopPlayer();
    synth.midiAllSoundsOff();
    this.playing = false;
    this.quietAt = currentTime + TAIL_SECONDS;
  }

  take(m) {
    if (this.failed) {
      this.port.postMessage({id: m.id, ok: false, error: this.failed});
      return;
    }
    const synth = this.synth;
    switch (m.kind) {
      case 'font':
        this.answer(m.id, () => synth.loadSFont(m.bytes));
        break;
      case 'song':
        this.silence();
        this.answer(m.id, () => synth.resetPlayer().then(() => {
          synth.setGain(m.gain);
          return synth.addSMFDataToPlayer(m.bytes);
        }));
        break;
      case 'play':
        this.answer(m.id, () => synth.playPlayer().then(() => { this.playing = true; }));
        break;
      case 'stop':
        this.silence();
        this.answer(m.id, () => {});
        break;
      default:
        this.answer(m.id, () => { throw new Error('unknown request ' + m.kind); });
    }
  }

  process(inputs, outputs) {
    const out = outputs[0];
    if (this.synth && (this.playing || currentTime < this.quietAt)) {
      this.synth.render(out);
      this.limiter.process(out[0], out[out.length > 1 ? 1 : 0]);
      this.resting = false;
    } else if (!this.resting) {
      this.limiter.reset();  // the next song starts with a silent delay
      this.resting = true;
    }
    return true;
  }
}

registerProcessor('kelvane-music', KelvaneMusic);
