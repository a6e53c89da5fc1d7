// Gestures played natively and in the page; each names what it must have changed, so that a
// scenario that misses its target fails instead of comparing two unchanged screens.
'use strict';
const today = '2016-04-13';

const scenarios = [
  {
    name: 'a drag to the next month',
    script: 'frame\npress 600 400\nframe\nmove 500 400\nframe\nmove 400 400\nframe 3\nrelease 400 400\nframe 5\n',
    check: (d) => d.shared.month === 5 && d.shared.year === 2016,
  },
  {
    name: 'the page toggle',
    script: 'frame\npress 465 630\nframe\nrelease 465 630\nframe 3\n',
    check: (d) => d.shared.Show_page === 1,
  },
  {
    name: 'the menu and the chooser with a preset and OK',
    script: 'frame 6\npress 1220 697\nframe\nrelease 1220 697\nframe 11\npress 1100 270\nframe\nrelease 1100 270\n' +
            'frame 2\npress 100 50\nrelease 100 50\nframe\npress 400 150\nframe\nrelease 400 150\nframe 2\n' +
            'press 1100 540\nframe\nrelease 1100 540\nframe 10\n',
    check: (d) => d.shared.changecolor === 0 && JSON.stringify(d.shared.c_Menucolor) !== '[0,0,255]',
  },
  {
    name: 'the page toggle in Burmese',
    settings: { lang: 'my' },
    script: 'frame\npress 465 630\nframe\nrelease 465 630\nframe 3\n',
    check: (d) => d.shared.Show_page === 1 && d.texts.some((t) => /[\u1000-\u109f]/.test(t.text)),
  },
  {
    name: 'a drag to the next month of the computed calendar',
    settings: { calendar: 'computed' },
    script: 'frame\npress 600 400\nframe\nmove 500 400\nframe\nmove 400 400\nframe 3\nrelease 400 400\nframe 5\n',
    check: (d) => d.shared.month === 5 && d.calendar.source === 'computed',
  },
  {
    name: 'a tap on a day shows its card',
    script: 'frame\npress 1170 360\nframe\nrelease 1170 360\nframe 2\n',
    check: (d) => {
      const card = d.elements.find((e) => e.id === 'DayCard');
      return card.fields.day === 16 && card.shows.includes('Thingyan Atat');
    },
  },
  {
    name: 'the back key',
    script: 'frame 2\nkey Right\nframe\nback\nframe\n',
    check: (d) => d.quit === true && d.shared.month === 4,
  },
];

module.exports = { today, scenarios };
