// How long a 50 x 50 puzzle takes from the page's navigation start until
// the web player is ready to type, in headless chromium (median of several
// loads of a page opened from disk; target: under 200 ms), how long one
// keystroke takes to handle and lay out (median of 60; target: under one
// frame, 16 ms), and what the page weighs.
// Run: ninja -C build bench_web_player
//   or node bench/web/player_load_bench.js OUTDIR NODE_MODULES [LOADS]
'use strict';

const path = require('path');
const { launch } = require('../../tests/web/browser');
const { buildPage } = require('../../tests/web/page-builder');
const fs = require('fs');
const { latticeRecord } = require('../../tests/web/records');

const [outDir, npmModules, loadsArg] = process.argv.slice(2);
if (!outDir || !npmModules) {
  console.error('usage: node player_load_bench.js OUTDIR NODE_MODULES [LOADS]');
  process.exit(2);
}
const loads = Number(loadsArg) || 9;

(async () => {
  const file = buildPage({ template: 'PlayableHTML_Template.htm', outDir: path.resolve(outDir), record: latticeRecord(50, 50, 12, 'Fifty by fifty'),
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
    if (k === 0) {
      // Keystrokes in the grid: typing along words, each handled and laid
      // out before the next.
      const keys = await page.evaluate(() => {
        const grid = document.querySelector('.gw-grid');
        grid.querySelector('[tabindex="0"]').focus();
        const spent = [];
        for (let n = 0; n < 60; ++n) {
          const start = performance.now();
          document.activeElement.dispatchEvent(new KeyboardEvent('keydown', {
            key: n % 13 === 12 ? 'Tab' : String.fromCharCode(65 + (n % 26)), bubbles: true, cancelable: true,
          }));
          void document.body.offsetHeight;
          spent.push(performance.now() - start);
        }
        spent.sort((a, b) => a - b);
        return { median: spent[30], worst: spent[59] };
      });
      console.log('one keystroke: median ' + keys.median.toFixed(2) + ' ms, slowest ' + keys.worst.toFixed(2) +
        ' ms over 60; target under 16 ms');
    }
    await context.close();
  }
  await browser.close();
  const folder = path.dirname(file);
  const weight = fs.readdirSync(folder).filter((f) => /\.(htm|js|css)$/.test(f))
    .map((f) => [f, fs.statSync(path.join(folder, f)).size]);
  console.log('page weight: ' + weight.map(([f, n]) => f + ' ' + (n / 1024).toFixed(1) + ' KiB').join(', ') +
    '; in all ' + (weight.reduce((n, w) => n + w[1], 0) / 1024).toFixed(1) + ' KiB (no other file is loaded)');
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  console.log('50 x 50 puzzle ready to type: median ' + median.toFixed(1) + ' ms over ' + loads + ' loads (' +
    times.map((t) => t.toFixed(0)).join(', ') + ' ms); target under 200 ms');
})();
