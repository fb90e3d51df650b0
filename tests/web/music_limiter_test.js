// The music's peak limiter in the page's audio worklet (music_worklet.js), run in Node on plain
// signals at the songs' 22050 Hz: the desktop mix's ceiling (-1 dBFS, 0.8913), its 3-ms look-ahead
// (66 frames, the output 65 frames late) and 100-ms release, in 128-frame render quanta.
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const vm = require('vm');
const pageDir = process.env.KELVANE_WEB_PAGE || path.resolve(__dirname, '../../build/web');

const RATE = 22050;
const QUANTUM = 128;
const CEILING = 0.8913;
const LATE = 65;

function limiterClass() {
  const source = fs.readFileSync(path.join(pageDir, 'music_worklet.js'), 'utf8');
  const scope = {AudioWorkletProcessor: class {}, registerProcessor() {}, sampleRate: RATE,
                 currentTime: 0, Math, Float32Array, Float64Array};
  vm.runInNewContext(`${source}\nthis.PeakLimiter = PeakLimiter;`, scope);
  return scope.PeakLimiter;
}

// A stereo signal: a sine whose amplitude follows `level(seconds)`, the right channel at 0.8 of
// the left and of opposite sign.
function signal(seconds, level) {
  const frames = Math.round(seconds * RATE / QUANTUM) * QUANTUM;
  const left = new Float32Array(frames);
  const right = new Float32Array(frames);
  for (let i = 0; i < frames; i++) {
    const v = level(i / RATE) * Math.sin(2 * Math.PI * 441 * i / RATE);
    left[i] = v;
    right[i] = -0.8 * v;
  }
  return {left, right};
}

// The signal through a fresh limiter, a quantum at a time; `before(limiter)` runs before each.
function limited(PeakLimiter, input, before = () => {}) {
  const limiter = new PeakLimiter(RATE);
  const left = input.left.slice();
  const right = input.right.slice();
  for (let at = 0; at < left.length; at += QUANTUM) {
    before(limiter);
    limiter.process(left.subarray(at, at + QUANTUM), right.subarray(at, at + QUANTUM));
  }
  return {left, right};
}

// The largest difference between the output and the input `LATE` frames before, over [from, to).
function fromDelayed(input, output, from, to) {
  let worst = 0;
  for (let i = Math.max(from, LATE); i < to; i++) {
    worst = Math.max(worst, Math.abs(output.left[i] - input.left[i - LATE]),
                     Math.abs(output.right[i] - input.right[i - LATE]));
  }
  return worst;
}

function peakOf(output, from = 0, to = output.left.length) {
  let peak = 0;
  for (let i = from; i < to; i++) {
    peak = Math.max(peak, Math.abs(output.left[i]), Math.abs(output.right[i]));
  }
  return peak;
}

function run() {
  const PeakLimiter = limiterClass();
  const frame = (seconds) => Math.round(seconds * RATE);
  const quiet = signal(1, () => 0.85);
  // Quiet, half a second at twice the ceiling, then quiet again for four seconds.
  const burst = signal(5, (t) => (t >= 0.5 && t < 1 ? 1.8 : 0.3));

  const cases = {
    'a signal below the ceiling passes unchanged, 65 frames late': () => {
      const out = limited(PeakLimiter, quiet);
      assert.strictEqual(peakOf(out, 0, LATE), 0, 'the delay starts silent');
      assert.strictEqual(fromDelayed(quiet, out, 0, out.left.length), 0);
    },
    'no sample rises above the ceiling, and a loud passage keeps its level at it': () => {
      const out = limited(PeakLimiter, burst);
      assert.ok(peakOf(out) <= CEILING + 1e-6, `peak ${peakOf(out)}`);
      const loud = peakOf(out, frame(0.6), frame(0.95));
      assert.ok(loud > 0.85, `the loud passage is limited, not muted (peak ${loud})`);
      assert.ok(fromDelayed(burst, out, 0, frame(0.49)) === 0, 'untouched before the burst');
    },
    'the gain comes back up with the release and is then at unity again': () => {
      const out = limited(PeakLimiter, burst);
      // 100 ms after the burst the gain is still on its way back up...
      const early = fromDelayed(burst, out, frame(1.1), frame(1.15));
      assert.ok(early > 0.01, `still held down at 100 ms (difference ${early})`);
      // ...and four seconds after it the signal passes unchanged again.
      assert.strictEqual(fromDelayed(burst, out, frame(4.5), out.left.length), 0);
    },
    'a quiet quantum at rest takes the short way with the same samples as the full way': () => {
      const short = limited(PeakLimiter, burst);
      const full = limited(PeakLimiter, burst, (limiter) => { limiter.restFrames = 0; });
      let worst = 0;
      for (let i = 0; i < short.left.length; i++) {
        worst = Math.max(worst, Math.abs(short.left[i] - full.left[i]),
                         Math.abs(short.right[i] - full.right[i]));
      }
      assert.ok(worst <= 1e-6, `largest difference ${worst}`);
    },
    'a reset starts again with a silent delay': () => {
      const limiter = new PeakLimiter(RATE);
      const left = quiet.left.slice(0, QUANTUM);
      const right = quiet.right.slice(0, QUANTUM);
      limiter.process(left, right);
      limiter.reset();
      const again = {left: quiet.left.slice(0, QUANTUM), right: quiet.right.slice(0, QUANTUM)};
      limiter.process(again.left, again.right);
      assert.strictEqual(peakOf(again, 0, LATE), 0);
      assert.strictEqual(fromDelayed(quiet, again, 0, QUANTUM), 0);
    },
  };
  let failed = 0;
  for (const [name, body] of Object.entries(cases)) {
    try {
      body();
      console.log(`ok   ${name}`);
    } catch (e) {
      failed++;
      console.log(`FAIL ${name}: ${e.stack || e}`);
    }
  }
  process.exitCode = failed > 0 ? 1 : 0;
}

run();
