// The web player in headless chromium, on pages made from the shipped
// templates with a puzzle of the sample collection.
// Usage: node web_player_test.js SAMPLES.gw3 WORKDIR NODE_MODULES [WIN_PNG [GRIDWRIGHT_CLI]]
// With the command-line tool given, one page is also made by the program's
// own web page builder (`gridwright-cli web`) and solved.
'use strict';

const assert = require('assert');
const { test: nodeTest, before, after, afterEach } = require('node:test');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { launch, serveFolder } = require('./browser');
const { buildPage } = require('./page-builder');
const { readCollection, placedWords, title, withClue, latticeRecord } = require('./records');

const [samplesFile, workDir, npmModules, winPicture, cliProgram] = process.argv.slice(2);
const AXE = npmModules && path.join(npmModules, 'axe-core', 'axe.min.js');
if (!samplesFile || !workDir || !npmModules) {
  console.error('usage: node web_player_test.js SAMPLES.gw3 WORKDIR NODE_MODULES [WIN_PNG [GRIDWRIGHT_CLI]]');
  process.exit(2);
}

// The smallest sample puzzle whose answers are plain letters that a
// keyboard types.
const squareCount = (r) => placedWords(r).reduce((n, w) => n + w.squares.length, 0);
const samples = readCollection(samplesFile);
const record = samples
  .filter((r) => {
    const words = placedWords(r);
    return words.length >= 4 && words.every((w) => w.squares.every((s) => /^[A-Z]$/.test(s.letter)));
  })
  .sort((a, b) => squareCount(a) - squareCount(b))[0];
assert.ok(record, 'no sample puzzle with plain letters in ' + samplesFile);
const words = placedWords(record);
const firstAcross = words.filter((w) => w.across).sort((a, b) => a.number - b.number)[0];

fs.rmSync(workDir, { recursive: true, force: true });
let pageCount = 0;
function page(options) {
  const outDir = path.join(workDir, 'page' + ++pageCount);
  return buildPage(Object.assign({ template: 'PlayableHTML_Template.htm', outDir, record, winPicture,
    title: title(record), author: 'Test Author', headers: { first: [title(record)] } }, options));
}
const fileUrl = (p) => 'file://' + p;

const cell = (p, s) => p.locator('[role="gridcell"][data-row="' + s.row + '"][data-col="' + s.col + '"]');

async function open(browser, url, viewport) {
  const context = await browser.newContext({ viewport: viewport || { width: 1280, height: 900 } });
  const p = await context.newPage();
  p.errors = [];
  p.on('pageerror', (e) => p.errors.push(String(e)));
  await p.goto(url);
  if (await p.locator('.gw-crossword').count()) await p.waitForSelector('html[data-gw-ready]', { timeout: 10000 });
  return p;
}

// Clicks a square and makes the typing direction that of the word.
async function selectWord(p, word, square) {
  await cell(p, square).click();
  const wanted = word.across ? 'Across' : 'Down';
  const label = p.locator('.gw-cluebar-label');
  if (!(await label.textContent()).endsWith(wanted)) await p.keyboard.press('Space');
  assert.strictEqual(await label.textContent(), word.number + ' ' + wanted);
}

// Types every answer whole from its first square, across words first: the
// letters already there from crossing words are typed over (stepped over).
async function solve(p) {
  for (const w of words.filter((x) => x.across).concat(words.filter((x) => !x.across))) {
    await selectWord(p, w, w.squares[0]);
    await p.keyboard.type(w.squares.map((s) => s.letter.toLowerCase()).join(''));
  }
}

const statusText = (p) => p.locator('[role="status"]').textContent();

// The cases run in node's test runner, one after the other in one browser;
// a case that hangs fails on its own after a minute instead of holding up
// the run until ctest's time limit ends it without a word.
const CASE_MS = 60 * 1000;
let browser = null;
before(async () => {
  browser = await launch(npmModules);
});
after(async () => {
  if (browser) await browser.close();
});
afterEach(async () => {
  for (const context of browser.contexts()) await context.close();
});
const test = (name, fn) => nodeTest(name, { timeout: CASE_MS }, () => fn(browser));

