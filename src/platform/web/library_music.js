// The page's side of the browser's songs (web_music_bridge.h): FluidSynth compiled to WebAssembly
// (js-synthesizer) in an AudioWorklet of the page's one audio context, with the desktop's General
// MIDI sound font and settings. The synthesizer and the font are made once, after the page's
// first frame, so that nothing of them holds up the first screen; each song is then handed to
// its player. The audio context stays suspended until the player's first key or click, and the
// player only moves on while the context renders: a song is heard from its beginning.
var LibraryKelvaneMusic = {
  $KVM__deps: ['$KV'],
  $KVM: {
    // As the desktop's synthesizer: 64 voices, FluidSynth's reverb and chorus at their defaults;
    // each song sets its own gain.
    settings: {polyphony: 64, reverbActive: true, chorusActive: true},
    soundFont: 'TimGM6mb.sf2',
    engine: null,  // the promise of the synthesizer with its font: {synth}
    song: null,    // the song loaded last: {bytes, gain, wanted, state, error, reported}

    // The page's script for the synthesizer on the main thread, loaded when first needed.
    loadScript: function(file) {
      return new Promise(function(resolve, reject) {
        var script = document.createElement('script');
        script.src = file;
        script.onload = resolve;
        script.onerror = function() { reject(new Error(file + ' could not be loaded')); };
        document.head.appendChild(script);
      });
    },

    // The synthesizer with its sound font: made once, after the first frame.
    startEngine: function() {
      if (KVM.engine) return KVM.engine;
      var fail = function(code) {
        return function(e) {
          if (e && e.kvmCode) throw e;
          var error = new Error((e && e.message) || String(e));
          error.kvmCode = code;
          console.warn('Kelvane: the music cannot play:', error.message);
          throw error;
        };
      };
      var context = KV.audioContext();
      var synth = null;
      KVM.engine = KV.afterFirstFrame()
        .then(function() {
          return context.audioWorklet.addModule('libfluidsynth-2.3.0.js');
        })
        .then(function() { return context.audioWorklet.addModule('js-synthesizer.worklet.min.js'); })
        .then(function() { return window.JSSynth ? null : KVM.loadScript('js-synthesizer.min.js'); })
        .then(function() {
          synth = new JSSynth.AudioWorkletNodeSynthesizer();
          synth.init(context.sampleRate);
          var node = synth.createAudioNode(context, KVM.settings);
          // The desktop's mix holds every peak below -1 dBFS: so does the page's.
          var limiter = context.createDynamicsCompressor();
          limiter.threshold.value = -1;
          limiter.knee.value = 0;
          limiter.ratio.value = 20;
          limiter.attack.value = 0.003;
          limiter.release.value = 0.1;
          node.connect(limiter);
          limiter.connect(context.destination);
        }, fail(1))
        .then(function() { return fetch(KVM.soundFont); }, fail(1))
        .then(function(response) {
          if (!response.ok) throw new Error(KVM.soundFont + ': ' + response.status);
          return response.arrayBuffer();
        })
        .then(function(font) { return synth.loadSFont(font); }, fail(2))
        .then(function() { return {synth: synth}; }, fail(3));
      return KVM.engine;
    },

    // The song's load behind the engine; `song` may have been replaced meanwhile.
    loadSong: function(song) {
      KVM.startEngine()
        .then(function(engine) {
          if (KVM.song !== song) return null;
          var synth = engine.synth;
          synth.stopPlayer();
          synth.midiAllSoundsOff();
          return synth.resetPlayer().then(function() {
            if (KVM.song !== song) return null;
            synth.setGain(song.gain);
            return synth.addSMFDataToPlayer(song.bytes).then(function() {
              if (KVM.song !== song) return null;
              song.state = 'ready';
              if (song.wanted) return KVM.play(song);
            }, function(e) {
              e = new Error((e && e.message) || String(e));
              e.kvmCode = 4;
              throw e;
            });
          });
        })
        .catch(function(e) {
          if (KVM.song !== song) return;
          song.state = 'failed';
          song.error = (e && e.kvmCode) || 5;
        });
    },

    play: function(song) {
      return KVM.engine.then(function(engine) {
        if (KVM.song !== song) return;
        return engine.synth.playPlayer().then(function() {
          if (KVM.song === song) song.state = 'playing';
        }, function() {
          var e = new Error('the player did not start');
          e.kvmCode = 5;
          throw e;
        });
      });
    },
  },

  kv_music_load__deps: ['$KVM'],
  kv_music_load: function(bytes, size, gain) {
    var context = KV.audioContext();
    if (!context || !context.audioWorklet || typeof AudioWorkletNode == 'undefined') return 1;
    if (KVM.song) _kv_music_unload();
    var song = {bytes: HEAPU8.slice(bytes, bytes + size).buffer, gain: gain, wanted: false,
                state: 'loading', error: 0, reported: false};
    KVM.song = song;
    KVM.loadSong(song);
    return 0;
  },

  kv_music_start__deps: ['$KVM'],
  kv_music_start: function() {
    var song = KVM.song;
    if (!song) return 5;
    song.wanted = true;
    if (song.state == 'failed') {
      song.reported = true;
      return song.error;
    }
    if (song.state == 'ready') {
      KVM.play(song).catch(function(e) {
        if (KVM.song !== song) return;
        song.state = 'failed';
        song.error = e.kvmCode || 5;
      });
    }
    return 0;
  },

  kv_music_playing__deps: ['$KVM'],
  kv_music_playing: function() {
    var song = KVM.song;
    return song && song.wanted && song.state != 'failed' ? 1 : 0;
  },

  kv_music_failure__deps: ['$KVM'],
  kv_music_failure: function() {
    var song = KVM.song;
    if (!song || song.state != 'failed' || song.reported) return 0;
    song.reported = true;
    return song.error;
  },

  kv_music_unload__deps: ['$KVM'],
  kv_music_unload: function() {
    var song = KVM.song;
    if (!song) return 0;
    KVM.song = null;
    if (KVM.engine) {
      KVM.engine.then(function(engine) {
        if (KVM.song) return;  // a new song took the player over
        engine.synth.stopPlayer();
        engine.synth.midiAllSoundsOff();
      }, function() {});
    }
    return song.state == 'failed' && !song.reported ? song.error : 0;
  },
};

autoAddDeps(LibraryKelvaneMusic, '$KVM');
mergeInto(LibraryManager.library, LibraryKelvaneMusic);
