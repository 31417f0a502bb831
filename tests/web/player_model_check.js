// The web player's record reading and solving model, run in node without a
// browser: its field offsets equal the C++ header's, hostile bytes never
// break it, and typing, separators and progress behave as on the desktop.
// Usage: node player_model_check.js
'use strict';

const assert = require('assert');
const { test } = require('node:test');
const path = require('path');
const player = require(path.resolve(__dirname, '../../data/web/crossword-player.js'));
const { headerFormat } = require('./records');

// Each check is a case of node's test runner.
const check = test;

check('the player reads every field at the offset the C++ header gives', () => {
  const header = headerFormat();
  assert.ok(Object.keys(header).length > 20, 'the header was not understood');
  assert.deepStrictEqual({ ...player.FORMAT }, header);
});

// A small record: a 5 x 4 grid with ICE-CREAM style words.
function makeRecord(words, size = { width: 5, height: 4 }) {
  const F = player.FORMAT;
  const rec = Buffer.alloc(F.Size);
  rec.writeInt16LE(size.width, F.GridWidth);
  rec.writeInt16LE(size.height, F.GridHeight);
  rec.writeInt16LE(words.length, F.WordCount);
  words.forEach((w, k) => {
    const i = k + 1;
    const cell = (w.row - 1) * 50 + w.col;
    rec.writeInt16LE(cell, F.StartCell + 2 * k);
    rec.writeInt16LE(w.answer.length, F.WordLength + 2 * k);
    rec.writeInt16LE(w.number, F.ClueNumber + 2 * k);
    rec[F.Across + k] = w.across ? 1 : 0;
    rec[F.Used + k] = 1;
    const clue = Buffer.from(w.clue || 'clue ' + i, 'latin1');
    rec[F.Clues + (F.ClueCap + 1) * k] = clue.length;
    clue.copy(rec, F.Clues + (F.ClueCap + 1) * k + 1);
    for (let j = 0; j < w.answer.length; ++j) {
      rec[F.Grid + cell - 1 + (w.across ? j : 50 * j)] = w.answer.charCodeAt(j);
    }
  });
  rec[F.Generated] = 1;
  return rec;
}

const small = makeRecord([
  { row: 1, col: 1, across: true, number: 1, answer: 'AB-CD' },
  { row: 1, col: 1, across: false, number: 1, answer: 'AXYZ' },
  { row: 3, col: 2, across: true, number: 2, answer: 'QRS' },
]);

check('typing advances over separators and filled squares; Backspace goes back', () => {
  const b = new player.Board(player.parseRecord(small), '-');
  assert.strictEqual(b.cursor, 1);
  const typeAll = (s) => Array.from(s).forEach((c) => b.type(c));
  typeAll('ab');
  assert.strictEqual(b.cursor, 4, 'the separator square is skipped');
  assert.strictEqual(b.shown(3), '-');
  assert.strictEqual(b.shown(2), 'B', 'letters are stored upper case');
  b.backspace();
  assert.strictEqual(b.cursor, 2, 'Backspace on an empty square clears the one before it');
  assert.strictEqual(b.shown(2), '');
  assert.strictEqual(b.type(' '), false);
  assert.strictEqual(b.type('\u4e00'), false, 'a character outside Windows-1252');
});

check('without the separator the dash is a square to type', () => {
  const b = new player.Board(player.parseRecord(small), '');
  assert.ok(b.isEditable(3));
  assert.strictEqual(b.editable.length, 5 + 3 + 3);
});

check('clues carry the letter count when the puzzle asks for it', () => {
  const counted = Buffer.from(small);
  counted[player.FORMAT.ShowLetterCount] = 1;
  const clues = (rec) => new player.Board(player.parseRecord(rec), '-').words.map((w) => w.clue);
  assert.deepStrictEqual(clues(small), ['clue 1', 'clue 3', 'clue 2']);
  assert.deepStrictEqual(clues(counted), ['clue 1 (5)', 'clue 3 (3)', 'clue 2 (4)']);
});

check('checks mark wrong letters only, reveal fixes them, a full right grid is solved', () => {
  const b = new player.Board(player.parseRecord(small), '-');
  for (const c of 'ABCD') b.type(c);
  b.goToWord(2); // across words first, so 1 Down is the third
  for (const c of 'XQZ') b.type(c);
  b.goToWord(1);
  for (const c of 'QRS') b.type(c);
  assert.deepStrictEqual(b.check(b.editable), { right: 9, wrong: 1, empty: 0 });
  assert.strictEqual(b.wrong[101], 1);
  assert.ok(!b.isSolved());
  b.cursor = 101;
  b.reveal([101]);
  assert.ok(b.isSolved());
  assert.ok(b.anyRevealed());
});

