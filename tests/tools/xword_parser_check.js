// Reads every sample puzzle that gridwright-cli exports (ipuz and .puz),
// and every crossword file of tests/data/exchange that it imports, exported
// again, with two crossword readers written elsewhere, and compares the
// size, the letters and the clues with the puzzle record itself, read here
// from the collection file's bytes.
//
// @xwordly/xword-parser 1.0.5 reads both formats, but hands a .puz file's
// clues out as all across clues first and then the down ones with the
// wrong numbers, while the format orders them by number (across before down
// at one number); so for .puz its clue texts are compared as a set, for
// ipuz each with its number and direction. The .puz decoder of
// xd-crossword-tools numbers the grid itself and assigns the clues by
// number: with it every .puz clue is compared with its number, direction
// and text, so a clue written in the wrong order fails.
//
// .puz text is Windows-1252; both readers hand its bytes out as ISO-8859-1
// characters, which are turned back into bytes and read as Windows-1252
// here. ipuz text may hold the format's HTML subset; the few references a
// Gridwright export writes (&amp; and &lt; for text that would read as
// markup) are decoded here.
//
//   node xword_parser_check.js CLI COLLECTION OUTDIR PARSERDIR XDTOOLSDIR FIXTURESDIR
//
// Exits 77 (skipped) when either reader is not installed.
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { pathToFileURL } = require('url');

const [cli, sampleCollection, outDir, parserDir, xdToolsDir, fixturesDir] = process.argv.slice(2);

function skip(name, dir, e) {
  console.log(`SKIP: ${name} is not installed in ${dir} (scripts/test installs it): ${e.message}`);
  process.exit(77);
}

// The package is an ES module: its entry point for import comes from its
// package.json.
async function loadParser() {
  try {
    const manifest = JSON.parse(fs.readFileSync(path.join(parserDir, 'package.json'), 'utf8'));
    return await import(pathToFileURL(path.join(parserDir, manifest.exports['.'].import)).href);
  } catch (e) {
    skip('@xwordly/xword-parser', parserDir, e);
  }
}

function loadXdTools() {
  try {
    return require(xdToolsDir);
  } catch (e) {
    skip('xd-crossword-tools', xdToolsDir, e);
  }
}

// Windows-1252 (node's TextDecoder reads the label as ISO-8859-1): bytes
// 0x80..0x9F are the typographic characters, the five undefined ones stay
// control characters.
const cp1252High = '\u20AC\x81\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\x8D\u017D\x8F' +
  '\x90\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\x9D\u017E\u0178';
const cp1252 = {
  decode: (bytes) => Array.from(bytes, (b) => (b >= 0x80 && b < 0xA0 ? cp1252High[b - 0x80] : String.fromCharCode(b)))
    .join(''),
};
// A .puz text as a reader hands it out (one character a byte) read as
// Windows-1252.
const puzText = (text) => cp1252.decode(Uint8Array.from([...text].map((ch) => ch.charCodeAt(0) & 0xFF)));
// The references a Gridwright ipuz export writes.
const ipuzText = (text) => text.replace(/&lt;/g, '<').replace(/&amp;/g, '&');