test('a page opened from disk is solved by typing and congratulates', async (browser) => {
  const p = await open(browser, fileUrl(page({ params: { usetimer: 'true' } })));
  assert.strictEqual(await p.locator('[role="grid"]').count(), 1);
  const squares = new Set(words.flatMap((w) => w.squares.map((s) => s.row * 100 + s.col)));
  assert.strictEqual(await p.locator('[role="gridcell"]').count(), squares.size);
  const first = cell(p, firstAcross.squares[1]);
  assert.match(await first.getAttribute('aria-label'), new RegExp('^' + firstAcross.number + ' Across\\b'));
  assert.strictEqual(await first.getAttribute('tabindex'), '-1');
  await solve(p);
  assert.match(await statusText(p), /Congratulations/);
  const dialog = p.locator('.gw-win');
  assert.ok(await dialog.isVisible());
  for (const w of words) {
    for (const s of w.squares) assert.strictEqual(await cell(p, s).textContent(), s.letter);
  }
  if (winPicture) {
    await p.waitForFunction(() => document.querySelector('.gw-win-picture').complete);
    assert.ok(await p.locator('.gw-win-picture').evaluate((img) => img.naturalWidth > 0), 'win.png is shown');
  }
  assert.deepStrictEqual(p.errors, []);
});

test('check marks the wrong letters and only those; typing over a mark clears it', async (browser) => {
  const p = await open(browser, fileUrl(page()));
  const [a, b] = firstAcross.squares;
  await selectWord(p, firstAcross, a);
  const wrong = a.letter === 'Q' ? 'z' : 'q';
  await p.keyboard.type(wrong + b.letter);
  await p.locator('.gw-menu-button', { hasText: 'Check' }).click();
  await p.locator('[data-command="check-puzzle"]').click();
  assert.match(await cell(p, a).getAttribute('class'), /gw-wrong/);
  assert.doesNotMatch(await cell(p, b).getAttribute('class'), /gw-wrong/);
  assert.match(await cell(p, a).getAttribute('aria-label'), /marked wrong/);
  assert.strictEqual(await statusText(p), '1 letter is wrong; it is crossed out.');
  await cell(p, a).click();
  await p.keyboard.type(a.letter);
  assert.doesNotMatch(await cell(p, a).getAttribute('class'), /gw-wrong/);
});

test('reveal shows a letter, then a word, marked as revealed', async (browser) => {
  const p = await open(browser, fileUrl(page()));
  const w = firstAcross;
  await selectWord(p, w, w.squares[0]);
  await p.locator('.gw-menu-button', { hasText: 'Reveal' }).click();
  await p.locator('[data-command="reveal-letter"]').click();
  assert.strictEqual(await cell(p, w.squares[0]).textContent(), w.squares[0].letter);
  assert.match(await cell(p, w.squares[0]).getAttribute('class'), /gw-revealed/);
  assert.strictEqual(await cell(p, w.squares[1]).textContent(), '');
  await selectWord(p, w, w.squares[1]);
  await p.locator('.gw-menu-button', { hasText: 'Reveal' }).click();
  await p.locator('[data-command="reveal-word"]').click();
  for (const s of w.squares) assert.strictEqual(await cell(p, s).textContent(), s.letter);
});

test('progress survives a reload when resumed, and is gone after starting over', async (browser) => {
  const p = await open(browser, fileUrl(page()));
  const w = firstAcross;
  await selectWord(p, w, w.squares[0]);
  await p.keyboard.type(w.squares[0].letter + w.squares[1].letter);
  await p.reload();
  await p.waitForSelector('html[data-gw-ready]');
  const prompt = p.locator('[role="alertdialog"]');
  assert.match(await prompt.textContent(), /2 of \d+ squares filled.*Resume where you left off\?/);
  assert.strictEqual(await cell(p, w.squares[0]).textContent(), '', 'nothing is filled before the choice');
  await prompt.locator('button', { hasText: 'Resume' }).click();
  assert.strictEqual(await cell(p, w.squares[0]).textContent(), w.squares[0].letter);
  assert.strictEqual(await cell(p, w.squares[1]).textContent(), w.squares[1].letter);

  await p.reload();
  await p.waitForSelector('html[data-gw-ready]');
  await p.locator('[role="alertdialog"] button', { hasText: 'Start Over' }).click();
  assert.strictEqual(await cell(p, w.squares[0]).textContent(), '');
  await p.reload();
  await p.waitForSelector('html[data-gw-ready]');
  assert.strictEqual(await p.locator('[role="alertdialog"]').count(), 0, 'no progress is offered any more');
});

