// The shipped web page templates: the markup the player and the page
// builder rely on is there, and the pages made from them (with awkward
// values in every tag) are valid HTML by html-validate.
// Usage: node template_check.js WORKDIR NODE_MODULES
'use strict';

const assert = require('assert');
const { test } = require('node:test');
const fs = require('fs');
const path = require('path');
const { buildPage, WEB_DIR } = require('./page-builder');
const { F } = require('./records');

const [workDir, npmModules] = process.argv.slice(2);
let HtmlValidate;
try {
  ({ HtmlValidate } = require(path.join(npmModules, 'html-validate')));
} catch (e) {
  console.log('SKIP: html-validate is not installed in ' + npmModules + ' (scripts/test installs it)');
  process.exit(77);
}

const PLAYABLE = ['PlayableHTML_Template.htm', 'PlayableHTML_GWK_Template.htm'];
const PRINTABLE = ['PrintableHTML_Template.htm'];
const PARAMS = ['FILE', 'ACROSSLABEL', 'DOWNLABEL', 'AUTHOR', 'NOSOLVE', 'NOGIVEUP', 'NOSOUND', 'USETIMER',
  'WINSOUND', 'LOSESOUND', 'RIGHTSOUND', 'WRONGSOUND', 'SEPARATORS', 'SEPCHAR'];
const COMMON = ['<!---#GENERATOR#--->', '<!---#AUTHOR#--->', '<title><!---#TITLE#---></title>', '/*---#FHEADER#---*/',
  '/*---#SHEADER#---*/', '/*---#FFOOTER#---*/', '/*---#SFOOTER#---*/', '<!---#FIRSTHEADER#--->',
  '<!---#SECONDHEADER#--->', '<!---#FIRSTFOOTER#--->', '<!---#SECONDFOOTER#--->', '/*---#PUZZLE#---*/',
  '<meta charset="utf-8">', '<meta name="viewport" content="width=device-width, initial-scale=1">'];

// Each check is a case of node's test runner.
const check = test;
const read = (name) => fs.readFileSync(path.join(WEB_DIR, name), 'utf8');

check('every template starts as HTML5 and carries the common tags', () => {
  for (const name of PLAYABLE.concat(PRINTABLE)) {
    const text = read(name);
    assert.ok(text.startsWith('<!DOCTYPE html>\n'), name);
    for (const needed of COMMON) assert.ok(text.includes(needed), name + ' lacks ' + needed);
  }
});

check('playable templates: the player markup, and each parameter tag alone on a space-indented line', () => {
  for (const name of PLAYABLE) {
    const text = read(name);
    for (const needed of ['<link rel="stylesheet" href="crossword-player.css">',
      '<object class="gw-crossword" id="<!---#CROSSWORD_APPLET#--->" type="application/x-gridwright-puzzle"',
      'width="<!---#WIDTH#--->" height="<!---#HEIGHT#--->">',
      '<script type="application/octet-stream" id="gw-puzzle-data"><!---#PUZZLEDATA#---></script>',
      '<script src="<!---#JARFILE#--->"></script>']) {
      assert.ok(text.includes(needed), name + ' lacks ' + needed);
    }
    for (const p of PARAMS) {
      assert.match(text, new RegExp('\\n {2,}<!---#PN_' + p + '#--->\\n'), name + ' PN_' + p);
    }
    for (const t of ['FIRSTHEADER', 'SECONDHEADER', 'FIRSTFOOTER', 'SECONDFOOTER']) {
      assert.match(text, new RegExp('\\n +<!---#' + t + '#--->\\n'), name + ' ' + t);
    }
    assert.doesNotMatch(text, /\t/, name + ' indents with tabs');
  }
});

check('the printable template shows the puzzle picture scaled to the screen', () => {
  const text = read(PRINTABLE[0]);
  for (const needed of ['<!---#PUZZLEFILE#--->', '<!---#TOPHORIZONTALLINE#--->', '<!---#BOTTOMHORIZONTALLINE#--->']) {
    assert.ok(text.includes(needed), needed);
  }
  assert.match(text, /\.puzzle img \{\s*max-width: 100%;\s*height: auto;/);
});

check('pages made from every template are valid HTML', () => {
  const validator = new HtmlValidate({
    extends: ['html-validate:recommended'],
    rules: {
      // The player's host element is an <object> with <param> children.
      'deprecated': ['error', { exclude: ['param'] }],
      // The parameters are written `name = "file"` for the page builder;
      // blanks around "=" are plain HTML.
      'attr-delimiter': 'off',
      'no-inline-style': 'off',
      'long-title': 'off',
    },
  });
  // An <object> that names its type needs no data to load (HTML 5.0); the
  // player's host element has none.
  const allowed = (m) => m.ruleId === 'element-required-attributes' && /<object>.*"data"/.test(m.message);
  const record = Buffer.alloc(F.Size);
  const awkward = 'Tom & Jerry\'s <"best"> puzzle';
  const table = [
    ['all tags filled', { author: awkward, headers: { first: [awkward, 'second line'], second: ['x'],
      firstFooter: ['f'], secondFooter: ['g'] }, params: { usetimer: 'true', nosolve: 'false', nogiveup: 'false',
      nosound: 'false', winsound: 'Win & Go.wav', losesound: 'No_Sound', rightsound: 'a".wav', wrongsound: 'b.wav',
      separators: '17', sepchar: '%20' } }],
    ['unused tags removed', { author: '', headers: {}, params: {} }],
  ];
  const problems = [];
  for (const name of PLAYABLE.concat(PRINTABLE)) {
    for (const [what, options] of table) {
      const file = buildPage(Object.assign({ template: name, record, title: awkward, picture: 'p&q.jpg',
        outDir: path.join(workDir, name.replace('.htm', ''), what.replace(/ /g, '-')) }, options));
      const report = validator.validateStringSync(fs.readFileSync(file, 'utf8'));
      for (const result of report.results) {
        for (const m of result.messages.filter((x) => !allowed(x))) problems.push(name + ' (' + what + ') ' + m.line + ':' + m.column + ' ' +
          m.ruleId + ': ' + m.message);
      }
    }
  }
  assert.deepStrictEqual(problems, []);
});

check('the player script and style stay small', () => {
  const size = ['crossword-player.js', 'crossword-player.css']
    .reduce((n, f) => n + fs.statSync(path.join(WEB_DIR, f)).size, 0);
  console.log('     player script and style: ' + size + ' bytes');
  assert.ok(size < 100 * 1024, size + ' bytes');
});