check('progress goes back only into the puzzle it was kept for', () => {
  const b = new player.Board(player.parseRecord(small), '-');
  for (const c of 'AB') b.type(c);
  const saved = b.save();
  const again = new player.Board(player.parseRecord(small), '-');
  assert.ok(again.restore(saved));
  assert.strictEqual(again.shown(2), 'B');
  const table = [
    ['letters of another length', { letters: saved.letters + ' ', revealed: saved.revealed }],
    ['a control character', { letters: '\u0001' + saved.letters.slice(1), revealed: saved.revealed }],
    ['no letters', { revealed: saved.revealed }],
    ['nothing', null],
  ];
  for (const [what, progress] of table) {
    assert.strictEqual(new player.Board(player.parseRecord(small), '-').restore(progress), false, what);
  }
});

check('parameters: defaults, flags, separator mask and the blank written %20', () => {
  const host = (params) => ({
    querySelectorAll: () => Object.entries(params).map(([name, value]) => ({
      getAttribute: (a) => (a === 'name' ? name : value),
    })),
  });
  const table = [
    [{}, { acrossLabel: 'Across', downLabel: 'Down', noSolve: false, useTimer: false, separators: '' }],
    [{ nosolve: 'true', usetimer: 'TRUE', separators: '5' }, { noSolve: true, useTimer: true, separators: '-+' }],
    [{ separators: '16', sepchar: '%20' }, { separators: ' ' }],
    [{ separators: '31', sepchar: '~' }, { separators: '-/+*~' }],
    [{ acrosslabel: 'Horizontal', winsound: 'No_Sound', losesound: 'Taps.wav' }, { acrossLabel: 'Horizontal' }],
  ];
  for (const [params, expected] of table) {
    const read = player.readParams(host(params));
    for (const [k, v] of Object.entries(expected)) assert.strictEqual(read[k], v, JSON.stringify(params) + ' ' + k);
  }
  const sounds = player.readParams(host({ winsound: 'No_Sound', losesound: 'Taps.wav' })).sounds;
  assert.deepStrictEqual(sounds, { win: '', lose: 'Taps.wav', right: '', wrong: '' });
});

check('hostile records: every count, length and cell is kept inside the record', () => {
  const F = player.FORMAT;
  let seed = 12345;
  const random = () => ((seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) / 4294967296);
  const fill = (rec, offset, n, value) => {
    for (let k = 0; k < n; ++k) rec[offset + k] = value === undefined ? Math.floor(random() * 256) : value;
  };
  for (let round = 0; round < 40; ++round) {
    const rec = Buffer.from(small);
    fill(rec, 0, F.Size, round % 2 ? undefined : 0xff);
    if (round % 4 === 0) fill(rec, F.Used, F.MaxWords, 1);
    const record = player.parseRecord(rec);
    assert.ok(record.width <= 50 && record.height <= 50 && record.entries.length <= 200);
    assert.ok(record.title.length <= F.TitleCap && record.entries.every((e) => e.clue.length <= F.ClueCap));
    const b = new player.Board(record, '-/+*');
    for (const w of b.words) {
      assert.ok(w.cells.length <= 50);
      for (const c of w.cells) assert.ok(c >= 1 && c <= 2500 && Math.floor((c - 1) / 50) < b.rows);
    }
    for (const step of [[0, 1], [1, 0], [0, -1], [-1, 0]]) b.arrow(step[0], step[1]);
    b.nextWord(1);
    b.type('x');
    b.backspace();
  }
  assert.throws(() => player.parseRecord(new Uint8Array(F.Size - 1)), /damaged/);
});

check('embedded data: base64 is read, a left tag or other text is no data', () => {
  const node = (text) => ({ textContent: text });
  const table = [
    ['QUJD', [65, 66, 67]],
    [' QUJD\n', [65, 66, 67]],
    ['<!---#PUZZLEDATA#--->', null],
    ['', null],
    ['QUJ', null],
    ['QU=D', null],
  ];
  for (const [text, expected] of table) {
    const got = player.embeddedBytes(node(text));
    assert.deepStrictEqual(got && Array.from(got), expected, JSON.stringify(text));
  }
  assert.strictEqual(player.embeddedBytes(null), null);
});