test('keys: Tab goes to the next clue, Space turns, a clue click jumps there', async (browser) => {
  const p = await open(browser, fileUrl(page()));
  const label = p.locator('.gw-cluebar-label');
  const start = await label.textContent();
  await cell(p, firstAcross.squares[0]).focus();
  await p.keyboard.press('Tab');
  assert.notStrictEqual(await label.textContent(), start);
  await p.keyboard.press('Shift+Tab');
  assert.strictEqual(await label.textContent(), start);
  const down = words.find((w) => !w.across);
  await p.locator('.gw-clue', { hasText: down.clue }).first().click();
  assert.strictEqual(await label.textContent(), down.number + ' Down');
  assert.strictEqual(await p.locator('.gw-clue.gw-current .gw-clue-text').textContent(), down.clue);
  const focused = await p.evaluate(() => [document.activeElement.dataset.row, document.activeElement.dataset.col]);
  assert.deepStrictEqual(focused, [String(down.squares[0].row), String(down.squares[0].col)]);
});

test('the page parameters hide checking and giving up', async (browser) => {
  const table = [
    [{ nosolve: 'true' }, { 'check-puzzle': 0, 'reveal-word': 0, 'give-up': 1 }],
    [{ nogiveup: 'true' }, { 'check-puzzle': 1, 'reveal-word': 1, 'give-up': 0 }],
  ];
  for (const [params, expected] of table) {
    const p = await open(browser, fileUrl(page({ params })));
    for (const [command, count] of Object.entries(expected)) {
      assert.strictEqual(await p.locator('[data-command="' + command + '"]').count(), count,
        JSON.stringify(params) + ' ' + command);
    }
    assert.strictEqual(await p.locator('.gw-timer').count(), 0, 'no timer unless asked for');
    await p.context().close();
  }
});

test('giving up shows the answers without congratulating', async (browser) => {
  const p = await open(browser, fileUrl(page()));
  await p.locator('[data-command="give-up"]').click();
  await p.locator('[role="alertdialog"] button', { hasText: 'Give Up' }).click();
  assert.strictEqual(await cell(p, firstAcross.squares[0]).textContent(), firstAcross.squares[0].letter);
  assert.doesNotMatch(await statusText(p), /Congratulations/);
  assert.strictEqual(await p.locator('.gw-win').count(), 0);
});

test('a 390 pixel wide phone screen never scrolls sideways', async (browser) => {
  const pages = [
    page({ template: 'PlayableHTML_Template.htm' }),
    page({ template: 'PlayableHTML_GWK_Template.htm' }),
    page({ template: 'PrintableHTML_Template.htm', pictureSource: winPicture }),
  ];
  for (const file of pages) {
    const p = await open(browser, fileUrl(file), { width: 390, height: 844 });
    const widths = await p.evaluate(() => [document.scrollingElement.scrollWidth, window.innerWidth]);
    assert.ok(widths[0] <= widths[1], path.basename(path.dirname(file)) + ': ' + widths.join(' > '));
    const sizes = await p.locator('[role="gridcell"]').evaluateAll((cells) =>
      cells.map((c) => Math.min(c.getBoundingClientRect().width, c.getBoundingClientRect().height)));
    assert.ok(sizes.every((s) => s >= 20), 'squares large enough to tap');
    await p.context().close();
  }
});

