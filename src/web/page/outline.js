// The calendar for screen readers and keyboards: beside the canvas, a document made from the
// calendar's outline (the month grid with every day named, the buttons, the menu, the chooser,
// the day card), kept out of sight and changed only where the outline changed. Pointer input
// still goes to the canvas; the canvas draws the focus ring.
(function () {
  'use strict';

  function el(tag, attrs, parent) {
    var e = document.createElement(tag);
    for (var k in attrs) e.setAttribute(k, attrs[k]);
    if (parent) parent.appendChild(e);
    return e;
  }
  function setText(e, text) { if (e.textContent !== text) e.textContent = text; }
  function setAttr(e, name, value) {
    if (value === null) { if (e.hasAttribute(name)) e.removeAttribute(name); } else if (e.getAttribute(name) !== String(value)) e.setAttribute(name, value);
  }
  function same(a, b) { return JSON.stringify(a) === JSON.stringify(b); }

  // `call` holds the calendar's entry points (page.js).
  window.klOutline = function (call) {
    var root = document.getElementById('outline');
    var heading = el('h1', {}, root);
    var caption = el('p', { id: 'kl-caption' }, root);
    var grid = el('div', { role: 'grid', 'aria-labelledby': 'kl-caption', tabindex: '0', id: 'kl-grid' }, root);
    var cells = [];
    for (var r = 0; r < 6; ++r) {
      var row = el('div', { role: 'row' }, grid);
      for (var c = 0; c < 7 && r * 7 + c < 37; ++c) {
        var cell = el('div', { role: 'gridcell', id: 'kl-cell-' + (r * 7 + c + 1) }, row);
        cell.addEventListener('click', (function (k) { return function () { call.openCell(k); }; })(r * 7 + c + 1));
        cells.push(cell);
      }
    }
    var bar = el('div', { id: 'kl-buttons' }, root);
    var buttons = {};
    var menu = el('nav', { id: 'kl-menu', hidden: '' }, root);
    var chooser = el('section', { id: 'kl-chooser', hidden: '' }, root);
    var card = el('section', { id: 'kl-card', 'aria-live': 'polite' }, root);
    var last = {};

    function press(id) { return function () { call.activate(id); }; }
    function focusOn(id) {
      return { focus: function () { call.focus(id); }, blur: function () { call.focus(''); } };
    }
    function watchFocus(e, id) {
      var f = focusOn(id);
      e.addEventListener('focus', f.focus);
      e.addEventListener('blur', f.blur);
    }
    // A button of the calendar: Space and Enter are the button's, not the calendar's keys.
    function makeButton(parent, b) {
      var e = el('button', { type: 'button', 'data-id': b.id }, parent);
      e.addEventListener('click', press(b.id));
      e.addEventListener('keydown', function (ev) { if (ev.key === ' ' || ev.key === 'Enter') ev.stopPropagation(); });
      watchFocus(e, b.id);
      return e;
    }
    // A list of buttons laid out again only when its ids change; names follow on their own.
    function buttonList(parent, list, previous) {
      var key = function (b) { return b.id + (b.acts === false ? '' : '!'); };
      if (!previous || !same(list.map(key), previous.map(key))) {
        while (parent.firstChild) parent.removeChild(parent.firstChild);
        list.forEach(function (b) { if (b.acts === false) el('p', {}, parent); else makeButton(parent, b); });
      }
      list.forEach(function (b, i) {
        var e = parent.children[i];
        setText(e, b.name);
        if ('expanded' in b) setAttr(e, 'aria-expanded', b.expanded ? 'true' : 'false');
      });
    }

    grid.addEventListener('focus', function () { call.focus('grid'); });
    grid.addEventListener('blur', function () { call.focus(''); });
    grid.addEventListener('keydown', function (e) {
      if (e.ctrlKey || e.metaKey || e.altKey) return;
      if (call.gridKey(e.key)) {
        e.preventDefault();
        e.stopPropagation();
      }
    });

    function update(o) {
      if (o.lang !== last.lang) document.documentElement.lang = o.lang;
      if (o.title !== last.title) document.title = o.title;
      if (o.heading !== last.heading) setText(heading, o.heading);
      if (o.caption !== last.caption) setText(caption, o.caption);
      var before = last.cells || [];
      for (var k = 0; k < o.cells.length; ++k) {
        if (!before[k] || before[k].name !== o.cells[k].name) setText(cells[k], o.cells[k].name);
      }
      if (o.today !== last.today) {
        if (last.today) cells[last.today - 1].removeAttribute('aria-current');
        if (o.today) cells[o.today - 1].setAttribute('aria-current', 'date');
      }
      if (o.focus !== last.focus) {
        if (last.focus) cells[last.focus - 1].removeAttribute('aria-selected');
        if (o.focus) cells[o.focus - 1].setAttribute('aria-selected', 'true');
        setAttr(grid, 'aria-activedescendant', o.focus ? 'kl-cell-' + o.focus : null);
      }
      if (o.grid !== last.grid) setAttr(grid, 'aria-disabled', o.grid ? null : 'true');
      if (!same(o.buttons, last.buttons)) buttonList(bar, o.buttons, last.buttons);
      if (!same(o.menu, last.menu)) {
        buttonList(menu, o.menu, last.menu);
        setAttr(menu, 'aria-label', o.buttons[3].name);
        if (o.menu.length) menu.removeAttribute('hidden'); else menu.setAttribute('hidden', '');
      }
      if (!same(o.chooser, last.chooser)) updateChooser(o.chooser, last.chooser);
      if (!same(o.card, last.card)) {
        while (card.firstChild) card.removeChild(card.firstChild);
        (o.card || []).forEach(function (line) { setText(el('p', {}, card), line); });
        setAttr(card, 'aria-label', o.card ? o.card[0] : o.card_label);
      } else if (!o.card && o.card_label !== last.card_label) {
        setAttr(card, 'aria-label', o.card_label);
      }
      last = o;
    }

    var sliders = [];
    function updateChooser(ch, before) {
      if (!ch) {
        chooser.setAttribute('hidden', '');
        return;
      }
      if (!before) {
        while (chooser.firstChild) chooser.removeChild(chooser.firstChild);
        makeButton(chooser, ch.target);
        var presets = el('div', { role: 'group' }, chooser);
        ch.presets.forEach(function (b) { makeButton(presets, b); });
        sliders = ch.sliders.map(function (s) {
          var label = el('label', {}, chooser);
          var name = el('span', {}, label);
          var input = el('input', { type: 'range', min: '0', max: '255', step: '1' }, label);
          input.addEventListener('input', function () { call.slide(s.id, Number(input.value)); });
          input.addEventListener('keydown', function (ev) { ev.stopPropagation(); });
          watchFocus(input, s.id);
          return { name: name, input: input };
        });
        makeButton(chooser, ch.ok);
      }
      setAttr(chooser, 'aria-label', ch.name);
      setText(chooser.children[0], ch.target.name);
      var presetButtons = chooser.children[1].children;
      ch.presets.forEach(function (b, i) { setText(presetButtons[i], b.name); });
      setAttr(chooser.children[1], 'aria-label', ch.name);
      ch.sliders.forEach(function (s, i) {
        setText(sliders[i].name, s.name);
        if (document.activeElement !== sliders[i].input && Number(sliders[i].input.value) !== s.value) sliders[i].input.value = String(s.value);
      });
      setText(chooser.lastChild, ch.ok.name);
      chooser.removeAttribute('hidden');
    }

    return {
      // After a drawn frame: the outline, when it changed.
      refresh: function () {
        var text = call.outline();
        if (text) update(JSON.parse(text));
      },
    };
  };
})();
