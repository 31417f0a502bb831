// Reads every sample puzzle that gridwright-cli exports (ipuz and .puz) with
// @xwordly/xword-parser, a parser written elsewhere, and compares the size,
// the letters and the clues with the puzzle record itself, read here from
// the collection file's bytes.
//
// The parser's version 1.0.5 hands a .puz file's clues out as all across
// clues first and then the down ones, while the format orders them by
// number (across before down at one number); so for .puz the clue texts are
// compared as a set, for ipuz each with its number and direction.
//
//   node xword_parser_check.js CLI COLLECTION OUTDIR PARSERDIR
//
// Exits 77 (skipped) when the parser is not installed.
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { pathToFileURL } = require('url');

const [cli, collection, outDir, parserDir] = process.argv.slice(2);

// The package is an ES module: its entry point for import comes from its
// package.json.
async function loadParser() {
  try {
    const manifest = JSON.parse(fs.readFileSync(path.join(parserDir, 'package.json'), 'utf8'));
    return await import(pathToFileURL(path.join(parserDir, manifest.exports['.'].import)).href);
  } catch (e) {
    console.log(`SKIP: @xwordly/xword-parser is not installed in ${parserDir} (scripts/test installs it): ${e.message}`);
    process.exit(77);
  }
}

async function main() {
  const parser = await loadParser();

  // The puzzle record: 69,623 packed little-endian bytes.
  const RecordSize = 69623;
  const GridWidth = 63, GridHeight = 65, Grid = 67, WordCount = 2567, Used = 40373, Generated = 40573;
const Clues = 8773, ClueSize = 151, ClueNumber = 39773, Across = 40173;
  const cp1252 = new TextDecoder('windows-1252');

  const data = fs.readFileSync(collection);
  const records = Math.floor(data.length / RecordSize);
  fs.mkdirSync(outDir, { recursive: true });
  let failures = 0;
  let checked = 0;
  const fail = (what) => { failures++; console.log(`FAIL ${what}`); };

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
    const texts = (list) => list.map((c) => c.replace(/^\d+ \w+ /, '')).sort();

    for (const ext of ['ipuz', 'puz']) {
      const file = path.join(outDir, `sample-${n}.${ext}`);
      execFileSync(cli, ['export', collection, String(n), '--out', file]);
      const what = `sample ${n} (.${ext})`;
      let p;
      try {
        const bytes = fs.readFileSync(file);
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
          const b = r[Grid + row * 50 + col];
          const cell = p.grid.cells[row][col];
          const where = `${what} row ${row + 1}, column ${col + 1}`;
          if (b !== 0 && b !== 0x20) {
            const letter = cp1252.decode(Uint8Array.of(b));
            if (cell.isBlack || cell.solution !== letter)
              fail(`${where}: ${JSON.stringify(cell.solution)}, expected ${JSON.stringify(letter)}`);
          } else if (ext === 'ipuz' && b === 0) {
            // Outside the shape: null, neither a block nor a letter.
            if (cell.isBlack || cell.solution)
              fail(`${where}: a square outside the shape reads as ${JSON.stringify(cell)}`);
          } else if (!cell.isBlack) {
            fail(`${where}: expected a block`);
          }
        }
      }
      const clues = [...p.clues.across.map((c) => `${c.number} across ${c.text}`),
        ...p.clues.down.map((c) => `${c.number} down ${c.text}`)];
      if (clues.length !== expected.length) fail(`${what}: ${clues.length} clues, expected ${expected.length}`);
      const same = ext === 'ipuz'
        ? JSON.stringify([...clues].sort()) === JSON.stringify([...expected].sort())
        : JSON.stringify(texts(clues)) === JSON.stringify(texts(expected));
      if (!same) fail(`${what}: the clues differ:\n  ${clues.join('\n  ')}\nexpected\n  ${expected.join('\n  ')}`);
      checked++;
    }
  }
  if (checked === 0) fail('no sample was checked');
  console.log(`${checked} files checked, ${failures} failures`);
  process.exit(failures ? 1 : 0);
}

main();