test('on a phone a tap types through the hidden field, also text a keyboard inserts whole', async (browser) => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  const p = await context.newPage();
  await p.goto(fileUrl(page()));
  await p.waitForSelector('html[data-gw-ready]');
  const w = firstAcross;
  await cell(p, w.squares[0]).tap();
  if (!(await p.locator('.gw-cluebar-label').textContent()).endsWith('Across')) await cell(p, w.squares[0]).tap();
  assert.strictEqual(await p.evaluate(() => document.activeElement.className), 'gw-input');
  await p.keyboard.insertText(w.squares[0].letter + w.squares[1].letter.toLowerCase());
  assert.strictEqual(await cell(p, w.squares[0]).textContent(), w.squares[0].letter);
  assert.strictEqual(await cell(p, w.squares[1]).textContent(), w.squares[1].letter);
  assert.strictEqual(await p.locator('.gw-input').inputValue(), '\u200b', 'the field is emptied after each key');
  await p.keyboard.press('Backspace');
  assert.strictEqual(await cell(p, w.squares[1]).textContent(), '');
  assert.strictEqual(await cell(p, w.squares[0]).textContent(), w.squares[0].letter);
  await p.keyboard.press('Backspace');
  assert.strictEqual(await cell(p, w.squares[0]).textContent(), '');
});

test('markup in a clue, the title or the author stays text and runs nothing', async (browser) => {
  const hostile = '<img src=x onerror="window.gwInjected=1">';
  const target = words[0];
  const p = await open(browser, fileUrl(page({
    record: withClue(record, target.entry, hostile),
    title: '<b onmouseover=alert(1)>T</b>',
    author: '"><script>window.gwInjected=2</script>',
    headers: { first: ['<i>header</i>'] },
  })));
  await p.waitForTimeout(100);
  assert.strictEqual(await p.evaluate(() => window.gwInjected), undefined);
  assert.strictEqual(await p.locator('.gw-clue-text', { hasText: hostile }).count(), 1);
  assert.strictEqual(await p.locator('.gw-player img, .first-header i, b').count(), 0);
  assert.strictEqual(await p.locator('.gw-author').textContent(), 'by "><script>window.gwInjected=2</script>');
  assert.strictEqual(await p.title(), '<b onmouseover=alert(1)>T</b>');
});

test('without embedded data the play file is fetched beside the page', async (browser) => {
  const file = page({ embed: false });
  const server = await serveFolder(path.dirname(file));
  let p = null;
  try {
    p = await open(browser, server.url + path.basename(file));
    assert.ok((await p.locator('[role="gridcell"]').count()) > 0);
    assert.strictEqual(await p.locator('.gw-error').count(), 0);
  } finally {
    if (p) await p.context().close();
    await server.close();
  }
});

test('a damaged or missing play file gives a readable message', async (browser) => {
  const table = [
    ['a cut record', { record: record.subarray(0, 1000) }, /not a puzzle file, or it is damaged/],
    ['no words', { record: Buffer.alloc(record.length) }, /no words to solve/],
    ['no data, no file', { embed: false, page: 'gone.htm', removePlayFile: true }, /could not be loaded/],
  ];
  for (const [what, options, message] of table) {
    const file = page(options);
    if (options.removePlayFile) fs.rmSync(file.replace(/\.htm$/, '.gw3'));
    const p = await open(browser, fileUrl(file));
    assert.match(await p.locator('.gw-error').textContent(), message, what);
    assert.strictEqual(await p.locator('[role="gridcell"]').count(), 0, what);
    assert.deepStrictEqual(p.errors, [], what);
    await p.context().close();
  }
});


// Large grids made for the tests: 25 x 25 and 50 x 50.
const wide = latticeRecord(25, 25, 12, 'Wide lattice');
const huge = latticeRecord(50, 50, 12, 'Fifty by fifty');

const focusedIn = (p, selector) => p.evaluate((s) => !!document.activeElement.closest(s), selector);

