// The songs' synthesizer on the page's audio thread: FluidSynth (js-synthesizer's Synthesizer,
// loaded into this scope before this module) renders the song into the output. It answers the
// page's requests (the sound font, a song, play, stop) and tells nothing otherwise, and while no
// song plays and its last notes and reverb have died away it renders nothing at all, so that a
// quiet page costs next to nothing.
'use strict';

// After a stop, the synthesizer runs this long for the release and reverb tails.
const TAIL_SECONDS = 3;

class KelvaneMusic extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.synth = null;
    this.playing = false;
    this.quietAt = -1;  // the moment the tails are over, once stopped
    this.pending = [];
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
    if (this.synth && (this.playing || currentTime < this.quietAt)) this.synth.render(outputs[0]);
    return true;
  }
}

registerProcessor('kelvane-music', KelvaneMusic);
