// The page's side of the browser device (web_bridge.h): the canvas, the DOM's input queued for the
// game, waits that hand control back to the browser, Web Audio, text drawn with the canvas, and
// the score folder kept in IndexedDB.
var LibraryKelvane = {
  $KV__deps: ['$Asyncify', '$FS', '$IDBFS'],
  $KV__postset: 'addOnPreRun(function() { KV.start(); });',
  $KV: {
    events: [],
    wake: null,  // ends the wait under way
    closing: false,
    canvas: null,
    ctx: null,
    view: null,  // the client view, one pixel a view pixel
    viewCtx: null,
    stepCanvas: null,  // the view at a whole number of pixels a pixel
    fit: null,
    drawPending: false,
    audio: null,
    // The desktop's output rate: the songs' synthesizer renders at it there and here.
    sampleRate: 22050,
    source: null,
    framesShown: 0,
    firstFrameAt: null,  // performance.now() of the first frame shown
    frameWaiters: [],
    fonts: [null],
    textCanvas: null,
    textCtx: null,
    scoreFolder: '/scores',
    storageDb: null,
    pageKept: null,  // the promise that the page's files are in its offline cache (library_offline.js)

    // Before the program runs: the canvas and its input, the two faces, the score folder.
    start: function() {
      KV.setUp(Module['canvas'] || document.getElementById('screen'));
      addRunDependency('kelvane-fonts');
      KV.loadFonts(function() { removeRunDependency('kelvane-fonts'); });
      addRunDependency('kelvane-scores');
      KV.mountScores(function() { removeRunDependency('kelvane-scores'); });
    },

    // Liberation Sans, regular and bold, the faces every text of the game is drawn with.
    loadFonts: function(done) {
      var faces = [['KelvaneSans', 'LiberationSans-Regular.ttf'],
                   ['KelvaneSansBold', 'LiberationSans-Bold.ttf']];
      var left = faces.length;
      faces.forEach(function(face) {
        var font = new FontFace(face[0], 'url(' + face[1] + ')');
        font.load().then(function(loaded) {
          document.fonts.add(loaded);
          if (--left == 0) done();
        }, function() {
          var problem = window['kelvaneProblem'];
          if (problem) problem('The file ' + face[1] + ' could not be loaded.');
        });
      });
    },

    setUp: function(canvas) {
      KV.canvas = canvas;
      KV.ctx = canvas.getContext('2d', {alpha: false});
      KV.view = document.createElement('canvas');
      KV.viewCtx = KV.view.getContext('2d', {alpha: false});
      KV.stepCanvas = document.createElement('canvas');
      KV.sizeCanvas();
      KV.listen();
    },

    sizeCanvas: function() {
      var ratio = window.devicePixelRatio || 1;
      var w = Math.max(1, Math.round(window.innerWidth * ratio));
      var h = Math.max(1, Math.round(window.innerHeight * ratio));
      if (KV.canvas.width != w || KV.canvas.height != h) {
        KV.canvas.width = w;
        KV.canvas.height = h;
        return true;
      }
      return false;
    },

    push: function(event) {
      KV.events.push(event);
      KV.wakeUp();
    },

    wakeUp: function() {
      var wake = KV.wake;
      if (wake) {
        KV.wake = null;
        wake();
      }
    },

    // Where an event happened, in device pixels of the canvas.
    point: function(clientX, clientY) {
      var box = KV.canvas.getBoundingClientRect();
      var sx = box.width > 0 ? KV.canvas.width / box.width : 1;
      var sy = box.height > 0 ? KV.canvas.height / box.height : 1;
      return [Math.floor((clientX - box.left) * sx), Math.floor((clientY - box.top) * sy)];
    },

    modifiers: function(e) {
      return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
    },

    // The virtual key of a DOM key: the browser's key code is the original's for the keys the
    // game knows; a key without one goes by its place on a US keyboard.
    virtualKey: function(e) {
      var code = e.code || '';
      if (/^Key[A-Z]$/.test(code)) return code.charCodeAt(3);
      if (/^Digit[0-9]$/.test(code)) return code.charCodeAt(5);
      var named = {ShiftLeft: 0x10, ShiftRight: 0x10, ControlLeft: 0x11, ControlRight: 0x11,
                   AltLeft: 0x12, AltRight: 0x12, NumpadEnter: 0x0D};
      if (named[code]) return named[code];
      var key = e.keyCode | 0;
      return key == 229 ? 0 : key;
    },

    listen: function() {
      var canvas = KV.canvas;
      var mouse = function(kind) {
        return function(e) {
          var p = KV.point(e.clientX, e.clientY);
          KV.playerInput();
          // A press says how many presses came quickly in a row at this place (the DOM's detail).
          KV.push([kind, p[0], p[1], e.button, kind == 2 ? e.detail | 0 : 0, '']);
          if (kind != 1) e.preventDefault();
        };
      };
      canvas.addEventListener('mousemove', function(e) {
        var p = KV.point(e.clientX, e.clientY);
        KV.push([1, p[0], p[1], 0, 0, '']);
      });
      canvas.addEventListener('mousedown', mouse(2));
      window.addEventListener('mouseup', mouse(3));
      canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      // A tap is a left click where the finger touched; the browser's own mouse events for it are
      // not taken as a second click.
      var touchAt = null;
      canvas.addEventListener('touchstart', function(e) {
        var t = e.changedTouches[0];
        KV.playerInput();
        touchAt = KV.point(t.clientX, t.clientY);
        KV.push([1, touchAt[0], touchAt[1], 0, 0, '']);
        KV.push([2, touchAt[0], touchAt[1], 0, 0, '']);
        // A touch screen's keyboard comes up for a text field: the name is typed there.
        if (KV.keys) KV.keys.focus({preventScroll: true});
        e.preventDefault();
      }, {passive: false});
      canvas.addEventListener('touchend', function(e) {
        var t = e.changedTouches[0];
        var p = t ? KV.point(t.clientX, t.clientY) : (touchAt || [0, 0]);
        KV.push([3, p[0], p[1], 0, 0, '']);
        e.preventDefault();
      }, {passive: false});
      canvas.addEventListener('touchmove', function(e) { e.preventDefault(); }, {passive: false});

      var key = function(down) {
        return function(e) {
          if (e.isComposing) return;
          var vk = KV.virtualKey(e);
          KV.playerInput();
          var text = down && e.key && e.key.length <= 2 && e.key.codePointAt(0) >= 0x20 &&
                     !e.ctrlKey && !e.metaKey ? e.key : '';
          // A key that composes (a touch screen's keyboard, an input method) brings its text
          // through the text field instead.
          if (vk == 0) return;
          KV.push([down ? 5 : 6, 0, 0, vk, KV.modifiers(e) | (e.repeat ? 8 : 0), text]);
          // The browser's own use of the keys (help, find, focus, back) stays out of the game.
          if (!e.metaKey) e.preventDefault();
        };
      };
      window.addEventListener('keydown', key(true));
      window.addEventListener('keyup', key(false));
      // What a touch screen's keyboard types: each character as a key that an input method
      // typed (the original's VK_PROCESSKEY, 0xE5), letters and digits as their own keys.
      var keys = document.getElementById('keys');
      if (keys) {
        KV.keys = keys;
        keys.addEventListener('input', function(e) {
          if (e.inputType == 'deleteContentBackward') {
            KV.push([5, 0, 0, 0x08, 0, '']);
            KV.push([6, 0, 0, 0x08, 0, '']);
          }
          Array.from(e.data || '').forEach(function(c) {
            var upper = c.toUpperCase();
            var vk = /^[A-Z0-9 ]$/.test(upper) ? upper.charCodeAt(0) : 0xE5;
            KV.push([5, 0, 0, vk, 0, c]);
            KV.push([6, 0, 0, vk, 0, '']);
          });
          keys.value = '';
        });
      }
      window.addEventListener('resize', function() {
        KV.sizeCanvas();
        KV.push([8, 0, 0, 0, 0, '']);
      });
      // Closing the tab ends the game as the desktop's close does, before the page goes.
      var close = function() {
        if (KV.closing) return;
        KV.closing = true;
        KV.push([7, 0, 0, 0, 0, '']);
      };
      window.addEventListener('pagehide', close);
      window.addEventListener('beforeunload', close);
      // A page the browser kept and shows again had its game closed: a new one starts.
      window.addEventListener('pageshow', function(e) {
        if (e.persisted) location.reload();
      });
      var control = document.getElementById('fullscreen');
      if (control) {
        control.addEventListener('click', function(e) {
          KV.toggleFullscreen();
          e.preventDefault();
        });
      }
    },

    toggleFullscreen: function() {
      try {
        if (document.fullscreenElement) {
          document.exitFullscreen();
        } else if (document.documentElement.requestFullscreen) {
          var asked = document.documentElement.requestFullscreen();
          if (asked && asked.catch) asked.catch(function() {});
        }
      } catch (e) {
      }
    },

    // The player's key, click or touch: the page may sound from the first one on.
    inputSeen: false,
    inputWatchers: [],
    playerInput: function() {
      var first = !KV.inputSeen;
      KV.inputSeen = true;
      // Until the effects' audio has once run (a browser may refuse it before this input).
      if (!KV.audioRan) KV.startAudio();
      if (first) KV.inputWatchers.forEach(function(f) { f(); });
    },

    // With no effect sounding for a while the effects' audio rests (its context suspended), as
    // the desktop closes its audio device: a quiet page then costs nothing on the audio thread.
    // The next effect wakes it.
    restAfterMs: 3000,
    restTimer: 0,
    audioRan: false,
    restLater: function() {
      if (KV.restTimer) clearTimeout(KV.restTimer);
      KV.restTimer = setTimeout(function() {
        KV.restTimer = 0;
        var context = KV.audio;
        if (!context || context.state != 'running') return;
        if (KV.source) {
          KV.restLater();  // an effect still plays
          return;
        }
        context.suspend().catch(function() {});
      }, KV.restAfterMs);
    },

    // The effects' audio context (the songs have their own, library_music.js); null when the
    // browser has none.
    audioContext: function() {
      if (!KV.audio) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return null;
        try {
          KV.audio = new Context({sampleRate: KV.sampleRate});
        } catch (e) {
          KV.audio = new Context();
        }
        KV.audio.addEventListener('statechange', function() {
          if (KV.audio.state != 'running') return;
          KV.audioRan = true;
          KV.restLater();
        });
      }
      return KV.audio;
    },

    // A promise kept once the page has shown its first frame.
    afterFirstFrame: function() {
      return new Promise(function(resolve) {
        if (KV.framesShown > 0) resolve();
        else KV.frameWaiters.push(resolve);
      });
    },

    startAudio: function() {
      try {
        if (!KV.audioContext()) return;
        if (KV.audio.state == 'suspended') {
          var resumed = KV.audio.resume();
          if (resumed && resumed.catch) resumed.catch(function() {});
        }
      } catch (e) {
      }
    },

    draw: function() {
      KV.drawPending = false;
      var fit = KV.fit;
      if (!fit) return;
      var ctx = KV.ctx;
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, KV.canvas.width, KV.canvas.height);
      var source = KV.view;
      if (fit.step >= 1 && (fit.w != KV.view.width * fit.step || fit.h != KV.view.height * fit.step)) {
        // Whole pixels first, then the small remainder smoothed: crisp, with even pixel sizes.
        var s = KV.stepCanvas;
        if (s.width != KV.view.width * fit.step || s.height != KV.view.height * fit.step) {
          s.width = KV.view.width * fit.step;
          s.height = KV.view.height * fit.step;
        }
        var sctx = s.getContext('2d', {alpha: false});
        sctx.imageSmoothingEnabled = false;
        sctx.drawImage(KV.view, 0, 0, s.width, s.height);
        source = s;
        ctx.imageSmoothingEnabled = true;
        ctx.imageSmoothingQuality = 'high';
      } else if (fit.step >= 1) {
        ctx.imageSmoothingEnabled = false;
      } else {
        // Smaller than the view: each page pixel averages the view pixels it covers.
        ctx.imageSmoothingEnabled = true;
        ctx.imageSmoothingQuality = 'high';
      }
      ctx.drawImage(source, fit.x, fit.y, fit.w, fit.h);
      if (KV.framesShown++ == 0) {
        KV.firstFrameAt = performance.now();
        KV.frameWaiters.splice(0).forEach(function(f) { f(); });
      }
    },

    // One face at a size.
    fontFace: function(bold) {
      return bold ? 'KelvaneSansBold' : 'KelvaneSans';
    },

    textContext: function() {
      if (!KV.textCtx) {
        KV.textCanvas = document.createElement('canvas');
        KV.textCtx = KV.textCanvas.getContext('2d', {willReadFrequently: true});
      }
      return KV.textCtx;
    },

    // The score folder, the game's current directory: kept in IndexedDB, loaded before the game
    // starts.
    mountScores: function(done) {
      try {
        FS.mkdir(KV.scoreFolder);
        FS.mount(IDBFS, {}, KV.scoreFolder);
        FS.chdir(KV.scoreFolder);
      } catch (e) {
        done();
        return;
      }
      FS.syncfs(true, function(err) {
        if (err) console.warn('Kelvane: the score files could not be read from storage', err);
        var db = IDBFS.dbs && IDBFS.dbs[KV.scoreFolder];
        KV.storageDb = db || null;
        done();
      });
    },

    // The score folder as it is now replaces what storage holds, in one transaction: all of it
    // or, when storage is full or refused, none of it.
    persist: function(done) {
      var db = KV.storageDb;
      if (!db) {
        done(29);  // no storage: nothing can be kept
        return;
      }
      var finished = false;
      var finish = function(code) {
        if (!finished) {
          finished = true;
          done(code);
        }
      };
      IDBFS.getLocalSet({mountpoint: KV.scoreFolder}, function(err, local) {
        if (err) {
          finish(29);
          return;
        }
        var tx = null;
        try {
          tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
          tx.oncomplete = function() { finish(0); };
          tx.onerror = function(e) {
            e.preventDefault();
            finish(29);
          };
          tx.onabort = function() { finish(29); };
          var store = tx.objectStore(IDBFS.DB_STORE_NAME);
          store.clear();
          Object.keys(local.entries).forEach(function(path) {
            IDBFS.loadLocalEntry(path, function(err, entry) {
              if (err) throw err;
              store.put(entry, path);
            });
          });
          // Asked to commit now, not once the page has let go: a page that is closing has its
          // transaction committed rather than dropped with it.
          if (tx.commit) tx.commit();
        } catch (e) {
          // What was cleared comes back: the transaction stores nothing.
          try {
            if (tx) tx.abort();
          } catch (ignored) {
          }
          finish(29);
          return;
        }
        // A page that is going does not wait for the answer; the transaction is under way.
        if (KV.closing) finish(0);
      });
    },
  },

  kv_now: function() {
    return performance.now();
  },

  kv_window_size: function(width, height, canvasWidth, canvasHeight) {
    KV.sizeCanvas();
    HEAP32[width >> 2] = Math.max(1, window.innerWidth | 0);
    HEAP32[height >> 2] = Math.max(1, window.innerHeight | 0);
    HEAP32[canvasWidth >> 2] = KV.canvas.width;
    HEAP32[canvasHeight >> 2] = KV.canvas.height;
  },

  kv_set_title: function(text) {
    document.title = UTF8ToString(text);
  },

  kv_present: function(pixels, width, height, top, bottom, x, y, w, h, step) {
    if (KV.view.width != width || KV.view.height != height) {
      KV.view.width = width;
      KV.view.height = height;
      top = 0;
      bottom = height;
    }
    var rows = bottom - top;
    if (rows > 0) {
      var image = KV.viewCtx.createImageData(width, rows);
      var out = image.data;
      var from = HEAPU32.subarray((pixels >> 2) + top * width, (pixels >> 2) + bottom * width);
      for (var i = 0, o = 0; i < from.length; i++, o += 4) {
        var p = from[i];
        out[o] = (p >> 16) & 255;
        out[o + 1] = (p >> 8) & 255;
        out[o + 2] = p & 255;
        out[o + 3] = 255;
      }
      KV.viewCtx.putImageData(image, 0, top);
    }
    KV.fit = {x: x, y: y, w: w, h: h, step: step};
    if (!KV.drawPending) {
      KV.drawPending = true;
      requestAnimationFrame(KV.draw);
    }
  },

  kv_toggle_fullscreen: function() {
    KV.toggleFullscreen();
  },

  kv_ended: function() {
    KV.closing = true;
    var page = document.getElementById('ended');
    if (page) page.hidden = false;
    KV.canvas.hidden = true;
    document.title = 'Kelvane';
  },

  kv_next_event: function(kind, x, y, key, modifiers, text) {
    var e = KV.events.shift();
    if (!e) return 0;
    HEAP32[kind >> 2] = e[0];
    HEAP32[x >> 2] = e[1];
    HEAP32[y >> 2] = e[2];
    HEAP32[key >> 2] = e[3];
    HEAP32[modifiers >> 2] = e[4];
    stringToUTF8(e[5], text, 16);
    return 1;
  },

  kv_wait__deps: ['$KV'],
  kv_wait: function(ms) {
    // A wait that ends at once does not sleep; one being resumed must reach handleSleep.
    var resuming = Asyncify.state != Asyncify.State.Normal;
    if (!resuming && (KV.events.length > 0 || KV.closing || ms == 0)) return;
    return Asyncify.handleSleep(function(wakeUp) {
      var timer = 0;
      KV.wake = function() {
        if (timer) clearTimeout(timer);
        wakeUp();
      };
      if (ms > 0) {
        timer = setTimeout(function() {
          KV.wake = null;
          wakeUp();
        }, ms);
      }
    });
  },

  kv_yield: function() {
    if (KV.closing && Asyncify.state == Asyncify.State.Normal) return;
    return Asyncify.handleSleep(function(wakeUp) {
      KV.wake = function() {};
      setTimeout(function() {
        KV.wake = null;
        wakeUp();
      }, 0);
    });
  },

  kv_closing: function() {
    return KV.closing ? 1 : 0;
  },

  kv_audio_play: function(samples, frames, channels, rate) {
    KV.startAudio();
    var audio = KV.audio;
    if (!audio || frames <= 0) return 0;
    try {
      if (KV.source) {
        KV.source.onended = null;
        KV.source.stop();
      }
      var buffer = audio.createBuffer(channels, frames, rate);
      var from = HEAPF32.subarray(samples >> 2, (samples >> 2) + frames * channels);
      for (var c = 0; c < channels; c++) {
        var to = buffer.getChannelData(c);
        for (var i = 0; i < frames; i++) to[i] = from[i * channels + c];
      }
      var source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.destination);
      source.onended = function() {
        if (KV.source === source) KV.source = null;
        KV.restLater();
      };
      source.start();
      KV.source = source;
      return 1;
    } catch (e) {
      return 0;
    }
  },

  kv_audio_stop: function() {
    if (KV.source) {
      try {
        KV.source.onended = null;
        KV.source.stop();
      } catch (e) {
      }
      KV.source = null;
    }
  },

  kv_font_open: function(bold, emX, emY, ascent, descent) {
    var ctx = KV.textContext();
    var font = {family: KV.fontFace(bold), emX: emX, emY: emY, advances: {}};
    ctx.font = emY + 'px ' + font.family;
    var m = ctx.measureText('Hg');
    var up = m.fontBoundingBoxAscent;
    var down = m.fontBoundingBoxDescent;
    if (!(up > 0)) return 0;
    HEAP32[ascent >> 2] = Math.ceil(up);
    HEAP32[descent >> 2] = -Math.ceil(down);
    font.ascent = Math.ceil(up);
    KV.fonts.push(font);
    return KV.fonts.length - 1;
  },

  kv_font_advance: function(handle, codePoint) {
    var font = KV.fonts[handle];
    if (!font) return 0;
    var ctx = KV.textContext();
    ctx.font = font.emY + 'px ' + font.family;
    var width = ctx.measureText(String.fromCodePoint(codePoint)).width * font.emX / font.emY;
    return Math.round(width);
  },

  kv_font_render: function(handle, text, pens, count, coverage, width, height) {
    var font = KV.fonts[handle];
    if (!font) return;
    var ctx = KV.textContext();
    var canvas = KV.textCanvas;
    if (canvas.width < width || canvas.height < height) {
      canvas.width = Math.max(canvas.width, width);
      canvas.height = Math.max(canvas.height, height);
    }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, width, height);
    ctx.fillStyle = '#fff';
    ctx.font = font.emY + 'px ' + font.family;
    ctx.textBaseline = 'alphabetic';
    var chars = Array.from(UTF8ToString(text));
    var scale = font.emX / font.emY;
    for (var i = 0; i < chars.length && i < count; i++) {
      var pen = HEAP32[(pens >> 2) + i];
      ctx.setTransform(scale, 0, 0, 1, pen, 0);
      ctx.fillText(chars[i], 0, font.ascent);
    }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    var data = ctx.getImageData(0, 0, width, height).data;
    for (var p = 0, o = 0; p < width * height; p++, o += 4) {
      // Ink where the glyph covers at least half the pixel: no blending, as the desktop draws.
      HEAPU8[coverage + p] = data[o] >= 128 ? 1 : 0;
    }
  },

  // Storage: the score files reach IndexedDB when the game flushes them (fsync); a storage that
  // is full or refused makes the flush fail, so the game keeps its old table and says so.
  fd_sync__deps: ['$KV'],
  fd_sync: function(fd) {
    var stream;
    try {
      stream = SYSCALLS.getStreamFromFD(fd);
    } catch (e) {
      return 8;  // EBADF
    }
    var path = stream.path || '';
    if (path != KV.scoreFolder && path.indexOf(KV.scoreFolder + '/') != 0) return 0;
    return Asyncify.handleSleep(function(wakeUp) {
      KV.persist(wakeUp);
    });
  },
};

autoAddDeps(LibraryKelvane, '$KV');
mergeInto(LibraryManager.library, LibraryKelvane);