test('keyboard: Escape and Tab past the last clue leave the grid; Alt keys run the commands; ? lists them', async (browser) => {
  const p = await open(browser, fileUrl(page({ params: { usetimer: 'true' } })));
  const w = firstAcross;
  await selectWord(p, w, w.squares[0]);
  await p.keyboard.press('Escape');
  assert.ok(await focusedIn(p, '.gw-toolbar'), 'Escape leads to the toolbar');
  await p.keyboard.press('Shift+Tab');
  await p.keyboard.press('Shift+Tab');
  await p.keyboard.press('Shift+Tab');
  assert.ok(!(await focusedIn(p, '.gw-grid')), 'the toolbar is no trap either');

  // Tab runs through the clues, and past the last one leaves the grid.
  await cell(p, w.squares[0]).click();
  const labels = new Set();
  for (let k = 0; k < words.length + 1 && (await focusedIn(p, '.gw-grid')); ++k) {
    labels.add(await p.locator('.gw-cluebar-label').textContent());
    await p.keyboard.press('Tab');
  }
  assert.ok(!(await focusedIn(p, '.gw-grid')), 'Tab leaves the grid after the last clue');
  assert.ok(labels.size >= words.length - 1, 'every clue was visited on the way: ' + labels.size);
  await p.keyboard.press('Shift+Tab');
  assert.ok(await focusedIn(p, '.gw-grid'), 'Shift+Tab comes back into the grid');

  // The commands' keys.
  await selectWord(p, w, w.squares[0]);
  await p.keyboard.press('Alt+Shift+KeyL');
  assert.strictEqual(await cell(p, w.squares[0]).textContent(), w.squares[0].letter, 'Alt+Shift+L reveals the letter');
  assert.match(await cell(p, w.squares[0]).getAttribute('class'), /gw-revealed/);
  await p.keyboard.type(w.squares[1].letter === 'Q' ? 'z' : 'q');
  await p.keyboard.press('Alt+KeyK');
  assert.strictEqual(await statusText(p), '1 letter is wrong; it is crossed out.', 'Alt+K checks the puzzle');
  await p.keyboard.press('Alt+KeyP');
  assert.strictEqual(await p.locator('[data-command="pencil"]').getAttribute('aria-pressed'), 'true');
  await p.keyboard.press('Alt+KeyP');
  assert.ok(await focusedIn(p, '.gw-grid'), 'the focus stays in the grid');
  await p.keyboard.press('Control+KeyK');
  assert.doesNotMatch(await cell(p, w.squares[2] || w.squares[1]).textContent(), /k/i, 'Ctrl keys are the browser\'s');

  await p.keyboard.press('?');
  const help = p.locator('dialog.gw-help');
  assert.ok(await help.isVisible(), '? opens the help');
  const text = await help.textContent();
  for (const keys of ['Escape', 'Alt+K', 'Alt+Shift+L', 'Alt+T']) assert.ok(text.includes(keys), keys + ' is listed');
  await p.keyboard.press('Tab');
  await p.keyboard.press('Tab');
  assert.ok(await focusedIn(p, 'dialog.gw-help'), 'the focus stays in the dialog');
  await p.keyboard.press('Escape');
  await help.waitFor({ state: 'detached', timeout: 2000 });
  assert.ok(await focusedIn(p, '.gw-grid'), 'back in the grid after the help');
  assert.deepStrictEqual(p.errors, []);
});

test('a word typed whole over crossing letters puts each letter in its own square', async (browser) => {
  // In the lattice every other square of an across word is crossed by a
  // down word; those are filled first, then the across word is typed whole.
  const list = placedWords(wide);
  const across = list.find((w) => w.across);
  const crossed = across.squares.filter((s, k) => k % 2 === 0);
  const file = page({ record: wide });
  for (const [skip, expectRight] of [[false, true], [true, false]]) {
    const p = await open(browser, fileUrl(file));
    if (skip) {
      await p.locator('.gw-menu-button', { hasText: 'More' }).click();
      await p.locator('[data-command="skip-filled"]').click();
      await p.reload();
      await p.waitForSelector('html[data-gw-ready]');
      assert.strictEqual(await p.locator('[data-command="skip-filled"]').getAttribute('aria-checked'), 'true',
        'the choice is kept');
    }
    for (const s of crossed) {
      await cell(p, s).click();
      await p.keyboard.type(s.letter);
    }
    await cell(p, across.squares[0]).click();
    if (!(await p.locator('.gw-cluebar-label').textContent()).endsWith('Across')) await p.keyboard.press('Space');
    await p.keyboard.type(across.squares.map((s) => s.letter).join(''));
    const shown = [];
    for (const s of across.squares) shown.push(await cell(p, s).textContent());
    const right = shown.join('') === across.squares.map((s) => s.letter).join('');
    assert.strictEqual(right, expectRight, 'skip filled ' + skip + ': ' + shown.join(''));
    await p.context().close();
  }
});

