// The page's side of the backend, linked into the module: paint targets and Canvas 2D
// shapes for the strip painters, the visible canvas, storage, clock and browser. Strip
// frames are painted into places on a few large canvases (shelves, left to right), since
// making a canvas costs far more than painting a frame.
mergeInto(LibraryManager.library, {
  $KL: {
    targets: [],      // handle -> { canvas, x, y, w, h }
    free: [],         // handles to use again
    pages: [],        // { canvas, ctx, x, y, shelf }: the next place and the current shelf's height
    ctx: null,        // the current paint target's context, clipped and moved to its place
    screen: null,     // the visible canvas's context (set by the page)
    kept: null,       // a copy of it (klj_screen_keep)
    measures: null,   // 'role|px|text' -> TextMetrics
    pageSize: 2048,
    planned: [],      // heights of the pages the reserved frames will open, in order
    gap: 2,           // between places, so that a scaled frame never samples its neighbour
    // Where a w x h frame goes on `page` ({ x, y, shelf, h }), moving it on; null when full.
    shelve: function (page, w, h) {
      var size = KL.pageSize, gap = KL.gap;
      if (page.x + w + gap > size) {
        page.x = 0;
        page.y += page.shelf;
        page.shelf = 0;
      }
      if (page.y + h + gap > page.h) return null;
      var at = { x: page.x, y: page.y };
      page.x += w + gap;
      page.shelf = Math.max(page.shelf, h + gap);
      return at;
    },
    own: function (w, h) { return w + KL.gap > KL.pageSize || h + KL.gap > KL.pageSize; },
    place: function (w, h) {
      if (KL.own(w, h)) {
        var own = KL.canvas(w, h);
        return { canvas: own, ctx: own.getContext('2d'), x: 0, y: 0, w: w, h: h };
      }
      var page = KL.pages[KL.pages.length - 1];
      var at = page && KL.shelve(page, w, h);
      if (!at) {
        page = KL.newPage(KL.pageSize, KL.planned.length ? KL.planned.shift() : KL.pageSize);
        at = KL.shelve(page, w, h);
      }
      KL.grow(page, page.y + page.shelf);
      return { page: page, ctx: page.ctx, x: at.x, y: at.y, w: w, h: h };
    },
    // Making a canvas costs about its area: a page of `h` rows for its places is a canvas of
    // only the `rows` its frames take so far, grown when more come.
    newPage: function (h, rows) {
      var c = KL.canvas(KL.pageSize, rows);
      var page = { canvas: c, ctx: c.getContext('2d'), x: 0, y: 0, shelf: 0, h: h };
      KL.pages.push(page);
      return page;
    },
    // The page's canvas made `rows` tall (at most the page) if it is shorter.
    grow: function (page, rows) {
      if (rows <= page.canvas.height) return;
      var c = KL.canvas(KL.pageSize, Math.min(rows, page.h)), ctx = c.getContext('2d');
      ctx.drawImage(page.canvas, 0, 0);
      page.canvas = c;
      page.ctx = ctx;
    },
    // The canvas a target's frame is on (a page's grows).
    source: function (t) { return t.page ? t.page.canvas : t.canvas; },
    measurer: null,
    // Around the centre of `img`, a rectangle ({ x0, y0, x1, y1 }, ends excluded) of pixels all
    // equal to the centre's, or null: grown along the centre's row and column, then each side
    // moved in while a pixel on it differs, and the whole checked.
    flatRect: function (img) {
      var w = img.width, h = img.height, d = new Uint32Array(img.data.buffer, img.data.byteOffset, w * h);
      if (w < 1 || h < 1) return null;
      var cx = w >> 1, cy = h >> 1, c = d[cy * w + cx];
      var x0 = cx, x1 = cx + 1, y0 = cy, y1 = cy + 1;
      while (x0 > 0 && d[cy * w + x0 - 1] === c) --x0;
      while (x1 < w && d[cy * w + x1] === c) ++x1;
      while (y0 > 0 && d[(y0 - 1) * w + cx] === c) --y0;
      while (y1 < h && d[y1 * w + cx] === c) ++y1;
      var rowOdd = function (y) { for (var x = x0; x < x1; ++x) if (d[y * w + x] !== c) return true; return false; };
      var colOdd = function (x) { for (var y = y0; y < y1; ++y) if (d[y * w + x] !== c) return true; return false; };
      for (var moved = true; moved && x0 < x1 && y0 < y1;) {
        moved = false;
        if (rowOdd(y0)) { ++y0; moved = true; }
        if (y0 < y1 && rowOdd(y1 - 1)) { --y1; moved = true; }
        if (y0 < y1 && colOdd(x0)) { ++x0; moved = true; }
        if (y0 < y1 && x0 < x1 && colOdd(x1 - 1)) { --x1; moved = true; }
      }
      if (x0 >= x1 || y0 >= y1) return null;
      for (var y = y0; y < y1; ++y) if (rowOdd(y)) return null;
      return { x0: x0, y0: y0, x1: x1, y1: y1 };
    },
    color: function (rgba) {
      rgba = rgba >>> 0;
      return 'rgba(' + (rgba >>> 24) + ',' + ((rgba >>> 16) & 255) + ',' + ((rgba >>> 8) & 255) + ',' +
             ((rgba & 255) / 255) + ')';
    },
    font: function (role, px) {
      // Latin from DejaVu, Burmese from Padauk; the browser shapes both.
      if (role === 2 || role === 3) return (role === 3 ? 'bold ' : '') + px + 'px "KL Burmese"';
      return (role === 1 ? 'bold ' : '') + px + 'px "KL Sans", "KL Burmese"';
    },
    canvas: function (w, h) {
      if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(w, h);
      var c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      return c;
    },
    // A canvas element: drawn from every frame, it is not finalised again each frame as an
    // OffscreenCanvas is.
    plainCanvas: function (w, h) {
      if (typeof document === 'undefined') return KL.canvas(w, h);
      var c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      return c;
    },
    rrectPath: function (ctx, x, y, w, h, r) {
      r = Math.max(0, Math.min(r, w / 2, h / 2));
      ctx.moveTo(x + r, y);
      ctx.arcTo(x + w, y, x + w, y + h, r);
      ctx.arcTo(x + w, y + h, x, y + h, r);
      ctx.arcTo(x, y + h, x, y, r);
      ctx.arcTo(x, y, x + w, y, r);
      ctx.closePath();
    },
    // Setting a context's font parses it: only when it changes.
    setFont: function (ctx, role, px) {
      var f = KL.font(role, px);
      if (ctx.klFont !== f) {
        ctx.font = f;
        ctx.klFont = f;
      }
    },
    // A text for the C++ side, which frees it.
    cString: function (v) {
      var n = lengthBytesUTF8(v) + 1;
      var p = _malloc(n);
      stringToUTF8(v, p, n);
      return p;
    },
    // One path on the current target, filled.
    fill: function (path, rgba, rule) {
      var c = KL.ctx;
      c.beginPath();
      path(c);
      c.fillStyle = typeof rgba === 'number' ? KL.color(rgba) : rgba;
      c.fill(rule || 'nonzero');
    },
    measure: function (role, px, s) {
      var key = role + '|' + px + '|' + s;
      var m = KL.measures.get(key);
      if (m === undefined) {
        // A canvas element's context, as the visible canvas's: the browser keeps the shapes of
        // the texts it measured for the visible canvas, which draws most of them, and shapes
        // them again for an OffscreenCanvas.
        if (!KL.measurer) KL.measurer = KL.plainCanvas(1, 1).getContext('2d');
        KL.setFont(KL.measurer, role, px);
        m = KL.measurer.measureText(s);
        if (KL.measures.size > 4000) KL.measures.clear();
        KL.measures.set(key, m);
      }
      return m;
    },
  },

  $KL__postset: 'KL.measures = new Map(); Module["KL"] = KL;',
  // Sizes (w, h pairs) of the frames about to be painted, in the order they will be. Frames
  // that all fit on the last page go there; else together onto a fresh page as tall as they
  // stack (at most a full page), and on to full pages from there. Only the rows they take
  // are made, the gap below the last included: the places are those of the whole pages.
  klj_targets_reserve__deps: ['$KL'],
  klj_targets_reserve: function (wh, n) {
    var at = wh >> 2, last = KL.pages[KL.pages.length - 1];
    var sizes = [];
    for (var i = 0; i < n; ++i) {
      var w = HEAP32[at + 2 * i], h = HEAP32[at + 2 * i + 1];
      if (!KL.own(w, h)) sizes.push(w, h);
    }
    if (sizes.length === 0) return;
    // The index of the first frame that does not fit on `page`, or the number of sizes.
    var stack = function (page, from) {
      for (var j = from; j < sizes.length; j += 2) if (!KL.shelve(page, sizes[j], sizes[j + 1])) return j;
      return sizes.length;
    };
    var trial = last ? { x: last.x, y: last.y, shelf: last.shelf, h: last.h } : null;
    var misfit = trial ? stack(trial, 0) : 0;
    if (misfit === sizes.length) {
      KL.grow(last, trial.y + trial.shelf);
      return;
    }
    // The fresh page is as tall as the frames from the first misfit on stack.
    var tall = { x: 0, y: 0, shelf: 0, h: Infinity };
    stack(tall, misfit);
    var first = Math.min(KL.pageSize, tall.y + tall.shelf);
    var page = { x: 0, y: 0, shelf: 0, h: first }, opened = [page];
    for (var k = 0; k < sizes.length; k += 2) {
      if (KL.shelve(page, sizes[k], sizes[k + 1])) continue;
      page = { x: 0, y: 0, shelf: 0, h: KL.pageSize };
      KL.shelve(page, sizes[k], sizes[k + 1]);
      opened.push(page);
    }
    KL.planned = opened.slice(1).map(function (p) { return p.y + p.shelf; });
    KL.newPage(first, opened[0].y + opened[0].shelf);
  },
  klj_target_begin__deps: ['$KL'],
  klj_target_begin: function (w, h) {
    var at = KL.place(w, h);
    var handle = KL.free.length ? KL.free.pop() : KL.targets.length;
    KL.targets[handle] = at;
    var c = at.ctx;
    c.save();
    c.beginPath();
    c.rect(at.x, at.y, w, h);
    c.clip();
    c.translate(at.x, at.y);
    KL.ctx = c;
    return handle;
  },
  // A target's frame drawn once at w x h, as the visible canvas would scale it, on a canvas
  // of its own; its handle.
  klj_target_scaled__deps: ['$KL'],
  klj_target_scaled: function (from, w, h) {
    var t = KL.targets[from];
    if (!t) return -1;
    var own = KL.plainCanvas(w, h);
    own.getContext('2d').drawImage(KL.source(t), t.x, t.y, t.w, t.h, 0, 0, w, h);
    var handle = KL.free.length ? KL.free.pop() : KL.targets.length;
    KL.targets[handle] = { canvas: own, x: 0, y: 0, w: w, h: h, from: t };
    return handle;
  },
  // The rectangle of a target (x, y, w, h into `out`, its own pixels) inside which every pixel
  // is the same; 0 when there is none. A frame scaled from another is read in its source, kept
  // 3 source pixels off the source's rectangle: the scaling never samples farther than that.
  klj_target_flat__deps: ['$KL'],
  klj_target_flat: function (handle, out) {
    var t = KL.targets[handle];
    if (!t) return 0;
    var src = t.from || t;
    var flat = KL.flatRect(KL.source(src).getContext('2d').getImageData(src.x, src.y, src.w, src.h));
    if (!flat) return 0;
    if (t.from) {
      var rx = t.w / src.w, ry = t.h / src.h;
      var x0 = Math.ceil((flat.x0 + 3) * rx), x1 = Math.floor((flat.x1 - 3) * rx);
      var y0 = Math.ceil((flat.y0 + 3) * ry), y1 = Math.floor((flat.y1 - 3) * ry);
      if (x1 <= x0 || y1 <= y0) return 0;
      flat = { x0: x0, y0: y0, x1: x1, y1: y1 };
    }
    var at = out >> 2;
    HEAP32[at] = flat.x0;
    HEAP32[at + 1] = flat.y0;
    HEAP32[at + 2] = flat.x1 - flat.x0;
    HEAP32[at + 3] = flat.y1 - flat.y0;
    return 1;
  },
  klj_screen_target_begin__deps: ['$KL'],
  klj_screen_target_begin: function (x, y, w, h) {
    var c = KL.screen;
    c.save();
    c.globalAlpha = 1;
    c.beginPath();
    c.rect(x, y, w, h);
    c.clip();
    c.translate(x, y);
    KL.ctx = c;
  },
  klj_target_end__deps: ['$KL'],
  klj_target_end: function () {
    if (KL.ctx) {
      KL.ctx.restore();
      KL.ctx.klFont = null;  // restore() put back the font from before the target
    }
    KL.ctx = null;
  },
  klj_target_drop__deps: ['$KL'],
  klj_target_drop: function (handle) {
    KL.targets[handle] = null;
    KL.free.push(handle);
  },
  klj_targets_clear__deps: ['$KL'],
  klj_targets_clear: function () {
    KL.targets = [];
    KL.free = [];
    KL.pages = [];
    KL.planned = [];
  },

  klj_rrect__deps: ['$KL'],
  klj_rrect: function (x, y, w, h, r, rgba) {
    KL.fill(function (c) { KL.rrectPath(c, x, y, w, h, r); }, rgba);
  },
  klj_rrect_stroke__deps: ['$KL'],
  klj_rrect_stroke: function (x, y, w, h, r, width, rgba) {
    KL.fill(function (c) {
      KL.rrectPath(c, x, y, w, h, r);
      KL.rrectPath(c, x + width, y + width, w - 2 * width, h - 2 * width, r - width);
    }, rgba, 'evenodd');
  },
  klj_rrect_gradient__deps: ['$KL'],
  klj_rrect_gradient: function (x, y, w, h, r, from, to, vertical) {
    var c = KL.ctx;
    var g = vertical ? c.createLinearGradient(0, y, 0, y + h) : c.createLinearGradient(x, 0, x + w, 0);
    g.addColorStop(0, KL.color(from));
    g.addColorStop(1, KL.color(to));
    KL.fill(function (c) { KL.rrectPath(c, x, y, w, h, r); }, g);
  },
  klj_circle__deps: ['$KL'],
  klj_circle: function (cx, cy, r, rgba) {
    KL.fill(function (c) { c.arc(cx, cy, r, 0, 2 * Math.PI); }, rgba);
  },
  klj_ring__deps: ['$KL'],
  klj_ring: function (cx, cy, r, width, rgba) {
    var inner = Math.max(0, r - width);
    KL.fill(function (c) {
      c.arc(cx, cy, r, 0, 2 * Math.PI);
      c.moveTo(cx + inner, cy);
      c.arc(cx, cy, inner, 0, 2 * Math.PI, true);
    }, rgba, 'evenodd');
  },
  klj_half_disc__deps: ['$KL'],
  klj_half_disc: function (cx, cy, r, right, rgba) {
    KL.fill(function (c) {
      c.arc(cx, cy, r, -Math.PI / 2, Math.PI / 2, !right);
      c.closePath();
    }, rgba);
  },
  klj_crescent__deps: ['$KL'],
  // The disc less the cut disc as one outline: a clip would cut with hard edges on the strip
  // canvases.
  klj_crescent: function (cx, cy, r, dx, dy, cut, rgba) {
    var d = Math.hypot(dx, dy);
    if (d + r <= cut) return;
    if (d >= r + cut) {
      KL.fill(function (c) { c.arc(cx, cy, r, 0, 2 * Math.PI); }, rgba);
      return;
    }
    if (d + cut <= r) {
      KL.fill(function (c) {
        c.arc(cx, cy, r, 0, 2 * Math.PI);
        c.moveTo(cx + dx + cut, cy + dy);
        c.arc(cx + dx, cy + dy, cut, 0, 2 * Math.PI);
      }, rgba, 'evenodd');
      return;
    }
    // The circles meet at the disc's angles toward the cut, plus and minus `open`.
    var toward = Math.atan2(dy, dx);
    var along = (r * r - cut * cut + d * d) / (2 * d);
    var open = Math.acos(Math.max(-1, Math.min(1, along / r)));
    var ux = dx / d, uy = dy / d, across = Math.sqrt(Math.max(0, r * r - along * along));
    var ex = cx + along * ux + across * uy, ey = cy + along * uy - across * ux;  // where the outer arc ends
    var sx = cx + along * ux - across * uy, sy = cy + along * uy + across * ux;  // where it began
    var kx = cx + dx, ky = cy + dy;
    var from = Math.atan2(ey - ky, ex - kx), to = Math.atan2(sy - ky, sx - kx);
    // Back along the cut circle on its side inside the disc, through its point nearest the centre.
    var near = Math.atan2(-uy, -ux);
    var sweep = function (a) { return ((a - from) % (2 * Math.PI) + 2 * Math.PI) % (2 * Math.PI); };
    var backwards = sweep(near) > sweep(to);
    KL.fill(function (c) {
      c.arc(cx, cy, r, toward + open, toward - open + 2 * Math.PI);
      c.arc(kx, ky, cut, from, to, backwards);
      c.closePath();
    }, rgba);
  },
  klj_line__deps: ['$KL'],
  klj_line: function (x0, y0, x1, y1, width, rgba) {
    var c = KL.ctx;
    c.beginPath();
    c.moveTo(x0, y0);
    c.lineTo(x1, y1);
    c.lineWidth = width;
    c.lineCap = 'round';
    c.strokeStyle = KL.color(rgba);
    c.stroke();
  },
  klj_polygon__deps: ['$KL'],
  klj_polygon: function (xy, n, rgba) {
    var at = xy >> 3;
    KL.fill(function (c) {
      c.moveTo(HEAPF64[at], HEAPF64[at + 1]);
      for (var i = 1; i < n; ++i) c.lineTo(HEAPF64[at + 2 * i], HEAPF64[at + 2 * i + 1]);
      c.closePath();
    }, rgba, 'evenodd');
  },
  klj_text_width__deps: ['$KL'],
  klj_text_width: function (role, px, s, len) {
    return KL.measure(role, px, UTF8ToString(s, len)).width;
  },
  klj_ascent__deps: ['$KL'],
  klj_ascent: function (role, px) {
    return KL.measure(role, px, 'H').fontBoundingBoxAscent;
  },
  klj_descent__deps: ['$KL'],
  klj_descent: function (role, px) {
    return KL.measure(role, px, 'H').fontBoundingBoxDescent;
  },
  klj_measures_clear__deps: ['$KL'],
  klj_measures_clear: function () { KL.measures.clear(); },
  klj_text__deps: ['$KL'],
  klj_text: function (role, px, s, len, x, baseline, rgba) {
    var c = KL.ctx;
    KL.setFont(c, role, px);
    c.textBaseline = 'alphabetic';
    c.fillStyle = KL.color(rgba);
    c.fillText(UTF8ToString(s, len), x, baseline);
  },

  klj_screen_fill__deps: ['$KL'],
  klj_screen_fill: function (x, y, w, h, rgba) {
    var c = KL.screen;
    c.globalAlpha = 1;
    c.fillStyle = KL.color(rgba);
    c.fillRect(x, y, w, h);
  },
  klj_screen_quad__deps: ['$KL'],
  klj_screen_quad: function (handle, x, y, w, h, alpha, flipX, flipY) {
    var t = KL.targets[handle];
    if (!t) return;
    var c = KL.screen;
    c.globalAlpha = alpha;
    if (flipX || flipY) {
      c.save();
      c.translate(x + (flipX ? w : 0), y + (flipY ? h : 0));
      c.scale(flipX ? -1 : 1, flipY ? -1 : 1);
      c.drawImage(KL.source(t), t.x, t.y, t.w, t.h, 0, 0, w, h);
      c.restore();
    } else {
      c.drawImage(KL.source(t), t.x, t.y, t.w, t.h, x, y, w, h);
    }
    c.globalAlpha = 1;
  },
  // The visible canvas kept as it is (a front that stays under a part that moves), and put
  // back whole, one copy, before the moving part is drawn again.
  klj_screen_keep__deps: ['$KL'],
  klj_screen_keep: function () {
    var s = KL.screen.canvas, k = KL.kept;
    if (!k || k.canvas.width !== s.width || k.canvas.height !== s.height) {
      var c = KL.plainCanvas(s.width, s.height);
      k = KL.kept = c.getContext('2d', { alpha: false });
    }
    k.globalCompositeOperation = 'copy';
    k.drawImage(s, 0, 0);
  },
  klj_screen_restore__deps: ['$KL'],
  klj_screen_restore: function () {
    var c = KL.screen;
    c.globalAlpha = 1;
    c.globalCompositeOperation = 'copy';
    c.drawImage(KL.kept.canvas, 0, 0);
    c.globalCompositeOperation = 'source-over';
  },
  klj_screen_restore_rect__deps: ['$KL'],
  klj_screen_restore_rect: function (x, y, w, h) {
    var c = KL.screen;
    c.globalAlpha = 1;  // the copy is opaque: drawn over, it is the copy
    c.drawImage(KL.kept.canvas, x, y, w, h, x, y, w, h);
  },
  // What is drawn on the visible canvas from here to klj_screen_unclip lands inside x, y, w, h.
  klj_screen_clip__deps: ['$KL'],
  klj_screen_clip: function (x, y, w, h) {
    var c = KL.screen;
    c.save();
    c.beginPath();
    c.rect(x, y, w, h);
    c.clip();
  },
  klj_screen_unclip__deps: ['$KL'],
  klj_screen_unclip: function () {
    KL.screen.restore();
    KL.screen.klFont = null;  // restore() put back the font from before the clip
  },
  klj_screen_forget__deps: ['$KL'],
  klj_screen_forget: function () { KL.kept = null; },
  klj_screen_text__deps: ['$KL'],
  klj_screen_text: function (s, len, x, top, px, rgb) {
    var c = KL.screen;
    var text = UTF8ToString(s, len);
    KL.setFont(c, 0, px);
    c.textBaseline = 'alphabetic';
    c.fillStyle = '#' + (0x1000000 + rgb).toString(16).slice(1);
    c.fillText(text, x, top + KL.measure(0, px, 'H').fontBoundingBoxAscent);
  },

  // The value's UTF-8 bytes, whole (a NUL in it stays, so the C++ side sees it); a lone
  // UTF-16 surrogate reads as U+FFFD and never swallows the unit after it. Its length in *len.
  klj_storage_get: function (key, len) {
    var v = null;
    try {
      v = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
      return 0;
    }
    if (v === null) return 0;
    var bytes = new TextEncoder().encode(v);
    var p = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, p);
    HEAPU8[p + bytes.length] = 0;
    HEAPU32[len >> 2] = bytes.length;
    return p;
  },
  klj_storage_set: function (key, value, len) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value, len));
      return 1;
    } catch (e) {
      return 0;
    }
  },
  klj_storage_remove: function (key) {
    try {
      window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {}
  },
  // The browser's own string under a second key, unit for unit (nothing passes through UTF-8).
  klj_storage_copy: function (from, to) {
    try {
      var v = window.localStorage.getItem(UTF8ToString(from));
      if (v === null) return 0;
      window.localStorage.setItem(UTF8ToString(to), v);
      return 1;
    } catch (e) {
      return 0;
    }
  },
  klj_storage_same: function (a, b) {
    try {
      var va = window.localStorage.getItem(UTF8ToString(a));
      return va !== null && va === window.localStorage.getItem(UTF8ToString(b)) ? 1 : 0;
    } catch (e) {
      return 0;
    }
  },

  klj_today: function () {
    var d = new Date();
    return d.getFullYear() * 10000 + (d.getMonth() + 1) * 100 + d.getDate();
  },
  klj_browser_language__deps: ['$KL'],
  klj_browser_language: function () {
    var v = (navigator.languages && navigator.languages[0]) || navigator.language;
    return v ? KL.cString(v) : 0;
  },
  klj_open_url: function (url) {
    var s = UTF8ToString(url);
    var w = window.open(s, '_blank');
    if (!w) return 0;
    try { w.opener = null; } catch (e) {}
    return 1;
  },
  klj_report: function (line) {
    console.warn(UTF8ToString(line));
  },
});