async function main() {
  const parser = await loadParser();
  const xd = loadXdTools();

  // The puzzle record: 69,623 packed little-endian bytes.
  const RecordSize = 69623;
  const GridWidth = 63, GridHeight = 65, Grid = 67, WordCount = 2567, Used = 40373, Generated = 40573;
  const Clues = 8773, ClueSize = 151, ClueNumber = 39773, Across = 40173;

  fs.mkdirSync(outDir, { recursive: true });
  let failures = 0;
  let checked = 0;
  const fail = (what) => { failures++; console.log(`FAIL ${what}`); };

  // The files other programs write, imported into a collection of their own
  // (those Gridwright refuses stay out).
  const fixtureCollection = path.join(outDir, 'fixtures.gw3');
  fs.rmSync(fixtureCollection, { force: true });
  for (const name of fs.readdirSync(fixturesDir).sort()) {
    if (!/\.(puz|ipuz)$/.test(name)) continue;
    try {
      execFileSync(cli, ['import', path.join(fixturesDir, name), '--out', fixtureCollection], { stdio: 'pipe' });
    } catch (e) {
      // Refused: nothing to export.
    }
  }

  for (const collection of [sampleCollection, fixtureCollection]) {
  const data = fs.readFileSync(collection);
  const records = Math.floor(data.length / RecordSize);
  const tag = path.basename(collection, '.gw3');
  for (let n = 0; n < records; n++) {
    const r = data.subarray(n * RecordSize, (n + 1) * RecordSize);
    if (!r[Generated]) continue;
    const width = r.readInt16LE(GridWidth);
    const height = r.readInt16LE(GridHeight);
    const words = Math.min(Math.max(r.readInt16LE(WordCount), 0), 200);
    // The used entries' clues as "number direction text".
    const expected = [];
    for (let i = 0; i < words; i++) {
      if (!r[Used + i]) continue;
      const at = Clues + ClueSize * i;
      const text = cp1252.decode(r.subarray(at + 1, at + 1 + Math.min(r[at], 150)));
      expected.push(`${r.readInt16LE(ClueNumber + 2 * i)} ${r[Across + i] ? 'across' : 'down'} ${text}`);
    }
    expected.sort();
    const texts = (list) => list.map((c) => c.replace(/^\d+ \w+ /, '')).sort();
    // The square's letter, or null for a block ('.') or a square outside the
    // shape (0).
    const letterAt = (row, col) => {
      const b = r[Grid + row * 50 + col];
      return b !== 0 && b !== 0x20 ? cp1252.decode(Uint8Array.of(b)) : null;
    };

    for (const ext of ['ipuz', 'puz']) {
      const file = path.join(outDir, `${tag}-${n}.${ext}`);
      execFileSync(cli, ['export', collection, String(n), '--out', file]);
      const what = `${tag} ${n} (.${ext})`;
      const bytes = fs.readFileSync(file);
      const asText = ext === 'ipuz' ? ipuzText : puzText;
      let p;
      try {
        p = parser.parse(ext === 'ipuz' ? bytes.toString('utf8') : bytes, { filename: file });
      } catch (e) {
        fail(`${what}: the parser refused it: ${e.message}`);
        continue;
      }
      if (p.grid.width !== width || p.grid.height !== height) {
        fail(`${what}: size ${p.grid.width} x ${p.grid.height}, expected ${width} x ${height}`);
        continue;
      }
      for (let row = 0; row < height; row++) {
        for (let col = 0; col < width; col++) {
          const letter = letterAt(row, col);
          const cell = p.grid.cells[row][col];
          const where = `${what} row ${row + 1}, column ${col + 1}`;
          if (letter !== null) {
            const read = ext === 'puz' && cell.solution ? puzText(cell.solution) : cell.solution;
            if (cell.isBlack || read !== letter)
              fail(`${where}: ${JSON.stringify(cell.solution)}, expected ${JSON.stringify(letter)}`);
          } else if (ext === 'ipuz' && r[Grid + row * 50 + col] === 0) {
            // Outside the shape: null, neither a block nor a letter.
            if (cell.isBlack || cell.solution)
              fail(`${where}: a square outside the shape reads as ${JSON.stringify(cell)}`);
          } else if (!cell.isBlack) {
            fail(`${where}: expected a block`);
          }
        }
      }
      const clues = [...p.clues.across.map((c) => `${c.number} across ${asText(c.text)}`),
        ...p.clues.down.map((c) => `${c.number} down ${asText(c.text)}`)].sort();
      if (clues.length !== expected.length) fail(`${what}: ${clues.length} clues, expected ${expected.length}`);
      const same = ext === 'ipuz'
        ? JSON.stringify(clues) === JSON.stringify(expected)
        : JSON.stringify(texts(clues)) === JSON.stringify(texts(expected));
      if (!same) fail(`${what}: the clues differ:\n  ${clues.join('\n  ')}\nexpected\n  ${expected.join('\n  ')}`);
      checked++;

      if (ext !== 'puz') continue;
      // The second reader: its own grid and numbering, each clue by number.
      let x;
      try {
        x = xd.puzDecode(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length));
      } catch (e) {
        fail(`${what}: xd-crossword-tools refused it: ${e.message}`);
        continue;
      }
      const xwhat = `${what}, xd-crossword-tools`;
      if (x.grid.length !== height || x.grid.some((row) => row.length !== width)) {
        fail(`${xwhat}: the grid is not ${width} x ${height}`);
        continue;
      }
      for (let row = 0; row < height; row++) {
        for (let col = 0; col < width; col++) {
          const letter = letterAt(row, col);
          const read = x.grid[row][col];
          if (letter === null ? read !== '.' : puzText(read) !== letter)
            fail(`${xwhat} row ${row + 1}, column ${col + 1}: ${JSON.stringify(read)}, expected ` +
              JSON.stringify(letter === null ? '.' : letter));
        }
      }
      const numbered = [];
      for (const direction of ['across', 'down']) {
        x.clues[direction].forEach((text, number) => {
          if (text !== undefined) numbered.push(`${number} ${direction} ${puzText(text)}`);
        });
      }
      numbered.sort();
      if (JSON.stringify(numbered) !== JSON.stringify(expected))
        fail(`${xwhat}: the clues differ:\n  ${numbered.join('\n  ')}\nexpected\n  ${expected.join('\n  ')}`);
      checked++;
    }
  }
  }
  if (checked === 0) fail('no sample was checked');
  console.log(`${checked} files checked, ${failures} failures`);
  process.exit(failures ? 1 : 0);
}

main();