test('a square tells its clues with its place in each word', async (browser) => {
  const p = await open(browser, fileUrl(page()));
  const w = firstAcross;
  const label = await cell(p, w.squares[1]).getAttribute('aria-label');
  assert.match(label, new RegExp('^' + w.number + ' Across, letter 2 of ' + w.squares.length + '\\b'));
  const down = words.find((d) => !d.across && d.squares.length > 2);
  assert.match(await cell(p, down.squares[2]).getAttribute('aria-label'),
    new RegExp('\\b' + down.number + ' Down, letter 3 of ' + down.squares.length + ', row ' + down.squares[2].row));
});

test('blocks are black on screen and in print; the grid fits its box with every border', async (browser) => {
  const p = await open(browser, fileUrl(page()));
  const block = p.locator('.gw-block').first();
  assert.ok(await block.count(), 'the sample has blocks');
  const dark = (colour) => {
    const [r, g, b] = colour.match(/\d+/g).map(Number);
    return r + g + b < 160;
  };
  for (const media of ['screen', 'print']) {
    await p.emulateMedia({ media });
    const look = await block.evaluate((e) => [getComputedStyle(e).backgroundColor, getComputedStyle(e).borderTopStyle]);
    assert.ok(dark(look[0]), media + ': ' + look[0]);
    assert.strictEqual(look[1], 'solid', media);
  }
  await p.emulateMedia({ media: 'screen' });
  for (const [file, viewport] of [[page(), null], [page({ record: wide }), null], [page({ record: huge }), null],
    [page({ template: 'PlayableHTML_GWK_Template.htm' }), null]]) {
    const q = await open(browser, fileUrl(file), viewport);
    const fit = await q.evaluate(() => {
      const wrap = document.querySelector('.gw-grid-wrap');
      const cells = Array.from(document.querySelectorAll('.gw-cell, .gw-block'));
      const right = Math.max(...cells.map((c) => c.getBoundingClientRect().right));
      const bottom = Math.max(...cells.map((c) => c.getBoundingClientRect().bottom));
      const box = wrap.getBoundingClientRect();
      return { scroll: wrap.scrollWidth - wrap.clientWidth, right: right - box.right, bottom: bottom - box.bottom };
    });
    assert.deepStrictEqual(fit, { scroll: 0, right: 0, bottom: 0 }, path.basename(path.dirname(file)));
    await q.context().close();
  }
});

test('a 50 x 50 grid fits a desktop window, the clues beside it where there is room', async (browser) => {
  const file = page({ record: huge, headers: {} });
  for (const [viewport, beside] of [[{ width: 1920, height: 1080 }, true], [{ width: 1280, height: 900 }, false]]) {
    const p = await open(browser, fileUrl(file), viewport);
    const m = await p.evaluate(() => {
      const grid = document.querySelector('.gw-grid').getBoundingClientRect();
      const clues = document.querySelector('.gw-clues').getBoundingClientRect();
      const wrap = document.querySelector('.gw-grid-wrap');
      return { cell: document.querySelector('.gw-cell').getBoundingClientRect().width, right: grid.right,
        scroll: wrap.scrollWidth - wrap.clientWidth, beside: clues.left >= grid.right && clues.top < grid.bottom,
        page: document.scrollingElement.scrollWidth - window.innerWidth };
    });
    const name = viewport.width + 'x' + viewport.height + ' ' + JSON.stringify(m);
    assert.ok(m.cell >= 16, name);
    assert.ok(m.right <= viewport.width && m.scroll === 0 && m.page <= 0, name);
    if (beside) assert.ok(m.beside, name);
    await p.context().close();
  }
});

