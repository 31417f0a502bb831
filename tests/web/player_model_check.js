// The web player's record reading and solving model, run in node without a
// browser: its field offsets equal the C++ header's, hostile bytes never
// break it, and typing, separators and progress behave as on the desktop.
// Usage: node player_model_check.js
'use strict';

const assert = require('assert');
const path = require('path');
const player = require(path.resolve(__dirname, '../../data/web/crossword-player.js'));
const { headerFormat } = require('./records');

const cases = [];
const check = (name, fn) => cases.push([name, fn]);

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

let failed = 0;
for (const [name, fn] of cases) {
  try {
    fn();
    console.log('ok   ' + name);
  } catch (e) {
    ++failed;
    console.log('FAIL ' + name + '\n     ' + (e && e.stack ? e.stack : e));
  }
}
console.log(cases.length - failed + ' of ' + cases.length + ' passed');
process.exit(failed ? 1 : 0);
