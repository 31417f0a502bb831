// Puzzle records for the web tests, read with the offsets of the C++ header
// (src/core/puzzle/PuzzleRecordFormat.h), independently of the player.
'use strict';

const fs = require('fs');
const path = require('path');

const HEADER = path.resolve(__dirname, '../../src/core/puzzle/PuzzleRecordFormat.h');

// Every "inline constexpr ... Name = value;" of the header.
function headerFormat() {
  const text = fs.readFileSync(HEADER, 'utf8');
  const format = {};
  for (const m of text.matchAll(/inline\s+constexpr\s+(?:std::size_t|int)\s+(\w+)\s*=\s*(\d+)\s*;/g)) {
    format[m[1]] = Number(m[2]);
  }
  return format;
}

const F = headerFormat();

function readCollection(file) {
  const bytes = fs.readFileSync(file);
  const records = [];
  for (let at = 0; at + F.Size <= bytes.length; at += F.Size) records.push(Buffer.from(bytes.subarray(at, at + F.Size)));
  return records;
}

const i16 = (rec, offset) => rec.readInt16LE(offset);
const text = (rec, offset, cap) => rec.subarray(offset + 1, offset + 1 + Math.min(rec[offset], cap)).toString('latin1');

// The placed words of a record: number, direction, clue and the 1-based
// row and column of each square with its answer letter.
function placedWords(rec) {
  const words = [];
  const count = Math.max(0, Math.min(i16(rec, F.WordCount), F.MaxWords));
  for (let i = 1; i <= count; ++i) {
    if (!rec[F.Used + i - 1]) continue;
    const across = rec[F.Across + i - 1] !== 0;
    const start = i16(rec, F.StartCell + 2 * (i - 1));
    const length = i16(rec, F.WordLength + 2 * (i - 1));
    const squares = [];
    for (let k = 0; k < length; ++k) {
      const cell = start + (across ? k : 50 * k);
      const letter = String.fromCharCode(rec[F.Grid + cell - 1]);
      squares.push({ row: Math.floor((cell - 1) / 50) + 1, col: ((cell - 1) % 50) + 1, letter });
    }
    words.push({
      entry: i,
      number: i16(rec, F.ClueNumber + 2 * (i - 1)),
      across,
      clue: text(rec, F.Clues + (F.ClueCap + 1) * (i - 1), F.ClueCap),
      word: text(rec, F.Words + (F.WordCap + 1) * (i - 1), F.WordCap),
      squares,
    });
  }
  return words;
}

function title(rec) {
  return text(rec, F.Title, F.TitleCap);
}

// A copy of a record with the clue of entry i replaced.
function withClue(rec, i, clue) {
  const copy = Buffer.from(rec);
  const bytes = Buffer.from(clue, 'latin1').subarray(0, F.ClueCap);
  const offset = F.Clues + (F.ClueCap + 1) * (i - 1);
  copy[offset] = bytes.length;
  bytes.copy(copy, offset + 1);
  return copy;
}

// A full width x height grid (50 x 50 at most): on odd rows across words,
// on odd columns down words, of `length` letters with a block between
// them, letters from a fixed sequence; 200 words at most, in the record's
// order across, down, across, ...
function latticeRecord(width, height, length, name) {
  const rec = Buffer.alloc(F.Size);
  rec.writeInt16LE(width, F.GridWidth);
  rec.writeInt16LE(height, F.GridHeight);
  const titleBytes = Buffer.from(name || width + ' by ' + height, 'latin1');
  rec[F.Title] = titleBytes.length;
  titleBytes.copy(rec, F.Title + 1);
  for (let row = 1; row <= height; ++row) {
    for (let col = 1; col <= width; ++col) rec[F.Grid + (row - 1) * 50 + col - 1] = 0x20;
  }
  const words = [];
  const segments = (size) => {
    const list = [];
    for (let from = 1; from <= size; from += length + 1) list.push([from, Math.min(length, size - from + 1)]);
    return list.filter((s) => s[1] >= 2);
  };
  for (let line = 1; line <= Math.max(width, height); line += 2) {
    if (line <= height) for (const [from, n] of segments(width)) words.push({ across: true, row: line, col: from, n });
    if (line <= width) for (const [from, n] of segments(height)) words.push({ across: false, row: from, col: line, n });
  }
  let seed = 1;
  const letter = () => 65 + ((seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) % 26);
  const placed = words.slice(0, F.MaxWords);
  placed.forEach((w, k) => {
    const start = (w.row - 1) * 50 + w.col;
    for (let j = 0; j < w.n; ++j) {
      const cell = start + (w.across ? j : 50 * j);
      if (rec[F.Grid + cell - 1] === 0x20) rec[F.Grid + cell - 1] = letter();
    }
    rec.writeInt16LE(start, F.StartCell + 2 * k);
    rec.writeInt16LE(w.n, F.WordLength + 2 * k);
    rec.writeInt16LE(k + 1, F.ClueNumber + 2 * k);
    rec[F.Across + k] = w.across ? 1 : 0;
    rec[F.Used + k] = 1;
    const clue = Buffer.from('A clue of moderate length for word number ' + (k + 1), 'latin1');
    rec[F.Clues + (F.ClueCap + 1) * k] = clue.length;
    clue.copy(rec, F.Clues + (F.ClueCap + 1) * k + 1);
  });
  rec.writeInt16LE(placed.length, F.WordCount);
  rec[F.Generated] = 1;
  return rec;
}

module.exports = { F, headerFormat, readCollection, placedWords, title, withClue, latticeRecord };
