// Pictures of the shipped pages for a person to look at: both playable
// templates empty, partly filled, checked with wrong letters and solved,
// and the printable page, at phone and desktop sizes.
// Usage: node screenshots.js SAMPLES.gw3 OUTDIR NODE_MODULES [WIN_PNG] [PRINT_PICTURE]
'use strict';

const path = require('path');
const { launch } = require('./browser');
const { buildPage } = require('./page-builder');
const { readCollection, placedWords, title } = require('./records');

const [samplesFile, outDir, npmModules, winPicture, printPicture] = process.argv.slice(2);
const record = readCollection(samplesFile).find((r) => placedWords(r).length >= 4);
const words = placedWords(record);
const sizes = { phone: { width: 390, height: 844 }, desktop: { width: 1280, height: 900 } };

(async () => {
  const browser = await launch(npmModules);
  for (const template of ['PlayableHTML_Template.htm', 'PlayableHTML_GWK_Template.htm']) {
    const file = buildPage({ template, outDir: path.join(outDir, 'pages', template), record, winPicture,
      title: title(record), author: 'Pat Puzzler', params: { usetimer: 'true', separators: '1' },
      headers: { first: [title(record)], second: ['A crossword from Gridwright'], firstFooter: ['Have fun!'] } });
    for (const [size, viewport] of Object.entries(sizes)) {
      const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
      const p = await context.newPage();
      await p.goto('file://' + file);
      await p.waitForSelector('html[data-gw-ready]');
      const shot = (state) => p.screenshot({ path: path.join(outDir, template.replace('.htm', '') + '-' + size + '-' +
        state + '.png'), fullPage: size === 'phone' });
      await shot('empty');
      const cellOf = (s) => p.locator('[role="gridcell"][data-row="' + s.row + '"][data-col="' + s.col + '"]');
      for (const w of words.slice(0, 3)) {
        await cellOf(w.squares[0]).click();
        if (!(await p.locator('.gw-cluebar-label').textContent()).endsWith(w.across ? 'Across' : 'Down')) {
          await p.keyboard.press('Space');
        }
        await p.keyboard.type(w.squares.map((s, k) => (k === 1 ? 'Q' : s.letter)).join(''));
      }
      await shot('partly');
      await p.locator('.gw-menu-button', { hasText: 'Check' }).click();
      await shot('menu');
      await p.locator('[data-command="check-puzzle"]').click();
      await shot('checked');
      await p.locator('[data-command="give-up"]').click();
      await p.locator('[role="alertdialog"] button', { hasText: 'Give Up' }).click();
      await shot('given-up');
      await p.locator('[data-command="start-over"]').click();
      await p.locator('[role="alertdialog"] button', { hasText: 'Start Over' }).click();
      for (const w of words) {
        await cellOf(w.squares[0]).click();
        if (!(await p.locator('.gw-cluebar-label').textContent()).endsWith(w.across ? 'Across' : 'Down')) {
          await p.keyboard.press('Space');
        }
        for (const s of w.squares) {
          if (!(await cellOf(s).textContent())) {
            await cellOf(s).click();
            await p.keyboard.type(s.letter);
          }
        }
      }
      await p.waitForSelector('.gw-win');
      await p.waitForTimeout(200);
      await shot('solved');
      await context.close();
    }
  }
  const printable = buildPage({ template: 'PrintableHTML_Template.htm', outDir: path.join(outDir, 'pages', 'print'),
    record, title: title(record), pictureSource: printPicture, picture: 'puzzle.jpg',
    headers: { first: [title(record)], firstFooter: ['Have fun!'] } });
  for (const [size, viewport] of Object.entries(sizes)) {
    const context = await browser.newContext({ viewport });
    const p = await context.newPage();
    await p.goto('file://' + printable);
    await p.screenshot({ path: path.join(outDir, 'Printable-' + size + '.png'), fullPage: true });
    await context.close();
  }
  await browser.close();
})();
