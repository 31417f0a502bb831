// The web player in headless chromium, on pages made from the shipped
// templates with a puzzle of the sample collection.
// Usage: node web_player_test.js SAMPLES.gw3 WORKDIR NODE_MODULES [WIN_PNG [GRIDWRIGHT_CLI]]
// With the command-line tool given, one page is also made by the program's
// own web page builder (`gridwright-cli web`) and solved.
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { launch, serveFolder } = require('./browser');
const { buildPage } = require('./page-builder');
const { readCollection, placedWords, title, withClue } = require('./records');

const [samplesFile, workDir, npmModules, winPicture, cliProgram] = process.argv.slice(2);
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

const CASE_SECONDS = 60;
const cases = [];
const test = (name, fn) => cases.push([name, fn]);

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

if (cliProgram) {
  test('a page made by the program itself from a sample is solved', async (browser) => {
    const outDir = path.join(workDir, 'program');
    execFileSync(cliProgram, ['web', samplesFile, String(samples.indexOf(record)), '--out', outDir],
      { env: Object.assign({}, process.env, { QT_QPA_PLATFORM: 'offscreen' }) });
    const pages = fs.readdirSync(outDir).filter((f) => f.endsWith('.htm'));
    assert.strictEqual(pages.length, 1, 'one page: ' + pages.join(', '));
    for (const f of ['crossword-player.js', 'crossword-player.css', 'win.png'])
      assert.ok(fs.existsSync(path.join(outDir, f)), f + ' is beside the page');
    const p = await open(browser, fileUrl(path.join(outDir, pages[0])));
    await solve(p);
    assert.match(await statusText(p), /Congratulations/);
    assert.deepStrictEqual(p.errors, []);
  });
}

(async () => {
  const browser = await launch(npmModules);
  let failed = 0;
  try {
    for (const [name, fn] of cases) {
      const started = Date.now();
      let timer = null;
      try {
        // A case that hangs fails on its own instead of holding up the run
        // until ctest's time limit ends it without a word.
        const limit = new Promise((_, reject) => {
          timer = setTimeout(() => reject(new Error('no result after ' + CASE_SECONDS + ' s')), CASE_SECONDS * 1000);
        });
        await Promise.race([fn(browser), limit]);
        console.log('ok   ' + name + ' (' + (Date.now() - started) + ' ms)');
      } catch (e) {
        ++failed;
        console.log('FAIL ' + name + '\n     ' + (e && e.stack ? e.stack : e));
      } finally {
        clearTimeout(timer);
      }
      for (const context of browser.contexts()) await context.close();
    }
  } finally {
    await browser.close();
  }
  console.log(cases.length - failed + ' of ' + cases.length + ' passed');
  process.exit(failed ? 1 : 0);
})();
