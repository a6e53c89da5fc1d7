// The page: fonts, the canvas at the screen's pixel density, the frame loop, pointer and
// keys, the back gesture, the offline worker, and window.kestrilune for scenarios.
(function () {
  'use strict';
  // The module and the first faces, asked for by the page's head (index.html).
  var early = window.klEarly;
  var module = early.calendar;
  var canvas = early.canvas || document.getElementById('calendar');
  var query = new URLSearchParams(location.search);

  function setting(name) {
    if (query.has(name)) return query.get(name);
    return '';
  }

  // A face's load, then `use` of it once it is in; a face that fails is left out, said why.
  function load(fonts, use) {
    return Promise.all(fonts.map(function (f) {
      return f.load().then(function () { return use(f); }, function (e) {
        console.warn('kestrilune: font not loaded: ' + f.family + ': ' + e);
      });
    }));
  }
  function add(f) { document.fonts.add(f); }
  // The calendar starts while the fonts still load; its strips are painted once they are in.
  // The first frame waits for the faces every month shows (Latin and Burmese digits); Burmese
  // bold, for Burmese labels only, is asked for once they are in and used once the first
  // picture is shown, the strips then painted again with it.
  var fontsReady = load(early.faces || [], add);
  var lateFonts = fontsReady.then(function () {
    return load([new FontFace('KL Burmese', 'url(fonts/Padauk-Bold.ttf)', { weight: '700' })], function (f) {
      return new Promise(function (shown) { afterPicture(shown); }).then(function () { add(f); });
    });
  });

  // The safe area's probe, in the page before the module is in.
  var probe = document.createElement('div');
  probe.style.cssText = 'position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;' +
    'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)';
  document.body.appendChild(probe);

  var ready = module.then(function (M) {
    performance.mark('kestrilune-loaded');
    var placeholder = document.getElementById('calendar');
    if (placeholder !== canvas) {
      for (var i = 0; i < placeholder.attributes.length; ++i) {
        canvas.setAttribute(placeholder.attributes[i].name, placeholder.attributes[i].value);
      }
      placeholder.replaceWith(canvas);
    }
    M.KL.screen = canvas.getContext('2d', { alpha: false });
    var call = {
      start: M.cwrap('kl_start', 'number', ['string', 'string', 'string', 'string']),
      resize: M.cwrap('kl_resize', null, ['number', 'number', 'number', 'number', 'number', 'number', 'number']),
      gridBox: M.cwrap('kl_grid_box', 'string', []),
      tick: M.cwrap('kl_tick', 'number', ['number']),
      press: M.cwrap('kl_press', null, ['number', 'number']),
      move: M.cwrap('kl_move', null, ['number', 'number']),
      release: M.cwrap('kl_release', null, ['number', 'number']),
      key: M.cwrap('kl_key', 'number', ['string']),
      back: M.cwrap('kl_back', null, []),
      leave: M.cwrap('kl_leave', null, []),
      run: M.cwrap('kl_run', 'string', ['string']),
      dump: M.cwrap('kl_dump', 'string', []),
      repaint: M.cwrap('kl_repaint', null, []),
      settle: M.cwrap('kl_settle', null, []),
      outline: M.cwrap('kl_outline', 'string', []),
      focus: M.cwrap('kl_focus', null, ['string']),
      gridKey: M.cwrap('kl_grid_key', 'number', ['string']),
      activate: M.cwrap('kl_activate', null, ['string']),
      openCell: M.cwrap('kl_open_cell', null, ['number']),
      slide: M.cwrap('kl_slide', null, ['string', 'number']),
      reduceMotion: M.cwrap('kl_reduce_motion', null, ['number']),
    };
    var today = setting('today');
    var start = function (date) {
      return call.start(setting('link_url'), setting('lang'), setting('calendar'), date);
    };
    if (!start(today)) start('');  // the calendar has said why, on one bounded line

    performance.mark('kestrilune-started');
    // The canvas is fitted while the fonts may still be on their way.
    follow(call);
    return fontsReady.then(function () { return begin(M, call); });
  });

  var gridTouch = document.getElementById('grid-touch');
  // Work the first picture does not need, done in a task after it so that the browser shows
  // the picture first.
  var afterFirstPicture = [];  // null once the first picture is shown
  function afterPicture(f) {
    if (afterFirstPicture) afterFirstPicture.push(f);
    else f();
  }
  function pictureShown() {
    setTimeout(function () {
      var waiting = afterFirstPicture;
      afterFirstPicture = null;
      waiting.forEach(function (f) { f(); });
    }, 0);
  }
  // The canvas in device pixels, so that the strips are painted sharp at any density; the
  // view follows the viewport: upright when it is taller than wide.
  function follow(call) {
    // The safe area's insets (a notch, a home bar), read from CSS's env() through the probe.
    function insets() {
      var s = getComputedStyle(probe);
      return [s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft].map(function (v) { return parseFloat(v) || 0; });
    }
    // The grid takes every touch (a swipe steps the month); elsewhere a pinch may zoom the page.
    // Placed once the first picture is on the screen, which does not wait for it.
    function placeGridTouch() {
      if (afterFirstPicture) return;
      var b = call.gridBox().split(' ').map(function (v) { return Number(v) / 1e6; });
      if (b.length !== 4 || !(b[2] > b[0])) { gridTouch.style.display = 'none'; return; }
      gridTouch.style.display = 'block';
      gridTouch.style.left = b[0] + 'px';
      gridTouch.style.top = b[1] + 'px';
      gridTouch.style.width = (b[2] - b[0]) + 'px';
      gridTouch.style.height = (b[3] - b[1]) + 'px';
    }
    function fit() {
      var dpr = window.devicePixelRatio || 1;
      var w = Math.max(1, Math.round(canvas.clientWidth * dpr));
      var h = Math.max(1, Math.round(canvas.clientHeight * dpr));
      if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
      }
      var i = insets();
      call.resize(w, h, w / Math.max(1, canvas.clientWidth), i[0], i[1], i[2], i[3]);
      placeGridTouch();
    }
    fit();
    afterPicture(placeGridTouch);
    window.addEventListener('resize', fit);
    window.addEventListener('orientationchange', fit);
    if (window.screen && screen.orientation) screen.orientation.addEventListener('change', fit);
    if (window.matchMedia) {
      // A new density (the page moved to another screen, or zoom) is no resize event.
      var watch = function () {
        var mq = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
        mq.addEventListener('change', function () { fit(); watch(); }, { once: true });
      };
      watch();
    }
  }

  function begin(M, call) {
    // The outline's document is made with the first picture, not before it.
    var outline = null;
    function refreshOutline() { (outline || (outline = window.klOutline(call))).refresh(); }
    // The first picture has nothing moving.
    if (window.matchMedia) afterPicture(function () {
      var still = window.matchMedia('(prefers-reduced-motion: reduce)');
      call.reduceMotion(still.matches ? 1 : 0);
      still.addEventListener('change', function () { call.reduceMotion(still.matches ? 1 : 0); });
    });

    // Sixty updates a second whatever the display's rate; a frame is drawn only when the
    // picture changed.
    var step = 1000 / 60, last = null, acc = 0, first = true, drawn = 0;
    function frame(t) {
      if (last === null || t < last) last = t;
      acc += t - last;
      last = t;
      var n = Math.floor(acc / step);
      acc -= n * step;
      if (first) n = Math.max(n, 1);
      n = Math.min(n, 4);  // after a hidden spell, go on rather than catch up
      if (call.tick(n)) {
        ++drawn;
        if (first) {
          performance.mark('kestrilune-first-frame');
          pictureShown();
        }
        first = false;
        refreshOutline();
        settleWhenIdle();
      }
      requestAnimationFrame(frame);
    }
    // Frames painted straight onto the canvas are painted for later pictures once the page
    // has nothing else to do.
    var settling = false;
    function settleWhenIdle() {
      if (settling) return;
      settling = true;
      var later = window.requestIdleCallback || function (f) { return setTimeout(f, 50); };
      later(function () {
        settling = false;
        call.settle();
      });
    }
    // The first picture is drawn at once, not an animation frame later: the browser shows it
    // in its next frame either way.
    frame(performance.now());
    lateFonts.then(function () { call.repaint(); });

    // One active pointer: touch, pen or mouse.
    var active = null;
    function at(e) {
      var r = canvas.getBoundingClientRect();
      return [(e.clientX - r.left) * canvas.width / r.width, (e.clientY - r.top) * canvas.height / r.height];
    }
    var surface = canvas.parentNode;
    surface.addEventListener('pointerdown', function (e) {
      if (e.target !== canvas && e.target !== gridTouch) return;
      if (active !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
      active = e.pointerId;
      try { e.target.setPointerCapture(e.pointerId); } catch (err) {}
      var p = at(e);
      call.move(p[0], p[1]);
      call.press(p[0], p[1]);
      e.preventDefault();
    });
    surface.addEventListener('pointermove', function (e) {
      if (active === null ? e.pointerType !== 'mouse' : e.pointerId !== active) return;
      var p = at(e);
      call.move(p[0], p[1]);
    });
    function up(e) {
      if (e.pointerId !== active) return;
      active = null;
      var p = at(e);
      call.release(p[0], p[1]);
    }
    surface.addEventListener('pointerup', up);
    surface.addEventListener('pointercancel', up);
    surface.addEventListener('contextmenu', function (e) { e.preventDefault(); });

    var once = { Escape: 1, Backspace: 1, Home: 1, ' ': 1 };
    window.addEventListener('keydown', function (e) {
      if (e.ctrlKey || e.metaKey || e.altKey) return;
      if (e.repeat && once[e.key]) { e.preventDefault(); return; }
      if (call.key(e.key)) e.preventDefault();
    });

    // The browser's back gesture is the back key: a guard entry keeps the page.
    if (!history.state || !history.state.kestrilune) history.pushState({ kestrilune: 1 }, '');
    window.addEventListener('popstate', function () {
      call.back();
      history.pushState({ kestrilune: 1 }, '');
    });

    // A hidden page is left (a closed tab, an app swiped away, another app in front): the back
    // key's exit and save now, while the page still runs; shown again, it goes on from there.
    var left = false;
    function leave() {
      if (left) return;
      left = true;
      call.leave();
    }
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') leave(); else left = false;
    });
    window.addEventListener('pagehide', leave);
    window.addEventListener('pageshow', function () { left = false; });

    return {
      run: function (text) {
        var error = call.run(String(text));
        if (call.tick(0)) refreshOutline();
        if (error) throw new Error(error);
      },
      dump: function () { return call.dump(); },
      drawn: function () { return drawn; },
      redraw: function () { call.repaint(); },
    };
  }

  window.kestrilune = {
    ready: ready.then(function () { return true; }),
    run: function (text) { return ready.then(function (k) { return k.run(text); }); },
    dump: function () { return ready.then(function (k) { return k.dump(); }); },
    // Frames drawn on the canvas so far (an unchanged picture is not drawn again).
    drawn: function () { return ready.then(function (k) { return k.drawn(); }); },
    // The next frame drawn whole, every strip painted anew (tests compare it with a kept one).
    redraw: function () { return ready.then(function (k) { k.redraw(); }); },
  };

  // ?offline=no leaves the offline copy out (tests that must see every request). The worker
  // fetches every file of the site again as it installs: once the page has loaded and the
  // first picture is on the screen, so that neither waits for it.
  if ('serviceWorker' in navigator && query.get('offline') !== 'no') {
    var register = function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('kestrilune: no offline copy: ' + e);
      });
    };
    var onLoad = function () {
      if (document.readyState === 'complete') register();
      else window.addEventListener('load', register, { once: true });
    };
    afterPicture(onLoad);
  }
})();