check('typing steps over the letter already there and writes any other; skipping filled squares is a choice', () => {
  const record = player.parseRecord(makeRecord([
    { row: 1, col: 1, across: true, number: 1, answer: 'ABCD' },
    { row: 1, col: 2, across: false, number: 2, answer: 'BX' },
  ]));
  const table = [[false, 'ABCD'], [true, 'AXBD']];
  for (const [skip, expected] of table) {
    const b = new player.Board(record, '');
    b.skipFilled = skip;
    b.cursor = 2;
    b.type('X');
    b.cursor = 1;
    b.direction = 0;
    for (const c of 'ABCD') b.type(c);
    assert.strictEqual([1, 2, 3, 4].map((c) => b.shown(c)).join(''), expected, 'skip ' + skip);
  }
  const b = new player.Board(record, '');
  b.reveal([1]);
  b.cursor = 1;
  b.type('a');
  assert.strictEqual(b.revealed[1], 1, 'the same letter keeps its mark');
  assert.strictEqual(b.cursor, 2);
});

check('pencilled letters are kept with the progress and inked by typing them again', () => {
  const b = new player.Board(player.parseRecord(small), '-');
  b.type('A', true);
  b.type('B');
  assert.deepStrictEqual([b.pencil[1], b.pencil[2]], [1, 0]);
  const again = new player.Board(player.parseRecord(small), '-');
  assert.ok(again.restore(b.save()));
  assert.deepStrictEqual([again.pencil[1], again.pencil[2]], [1, 0]);
  again.cursor = 1;
  again.type('A');
  assert.strictEqual(again.pencil[1], 0);
  assert.ok(new player.Board(player.parseRecord(small), '-').restore({ letters: b.save().letters }),
    'progress kept before pencils still reads');
});

check('the clock counts time measured, not ticks, and stands still while stopped', () => {
  let now = 1000;
  const real = performance.now;
  performance.now = () => now;
  try {
    const p = new player.Progress('k');
    p.run(true);
    now += 4500;
    assert.strictEqual(p.seconds(), 4);
    p.run(false);
    now += 60000;
    assert.strictEqual(p.seconds(), 4, 'stopped');
    p.run(true);
    now += 600;
    assert.strictEqual(p.seconds(), 5);
    p.setSeconds(100);
    now += 2000;
    assert.strictEqual(p.seconds(), 102);
  } finally {
    performance.now = real;
  }
});

check('the commands\' keys: Alt with a letter by its place on the keyboard, never Ctrl or Command', () => {
  const key = (code, mods) => Object.assign({ code, altKey: false, shiftKey: false, ctrlKey: false, metaKey: false }, mods);
  const table = [
    [key('KeyK', { altKey: true }), 'check-puzzle'],
    [key('KeyL', { altKey: true, shiftKey: true }), 'reveal-letter'],
    [key('KeyG', { altKey: true }), 'give-up'],
    [key('Equal', { altKey: true, shiftKey: true }), 'zoom-in'],
    [key('KeyK', { altKey: true, ctrlKey: true }), ''],
    [key('KeyK', { metaKey: true }), ''],
    [key('KeyK', {}), ''],
  ];
  for (const [event, command] of table) assert.strictEqual(player.shortcutOf(event), command, JSON.stringify(event));
  const commands = player.SHORTCUTS.map((s) => s[2]);
  assert.strictEqual(new Set(player.SHORTCUTS.map((s) => s[3] + s[4])).size, commands.length, 'no key twice');
});

check('the .ipuz file holds the grid with numbers and blocks, the answers and the clues', () => {
  const rec = Buffer.from(small);
  rec[player.FORMAT.Grid + 50 + 1] = 0x20; // a block at row 2, column 2
  const b = new player.Board(player.parseRecord(rec), '-');
  const ipuz = player.toIpuz(b, player.parseRecord(rec), { author: 'Me' });
  assert.deepStrictEqual(ipuz.dimensions, { width: 5, height: 4 });
  assert.deepStrictEqual(ipuz.puzzle[0], [1, 0, { cell: 0, value: '-' }, 0, 0]);
  assert.deepStrictEqual(ipuz.solution[0], ['A', 'B', '-', 'C', 'D']);
  assert.deepStrictEqual(ipuz.puzzle[1], [0, '#', null, null, null]);
  assert.deepStrictEqual(ipuz.clues, { Across: [[1, 'clue 1'], [2, 'clue 3']], Down: [[1, 'clue 2']] });
  assert.strictEqual(ipuz.author, 'Me');
});