test('on a phone a wide grid keeps the square typed and its word in view, the clue above it', async (browser) => {
  for (const record of [wide, huge]) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
    const p = await context.newPage();
    await p.goto(fileUrl(page({ record })));
    await p.waitForSelector('html[data-gw-ready]');
    const list = placedWords(record);
    // The last across word of the first row: at the far right.
    const far = list.filter((w) => w.across && w.squares[0].row === 1).pop();
    await p.locator('.gw-clue[data-word]', { hasText: 'word number ' + far.entry + '' }).first().tap();
    const inView = (s) => p.evaluate(([row, col]) => {
      const c = document.querySelector('[data-row="' + row + '"][data-col="' + col + '"]').getBoundingClientRect();
      const w = document.querySelector('.gw-grid-wrap').getBoundingClientRect();
      const bar = document.querySelector('.gw-cluebar').getBoundingClientRect();
      return c.left >= w.left - 0.5 && c.right <= w.right + 0.5 && c.left >= 0 && c.right <= innerWidth &&
        c.top >= bar.bottom - 0.5 && c.bottom <= innerHeight && bar.top >= -0.5;
    }, [s.row, s.col]);
    assert.strictEqual(await p.locator('.gw-cluebar-label').textContent(), far.number + ' Across');
    for (const s of far.squares) assert.ok(await inView(s), 'the whole word shows: ' + s.row + ',' + s.col);
    // Typing along a word back on the left.
    const back = list.filter((w) => w.across && w.squares[0].row === 3)[0];
    await p.locator('.gw-clue[data-word]', { hasText: 'word number ' + back.entry }).first().tap();
    for (const s of back.squares) {
      assert.ok(await inView(s), 'the square typed shows: ' + s.row + ',' + s.col);
      await p.keyboard.insertText(s.letter);
    }
    // The zoom control chooses the square size.
    const size = () => p.locator('.gw-cell').first().evaluate((e) => e.getBoundingClientRect().width);
    const before = await size();
    await p.locator('.gw-menu-button', { hasText: 'More' }).tap();
    await p.locator('[data-command="zoom-in"]').tap();
    assert.strictEqual(await size(), before + 4);
    // So does a pinch: two fingers moving apart from 100 to 150 pixels.
    await p.locator('.gw-grid-wrap').evaluate((wrap) => {
      const touches = (gap) => [0, gap].map((x, k) => new Touch({ identifier: k, target: wrap, clientX: 20 + x,
        clientY: 300 }));
      const send = (type, gap) => wrap.dispatchEvent(new TouchEvent(type, { touches: gap ? touches(gap) : [],
        bubbles: true, cancelable: true }));
      send('touchstart', 100);
      send('touchmove', 150);
      send('touchend', 0);
    });
    assert.strictEqual(await size(), Math.round((before + 4) * 1.5));
    await context.close();
  }
});

test('pencil letters are lighter and kept; pause stops the clock; reveal puzzle ends the game', async (browser) => {
  const p = await open(browser, fileUrl(page({ params: { usetimer: 'true' } })));
  const w = firstAcross;
  await selectWord(p, w, w.squares[0]);
  await p.locator('[data-command="pencil"]').click();
  await selectWord(p, w, w.squares[0]);
  await p.keyboard.type(w.squares[0].letter);
  assert.match(await cell(p, w.squares[0]).getAttribute('class'), /gw-pencil/);
  assert.match(await cell(p, w.squares[0]).getAttribute('aria-label'), /pencilled/);
  await p.reload();
  await p.waitForSelector('html[data-gw-ready]');
  await p.locator('[role="alertdialog"] button', { hasText: 'Resume' }).click();
  assert.match(await cell(p, w.squares[0]).getAttribute('class'), /gw-pencil/, 'pencil marks are kept');

  await p.locator('[data-command="pause"]').click();
  const paused = await p.locator('.gw-timer').textContent();
  await p.waitForTimeout(1300);
  assert.strictEqual(await p.locator('.gw-timer').textContent(), paused, 'no time passes while paused');
  await p.locator('[data-command="pause"]').click();
  await p.waitForTimeout(1300);
  assert.notStrictEqual(await p.locator('.gw-timer').textContent(), paused, 'the clock runs again');

  await p.locator('.gw-menu-button', { hasText: 'Reveal' }).click();
  await p.locator('[data-command="reveal-puzzle"]').click();
  for (const s of w.squares) assert.strictEqual(await cell(p, s).textContent(), s.letter);
  assert.match(await statusText(p), /answers are shown/);
  // Printed after giving up, the answers show; a page in play prints empty.
  await p.emulateMedia({ media: 'print' });
  const ink = (q) => cell(q, w.squares[1]).evaluate((e) => getComputedStyle(e).color);
  assert.notStrictEqual(await ink(p), 'rgba(0, 0, 0, 0)');
  assert.ok(!(await p.locator('.gw-toolbar').isVisible()), 'no toolbar on paper');
  const q = await open(browser, fileUrl(page()));
  await selectWord(q, w, w.squares[0]);
  await q.keyboard.type(w.squares[0].letter + w.squares[1].letter);
  await q.emulateMedia({ media: 'print' });
  assert.strictEqual(await ink(q), 'rgba(0, 0, 0, 0)', 'the grid prints empty');
  assert.deepStrictEqual(p.errors.concat(q.errors), []);
});

