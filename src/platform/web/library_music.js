// The page's side of the browser's songs (web_music_bridge.h): FluidSynth compiled to WebAssembly
// (js-synthesizer) in an AudioWorklet (page/music_worklet.js), with the desktop's General MIDI
// sound font and settings. The synthesizer and the font are made once, after the page's first
// frame, so that nothing of them holds up the first screen; each song is then handed to its
// player. The songs have an audio context of their own: background music needs no quick start,
// so it renders in large blocks, which lets the audio thread wake far less often than the
// effects' quick context does. It stays suspended until the player's first key or click, and the
// player only moves on while the context renders: a song is heard from its beginning.
var LibraryKelvaneMusic = {
  $KVM__deps: ['$KV'],
  $KVM: {
    // As the desktop's synthesizer: 64 voices, FluidSynth's reverb and chorus at their defaults;
    // each song sets its own gain.
    settings: {polyphony: 64, reverbActive: true, chorusActive: true},
    soundFont: 'TimGM6mb.sf2',
    engine: null,  // the promise of the synthesizer with its font: {node}
    song: null,    // the song loaded last: {bytes, gain, wanted, state, error, reported, heardAt}

    // A request to the synthesizer on the audio thread (page/music_worklet.js), answered once.
    request: function(engine, kind, fields, transfer) {
      return new Promise(function(resolve, reject) {
        var id = ++KVM.lastRequest;
        KVM.answers[id] = function(answer) {
          if (answer.ok) resolve();
          else reject(new Error(answer.error));
        };
        var message = fields || {};
        message.id = id;
        message.kind = kind;
        engine.node.port.postMessage(message, transfer || []);
      });
    },
    lastRequest: 0,
    answers: {},

    // The songs' audio context: at the desktop's output rate, in blocks of about a quarter of a
    // second. Made suspended; it sounds once the player has given a key or click and a song is
    // asked to play, and rests (suspended) when no song has played for a while, after the last
    // notes and reverb have died away.
    latency: 0.25,
    context: null,
    musicContext: function() {
      if (KVM.context) return KVM.context;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      try {
        KVM.context = new Context({sampleRate: KV.sampleRate, latencyHint: KVM.latency});
      } catch (e) {
        KVM.context = new Context();
      }
      var suspended = KVM.context.suspend();
      if (suspended && suspended.catch) suspended.catch(function() {});
      KVM.context.addEventListener('statechange', function() { KVM.noteHeard(KVM.song); });
      KV.inputWatchers.push(KVM.sound);
      return KVM.context;
    },
    sound: function() {
      var context = KVM.context;
      if (!context || !KV.inputSeen || !KVM.song || !KVM.song.wanted) return;
      if (KVM.restTimer) {
        clearTimeout(KVM.restTimer);
        KVM.restTimer = 0;
      }
      if (context.state == 'suspended') context.resume().catch(function() {});
    },
    restAfterMs: 4000,  // the worklet's tails (3 s) and a margin
    restTimer: 0,
    restLater: function() {
      if (KVM.restTimer) clearTimeout(KVM.restTimer);
      KVM.restTimer = setTimeout(function() {
        KVM.restTimer = 0;
        var context = KVM.context;
        if (!context || KVM.song || context.state != 'running') return;
        context.suspend().catch(function() {});
      }, KVM.restAfterMs);
    },

    // A song is heard from the moment it plays and its audio context runs, whichever comes
    // last: the game's song clock starts there. The game's wait is ended so that it learns it.
    noteHeard: function(song) {
      var context = KVM.context;
      if (!song || KVM.song !== song || song.state != 'playing' || song.heardAt !== null ||
          !context || context.state != 'running') {
        return;
      }
      song.heardAt = performance.now();
      KV.wakeUp();
    },

    // The sound font: from the cache the page's service worker fills with every file of the
    // page, once it has (a first visit fetches it only once); else from the network.
    fetchFont: function() {
      var kept = KV.pageKept || Promise.resolve(false);
      return kept.then(function(inCache) {
        if (!inCache || typeof caches == 'undefined') return fetch(KVM.soundFont);
        return caches.match(KVM.soundFont).then(function(response) {
          return response || fetch(KVM.soundFont);
        }, function() { return fetch(KVM.soundFont); });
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
      var context = KVM.musicContext();
      var engine = {node: null};
      KVM.engine = KV.afterFirstFrame()
        .then(function() { return context.audioWorklet.addModule('libfluidsynth-2.3.0.js'); })
        .then(function() { return context.audioWorklet.addModule('js-synthesizer.worklet.min.js'); })
        .then(function() { return context.audioWorklet.addModule('music_worklet.js'); })
        .then(function() {
          var node = new AudioWorkletNode(context, 'kelvane-music', {
            numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2],
            processorOptions: {settings: KVM.settings}});
          node.port.onmessage = function(e) {
            var answer = KVM.answers[e.data.id];
            delete KVM.answers[e.data.id];
            if (answer) answer(e.data);
          };
          // The desktop's mix holds every peak below -1 dBFS: so does the page's.
          var limiter = context.createDynamicsCompressor();
          limiter.threshold.value = -1;
          limiter.knee.value = 0;
          limiter.ratio.value = 20;
          limiter.attack.value = 0.003;
          limiter.release.value = 0.1;
          node.connect(limiter);
          limiter.connect(context.destination);
          engine.node = node;
        }, fail(1))
        .then(function() { return KVM.fetchFont(); }, fail(1))
        .then(function(response) {
          if (!response.ok) throw new Error(KVM.soundFont + ': ' + response.status);
          return response.arrayBuffer();
        })
        .then(function(font) { return KVM.request(engine, 'font', {bytes: font}, [font]); }, fail(2))
        .then(function() { return engine; }, fail(3));
      return KVM.engine;
    },

    // The song's load behind the engine; `song` may have been replaced meanwhile.
    loadSong: function(song) {
      KVM.startEngine()
        .then(function(engine) {
          if (KVM.song !== song) return null;
          var bytes = song.bytes.slice(0);
          return KVM.request(engine, 'song', {bytes: bytes, gain: song.gain}, [bytes]).then(function() {
            if (KVM.song !== song) return null;
            song.state = 'ready';
            if (song.wanted) return KVM.play(song);
          }, function(e) {
            e.kvmCode = 4;
            throw e;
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
        return KVM.request(engine, 'play').then(function() {
          if (KVM.song !== song) return;
          song.state = 'playing';
          KVM.noteHeard(song);
        }, function(e) {
          e.kvmCode = 5;
          throw e;
        });
      });
    },
  },

  kv_music_load__deps: ['$KVM'],
  kv_music_load: function(bytes, size, gain) {
    var context = KVM.musicContext();
    if (!context || !context.audioWorklet || typeof AudioWorkletNode == 'undefined') return 1;
    if (KVM.song) _kv_music_unload();
    var song = {bytes: HEAPU8.slice(bytes, bytes + size).buffer, gain: gain, wanted: false,
                state: 'loading', error: 0, reported: false, heardAt: null, heardTaken: false};
    KVM.song = song;
    KVM.loadSong(song);
    return 0;
  },

  kv_music_start__deps: ['$KVM'],
  kv_music_start: function() {
    var song = KVM.song;
    if (!song) return 5;
    song.wanted = true;
    KVM.sound();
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

  kv_music_waiting__deps: ['$KVM'],
  kv_music_waiting: function() {
    var song = KVM.song;
    return song && song.wanted && song.state != 'failed' && song.heardAt === null ? 1 : 0;
  },

  kv_music_heard__deps: ['$KVM'],
  kv_music_heard: function() {
    var song = KVM.song;
    if (!song || song.heardAt === null || song.heardTaken) return -1;
    song.heardTaken = true;
    return song.heardAt;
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
    KVM.restLater();
    if (KVM.engine) {
      KVM.engine.then(function(engine) {
        if (!KVM.song) return KVM.request(engine, 'stop');  // else a new song took the player over
      }).catch(function() {});
    }
    return song.state == 'failed' && !song.reported ? song.error : 0;
  },
};

autoAddDeps(LibraryKelvaneMusic, '$KVM');
mergeInto(LibraryManager.library, LibraryKelvaneMusic);
