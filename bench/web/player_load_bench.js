// How long a 50 x 50 puzzle takes from the page's navigation start until
// the web player is ready to type, in headless chromium (median of several
// loads of a page opened from disk). Target: under 200 ms.
// Run: ninja -C build bench_web_player
//   or node bench/web/player_load_bench.js OUTDIR NODE_MODULES [LOADS]
'use strict';

const path = require('path');
const { launch } = require('../../tests/web/browser');
const { buildPage } = require('../../tests/web/page-builder');
const { F } = require('../../tests/web/records');

const [outDir, npmModules, loadsArg] = process.argv.slice(2);
if (!outDir || !npmModules) {
  console.error('usage: node player_load_bench.js OUTDIR NODE_MODULES [LOADS]');
  process.exit(2);
}
const loads = Number(loadsArg) || 9;

// A full 50 x 50 grid: on odd rows four across words, on odd columns four
// down words, 200 words in all, letters everywhere a word runs.
function bigRecord() {
  const rec = Buffer.alloc(F.Size);
  rec.writeInt16LE(50, F.GridWidth);
  rec.writeInt16LE(50, F.GridHeight);
  const title = Buffer.from('Fifty by fifty', 'latin1');
  rec[F.Title] = title.length;
  title.copy(rec, F.Title + 1);
  const segments = [[1, 12], [14, 12], [27, 12], [40, 11]];
  const words = [];
  for (let line = 1; line <= 50 && words.length < 200; line += 2) {
    for (const [from, length] of segments) {
      words.push({ across: true, row: line, col: from, length });
      words.push({ across: false, row: from, col: line, length });
    }
  }
  let seed = 1;
  const letter = () => 65 + ((seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) % 26);
  words.slice(0, F.MaxWords).forEach((w, k) => {
    const start = (w.row - 1) * 50 + w.col;
    for (let j = 0; j < w.length; ++j) {
      const cell = start + (w.across ? j : 50 * j);
      if (!rec[F.Grid + cell - 1]) rec[F.Grid + cell - 1] = letter();
    }
    rec.writeInt16LE(start, F.StartCell + 2 * k);
    rec.writeInt16LE(w.length, F.WordLength + 2 * k);
    rec.writeInt16LE(k + 1, F.ClueNumber + 2 * k);
    rec[F.Across + k] = w.across ? 1 : 0;
    rec[F.Used + k] = 1;
    const clue = Buffer.from('A clue of moderate length for word number ' + (k + 1), 'latin1');
    rec[F.Clues + (F.ClueCap + 1) * k] = clue.length;
    clue.copy(rec, F.Clues + (F.ClueCap + 1) * k + 1);
  });
  rec.writeInt16LE(Math.min(words.length, F.MaxWords), F.WordCount);
  rec[F.Generated] = 1;
  return rec;
}

(async () => {
  const file = buildPage({ template: 'PlayableHTML_Template.htm', outDir: path.resolve(outDir), record: bigRecord(),
    params: { usetimer: 'true' } });
  const browser = await launch(npmModules);
  const times = [];
  for (let k = 0; k < loads; ++k) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
    const page = await context.newPage();
    // Nothing of the test driver runs in the page while it loads: no
    // selector polling, one look once the page has loaded.
    await page.goto('file://' + file, { waitUntil: 'load' });
    const ready = await page.evaluate(() => new Promise((resolve) => {
      const report = () => resolve({
        at: performance.getEntriesByName('gw-ready')[0].startTime,
        cells: document.querySelectorAll('[role="gridcell"]').length,
      });
      if (document.documentElement.hasAttribute('data-gw-ready')) report();
      else document.addEventListener('gw-ready', report, { once: true });
    }));
    if (k === 0) console.log(ready.cells + ' squares');
    times.push(ready.at);
    await context.close();
  }
  await browser.close();
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  console.log('50 x 50 puzzle ready to type: median ' + median.toFixed(1) + ' ms over ' + loads + ' loads (' +
    times.map((t) => t.toFixed(0)).join(', ') + ' ms); target under 200 ms');
})();