test('the puzzle downloads as an .ipuz file with its grid, answers and clues', async (browser) => {
  const p = await open(browser, fileUrl(page()));
  await p.locator('.gw-menu-button', { hasText: 'More' }).click();
  const [download] = await Promise.all([p.waitForEvent('download'), p.locator('[data-command="download"]').click()]);
  assert.strictEqual(download.suggestedFilename(), title(record).trim() + '.ipuz');
  const ipuz = JSON.parse(fs.readFileSync(await download.path(), 'utf8'));
  assert.deepStrictEqual(ipuz.kind, ['http://ipuz.org/crossword#1']);
  const w = firstAcross;
  const s = w.squares[0];
  assert.strictEqual(ipuz.solution[s.row - 1][s.col - 1], s.letter);
  assert.strictEqual(ipuz.puzzle[s.row - 1][s.col - 1], w.number);
  assert.deepStrictEqual(ipuz.clues.Across.find((c) => c[0] === w.number), [w.number, w.clue]);
});

test('axe-core finds no accessibility fault on any page', async (browser) => {
  if (!AXE || !fs.existsSync(AXE)) {
    console.log('     SKIP: axe-core is not installed in ' + npmModules + ' (scripts/setup.sh installs it)');
    return;
  }
  const pages = [
    ['sample', page({ params: { usetimer: 'true' } }), null],
    ['newspaper template', page({ template: 'PlayableHTML_GWK_Template.htm' }), null],
    ['50 x 50', page({ record: huge }), { width: 1920, height: 1080 }],
    // A 25 x 25 grid in a box that scrolls sideways, with rows of blocks only.
    ['phone', page({ record: wide }), { width: 390, height: 844 }],
    ['help open', page(), null, (p) => p.keyboard.press('?')],
    ['dark', page(), null, (p) => p.emulateMedia({ colorScheme: 'dark' })],
  ];
  for (const [name, file, viewport, act] of pages) {
    const p = await open(browser, fileUrl(file), viewport);
    if (act) {
      await cell(p, firstAcross.squares[0]).click().catch(() => {});
      await act(p);
    }
    await p.addScriptTag({ path: AXE });
    const violations = await p.evaluate(async () => (await window.axe.run(document, { resultTypes: ['violations'] }))
      .violations.map((v) => v.id + ' (' + v.impact + '): ' + v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join(', ')));
    assert.deepStrictEqual(violations, [], name);
    await p.context().close();
  }
});

if (cliProgram) {
  test('a page made by the program itself from a sample with --full offers everything and is solved', async (browser) => {
    const outDir = path.join(workDir, 'program');
    execFileSync(cliProgram, ['web', samplesFile, String(samples.indexOf(record)), '--out', outDir, '--full'],
      { env: Object.assign({}, process.env, { QT_QPA_PLATFORM: 'offscreen' }) });
    const pages = fs.readdirSync(outDir).filter((f) => f.endsWith('.htm'));
    assert.strictEqual(pages.length, 1, 'one page: ' + pages.join(', '));
    for (const f of ['crossword-player.js', 'crossword-player.css', 'win.png'])
      assert.ok(fs.existsSync(path.join(outDir, f)), f + ' is beside the page');
    const p = await open(browser, fileUrl(path.join(outDir, pages[0])));
    assert.strictEqual(await p.title(), title(record).trim(), 'the page is named after the puzzle');
    for (const what of ['[data-command="check-puzzle"]', '[data-command="give-up"]', '.gw-timer']) {
      assert.strictEqual(await p.locator(what).count(), 1, '--full offers ' + what);
    }
    assert.strictEqual((await p.locator('h1').textContent()).trim(), title(record).trim());
    await solve(p);
    assert.match(await statusText(p), /Congratulations/);
    assert.deepStrictEqual(p.errors, []);
  });
}

