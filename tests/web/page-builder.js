// Makes web pages from the shipped templates for the browser tests: fills
// the template tags with test values, embeds the play file as base64 and
// puts the player files beside the page, as the program's web page builder
// does. Kept apart from the tests so that the tests can be pointed at the
// program's own builder instead.
'use strict';

const fs = require('fs');
const path = require('path');

const WEB_DIR = path.resolve(__dirname, '../../data/web');

function escapeHtml(text) {
  return String(text)
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;')
    .replace(/'/g, '&#39;');
}

const tag = (name) => '<!---#' + name + '#--->';
const styleTag = (name) => '/*---#' + name + '#---*/';
const param = (name, value) => '<param name = "' + name + '" value = "' + escapeHtml(value) + '">';

function replaceAll(text, from, to) {
  return text.split(from).join(to);
}

// The tags "Remove Unused Tags" clears when they are left.
const REMOVABLE = ['FIRSTHEADER', 'SECONDHEADER', 'FIRSTFOOTER', 'SECONDFOOTER'];
for (const name of ['FILE', 'ACROSSLABEL', 'DOWNLABEL', 'AUTHOR', 'NOSOLVE', 'NOGIVEUP', 'NOSOUND', 'USETIMER',
  'WINSOUND', 'LOSESOUND', 'RIGHTSOUND', 'WRONGSOUND', 'SEPARATORS', 'SEPCHAR']) {
  REMOVABLE.push(name, 'PN_' + name);
}

function removeUnusedTags(text) {
  for (const name of REMOVABLE) {
    const t = tag(name);
    let before;
    do {
      before = text;
      text = text.replace(new RegExp(' +' + t.replace(/[*#]/g, '\\$&'), 'g'), t);
    } while (text !== before);
    text = replaceAll(text, '\r\n' + t, '');
    text = replaceAll(text, '\n' + t, '');
  }
  return text;
}

const styleText = (font) =>
  'font-family: ' + (font.family || 'Arial') + '; color: ' + (font.color || '#000000') + '; font-size: ' +
  (font.size || 12) + 'pt; ' + (font.center ? 'text-align: center; ' : '') + (font.bold ? 'font-weight: bold; ' : '');

// options: template (file name in data/web or a path), outDir, page (file
// name), record (Buffer of one puzzle record), title, author, headers
// {first, second, firstFooter, secondFooter}, params (name -> value, for
// the parameters of a playable page), embed (default true), center,
// picture (file name of the printable page's picture, copied from
// pictureSource when given).
function buildPage(options) {
  const templatePath = path.isAbsolute(options.template) ? options.template : path.join(WEB_DIR, options.template);
  let text = fs.readFileSync(templatePath, 'utf8');
  const playable = !/Printable/i.test(path.basename(templatePath));
  fs.mkdirSync(options.outDir, { recursive: true });
  const pagePath = path.join(options.outDir, options.page || 'puzzle.htm');
  const base = path.basename(pagePath, path.extname(pagePath));
  const title = options.title === undefined ? 'Test Puzzle' : options.title;
  const author = (options.author || '').trim();
  const headers = options.headers || {};

  text = replaceAll(text, tag('GENERATOR'), '<meta name="generator" content="Gridwright v 5.0.0, Test">');
  if (author) text = replaceAll(text, tag('AUTHOR'), '<meta name="author" content="' + escapeHtml(author) + '">');
  if (title) text = replaceAll(text, tag('TITLE'), escapeHtml(title));
  const parts = [['FHEADER', 'FIRSTHEADER', headers.first, 14], ['SHEADER', 'SECONDHEADER', headers.second, 9],
    ['FFOOTER', 'FIRSTFOOTER', headers.firstFooter, 12], ['SFOOTER', 'SECONDFOOTER', headers.secondFooter, 12]];
  for (const [style, name, lines, size] of parts) {
    text = replaceAll(text, styleTag(style), styleText({ size, center: true, bold: style === 'FHEADER' }));
    if (lines && lines.length) text = replaceAll(text, tag(name), lines.map((l) => escapeHtml(l) + '<br>').join(''));
  }
  if (options.center !== false) text = replaceAll(text, styleTag('PUZZLE'), 'text-align: center; ');

  if (playable) {
    const playFile = base + '.gw3';
    fs.writeFileSync(path.join(options.outDir, playFile), options.record);
    text = replaceAll(text, tag('CROSSWORD_APPLET'), 'Crossword_Applet');
    text = replaceAll(text, tag('JARFILE'), 'crossword-player.js');
    text = replaceAll(text, tag('WIDTH'), String(options.width || 640));
    text = replaceAll(text, tag('HEIGHT'), String(options.height || 828));
    const params = Object.assign({ file: playFile, acrosslabel: 'Across', downlabel: 'Down' }, options.params);
    if (author && !('author' in params)) params.author = author;
    for (const [name, value] of Object.entries(params)) {
      if (value === undefined || value === null) continue;
      text = replaceAll(text, tag('PN_' + name.toUpperCase()), param(name, value));
    }
    if (options.embed !== false) {
      text = replaceAll(text, tag('PUZZLEDATA'), Buffer.from(options.record).toString('base64'));
    }
    text = removeUnusedTags(text);
    for (const file of ['crossword-player.js', 'crossword-player.css']) {
      fs.copyFileSync(path.join(WEB_DIR, file), path.join(options.outDir, file));
    }
    if (options.winPicture && fs.existsSync(options.winPicture)) {
      fs.copyFileSync(options.winPicture, path.join(options.outDir, 'win.png'));
    }
  } else {
    const picture = options.picture || base + '.jpg';
    if (options.pictureSource) fs.copyFileSync(options.pictureSource, path.join(options.outDir, picture));
    text = replaceAll(text, tag('TOPHORIZONTALLINE'), '<hr>');
    text = replaceAll(text, tag('BOTTOMHORIZONTALLINE'), '<hr>');
    text = replaceAll(text, tag('PUZZLEFILE'), '<img src="' + escapeHtml(picture) + '"' +
      (title ? ' alt="' + escapeHtml(title + ' puzzle') + '"' : '') + '>');
  }
  fs.writeFileSync(pagePath, text, 'utf8');
  return pagePath;
}

module.exports = { buildPage, escapeHtml, WEB_DIR };
